#pragma once

#include <QPointer>

class NumberListTyping;
class QAbstractItemView;
class QComboBox;
class QKeyEvent;

// The three drop-down lists of one date, in the order a date is typed, so
// that "14/07/1985", "1/7/85" or "14071985" typed into the day list fills
// all three.
void joinDateLists(QComboBox* day, QComboBox* month, QComboBox* year);

// The keyboard's moves between the joined lists of a date: a separator typed
// in the day or the month list, or a digit typed on in the same run after
// the list's two digits, moves it on to the next list of the date, where
// that digit goes. A separator typed right after another (doubled), or in
// the year, moves nowhere. Moving on from an open list chooses the number
// typed into it and closes it. The control gestures' filter hands it the keys.
class DateListsTyping
{
public:
    explicit DateListsTyping(NumberListTyping& numbers)
        : m_numbers(numbers)
    {
    }

    // True when `key` is a separator typed into a list of a date, now handled.
    bool typedSeparator(QComboBox& list, QAbstractItemView* popup, const QKeyEvent& key);
    // A digit that found `list`'s run full goes to the next list of its
    // date; false when there is none.
    bool typedOn(QComboBox& list, QAbstractItemView* popup, const QKeyEvent& key);
    void focusCame() { m_reachedBySeparator = nullptr; }

private:
    QComboBox* moveOn(QComboBox& list, QAbstractItemView* popup);

    NumberListTyping& m_numbers;
    // The list the keyboard reached by a separator, while no digit has been
    // typed into it.
    QPointer<QComboBox> m_reachedBySeparator;
};
