#include "widgets/DateListsTyping.h"

#include "widgets/GestureKeys.h"
#include "widgets/NumberListTyping.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QVariant>

namespace
{

// The list of a date that the keyboard moves on to from a list, kept by
// joinDateLists; an invalid value for a list of no date, a null list for
// the year.
const char* const kNextDateList = "nextDateList";

QVariant nextDateList(const QComboBox& list)
{
    return list.property(kNextDateList);
}

} // namespace

void joinDateLists(QComboBox* day, QComboBox* month, QComboBox* year)
{
    day->setProperty(kNextDateList, QVariant::fromValue(QPointer<QComboBox>(month)));
    month->setProperty(kNextDateList, QVariant::fromValue(QPointer<QComboBox>(year)));
    year->setProperty(kNextDateList, QVariant::fromValue(QPointer<QComboBox>()));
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
    if (!nextDateList(list).value<QPointer<QComboBox>>())
        return false;
    QComboBox* next = moveOn(list, popup);
    QKeyEvent again(key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(), key.count());
    QCoreApplication::sendEvent(next, &again);
    return true;
}

// Ends the typing into `list` and gives the keyboard to the next list of its
// date, if any; the year keeps it, its run ended.
QComboBox* DateListsTyping::moveOn(QComboBox& list, QAbstractItemView* popup)
{
    QComboBox* next = nextDateList(list).value<QPointer<QComboBox>>();
    if (next && popup) {
        m_numbers.chooseTyped(list);
        list.hidePopup();
    }
    m_numbers.endRun();
    if (next)
        next->setFocus(Qt::TabFocusReason);
    return next;
}
