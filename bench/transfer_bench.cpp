// Importing and exporting tab-delimited files of many payees, one run per
// payee type. Run: scripts/bench.sh --benchmark_filter=Tab (or build-bench/bench/transfer_bench).

#include "platform/FileSystem.h"
#include "platform/UserInterface.h"
#include "report/AppContext.h"
#include "report/FieldHelpers.h"
#include "transfer/TabDelimitedExport.h"
#include "transfer/TabDelimitedImport.h"
#include "transfer/TabLayout.h"

#include <QTemporaryDir>

#include "ColdWarm.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <string>

namespace {

// Every import and export uses this many payees, whatever the type.
constexpr int kPayees = 100000;

// Answers every file dialog with one path and counts what it is told.
class BenchUi : public UserInterface {
public:
    // Both file dialogs return this path, even when it was never set.
    QString file;
    int messages = 0;
    QString lastMessage;

    Answer message(const QString& text, MessageButtons, MessageIcon) override
    {
        ++messages;
        // Keeps only the latest text; the export check compares it to Saved.
        lastMessage = text;
        return Answer::Ok;
    }
    std::optional<QString> openFileName(const FileDialogRequest&) override { return file; }
    std::optional<QString> saveFileName(const FileDialogRequest&) override { return file; }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return std::nullopt; }
    bool setClipboardText(const QString&) override { return true; }
    bool openUrl(const QString&) override { return true; }
    int runDialog(const QString&) override { return 0; }
    void beginWaitCursor() override {}
    void endWaitCursor() override {}
};

// range(0) indexes kPayeeTypes; the registrations pass 0 to 6.
PayeeType typeOf(const benchmark::State& state)
{
    return kPayeeTypes[std::size_t(state.range(0))];
}

// Payees of the type with a value in every column the layout carries.
Report reportOf(const TabLayout& layout, int payees)
{
    Report r;
    r.reportYear = QStringLiteral("2018");
    r.priorYear = QStringLiteral("2017");
    r.reportYearNumber = 2018;
    // The layout's type code is read as Latin-1 bytes of its given size.
    const QString typeCode = QString::fromLatin1(layout.typeCode.data(), qsizetype(layout.typeCode.size()));
    for (int id = 1; id <= payees; ++id) {
        CCards p;
        p.payeeId = id;
        p.payeeType = typeCode;
        for (const TabColumn& column : layout.columns) {
            // Number columns get 1000 + id % 50000; for example, ID 1 gives 1001 and ID 50000
            // gives 1000.
            if (column.kind == TabColumnKind::Number)
                column.numberOf(p) = 1000 + id % 50000;
            else if (column.kind == TabColumnKind::Text && !column.codes && column.yearRule == TabYearRule::None)
                column.textOf(p) = (column.steps & kPad) ? QStringLiteral("07")
                                                          : QStringLiteral("TEXT %1").arg(id % 977);
        }
        // Set after the columns, so it replaces whatever a column wrote to the TFN.
        p.tfn = QStringLiteral("123456782");
        r.payees[id] = p;
    }
    return r;
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Treats ru_maxrss as kilobytes, as Linux reports it, so dividing by 1024 gives megabytes; the
    // figure is the process's peak so far.
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_TabImport(benchmark::State& state, Start start)
{
    const TabLayout& layout = tabLayout(typeOf(state));
    // The file bytes are built once from an export of the same layout and converted to UTF-8
    // before any timing.
    const QByteArray bytes = UTF16toUTF8(BuildTabDelimitedExport(reportOf(layout, kPayees), layout));
    BenchUi ui;
    LocalFileSystem files;
    int imported = 0;
    // A warm start imports once into a throwaway context first.
    if (start == Start::Warm) {
        AppContext context(ui, files);
        context.report().reportYearNumber = 2018;
        ImportTabDelimitedBytes(context, layout, QStringLiteral("export.txt"), bytes);
    }
    const FaultCounter faults;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh context is built untimed for each iteration, so only the import itself is timed.
        auto context = std::make_unique<AppContext>(ui, files);
        context->report().reportYearNumber = 2018;
        state.ResumeTiming();
        imported = ImportTabDelimitedBytes(*context, layout, QStringLiteral("export.txt"), bytes);
        state.PauseTiming();
        // Every payee must be both counted by the import and present in the report.
        if (imported != kPayees || int(context->report().payees.size()) != kPayees) {
            const std::string why = QStringLiteral("the import of %1 bytes added %2 of %3 payees (the report holds %4)")
                                        .arg(bytes.size())
                                        .arg(imported)
                                        .arg(kPayees)
                                        .arg(context->report().payees.size())
                                        .toStdString();
            state.SkipWithError(why.c_str());
            return;
        }
        // Destroyed while timing is paused, so freeing 100000 payees is not counted.
        context.reset();
        state.ResumeTiming();
    }
    state.SetLabel(std::string(layout.typeCode));
    state.counters["payees"] = imported;
    state.counters["file_MB"] = double(bytes.size()) / 1e6;
    state.counters["peak_RSS_MB"] = peakMegabytes();
    faults.report(state);
}

void BM_TabExport(benchmark::State& state)
{
    const TabLayout& layout = tabLayout(typeOf(state));
    QTemporaryDir dir;
    BenchUi ui;
    ui.file = dir.path() + QStringLiteral("/export.txt");
    LocalFileSystem files;
    AppContext context(ui, files);
    context.report() = reportOf(layout, kPayees);
    QByteArray written;
    for (auto _ : state) {
        // Saves to ui.file, the path the save dialog answers with; the file is read back untimed
        // for the checks.
        ExportTabDelimited(context, typeOf(state));
        state.PauseTiming();
        files.readAll(ui.file, written);
        state.ResumeTiming();
    }
    // The file must hold kPayees + 19 newlines (100019 here), and the last message must be Saved.
    if (ui.lastMessage != QStringLiteral("Saved.") || written.count('\n') != kPayees + 19) {
        const std::string why = QStringLiteral("the export wrote %1 bytes in %2 lines, not %3 lines: %4")
                                    .arg(written.size())
                                    .arg(written.count('\n'))
                                    .arg(kPayees + 19)
                                    .arg(ui.lastMessage)
                                    .toStdString();
        state.SkipWithError(why.c_str());
        return;
    }
    state.SetLabel(std::string(layout.typeCode));
    state.counters["payees"] = kPayees;
    state.counters["file_MB"] = double(written.size()) / 1e6;
    state.counters["peak_RSS_MB"] = peakMegabytes();
}

} // namespace

// One cold iteration for each of the seven payee types.
BENCHMARK_CAPTURE(BM_TabImport, cold, Start::Cold)->DenseRange(0, 6)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TabImport, warm, Start::Warm)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabExport)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
