// On every payee form the mouse wheel changes only the list the user
// chose, by a click or the keyboard, and scrolls the form otherwise, over
// the field the form opens in too; the digits typed into a day or
// month list select the number typed, a whole date typed with its
// separators into a day list fills the date's three lists, and Save stores
// the date typed.

#include "payees/PayeeFeiKit.h"
#include "payees/PayeeFormsKit.h"
#include "payees/PayeePEN.h"
#include "payees/StoredPayeeKit.h"
#include "support/ControlWheel.h"
#include "support/TypedKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace
{

constexpr qint32 kId = 8;

// A payee form, whether it scrolls on a small screen, and where it opens.
struct GestureForm {
    const char* type;
    std::function<std::unique_ptr<QDialog>(AppContext&)> open;
    bool tall;
    const char* opensIn; // the field that has the keyboard as the form opens
};

const GestureForm kForms[] = {
    { "INB", [](AppContext& c) { return std::make_unique<CPayeeINB>(c); }, true, "tfnCombo" },
    { "FEI", [](AppContext& c) { return std::make_unique<CPayeeFEI>(c); }, true, "tfnCombo" },
    { "PEN", [](AppContext& c) { return std::make_unique<CPayeePEN>(c); }, true, "tfnCombo" },
    { "BUS", [](AppContext& c) { return std::make_unique<CPayeeBus1>(c); }, false, "paymentTypeList" },
    { "ETP", [](AppContext& c) { return std::make_unique<CPayeeETP>(c); }, false, "tfnCombo" },
    { "SLS", [](AppContext& c) { return std::make_unique<CPayeeSLS>(c, nullptr); }, true, "tfnCombo" },
    { "DAS", [](AppContext& c) { return std::make_unique<CPayeeDAS>(c, nullptr); }, true, "tfnCombo" },
};

void PrintTo(const GestureForm& form, std::ostream* out)
{
    *out << form.type;
}

enum class Opened { Edited, New };

// The form's stored payee, opened for editing as the edit dispatcher opens
// it, or the form of a new payee.
struct EditedPayee {
    PayeeWorld w;
    std::unique_ptr<QDialog> dialog;

    explicit EditedPayee(const GestureForm& form, Opened opened = Opened::Edited)
    {
        if (opened == Opened::Edited) {
            storeForEditing(w, storedPayee(kId, form.type));
        } else {
            w.report().payeeMode = 4;
        }
        dialog = form.open(w.context);
    }
    QComboBox* list(const QString& name) { return child<QComboBox>(*dialog, name + QStringLiteral("List")); }
    void save() { saveIgnoringWarnings(*dialog); }
    const CCards& stored() { return w.report().payees.at(kId); }
};

class PayeeGestures : public PayeeFormTyping<GestureForm>
{
};

// Every list of the form: the parts of each date, the State, the income and
// payment types, Original/Amended, the TFN and the rest.
TEST_P(PayeeGestures, TheWheelChangesOnlyTheFocusedListAndElseScrollsTheForm)
{
    const GestureForm& form = GetParam();
    EditedPayee p(form);
    if (!showActive(*p.dialog))
        GTEST_SKIP() << "the platform makes no window active";
    auto* area = p.dialog->findChild<QScrollArea*>(QStringLiteral("formScrollArea"));
    EXPECT_EQ(area != nullptr, form.tall);
    if (area) {
        // Smaller than the form, as on a small screen: the form scrolls.
        p.dialog->resize(p.dialog->width(), 420);
        QApplication::processEvents();
        ASSERT_GT(area->verticalScrollBar()->maximum(), 0);
    }
    const int turned
        = expectWheelStepsFocusedControlsOnly(*p.dialog, child<QPushButton>(*p.dialog, QStringLiteral("closeButton")));
    EXPECT_GE(turned, 5); // at least a date's three parts, Original/Amended and one more
    for (const char* name : { "origAmendedList", "stateList" }) {
        auto* list = p.dialog->findChild<QComboBox*>(QLatin1String(name));
        EXPECT_TRUE(list && wheelControls(*p.dialog).contains(list)) << name;
    }
}

// The form opens with the keyboard in its first field, the TFN or BUS's
// payment type: a wheel turned there to scroll the form changes nothing
// until the user clicks in the field or tabs to it.
TEST_P(PayeeGestures, TheFieldTheFormOpensInTakesTheWheelOnlyOnceChosen)
{
    const GestureForm& form = GetParam();
    for (const Opened opened : { Opened::New, Opened::Edited }) {
        SCOPED_TRACE(opened == Opened::New ? "a new payee" : "an edited payee");
        EditedPayee p(form, opened);
        if (!showActive(*p.dialog))
            GTEST_SKIP() << "the platform makes no window active";
        if (auto* area = p.dialog->findChild<QScrollArea*>(QStringLiteral("formScrollArea"))) {
            // Smaller than the form, as on a small screen: the form scrolls.
            p.dialog->resize(p.dialog->width(), 420);
            QApplication::processEvents();
            ASSERT_GT(area->verticalScrollBar()->maximum(), 0);
        }
        QWidget* control = expectTheFocusGivenTakesNoWheel(*p.dialog);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->objectName(), QLatin1String(form.opensIn));
    }
}

