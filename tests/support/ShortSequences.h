#pragma once

#include <functional>
#include <vector>

// Calls visit with every sequence of up to maxLength picks among `choices`
// things (as their indexes), shortest first: the short inputs a rule is
// checked over.
inline void ForEachShortSequence(
    int choices, int maxLength, const std::function<void(const std::vector<int>& picks)>& visit)
{
    for (int length = 0; length <= maxLength; ++length) {
        std::vector<int> picks(size_t(length), 0);
        for (;;) {
            visit(picks);
            size_t i = 0;
            while (i < picks.size() && ++picks[i] == choices) {
                picks[i] = 0;
                ++i;
            }
            if (i == picks.size())
                break;
        }
    }
}
