#include "widgets/TypedDate.h"

#include "widgets/DateTypingTable.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace
{

// Each way a person types a whole date: with "/", "-" or "." between the
// parts or with none, one or two digits for day and month, a doubled
// separator, a year of two digits. "dd" is the day in two digits, "d" in
// as few as it takes; "mm" and "m" the month; "yyyy" and "yy" the year.
const char* const kWays[] = {
    "dd/mm/yyyy",
    "dd-mm-yyyy",
    "dd.mm.yyyy",
    "ddmmyyyy",
    "d/m/yyyy",
    "d-m-yyyy",
    "d.m.yyyy",
    "dd//mm//yyyy",
    "dd/mm//yyyy",
    "d//m/yyyy",
    "dd/mm/yy",
    "d.m.yy",
    "ddmmyy",
    "dd/mm/yyyy/",
};

QString keysFor(const char* way, int day, int month, int year)
{
    const auto digits = [](int n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); };
    QString keys;
    for (QString rest = QString::fromLatin1(way); !rest.isEmpty();) {
        const auto take = [&rest](const char* token) {
            const bool found = rest.startsWith(QLatin1String(token));
            if (found)
                rest.remove(0, qsizetype(qstrlen(token)));
            return found;
        };
        if (take("yyyy"))
            keys += digits(year, 4);
        else if (take("yy"))
            keys += digits(year % 100, 2);
        else if (take("dd"))
            keys += digits(day, 2);
        else if (take("d"))
            keys += QString::number(day);
        else if (take("mm"))
            keys += digits(month, 2);
        else if (take("m"))
            keys += QString::number(month);
        else {
            keys += rest.front();
            rest.remove(0, 1);
        }
    }
    return keys;
}

// The box shows a date in each month of a common year, and in February of
// a leap year; on the 11th, and on the last day of the month, the day a
// typed month is most often too short for.
std::vector<QDate> heldDates()
{
    std::vector<QDate> held;
    for (int month = 1; month <= 12; ++month) {
        held.emplace_back(2026, month, 11);
        held.emplace_back(2026, month, QDate(2026, month, 1).daysInMonth());
    }
    held.emplace_back(2024, 2, 11);
    held.emplace_back(2024, 2, 29);
    return held;
}

// The last day of every month of a common and of a leap year, and a few
// other days.
std::vector<QDate> typedDates()
{
    std::vector<QDate> typed;
    for (const int year : { 2025, 2024 })
        for (int month = 1; month <= 12; ++month)
            typed.emplace_back(year, month, QDate(year, month, 1).daysInMonth());
    typed.emplace_back(2025, 7, 14);
    typed.emplace_back(2025, 7, 1);
    typed.emplace_back(2026, 1, 9);
    return typed;
}

// A date as the box shows it, for a failure to read; "none" for no date.
std::string shown(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")).toStdString() : "none";
}

std::string trace(const QDate& held, const QString& keys)
{
    return (QStringLiteral("over ") + held.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" typed ") + keys)
        .toStdString();
}

TEST(DateTyped, EveryWayOfTypingAWholeDateIsThatDateWhateverTheBoxShowed)
{
    for (const QDate& held : heldDates())
        for (const QDate& date : typedDates())
            for (const char* way : kWays) {
                const QString keys = keysFor(way, date.day(), date.month(), date.year());
                EXPECT_EQ(shown(DateTyped(held, DatePart::Day, keys).date), shown(date))
                    << trace(held, keys) << " (" << way << ")";
            }
}

