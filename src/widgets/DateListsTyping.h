#pragma once

#include "widgets/NumberListTyping.h"

#include <QElapsedTimer>
#include <QPointer>

#include <array>
#include <optional>
#include <vector>

class QAbstractItemView;
class QComboBox;
class QKeyEvent;
class QObject;

// The three drop-down lists of one date, in the order a date is typed, so
// that "14/07/1985", "1/7/85" or "14071985" typed into the day list fills
// all three.
void joinDateLists(QComboBox* day, QComboBox* month, QComboBox* year);

// The typing into drop-down lists of numbers, and the one owner of when it
// ends: the run of digits of NumberListTyping in one list, and the typing of
// a date from list to list.
//
// The keyboard's moves between the joined lists of a date: a separator typed
// in the day or the month list, or a digit typed on in the same run after
// the list's two digits, moves it on to the next list of the date, where
// that digit goes. A separator typed right after another (doubled), into a
// list reached by a separator and given no digit yet, or in the year, moves
// nowhere. Moving on from an open list chooses the number typed into it and
// closes it.
//
// The keys typed into lists, from list to list of a date as its moves take
// them, are one typing until the user pauses past the type-ahead time (the
// application's keyboard input interval, which installControlGestures sets
// long enough for a date typed slowly) or the keyboard moves by any other
// way, the drop-down open or closed: Tab or Shift+Tab (which in an open
// drop-down choose the number typed, close it and move the keyboard on as in
// a closed list), Return, Escape, a press of the mouse anywhere (a click on
// any list, the one the last key went to included, and the opening or
// closing of a drop-down by the mouse), the keyboard going to another
// control or window. The next key starts a typing of its own, from what the
// lists show.
//
// Within a date's typing, Backspace takes back its keys one by one, the last
// first, across its three lists: the lists show again what they showed
// before the key taken back, and the keyboard goes back to the list it was
// in (a separator or a digit typed on taken back returns it to the month or
// the day), so the next key goes on from there; the keys before it still
// count. Backspace after a pause is a key of its list alone: it still takes
// back the last digit typed into it, unless that digit's run was refused.
//
// A digit a list refuses ends the date's typing: the three lists show the
// date they held before it began, and every key of it after that digit is
// refused with a beep, until Backspace takes the refused digit back: the
// lists then show again what the keys before it showed, and the next key
// goes on from there. After a pause the refused run ends with the date's
// typing, so no piece of it comes back beside the parts held. The control
// gestures' filter hands it the keys and the moves.
class DateListsTyping
{
public:
    explicit DateListsTyping(NumberListTyping& numbers)
        : m_numbers(numbers)
    {
    }

    // A key typed into a list, closed or open (`popup`), before any other
    // reading of it. True when it is handled here: a digit, a separator or
    // Backspace typed into a list of a date while its typing goes on, Tab or
    // Shift+Tab in an open drop-down.
    bool keyTyped(QComboBox& list, QAbstractItemView* popup, const QKeyEvent& key);
    // The keyboard went to `object`: the typing ends unless it stays where
    // the typing's keys go, or the typing's own move took it there.
    void focusCame(const QObject& object);
    // The mouse was pressed, or the keyboard left the window: the typing ends.
    void end();

private:
    // What Backspace brings back of a date's typing before a key.
    struct Before {
        QPointer<QComboBox> at; // the list the keys went to
        NumberListTyping::Run run;
        std::array<int, 3> shown {}; // the items the lists showed
        QPointer<QComboBox> reachedBySeparator;
    };

    bool keyboardMoved(QComboBox& list, QAbstractItemView* popup, const QKeyEvent& key);
    bool typedDigit(QComboBox& list, QAbstractItemView* popup, const QKeyEvent& key);
    void typedSeparator(QComboBox& list, QAbstractItemView* popup);
    void refused(QComboBox& list, QAbstractItemView* popup);
    bool takeBack(QComboBox& list, QAbstractItemView* popup);
    Before now() const;
    QComboBox* moveOn(QComboBox& list, QAbstractItemView* popup);

    // One date's typing.
    struct DateTyped {
        std::array<QPointer<QComboBox>, 3> lists; // day, month and year
        std::array<int, 3> held {}; // the items they held when it began
        bool refusing = false;
        // The list a separator moved the keyboard on to, while no digit has
        // been typed into it.
        QPointer<QComboBox> reachedBySeparator;
        // The typing before each key taken, the refused digit that ended it
        // among them.
        std::vector<Before> before;

        int indexOf(const QComboBox* list) const;
    };

    NumberListTyping& m_numbers;
    // The list the typing's keys go to: the list of its last key, or the
    // list its move took the keyboard on to. None while no typing goes on.
    QPointer<QComboBox> m_at;
    QElapsedTimer m_sinceKey; // the typing's one clock
    std::optional<DateTyped> m_date;
    bool m_moving = false; // the keyboard moves on to the next list of the date
};
