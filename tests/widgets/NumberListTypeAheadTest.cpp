#include "widgets/NumberListTypeAhead.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace
{

QStringList numbers(int from, int to, int width)
{
    QStringList items;
    const int step = from <= to ? 1 : -1;
    for (int n = from; n != to + step; n += step)
        items << QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
    return items;
}

// The lists of the payee forms: days and months with and without "00" for
// a part of a birth date not given, payment years, and birth years from
// "0000" down.
const QStringList kDays = numbers(1, 31, 2);
const QStringList kBirthDays = numbers(0, 31, 2);
const QStringList kMonths = numbers(1, 12, 2);
const QStringList kBirthMonths = numbers(0, 12, 2);
const QStringList kYears = numbers(2011, 2027, 4);
const QStringList kBirthYears = QStringList { QStringLiteral("0000") } + numbers(2019, 1900, 4);
const QStringList kNoneFirst = QStringList { QStringLiteral("-") } + numbers(1, 12, 2);
const QStringList kReportYears = numbers(2012, 2027, 4);

struct Case {
    const char* name;
    const QStringList& items;
    const char* held; // the item the list shows before the keys; "" for none
    // Keys typed within the type-ahead time of each other; a blank stands
    // for the time passing (a new run), "<" for Backspace.
    const char* keys;
    const char* shown; // the item the list shows after the last key; "" for none
    const char* typed; // the run's digits after it
    NumberListKey last; // what the last digit typed was
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class TypedIntoNumberList : public ::testing::TestWithParam<Case>
{
};

// Plays the keys as the list does: it shows the item of the run's digits,
// or what it held when the run began.
TEST_P(TypedIntoNumberList, ShowsTheNumberTypedOrWhatItHeld)
{
    const Case& c = GetParam();
    int held = c.items.indexOf(QString::fromLatin1(c.held));
    int shown = held;
    QString typed;
    NumberListKey last = NumberListKey::Taken;
    for (const char key : std::string(c.keys)) {
        if (key == ' ') {
            typed.clear();
            held = shown;
            continue;
        }
        int index = -1;
        if (key == '<') {
            typed.chop(1);
            index = NumberListItem(c.items, typed);
        } else {
            const NumberListTypeAhead out = NumberListTyped(c.items, typed, QChar::fromLatin1(key));
            last = out.key;
            if (out.key == NumberListKey::Full)
                continue; // goes on to the next list
            typed = out.typed;
            index = out.index;
        }
        shown = index >= 0 ? index : held;
    }
    EXPECT_EQ(shown < 0 ? QString() : c.items.at(shown), QString::fromLatin1(c.shown));
    EXPECT_EQ(typed, QString::fromLatin1(c.typed));
    EXPECT_EQ(int(last), int(c.last));
}

constexpr NumberListKey T = NumberListKey::Taken;
constexpr NumberListKey R = NumberListKey::Refused;
constexpr NumberListKey F = NumberListKey::Full;

const Case kCases[] = {
    // Days and months: the number typed, leading zeros aside.
    { "OneGivesOneNotTen", kDays, "15", "1", "01", "1", T },
    { "ThreeGivesThreeNotThirty", kDays, "15", "3", "03", "3", T },
    { "OneThenFiveGivesFifteen", kDays, "", "15", "15", "15", T },
    { "OneThenAfterTheTimeFiveGivesFive", kDays, "15", "1 5", "05", "5", T },
    { "ZeroThenSevenGivesSeven", kDays, "15", "07", "07", "07", T },
    { "ZeroAloneIsNoDayYet", kDays, "15", "0", "15", "0", T },
    { "ThirtyOne", kDays, "15", "31", "31", "31", T },
    { "ThirtyTwoIsNoDay", kDays, "15", "32", "15", "32", R },
    // "00" is no day of a list without it: the second "0" leaves the first.
    { "ZeroZeroIsNoDayOfAListWithoutIt", kDays, "15", "00", "15", "0", T },
    { "ZeroZeroThenThreeIsThree", kDays, "15", "003", "03", "03", T },
    { "ADigitAfterTwoGoesOn", kDays, "15", "143", "14", "14", F },
    { "ZeroInABirthDayListIsNotZeroZero", kBirthDays, "15", "0", "15", "0", T },
    { "ZeroZeroTypedWholeGivesZeroZero", kBirthDays, "15", "00", "00", "00", T },
    { "ZeroSevenInABirthDayList", kBirthDays, "15", "07", "07", "07", T },
    { "SevenInAMonthList", kMonths, "06", "7", "07", "7", T },
    { "OneThenTwoGivesDecember", kMonths, "06", "12", "12", "12", T },
    { "MonthThirteenLeavesTheMonth", kMonths, "06", "13", "06", "13", R },
    { "TwentyLeavesTheMonth", kMonths, "06", "20", "06", "20", R },
    { "RefusedStaysRefused", kMonths, "", "13", "", "13", R },
    { "ZeroInABirthMonthListIsNotZeroZero", kBirthMonths, "06", "0", "06", "0", T },
    { "TheNoneItemIsNeverTyped", kNoneFirst, "-", "0", "-", "0", T },
    { "AListWithANoneItem", kNoneFirst, "-", "5", "05", "5", T },
    // Backspace takes back the last digit typed.
    { "BackspaceTakesBackTheFive", kDays, "", "15<", "01", "1", T },
    { "BackspaceThenAnotherDigit", kDays, "", "15<4", "14", "14", T },
    { "BackspaceOverEveryDigitShowsWhatItHeld", kDays, "20", "1<", "20", "", T },
    { "BackspaceOverARefusedDigit", kMonths, "06", "13<", "01", "1", R },
    // Years: four digits, or two for the latest year ending in them.
    { "YearByItsFourDigits", kBirthYears, "1950", "1985", "1985", "1985", T },
    { "TwoDigitYear", kBirthYears, "1950", "85", "1985", "85", T },
    { "TwoDigitYearOfThisCentury", kBirthYears, "1950", "05", "2005", "05", T },
    { "TwoDigitYearTheLatest", kBirthYears, "1950", "19", "2019", "19", T },
    { "TwoDigitYearOnlyOfTheList", kBirthYears, "1950", "20", "1920", "20", T },
    { "ZeroZeroIsTwoThousandNotNone", kBirthYears, "1950", "00", "2000", "00", T },
    { "ThreeDigitsAreNoYear", kBirthYears, "1950", "198", "1950", "198", T },
    { "OneDigitIsNoYear", kBirthYears, "1950", "1", "1950", "1", T },
    { "YearNotGivenTypedWhole", kBirthYears, "1950", "0000", "0000", "0000", T },
    { "YearZeroIsNotNone", kBirthYears, "1950", "0", "1950", "0", T },
    { "YearAfterTheListLeavesTheYear", kBirthYears, "1950", "2020", "1950", "2020", R },
    { "AFifthDigitGoesOn", kBirthYears, "1950", "19855", "1985", "1985", F },
    { "BackspaceInAYear", kBirthYears, "1950", "1985<", "1950", "198", T },
    { "BackspaceBackToTwoDigits", kBirthYears, "1950", "1985<<", "2019", "19", T },
    { "PaymentYear", kYears, "2020", "2015", "2015", "2015", T },
    { "PaymentYearOfTwoDigits", kYears, "2020", "24", "2024", "24", T },
    { "PaymentYearTheListLacks", kYears, "2020", "2029", "2020", "2029", R },
    { "TwoDigitsNoYearEndsIn", kYears, "2020", "05", "2020", "05", R },
    { "ADigitNoYearHas", kYears, "2020", "9", "2020", "9", R },
    { "TheYearListOfAReport", kReportYears, "", "26", "2026", "26", T },
    { "AYearAfterTheReportYears", kReportYears, "", "2028", "", "2028", R },
    { "AYearThenAfterTheTimeAnother", kReportYears, "", "2019 21", "2021", "21", T },
};

INSTANTIATE_TEST_SUITE_P(Cases, TypedIntoNumberList, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The index the digits of keys, typed in one run, select; -1 for none.
int selectedBy(const QStringList& items, const QString& keys)
{
    QString typed;
    int index = -1;
    for (const QChar key : keys) {
        const NumberListTypeAhead out = NumberListTyped(items, typed, key);
        typed = out.typed;
        index = out.index;
    }
    return index;
}

// Over every item of every list of the forms and the report: the item typed
// whole is that item; a day or a month typed without its leading zero too;
// two digits in a year list are the latest year ending in them, or none.
TEST(NumberListTypeAhead, EveryItemOfEveryListIsTheNumberTyped)
{
    for (const QStringList* items :
        { &kDays, &kBirthDays, &kMonths, &kBirthMonths, &kYears, &kBirthYears, &kNoneFirst, &kReportYears }) {
        for (int i = 0; i < items->size(); ++i) {
            const QString& item = items->at(i);
            if (item == QStringLiteral("-"))
                continue;
            SCOPED_TRACE(
                item.toStdString() + " of " + items->front().toStdString() + "..." + items->back().toStdString());
            EXPECT_EQ(selectedBy(*items, item), i);
            if (item.size() == 2 && item.front() == u'0' && item != QStringLiteral("00")) {
                EXPECT_EQ(selectedBy(*items, item.mid(1)), i);
            }
        }
        if (items->back().size() != 4)
            continue;
        for (int yy = 0; yy < 100; ++yy) {
            const QString two = QStringLiteral("%1").arg(yy, 2, 10, QLatin1Char('0'));
            int latest = -1;
            for (int i = 0; i < items->size(); ++i)
                if (items->at(i) != QStringLiteral("0000") && items->at(i).endsWith(two)
                    && (latest < 0 || items->at(i) > items->at(latest)))
                    latest = i;
            SCOPED_TRACE(
                two.toStdString() + " in " + items->front().toStdString() + "..." + items->back().toStdString());
            EXPECT_EQ(selectedBy(*items, two), latest);
        }
    }
}

TEST(NumberListTypeAhead, OnlyANonDigitChangesNothing)
{
    const NumberListTypeAhead out = NumberListTyped(kDays, QStringLiteral("1"), u'a');
    EXPECT_EQ(out.key, NumberListKey::Refused);
    EXPECT_EQ(out.index, -1);
    EXPECT_EQ(out.typed, QString());
}

TEST(NumberListTypeAhead, AListOfNumbersIsDigitsWithPerhapsANoneItem)
{
    EXPECT_TRUE(IsNumberList(kDays));
    EXPECT_TRUE(IsNumberList(kBirthYears));
    EXPECT_TRUE(IsNumberList(kNoneFirst));
    EXPECT_TRUE(IsNumberList({ QString(), QStringLiteral("01") }));
    EXPECT_TRUE(IsNumberList({ QStringLiteral(" "), QStringLiteral("01") }));
    EXPECT_FALSE(IsNumberList({}));
    EXPECT_FALSE(IsNumberList({ QStringLiteral("-") }));
    EXPECT_FALSE(IsNumberList({ QStringLiteral("O"), QStringLiteral("A") }));
    EXPECT_FALSE(IsNumberList({ QStringLiteral("NSW"), QStringLiteral("01") }));
    EXPECT_FALSE(IsNumberList({ QStringLiteral("1.5"), QStringLiteral("2") }));
    EXPECT_FALSE(IsNumberList({ QStringLiteral("-1"), QStringLiteral("2") }));
    EXPECT_FALSE(IsNumberList({ QStringLiteral("\u0661"), QStringLiteral("2") })); // a digit of another script
}

} // namespace
