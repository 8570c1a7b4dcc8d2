#include "widgets/DateListsTyping.h"

#include "widgets/GestureKeys.h"
#include "widgets/NumberListTyping.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QVariant>

#include <utility>

namespace
{

// The list of a date that the keyboard moves on to from a list, kept by
// joinDateLists; an invalid value for a list of no date, a null list for
// the year.
const char* const kNextDateList = "nextDateList";
// The day list of the date a list is of.
const char* const kDayList = "dayList";

QVariant nextDateList(const QComboBox& list)
{
    return list.property(kNextDateList);
}

QComboBox* dateListAfter(const QComboBox& list)
{
    return nextDateList(list).value<QPointer<QComboBox>>();
}

bool isBackspace(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Backspace && plainKey(key);
}

} // namespace

void joinDateLists(QComboBox* day, QComboBox* month, QComboBox* year)
{
    day->setProperty(kNextDateList, QVariant::fromValue(QPointer<QComboBox>(month)));
    month->setProperty(kNextDateList, QVariant::fromValue(QPointer<QComboBox>(year)));
    year->setProperty(kNextDateList, QVariant::fromValue(QPointer<QComboBox>()));
    for (QComboBox* list : { day, month, year })
        list->setProperty(kDayList, QVariant::fromValue(QPointer<QComboBox>(day)));
}

int DateListsTyping::DateTyped::indexOf(const QComboBox* list) const
{
    for (int i = 0; list && i < 3; ++i)
        if (lists.at(i) == list)
            return i;
    return -1;
}

bool DateListsTyping::keyTyped(QComboBox& list, QAbstractItemView* popup, const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return keyboardMoved(list, popup, key);
    default:
        break;
    }
    const bool backspace = isBackspace(key);
    if (!(backspace || isDigitKey(key) || isDateSeparator(key)))
        return false;
    const bool paused = m_sinceKey.isValid() && m_sinceKey.elapsed() > QApplication::keyboardInputInterval();
    if (m_at != &list || (paused && !backspace)) {
        end();
    } else if (paused) {
        // Backspace outlasts the pause in its list's run, and ends the date's
        // typing alone; a refused digit's run ends with the date it ended, so
        // no piece of it comes back beside the parts held.
        if (m_date && m_date->refusing)
            m_numbers.endRun();
        m_date.reset();
    }
    m_at = &list;
    m_sinceKey.start();
    if (!nextDateList(list).isValid() || !NumberListTyping::readsTypingOf(list))
        return false;
    if (!m_date || m_date->indexOf(&list) < 0) {
        m_date.reset();
        // Past the date's typing, Backspace takes back its list's digits alone.
        if (backspace)
            return false;
        DateTyped date;
        date.lists[0] = list.property(kDayList).value<QPointer<QComboBox>>();
        for (int i = 1; i < 3 && date.lists.at(i - 1); ++i)
            date.lists[i] = dateListAfter(*date.lists.at(i - 1));
        for (int i = 0; i < 3; ++i)
            date.held[i] = date.lists.at(i) ? date.lists.at(i)->currentIndex() : -1;
        m_date = date;
    }
    if (backspace)
        return takeBack(list, popup);
    if (m_date->refusing) {
        QApplication::beep();
        return true;
    }
    const Before before = now();
    if (isDateSeparator(key))
        typedSeparator(list, popup);
    else if (!typedDigit(list, popup, key))
        return true;
    m_date->before.push_back(before);
    return true;
}

// A digit of a date into `list`: taken, or refused, which ends the date's
// typing until Backspace; false when it is neither, past the year's digits.
bool DateListsTyping::typedDigit(QComboBox& list, QAbstractItemView* popup, const QKeyEvent& key)
{
    switch (m_numbers.typed(list, popup, key)) {
    case NumberListTyping::Key::Full:
        if (dateListAfter(list))
            return typedDigit(*moveOn(list, popup), nullptr, key);
        QApplication::beep();
        return false;
    case NumberListTyping::Key::Refused:
        refused(list, popup);
        return true;
    case NumberListTyping::Key::Handled:
    case NumberListTyping::Key::NotHandled: // none: the lists of a date read their typing
        return true;
    }
    return true;
}

