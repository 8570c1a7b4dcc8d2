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
// them, are one typing until the user pauses past the type-ahead time or the
// keyboard moves by any other way, the drop-down open or closed: Tab or
// Shift+Tab (which in an open drop-down choose the number typed, close it
// and move the keyboard on as in a closed list), Return, Escape, a press of
// the mouse anywhere (a click on any list, the one the last key went to
// included, and the opening or closing of a drop-down by the mouse), the
// keyboard going to another control or window. The next key starts a typing
// of its own, from what the lists show. Backspace after a pause is a key of
// its list alone: it still takes back the last digit typed into it, unless
// that digit's run was refused.
//
// A digit a list refuses ends the date's typing: the three lists show the
// date they held before it began, and every key of it after that digit is
// refused with a beep, until Backspace takes the refused digit back: the
// lists then show again what the keys before it showed, and the next key
// goes on from there. After a pause the refused run ends with the date's
// typing, so no piece of it comes back beside the parts held.
//
// After Backspace the digits that count are those on view: where it leaves
// a list of a date showing what it held, the digits left in its run count no
// more, and the next digit starts that list afresh (NumberListTyping). The
// control gestures' filter hands it the keys and the moves.
class DateListsTyping
{
public:
    explicit DateListsTyping(NumberListTyping& numbers)
        : m_numbers(numbers)
    {
    }

    // A key typed into a list, closed or open (`popup`), before any other
    // reading of it. True when it is handled here: a key a refused digit of
    // a date holds up, a separator or Backspace typed into a list of a date,
    // Tab or Shift+Tab in an open drop-down.
    bool keyTyped(QComboBox& list, QAbstractItemView* popup, const QKeyEvent& key);
    // The digit typed into `list` was refused.
    void refused(QComboBox& list, QAbstractItemView* popup);
    // A digit that found `list`'s run full goes to the next list of its
    // date; false when there is none.
    bool typedOn(QComboBox& list, QAbstractItemView* popup, const QKeyEvent& key);
    // The keyboard went to `object`: the typing ends unless it stays where
    // the typing's keys go, or the typing's own move took it there.
    void focusCame(const QObject& object);
    // The mouse was pressed, or the keyboard left the window: the typing ends.
    void end();

private:
    bool keyboardMoved(QComboBox& list, QAbstractItemView* popup, const QKeyEvent& key);
    bool typedSeparator(QComboBox& list, QAbstractItemView* popup);
    // After a refused digit, the lists as the keys taken before it left them.
    void showTypedAgain(QComboBox& list, QAbstractItemView* popup);
    QComboBox* moveOn(QComboBox& list, QAbstractItemView* popup);

    // One date's typing.
    struct DateTyped {
        std::array<QPointer<QComboBox>, 3> lists; // day, month and year
        std::array<int, 3> held {}; // the items they held when it began
        std::array<int, 3> chosen {}; // the items typed into the lists left behind
        bool refusing = false;
        bool refusedOnView = false; // the lists show the date held for a refused digit
        // The list a separator moved the keyboard on to, while no digit has
        // been typed into it.
        QPointer<QComboBox> reachedBySeparator;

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
