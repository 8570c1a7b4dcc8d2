#pragma once

#include "widgets/DateListsKeys.h"
#include "widgets/NumberListTyping.h"
#include "widgets/RefusalTip.h"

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

// The pause after which a digit typed into a list of a date starts a number
// of its own: long enough for a date typed with two seconds between keys.
// Other lists search by their first letters with the desktop's own pause.
int DateListsTypeAheadMs();
// For the tests, which type within a pause of their own.
void SetDateListsTypeAheadMs(int ms);

// What a list shows: the text in place of its item while a date's typing
// shows one there (typed digits that make no item yet, or what the keys
// before a refused key showed), else its item's.
QString ListTextOnView(const QComboBox& list);
// The list shows `text` in place of its item; an empty text, its item.
void SetListTextOnView(QComboBox& list, const QString& text);
// Draws a list showing such a text as the list draws its item; false for a
// list that shows its item, which draws itself.
bool DrawListTextOnView(QComboBox& list);

// The typing into drop-down lists of numbers, and the one owner of when it
// ends: the run of digits of NumberListTyping in a list of no date, and the
// typing of a date from list to list.
//
// The keys typed into the lists of a date joined by joinDateLists, from list
// to list as they move the keyboard, are one typing, held as one list of
// keys and read by DateListsTyped after each key: the lists show what it
// answers, the keyboard goes to the list the next digit goes to (the next
// list once a day or a month has its two digits), and Backspace
// takes back exactly one key, the last typed, refused or not, across the
// three lists. A digit typed past the date lists' pause after the key before
// starts a number of its own in its list; the typing goes on.
//
// A refused key beeps, and for as long as it stands a tip under the lists
// says so: the lists show what the keys before it showed (each list keeping
// meanwhile the date held when the typing began, which leaving keeps), and
// every key after it is refused too, until Backspace takes it back.
//
// The typing ends with any move of the keyboard but its own, the drop-down
// open or closed: Tab or Shift+Tab (which in an open drop-down choose the
// number typed, close it and move the keyboard on as in a closed list; Tab
// right after the digit that moved the keyboard on moves it no further),
// Return, Escape, any other key but a digit, a separator or Backspace, a
// press of the mouse anywhere (a click on any list, the one the last key
// went to included, and the opening or closing of a drop-down by the mouse),
// the keyboard going to another control or window. The lists then show what
// they keep, and the next key starts a typing of its own over it. The
// control gestures' filter hands it the keys and the moves.
class DateListsTyping
{
public:
    explicit DateListsTyping(NumberListTyping& numbers)
        : m_numbers(numbers)
    {
    }

    // A key typed into a list, closed or open (`popup`), before any other
    // reading of it. True when it is handled here: a digit, a separator or
    // Backspace typed into a list of a date, Tab or Shift+Tab in an open
    // drop-down.
    bool keyTyped(QComboBox& list, QAbstractItemView* popup, const QKeyEvent& key);
    // A shortcut may be pressed in a list: the typing ends first.
    void shortcutPressed(const QKeyEvent& key);
    // The keyboard went to `object`: the typing ends unless it stays where
    // the typing's keys go, or the typing's own move took it there.
    void focusCame(const QObject& object);
    // The mouse was pressed, or the keyboard left the window: the typing ends.
    void end();

private:
    // One date's typing.
    struct DateTyped {
        std::array<QPointer<QComboBox>, 3> lists; // day, month and year
        std::array<QStringList, 3> items;
        std::array<int, 3> held {}; // the items they held when it began
        int from = 0; // the list it began in
        std::vector<DateListsKey> keys;
        DateListsShown shown;

        int indexOf(const QComboBox* list) const;
    };

    bool keyboardMoved(QComboBox& list, QAbstractItemView* popup, const QKeyEvent& key);
    bool typedIntoDate(QComboBox& list, QAbstractItemView* popup, const QKeyEvent& key, bool paused);
    void show(QComboBox& list, QAbstractItemView* popup);

    NumberListTyping& m_numbers;
    // The list the typing's keys go to: the list of its last key, or the
    // list its move took the keyboard on to. None while no typing goes on.
    QPointer<QComboBox> m_at;
    QElapsedTimer m_sinceKey; // the typing's one clock
    std::optional<DateTyped> m_date;
    bool m_moving = false; // the keyboard moves to the list the keys go to
    StandingRefusal m_refusal;
};
