/*
 * Runs every payee form, once while adding a payee and once while editing one stored with its
 * warnings ignored, through keyboard checks: where focus starts, the order Tab and Shift+Tab take,
 * and read-only boxes that the mouse reaches but Tab skips. kForms gives each form's factory,
 * payee type, tall flag, first key, expected Tab order and read-only boxes. SetUp builds the
 * report for the mode, opens the dialog and waits for it to be active. Each test then compares
 * what the keyboard really does with expectedOrder, which drops listed controls that are hidden or
 * disabled, so one list serves both modes. Tall forms are cut to 600 pixels, so the scroll area
 * must follow focus.
 */
#include "payees/PayeeFrameTestKit.h"
#include "payees/dialogs/CPayeeBus1.h"
#include "payees/dialogs/CPayeeDAS.h"
#include "payees/dialogs/CPayeeETP.h"
#include "payees/dialogs/CPayeeFEI.h"
#include "payees/dialogs/CPayeeINB.h"
#include "payees/dialogs/CPayeePEN.h"
#include "payees/dialogs/CPayeeSLS.h"
#include "support/TestProfile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace
{

// One payee form: how it is made, the key that goes into its first field,
// and every control Tab may reach, in the order a reader meets them.
struct TabForm {
    // Begins the test names that gtest builds and the printed parameter.
    const char* name;
    // Builds the dialog on the fixture's context; SLS and DAS also take a second argument, passed
    // as null.
    std::function<std::unique_ptr<QDialog>(AppContext&)> make;
    // Copied onto the stored payee in editing mode, so the form opens a payee of its own type.
    QString payeeType;
    // True when the form sits in formScrollArea: it is then cut to 600 pixels high, focus must
    // stay in view, and the scroll bar must be at the top on opening.
    bool tall;
    // Typed into the first field on opening; it must change that field's text and appear in it, so
    // for BUS, whose first control is a list, it must pick an item containing it.
    char firstKey;
    // Expected Tab order, which may name controls hidden or disabled in one mode (payeeIdEdit when
    // editing, ignoreWarningsBox when adding); expectedOrder leaves those out.
    std::vector<const char*> order;
    // Line edits that must be read-only; any that is not shown is checked for that alone.
    std::vector<const char*> readOnly;
};

// Bottom line, left to right; the walk test requires saveButton as the last stop.
#define BOTTOM_LINE "ignoreWarningsBox", "helpButton", "closeButton", "saveButton"
#define NAMES "surnameEdit", "firstNameEdit", "secNameEdit"
#define BIRTH "dobDayList", "dobMonthList", "dobYearList"
#define LINES "addLine1Edit", "addLine2Edit", "suburbEdit", "pCodeEdit"
// Joins by literal concatenation: DATE("start") gives "startDayList", "startMonthList",
// "startYearList".
#define DATE(prefix) prefix "DayList", prefix "MonthList", prefix "YearList"
#define ID_AND_PAYROLL "payeeIdEdit", "payrollNoEdit"

// Seven forms; the instantiation pairs each with both modes, giving 14 cases per test.
const TabForm kForms[] = {
    { "INB", [](AppContext& c) { return std::make_unique<CPayeeINB>(c); }, QStringLiteral("INB"), true, '9',
        { "tfnCombo", "incomeTypeList", NAMES, BIRTH, "grossEdit", "cdepEdit", "taxWithheldEdit", LINES, "stateList",
            "countryEdit", "lumpAEdit", "lumpBEdit", "lumpDEdit", "lumpEEdit", "lumpATypeList", "lumpEYrMinus2Edit",
            "lumpEYrMinus3Edit", "lumpEPreYrMinus3Edit", DATE("start"), DATE("end"), ID_AND_PAYROLL, "allow1NameCombo",
            "allow1Edit", "allow2NameCombo", "allow2Edit", "allow3NameCombo", "allow3Edit", "allow4NameCombo",
            "allow4Edit", "totalAllowEdit", "rfbtEdit", "rescEdit", "exemptForeignEdit", "givingEdit", "annuityEdit",
            "allZeroButton", "s57AList", "unionNameCombo", "unionFeesEdit", "origAmendedList", BOTTOM_LINE },
        { "accruedYearMinus2Edit", "accruedYearMinus3Edit", "accruedPriorToEdit", "other1Edit" } },
    { "FEI", [](AppContext& c) { return std::make_unique<CPayeeFEI>(c); }, QStringLiteral("FEI"), true, '9',
        { "tfnCombo", "incomeTypeList", NAMES, BIRTH, "grossEdit", "taxWithheldEdit", "foreignTaxPaidEdit", LINES,
            "stateList", "countryEdit", "lumpAEdit", "lumpDEdit", "lumpEEdit", "lumpATypeList", "lumpEYrMinus2Edit",
            "lumpEYrMinus3Edit", "lumpEPreYrMinus3Edit", DATE("start"), DATE("end"), ID_AND_PAYROLL, "allow1NameCombo",
            "allow2NameCombo", "allow3NameCombo", "allow4NameCombo", "rfbtEdit", "rescEdit", "givingEdit",
            "allZeroButton", "s57AList", "unionNameCombo", "unionFeesEdit", "origAmendedList", BOTTOM_LINE },
        { "accruedYearMinus2Edit", "accruedYearMinus3Edit", "accruedPriorToEdit", "other1Edit" } },
    { "PEN", [](AppContext& c) { return std::make_unique<CPayeePEN>(c); }, QStringLiteral("PEN"), true, '9',
        { "tfnCombo", "incomeTypeList", NAMES, BIRTH, LINES, "stateList", "countryEdit", DATE("start"), DATE("end"),
            ID_AND_PAYROLL, "taxedElementEdit", "untaxedElementEdit", "taxWithheldEdit", "taxFreeComponentEdit",
            "taxOffsetEdit", "reversionaryList", "arrearsTaxedEdit", "arrearsUntaxedEdit", "arrearsTaxFreeEdit",
            "origAmendedList", BOTTOM_LINE },
        {} },
    { "ETP", [](AppContext& c) { return std::make_unique<CPayeeETP>(c); }, QStringLiteral("ETP"), false, '9',
        { "tfnCombo", NAMES, BIRTH, LINES, "countryEdit", "stateList", "taxableEdit", "taxFreeEdit", "taxWithheldEdit",
            DATE("payment"), "paymentTypeList", ID_AND_PAYROLL, "origAmendedList", BOTTOM_LINE },
        {} },
    { "BUS", [](AppContext& c) { return std::make_unique<CPayeeBus1>(c); }, QStringLiteral("BUS"), false, 'P',
        { "paymentTypeList", "tfnCombo", "abnEdit", NAMES, BIRTH, LINES, "countryEdit", "stateList", DATE("start"),
            DATE("end"), ID_AND_PAYROLL, "grossEdit", "taxWithheldEdit", "rescEdit", "origAmendedList", BOTTOM_LINE },
        {} },
    { "SLS", [](AppContext& c) { return std::make_unique<CPayeeSLS>(c, nullptr); }, QStringLiteral("SLS"), true, '9',
        { "tfnCombo", NAMES, BIRTH, LINES, "countryEdit", "stateList", "taxableEdit", "other1Edit", "taxFreeEdit",
            "taxWithheldEdit", DATE("payment"), "deathBenefitList", "recipientList", ID_AND_PAYROLL, "origAmendedList",
            BOTTOM_LINE },
        {} },
    { "DAS", [](AppContext& c) { return std::make_unique<CPayeeDAS>(c, nullptr); }, QStringLiteral("DAS"), true, '9',
        { "tfnCombo", NAMES, LINES, "countryEdit", "stateList", "taxableEdit", "other1Edit", "taxFreeEdit",
            "taxWithheldEdit", DATE("payment"), ID_AND_PAYROLL, "origAmendedList", BOTTOM_LINE },
        {} },
};

#undef BOTTOM_LINE
#undef NAMES
#undef BIRTH
#undef LINES
#undef DATE
#undef ID_AND_PAYROLL

// Adding a payee: the Payee ID is open and "Ignore Warnings" hidden. Editing
// one stored with its warnings ignored: the Payee ID is closed and the box shown.
enum class Mode { Adding, EditingIgnored };

using TabCase = std::tuple<TabForm, Mode>;

// gtest prints the parameter through this in failure messages.
void PrintTo(const TabCase& c, std::ostream* out)
{
    *out << std::get<0>(c).name << (std::get<1>(c) == Mode::Adding ? " adding" : " editing");
}

// Null prints as "(nothing)", so a failure after focus is lost still names what it saw.
QString nameOf(const QWidget* widget)
{
    return widget ? widget->objectName() : QStringLiteral("(nothing)");
}

// What a user can type into or press: the controls a Tab walk must reach.
bool isControl(const QWidget* widget)
{
    // An editable combo's inner line edit is not counted on its own; the combo counts instead.
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return !edit->isReadOnly() && !qobject_cast<const QComboBox*>(edit->parentWidget());
    // Labels, frames and scroll bars are not controls here, only combos and buttons.
    return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractButton*>(widget);
}

// Anything other than a combo or line edit gives empty text, so a first key aimed at a button
// fails the EXPECT_NE.
QString textOf(const QWidget* widget)
{
    if (auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    return {};
}

// The dialog is declared last, so it is destroyed first, before the world whose context it was
// built on.
struct PayeeTabOrder : ::testing::TestWithParam<TabCase> {
    TestProfile profile;
    PayeeWorld world;
    std::unique_ptr<QDialog> dialog;

    const TabForm& form() const { return std::get<0>(GetParam()); }

    void SetUp() override
    {
        // Adding: payeeMode 4 and a data source for the new payee; nothing is stored.
        if (std::get<1>(GetParam()) == Mode::Adding) {
            world.report().payeeMode = 4;
            world.report().newPayeeDataSource = QStringLiteral("Manually Added");
        } else {
            // Editing: one payee, key 7, stored in the report and made current, with payeeMode 0.
            CCards stored;
            stored.payeeId = 7;
            stored.payeeType = form().payeeType;
            stored.dataSource = QStringLiteral("Manually Added");
            stored.tfn = QStringLiteral("123456782");
            stored.surname = QStringLiteral("CITIZEN");
            stored.busPaymentType = QStringLiteral("Labour Hire");
            // Makes the form show ignoreWarningsBox, as the Mode comment describes.
            stored.ignoreWarnings = QStringLiteral("Yes");
            world.report().payees[stored.payeeId] = stored;
            world.context.currentPayee = stored;
            world.context.currentPayeeKey = stored.payeeId;
            world.report().payeeMode = 0;
        }
        // On the 800 x 800 screen, and no taller than 600 pixels, so that
        // every tall form scrolls.
        dialog = form().make(world.context);
        dialog->show();
        // Only shrinks: a 900-pixel form becomes 600, a 500-pixel one stays 500.
        if (form().tall)
            dialog->resize(dialog->width(), std::min(dialog->height(), 600));
        dialog->activateWindow();
        // Keys are sent to the window handle, so without an active window no test here means
        // anything; the assert ends SetUp.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        QApplication::processEvents();
    }

    QWidget* body() const { return dialog->findChild<QWidget*>(QStringLiteral("formBody")); }
    QScrollArea* scroll() const { return dialog->findChild<QScrollArea*>(QStringLiteral("formScrollArea")); }

    // The listed controls the form shows and lets the user change now.
    QStringList expectedOrder() const
    {
        // A listed name the form lacks fails the test but does not stop the list being built.
        QStringList names;
        for (const char* name : form().order) {
            auto* widget = dialog->findChild<QWidget*>(QString::fromLatin1(name));
            EXPECT_NE(widget, nullptr) << name;
            if (widget && widget->isVisible() && widget->isEnabled())
                names << widget->objectName();
        }
        return names;
    }

    // A real Tab key, as the window system hands it to the window.
    void tab()
    {
        // Sent through the QWindow, so Qt's own focus chain moves focus, as for a real key.
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Tab);
        QApplication::processEvents();
    }

    // The focused field of a tall form lies inside what the scroll area shows.
    void expectInView(QWidget* focused)
    {
        // Only fields inside a tall form's body are checked; the bottom-line buttons lie outside
        // the scroll area.
        if (!form().tall || !focused || !body()->isAncestorOf(focused))
            return;
        QWidget* viewport = scroll()->viewport();
        // In viewport coordinates, a field scrolled past shows a negative y, one below shows y
        // beyond the height.
        const QRect shown(focused->mapTo(viewport, QPoint(0, 0)), focused->size());
        EXPECT_TRUE(viewport->rect().contains(shown))
            << nameOf(focused).toStdString() << " at " << shown.x() << "," << shown.y() << " " << shown.width() << "x"
            << shown.height() << " outside " << viewport->width() << "x" << viewport->height();
    }
};

TEST_P(PayeeTabOrder, TheFormOpensWithTheKeyboardInItsFirstField)
{
    const QStringList order = expectedOrder();
    ASSERT_FALSE(order.isEmpty());
    QWidget* first = dialog->findChild<QWidget*>(order.first());
    // Focus must already be on the first expected control when the dialog opens, before any key.
    EXPECT_EQ(nameOf(QApplication::focusWidget()), order.first());

    // The first key typed lands in that field.
    const QString before = textOf(first);
    QTest::keyClick(dialog->windowHandle(), form().firstKey);
    QApplication::processEvents();
    EXPECT_NE(textOf(first), before);
    EXPECT_TRUE(textOf(first).contains(QLatin1Char(form().firstKey))) << textOf(first).toStdString();
    if (form().tall) {
        // Typing in the first field must leave the form scrolled to its top.
        EXPECT_EQ(scroll()->verticalScrollBar()->value(), 0);
    }
}

TEST_P(PayeeTabOrder, TabWalksEveryFieldInReadingOrderThenTheButtons)
{
    if (form().tall) {
        // A tall form that fits without scrolling would never test that focus stays in view.
        ASSERT_GT(scroll()->verticalScrollBar()->maximum(), 0) << "the form must scroll for this test to mean much";
    }
    QWidget* start = QApplication::focusWidget();
    ASSERT_NE(start, nullptr);

    QList<QWidget*> walk { start };
    // The walk ends when focus wraps back to its start; 200 steps cap a cycle that never returns
    // there.
    for (int step = 0; step < 200; ++step) {
        tab();
        QWidget* now = QApplication::focusWidget();
        ASSERT_NE(now, nullptr) << "after " << nameOf(walk.last()).toStdString();
        auto* edit = qobject_cast<QLineEdit*>(now);
        // A read-only edit must never take Tab focus.
        EXPECT_FALSE(edit && edit->isReadOnly()) << nameOf(now).toStdString() << " is read-only";
        expectInView(now);
        if (now == start)
            break;
        walk << now;
    }
    QStringList names;
    for (const QWidget* w : walk)
        names << nameOf(w);
    // Compared as joined strings so a mismatch prints both whole sequences.
    EXPECT_EQ(names.join(u' ').toStdString(), expectedOrder().join(u' ').toStdString());

    // No control the user can reach is left out of the walk.
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (isControl(w) && w->isVisible() && w->isEnabled()) {
            EXPECT_TRUE(walk.contains(w)) << nameOf(w).toStdString() << " is never reached";
        }
    }

    // Inside the form, each next field is below the last one or to its
    // right (the same row, or the next column); the bottom line follows all
    // of them, left to right.
    QWidget* inside = body();
    // Places in body coordinates do not change as the area scrolls.
    const auto placeOf = [inside](QWidget* w) { return QRect(w->mapTo(inside, QPoint(0, 0)), w->size()); };
    for (qsizetype i = 1; i < walk.size(); ++i) {
        QWidget* before = walk[i - 1];
        QWidget* next = walk[i];
        const std::string step = (nameOf(before) + QStringLiteral(" -> ") + nameOf(next)).toStdString();
        const bool beforeInside = inside->isAncestorOf(before);
        const bool nextInside = inside->isAncestorOf(next);
        // Once focus leaves the form for the bottom line it never goes back in, so every field
        // comes before the buttons.
        ASSERT_FALSE(!beforeInside && nextInside) << step << ": back into the form from its bottom line";
        if (beforeInside && nextInside) {
            const QRect a = placeOf(before);
            const QRect b = placeOf(next);
            // With a at 10,40 100x20 (bottom 59, right 109), b at 120,40 passes as to the right, b
            // at 0,70 passes as below, and b at 50,50 fails.
            EXPECT_TRUE(b.top() > a.bottom() || b.left() > a.right())
                << step << ": " << b.x() << "," << b.y() << " is neither below nor right of " << a.x() << "," << a.y()
                << " " << a.width() << "x" << a.height();
        }
        // Bottom-line buttons are compared by x in dialog coordinates alone: each must lie right
        // of the last.
        if (!beforeInside && !nextInside) {
            EXPECT_GT(next->mapTo(dialog.get(), QPoint(0, 0)).x(), before->mapTo(dialog.get(), QPoint(0, 0)).x())
                << step;
        }
    }
    // The first field, at least one more stop, and Save last, where focus wraps back to the start.
    ASSERT_GE(walk.size(), 3);
    EXPECT_EQ(nameOf(walk.last()), QStringLiteral("saveButton"));
}

