#pragma once

// The keyboard and the mouse brought into the date box of a dialog, and the
// keyboard taken out of it, as a user does.

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// The keyboard on a button of the dialog, away from the date.
inline void keyboardToAButton(QDialog& dialog)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->isVisible() && button->isEnabled()) {
            button->setFocus(Qt::OtherFocusReason);
            return;
        }
    FAIL() << "the dialog has no button to start from";
}

// The keyboard brought into the box with Tab from a button: the box takes
// it on its day.
inline void tabInto(QDialog& dialog, QDateEdit* date)
{
    keyboardToAButton(dialog);
    ASSERT_FALSE(date->hasFocus());
    for (int presses = 0; presses < 20 && !date->hasFocus(); ++presses)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(date->hasFocus());
}

// A click of the left button on a part of the box, the keyboard elsewhere.
inline void clickOnPart(QDialog& dialog, QDateEdit* date, QDateTimeEdit::Section part)
{
    keyboardToAButton(dialog);
    QLineEdit* edit = date->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    // Where the part's first digit ends in "dd/MM/yyyy".
    const int upTo = part == QDateTimeEdit::DaySection ? 1 : part == QDateTimeEdit::MonthSection ? 4 : 7;
    const int x = edit->contentsMargins().left() + edit->textMargins().left() + 2
        + QFontMetrics(edit->font()).horizontalAdvance(edit->text().left(upTo));
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(x, edit->height() / 2));
    ASSERT_TRUE(date->hasFocus());
    ASSERT_EQ(date->currentSection(), part);
}

// Tab pressed until the keyboard leaves the box: Tab steps through the
// parts after the one selected first.
inline void tabOut(QDateEdit* date)
{
    for (int presses = 0; presses < 3 && date->hasFocus(); ++presses)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_FALSE(date->hasFocus());
}
