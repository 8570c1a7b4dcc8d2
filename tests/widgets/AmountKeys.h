#pragma once

// The keys of the amount property tests and what an amount field must keep
// of them, whichever layer types them.

#include "widgets/DigitsEntry.h"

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
// minus, or a comma that separates no thousands, as the one rule of commas
// reads the keys (blanks and "$" are no keys of an amount; a minus ends the
// dollars as a point does). With none typed, what the field held.
inline QString dollarsBeforeTheirEnd(const std::string& keys, const QString& held)
{
    const QString typed = QString::fromLatin1(keys.substr(0, keys.find('-')));
    const QString dollars = ReadAmount(typed).dollars;
    return dollars.isEmpty() ? held : dollars;
}
