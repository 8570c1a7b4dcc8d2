#include "widgets/DateListsTyping.h"

#include "widgets/GestureKeys.h"
#include "widgets/NumberListTyping.h"
#include "widgets/TypedDate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>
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
// The text a list shows in place of its item's.
const char* const kTextOnView = "textOnView";

// A date typed with two seconds between keys is still one typing: a second
// to spare, for a hand that slows.
int typeAheadMs = 3000;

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

QStringList itemsOf(const QComboBox& list)
{
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.itemText(i);
    return items;
}

bool dropDownOpen(const QComboBox& list)
{
    return list.view() && list.view()->isVisible();
}

void markInDropDown(QComboBox& list, int index)
{
    list.view()->setCurrentIndex(
        index < 0 ? QModelIndex() : list.model()->index(index, list.modelColumn(), list.rootModelIndex()));
}

// The style option a list draws itself with, which only a list gives.
struct ListStyle : QComboBox {
    static void optionOf(const QComboBox& list, QStyleOptionComboBox* option)
    {
        (list.*(&ListStyle::initStyleOption))(option);
    }
};

} // namespace

void joinDateLists(QComboBox* day, QComboBox* month, QComboBox* year)
{
    day->setProperty(kNextDateList, QVariant::fromValue(QPointer<QComboBox>(month)));
    month->setProperty(kNextDateList, QVariant::fromValue(QPointer<QComboBox>(year)));
    year->setProperty(kNextDateList, QVariant::fromValue(QPointer<QComboBox>()));
    for (QComboBox* list : { day, month, year })
        list->setProperty(kDayList, QVariant::fromValue(QPointer<QComboBox>(day)));
}

int DateListsTypeAheadMs()
{
    return typeAheadMs;
}

void SetDateListsTypeAheadMs(int ms)
{
    typeAheadMs = ms;
}

QString ListTextOnView(const QComboBox& list)
{
    const QString text = list.property(kTextOnView).toString();
    return text.isEmpty() ? list.currentText() : text;
}

void SetListTextOnView(QComboBox& list, const QString& text)
{
    if (list.property(kTextOnView).toString() == text)
        return;
    list.setProperty(kTextOnView, text);
    list.update();
}

