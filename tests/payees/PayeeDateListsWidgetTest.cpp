// A date typed into the day, month and year lists of a payee form, as users
// type one: each list shows, and Save stores, the number typed into it (a
// year of two digits as the year it stands for) or stays as it was, never
// another item that merely begins with the digits; over every form with
// date lists, of a new payee and of a stored one.

#include "payees/PayeeFormsKit.h"
#include "payees/StoredPayeeKit.h"
#include "support/ControlWheel.h"
#include "support/TypedKeys.h"
#include "widgets/DateListsKit.h"
#include "widgets/DateTypingTable.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>

namespace
{

constexpr qint32 kId = 8;

// The form of the payee stored for the type (born 15/06/1950, paid from
// 01/07/2018 to 30/06/2019 or on 30/06/2019, in report year 2019), opened
// for editing, or the form of a new payee filled alike but for its dates,
// whose lists show none.
struct OpenForm {
    PayeeWorld w;
    std::unique_ptr<QDialog> dialog;

    OpenForm(const PayeeForm& form, bool stored)
    {
        if (stored) {
            storeForEditing(w, storedPayee(kId, form.type));
            dialog = form.open(w.context);
            return;
        }
        PayeeWorld other;
        storeForEditing(other, storedPayee(kId, form.type));
        const std::unique_ptr<QDialog> from = form.open(other.context);
        w.report().payeeMode = 4;
        dialog = form.open(w.context);
        copyAllButDates(*from, *dialog);
    }

