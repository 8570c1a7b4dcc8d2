// What the keys typed into the three lists of a date show and keep, decided
// from the keys alone: one list of keys, each one step, Backspace taking
// back the last.

#include "widgets/DateListsKeys.h"

#include "support/ShortSequences.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{

QStringList numbers(int from, int to, int width)
{
    QStringList items;
    for (int n = from; n <= to; ++n)
        items << QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
    return items;
}

// The lists of a date of birth, whose "00" and "0000" are a part not given,
// and those of a period's or a payment's date, which have none.
struct Lists {
    const char* name;
    std::array<QStringList, 3> items;
};

const Lists kBirth { "birth date",
    { numbers(0, 31, 2), numbers(0, 12, 2), QStringList { QStringLiteral("0000") } + numbers(1900, 2019, 4) } };
const Lists kPeriod { "period date", { numbers(1, 31, 2), numbers(1, 12, 2), numbers(2011, 2027, 4) } };

std::array<int, 3> heldOf(const Lists& lists, const char* date)
{
    const QStringList parts = QString::fromLatin1(date).split(u'/');
    std::array<int, 3> held {};
    for (size_t i = 0; i < 3; ++i)
        held[i] = int(lists.items[i].indexOf(parts.value(int(i))));
    return held;
}

// Keys as a row writes them: "<" is Backspace, a blank a pause before the
// next key.
std::vector<DateListsKey> keysOf(const std::string& typed)
{
    std::vector<DateListsKey> keys;
    bool paused = false;
    for (const char c : typed) {
        if (c == ' ') {
            paused = true;
        } else if (c == '<') {
            if (!keys.empty())
                keys.pop_back();
        } else {
            keys.push_back({ QChar::fromLatin1(c), paused && !keys.empty() });
            paused = false;
        }
    }
    return keys;
}

std::string textOf(const Lists& lists, const DateListsShown& shown, size_t list)
{
    if (!shown.onView[list].isEmpty())
        return shown.onView[list].toStdString();
    const int kept = shown.kept[list];
    return kept < 0 ? std::string() : lists.items[list].at(kept).toStdString();
}

std::string onView(const Lists& lists, const DateListsShown& shown)
{
    return textOf(lists, shown, 0) + '/' + textOf(lists, shown, 1) + '/' + textOf(lists, shown, 2);
}

std::string kept(const Lists& lists, const DateListsShown& shown)
{
    std::string text;
    for (size_t i = 0; i < 3; ++i)
        text += (i ? "/" : "") + (shown.kept[i] < 0 ? std::string() : lists.items[i].at(shown.kept[i]).toStdString());
    return text;
}

// What the person has to go on: what each list shows, the list the keyboard
// is in, and whether a refusal stands (its tip shows).
std::string viewOf(const Lists& lists, const DateListsShown& shown)
{
    return onView(lists, shown) + " list " + std::to_string(shown.at) + (shown.refused >= 0 ? " refused" : "");
}

TEST(DateListsKeys, ShowAndKeepWhatTheKeysTypedMake)
{
    const struct {
        const Lists& lists;
        const char* held;
        const char* keys; // into the day list
        const char* shown; // on view after them
        const char* kept; // kept when the typing ends now
        int at; // the list the next digit goes to
        bool refusing;
    } cases[] = {
        // A whole date however typed; the keyboard moves on once a day or a
        // month has its two digits.
        { kBirth, "15/06/1950", "14071985", "14/07/1985", "14/07/1985", 2, false },
        { kBirth, "15/06/1950", "14/07/1985", "14/07/1985", "14/07/1985", 2, false },
        { kBirth, "15/06/1950", "1/7/85", "01/07/1985", "01/07/1985", 2, false },
        { kBirth, "15/06/1950", "14", "14/06/1950", "14/06/1950", 1, false },
        { kBirth, "15/06/1950", "1", "01/06/1950", "01/06/1950", 0, false },
        { kBirth, "15/06/1950", "14//07", "14/07/1950", "14/07/1950", 2, false },
        // Digits that make no item yet show, the list keeping what it held.
        { kBirth, "15/06/1950", "0", "0/06/1950", "15/06/1950", 0, false },
        { kBirth, "15/06/1950", "14/07/198", "14/07/198", "14/07/1950", 2, false },
        { kBirth, "15/06/1950", "14/07/1", "14/07/1", "14/07/1950", 2, false },
        // A refused digit, and every key after it, until Backspace takes it
        // back: the lists show what the keys before it showed and keep the
        // date held.
        { kBirth, "15/06/1950", "14/13", "14/01/1950", "15/06/1950", 1, true },
        { kBirth, "15/06/1950", "14/13/1985", "14/01/1950", "15/06/1950", 1, true },
        { kBirth, "15/06/1950", "14/13/1985<<<<<", "14/01/1950", "15/06/1950", 1, true },
        { kBirth, "15/06/1950", "14/13/1985<<<<<<", "14/01/1950", "14/01/1950", 1, false },
        { kBirth, "15/06/1950", "14/17/1<<<<07/1985", "14/07/1985", "14/07/1985", 2, false },
        { kBirth, "15/06/1950", "14072985<<<<1985", "14/07/1985", "14/07/1985", 2, false },
        { kBirth, "15/06/1950", "32", "03/06/1950", "15/06/1950", 0, true },
        { kBirth, "15/06/1950", "14/07/2020", "14/07/1920", "15/06/1950", 2, true },
        { kBirth, "15/06/1950", "14/07/2020<", "14/07/1920", "15/06/1950", 2, true },
        { kBirth, "15/06/1950", "14/07/2020<<19", "14/07/2019", "14/07/2019", 2, false },
        // A refusal stands past a pause.
        { kBirth, "15/06/1950", "14/13 08", "14/01/1950", "15/06/1950", 1, true },
        { kBirth, "15/06/1950", "14/13 <", "14/01/1950", "14/01/1950", 1, false },
        // Past the year of a date typed whole: that date is kept. A separator
        // in the year moves nowhere.
        { kPeriod, "15/06/2019", "14/07/20/25", "14/07/2025", "14/07/2025", 2, false },
        { kBirth, "15/06/1950", "14/07/19855", "14/07/1985", "14/07/1985", 2, true },
        { kPeriod, "15/06/2019", "14/07/20255", "14/07/2025", "14/07/2025", 2, true },
        // "00" is a birth date's part not given; in a period's lists, no day
        // or month: the second "0" leaves the first.
        { kBirth, "14/07/1985", "03<08", "00/08/1985", "00/08/1985", 1, false },
        { kBirth, "14/07/1985", "14/08<07/1985", "14/00/1971", "14/07/1985", 2, true },
        { kPeriod, "15/06/2019", "03<08", "08/06/2019", "08/06/2019", 1, false },
        { kPeriod, "15/06/2019", "00", "0/06/2019", "15/06/2019", 0, false },
        { kPeriod, "15/06/2019", "14/08<07/2025", "14/07/2025", "14/07/2025", 2, false },
        { kPeriod, "15/06/2019", "30/07<06/2026", "30/06/2026", "30/06/2026", 2, false },
        // A pause before a digit starts a number of its own in its list.
        { kPeriod, "15/06/2019", "1 5", "05/06/2019", "05/06/2019", 0, false },
        { kPeriod, "15/06/2019", "14/1 2/2025", "14/02/2025", "14/02/2025", 2, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " over " + c.held + " of a " + c.lists.name);
        const DateListsShown shown = DateListsTyped(c.lists.items, heldOf(c.lists, c.held), 0, keysOf(c.keys));
        EXPECT_EQ(onView(c.lists, shown), c.shown);
        EXPECT_EQ(kept(c.lists, shown), c.kept);
        EXPECT_EQ(shown.at, c.at);
        EXPECT_EQ(shown.refused >= 0, c.refusing);
    }
}

