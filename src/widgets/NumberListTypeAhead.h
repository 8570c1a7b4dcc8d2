#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// Which item of a drop-down list of numbers the digits typed into it select,
// decided from the keys alone, without a window: the Qt part of the kit
// hands each digit key to NumberListTyped with the digits typed before it in
// the same run (within the keyboard's type-ahead time), and shows what it
// answers. While the digits stand for no item, the list shows what it held
// before the run, so what is on view is always what the list keeps.

// A list whose every item is a number written in digits ("01", "1985"), or
// a blank or "-" item that stands for none, with at least one number. Other
// lists keep the toolkit's own search by first letters.
bool IsNumberList(const QStringList& items);

// The item the digits of a run stand for; -1 for none (too few digits yet,
// or a number the list lacks):
// - the item written as typed: "07", "00", "2019", "0000";
// - else the item of that number written with more leading zeros: "1" is
//   "01", never "00" for "0";
// - else, in a list of years (every number of four digits), two digits are
//   the latest year of the list ending in them: "85" is 1985, "05" is 2005,
//   "26" is 2026; "0000" is never one.
int NumberListItem(const QStringList& items, const QString& typed);

enum class NumberListKey {
    Taken, // the digit is the run's; the list shows `index`, or what it held
    Refused, // the run makes a number the list lacks: a beep, the list shows what it held
    Full, // the run had all its digits: the digit goes on to the next list, if any
};

struct NumberListTypeAhead {
    NumberListKey key = NumberListKey::Refused;
    QString typed; // the run's digits after the key, a refused one counted
    int index = -1; // NumberListItem of `typed`
};

// `digit` typed after `typedBefore`, the run's digits (empty when the run
// starts). A run holds as many digits as the longest item ("1407" into a day
// list: "14", then "0" is Full). A digit that makes a number no further
// digit can bring into the list (month "13", day "32", year "2029" in a list
// to 2027) is Refused, and so is every digit after it in that run, until the
// run is full. In a list of days or months without "00", a "0" typed after a
// lone "0" is Taken and leaves the run "0".
NumberListTypeAhead NumberListTyped(const QStringList& items, const QString& typedBefore, QChar digit);
