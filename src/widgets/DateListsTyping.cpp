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

bool DateListsTyping::refusedBefore(QComboBox& list, QAbstractItemView* popup, const QKeyEvent& key)
{
    const bool backspace = isBackspace(key);
    if (!nextDateList(list).isValid() || !(backspace || isDigitKey(key) || isDateSeparator(key)))
        return false;
    const bool paused = m_date && m_date->sinceKey.elapsed() > QApplication::keyboardInputInterval();
    if (!m_date || paused || m_date->indexOf(&list) < 0) {
        // A refused digit of a date left behind starts nothing of the next.
        if (m_date && m_date->refusedOnView)
            m_numbers.endRun();
        m_date.reset();
        if (backspace)
            return false;
        DateTyped date;
        date.lists[0] = list.property(kDayList).value<QPointer<QComboBox>>();
        for (int i = 1; i < 3 && date.lists.at(i - 1); ++i)
            date.lists[i] = dateListAfter(*date.lists.at(i - 1));
        for (int i = 0; i < 3; ++i)
            date.held[i] = date.chosen[i] = date.lists.at(i) ? date.lists.at(i)->currentIndex() : -1;
        m_date = date;
    }
    m_date->sinceKey.start();
    m_date->typedInto = &list;
    if (m_date->refusing) {
        if (!backspace) {
            QApplication::beep();
            return true;
        }
        m_date->refusing = false;
        m_numbers.dropRefused(list);
        return true;
    }
    if (std::exchange(m_date->refusedOnView, false)) {
        for (int i = 0; i < m_date->indexOf(&list); ++i)
            if (QComboBox* before = m_date->lists.at(i))
                chooseListItem(*before, m_date->chosen.at(i));
        m_numbers.showTyped(list, popup);
    }
    return false;
}

void DateListsTyping::refused(QComboBox& list, QAbstractItemView* popup)
{
    if (!m_date || m_date->indexOf(&list) < 0)
        return;
    m_date->refusing = true;
    m_date->refusedOnView = true;
    // Open, the list refused marks what it held, and Enter chooses that.
    for (int i = 0; i < 3; ++i)
        if (QComboBox* each = m_date->lists.at(i); each && (each != &list || !popup))
            chooseListItem(*each, m_date->held.at(i));
}

bool DateListsTyping::typedSeparator(QComboBox& list, QAbstractItemView* popup, const QKeyEvent& key)
{
    if (!isDateSeparator(key) || !nextDateList(list).isValid())
        return false;
    if (m_reachedBySeparator == &list && !m_numbers.hasDigits(list))
        return true;
    if (QComboBox* next = moveOn(list, popup))
        m_reachedBySeparator = next;
    return true;
}

bool DateListsTyping::typedOn(QComboBox& list, QAbstractItemView* popup, const QKeyEvent& key)
{
    if (!dateListAfter(list))
        return false;
    QComboBox* next = moveOn(list, popup);
    QKeyEvent again(key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(), key.count());
    QCoreApplication::sendEvent(next, &again);
    return true;
}

void DateListsTyping::focusCame(const QObject& object)
{
    m_reachedBySeparator = nullptr;
    // A window's focus is not the keyboard's move; the drop-down of the list
    // typed into is part of it. Tab or a click to another list of the date
    // leaves the date's typing: what is typed there is typed into it alone.
    if (m_moving || !m_date || !object.isWidgetType())
        return;
    for (const QObject* up = &object; up; up = up->parent())
        if (up == m_date->typedInto)
            return;
    m_date.reset();
}

// Ends the typing into `list` and gives the keyboard to the next list of its
// date, if any; the year keeps it, its run ended.
QComboBox* DateListsTyping::moveOn(QComboBox& list, QAbstractItemView* popup)
{
    QComboBox* next = dateListAfter(list);
    if (next && popup) {
        m_numbers.chooseTyped(list);
        list.hidePopup();
    }
    m_numbers.endRun();
    if (m_date)
        if (const int i = m_date->indexOf(&list); i >= 0)
            m_date->chosen[i] = list.currentIndex();
    if (next) {
        const bool moving = std::exchange(m_moving, true);
        next->setFocus(Qt::TabFocusReason);
        m_moving = moving;
    }
    return next;
}