    QComboBox* list(const QString& name) { return dialog->findChild<QComboBox*>(name + QStringLiteral("List")); }
    bool save() { return saveIgnoringWarnings(*dialog); }
};

struct DateOfForm {
    const char* prefix; // "dob": the lists dobDayList, dobMonthList, dobYearList
    QString CCards::*day;
    QString CCards::*month;
    QString CCards::*year;
};

const DateOfForm kDates[] = {
    { "dob", &CCards::dobDay, &CCards::dobMonth, &CCards::dobYear },
    { "start", &CCards::startDay, &CCards::startMonth, &CCards::startYear },
    { "end", &CCards::endDay, &CCards::endMonth, &CCards::endYear },
    { "payment", &CCards::paymentDay, &CCards::paymentMonth, &CCards::paymentYear },
};

// One way of typing, over every date of a form: the keys typed into its
// day list, and the date its lists show after them, "=" for a list left as
// it was (the stored payee's part, none on a new payee). Every date shown
// is one Save takes in report year 2019.
struct Way {
    const char* name;
    bool dropDownOpen; // the day list's drop-down opened before the keys
    const char* keys[4]; // dob, start, end, payment
    const char* shown[4];
};

const Way kWays[] = {
    { "TwoDigitYears", false, { "14/07/85", "2/7/18", "30/6/19", "1/7/18" },
        { "14/07/1985", "02/07/2018", "30/06/2019", "01/07/2018" } },
    { "YearOfThisCentury", false, { "3/4/05", "15/8/18", "1/6/19", "30/6/19" },
        { "03/04/2005", "15/08/2018", "01/06/2019", "30/06/2019" } },
    { "NoSeparators", false, { "14071985", "02072018", "29062019", "14072018" },
        { "14/07/1985", "02/07/2018", "29/06/2019", "14/07/2018" } },
    // A refused digit stands until Backspace takes it back: leaving keeps
    // the lists as they were.
    { "YearsTheListLacks", false, { "14/07/1899", "01/07/2029", "30/06/2030", "30/06/2010" },
        { "=/=/=", "=/=/=", "=/=/=", "=/=/=" } },
    { "MonthThirteen", false, { "13/13/1985", "15/13/2018", "30/13/2019", "01/13/2019" },
        { "=/=/=", "=/=/=", "=/=/=", "=/=/=" } },
    // "00" is no day of a period's or a payment's date: the second "0" leaves
    // the first, which is no day either, and the day stays as it was.
    { "DayZeroZero", false, { "00/08/1985", "00/08/2018", "00/06/2019", "00/06/2019" },
        { "00/08/1985", "=/08/2018", "=/06/2019", "=/06/2019" } },
    // Backspace takes back the last digit; the digits before it still count.
    { "Backspace", false, { "15<4/07/1985", "03<2/07/2018", "29/06/2018<9", "15/03/2018<9" },
        { "14/07/1985", "02/07/2018", "29/06/2019", "15/03/2019" } },
    { "ZerosOnlyTypedWhole", false, { "0/0/0", "1/7/2018", "30/6/2019", "1/7/2018" },
        { "=/=/=", "01/07/2018", "30/06/2019", "01/07/2018" } },
    { "NotGivenTypedWhole", false, { "00/00/0000", "1/7/2018", "30/6/2019", "1/7/2018" },
        { "00/00/0000", "01/07/2018", "30/06/2019", "01/07/2018" } },
    { "DropDownOpen", true, { "14/07/1985", "2/7/2018", "28-02-2019", "15.3.2019" },
        { "14/07/1985", "02/07/2018", "28/02/2019", "15/03/2019" } },
    { "DropDownOpenNoSeparators", true, { "14071985", "02072018", "28022019", "15032019" },
        { "14/07/1985", "02/07/2018", "28/02/2019", "15/03/2019" } },
};

QString partsOf(const QString& day, const QString& month, const QString& year)
{
    return day + u'/' + month + u'/' + year;
}

// The date expected: "=" is the part as it was.
QString expected(const char* shown, const QString& was)
{
    const QStringList parts = QString::fromLatin1(shown).split(u'/');
    const QStringList before = was.split(u'/');
    QStringList out;
    for (int i = 0; i < 3; ++i)
        out << (parts.at(i) == u'=' ? before.value(i) : parts.at(i));
    return out.join(u'/');
}

class PayeeDateLists : public PayeeFormTyping<>
{
};

TEST_P(PayeeDateLists, EachListShowsAndSaveStoresTheNumberTypedOrWhatItHeld)
{
    const PayeeForm& form = GetParam();
    for (const bool stored : { true, false }) {
        for (const Way& way : kWays) {
            SCOPED_TRACE(std::string(stored ? "a stored payee, " : "a new payee, ") + way.name);
            OpenForm p(form, stored);
            if (!showActive(*p.dialog))
                GTEST_SKIP() << "the platform makes no window active";
            const CCards before = storedPayee(kId, form.type);
            bool leftNone = false; // a list of a new payee left as it was: no date
            int dates = 0;
            for (int d = 0; d < 4; ++d) {
                const DateOfForm& date = kDates[d];
                const QString prefix = QString::fromLatin1(date.prefix);
                QComboBox* day = p.list(prefix + QStringLiteral("Day"));
                if (!day)
                    continue;
                ++dates;
                SCOPED_TRACE(std::string(date.prefix) + " typed " + way.keys[d]);
                const QString was
                    = stored ? partsOf(before.*date.day, before.*date.month, before.*date.year) : QStringLiteral("//");
                day->setFocus(Qt::TabFocusReason);
                if (way.dropDownOpen) {
                    day->showPopup();
                    if (!QTest::qWaitForWindowExposed(day->view()->window()))
                        GTEST_SKIP() << "the platform shows no popup";
                }
                typeIntoListsAsTheKeyboardMoves(way.keys[d]);
                EXPECT_FALSE(day->view()->isVisible());
                const QString shown
                    = partsOf(day->currentText(), p.list(prefix + QStringLiteral("Month"))->currentText(),
                        p.list(prefix + QStringLiteral("Year"))->currentText());
                EXPECT_EQ(shown.toStdString(), expected(way.shown[d], was).toStdString());
                leftNone = leftNone || (!stored && QString::fromLatin1(way.shown[d]).contains(u'='));
            }
            ASSERT_GE(dates, 1);
            const bool saved = p.save();
            if (leftNone && !saved) {
                EXPECT_TRUE(p.w.report().payees.empty()); // a date without a part stores nothing
                continue;
            }
            if (!saved) {
                ADD_FAILURE() << "Save refused: " << p.w.ui.texts().join(u'|').toStdString();
                continue;
            }
            ASSERT_EQ(p.w.report().payees.size(), 1u);
            const CCards& c = p.w.report().payees.begin()->second;
            for (int d = 0; d < 4; ++d) {
                const DateOfForm& date = kDates[d];
                if (!p.list(QString::fromLatin1(date.prefix) + QStringLiteral("Day")))
                    continue;
                SCOPED_TRACE(date.prefix);
                // A birth date's part not given is stored as zeros.
                const QString was = stored ? partsOf(before.*date.day, before.*date.month, before.*date.year)
                                           : QStringLiteral("00/00/0000");
                EXPECT_EQ(partsOf(c.*date.day, c.*date.month, c.*date.year).toStdString(),
                    expected(way.shown[d], was).toStdString());
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, PayeeDateLists, ::testing::ValuesIn(kPayeeForms),
    [](const ::testing::TestParamInfo<PayeeForm>& info) { return std::string(info.param.type); });

// A date typed into the INB form's birth, start or end lists over the date
// they show: a refused digit ends it, the lists showing, and Save storing,
// the date they held; typed whole and right, it is the date saved.
struct InbDate {
    const char* name;
    const char* prefix; // "dob", "start" or "end"
    const char* held;
    const char* keys; // typed into the day list; "<" is Backspace, "|" Tab, a blank a pause
    const char* kept;
};

void PrintTo(const InbDate& date, std::ostream* out)
{
    *out << date.name;
}

const InbDate kInbDates[] = {
    { "MonthThirteenOfABirth", "dob", "15/06/1950", "13/13/1985", "15/06/1950" },
    { "MonthThirteenAfterTheDayHeld", "dob", "15/06/1950", "15/13/1986", "15/06/1950" },
    { "ABirthYearTheListLacks", "dob", "15/06/1950", "14/07/2020", "15/06/1950" },
    { "DayZeroZeroOfAStart", "start", "15/07/2018", "00/08/2018", "15/08/2018" },
    { "MonthNineteenOfAStart", "start", "15/07/2018", "20/19/2018", "15/07/2018" },
    { "MonthThirteenOfAnEndTypedOn", "end", "30/06/2019", "15132019", "30/06/2019" },
    { "WholeAndRight", "dob", "15/06/1950", "14/07/1985", "14/07/1985" },
    { "OneDigitParts", "dob", "15/06/1950", "1/7/1985", "01/07/1985" },
    { "TwoDigitYear", "dob", "15/06/1950", "14/07/85", "14/07/1985" },
    { "BackspaceAfterARefusedMonth", "dob", "15/06/1950", "15/13<2/1985", "15/12/1985" },
    { "BackspaceAfterARefusedStartMonth", "start", "15/07/2018", "20/19<1/2018", "20/11/2018" },
    // A pause past the type-ahead time changes nothing: Backspace takes back
    // the refused digit, and Tab keeps what the keys before it showed, never
    // held parts beside a piece of the refused digit's number.
    { "PauseAndBackspaceAfterARefusedMonth", "dob", "01/02/1980", "15/13 <|", "15/01/1980" },
    { "PauseAndBackspaceAfterARefusedYear", "dob", "15/06/1950", "14/07/202 <|", "14/07/1920" },
    { "PauseAndBackspaceAfterARefusedDay", "dob", "15/06/1950", "32 <|", "03/06/1950" },
    { "PauseAndBackspaceAfterARefusedStartMonth", "start", "15/07/2018", "20/19 <0|", "20/10/2018" },
    { "PauseAndBackspaceAfterARefusedEndYear", "end", "30/06/2019", "14/06/203 <<<2019|", "14/06/2019" },
    // Refused digits heard late and taken back one Backspace a key, then the
    // rest typed again.
    { "LateBeepInTheBirthMonth", "dob", "15/06/1950", "14/17/1<<<<07/1985", "14/07/1985" },
    { "LateBeepInTheBirthYear", "dob", "15/06/1950", "14072985<<<<1985", "14/07/1985" },
    { "LateBeepInTheStartMonth", "start", "15/07/2018", "01/13/2<<<<12/2018", "01/12/2018" },
    // A day or a month typed again after one Backspace: "0" then "0" is "0"
    // where "00" is no item; in a birth date, "00" is a part not given, which
    // the "0" on view after the Backspace tells.
    { "AStartDayTypedAgain", "start", "15/07/2018", "03<08/08/2018", "08/08/2018" },
    { "AStartMonthTypedAgain", "start", "15/07/2018", "14/08<07/2018", "14/07/2018" },
    { "ABirthDayTypedAgainIsNotGiven", "dob", "14/07/1985", "03<08|", "00/08/1985" },
    { "ABirthMonthTypedAgainRefusesTheYearAfterIt", "dob", "14/07/1985", "14/08<07/1985", "14/07/1985" },
    // Backspace takes back one key, and the keys before it still count,
    // though a list shows what it held while they stand for no number of it
    // ("201", a year "1"): a wrong digit corrected at once.
    { "BackspaceInTheEndYear", "end", "30/06/2019", "29/06/2018<9", "29/06/2019" },
    { "BackspaceInTheBirthYear", "dob", "05/08/1980", "22/11/1976<5", "22/11/1975" },
    { "BackspaceInABirthYearOfTwoDigits", "dob", "05/08/1980", "22/11/18<975", "22/11/1975" },
    { "BackspaceInAnotherBirthYearOfTwoDigits", "dob", "05/08/1980", "14/07/10<985", "14/07/1985" },
    { "BackspaceInTheStartYear", "start", "01/07/2018", "02/07/2019<8", "02/07/2018" },
    // Backspace takes back the date's keys across its lists, back into the
    // month and the day: a wrong day noticed after the whole date.
    { "BackspaceBackIntoTheDay", "dob", "05/08/1980", "25/08/1980<<<<<<<<<<15/08/1980", "15/08/1980" },
    { "BackspaceBackIntoTheMonth", "start", "01/07/2018", "15/09/2018<<<<<<8/2018", "15/08/2018" },
    { "BackspaceBackIntoTheDayTypedOn", "dob", "05/08/1980", "25081980<<<<<<<<15081980", "15/08/1980" },
};

// The day, month and year lists of a date show `held` ("dd/mm/yyyy"),
// chosen as the user chooses them.
void chooseHeld(QComboBox* const (&lists)[3], const char* held)
{
    const QStringList parts = QString::fromLatin1(held).split(u'/');
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(lists[i], nullptr);
        const int index = lists[i]->findText(parts.at(i));
        ASSERT_GE(index, 0) << parts.at(i).toStdString();
        lists[i]->setCurrentIndex(index);
        emit lists[i]->activated(index);
    }
}

class InbDateLists : public PayeeFormTyping<InbDate>
{
};

TEST_P(InbDateLists, TheListsShowAndSaveStoresTheDateTypedOrTheDateHeld)
{
    const InbDate& date = GetParam();
    OpenForm p(kPayeeForms[0], true);
    if (!showActive(*p.dialog))
        GTEST_SKIP() << "the platform makes no window active";
    const QString prefix = QString::fromLatin1(date.prefix);
    QComboBox* lists[] = { p.list(prefix + QStringLiteral("Day")), p.list(prefix + QStringLiteral("Month")),
        p.list(prefix + QStringLiteral("Year")) };
    ASSERT_NO_FATAL_FAILURE(chooseHeld(lists, date.held));
    lists[0]->setFocus(Qt::TabFocusReason);
    typeIntoListsAsTheKeyboardMoves(date.keys);
    EXPECT_EQ(
        partsOf(lists[0]->currentText(), lists[1]->currentText(), lists[2]->currentText()).toStdString(), date.kept);
    ASSERT_TRUE(p.save()) << p.w.ui.texts().join(u'|').toStdString();
    const CCards& c = p.w.report().payees.begin()->second;
    const DateOfForm& parts = *std::find_if(
        std::begin(kDates), std::end(kDates), [&](const DateOfForm& d) { return prefix == QLatin1String(d.prefix); });
    EXPECT_EQ(partsOf(c.*parts.day, c.*parts.month, c.*parts.year).toStdString(), date.kept);
}

INSTANTIATE_TEST_SUITE_P(Dates, InbDateLists, ::testing::ValuesIn(kInbDates),
    [](const ::testing::TestParamInfo<InbDate>& info) { return std::string(info.param.name); });

// The INB form's birth date lists over 02/02/1980, the day list reached by
// a click, which opens its drop-down, or by Tab: every move of the keyboard
// ends the date's typing, so what the keys after it do goes on from the
// lists as they show, list by list, the same either way; Save stores the
// date the lists show.
class InbBirthDateLists : public GenerousTypeAhead
{
};

TEST_F(InbBirthDateLists, EveryMoveOfTheKeyboardEndsTheDatesTypingOpenOrClosed)
{
    const struct {
        const char* keys; // into the day list; see typeAndClick
        const char* kept;
    } cases[] = {
        { "2|3", "02/03/1980" }, // Tab: the 3 goes to the month
        { "20//9", "20/09/1980" }, // the second separator moves nowhere
        { "14/07M12!", "14/12/1980" }, // a click on the list the last key went to
        { "14/07/M13!", "14/07/1980" }, // no month 13: the date on view at the click stays
        { "14/0Y85!", "14/02/1985" }, // a click on another list
        { "1DD6!", "06/02/1980" }, // the drop-down opened and closed by the mouse
    };
    for (const bool byClick : { true, false }) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(byClick ? "a click on the day, then " : "Tab to the day, then ") + c.keys);
            OpenForm p(kPayeeForms[0], true);
            if (!showActive(*p.dialog))
                GTEST_SKIP() << "the platform makes no window active";
            QComboBox* lists[] = { p.list(QStringLiteral("dobDay")), p.list(QStringLiteral("dobMonth")),
                p.list(QStringLiteral("dobYear")) };
            ASSERT_NO_FATAL_FAILURE(chooseHeld(lists, "02/02/1980"));
            if (byClick) {
                lists[0]->setFocus(Qt::MouseFocusReason);
                QTest::mouseClick(lists[0], Qt::LeftButton, Qt::NoModifier, lists[0]->rect().center());
                if (!QTest::qWaitForWindowExposed(lists[0]->view()->window()))
                    GTEST_SKIP() << "the platform shows no popup";
                if (!dropDownHasTheKeyboard(lists[0]->view()->window()))
                    GTEST_SKIP() << "the platform gives a popup no keyboard";
            } else {
                lists[0]->setFocus(Qt::TabFocusReason);
            }
            ASSERT_TRUE(typeAndClick(c.keys, lists[0], lists[1], lists[2]));
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a drop-down stays open";
            EXPECT_EQ(partsOf(lists[0]->currentText(), lists[1]->currentText(), lists[2]->currentText()).toStdString(),
                c.kept);
            ASSERT_TRUE(p.save()) << p.w.ui.texts().join(u'|').toStdString();
            const CCards& stored = p.w.report().payees.begin()->second;
            EXPECT_EQ(partsOf(stored.dobDay, stored.dobMonth, stored.dobYear).toStdString(), c.kept);
        }
    }
}

