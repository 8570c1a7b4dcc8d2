// A payee brought in by the tab-delimited import gets one verdict from
// Check All and from its own form opened and saved with nothing changed,
// and holds what that form takes from the report: INB and FEI the Lump Sum
// E accrual years, which no column carries.
#include "checks/FormAndCheckKit.h"
#include "payees/StoredPayeeKit.h"
#include "transfer/TransferTestKit.h"

#include <tuple>
#include <vector>

namespace {

using namespace transfer_test;

struct Row {
    const char* name;
    CCards payee;
    bool whole;         // in a report with payment summaries
    bool wholeFileOnly; // in a report of the lodgement file only
};

CCards withLumpSumE(CCards c, qint32 total, qint32 minus2, qint32 minus3, qint32 before)
{
    c.lumpE = total;
    c.lumpEYrMinus2 = minus2;
    c.lumpEYrMinus3 = minus3;
    c.lumpEPreYrMinus3 = before;
    return c;
}

// Payees of report year 2019, IDs 1, 2, ... in the order given.
std::vector<Row> rowsOf(const char* type)
{
    const CCards whole = storedPayee(0, type);
    CCards noSurname = whole;
    noSurname.surname.clear();
    CCards oneLetter = whole;
    oneLetter.surname = QStringLiteral("C"); // a warning: no "Ignore Warnings" comes with an import
    std::vector<Row> rows{
        {"whole", whole, true, true},
        {"no surname", noSurname, false, false},
        {"one-letter surname", oneLetter, false, false},
    };
    if (QByteArrayView(type) == "INB" || QByteArrayView(type) == "FEI") {
        rows.push_back({"Lump Sum E with its accruals", withLumpSumE(whole, 1300, 300, 400, 600), true, true});
        rows.push_back({"Lump Sum E alone", withLumpSumE(whole, 1300, 0, 0, 0), false, true});
        rows.push_back({"Lump Sum E below the least", withLumpSumE(whole, 1000, 1000, 0, 0), false, false});
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].payee.payeeId = qint32(i + 1);
    return rows;
}

const char* const kTypes[] = {"INB", "FEI", "BUS", "ETP", "PEN", "SLS", "DAS"};

class ImportedPayeeVerdicts : public TransferTest,
                              public ::testing::WithParamInterface<std::tuple<const char*, bool>> {
protected:
    ImportedPayeeVerdicts() { setYear(2019); }

    // The rows as the export writes them, read by the import into this
    // report: what a user moving payees from one report to another does.
    QByteArray importRows(const char* type, const std::vector<Row>& rows)
    {
        Report written = report();
        for (const Row& row : rows)
            written.payees[row.payee.payeeId] = row.payee;
        const TabLayout& layout = tabLayout(*PayeeTypeFromCode(QString::fromLatin1(type)));
        const QByteArray file = TabDelimitedExportBytes(written, layout);
        EXPECT_EQ(ImportTabDelimitedBytes(context, layout, QStringLiteral("payees.txt"), file), int(rows.size()));
        return file;
    }
};

TEST_P(ImportedPayeeVerdicts, CheckAllAndTheFormSavedUnchangedAgree)
{
    const auto [type, fileOnly] = GetParam();
    report().a01FileOnly = fileOnly ? 1 : 0;
    const std::vector<Row> rows = rowsOf(type);
    importRows(type, rows);

    // Nothing was left for the form to fill: a whole payee is kept as imported.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        expectOneVerdict(report(), row.payee.payeeId, fileOnly ? row.wholeFileOnly : row.whole);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryType, ImportedPayeeVerdicts,
                         ::testing::Combine(::testing::ValuesIn(kTypes), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param))
                                 + (std::get<1>(info.param) ? "FileOnly" : "WithSummaries");
                         });

TEST_F(ImportedPayeeVerdicts, AnInbLumpSumEOf1300IsWholeToBothWithTheYearsOfTheReport)
{
    const std::vector<Row> rows = rowsOf("INB");
    importRows("INB", rows);
    const qint32 id = 4;
    ASSERT_EQ(rows[3].payee.lumpE, 1300);

    const CCards& imported = report().payees.at(id);
    EXPECT_EQ(imported.spare1, QStringLiteral("2017"));
    EXPECT_EQ(imported.spare2, QStringLiteral("2016"));
    for (const Verdict& v : {checkAllVerdict(report(), id), formVerdict(report(), id)}) {
        EXPECT_TRUE(v.whole);
        EXPECT_EQ(v.record.spare1, QStringLiteral("2017"));
        EXPECT_EQ(v.record.spare2, QStringLiteral("2016"));
    }
}

// The years are the report's, not the file's: the same file into a report
// of another year takes that year's.
TEST_F(ImportedPayeeVerdicts, TheYearsFollowTheReportImportedInto)
{
    setYear(2016);
    importRows("FEI", {{"any", withLumpSumE(storedPayee(1, "FEI"), 1300, 300, 400, 600), true, true}});
    EXPECT_EQ(report().payees.at(1).spare1, QStringLiteral("2014"));
    EXPECT_EQ(report().payees.at(1).spare2, QStringLiteral("2013"));
}

// What the user did: export, import into a new report, open each payee and
// save it unchanged, export again. The years stay in the report; the file
// has no column for them and comes out as it went in.
TEST_F(ImportedPayeeVerdicts, AnInbExportImportedSavedAndExportedAgainIsTheSameFile)
{
    const std::vector<Row> rows = rowsOf("INB");
    const QByteArray imported = importRows("INB", rows);
    for (const Row& row : rows) {
        const Verdict form = formVerdict(report(), row.payee.payeeId);
        if (form.whole)
            report().payees[row.payee.payeeId] = form.record;
    }
    EXPECT_EQ(report().payees.at(4).checked, QStringLiteral("Yes"));
    EXPECT_EQ(TabDelimitedExportBytes(report(), kInbTabLayout), imported);
}

} // namespace