// Tab right after the digit that moved the keyboard on moves it no further.
TEST(DateListsKeys, TheDigitThatMovesTheKeyboardOnIsToldOf)
{
    const std::array<int, 3> held = heldOf(kPeriod, "15/06/2019");
    EXPECT_TRUE(DateListsTyped(kPeriod.items, held, 0, keysOf("14")).movedOnByItself);
    EXPECT_TRUE(DateListsTyped(kPeriod.items, held, 0, keysOf("14/07")).movedOnByItself);
    EXPECT_FALSE(DateListsTyped(kPeriod.items, held, 0, keysOf("14/")).movedOnByItself);
    EXPECT_FALSE(DateListsTyped(kPeriod.items, held, 0, keysOf("1")).movedOnByItself);
    EXPECT_FALSE(DateListsTyped(kPeriod.items, held, 0, keysOf("14/07/2025")).movedOnByItself);
}

// Every sequence of up to seven keys from "0", "1", "3", "5", "/" and
// Backspace typed into the day list, over both kinds of lists holding a
// year those keys cannot spell (a number typed that is the number held
// shows as it, and takes the next digit as typed, as in a date box), and
// wherever two
// sequences leave the same on view (what each list shows, the list the
// keyboard is in, a refusal standing), a digit or a separator typed after
// either leaves the same on view again, so no key goes on from a digit out
// of view. While a refusal stands the lists keep the date held, and no key
// but Backspace changes what they show.
TEST(DateListsKeys, WhatTheListsShowIsWhatTheNextKeyGoesOnFrom)
{
    const std::string alphabet = "0135/<";
    for (const Lists* lists : { &kBirth, &kPeriod }) {
        SCOPED_TRACE(lists->name);
        const char* held = lists == &kBirth ? "15/06/1962" : "15/06/2019";
        const std::array<int, 3> heldIndex = heldOf(*lists, held);
        std::map<std::string, std::pair<std::string, std::string>> after;
        std::string broken;
        std::string refusal;
        ForEachShortSequence(int(alphabet.size()), 7, [&](const std::vector<int>& picks) {
            if (picks.empty())
                return;
            std::string keys;
            for (const int pick : picks)
                keys += alphabet[size_t(pick)];
            const std::string before = keys.substr(0, keys.size() - 1);
            const DateListsShown was = DateListsTyped(lists->items, heldIndex, 0, keysOf(before));
            const DateListsShown now = DateListsTyped(lists->items, heldIndex, 0, keysOf(keys));
            if (keys.back() != '<') {
                const auto [it, first]
                    = after.try_emplace(viewOf(*lists, was) + " then " + keys.back(), viewOf(*lists, now), keys);
                if (!first && it->second.first != viewOf(*lists, now) && broken.empty())
                    broken = it->second.second + " shows " + it->second.first + ", " + keys + " shows "
                        + viewOf(*lists, now) + ", from " + viewOf(*lists, was) + " alike";
                if (was.refused >= 0 && onView(*lists, now) != onView(*lists, was) && refusal.empty())
                    refusal = keys + " changed the lists while a refusal stood";
            }
            if (now.refused >= 0 && now.kept != heldIndex && refusal.empty())
                refusal = keys + " keeps " + kept(*lists, now) + " while a refusal stands";
        });
        EXPECT_GT(after.size(), 1000u);
        EXPECT_EQ(broken, "");
        EXPECT_EQ(refusal, "");
    }
}

} // namespace