// INB, shorter than its form as on a small screen, with State chosen and the
// pointer resting above it: a turn of several notches scrolls the form on
// past State, one notch a time as the window system sends them, and leaves
// it as it was; a turn that starts over State steps it.
TEST(PayeeWheelTurn, ATurnThatScrollsTheInbFormScrollsPastTheChosenState)
{
    EditedPayee p(kForms[0], Opened::New);
    ASSERT_STREQ(kForms[0].type, "INB");
    if (!showActive(*p.dialog))
        GTEST_SKIP() << "the platform makes no window active";
    auto* area = p.dialog->findChild<QScrollArea*>(QStringLiteral("formScrollArea"));
    ASSERT_NE(area, nullptr);
    p.dialog->resize(p.dialog->width(), 420);
    QApplication::processEvents();
    QComboBox* state = p.list(QStringLiteral("state"));
    ASSERT_NE(state, nullptr);
    clickIn(state);
    ASSERT_TRUE(state->hasFocus());

    const QPoint middle = area->viewport()->mapTo(p.dialog.get(), area->viewport()->rect().center());
    const QPoint place(state->mapTo(p.dialog.get(), state->rect().center()).x(), middle.y());
    scrollToBelow(state, *area, place, 1);
    ASSERT_FALSE(liesUnder(state, place));
    EXPECT_GE(expectTurnScrollsPast(state, *area, place, 3), 1) << "State never came under the pointer";

    clickIn(state);
    expectWheelSteps(state);
}

// The parts of a date as the user types them into the lists, with a blank
// where the keyboard's type-ahead time passes.
struct TypedDate {
    const char* prefix; // "dob": the lists dobDayList, dobMonthList, dobYearList
    const char* dayKeys;
    const char* monthKeys;
    const char* yearKeys; // nullptr: the year is left as stored
    QString CCards::*day;
    QString CCards::*month;
    QString CCards::*year;
    const char* stored; // DD/MM/YYYY after Save
};

const TypedDate kDates[] = {
    { "dob", "3", "12", "1985", &CCards::dobDay, &CCards::dobMonth, &CCards::dobYear, "03/12/1985" },
    { "start", "07", "8", nullptr, &CCards::startDay, &CCards::startMonth, &CCards::startYear, "07/08/2018" },
    { "end", "1 5", "5", nullptr, &CCards::endDay, &CCards::endMonth, &CCards::endYear, "05/05/2019" },
    { "payment", "9", "3", nullptr, &CCards::paymentDay, &CCards::paymentMonth, &CCards::paymentYear, "09/03/2019" },
};

// A blank: the next key comes after a pause past the type-ahead time.
void typeInto(QComboBox* list, const char* keys)
{
    list->setFocus(Qt::TabFocusReason);
    typeWithPauses(keys, [list](char key) { QTest::keyClick(list, key); });
}

TEST_P(PayeeGestures, TheDateTypedIntoTheListsIsTheDateSaved)
{
    const GestureForm& form = GetParam();
    EditedPayee p(form);
    if (!showActive(*p.dialog))
        GTEST_SKIP() << "the platform makes no window active";
    int dates = 0;
    for (const TypedDate& date : kDates) {
        const QString prefix = QString::fromLatin1(date.prefix);
        if (!p.dialog->findChild<QComboBox*>(prefix + QStringLiteral("DayList")))
            continue;
        SCOPED_TRACE(date.prefix);
        ++dates;
        typeInto(p.list(prefix + QStringLiteral("Day")), date.dayKeys);
        typeInto(p.list(prefix + QStringLiteral("Month")), date.monthKeys);
        if (date.yearKeys)
            typeInto(p.list(prefix + QStringLiteral("Year")), date.yearKeys);
        const QString shown = p.list(prefix + QStringLiteral("Day"))->currentText() + u'/'
            + p.list(prefix + QStringLiteral("Month"))->currentText() + u'/'
            + p.list(prefix + QStringLiteral("Year"))->currentText();
        EXPECT_EQ(shown, QString::fromLatin1(date.stored));
    }
    EXPECT_GE(dates, 1);
    p.save();
    ASSERT_EQ(p.dialog->result(), QDialog::Accepted) << p.w.ui.texts().join(u'|').toStdString();
    for (const TypedDate& date : kDates) {
        if (!p.dialog->findChild<QComboBox*>(QString::fromLatin1(date.prefix) + QStringLiteral("DayList")))
            continue;
        SCOPED_TRACE(date.prefix);
        const CCards& c = p.stored();
        EXPECT_EQ(c.*date.day + u'/' + c.*date.month + u'/' + c.*date.year, QString::fromLatin1(date.stored));
    }
}

