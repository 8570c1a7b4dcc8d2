#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// What the keys typed into the day, month and year lists of a date show and
// keep, decided without a window: the Qt part of the kit holds the keys of a
// date's typing, one entry a key (Backspace takes back the last), and shows
// what this answers after each.
//
// The keys go to the list the typing began in, each list's run of digits read
// by NumberListTyped. A separator, or the digit that gives a day's or a
// month's run its two digits, moves on to the next list, so the list the
// keyboard is in is the one the next digit goes to; a separator typed into
// a list so reached and given no digit yet, or in the year, moves nowhere and
// changes nothing. A digit typed past the type-ahead time after the key
// before starts a run of its own over what its list shows.
//
// A digit that makes a number its list lacks, or one past the year's digits,
// is refused, and so is every key after it until Backspace takes it back.
// While a refused key stands, the lists show what the keys before it showed,
// and leaving keeps the date the lists held when the typing began, or, past
// the year of a date typed whole from the day, that date. A list whose run's
// digits make no item yet (a day or a month "0", a year of one to three
// digits) shows those digits, and keeps what it showed before the run.

// One key of a date's typing.
struct DateListsKey {
    QChar key; // a digit or a date separator
    bool afterPause = false; // past the type-ahead time after the key before
};

struct DateListsShown {
    // The item each list holds, kept when the typing ends; -1 for none.
    std::array<int, 3> kept { -1, -1, -1 };
    // The item each list shows, which its open drop-down marks.
    std::array<int, 3> marked { -1, -1, -1 };
    // The text a list shows in place of its kept item's; empty where it
    // shows that item.
    std::array<QString, 3> onView;
    int at = 0; // the list the next key goes to
    int refused = -1; // the first key refused, while one stands; else -1
    // The last key gave its list's run all its digits and moved on: a Tab
    // right after it is no move of its own.
    bool movedOnByItself = false;
};

// `items` of the day, month and year lists (an empty list for one that is
// not there), the items they held when the typing began, the list it began
// in, and the keys typed since.
DateListsShown DateListsTyped(const std::array<QStringList, 3>& items, const std::array<int, 3>& held, int from,
    const std::vector<DateListsKey>& keys);