// A date that is not in the calendar makes no date, typed in any way: the
// box keeps the date it held, never a neighbour of the date typed. ("00" is
// no day or month: its second "0" leaves the first as it is, so a day or a
// month 0 typed without separators reads on into the next part, as on view.)
TEST(DateTyped, AnImpossibleDateMakesNone)
{
    const struct {
        int day, month, year;
    } impossible[] = {
        { 31, 6, 2025 },
        { 29, 2, 2025 },
        { 30, 2, 2024 },
        { 31, 4, 2025 },
        { 31, 9, 2025 },
        { 31, 11, 2025 },
        { 32, 1, 2025 },
        { 0, 1, 2025 },
        { 15, 13, 2025 },
        { 15, 0, 2025 },
        { 99, 99, 2025 },
    };
    for (const QDate& held : heldDates())
        for (const auto& d : impossible)
            for (const char* way : kWays) {
                const QString keys = keysFor(way, d.day, d.month, d.year);
                if ((d.day == 0 || d.month == 0) && !keys.contains(QRegularExpression(QStringLiteral("[/.-]"))))
                    continue;
                EXPECT_EQ(shown(DateTyped(held, DatePart::Day, keys).date), "none")
                    << trace(held, keys) << " (" << way << ")";
            }
}

struct Case {
    const char* name;
    QDate held;
    DatePart from; // the part the box had selected when typing began
    const char* keys;
    QDate date; // invalid: no date, the box keeps what it held
    DatePart next;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class DateTypedCase : public ::testing::TestWithParam<Case>
{
};

TEST_P(DateTypedCase, MakesTheDateTyped)
{
    const Case& c = GetParam();
    const TypedDate out = DateTyped(c.held, c.from, QString::fromLatin1(c.keys));
    EXPECT_EQ(shown(out.date), shown(c.date));
    EXPECT_EQ(int(out.next), int(c.next));
}

const QDate kFeb2026(2026, 2, 11);
const QDate kNone;

const Case kCases[] = {
    // What the box did over a date of these months before.
    { "EndOfJuneOverFebruary", kFeb2026, DatePart::Day, "30/06/2025", QDate(2025, 6, 30), DatePart::Past },
    { "EndOfJulyOverFebruary", kFeb2026, DatePart::Day, "31/07/2025", QDate(2025, 7, 31), DatePart::Past },
    { "LeapDayOverFebruary", kFeb2026, DatePart::Day, "29/02/2024", QDate(2024, 2, 29), DatePart::Past },
    { "EndOfJulyOverJune", QDate(2026, 6, 11), DatePart::Day, "31/07/2025", QDate(2025, 7, 31), DatePart::Past },
    { "EndOfDecemberOverApril", QDate(2026, 4, 11), DatePart::Day, "31-12-2025", QDate(2025, 12, 31), DatePart::Past },
    { "DoubledSeparator", kFeb2026, DatePart::Day, "14//07/2025", QDate(2025, 7, 14), DatePart::Past },
    { "TwoDigitYear", kFeb2026, DatePart::Day, "14/07/25", QDate(2025, 7, 14), DatePart::Year },
    { "TwoDigitYearZero", kFeb2026, DatePart::Day, "1/1/00", QDate(2000, 1, 1), DatePart::Year },
    // Typing stopped short: the parts not typed stay as held.
    { "DayAlone", kFeb2026, DatePart::Day, "15", QDate(2026, 2, 15), DatePart::Month },
    { "OneDigitDayAlone", kFeb2026, DatePart::Day, "3", QDate(2026, 2, 3), DatePart::Day },
    { "OneDigitDayEndedBySeparator", kFeb2026, DatePart::Day, "1/", QDate(2026, 2, 1), DatePart::Month },
    { "DayAndMonth", kFeb2026, DatePart::Day, "30/6", QDate(2026, 6, 30), DatePart::Month },
    { "ADayTheMonthShownLacks", kFeb2026, DatePart::Day, "30", kNone, DatePart::Month },
    { "MonthAlone", kFeb2026, DatePart::Month, "07", QDate(2026, 7, 11), DatePart::Year },
    { "AMonthTooShortForTheDayShown", QDate(2026, 1, 31), DatePart::Month, "06", kNone, DatePart::Year },
    { "MonthAndYear", kFeb2026, DatePart::Month, "7/2025", QDate(2025, 7, 11), DatePart::Past },
    { "YearAlone", kFeb2026, DatePart::Year, "2025", QDate(2025, 2, 11), DatePart::Past },
    { "AYearWithoutTheLeapDayShown", QDate(2024, 2, 29), DatePart::Year, "2025", kNone, DatePart::Past },
    // A year left unfinished changes nothing.
    { "OneDigitYear", kFeb2026, DatePart::Day, "14/07/5", QDate(2026, 7, 14), DatePart::Year },
    { "ThreeDigitYear", kFeb2026, DatePart::Day, "14/07/202", QDate(2026, 7, 14), DatePart::Year },
    { "ThreeDigitYearEndedBySeparator", kFeb2026, DatePart::Day, "14/07/202/", QDate(2026, 7, 14), DatePart::Past },
    // Keys that make no date.
    { "ADigitPastTheYear", kFeb2026, DatePart::Day, "14/07/20251", kNone, DatePart::Past },
    { "YearZero", kFeb2026, DatePart::Day, "14/07/0000", kNone, DatePart::Past },
    { "ALetter", kFeb2026, DatePart::Day, "14/O7/2025", kNone, DatePart::Past },
    // Nothing typed, or separators only: the date held.
    { "NothingTyped", kFeb2026, DatePart::Day, "", kFeb2026, DatePart::Day },
    { "SeparatorsOnly", kFeb2026, DatePart::Month, "//", kFeb2026, DatePart::Month },
};

INSTANTIATE_TEST_SUITE_P(Cases, DateTypedCase, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(DateTyped, TheSeparatorsAreSlashDashAndDot)
{
    for (const QChar key : { u'/', u'-', u'.' })
        EXPECT_TRUE(IsDateSeparator(key)) << key.toLatin1();
    for (const QChar key : { u' ', u',', u'\\', u'0', u'a' })
        EXPECT_FALSE(IsDateSeparator(key)) << key.toLatin1();
}

} // namespace

// --- One stretch of typing: the date shown is the date kept -------------------

namespace
{

const QDate kEarliest(1752, 9, 14); // a date box's own range
const QDate kLatest(9999, 12, 31);

QDate dmy(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd/MM/yyyy"));
}

DateTyping typed(const char* held, DatePart from, const char* keys, QDate earliest = kEarliest, QDate latest = kLatest,
    QDate today = QDate::currentDate())
{
    DateTyping typing(dmy(held), from, earliest, latest, today);
    for (const QChar key : QString::fromLatin1(keys))
        typing.type(key);
    return typing;
}

} // namespace

// Keys that make no date leave on view, and to keep, the date held with the
// parts typed changed, or the date held; a key after which none could make
// one is refused, and while it stands the box shows the whole date the keys
// before it spell, or the date held.
TEST(DateTyping, ShowsAndKeepsTheDateTheKeysMadeAndRefusesAKeyThatCouldMakeNone)
{
    const struct {
        const char* held;
        DatePart from;
        const char* keys;
        const char* taken; // the keys not refused
        const char* date; // shown, and kept on leaving
    } cases[] = {
        { "12/12/2026", DatePart::Day, "30/06/2025", "30/06/2025", "30/06/2025" },
        { "12/12/2026", DatePart::Day, "14//07/2025", "14//07/2025", "14/07/2025" },
        // A digit past the year.
        { "12/12/2026", DatePart::Day, "30/06/20266", "30/06/2026", "30/06/2026" },
        // A year of three digits is no change to the year.
        { "12/12/2026", DatePart::Day, "30/06/202", "30/06/202", "30/06/2026" },
        { "12/12/2026", DatePart::Day, "30/06/2", "30/06/2", "30/06/2026" },
        // June has no 31st: its 6 is refused, and every key after it.
        { "12/12/2026", DatePart::Day, "31/06/2026", "31/0", "12/12/2026" },
        { "11/02/2026", DatePart::Day, "31/06/2026", "31/0", "11/02/2026" },
        { "11/02/2026", DatePart::Day, "31/06/2025", "31/0", "11/02/2026" },
        // A 31st over February makes no date until a month with one comes.
        { "11/02/2026", DatePart::Day, "31", "31", "11/02/2026" },
        { "11/02/2026", DatePart::Day, "31/07", "31/07", "31/07/2026" },
        { "12/12/2026", DatePart::Day, "13/13/2025", "13/1", "12/12/2026" },
        // "00" is no day: the second "0" leaves the first as it is.
        { "12/12/2026", DatePart::Day, "00/08/2025", "00", "12/12/2026" },
        { "12/12/2026", DatePart::Day, "0", "0", "12/12/2026" },
        { "12/12/2026", DatePart::Day, "29/02/2025", "29/02/202", "12/12/2026" },
        { "12/12/2026", DatePart::Day, "29/02/2024", "29/02/2024", "29/02/2024" },
        { "12/12/2026", DatePart::Day, "14/07/0000", "14/07/000", "12/12/2026" },
        { "12/12/2026", DatePart::Day, "14/07/20255", "14/07/2025", "14/07/2025" },
        // A part typed alone.
        { "12/12/2026", DatePart::Day, "5", "5", "05/12/2026" },
        { "12/12/2026", DatePart::Month, "7", "7", "12/07/2026" },
        { "12/12/2026", DatePart::Year, "25", "25", "12/12/2025" },
        // June has no 31st: the held date stays on view.
        { "31/12/2026", DatePart::Month, "6", "6", "31/12/2026" },
        // A whole date typed from the month or the year is that date.
        { "11/02/2026", DatePart::Month, "30/06/2025", "30/06/2025", "30/06/2025" },
        { "11/02/2026", DatePart::Year, "1/7/2025", "1/7/2025", "01/07/2025" },
        { "11/02/2026", DatePart::Month, "14-07-25", "14-07-25", "14/07/2025" },
        // Until it is whole it is read from the part typing began in: no
        // month 30, the date held.
        { "11/02/2026", DatePart::Month, "30/06", "30/06", "11/02/2026" },
        { "11/02/2026", DatePart::Month, "7/25", "7/25", "11/07/2025" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " over " + c.held + " from part " + std::to_string(int(c.from)));
        const DateTyping typing = typed(c.held, c.from, c.keys);
        EXPECT_EQ(typing.keys().toStdString(), c.taken);
        EXPECT_EQ(typing.date().toString(QStringLiteral("dd/MM/yyyy")).toStdString(), c.date);
    }
}

// A date the box cannot hold is no date: the year that would make one is
// refused, and the date held stays.
TEST(DateTyping, ADateOutsideTheBoxsRangeIsNone)
{
    const DateTyping typing = typed("12/12/2025", DatePart::Day, "14/07/2024", dmy("01/07/2025"), dmy("30/06/2026"));
    EXPECT_EQ(typing.keys(), QStringLiteral("14/07/202"));
    EXPECT_EQ(typing.date(), dmy("12/12/2025"));
}

// A whole date is never refused a key, whatever date the box showed and
// wherever typing began: from the day in every way, from the month or the
// year in every way with two separators, it is the date on view and kept.
TEST(DateTyping, EveryWayOfTypingAWholeDateIsTakenAndKeptOverEveryDateShown)
{
    for (const QDate& held : heldDates())
        for (const QDate& date : typedDates())
            for (const char* way : kWays)
                for (const DatePart from : { DatePart::Day, DatePart::Month, DatePart::Year }) {
                    const QString keys = keysFor(way, date.day(), date.month(), date.year());
                    if (from != DatePart::Day && keys.count(QRegularExpression(QStringLiteral("[0-9][/.-]"))) < 2)
                        continue;
                    DateTyping typing(held, from, kEarliest, kLatest);
                    for (const QChar key : keys)
                        typing.type(key);
                    EXPECT_EQ(typing.keys(), keys) << trace(held, keys) << " from part " << int(from);
                    EXPECT_EQ(shown(typing.date()), shown(date)) << trace(held, keys) << " from part " << int(from);
                }
}

// Every key shows a date the box can hold, taken or refused alike.
TEST(DateTyping, EveryKeyLeavesADateOnView)
{
    for (const char* keys : { "31/06/2026", "29/02/2025", "99/99/9999", "0/0/0", "1.1.1.1.1", "30/06/20266" }) {
        DateTyping typing(dmy("11/02/2026"), DatePart::Day, kEarliest, kLatest);
        for (const QChar key : QString::fromLatin1(keys)) {
            typing.type(key);
            SCOPED_TRACE(std::string(keys) + " up to " + typing.keys().toStdString());
            EXPECT_TRUE(typing.date().isValid());
        }
    }
}

// Backspace takes back the last key typed, a refused one too: the keys
// refused after the first are taken back one by one, then the first, and
// keys are taken again after it.
TEST(DateTyping, TakingBackAKeyShowsTheDateTheKeysBeforeItMade)
{
    DateTyping typing = typed("12/12/2026", DatePart::Day, "31/06");
    ASSERT_TRUE(typing.takeBack());
    EXPECT_EQ(typing.keys().toStdString(), "31/0");
    EXPECT_TRUE(typing.type(u'7'));
    EXPECT_EQ(typing.date(), dmy("31/07/2026"));

    typing = typed("12/12/2026", DatePart::Day, "30/06/20266");
    ASSERT_TRUE(typing.takeBack());
    EXPECT_EQ(typing.keys().toStdString(), "30/06/2026");
    EXPECT_EQ(typing.date(), dmy("30/06/2026"));
    ASSERT_TRUE(typing.takeBack());
    EXPECT_EQ(typing.keys().toStdString(), "30/06/202");
    EXPECT_EQ(typing.date(), dmy("30/06/2026"));
    while (typing.takeBack()) { }
    EXPECT_TRUE(typing.empty());
    EXPECT_EQ(typing.date(), dmy("12/12/2026"));
}

// --- The rule over the table: three dates, never another ---------------------

// For each row, the keys typed one by one ("<" is Backspace): which are
// refused, what the box shows once they are typed, and the date leaving
// keeps.
TEST(DateTyping, KeepsTheWholeDateTypedThePartsTypedOrTheDateHeld)
{
    for (const DateTypingRow& row : dateTypingTable()) {
        SCOPED_TRACE(std::string(row.keys) + " over " + row.held + " from part " + std::to_string(int(row.from)));
        const RowTyped typed = typeRow(row, kTableToday);
        EXPECT_EQ(typed.refused, refusedIn(row));
        EXPECT_EQ(typed.shown, shownIn(row));
        EXPECT_EQ(shown(typed.kept), row.kept);
    }
}

// A two-digit year is the year ending in them nearest today's: from 50 years
// before it to 49 after.
TEST(DateTyping, ATwoDigitYearIsTheNearestYearEndingInThem)
{
    const struct {
        int digits;
        QDate today;
        int year;
    } cases[] = {
        { 25, QDate(2026, 6, 15), 2025 },
        { 85, QDate(2026, 6, 15), 1985 },
        { 76, QDate(2026, 6, 15), 1976 },
        { 75, QDate(2026, 6, 15), 2075 },
        { 26, QDate(2026, 1, 1), 2026 },
        { 0, QDate(2026, 6, 15), 2000 },
        { 50, QDate(2000, 1, 1), 1950 },
        { 49, QDate(2000, 1, 1), 2049 },
        { 99, QDate(2049, 12, 31), 1999 },
        { 24, QDate(2075, 6, 15), 2124 },
        { 25, QDate(2075, 6, 15), 2025 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(YearOfTwoDigits(c.digits, c.today), c.year) << c.digits << " in " << c.today.year();
}

// Every reading of a two-digit year in a date box, whole or a part alone, is
// of the day given.
TEST(DateTyping, ReadsTwoDigitYearsOfTheDayGiven)
{
    const QDate today(2080, 1, 1);
    const struct {
        DatePart from;
        const char* keys;
        const char* date;
    } cases[] = {
        { DatePart::Day, "14/07/25", "14/07/2125" },
        { DatePart::Day, "14/07/85", "14/07/2085" },
        { DatePart::Day, "140725", "14/07/2125" },
        { DatePart::Month, "7/25", "11/07/2125" },
        { DatePart::Year, "25", "11/02/2125" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        EXPECT_EQ(shown(DateTyped(dmy("11/02/2026"), c.from, QString::fromLatin1(c.keys), today).date), c.date);
        EXPECT_EQ(shown(typed("11/02/2026", c.from, c.keys, kEarliest, kLatest, today).date()), c.date);
    }
}

// --- A wrong digit corrected ---------------------------------------------------

// Each correction of everyDateCorrection() typed from the day over three
// dates held and none gives the date meant: Backspace takes back one key, a
// refused one too, and the keys before it still count; a day or a month "0"
// typed again after one Backspace stays "0". Noticed at the end, a
// correction is tried where no key on the way was refused; noticed one to
// three keys late, whatever the keys did.
TEST(DateTyping, AWrongDigitCorrectedGivesTheDateMeant)
{
    std::map<std::string, std::pair<int, int>> triedAndWrong;
    std::string first;
    for (const QDate& held : { dmy("13/12/2026"), dmy("15/03/2026"), dmy("11/02/2026"), QDate() }) {
        for (const auto& [kind, c] : everyDateCorrection()) {
            DateTyping typing(held, DatePart::Day, kEarliest, kLatest, kTableToday);
            if (!typeUpToTheCorrection(typing, c))
                continue;
            ++triedAndWrong[kind].first;
            for (int i = 0; i < c.backspaces; ++i)
                typing.takeBack();
            for (const char key : c.rest)
                typing.type(QChar::fromLatin1(key));
            if (typing.date() != c.meant && triedAndWrong[kind].second++ == 0 && first.empty())
                first = std::string(kind) + ": " + c.keys() + " over " + shown(held) + " keeps " + shown(typing.date());
        }
    }
    for (const auto& [kind, counts] : triedAndWrong) {
        EXPECT_GT(counts.first, 250) << kind;
        EXPECT_EQ(counts.second, 0) << kind << ": of " << counts.first << ", the first: " << first;
    }
    EXPECT_EQ(triedAndWrong.size(), 4u);
}

// --- What the box shows is what the next key goes on from ----------------------

namespace
{

// What the user has to go on: what each part shows, the part selected (none
// past the year), and whether a refusal stands (its tip shows).
std::string viewOf(const DateTyping& typing)
{
    return shownText(typing) + " part " + std::to_string(int(typing.next())) + (typing.refusing() ? " refusing" : "");
}

struct ViewsSeen {
    // The view after a view and a key taken, with the keys that first gave it.
    std::map<std::string, std::pair<std::string, std::string>> after;
    std::string broken;
};

void typeOnFromEachView(
    const DateTyping& typing, std::string& keys, const std::string& alphabet, size_t longest, ViewsSeen& seen)
{
    if (keys.size() == longest)
        return;
    for (const char key : alphabet) {
        DateTyping next = typing;
        if (key == '<')
            next.takeBack();
        else
            next.type(QChar::fromLatin1(key));
        keys.push_back(key);
        if (key != '<' && typing.from() == DatePart::Day && next.from() == DatePart::Day) {
            const auto [it, first] = seen.after.try_emplace(viewOf(typing) + " then " + key, viewOf(next), keys);
            if (!first && it->second.first != viewOf(next) && seen.broken.empty())
                seen.broken = it->second.second + " shows " + it->second.first + ", " + keys + " shows " + viewOf(next)
                    + ", from " + viewOf(typing) + " alike";
        }
        typeOnFromEachView(next, keys, alphabet, longest, seen);
        keys.pop_back();
    }
}

} // namespace

// Every sequence of up to seven keys from "0", "2", "3", "5", "/" and
// Backspace typed into a box from the day: wherever two sequences leave the
// same on view, a digit or a separator typed after either, taken or refused,
// leaves the same on view again, so no key goes on from a digit out of view. Backspace takes
// back the last key, which the view need not tell; a stretch a separator
// first moves into the month reads its keys from there until they make a
// whole date. Over dates of months of 31 days: a day the month held lacks
// (31 over February) shows the date held until a month is typed.
TEST(DateTyping, WhatTheBoxShowsIsWhatTheNextKeyGoesOnFrom)
{
    for (const char* held : { "13/12/2026", "29/07/2026" }) {
        SCOPED_TRACE(held);
        ViewsSeen seen;
        std::string keys;
        typeOnFromEachView(
            DateTyping(dmy(held), DatePart::Day, kEarliest, kLatest, kTableToday), keys, "0235/<", 7, seen);
        EXPECT_GT(seen.after.size(), 100u);
        EXPECT_EQ(seen.broken, "");
    }
}

// --- Every short sequence of keys ----------------------------------------------

namespace
{

// A property of the typing and the first sequence of keys that breaks it,
// the shortest, then the first in the order of the alphabet.
struct Property {
    const char* name;
    std::string firstBroken;

    void check(bool kept, const std::string& keys)
    {
        if (!kept && (firstBroken.empty() || keys.size() < firstBroken.size()))
            firstBroken = keys;
    }
};

// What the box showed before a key that Backspace may take back.
struct Shown {
    QDate date;
    DatePart selected;
    DatePart from; // where the stretch began
    std::string text; // what each part shows
    bool refusing;
};

// What a key typed did, as the test reads it.
enum class Did { MovedOn, Taken, Refused };

// What the test itself reads from the keys, beside the typing: the stretch
// the keys typed since the last Left or Right make.
struct Reading {
    DateTyping typing;
    QDate held; // on view when the stretch began
    DatePart from; // where it began
    QString taken; // the keys typed and not refused nor taken back
    // Every key typed and not taken back, in turn: what it did, and what the
    // box showed before it.
    std::vector<std::pair<Did, Shown>> typed;

    bool refusing() const { return !typed.empty() && typed.back().first == Did::Refused; }
};

struct Properties {
    Property onView { "a date the box can hold is on view", {} };
    Property taken { "the keys taken are those typed, less the refused and those taken back", {} };
    Property outcome { "the date is the one the keys spell, the parts typed over the date held, or that date", {} };
    Property refusal { "while a refused key stands, the date kept is the whole date typed or the date held, and "
                       "the box shows what the keys before it showed",
        {} };
    Property backspace { "Backspace takes back one key: the box shows again all it showed before it", {} };
    Property counted { "as many keys stand as were typed and not taken back, one Backspace each", {} };
    Property del { "Delete takes back nothing but digits typed into the part selected, and the keys refused", {} };

    void expectKept() const
    {
        for (const Property* p : { &onView, &taken, &outcome, &refusal, &backspace, &counted, &del })
            EXPECT_EQ(p->firstBroken, "") << p->name;
    }
};

const QDate kPropertyHeld(2026, 2, 11);

Shown shownBy(const DateTyping& typing, DatePart from)
{
    return { typing.date(), typing.selected(), from, shownText(typing), typing.refusing() };
}

bool sameView(const Shown& a, const Shown& b)
{
    return a.date == b.date && a.selected == b.selected && a.text == b.text && a.refusing == b.refusing;
}

void checkAfter(Reading& r, char key, std::string& keys, Properties& properties)
{
    const Shown now = shownBy(r.typing, r.from);
    const QString takenBefore = r.taken;
    switch (key) {
    case '<': {
        const Shown expected = r.typed.empty() ? now : r.typed.back().second;
        r.typing.takeBack();
        if (!r.typed.empty()) {
            if (r.typed.back().first == Did::Taken)
                r.taken.chop(1);
            r.from = expected.from;
            r.typed.pop_back();
        }
        properties.backspace.check(sameView(shownBy(r.typing, r.from), expected), keys);
        break;
    }
    case '>':
        r.typing.clearPart();
        while (r.refusing())
            r.typed.pop_back();
        while (r.typing.keys().size() < r.taken.size()) {
            r.typed.pop_back();
            r.taken.chop(1);
        }
        break;
    case '{':
    case '}':
        r.typing.movePart(key == '{' ? -1 : +1);
        r.held = now.date;
        r.from = DatePart(std::clamp(int(now.selected) + (key == '{' ? -1 : 1), 0, int(DatePart::Year)));
        r.taken.clear();
        r.typed.clear();
        break;
    default: {
        const bool refusingBefore = r.refusing();
        if (!r.typing.type(QChar::fromLatin1(key))) {
            r.typed.emplace_back(Did::Refused, now);
        } else if (refusingBefore) {
            properties.refusal.check(false, keys);
        } else if (r.taken.isEmpty() && IsDateSeparator(QChar::fromLatin1(key))) {
            r.typed.emplace_back(Did::MovedOn, now);
            r.from = std::min(DatePart(int(r.from) + 1), DatePart::Year);
        } else {
            r.typed.emplace_back(Did::Taken, now);
            r.taken += QChar::fromLatin1(key);
        }
        break;
    }
    }
    const QDate date = r.typing.date();
    properties.onView.check(date.isValid() && date >= kEarliest && date <= kLatest, keys);
    properties.taken.check(r.typing.keys() == r.taken, keys);
    properties.counted.check(r.typing.keysTyped() == int(r.typed.size()), keys);
    const QDate whole = DateTyped(QDate(), DatePart::Day, r.taken, kTableToday).date;
    const QDate parts = DateTyped(r.held, r.from, r.taken, kTableToday).date;
    properties.outcome.check(date == r.held || date == whole || date == parts, keys);
    if (r.refusing()) {
        // On view: what the box showed before the first key refused.
        const auto first
            = std::find_if(r.typed.begin(), r.typed.end(), [](const auto& t) { return t.first == Did::Refused; });
        properties.refusal.check((date == r.held || date == whole) && shownText(r.typing) == first->second.text
                && r.typing.selected() == first->second.selected,
            keys);
    }
    if (key == '>') {
        const QStringView removed = QStringView(takenBefore).mid(r.taken.size());
        properties.del.check(takenBefore.startsWith(r.taken)
                && std::all_of(removed.begin(), removed.end(), [](QChar c) { return c.isDigit(); })
                && r.typing.selected() == now.selected && !r.typing.refusing(),
            keys);
    }
}

void typeEverySequence(
    const Reading& r, std::string& keys, const std::string& alphabet, size_t longest, Properties& properties)
{
    if (keys.size() == longest)
        return;
    for (const char key : alphabet) {
        Reading next = r;
        keys.push_back(key);
        checkAfter(next, key, keys, properties);
        typeEverySequence(next, keys, alphabet, longest, properties);
        keys.pop_back();
    }
}

void typeEverySequenceFromEachPart(const std::string& alphabet, size_t longest, const QDate& held = kPropertyHeld)
{
    Properties properties;
    for (const DatePart from : { DatePart::Day, DatePart::Month, DatePart::Year }) {
        const Reading start { DateTyping(held, from, kEarliest, kLatest, kTableToday), held, from, {}, {} };
        std::string keys = "from part " + std::to_string(int(from)) + ": ";
        const size_t prefix = keys.size();
        typeEverySequence(start, keys, alphabet, prefix + longest, properties);
    }
    properties.expectKept();
}

} // namespace

// Every sequence of up to eight keys from "0", "1", "3", "/" and Backspace
// ("<"), into a box holding 11/02/2026, from each part.
TEST(DateTyping, EverySequenceOfDigitsSeparatorsAndBackspaceKeepsTheRule)
{
    typeEverySequenceFromEachPart("013/<", 8);
}

// Every sequence of up to six keys from those and Delete (">"), Left ("{")
// and Right ("}").
TEST(DateTyping, EverySequenceWithDeleteAndTheArrowsKeepsTheRule)
{
    typeEverySequenceFromEachPart("013/<>{}", 6);
}

// Every sequence of up to seven keys from "0", "1", "3", "5", "/" and
// Backspace, into a box holding 12/12/2026, from each part: "5" after a "3"
// in the day or after "13" in the year is refused, and every Backspace shows
// again what the box showed before the key it takes back.
TEST(DateTyping, EverySequenceWithRefusedKeysAndBackspaceKeepsTheRule)
{
    typeEverySequenceFromEachPart("0135/<", 7, QDate(2026, 12, 12));
}