// A whole date typed into the day list of each date of a form, as a user
// types it: with "/", "-" or ".", one or two digits for day and month.
struct SeparatedDate {
    const char* prefix;
    QString CCards::*day;
    QString CCards::*month;
    QString CCards::*year;
    // Three ways of typing, each with the date the lists show after it;
    // each way types every date of the form that it then saves.
    const char* keys[3];
    const char* shown[3];
};

const SeparatedDate kSeparatedDates[] = {
    { "dob", &CCards::dobDay, &CCards::dobMonth, &CCards::dobYear, { "14/07/1985", "1/7/1985", "03-12-1985" },
        { "14/07/1985", "01/07/1985", "03/12/1985" } },
    { "start", &CCards::startDay, &CCards::startMonth, &CCards::startYear, { "1/7/2018", "02-08-2018", "3.9.2018" },
        { "01/07/2018", "02/08/2018", "03/09/2018" } },
    { "end", &CCards::endDay, &CCards::endMonth, &CCards::endYear, { "30/06/2019", "1.6.2019", "28-2-2019" },
        { "30/06/2019", "01/06/2019", "28/02/2019" } },
    { "payment", &CCards::paymentDay, &CCards::paymentMonth, &CCards::paymentYear,
        { "30/6/2019", "15-03-2019", "1.7.2018" }, { "30/06/2019", "15/03/2019", "01/07/2018" } },
};

bool hasDate(EditedPayee& p, const char* prefix)
{
    return p.dialog->findChild<QComboBox*>(QString::fromLatin1(prefix) + QStringLiteral("DayList")) != nullptr;
}

QString shownDate(EditedPayee& p, const QString& prefix)
{
    return p.list(prefix + QStringLiteral("Day"))->currentText() + u'/'
        + p.list(prefix + QStringLiteral("Month"))->currentText() + u'/'
        + p.list(prefix + QStringLiteral("Year"))->currentText();
}

// Over a stored payee born 15/06/1950 and over a new payee whose lists show
// no date: a separator typed in the day or month list moves the keyboard on
// to the next list of the date, and never changes the list it left.
TEST_P(PayeeGestures, ADateTypedWithSeparatorsIntoItsDayListIsTheDateSaved)
{
    const GestureForm& form = GetParam();
    for (const Opened opened : { Opened::Edited, Opened::New }) {
        for (int way = 0; way < 3; ++way) {
            SCOPED_TRACE(std::string(opened == Opened::New ? "a new payee, way " : "an edited payee, way ")
                + std::to_string(way));
            EditedPayee p(form, opened);
            if (opened == Opened::New) {
                EditedPayee stored(form);
                copyAllButDates(*stored.dialog, *p.dialog);
            }
            if (!showActive(*p.dialog))
                GTEST_SKIP() << "the platform makes no window active";
            int dates = 0;
            for (const SeparatedDate& date : kSeparatedDates) {
                if (!hasDate(p, date.prefix))
                    continue;
                const QString prefix = QString::fromLatin1(date.prefix);
                SCOPED_TRACE(std::string(date.prefix) + " typed " + date.keys[way]);
                ++dates;
                p.list(prefix + QStringLiteral("Day"))->setFocus(Qt::TabFocusReason);
                typeKeysAsTheKeyboardMoves(QString::fromLatin1(date.keys[way]));
                EXPECT_EQ(shownDate(p, prefix).toStdString(), date.shown[way]);
                EXPECT_EQ(QApplication::focusWidget(), p.list(prefix + QStringLiteral("Year")));
            }
            EXPECT_GE(dates, 1);
            p.save();
            ASSERT_EQ(p.dialog->result(), QDialog::Accepted) << p.w.ui.texts().join(u'|').toStdString();
            ASSERT_EQ(p.w.report().payees.size(), 1u);
            const CCards& saved = p.w.report().payees.begin()->second;
            for (const SeparatedDate& date : kSeparatedDates) {
                if (!hasDate(p, date.prefix))
                    continue;
                SCOPED_TRACE(date.prefix);
                EXPECT_EQ((saved.*date.day + u'/' + saved.*date.month + u'/' + saved.*date.year).toStdString(),
                    date.shown[way]);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, PayeeGestures, ::testing::ValuesIn(kForms),
    [](const ::testing::TestParamInfo<GestureForm>& info) { return std::string(info.param.type); });

} // namespace
