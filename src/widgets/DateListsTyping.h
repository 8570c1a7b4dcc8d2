#pragma once

#include <QElapsedTimer>
#include <QPointer>

#include <array>
#include <optional>

class NumberListTyping;
class QAbstractItemView;
class QComboBox;
class QKeyEvent;
class QObject;

// The three drop-down lists of one date, in the order a date is typed, so
// that "14/07/1985", "1/7/85" or "14071985" typed into the day list fills
// all three.
void joinDateLists(QComboBox* day, QComboBox* month, QComboBox* year);

// The keyboard's moves between the joined lists of a date: a separator typed
// in the day or the month list, or a digit typed on in the same run after
// the list's two digits, moves it on to the next list of the date, where
// that digit goes. A separator typed right after another (doubled), or in
// the year, moves nowhere. Moving on from an open list chooses the number
// typed into it and closes it.
//
// The keys typed into a date's lists, from list to list, are one date's
// typing until the keyboard goes elsewhere than its moves take it (another
// window, Tab, a click) or the user pauses past the type-ahead time. A digit
// a list refuses ends it: the three lists show the date they held before it
// began, and every key of it after that digit is refused with a beep, until
// Backspace takes the refused digit back, which changes nothing on view; the
// next key then shows again what was typed into each list. The control
// gestures' filter hands it the keys.
class DateListsTyping
{
public:
    explicit DateListsTyping(NumberListTyping& numbers)
        : m_numbers(numbers)
    {
    }

    // A key typed into a list, before any other reading of it: the first key
    // of a date's typing begins it; true when a refused digit of it takes
    // the key.
    bool refusedBefore(QComboBox& list, QAbstractItemView* popup, const QKeyEvent& key);
    // The digit typed into `list` was refused.
    void refused(QComboBox& list, QAbstractItemView* popup);
    // True when `key` is a separator typed into a list of a date, now handled.
    bool typedSeparator(QComboBox& list, QAbstractItemView* popup, const QKeyEvent& key);
    // A digit that found `list`'s run full goes to the next list of its
    // date; false when there is none.
    bool typedOn(QComboBox& list, QAbstractItemView* popup, const QKeyEvent& key);
    // The keyboard went to `object`.
    void focusCame(const QObject& object);

private:
    QComboBox* moveOn(QComboBox& list, QAbstractItemView* popup);

    // One date's typing.
    struct DateTyped {
        std::array<QPointer<QComboBox>, 3> lists; // day, month and year
        std::array<int, 3> held {}; // the items they held when it began
        std::array<int, 3> chosen {}; // the items typed into the lists left behind
        QPointer<QComboBox> typedInto; // the list of its last key
        bool refusing = false;
        bool refusedOnView = false; // the lists show the date held for a refused digit
        QElapsedTimer sinceKey;

        int indexOf(const QComboBox* list) const;
    };

    NumberListTyping& m_numbers;
    std::optional<DateTyped> m_date;
    bool m_moving = false; // the keyboard moves on to the next list of the date
    // The list the keyboard reached by a separator, while no digit has been
    // typed into it.
    QPointer<QComboBox> m_reachedBySeparator;
};
