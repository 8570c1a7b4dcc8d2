// Digits and Backspace typed into a drop-down list of numbers, closed or
// open: the list shows the number typed, or what it held while the digits
// make none, and tells its owner of every item it comes to show.

#include "support/ControlWheel.h"
#include "support/TypedKeys.h"
#include "widgets/DateListsKit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QTest>

#include <string>

#include <gtest/gtest.h>

namespace
{

// A list of months holding June and a list of years holding none, the
// gestures' filter installed as in every window of the program.
struct Lists {
    QDialog dialog;
    QComboBox* month = new QComboBox(&dialog);
    QComboBox* year = new QComboBox(&dialog);

    Lists()
    {
        auto* layout = new QHBoxLayout(&dialog);
        layout->addWidget(month);
        layout->addWidget(year);
        month->addItems(numbers(1, 12, 2));
        month->setCurrentIndex(5);
        year->addItems(numbers(2012, 2027, 4));
        year->setCurrentIndex(-1);
    }
};

class NumberListTyping : public GenerousTypeAhead
{
};

// "<" is Backspace, a blank the type-ahead time passing.
void typeInto(QWidget* target, const char* keys)
{
    typeWithPauses(keys, [target](char key) {
        if (key == '<')
            sendKey(target, Qt::Key_Backspace);
        else
            sendKey(target, key, QString(QChar::fromLatin1(key)));
    });
}

TEST_F(NumberListTyping, AClosedListShowsTheNumberTypedOrWhatItHeld)
{
    const struct {
        bool years; // typed into the year list, else the month list
        const char* keys;
        const char* shown;
        QStringList told; // the items the list told its owner of, in turn
    } cases[] = {
        { false, "1", "01", { "01" } },
        { false, "12", "12", { "01", "12" } },
        { false, "13", "06", { "01", "06" } }, // no month 13: back to June
        { false, "0", "06", {} }, // no month yet
        { false, "07", "07", { "07" } },
        { false, "12<", "01", { "01", "12", "01" } },
        { false, "1<", "06", { "01", "06" } },
        { false, "1 5", "05", { "01", "05" } },
        { false, "1 <", "06", { "01", "06" } }, // Backspace outlasts the time
        { false, "<", "06", {} }, // nothing to take back
        { true, "26", "2026", { "2026" } },
        { true, "2028", "", { "2020" } }, // 2020 on the way, then none
        { true, "2019", "2019", { "2020", "2019" } },
        { true, "202", "", { "2020" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Lists w;
        if (!showActive(w.dialog))
            GTEST_SKIP() << "the platform makes no window active";
        QComboBox* list = c.years ? w.year : w.month;
        list->setFocus(Qt::TabFocusReason);
        QSignalSpy told(list, &QComboBox::textActivated);
        typeInto(list, c.keys);
        EXPECT_EQ(list->currentText().toStdString(), c.shown);
        QStringList texts;
        for (const QList<QVariant>& signal : told)
            texts << signal.at(0).toString();
        EXPECT_EQ(texts, c.told);
    }
}

// Open, the list marks what closed it would show, and Enter chooses it.
TEST_F(NumberListTyping, AnOpenListMarksTheNumberTyped)
{
    const struct {
        const char* keys;
        int marked; // -1: none
        const char* chosen; // after Enter
    } cases[] = {
        { "11", 10, "11" },
        { "13", 5, "06" },
        { "11<", 0, "01" },
        { "0", 5, "06" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Lists w;
        if (!showActive(w.dialog))
            GTEST_SKIP() << "the platform makes no window active";
        w.month->setFocus(Qt::TabFocusReason);
        w.month->showPopup();
        QAbstractItemView* view = w.month->view();
        if (!QTest::qWaitForWindowExposed(view->window()))
            GTEST_SKIP() << "the platform shows no popup";
        typeInto(view, c.keys);
        EXPECT_EQ(view->currentIndex().row(), c.marked);
        EXPECT_EQ(w.month->currentText(), QStringLiteral("06")); // nothing chosen yet
        QTest::keyClick(view, Qt::Key_Return);
        EXPECT_FALSE(view->isVisible());
        EXPECT_EQ(w.month->currentText().toStdString(), c.chosen);
    }
}

// A run of typing belongs to one list while it keeps the keyboard: digits
// typed after the keyboard went elsewhere and came back start afresh.
TEST_F(NumberListTyping, ARunEndsWhenTheKeyboardLeavesTheList)
{
    Lists w;
    if (!showActive(w.dialog))
        GTEST_SKIP() << "the platform makes no window active";
    w.month->setFocus(Qt::TabFocusReason);
    typeInto(w.month, "1");
    w.year->setFocus(Qt::TabFocusReason);
    w.month->setFocus(Qt::BacktabFocusReason);
    typeInto(w.month, "2");
    EXPECT_EQ(w.month->currentText(), QStringLiteral("02"));
    typeInto(w.month, "<");
    EXPECT_EQ(w.month->currentText(), QStringLiteral("01")); // what it held when the run began
}

// Tab and Shift+Tab end the run in an open list as in a closed one: the
// number typed is chosen, the drop-down closes and the keyboard moves on,
// where a digit starts a run of its own.
TEST_F(NumberListTyping, TabInAnOpenListChoosesTheNumberTypedAndMovesOn)
{
    for (const bool back : { false, true }) {
        SCOPED_TRACE(back ? "Shift+Tab" : "Tab");
        Lists w;
        if (!showActive(w.dialog))
            GTEST_SKIP() << "the platform makes no window active";
        QComboBox* from = back ? w.year : w.month;
        QComboBox* to = back ? w.month : w.year;
        from->setFocus(Qt::TabFocusReason);
        from->showPopup();
        QAbstractItemView* view = from->view();
        if (!QTest::qWaitForWindowExposed(view->window()))
            GTEST_SKIP() << "the platform shows no popup";
        typeInto(view, back ? "19" : "1");
        QTest::keyClick(view, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_FALSE(view->isVisible());
        EXPECT_EQ(from->currentText(), back ? QStringLiteral("2019") : QStringLiteral("01"));
        EXPECT_EQ(QApplication::focusWidget(), to);
        typeInto(to, back ? "3" : "19");
        EXPECT_EQ(to->currentText(), back ? QStringLiteral("03") : QStringLiteral("2019"));
    }
}

} // namespace