// Each correction of everyDateCorrection() typed into the day list of the
// INB form's date whose lists hold its year (the birth date's to 2019, the
// start's from 2011), over the date they show and over none, as on the form
// of a new payee: the lists show the date meant. Noticed at the end, a
// correction is tried where the lists took every key on the way (they show
// the date with the wrong digit). A day or a month typed again after one
// Backspace is tried in the start's lists, where "00" is no item.
TEST_F(InbBirthDateLists, AWrongDigitCorrectedShowsTheDateMeant)
{
    std::map<std::string, std::pair<int, int>> triedAndWrong;
    std::string first;
    for (const bool stored : { true, false }) {
        OpenForm p(kPayeeForms[0], stored);
        if (!showActive(*p.dialog))
            GTEST_SKIP() << "the platform makes no window active";
        auto* elsewhere = p.dialog->findChild<QLineEdit*>();
        ASSERT_NE(elsewhere, nullptr);
        for (const auto& [kind, c] : everyDateCorrection()) {
            const QString prefix = c.meant.year() <= 2010 ? QStringLiteral("dob") : QStringLiteral("start");
            if (prefix == QStringLiteral("dob") && std::string(kind) == "a part typed again")
                continue;
            QComboBox* lists[] = { p.list(prefix + QStringLiteral("Day")), p.list(prefix + QStringLiteral("Month")),
                p.list(prefix + QStringLiteral("Year")) };
            std::array<int, 3> held {};
            elsewhere->setFocus(Qt::TabFocusReason);
            for (int i = 0; i < 3; ++i)
                held[size_t(i)] = lists[i]->currentIndex();
            const auto shown = [&] {
                return partsOf(lists[0]->currentText(), lists[1]->currentText(), lists[2]->currentText()).toStdString();
            };
            lists[0]->setFocus(Qt::TabFocusReason);
            typeIntoListsAsTheKeyboardMoves(c.wrong);
            if (c.alwaysTried || shown() == c.wrongDate()) {
                ++triedAndWrong[kind].first;
                typeIntoListsAsTheKeyboardMoves(std::string(size_t(c.backspaces), '<') + c.rest);
                const std::string meant = c.meant.toString(QStringLiteral("dd/MM/yyyy")).toStdString();
                if (shown() != meant && triedAndWrong[kind].second++ == 0 && first.empty())
                    first = std::string(kind) + ": " + c.keys() + " into the " + prefix.toStdString() + " lists"
                        + (stored ? "" : " of none") + " shows " + shown();
            }
            elsewhere->setFocus(Qt::TabFocusReason);
            for (int i = 0; i < 3; ++i)
                lists[i]->setCurrentIndex(held[size_t(i)]);
        }
    }
    for (const auto& [kind, counts] : triedAndWrong) {
        EXPECT_GT(counts.first, 50) << kind;
        EXPECT_EQ(counts.second, 0) << kind << ": of " << counts.first << ", the first: " << first;
    }
    EXPECT_EQ(triedAndWrong.size(), 4u);
}

