// Saving and loading the report file of a large report through the file layer.
// Run: scripts/bench.sh --benchmark_filter=Report (or build-bench/bench/report_bench).
// Every benchmark fails when its run does not produce what it measures.
#include "BenchReport.h"
#include "ColdWarm.h"

#include "platform/FileSystem.h"
#include "report/AppContext.h"
#include "report/CSumbridge1Doc.h"
#include "report/Report.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string>

namespace
{

// A report with a summary text kept from a lodgement build, as a report
// saved after Generate holds one.
Report savedReport(int payees)
{
    // Starts from benchReport's payees and adds a fixed summary text, so the saved file also
    // carries that byte field.
    Report r = benchReport(payees);
    r.summaryText = QByteArrayLiteral("Contents of VESK.A01 File.\r\n\r\nVESK.A01 File Name = VESK2018.A01\r\n\r\n");
    return r;
}

// Saves the same report to one temporary path on every iteration and stops the run at the first
// failed save.
void ReportSave(benchmark::State& state)
{
    const int payees = int(state.range(0));
    BenchUi ui;
    LocalFileSystem files;
    AppContext context(ui, files);
    context.report() = savedReport(payees);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.vkrd"));
    for (auto _ : state) {
        if (!WriteReportFile(context, path)) {
            state.SkipWithError("the report was not saved");
            return;
        }
    }
    const qint64 bytes = QFileInfo(path).size();
    // The file must hold exactly as many bytes as StoreReport produces for the report.
    const qint64 expected = StoreReport(context.report()).size();
    if (bytes != expected) {
        const std::string why
            = QStringLiteral("the saved file holds %1 bytes, the report %2").arg(bytes).arg(expected).toStdString();
        state.SkipWithError(why.c_str());
        return;
    }
    state.counters["file_bytes"] = double(bytes);
    state.counters["payees"] = double(payees);
    state.SetComplexityN(payees);
}

void ReportLoad(benchmark::State& state, Start start)
{
    const int payees = int(state.range(0));
    BenchUi ui;
    LocalFileSystem files;
    AppContext context(ui, files);
    const Report original = savedReport(payees);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.vkrd"));
    // The file is written once, outside the timing, through the same file layer the load reads
    // from.
    if (!files.writeWhole(path, StoreReport(original)).ok()) {
        state.SkipWithError("the report to load was not written");
        return;
    }
    // A warm start reads the file once before timing, so no timed load is the first; a cold start
    // times the first read.
    if (start == Start::Warm)
        ReadReportFile(context, path);
    // Taken just before the timed loop, so what it reports afterwards covers the loads.
    const FaultCounter faults;
    for (auto _ : state) {
        state.PauseTiming();
        // Resets the report untimed, so each load starts from the same state rather than from the
        // previous load's result.
        ResetReportGlobals(context.report());
        state.ResumeTiming();
        const bool whole = ReadReportFile(context, path) == ReportRead::Whole;
        // A load counts only when it reads the file whole, shows no message and yields every
        // payee.
        if (!whole || !ui.messages.isEmpty() || context.report().payees.size() != size_t(payees)) {
            const std::string why = QStringLiteral("the load read %1 of %2 payees from %3 bytes (%4): %5")
                                        .arg(context.report().payees.size())
                                        .arg(payees)
                                        .arg(QFileInfo(path).size())
                                        .arg(whole ? QStringLiteral("whole") : QStringLiteral("not whole"))
                                        .arg(ui.messages.join(QStringLiteral(" | ")))
                                        .toStdString();
            state.SkipWithError(why.c_str());
            return;
        }
    }
    // The last load must equal the report that was saved, by the report's own equality.
    if (!(context.report() == original)) {
        const std::string why = QStringLiteral("the %1 payees loaded from %2 bytes differ from the report saved")
                                    .arg(context.report().payees.size())
                                    .arg(QFileInfo(path).size())
                                    .toStdString();
        state.SkipWithError(why.c_str());
        return;
    }
    state.counters["file_bytes"] = double(QFileInfo(path).size());
    state.counters["payees"] = double(context.report().payees.size());
    faults.report(state);
    state.SetComplexityN(payees);
}

} // namespace

BENCHMARK(ReportSave)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
// Cold runs exactly one iteration, so its time is that of the single first read.
BENCHMARK_CAPTURE(ReportLoad, cold, Start::Cold)
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// Warm runs as many iterations as the library chooses and fits a linear complexity over the three
// sizes.
BENCHMARK_CAPTURE(ReportLoad, warm, Start::Warm)
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
