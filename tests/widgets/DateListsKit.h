#pragma once

// For the tests that type into lists: the lists of numbers the forms offer,
// the three joined lists of one date with a list after them, and a
// type-ahead time generous enough that keys meant to come within it always do.

#include "widgets/DateListsTyping.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QStringList>
#include <QTest>

#include <string>

#include <gtest/gtest.h>

inline QStringList numbers(int from, int to, int width)
{
    QStringList items;
    for (int n = from; n <= to; ++n)
        items << QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
    return items;
}

// The day, month and year lists of a date of birth showing the date given
// as "dd/mm/yyyy", or with none chosen, as on the form of a new payee; the
// list after them then holds none either.
struct DateLists {
    QDialog dialog;
    QComboBox* day = new QComboBox(&dialog);
    QComboBox* month = new QComboBox(&dialog);
    QComboBox* year = new QComboBox(&dialog);
    QComboBox* after = new QComboBox(&dialog);

    explicit DateLists(const QString& date = {})
    {
        auto* layout = new QHBoxLayout(&dialog);
        for (QComboBox* list : { day, month, year, after })
            layout->addWidget(list);
        day->addItems(numbers(0, 31, 2));
        month->addItems(numbers(0, 12, 2));
        year->addItems(QStringList { QStringLiteral("0000") } + numbers(1900, 2019, 4));
        after->addItems(numbers(1, 12, 2));
        if (date.isEmpty()) {
            for (QComboBox* list : { day, month, year, after })
                list->setCurrentIndex(-1);
        } else {
            const QStringList parts = date.split(u'/');
            day->setCurrentText(parts.value(0));
            month->setCurrentText(parts.value(1));
            year->setCurrentText(parts.value(2));
            after->setCurrentIndex(0);
        }
        joinDateLists(day, month, year);
    }
    QString shown() const { return day->currentText() + u'/' + month->currentText() + u'/' + year->currentText(); }
    // 0 to 3 for the list that has the keyboard, -1 for none of them.
    int keyboard() const
    {
        const QWidget* lists[] = { day, month, year, after };
        for (int i = 0; i < 4; ++i)
            if (QApplication::focusWidget() == lists[i])
                return i;
        return -1;
    }
};

class GenerousTypeAhead : public ::testing::Test
{
protected:
    void SetUp() override { QApplication::setKeyboardInputInterval(1000); }
    void TearDown() override { QApplication::setKeyboardInputInterval(m_interval); }

private:
    int m_interval = QApplication::keyboardInputInterval();
};

// Keys and clicks, each to where the keyboard or the pointer is as it comes:
// "<" is Backspace, "|" Tab, "^" Shift+Tab, "!" Return, "~" Escape, and
// "D", "M" and "Y" a click on the day, month or year list, as the window
// system clicks (a click on a closed list opens its drop-down, one while a
// drop-down is open closes it); any other character is typed.
inline void typeAndClick(const std::string& keys, QComboBox* day, QComboBox* month, QComboBox* year)
{
    for (const char key : keys) {
        QComboBox* clicked = key == 'D' ? day : key == 'M' ? month : key == 'Y' ? year : nullptr;
        if (clicked) {
            QTest::mouseClick(clicked, Qt::LeftButton, Qt::NoModifier, clicked->rect().center());
            QApplication::processEvents();
            continue;
        }
        QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget()->focusWidget()
                                                            : QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        switch (key) {
        case '<':
            QTest::keyClick(target, Qt::Key_Backspace);
            break;
        case '|':
            QTest::keyClick(target, Qt::Key_Tab);
            break;
        case '^':
            QTest::keyClick(target, Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case '!':
            QTest::keyClick(target, Qt::Key_Return);
            break;
        case '~':
            QTest::keyClick(target, Qt::Key_Escape);
            break;
        default:
            QTest::keyClick(target, key);
            break;
        }
        QApplication::processEvents();
    }
}
