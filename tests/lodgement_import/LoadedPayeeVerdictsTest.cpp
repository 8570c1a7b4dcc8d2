// A payee read from a lodgement file by Load Data gets one verdict from
// Check All and from its own form opened and saved with nothing changed,
// and holds what that form takes from the report: INB and FEI the Lump Sum
// E accrual years, which no record carries.
#include "checks/FormAndCheckKit.h"
#include "lodgement/LodgementWriter.h"
#include "lodgement_import/LodgementFixtures.h"
#include "lodgement_import/LodgementReader.h"
#include "payees/StoredPayeeKit.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

struct Case {
    const char* name;
    CCards payee;
    bool whole; // in a report with payment summaries
    bool wholeFileOnly; // in a report of the lodgement file only
};

// Payees of report year 2019, one of each type that its form stores as it
// stands, and those the file cannot bring in whole: a Lump Sum E arrives
// without its accruals, so it adds up only where the report is of the
// lodgement file alone.
std::vector<Case> cases()
{
    std::vector<Case> all;
    for (const char* type : { "INB", "FEI", "BUS", "ETP", "PEN", "SLS", "DAS" })
        all.push_back({ type, storedPayee(0, type), true, true });
    for (const char* type : { "INB", "FEI" }) {
        CCards lumpSumE = storedPayee(0, type);
        lumpSumE.lumpE = 1300;
        all.push_back({ "Lump Sum E", lumpSumE, false, true });
    }
    CCards noSurname = storedPayee(0, "INB");
    noSurname.surname.clear();
    all.push_back({ "no surname", noSurname, false, false });
    return all;
}

// The file the lodgement writer makes of the payees, in the order given.
QByteArray lodgementFileOf(const std::vector<Case>& payees)
{
    Report report;
    report.reportYear = QStringLiteral("2019");
    report.reportYearNumber = 2019;
    QList<QByteArray> records;
    for (const Case& c : payees)
        records << buildRecord(
            payeeRecordLayout(*payeeTypeOf(c.payee.payeeType), 2019), RecordSource { report, &c.payee });
    return fixture::file(records, "2019");
}

class LoadedPayeeVerdicts : public ::testing::TestWithParam<bool>
{
};

TEST_P(LoadedPayeeVerdicts, CheckAllAndTheFormSavedUnchangedAgree)
{
    const bool fileOnly = GetParam();
    const std::vector<Case> all = cases();
    Report report;
    ScriptedUi ui;
    ASSERT_TRUE(LoadLodgementFile(report, ui, lodgementFileOf(all)));
    report.a01FileOnly = fileOnly ? 1 : 0;
    ASSERT_EQ(report.payees.size(), all.size());

    // Load Data gives the IDs 1, 2, ... in record order.
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Case& c = all[i];
        SCOPED_TRACE(c.payee.payeeType.toStdString() + " " + c.name);
        const qint32 id = qint32(i + 1);
        ASSERT_EQ(report.payees.at(id).payeeType, c.payee.payeeType);
        expectOneVerdict(report, id, fileOnly ? c.wholeFileOnly : c.whole);
    }
}

INSTANTIATE_TEST_SUITE_P(Reports, LoadedPayeeVerdicts, ::testing::Bool(),
    [](const auto& info) { return std::string(info.param ? "FileOnly" : "WithSummaries"); });

TEST(LoadedPayeeYears, AnInbOrFeiPayeeTakesTheYearsOfTheFilesYear)
{
    for (const char* year : { "2016", "2019" }) {
        SCOPED_TRACE(year);
        Report report;
        ScriptedUi ui;
        const QList<QByteArray> records { fixture::payeeRecord("DINB", {}), fixture::payeeRecord("DFEI", {}) };
        ASSERT_TRUE(LoadLodgementFile(report, ui, fixture::file(records, year)));
        const int y = QByteArray(year).toInt();
        for (const qint32 id : { 1, 2 }) {
            EXPECT_EQ(report.payees.at(id).spare1, QString::number(y - 2));
            EXPECT_EQ(report.payees.at(id).spare2, QString::number(y - 3));
        }
    }
}

} // namespace