bool DrawListTextOnView(QComboBox& list)
{
    const QString text = list.property(kTextOnView).toString();
    if (text.isEmpty())
        return false;
    // As the list draws its item.
    QStylePainter painter(&list);
    painter.setPen(list.palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    ListStyle::optionOf(list, &option);
    option.currentText = text;
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    return true;
}

int DateListsTyping::DateTyped::indexOf(const QComboBox* list) const
{
    for (int i = 0; list && i < 3; ++i)
        if (lists.at(size_t(i)) == list)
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
    if (!(backspace || isDigitKey(key) || isDateSeparator(key))) {
        // The list reads the key over what it keeps.
        if (m_date && !typesNothingYet(key))
            end();
        return false;
    }
    const bool ofADate = nextDateList(list).isValid() && NumberListTyping::readsTypingOf(list);
    const int pause = ofADate ? DateListsTypeAheadMs() : QApplication::keyboardInputInterval();
    const bool paused = m_sinceKey.isValid() && m_sinceKey.elapsed() > pause;
    if (ofADate)
        return typedIntoDate(list, popup, key, paused);
    // A list of no date: its run ends with a pause, but for Backspace, which
    // takes back the last digit of it however long ago it was typed.
    if (m_at != &list || m_date || (paused && !backspace))
        end();
    m_at = &list;
    m_sinceKey.start();
    return false;
}

// A digit, a separator or Backspace typed into a list of a date.
bool DateListsTyping::typedIntoDate(QComboBox& list, QAbstractItemView* popup, const QKeyEvent& key, bool paused)
{
    if (m_at != &list || !m_date || m_date->indexOf(&list) < 0) {
        end();
        DateTyped date;
        date.lists[0] = list.property(kDayList).value<QPointer<QComboBox>>();
        for (size_t i = 1; i < 3 && date.lists.at(i - 1); ++i)
            date.lists[i] = dateListAfter(*date.lists.at(i - 1));
        for (size_t i = 0; i < 3; ++i) {
            QComboBox* each = date.lists.at(i);
            date.items[i] = each ? itemsOf(*each) : QStringList();
            date.held[i] = each ? each->currentIndex() : -1;
        }
        date.from = date.indexOf(&list);
        if (date.from < 0)
            return false;
        date.shown = DateListsTyped(date.items, date.held, date.from, {});
        m_date = std::move(date);
    }
    m_at = &list;
    m_sinceKey.start();
    if (isBackspace(key)) {
        if (m_date->keys.empty())
            return true;
        m_date->keys.pop_back();
    } else {
        m_date->keys.push_back({ key.text().front(), paused && !m_date->keys.empty() });
    }
    m_date->shown = DateListsTyped(m_date->items, m_date->held, m_date->from, m_date->keys);
    if (!isBackspace(key) && m_date->shown.refused >= 0)
        QApplication::beep();
    show(list, popup);
    return true;
}

// The lists show what the keys typed come to, and the keyboard goes to the
// list the next key goes to; an open drop-down marks what its list shows.
void DateListsTyping::show(QComboBox& list, QAbstractItemView* popup)
{
    const DateListsShown& shown = m_date->shown;
    QComboBox* to = m_date->lists.at(size_t(shown.at));
    const int typedInto = m_date->indexOf(&list);
    if (popup && to != &list) {
        // Moving on from an open list chooses what it keeps and closes it.
        chooseListItem(list, shown.kept.at(size_t(typedInto)));
        list.hidePopup();
        popup = nullptr;
    }
    for (size_t i = 0; i < 3; ++i) {
        QComboBox* each = m_date->lists.at(i);
        if (!each)
            continue;
        if (popup && each == &list)
            markInDropDown(*each, shown.marked.at(i));
        else
            chooseListItem(*each, shown.kept.at(i));
        SetListTextOnView(*each, shown.onView.at(i));
    }
    if (to && to != &list) {
        const bool moving = std::exchange(m_moving, true);
        m_at = to;
        to->setFocus(Qt::TabFocusReason);
        m_moving = moving;
    }
    if (shown.refused >= 0 && to)
        m_refusal.show(*to, kDateKeyRefusedTip);
    else
        m_refusal.hide();
}

// Tab, Shift+Tab, Return and Escape move the keyboard or close the list:
// they end the typing, then go on as ever. Tab and Shift+Tab in an open
// drop-down of numbers, which would keep them, choose the number typed,
// close it and move the keyboard on as in the closed list; true then.
bool DateListsTyping::keyboardMoved(QComboBox& list, QAbstractItemView* popup, const QKeyEvent& key)
{
    const bool tab = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
    // The digit before moved the keyboard on already, as Tab would have.
    if (key.key() == Qt::Key_Tab && m_date && m_date->shown.movedOnByItself) {
        end();
        return true;
    }
    if (!tab || !popup || !NumberListTyping::readsTypingOf(list)) {
        end();
        return false;
    }
    if (const int i = m_date ? m_date->indexOf(&list) : -1; i >= 0)
        chooseListItem(list, m_date->shown.kept.at(size_t(i)));
    else
        m_numbers.chooseTyped(list);
    end();
    list.hidePopup();
    QKeyEvent again(key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(), key.count());
    QCoreApplication::sendEvent(&list, &again);
    return true;
}

void DateListsTyping::shortcutPressed(const QKeyEvent& key)
{
    if (m_date && !plainKey(key))
        end();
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

// The lists show what they keep: an open drop-down marks it, for Return to
// choose as ever.
void DateListsTyping::end()
{
    m_numbers.endRun();
    if (const std::optional<DateTyped> date = std::exchange(m_date, std::nullopt)) {
        for (size_t i = 0; i < 3; ++i) {
            QComboBox* each = date->lists.at(i);
            if (!each)
                continue;
            if (dropDownOpen(*each))
                markInDropDown(*each, date->shown.kept.at(i));
            else
                chooseListItem(*each, date->shown.kept.at(i));
            SetListTextOnView(*each, QString());
        }
    }
    m_refusal.hide();
    m_at = nullptr;
    m_sinceKey.invalidate();
}
