// The Payee List of a large report: opening it, a header-click sort, Copy and
// the refill after an edit, through the list's logic and through the dialog
// itself; the refill beside a plain Qt model and tree view.
// Run: scripts/bench.sh --benchmark_filter=PayeeList (or build-bench/bench/payees_bench).

#include "lodgement/PdfServices.h"
#include "payees/PayeeListForm.h"
#include "payees/PayeeRows.h"
#include "payees/PayeeServices.h"
#include "payees/dialogs/CPayeeList.h"
#include "platform/FileSystem.h"
#include "platform/UserInterface.h"
#include "report/AppContext.h"
#include "widgets/CSortListCtrl.h"
#include "widgets/SortListCompare.h"
#include "widgets/SortListModel.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace
{

// Answers every message with Ok and counts it, cancels every file and folder dialog, and keeps the
// clipboard text, so the list runs without a person and its Copy can be checked.
class SilentUi : public UserInterface
{
public:
    Answer message(const QString&, MessageButtons, MessageIcon) override
    {
        ++messages;
        return Answer::Ok;
    }
    std::optional<QString> openFileName(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> saveFileName(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return std::nullopt; }
    bool setClipboardText(const QString& text) override
    {
        clipboard = text;
        return true;
    }
    bool openUrl(const QString&) override { return true; }
    int runDialog(const QString&) override { return 0; }
    void beginWaitCursor() override { }
    void endWaitCursor() override { }

    int messages = 0;
    // The text of the latest setClipboardText call, replaced on each call.
    QString clipboard;
};

// Surnames in no order: letters drawn from the ID, mixed case, some
// outside ASCII, as an imported payroll gives them.
QString surnameOf(int id)
{
    static const char16_t letters[] = u"abcdefghijklmnopqrstuvwxyzéö";
    QString name;
    // The ID is scrambled by a multiply and then stepped as a linear congruential sequence, so the
    // same ID always gives the same name; restoring an edited surname relies on that.
    unsigned x = unsigned(id) * 2654435761u;
    // The first letter is an uppercase A to Z chosen by x % 26.
    name += QChar(char16_t(u'A' + x % 26));
    for (int i = 0; i < 7; ++i) {
        x = x * 1103515245u + 12345u;
        // The table holds 28 characters, the 26 ASCII letters plus two accented ones, so % 28
        // never reaches the terminating null; every name is 8 characters long.
        name += QChar(letters[(x >> 16) % 28]);
    }
    return name;
}

// Adds payees with IDs 1 to payees into the report's payee map keyed by ID, each with the same
// type, first name and TFN and a payroll number built from its ID.
void fillReport(AppContext& context, int payees)
{
    Report& r = context.report();
    r.reportYear = QStringLiteral("2019");
    for (int id = 1; id <= payees; ++id) {
        CCards c;
        c.payeeId = id;
        c.payeeType = QStringLiteral("INB");
        c.payrollNo = QStringLiteral("E%1").arg(id);
        c.surname = surnameOf(id);
        c.firstName = QStringLiteral("Given");
        c.tfn = QStringLiteral("123456782");
        // One ID in ten gets Error and the rest Yes; for example, 100 payees give 10 marked Error.
        c.checked = id % 10 ? QStringLiteral("Yes") : QStringLiteral("Error");
        r.payees[id] = c;
    }
}

// The rows are in order by `column` (ascending) under the list's own comparison.
bool sortedBy(const SortListModel& list, int column)
{
    // Copies the shown rows and asks SortedRowOrder for the order they would take sorted ascending
    // by column; only the identity order 0, 1, 2, ... means they already are.
    std::vector<QStringList> rows = list.rows();
    const std::vector<int> order = SortedRowOrder(rows, column, true);
    for (int i = 0; i < int(order.size()); ++i)
        if (order[i] != i)
            return false;
    return true;
}

// ui and files are declared before context so they are built first; the constructor hands context
// references to both.
struct World {
    explicit World(int payees)
        : context(ui, files)
    {
        fillReport(context, payees);
    }
    SilentUi ui;
    LocalFileSystem files;
    AppContext context;
};

void PayeeListOpen(benchmark::State& state)
{
    const int n = int(state.range(0));
    World w(n);
    SortListModel list(w.context);
    PayeeListForm form(w.context, list, noPayeeServices(), noPdfServices());
    // The same form is opened again on each iteration; the checks after the loop see the result of
    // the last open.
    for (auto _ : state)
        form.open();
    if (list.rowCount() != n || w.context.report().payeeCount != n || list.rowText(0, 0) != QStringLiteral("1"))
        state.SkipWithError("the list does not show every payee in ID order");
    state.counters["rows"] = list.rowCount();
    state.counters["checked"] = w.context.report().payeesChecked;
}

void PayeeListSortBySurname(benchmark::State& state)
{
    const int n = int(state.range(0));
    World w(n);
    SortListModel list(w.context);
    PayeeListForm form(w.context, list, noPayeeServices(), noPdfServices());
    form.open();
    for (auto _ : state) {
        state.PauseTiming();
        // Put back in ID order outside the timing, so every timed click on Surname starts from the
        // same order rather than from the previous sort.
        list.SortColumn(0, true);
        state.ResumeTiming();
        list.OnColumnClick(3);
    }
    if (list.rowCount() != n || !sortedBy(list, 3))
        state.SkipWithError("the rows are not in Surname order");
    state.counters["rows"] = list.rowCount();
}

void PayeeListCopy(benchmark::State& state)
{
    const int n = int(state.range(0));
    World w(n);
    SortListModel list(w.context);
    PayeeListForm form(w.context, list, noPayeeServices(), noPdfServices());
    form.open();
    // Sorted by Surname first, so the check after the loop can look for row 0's surname between
    // two tabs.
    list.OnColumnClick(3);
    for (auto _ : state)
        form.OnBnClickedCopy();
    const QString& text = w.ui.clipboard;
    // The clipboard must hold n + 2 CRLF line ends (10002 for n = 10000), and no message may have
    // been shown.
    if (w.ui.messages != 0 || text.count(QStringLiteral("\r\n")) != n + 2
        || !text.contains(QStringLiteral("\t") + list.rowText(0, 3) + QStringLiteral("\t")))
        state.SkipWithError("the clipboard does not hold every row");
    state.counters["rows"] = n;
    state.counters["bytes"] = double(text.toUtf8().size());
}

// The dialog as the user meets it: built, filled, sorted by ID and shown.
void PayeeListDialogOpen(benchmark::State& state)
{
    const int n = int(state.range(0));
    World w(n);
    int shown = 0;
    for (auto _ : state) {
        // Built, shown and processed inside the timing and destroyed at the end of each iteration;
        // only the hide is left untimed.
        CPayeeList dialog(w.context, noPayeeServices(), noPdfServices());
        dialog.show();
        // Lets the show's layout and paint events run while timed.
        QApplication::processEvents();
        shown = dialog.list()->rowCount();
        state.PauseTiming();
        dialog.hide();
        state.ResumeTiming();
    }
    if (shown != n)
        state.SkipWithError("the dialog does not list every payee");
    state.counters["rows"] = shown;
}

// A click on the "Surname" heading of the shown dialog.
void PayeeListDialogSort(benchmark::State& state)
{
    const int n = int(state.range(0));
    World w(n);
    CPayeeList dialog(w.context, noPayeeServices(), noPdfServices());
    dialog.show();
    QApplication::processEvents();
    CSortListCtrl* list = dialog.list();
    for (auto _ : state) {
        state.PauseTiming();
        // Back to ID order with its events processed outside the timing, so each timed header
        // click sorts the same starting order.
        list->SortColumn(0, true);
        QApplication::processEvents();
        state.ResumeTiming();
        // Emits the header's sectionClicked signal for column 3 directly, then processes the
        // events it queues.
        emit list->header()->sectionClicked(3);
        QApplication::processEvents();
    }
    if (list->rowCount() != n || !sortedBy(list->rows(), 3))
        state.SkipWithError("the shown rows are not in Surname order");
    state.counters["rows"] = list->rowCount();
}

// The payee form of an edit, as the user leaves it: the surname changed.
class EditingUi : public SilentUi
{
public:
    // Set after the AppContext is built and before any edit; runDialog dereferences it.
    AppContext* context = nullptr;
    int edits = 0;

    // Stands in for the payee form: it changes the surname of the current payee and returns 1.
    int runDialog(const QString&) override
    {
        CCards& payee = context->report().payees.at(context->currentPayeeKey);
        // Toggles between Edited and the generated surname, so every run changes the surname;
        // after an odd number of edits it reads Edited.
        payee.surname = payee.surname == QLatin1String("Edited") ? surnameOf(payee.payeeId) : QStringLiteral("Edited");
        ++edits;
        return 1;
    }
};

// The least a Qt list of these rows can be: texts by row and column, reset
// whole when the rows change.
class PlainRows : public QAbstractTableModel
{
public:
    // A flat table: only the invisible root has children.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kPayeeListColumns; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        // QStringList::value gives an empty string for a column that a row lacks.
        return m_rows[size_t(index.row())].value(index.column());
    }
    // Takes the rows by value and resets the whole model, so the view rebuilds everything it
    // shows.
    void fill(std::vector<QStringList> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    const std::vector<QStringList>& rows() const { return m_rows; }

private:
    std::vector<QStringList> m_rows;
};

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One payee edited from the shown dialog (ticked, Edit, the form saved): the
// list is refilled from the payee map. Beside it, in the same iteration, a
// plain model shown in a plain tree view is filled with the same rows from
// the same map; `ratio` is the refill's time over the plain fill's.
void PayeeListRefillAfterEdit(benchmark::State& state)
{
    const int n = int(state.range(0));
    EditingUi ui;
    LocalFileSystem files;
    AppContext context(ui, files);
    ui.context = &context;
    fillReport(context, n);
    CPayeeList dialog(context, noPayeeServices(), noPdfServices());
    dialog.show();
    QApplication::processEvents();
    CSortListCtrl* list = dialog.list();
    // Finds the button by its object name; without it there is nothing to click, so the run stops.
    QPushButton* edit = dialog.findChild<QPushButton*>(QStringLiteral("edit"));
    if (!edit) {
        state.SkipWithError("the dialog has no Edit button");
        return;
    }

    PlainRows plain;
    QTreeView plainView;
    plainView.setRootIsDecorated(false);
    plainView.setUniformRowHeights(true);
    plainView.setModel(&plain);
    // Same size as the dialog, so both views lay out the same area.
    plainView.resize(dialog.size());
    plainView.show();
    QApplication::processEvents();

    // The middle row; rows are in ID order from ID 1, so for n = 100000 row 50000 holds payee
    // 50001.
    const int row = n / 2;
    double refillSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        // Ticks the row again on each iteration, so Edit has a payee to act on.
        list->setChecked(row, true);
        auto start = std::chrono::steady_clock::now();
        edit->click();
        // The timing runs until the events queued after the click are processed, so the list's
        // redraw is included.
        QApplication::processEvents();
        const double refill = secondsSince(start);

        start = std::chrono::steady_clock::now();
        std::vector<QStringList> rows;
        rows.reserve(context.report().payees.size());
        // Builds the rows the list should show from the same map, in its key order.
        for (const auto& [id, payee] : context.report().payees)
            rows.push_back(PayeeRowTexts(id, payee));
        plain.fill(std::move(rows));
        QApplication::processEvents();
        const double filled = secondsSince(start);

        // With UseManualTime only the refill counts as the iteration's time; the plain fill is
        // summed separately for the ratio.
        state.SetIterationTime(refill);
        refillSeconds += refill;
        plainSeconds += filled;
    }
    const int iterations = int(state.iterations());
    state.counters["rows"] = list->rowCount();
    state.counters["plain_rows"] = plain.rowCount();
    state.counters["edits"] = ui.edits;
    // Averaged per iteration, with zero iterations or zero plain time giving 0; a ratio above 1
    // means the refill is slower than the plain fill.
    state.counters["plain_ms"] = iterations ? plainSeconds * 1000 / iterations : 0;
    state.counters["ratio"] = plainSeconds > 0 ? refillSeconds / plainSeconds : 0;

    // The list must end with every payee, the edited one showing its edit,
    // the same rows as the plain model, and the counts the dialog shows.
    const QString editedSurname = context.report().payees.at(qint32(row + 1)).surname;
    // Compares every cell of both row sets, so any difference in order or text fails.
    const bool sameRows = list->rows().rows() == plain.rows();
    // Requires one edit per iteration, all n payees in both views, row n/2 showing the map's
    // current surname, equal rows and a payee count of n.
    if (ui.edits != iterations || list->rowCount() != n || plain.rowCount() != n
        || list->rows().rowText(row, 3) != editedSurname || !sameRows || context.report().payeeCount != n) {
        const std::string why = QStringLiteral("after %1 edits the list shows %2 rows and the plain model %3 of %4 "
                                               "payees; row %5 shows the surname \"%6\" for \"%7\"; the rows %8")
                                    .arg(ui.edits)
                                    .arg(list->rowCount())
                                    .arg(plain.rowCount())
                                    .arg(n)
                                    .arg(row + 1)
                                    .arg(list->rows().rowText(row, 3), editedSurname)
                                    .arg(sameRows ? QStringLiteral("are the same") : QStringLiteral("differ"))
                                    .toStdString();
        state.SkipWithError(why.c_str());
    }
}

BENCHMARK(PayeeListOpen)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(PayeeListSortBySurname)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(PayeeListCopy)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(PayeeListDialogOpen)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(PayeeListDialogSort)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(PayeeListRefillAfterEdit)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is built, so widgets need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Runs after QApplication, which removes the Qt options it knows from argc and argv; any
    // argument left that the benchmark library does not know ends the run with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
