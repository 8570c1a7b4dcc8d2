// The report every benchmark measures claims a payroll whose payees all pass
// Check All; a benchmark of it measures the failure path otherwise.

#include "bench/BenchReport.h"

#include "checks/CheckAll.h"
#include "platform/FileSystem.h"
#include "report/AppContext.h"
#include "report/CharChecks.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

TEST(BenchReport, EveryPayeePassesCheckAllWithTheCountsASavedReportHolds)
{
    // 1 is a lone INB payee; 1,000 holds every type in every variant the
    // generator makes (the cycles of 3, 5, 9, 11, 12 and 13).
    for (const int payees : { 1, 10, 1000 }) {
        SCOPED_TRACE(payees);
        ScriptedUi ui;
        LocalFileSystem files;
        AppContext context(ui, files);
        context.report() = benchReport(payees);
        const Report& report = context.report();
        EXPECT_EQ(report.payeeCount, payees);
        EXPECT_EQ(report.payeeCountText, QString::number(payees));
        EXPECT_EQ(report.payeesChecked, payees);

        CheckAllPayees(context);

        EXPECT_EQ(ui.texts(), QStringList { kCheckNoErrorsMessage });
        EXPECT_EQ(context.checkErrorCount, 0);
        ASSERT_EQ(int(report.payees.size()), payees);
        for (const auto& [id, payee] : report.payees)
            EXPECT_EQ(payee.checked, QStringLiteral("Yes"))
                << "payee " << id << " (" << qPrintable(payee.payeeType) << ")";
    }
}

// Past payee 271,183 the TFN's arithmetic no longer fits an int.
TEST(BenchReport, TfnsAreValidUpToTheHighestPayeeNumber)
{
    const struct {
        int from;
        int to;
    } ranges[] = { { 1, 2000 }, { 271000, 272000 }, { 999000, 1000000 } };
    for (const auto& range : ranges) {
        for (int id = range.from; id <= range.to; ++id) {
            const QString tfn = benchTfn(id);
            ASSERT_TRUE(CheckTFN(tfn)) << "payee " << id << ": " << qPrintable(tfn);
        }
    }
}
