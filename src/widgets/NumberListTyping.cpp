/*
 * Applies digit and Backspace keys to a non-editable list of numbers: typed passes each digit to
 * NumberListTyped with the run's digits and shows the answer, as the closed list's choice or as
 * the mark in its open popup. The run's list, digits and held item last across keys until endRun
 * or a digit typed into another list.
 */
#include "widgets/NumberListTyping.h"

#include "widgets/GestureKeys.h"
#include "widgets/NumberListTypeAhead.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QStringList>

namespace
{

QStringList itemsOf(const QComboBox& list)
{
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.itemText(i);
    return items;
}

} // namespace

// Returns early when the index is already current, so no activation repeats; the signals are
// emitted by hand because setCurrentIndex does not emit activated or textActivated.
void chooseListItem(QComboBox& list, int index)
{
    if (index == list.currentIndex())
        return;
    list.setCurrentIndex(index);
    // Back to no item is no choice the owner hears of.
    if (index >= 0) {
        emit list.activated(index);
        emit list.textActivated(list.itemText(index));
    }
}

bool NumberListTyping::readsTypingOf(const QComboBox& list)
{
    return !list.isEditable() && IsNumberList(itemsOf(list));
}

NumberListTyping::Key NumberListTyping::typed(QComboBox& list, QAbstractItemView* popup, const QKeyEvent& key)
{
    const bool digit = isDigitKey(key);
    const bool backspace = key.key() == Qt::Key_Backspace && plainKey(key);
    if (list.isEditable() || (!digit && !backspace))
        return Key::NotHandled;
    const QStringList items = itemsOf(list);
    if (!IsNumberList(items))
        return Key::NotHandled;

    if (backspace) {
        // Takes back the run's last digit, however long ago it was typed.
        if (m_list != &list || m_typed.isEmpty())
            return Key::NotHandled;
        // With "14" typed, this leaves "1", shown as "1" or "01" where the list has either; an
        // emptied run gives -1, and show brings back the held item.
        m_typed.chop(1);
        show(list, popup, NumberListItem(items, m_typed));
        return Key::Handled;
    }
    // The held item is what show brings back while the digits stand for no item.
    if (m_list != &list) {
        m_list = &list;
        m_held = list.currentIndex();
        m_typed.clear();
    }
    const NumberListTypeAhead out = NumberListTyped(items, m_typed, key.text().front());
    // m_typed stays as it was, so the digit can start the run of the next list of a date.
    if (out.key == NumberListKey::Full)
        return Key::Full;
    m_typed = out.typed;
    if (out.key == NumberListKey::Refused)
        QApplication::beep();
    show(list, popup, out.index);
    return out.key == NumberListKey::Refused ? Key::Refused : Key::Handled;
}

bool NumberListTyping::hasDigits(const QComboBox& list) const
{
    return m_list == &list && !m_typed.isEmpty();
}

void NumberListTyping::chooseTyped(QComboBox& list)
{
    if (!hasDigits(list))
        return;
    if (const int index = NumberListItem(itemsOf(list), m_typed); index >= 0)
        chooseListItem(list, index);
}

void NumberListTyping::endRun()
{
    m_list = nullptr;
    m_typed.clear();
}

void NumberListTyping::show(QComboBox& list, QAbstractItemView* popup, int index)
{
    const int shown = index >= 0 ? index : m_held;
    if (!popup) {
        chooseListItem(list, shown);
        return;
    }
    // Open, the list marks the item; Enter or a click chooses it.
    popup->setCurrentIndex(
        shown < 0 ? QModelIndex() : list.model()->index(shown, list.modelColumn(), list.rootModelIndex()));
}