TEST_P(PayeeTabOrder, ShiftTabGoesBackTheSameWay)
{
    const QStringList order = expectedOrder();
    QStringList back;
    for (qsizetype i = 0; i < order.size(); ++i) {
        // From the first field, the first Shift+Tab goes to Save. With order A B S, three presses
        // give S, B, A, and prepending each gives A B S.
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
        QApplication::processEvents();
        QWidget* now = QApplication::focusWidget();
        expectInView(now);
        back.prepend(nameOf(now));
    }
    // From the first field round to Save, and on back to the first field.
    EXPECT_EQ(back.join(u' ').toStdString(), order.join(u' ').toStdString());
}

TEST_P(PayeeTabOrder, ReadOnlyBoxesTakeTheMouseButNotTheTabKey)
{
    for (const char* name : form().readOnly) {
        auto* edit = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(edit, nullptr) << name;
        EXPECT_TRUE(edit->isReadOnly()) << name;
        if (!edit->isVisible())
            continue;
        // Tab must skip it, yet the click below must still focus it.
        EXPECT_FALSE(edit->focusPolicy() & Qt::TabFocus) << name;
        if (form().tall)
            scroll()->ensureWidgetVisible(edit);
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
        EXPECT_EQ(nameOf(QApplication::focusWidget()), QString::fromLatin1(name));
        // Its text can still be selected, to be copied.
        QTest::keyClick(dialog->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(edit->selectedText(), edit->text()) << name;
    }
    if (form().tall) {
        // Otherwise Tab could stop on the scroll area itself.
        EXPECT_EQ(scroll()->focusPolicy(), Qt::NoFocus);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPayeeForm, PayeeTabOrder,
    ::testing::Combine(::testing::ValuesIn(kForms), ::testing::Values(Mode::Adding, Mode::EditingIgnored)),
    [](const ::testing::TestParamInfo<TabCase>& info) {
        // Names such as INBAdding and DASEditingWithWarningsIgnored.
        return std::string(std::get<0>(info.param).name)
            + (std::get<1>(info.param) == Mode::Adding ? "Adding" : "EditingWithWarningsIgnored");
    });

} // namespace