// A date typed into the INB form's birth date lists over 05/08/1980 with two
// seconds between keys, at the type-ahead time the program sets: the lists
// show, and Save stores, the date typed, as typed quickly. A case in which
// the loaded machine delivered a key later than the type-ahead time after
// the key before is no case of a date typed within it, and is tried again.
TEST(InbBirthDateListsTypedSlowly, TheListsShowAndSaveStoresTheDateTyped)
{
    constexpr int kBetweenKeysMs = 2000;
    const int typeAhead = DateListsTypeAheadMs();
    ASSERT_GT(typeAhead, kBetweenKeysMs) << "the program's type-ahead time of a date's lists";
    constexpr int kTries = 3;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        OpenForm p(kPayeeForms[0], true);
        if (!showActive(*p.dialog))
            GTEST_SKIP() << "the platform makes no window active";
        QComboBox* lists[] = { p.list(QStringLiteral("dobDay")), p.list(QStringLiteral("dobMonth")),
            p.list(QStringLiteral("dobYear")) };
        ASSERT_NO_FATAL_FAILURE(chooseHeld(lists, "05/08/1980"));
        lists[0]->setFocus(Qt::TabFocusReason);
        bool late = false;
        QElapsedTimer sinceKeyBefore; // from just before the key before to just after this one
        for (const char key : std::string("15/08/1980")) {
            if (sinceKeyBefore.isValid())
                QTest::qWait(kBetweenKeysMs);
            QElapsedTimer sinceThisKey;
            sinceThisKey.start();
            typeIntoListsAsTheKeyboardMoves(std::string(1, key));
            late = late || (sinceKeyBefore.isValid() && sinceKeyBefore.elapsed() > typeAhead);
            sinceKeyBefore = sinceThisKey;
        }
        if (late)
            continue;
        EXPECT_EQ(partsOf(lists[0]->currentText(), lists[1]->currentText(), lists[2]->currentText()).toStdString(),
            "15/08/1980");
        ASSERT_TRUE(p.save()) << p.w.ui.texts().join(u'|').toStdString();
        const CCards& c = p.w.report().payees.begin()->second;
        EXPECT_EQ(partsOf(c.dobDay, c.dobMonth, c.dobYear).toStdString(), "15/08/1980");
        return;
    }
    GTEST_SKIP() << "the machine delivered a key later than the type-ahead time after the key before, " << kTries
                 << " times";
}

} // namespace
