/*
 * Keeps the rows the Payer List dialog shows, built from context.payers, and runs the dialog's
 * buttons on them. Add, Edit, Remove and Import first check that the Payer List folder can be
 * written, then act through a dialog or ChangeLivePayerList, and rebuild the rows with refresh.
 * Add and Edit set payerJustAdded before their dialog, so the next refresh ticks that payer rather
 * than the report's. Edit, Remove and selectForReport act only when exactly one row is ticked.
 */
#include "payers/PayerListForm.h"

#include "payers/PayerListStore.h"
#include "payers/ReportPayerForm.h"
#include "platform/FileSystem.h"
#include "platform/UserInterface.h"
#include "report/AppContext.h"
#include "report/FieldRules.h"

#include <algorithm>
#include <optional>

namespace
{

// Told by onlyTickedKey when two or more rows are ticked.
const QString kSelectOneOnly = QStringLiteral("Please select one Payer only.");

} // namespace

PayerListForm::PayerListForm(AppContext& context)
    : m_context(context)
{
}

void PayerListForm::load()
{
    OpenLivePayerList(m_context);
}

void PayerListForm::showHintOnce()
{
    Report& r = m_context.report();
    // Shown only for a report from a lodgement file, and only once: the flag keeps later calls
    // quiet.
    if (r.fromLodgementFile == QLatin1String("Yes") && r.payerListHintShown == 0) {
        m_context.ui.message(kLoadFromOriginalHint);
        r.payerListHintShown = 1;
    }
}

void PayerListForm::refresh()
{
    Report& r = m_context.report();
    // Rows are rebuilt from scratch, so earlier ticks are lost and set again below.
    m_rows.clear();
    for (const auto& [key, entry] : m_context.payers)
        m_rows.push_back({ key, entry.ref, entry.name, entry.tradingName, AbnDisplayForm(entry.abn), false });

    if (m_rows.size() == 1) {
        m_rows.front().checked = true;
    } else if (m_rows.size() > 1) {
        // After Edit of key K, payerJustAdded is 1, so K is ticked and not the report's payerKey.
        const QString& wanted = r.payerJustAdded == 1 ? r.payerJustAddedKey : r.payerKey;
        for (PayerListRow& row : m_rows) {
            if (row.key == wanted)
                row.checked = true;
        }
    }
    // Cleared so that the next refresh ticks the report's payer again.
    r.payerJustAdded = 0;
    r.payerJustAddedKey.clear();
}

void PayerListForm::setChecked(int row, bool checked)
{
    // An out-of-range row is ignored. Ticking a row unticks every other row; unticking leaves the
    // others as they are.
    if (row < 0 || row >= int(m_rows.size()))
        return;
    m_rows[size_t(row)].checked = checked;
    if (!checked)
        return;
    for (int i = 0; i < int(m_rows.size()); ++i) {
        if (i != row)
            m_rows[size_t(i)].checked = false;
    }
}

// Returns false only when the row with this key already has that state. It also returns true when
// no row has the key, although nothing changed then.
bool PayerListForm::tickByKey(const QString& key, bool checked)
{
    for (int i = 0; i < int(m_rows.size()); ++i) {
        if (m_rows[size_t(i)].key == key) {
            if (m_rows[size_t(i)].checked == checked)
                return false;
            setChecked(i, checked);
            break;
        }
    }
    return true;
}

int PayerListForm::tickedCount() const
{
    return int(std::count_if(m_rows.begin(), m_rows.end(), [](const PayerListRow& row) { return row.checked; }));
}

int PayerListForm::tickedRow() const
{
    for (int i = 0; i < int(m_rows.size()); ++i) {
        if (m_rows[size_t(i)].checked)
            return i;
    }
    // -1 when no row is ticked.
    return -1;
}

bool PayerListForm::probeWritable()
{
    WaitCursor wait(m_context.ui);
    if (probeFolderWritable(m_context.files, m_context.prefs.payerListFolder()).ok())
        return true;
    m_context.ui.message(kNoWriteAccessToPayerList);
    return false;
}

// Tells the user why when no row or several rows are ticked; nullopt tells the caller to stop.
std::optional<QString> PayerListForm::onlyTickedKey(const QString& noTickText)
{
    const int ticked = tickedCount();
    if (ticked == 0) {
        m_context.ui.message(noTickText);
        return std::nullopt;
    }
    if (ticked > 1) {
        m_context.ui.message(kSelectOneOnly);
        return std::nullopt;
    }
    return m_rows[size_t(tickedRow())].key;
}

