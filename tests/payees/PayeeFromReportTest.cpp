// What a payee form takes from the report, and how a payee brought in from
// a file is completed with it.
#include "payees/PayeeFromReport.h"

#include <gtest/gtest.h>

namespace
{

struct YearCase {
    const char* reportYear;
    const char* minus2;
    const char* minus3;
};

TEST(LumpSumEAccrualYears, AreTheReportYearLessTwoAndThree)
{
    const YearCase cases[] = {
        { "2018", "2016", "2015" },
        { "2012", "2010", "2009" },
        { "2027", "2025", "2024" },
        // Outside the years the program knows, the form shows none.
        { "2011", "", "" },
        { "2028", "", "" },
        { "", "", "" },
        { " 2018", "", "" },
        { "18", "", "" },
    };
    for (const YearCase& c : cases) {
        SCOPED_TRACE(c.reportYear);
        const AccrualYears years = LumpSumEAccrualYears(QString::fromLatin1(c.reportYear));
        EXPECT_EQ(years.minus2, QString::fromLatin1(c.minus2));
        EXPECT_EQ(years.minus3, QString::fromLatin1(c.minus3));
    }
}

CCards payeeOf(const char* type, const char* spare1, const char* spare2)
{
    CCards c;
    c.payeeType = QString::fromLatin1(type);
    c.spare1 = QString::fromLatin1(spare1);
    c.spare2 = QString::fromLatin1(spare2);
    return c;
}

TEST(CompleteFromReport, FillsOnlyTheEmptyYearsOfInbAndFei)
{
    struct Case {
        CCards before;
        const char* spare1;
        const char* spare2;
    } const cases[] = {
        { payeeOf("INB", "", ""), "2017", "2016" },
        { payeeOf("FEI", "", ""), "2017", "2016" },
        // A year the payee holds is kept, whatever it is.
        { payeeOf("INB", "2001", ""), "2001", "2016" },
        { payeeOf("FEI", "", "x"), "2017", "x" },
        // Other types keep other things there (an SLS recipient): untouched.
        { payeeOf("SLS", "", ""), "", "" },
        { payeeOf("DAS", "", ""), "", "" },
        { payeeOf("PEN", "", ""), "", "" },
        { payeeOf("BUS", "", ""), "", "" },
        { payeeOf("ETP", "", ""), "", "" },
        { payeeOf("inb", "", ""), "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.payeeType.toStdString() + " '" + c.before.spare1.toStdString() + "' '"
            + c.before.spare2.toStdString() + "'");
        CCards after = c.before;
        CompleteFromReport(after, QStringLiteral("2019"));
        CCards expected = c.before;
        expected.spare1 = QString::fromLatin1(c.spare1);
        expected.spare2 = QString::fromLatin1(c.spare2);
        EXPECT_EQ(after, expected);
    }
}

TEST(CompleteFromReport, LeavesTheYearsEmptyWhileTheReportHasNoYear)
{
    CCards c = payeeOf("INB", "", "");
    CompleteFromReport(c, QString());
    EXPECT_EQ(c, payeeOf("INB", "", ""));
}

TEST(MoveToReportYear, GivesInbAndFeiTheYearsOfTheNewYearWhateverTheyHeld)
{
    struct Case {
        CCards before;
        const char* reportYear;
        const char* spare1;
        const char* spare2;
    } const cases[] = {
        { payeeOf("INB", "2023", "2022"), "2026", "2024", "2023" },
        { payeeOf("FEI", "2023", "2022"), "2026", "2024", "2023" },
        { payeeOf("INB", "2023", "2022"), "2024", "2022", "2021" },
        { payeeOf("FEI", "", ""), "2012", "2010", "2009" },
        { payeeOf("INB", "1999", "x"), "2027", "2025", "2024" },
        // The same year again: the years it shows.
        { payeeOf("FEI", "2016", "2015"), "2018", "2016", "2015" },
        // Outside the years the program knows the forms show and store none.
        { payeeOf("INB", "2023", "2022"), "2031", "", "" },
        { payeeOf("FEI", "2023", "2022"), "", "", "" },
        // Other types keep other things there (an SLS recipient): untouched.
        { payeeOf("SLS", "N/A", ""), "2026", "N/A", "" },
        { payeeOf("DAS", "", "x"), "2026", "", "x" },
        { payeeOf("PEN", "2023", "2022"), "2026", "2023", "2022" },
        { payeeOf("BUS", "", ""), "2026", "", "" },
        { payeeOf("ETP", "", ""), "2026", "", "" },
        { payeeOf("inb", "2023", "2022"), "2026", "2023", "2022" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.payeeType.toStdString() + " '" + c.before.spare1.toStdString() + "' '"
            + c.before.spare2.toStdString() + "' to " + c.reportYear);
        CCards after = c.before;
        after.lumpE = after.lumpEYrMinus2 = 1300;
        after.startYear = QStringLiteral("2024");
        CCards expected = after;
        MoveToReportYear(after, QString::fromLatin1(c.reportYear));
        expected.spare1 = QString::fromLatin1(c.spare1);
        expected.spare2 = QString::fromLatin1(c.spare2);
        EXPECT_EQ(after, expected);
    }
}

} // namespace
