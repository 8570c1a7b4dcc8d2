// Check All over a report of payees of every type, and the Data Review
// opening over the checked report.
#include "BenchReport.h"

#include "checks/CheckAll.h"
#include "checks/DataReviewForm.h"
#include "payees/Totals.h"
#include "platform/FileSystem.h"
#include "report/AppContext.h"
#include "widgets/SortListModel.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

void CheckAll(benchmark::State& state)
{
    const int payees = int(state.range(0));
    BenchUi ui;
    LocalFileSystem files;
    AppContext context(ui, files);
    // Kept unchanged; only source, the copy made from it, is altered.
    const Report original = benchReport(payees);
    // A tenth of the payees lose their surname, so the run holds failures too;
    // every other payee of the report passes.
    Report source = original;
    // n counts payees in map order, so the 10th, 20th and so on lose their surname. Each
    // registered size is a multiple of 10, so exactly payees / 10 payees lose it, matching
    // madeToFail.
    int n = 0;
    for (auto& [id, payee] : source.payees) {
        if (++n % 10 == 0)
            payee.surname.clear();
    }
    const qint64 madeToFail = payees / 10;
    qint64 passed = 0;
    qint64 failed = 0;
    qint64 failedOthers = 0;
    // The unchecked report is restored and the messages cleared while timing is paused, so each
    // timed run checks the same input and only CheckAllPayees is measured.
    for (auto _ : state) {
        state.PauseTiming();
        context.report() = source;
        ui.messages.clear();
        state.ResumeTiming();
        CheckAllPayees(context);
        state.PauseTiming();
        passed = failed = failedOthers = 0;
        // "Yes" counts as passed and "Error" as failed; any other value counts as neither, which
        // the total test below catches. failedOthers counts failures among payees whose source
        // surname was intact.
        for (const auto& [id, payee] : context.report().payees) {
            if (payee.checked == QLatin1String("Yes")) {
                ++passed;
            } else if (payee.checked == QLatin1String("Error")) {
                ++failed;
                if (!source.payees.at(id).surname.isEmpty())
                    ++failedOthers;
            }
        }
        state.ResumeTiming();
    }
    state.counters["passed"] = double(passed);
    state.counters["failed"] = double(failed);
    // The run must end on one of the two closing messages.
    const bool answered = !ui.messages.isEmpty()
        && (ui.messages.last() == kCheckErrorsMessage || ui.messages.last() == kCheckNoErrorsMessage);
    // A miscount, a missing closing message, or a failure outside the made-to-fail tenth turns the
    // run into an error instead of a timing.
    if (passed + failed != payees || !answered || failed != madeToFail || failedOthers != 0) {
        const std::string why = QStringLiteral("of %1 payees, %2 passed and %3 failed, %4 of them not made to fail "
                                               "(%5 made to fail); %6")
                                    .arg(payees)
                                    .arg(passed)
                                    .arg(failed)
                                    .arg(failedOthers)
                                    .arg(madeToFail)
                                    .arg(answered ? QStringLiteral("the closing message was shown")
                                                  : QStringLiteral("no closing message"))
                                    .toStdString();
        state.SkipWithError(why.c_str());
    }
}
// Each size builds its own report; times are reported in milliseconds.
BENCHMARK(CheckAll)->Arg(10'000)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void DataReviewOpen(benchmark::State& state)
{
    const int payees = int(state.range(0));
    BenchUi ui;
    LocalFileSystem files;
    AppContext context(ui, files);
    context.report() = benchReport(payees);
    SortListModel list(context);
    DataReviewForm form(context, list);
    // Each iteration reopens the form over the same report. The row count and reviewCount tested
    // below come from the last open.
    for (auto _ : state)
        form.open();
    state.counters["rows"] = double(list.rowCount());
    // Every payee must appear as one row and be counted by the review.
    if (list.rowCount() != payees || context.report().reviewCount != payees) {
        const std::string why = QStringLiteral("the Data Review listed %1 rows and counted %2 of %3 payees")
                                    .arg(list.rowCount())
                                    .arg(context.report().reviewCount)
                                    .arg(payees)
                                    .toStdString();
        state.SkipWithError(why.c_str());
    }
}
BENCHMARK(DataReviewOpen)->Arg(10'000)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The Totals dialog's sums over a report of every type.
void Totals(benchmark::State& state)
{
    const int payees = int(state.range(0));
    const Report report = benchReport(payees);
    qint64 tax = 0;
    // The reference tax sum is taken once, outside the timed loop, to compare with ComputeTotals.
    for (const auto& [id, payee] : report.payees)
        tax += payee.taxWithheld;
    PayeeTotals totals;
    for (auto _ : state) {
        totals = ComputeTotals(report.payees);
        // Stops the compiler from discarding a result that is otherwise unused inside the loop.
        benchmark::DoNotOptimize(totals);
    }
    // The seven per-type counts must add up to every payee.
    const qint64 counted = totals.inbCount + totals.etpCount + totals.busCount + totals.feiCount + totals.penCount
        + totals.slsCount + totals.dasCount;
    state.counters["payees"] = double(counted);
    state.counters["totalTax"] = double(totals.totalTax);
    if (counted != payees || totals.totalTax != tax) {
        const std::string why = QStringLiteral("the totals counted %1 of %2 payees and a tax of %3 for %4")
                                    .arg(counted)
                                    .arg(payees)
                                    .arg(totals.totalTax)
                                    .arg(tax)
                                    .toStdString();
        state.SkipWithError(why.c_str());
    }
}
BENCHMARK(Totals)->Arg(10'000)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