void PayerListForm::add()
{
    if (!probeWritable())
        return;
    m_context.report().payerJustAdded = 1;
    m_context.ui.runDialog(QStringLiteral("CAddPayer"));
    refresh();
}

void PayerListForm::edit()
{
    if (!probeWritable())
        return;
    UserInterface& ui = m_context.ui;
    if (m_rows.empty()) {
        ui.message(QStringLiteral("There are no Payers to Edit."));
        return;
    }
    const std::optional<QString> key
        = onlyTickedKey(QStringLiteral("Please place a tick next to the \nPayer you want to edit."));
    if (!key)
        return;
    Report& r = m_context.report();
    // The edited key is kept so that refresh ticks the same payer again.
    r.payerJustAddedKey = *key;
    r.payerJustAdded = 1;
    ui.runDialog(QStringLiteral("CEditPayer"));
    refresh();
}

void PayerListForm::remove()
{
    if (!probeWritable())
        return;
    UserInterface& ui = m_context.ui;
    WaitCursor wait(ui);
    if (m_rows.empty()) {
        ui.message(QStringLiteral("There are no Payers to Remove."));
        return;
    }
    const std::optional<QString> ticked
        = onlyTickedKey(QStringLiteral("Please place a tick next to the \nPayer you want to Remove."));
    if (!ticked)
        return;
    const QString key = *ticked;
    if (ui.message(QStringLiteral("Are you sure you want to remove this Payer?"), MessageButtons::YesNoCancel)
        != Answer::Yes)
        return;
    // Removed from the file as it is now: another copy of the program may
    // have removed the entry already, or changed it since this list showed
    // it, and then its changes go only on the user's word for the entry as
    // it then stands.
    const auto shown = m_context.payers.find(key);
    // The entry as this list showed it. It is nullopt when the list no longer holds the key, so
    // any entry found in the file differs from it and brings the question below.
    std::optional<CPayers> removable;
    if (shown != m_context.payers.end())
        removable = shown->second;
    // Each round reads the file under its lock and erases the entry only if it equals removable.
    // If the entry differs, the user is asked about the version in the file; on Yes, that version
    // becomes removable and the round runs again.
    for (;;) {
        std::optional<CPayers> changed;
        bool damaged = false;
        const PayerListChange outcome = ChangeLivePayerList(m_context, [&](PayerMap& entries, PayerListRead read) {
            const auto found = entries.find(key);
            if (found == entries.end()) {
                damaged = read == PayerListRead::Damaged;
                return false;
            }
            if (found->second != removable) {
                changed = found->second;
                return false;
            }
            entries.erase(found);
            return true;
        });
        if (outcome == PayerListChange::Gone) {
            // There is nothing to remove it from; a new list is no answer.
            ui.message(GonePayerListText(m_context) + kNothingRemoved);
            break;
        }
        // Any outcome but Refused ends the loop; ChangeLivePayerList has already told the user of
        // it.
        if (outcome != PayerListChange::Refused)
            break;
        if (!changed) {
            ui.message(damaged ? kDamagedPayerNotRemoved.arg(LivePayerListPath(m_context)) : kPayerRemovedMeanwhile);
            break;
        }
        if (ui.message(kRemoveChangedPayer.arg(changed->name), MessageButtons::YesNo, MessageIcon::Question)
            != Answer::Yes)
            break;
        removable = changed;
    }
    // The report's payer is a copy of the entry: without the entry,
    // generation must refuse as for any payer missing from the list.
    Report& r = m_context.report();
    // Set to 2, as LoadPayerListAndMatchPayer does for a payer missing from the list.
    if (key == r.payerKey && !m_context.payers.contains(key))
        r.payerNotInList = 2;
    refresh();
}

bool PayerListForm::selectForReport()
{
    const std::optional<QString> ticked
        = onlyTickedKey(QStringLiteral("Please place a tick next to the \nPayer you want to use for this Report."));
    if (!ticked)
        return false;
    const QString key = *ticked;
    const auto found = m_context.payers.find(key);
    // A ticked key that the list no longer holds selects nothing, and nothing is said.
    if (found == m_context.payers.end())
        return false;
    SetReportPayer(m_context, key, found->second);
    return true;
}

void PayerListForm::exportList()
{
    // With no rows there is nothing to export.
    if (m_rows.empty())
        return;
    ExportPayerList(m_context);
}

void PayerListForm::importList()
{
    if (!probeWritable())
        return;
    ImportPayerList(m_context);
    refresh();
}