DateListsTyping::Before DateListsTyping::now() const
{
    Before before { m_at, m_numbers.run(), {}, m_date->reachedBySeparator };
    for (int i = 0; i < 3; ++i)
        before.shown[i] = m_date->lists.at(i) ? m_date->lists.at(i)->currentIndex() : -1;
    return before;
}

// Backspace in a date's typing: lifts a refusal, or takes back the last key
// taken; either way the lists show again what they showed before that key,
// and the keyboard goes back to the list it was in (across the date's lists,
// back to the day). False when no key of the typing is left to take back.
bool DateListsTyping::takeBack(QComboBox& list, QAbstractItemView* popup)
{
    if (m_date->before.empty())
        return false;
    const Before before = m_date->before.back();
    m_date->before.pop_back();
    m_date->refusing = false;
    m_date->reachedBySeparator = before.reachedBySeparator;
    m_numbers.restore(before.run);
    QComboBox* back = before.at;
    if (back != &list && popup) {
        list.hidePopup();
        popup = nullptr;
    }
    // Open, the list keeps its choice while its drop-down marks the number.
    for (int i = 0; i < 3; ++i)
        if (QComboBox* each = m_date->lists.at(i); each && !(popup && each == &list))
            chooseListItem(*each, before.shown.at(i));
    if (back == &list) {
        m_numbers.showTyped(list, popup);
    } else if (back) {
        const bool moving = std::exchange(m_moving, true);
        m_at = back;
        back->setFocus(Qt::TabFocusReason);
        m_moving = moving;
    }
    return true;
}

// Tab, Shift+Tab, Return and Escape move the keyboard or close the list:
// they end the typing, then go on as ever. Tab and Shift+Tab in an open
// drop-down of numbers, which would keep them, choose the number typed,
// close it and move the keyboard on as in the closed list; true then.
bool DateListsTyping::keyboardMoved(QComboBox& list, QAbstractItemView* popup, const QKeyEvent& key)
{
    const bool tab = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
    if (!tab || !popup || !NumberListTyping::readsTypingOf(list)) {
        end();
        return false;
    }
    m_numbers.chooseTyped(list);
    end();
    list.hidePopup();
    QKeyEvent again(key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(), key.count());
    QCoreApplication::sendEvent(&list, &again);
    return true;
}

void DateListsTyping::refused(QComboBox& list, QAbstractItemView* popup)
{
    m_date->refusing = true;
    // Open, the list refused marks what it held, and Enter chooses that.
    for (int i = 0; i < 3; ++i)
        if (QComboBox* each = m_date->lists.at(i); each && (each != &list || !popup))
            chooseListItem(*each, m_date->held.at(i));
}

void DateListsTyping::typedSeparator(QComboBox& list, QAbstractItemView* popup)
{
    if (m_date->reachedBySeparator == &list && !m_numbers.hasDigits(list))
        return;
    if (QComboBox* next = moveOn(list, popup))
        m_date->reachedBySeparator = next;
}

void DateListsTyping::focusCame(const QObject& object)
{
    // A window's focus is not the keyboard's move; the drop-down of the list
    // the keys go to is part of it.
    if (m_moving || !m_at || !object.isWidgetType())
        return;
    for (const QObject* up = &object; up; up = up->parent())
        if (up == m_at)
            return;
    end();
}

void DateListsTyping::end()
{
    m_numbers.endRun();
    m_date.reset();
    m_at = nullptr;
    m_sinceKey.invalidate();
}

// Ends the typing into `list` and gives the keyboard to the next list of its
// date, if any, where the typing goes on; the year keeps it, its run ended.
QComboBox* DateListsTyping::moveOn(QComboBox& list, QAbstractItemView* popup)
{
    QComboBox* next = dateListAfter(list);
    const bool moving = std::exchange(m_moving, true);
    if (next && popup) {
        m_numbers.chooseTyped(list);
        list.hidePopup();
    }
    m_numbers.endRun();
    if (next) {
        m_at = next;
        next->setFocus(Qt::TabFocusReason);
    }
    m_moving = moving;
    return next;
}
