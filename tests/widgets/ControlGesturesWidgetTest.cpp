// The program's rules for the wheel and typing over its controls, as every
// widget test's application installs them: the wheel steps only the
// drop-down list, date edit or spin box the user chose, by a click or the
// keyboard, and scrolls the page otherwise;
// digits typed into a list of numbers select the number typed; a date typed
// into a date edit, or into the three lists of one date, is that date.

#include "support/ControlWheel.h"
#include "support/TypedKeys.h"
#include "widgets/ControlGestures.h"
#include "widgets/DateListsKit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace
{

// A small window whose page of controls is far taller than the window, as a
// payee form is on a small screen, with one list outside the page.
struct TallPage {
    QDialog dialog;
    QLineEdit* name = nullptr;
    QComboBox* day = nullptr;
    QComboBox* state = nullptr;
    QComboBox* branch = nullptr;
    QComboBox* outside = nullptr;
    QDateEdit* date = nullptr;
    QSpinBox* count = nullptr;
    QScrollArea* area = nullptr;

    TallPage()
    {
        auto* outer = new QVBoxLayout(&dialog);
        area = new QScrollArea(&dialog);
        area->setWidgetResizable(true);
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        name = new QLineEdit(page);
        name->setObjectName(QStringLiteral("name"));
        day = new QComboBox(page);
        day->setObjectName(QStringLiteral("day"));
        day->addItems(numbers(1, 31, 2));
        day->setCurrentIndex(14);
        state = new QComboBox(page);
        state->setObjectName(QStringLiteral("state"));
        state->addItems({ QStringLiteral("ACT"), QStringLiteral("NSW"), QStringLiteral("NT"), QStringLiteral("QLD") });
        state->setCurrentIndex(-1);
        branch = new QComboBox(page);
        branch->setObjectName(QStringLiteral("branch"));
        branch->setEditable(true);
        branch->addItems(numbers(1, 10, 3));
        date = new QDateEdit(QDate(2019, 6, 15), page);
        date->setObjectName(QStringLiteral("date"));
        date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        count = new QSpinBox(page);
        count->setObjectName(QStringLiteral("count"));
        count->setValue(5);
        for (QWidget* w : std::initializer_list<QWidget*> { name, day, state, branch, date, count }) {
            layout->addWidget(w);
            layout->addSpacing(300);
        }
        area->setWidget(page);
        outer->addWidget(area);
        outside = new QComboBox(&dialog);
        outside->setObjectName(QStringLiteral("outside"));
        outside->addItems({ QStringLiteral("O"), QStringLiteral("A") });
        outer->addWidget(outside);
        dialog.resize(300, 260);
    }
};

class ControlGestures : public GenerousTypeAhead
{
};

TEST_F(ControlGestures, TheWheelStepsTheFocusedControlOnlyAndElseScrollsThePage)
{
    TallPage w;
    if (!showActive(w.dialog))
        GTEST_SKIP() << "the platform makes no window active";
    ASSERT_GT(w.area->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(expectWheelStepsFocusedControlsOnly(w.dialog, w.name), 6);
}

// The control a window gives the keyboard as it opens, as a form gives its
// first field, takes the wheel only once the user chooses it: a list, one
// the user may type into, a date and a spin box.
TEST_F(ControlGestures, TheControlAWindowOpensInStepsOnlyOnceTheUserChoosesIt)
{
    const struct {
        const char* name;
        QWidget* (*control)(TallPage&);
    } cases[] = {
        { "list", [](TallPage& w) -> QWidget* { return w.day; } },
        { "editable list", [](TallPage& w) -> QWidget* { return w.branch; } },
        { "date", [](TallPage& w) -> QWidget* { return w.date; } },
        { "spin box", [](TallPage& w) -> QWidget* { return w.count; } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TallPage w;
        QWidget* control = c.control(w);
        control->setFocus();
        if (!showActive(w.dialog))
            GTEST_SKIP() << "the platform makes no window active";
        EXPECT_EQ(expectTheFocusGivenTakesNoWheel(w.dialog), control);
    }
}

// How long the wheel must rest before a turn counts as a new one, and a
// little more.
constexpr int kWheelRestedMs = 1200;

// A point of the page's viewport, over no control while the page stands as
// scrollToBelow leaves it: a pointer that rests there while the wheel
// scrolls the page.
QPoint restingPointer(TallPage& w, QWidget* control)
{
    const QPoint middle = w.area->viewport()->mapTo(&w.dialog, w.area->viewport()->rect().center());
    return { control->mapTo(&w.dialog, control->rect().center()).x(), middle.y() };
}

// A chosen control that slides under the resting pointer while a turn
// scrolls the page is scrolled past: a list, a date and a spin box.
TEST_F(ControlGestures, ATurnThatScrollsThePageScrollsPastTheChosenControl)
{
    const struct {
        const char* name;
        QWidget* (*control)(TallPage&);
    } cases[] = {
        { "list", [](TallPage& w) -> QWidget* { return w.state; } },
        { "date", [](TallPage& w) -> QWidget* { return w.date; } },
        { "spin box", [](TallPage& w) -> QWidget* { return w.count; } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TallPage w;
        if (!showActive(w.dialog))
            GTEST_SKIP() << "the platform makes no window active";
        QWidget* control = c.control(w);
        clickIn(control);
        ASSERT_TRUE(control->hasFocus());
        const QPoint place = restingPointer(w, control);
        scrollToBelow(control, *w.area, place, 1);
        ASSERT_FALSE(liesUnder(control, place));
        EXPECT_GE(expectTurnScrollsPast(control, *w.area, place, 3), 1) << "the control never came under the pointer";
    }
}

// After a notch that scrolled the chosen control under the pointer, the next
// notch steps it only once the wheel has rested or the pointer has moved
// onto it; else it scrolls the page on.
TEST_F(ControlGestures, TheChosenControlTakesTheWheelOnceItRestsOrThePointerMovesOntoIt)
{
    const struct {
        const char* name;
        int wait; // ms between the two notches
        bool moved; // the pointer moved onto the control
        bool steps;
    } cases[] = {
        { "the wheel goes on", 0, false, false },
        { "the wheel rested", kWheelRestedMs, false, true },
        { "the pointer moved onto it", 0, true, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TallPage w;
        if (!showActive(w.dialog))
            GTEST_SKIP() << "the platform makes no window active";
        clickIn(w.day);
        QPoint place = restingPointer(w, w.day);
        // Two notches away when the pointer moves after the first: far more
        // than a hand's tremble.
        scrollToBelow(w.day, *w.area, place, c.moved ? 2 : 1);
        turnWheelAt(w.dialog, place, -1);
        EXPECT_EQ(w.day->currentText(), QStringLiteral("15"));
        if (c.wait > 0)
            QTest::qWait(c.wait);
        if (c.moved)
            place = w.day->mapTo(&w.dialog, w.day->rect().center());
        ASSERT_TRUE(liesUnder(w.day, place));
        const int scrolled = w.area->verticalScrollBar()->value();
        turnWheelAt(w.dialog, place, -1);
        EXPECT_EQ(w.day->currentText(), c.steps ? QStringLiteral("16") : QStringLiteral("15"));
        if (c.steps)
            EXPECT_EQ(w.area->verticalScrollBar()->value(), scrolled);
        else
            EXPECT_GT(w.area->verticalScrollBar()->value(), scrolled);
    }
}

// A turn that starts over the chosen control steps it at every notch, and
// the page stays where it was.
TEST_F(ControlGestures, ATurnStartedOverTheChosenControlStepsItAtEveryNotch)
{
    TallPage w;
    if (!showActive(w.dialog))
        GTEST_SKIP() << "the platform makes no window active";
    clickIn(w.day);
    const QPoint place = w.day->mapTo(&w.dialog, w.day->rect().center());
    const int scrolled = w.area->verticalScrollBar()->value();
    for (int notch = 0; notch < 3; ++notch)
        turnWheelAt(w.dialog, place, -1);
    EXPECT_EQ(w.day->currentText(), QStringLiteral("18"));
    EXPECT_EQ(w.area->verticalScrollBar()->value(), scrolled);
}

// The window going to the back and coming to the front again leaves each
// control chosen or not as it was, also when the user chose a control of
// the other window meanwhile.
TEST_F(ControlGestures, AChoiceOutlastsTheWindowGoingToTheBack)
{
    TallPage w;
    TallPage other;
    w.day->setFocus();
    if (!showActive(w.dialog) || !showActive(other.dialog) || !showActive(w.dialog))
        GTEST_SKIP() << "the platform makes no window active";
    ASSERT_TRUE(w.day->hasFocus());
    expectWheelChangesNothing(w.day);

    clickIn(w.day);
    ASSERT_TRUE(showActive(other.dialog));
    clickIn(other.state);
    expectWheelSteps(other.state);
    ASSERT_TRUE(showActive(w.dialog));
    ASSERT_TRUE(w.day->hasFocus());
    expectWheelSteps(w.day);
    ASSERT_TRUE(showActive(other.dialog));
    expectWheelSteps(other.state);

    // A click elsewhere ends the choice; the focus the program gives back does not renew it.
    clickIn(other.count);
    other.state->setFocus();
    expectWheelChangesNothing(other.state);
}

// A touchpad's turns come as a sequence in phases; none of them focuses or
// changes an unfocused list.
TEST_F(ControlGestures, ATouchpadScrollOverAListChangesNothing)
{
    TallPage w;
    if (!showActive(w.dialog))
        GTEST_SKIP() << "the platform makes no window active";
    w.name->setFocus();
    w.area->ensureWidgetVisible(w.day);
    QWidget* window = w.day->window();
    const QPoint place = w.day->mapTo(window, w.day->rect().center());
    for (const Qt::ScrollPhase phase : { Qt::ScrollBegin, Qt::ScrollUpdate, Qt::ScrollUpdate, Qt::ScrollEnd }) {
        QWheelEvent turn(QPointF(place), QPointF(window->mapToGlobal(place)), QPoint(0, -30), QPoint(0, -120),
            Qt::NoButton, Qt::NoModifier, phase, false);
        QSpontaneKeyEvent::setSpontaneous(&turn);
        qApp->notify(window->windowHandle(), &turn);
    }
    QApplication::processEvents();
    EXPECT_EQ(w.day->currentText(), QStringLiteral("15"));
    EXPECT_TRUE(w.name->hasFocus());
}

struct Typing {
    const char* keys; // a blank: the type-ahead time passes
    const char* selected;
    int activated; // times the list told its owner the user chose
};

TEST_F(ControlGestures, DigitsTypedIntoAListOfNumbersSelectTheNumberTyped)
{
    const Typing cases[] = {
        { "1", "01", 1 },
        { "3", "03", 1 },
        { "15", "15", 2 }, // "01", then back to the "15" it held
        { "1 5", "05", 2 },
        { "07", "07", 1 }, // "0" is no day yet
        { "32", "15", 2 }, // "03", then back to "15": there is no day 32
        { "31", "31", 2 },
    };
    for (const Typing& c : cases) {
        SCOPED_TRACE(c.keys);
        TallPage w;
        if (!showActive(w.dialog))
            GTEST_SKIP() << "the platform makes no window active";
        w.day->setFocus();
        QSignalSpy activated(w.day, &QComboBox::activated);
        QSignalSpy texts(w.day, &QComboBox::textActivated);
        bool paused = false;
        for (const char key : std::string(c.keys)) {
            if (key == ' ')
                paused = true;
            else if (std::exchange(paused, false))
                afterTypeAheadPause([&] { QTest::keyClick(w.day, key); });
            else
                QTest::keyClick(w.day, key);
        }
        EXPECT_EQ(w.day->currentText(), QString::fromLatin1(c.selected));
        EXPECT_EQ(activated.count(), c.activated);
        ASSERT_EQ(texts.count(), c.activated);
        if (c.activated > 0) {
            EXPECT_EQ(activated.last().at(0).toInt(), w.day->currentIndex());
            EXPECT_EQ(texts.last().at(0).toString(), QString::fromLatin1(c.selected));
        }
    }
}

// Digits typed into another list start afresh.
TEST_F(ControlGestures, TheTypeAheadTimeBelongsToOneList)
{
    TallPage w;
    auto* month = new QComboBox(&w.dialog);
    w.dialog.layout()->addWidget(month);
    month->addItems(numbers(1, 12, 2));
    if (!showActive(w.dialog))
        GTEST_SKIP() << "the platform makes no window active";
    QTest::keyClick(w.day, '1');
    QTest::keyClick(month, '2');
    EXPECT_EQ(w.day->currentText(), QStringLiteral("01"));
    EXPECT_EQ(month->currentText(), QStringLiteral("02"));
}

TEST_F(ControlGestures, DigitsTypedIntoTheOpenListAreChosenWithEnter)
{
    TallPage w;
    if (!showActive(w.dialog))
        GTEST_SKIP() << "the platform makes no window active";
    w.area->ensureWidgetVisible(w.day);
    w.day->setFocus();
    w.day->showPopup();
    QAbstractItemView* view = w.day->view();
    if (!QTest::qWaitForWindowExposed(view->window()))
        GTEST_SKIP() << "the platform shows no popup";
    QSignalSpy activated(w.day, &QComboBox::activated);
    QTest::keyClick(view, '0');
    QTest::keyClick(view, '7');
    EXPECT_EQ(view->currentIndex().row(), 6);
    EXPECT_EQ(w.day->currentText(), QStringLiteral("15")); // not chosen yet
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(w.day->currentText(), QStringLiteral("07"));
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.first().at(0).toInt(), 6);
}

// Lists of words keep the toolkit's search by first letters, and a list the
// user may type into takes the digits as text.
TEST_F(ControlGestures, OtherListsKeepTheirOwnTyping)
{
    TallPage w;
    if (!showActive(w.dialog))
        GTEST_SKIP() << "the platform makes no window active";
    w.state->setFocus();
    QTest::keyClick(w.state, 'Q');
    EXPECT_EQ(w.state->currentText(), QStringLiteral("QLD"));
    w.branch->setFocus();
    w.branch->lineEdit()->clear();
    QTest::keyClick(w.branch, '5');
    EXPECT_EQ(w.branch->currentText(), QStringLiteral("5"));
}

// A list of words searches its first letters within the desktop's own pause,
// as on every desktop: the long pause of a date's lists is theirs alone. "N",
// a pause past the desktop's, then "Q" is QLD.
TEST(ControlGesturesOnTheDesktopsTime, AListOfWordsSearchesWithTheDesktopsPause)
{
    TallPage w;
    if (!showActive(w.dialog))
        GTEST_SKIP() << "the platform makes no window active";
    const int desktop = QApplication::keyboardInputInterval();
    ASSERT_LT(desktop, DateListsTypeAheadMs()) << "the desktop's pause is the date lists' own";
    w.state->setFocus();
    QTest::keyClick(w.state, 'N');
    EXPECT_EQ(w.state->currentText(), QStringLiteral("NSW"));
    QTest::qWait(desktop + 600);
    QTest::keyClick(w.state, 'Q');
    EXPECT_EQ(w.state->currentText(), QStringLiteral("QLD"));
}

// Keys typed into a date edit that are not a digit or a separator: Backspace
// takes back the last key typed; any other key, an arrow among them, first
// makes the box hold the date typed, then does what it always does.
TEST_F(ControlGestures, BackspaceTakesBackAKeyTypedIntoADateAndOtherKeysHoldTheDateFirst)
{
    const struct {
        const char* name;
        const char* before; // typed before the key
        Qt::Key key;
        const char* after; // typed after it
        QDate held; // once the user leaves the box
    } cases[] = {
        { "Backspace", "30/0", Qt::Key_Backspace, "7/2025", QDate(2025, 7, 30) },
        { "Backspace over a separator", "30/07/", Qt::Key_Backspace, "/2024", QDate(2024, 7, 30) },
        { "Backspace over every key", "3", Qt::Key_Backspace, "", QDate(2019, 6, 15) },
        { "Up steps the year typed", "14/07/2025", Qt::Key_Up, "", QDate(2026, 7, 14) },
        { "Down steps the month after the day typed", "30/", Qt::Key_Down, "", QDate(2019, 5, 30) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TallPage w;
        if (!showActive(w.dialog))
            GTEST_SKIP() << "the platform makes no window active";
        w.date->setFocus(Qt::TabFocusReason);
        w.date->setSelectedSection(QDateTimeEdit::DaySection);
        typeKeysAsTheKeyboardMoves(QString::fromLatin1(c.before));
        QTest::keyClick(QApplication::focusWidget(), c.key);
        typeKeysAsTheKeyboardMoves(QString::fromLatin1(c.after));
        w.name->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(w.date->date().toString(Qt::ISODate).toStdString(), c.held.toString(Qt::ISODate).toStdString());
    }
}

// A separator typed in the day or the month list moves the keyboard to the
// next list of the date, which the digits after it fill, and so does the
// digit that gives a day or a month its two.
TEST_F(ControlGestures, ADateTypedWithSeparatorsIntoItsDayListFillsItsThreeLists)
{
    const struct {
        const char* keys; // typed into the day list
        const char* shown;
        int keyboard; // the list that has the keyboard after: 0 day, 1 month, 2 year
    } cases[] = {
        { "14/07/1985", "14/07/1985", 2 }, { "1/7/1985", "01/07/1985", 2 }, { "03-12-1985", "03/12/1985", 2 },
        { "9.3.1985", "09/03/1985", 2 }, { "14//07//1985", "14/07/1985", 2 }, // a doubled separator moves once
        { "14/07/1985/", "14/07/1985", 2 }, // the year is the last list
        { "1/", "01//", 1 }, { "1", "01//", 0 }, { "15", "15//", 1 }, { "/07", "/07/", 2 }, // the day left as it was
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        DateLists w; // none chosen, as on the form of a new payee
        if (!showActive(w.dialog))
            GTEST_SKIP() << "the platform makes no window active";
        w.day->setFocus(Qt::TabFocusReason);
        typeKeysAsTheKeyboardMoves(QString::fromLatin1(c.keys));
        EXPECT_EQ(w.shown().toStdString(), c.shown);
        const QComboBox* lists[] = { w.day, w.month, w.year };
        EXPECT_EQ(QApplication::focusWidget(), lists[c.keyboard]);
        EXPECT_EQ(w.after->currentIndex(), -1);
    }
}

} // namespace
