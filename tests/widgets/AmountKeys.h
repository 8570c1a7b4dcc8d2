#pragma once

// The keys of the amount property tests and what an amount field must keep
// of them, whichever layer types them.

#include <QString>

#include <string>
#include <vector>

// Every sequence of up to `longest` keys from `alphabet`, shortest first.
inline std::vector<std::string> everyKeySequence(const std::string& alphabet, size_t longest)
{
    std::vector<std::string> sequences { "" };
    for (size_t begin = 0; sequences.back().size() < longest;) {
        const size_t end = sequences.size();
        for (size_t i = begin; i < end; ++i)
            for (const char key : alphabet)
                sequences.push_back(sequences[i] + key);
        begin = end;
    }
    return sequences;
}

// The whole dollars typed before the first key that ends them: a point, a
// minus, or a comma that separates no thousands, that is one without three
// digits after it and then the end, a point, a minus or another comma
// (blanks and "$" are no keys of an amount). With none typed, what the
// field held.
inline QString dollarsBeforeTheirEnd(const std::string& keys, const QString& held)
{
    std::string amount;
    for (const char key : keys) {
        if (key != '$' && key != ' ')
            amount += key;
    }
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    QString dollars;
    for (size_t i = 0; i < amount.size(); ++i) {
        if (isDigit(amount[i])) {
            dollars += QLatin1Char(amount[i]);
            continue;
        }
        if (amount[i] != ',' || dollars.isEmpty())
            break;
        size_t end = i + 1;
        while (end < amount.size() && isDigit(amount[end]))
            ++end;
        const bool thousands
            = end - i - 1 == 3 && (end == amount.size() || std::string(".,-").find(amount[end]) != std::string::npos);
        if (!thousands)
            break;
    }
    return dollars.isEmpty() ? held : dollars;
}
