#include "payers/PayerListStore.h"

#include "payers/PayerListFile.h"
#include "payers/RememberedPayerLists.h"
#include "platform/FileLock.h"
#include "platform/FileSystem.h"
#include "platform/Profile.h"
#include "platform/UserInterface.h"
#include "report/AppContext.h"
#include "report/Archive.h"
#include "report/Preferences.h"

#include <QDateTime>

#include <algorithm>
#include <chrono>
#include <exception>
#include <map>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace
{

const QString kUnableToLoad = QStringLiteral("Unable to load Payer data from file");

const QString kDamagedImport = QStringLiteral(
    "Unable to load Payer data from file. \n\nThe file is damaged or is not a Payer List file, so none of its "
    "Payers has been imported. - Ref #1019.");

const QString kLockSuffix = QStringLiteral(".lock");
const QString kKeptAsideStart = QStringLiteral("LivePayerList-unreadable-");
const QString kMplSuffix = QStringLiteral(".mpl");

const QString kMplFilter = QStringLiteral("MPL Files (*.mpl)|*.mpl|All Files (*.*)|*.*||");

// The Payer List's own file dialogs: .mpl files in the Payer List folder.
// Export asks before writing over a file; Import opens one.
std::optional<QString> chooseMplFile(AppContext& context, const QString& title, const QString& defaultName, bool saving)
{
    FileDialogRequest request;
    request.title = title;
    request.initialFolder = context.prefs.payerListFolder();
    request.defaultName = defaultName;
    request.filter = kMplFilter;
    // A name typed without .mpl gets it, so that Import lists the file.
    if (saving)
        request.defaultExtension = QStringLiteral("mpl");
    request.overwritePrompt = saving;
    return saving ? context.ui.saveFileName(request) : context.ui.openFileName(request);
}

// A denied or missing folder is a matter of write access; any other failure,
// a full disk for one, says the system's reason instead.
QString writeFailureText(const FileResult& failure, const QString& accessText, const QString& otherText)
{
    if (failure.error == FileError::AccessDenied || failure.error == FileError::NotFound)
        return SorryText(failure.error, accessText);
    return WithReason(SorryText(failure.error, otherText), failure);
}

// The Payer List folder does not answer: what is in it cannot be known.
QString unreachableText(const AppContext& context, const FileResult& failure)
{
    return WithReason(kPayerListFolderUnreachable.arg(context.prefs.payerListFolder()), failure);
}

QString keptAsidePath(AppContext& context, const QString& folder)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    const QString base = kKeptAsideStart + stamp;
    QString path = joinPath(folder, base + kMplSuffix);
    for (int n = 2; context.files.exists(path); ++n)
        path = joinPath(folder, base + QStringLiteral("-%1").arg(n) + kMplSuffix);
    return path;
}

// A write that failed as its folder stopped answering may have left the
// file whole under its name all the same: a share can make the rename and
// lose its answer, as sshfs fails every call under way when its connection
// drops. What is there is looked at.
enum class FailedWriteLeft { Whole, NotWhole, Unknown };
FailedWriteLeft lookAfterFailedWrite(AppContext& context, const QString& path, const QByteArray& bytes)
{
    QByteArray there;
    const FileResult read = context.files.readAll(path, there);
    if (read.error == FileError::Unreachable)
        return FailedWriteLeft::Unknown;
    return read.ok() && there == bytes ? FailedWriteLeft::Whole : FailedWriteLeft::NotWhole;
}

// Whether folder is the Payer List folder and shows no Payer List file
// where this user's program read or wrote one: a share that is not
// connected shows the empty folder beneath its mount point.
bool payerListGoneFrom(AppContext& context, const QString& folder)
{
    const QString live = LivePayerListPath(context);
    FileStamp stamp;
    return context.files.sameFile(folder, folderOf(live)) && RememberedPayerList(folderOf(live))
        && context.files.stamp(live, stamp).error == FileError::NotFound;
}

// The Payer List as its file holds it at one moment.
struct CurrentList {
    // CutShort: read only up to some point before the end its count gives,
    // as a share that still gives the size the file had before another
    // machine added to it ends a read. NotWhole: never read whole however
    // long it was read again.
    enum class State { Whole, Missing, CutShort, NotWhole, Damaged, Unreadable } state = State::Missing;
    QByteArray bytes;
    PayerMap entries;
    FileResult readFailure; // why an Unreadable file could not be read
};

// A file cut short or foreign gives the entries before the damage; one that
// cannot be read at all gives nothing to change, and the Payer List this
// copy holds stays as it is.
CurrentList readCurrentList(AppContext& context, const QString& path)
{
    CurrentList current;
    const FileResult read = context.files.readAll(path, current.bytes);
    if (read.error == FileError::NotFound)
        return current;
    if (!read.ok()) {
        current.state = CurrentList::State::Unreadable;
        current.entries = context.payers;
        current.readFailure = read;
        return current;
    }
    switch (ReadPayerListBytes(current.bytes,
        [&current](const QString& key, CPayers entry) { current.entries.insert_or_assign(key, std::move(entry)); })) {
    case PayerListBytes::Whole:
        current.state = CurrentList::State::Whole;
        break;
    case PayerListBytes::CutShort:
        current.state = CurrentList::State::CutShort;
        break;
    case PayerListBytes::Damaged:
        current.state = CurrentList::State::Damaged;
        break;
    }
    return current;
}

// A read cut short is read again, the file opened anew each time, for as
// long as a share may give an old size (context.payerListRereadWait), the
// windows kept drawn meanwhile. A file that gave the same bytes, cut short,
// all that while is damaged on the disk; one that changed and never read
// whole is NotWhole, and nothing is written from it.
CurrentList readWholeList(AppContext& context, const QString& path)
{
    using Clock = std::chrono::steady_clock;
    constexpr std::chrono::milliseconds kPause { 250 };
    CurrentList current = readCurrentList(context, path);
    if (current.state != CurrentList::State::CutShort)
        return current;
    const Clock::time_point deadline = Clock::now() + context.payerListRereadWait;
    bool steady = true;
    for (Clock::time_point now = Clock::now(); now < deadline; now = Clock::now()) {
        context.ui.keepWindowsDrawn();
        std::this_thread::sleep_for(std::min<Clock::duration>(kPause, deadline - now));
        CurrentList again = readCurrentList(context, path);
        steady = steady && again.bytes == current.bytes;
        current = std::move(again);
        if (current.state != CurrentList::State::CutShort)
            return current;
    }
    current.state = steady ? CurrentList::State::Damaged : CurrentList::State::NotWhole;
    return current;
}

// Before the live file is replaced: when what is on disk is read only in
// part (cut short, foreign), the file itself takes a new name beside it,
// every byte of it, whatever this copy managed to read. The name it took;
// nothing when it could not be renamed, and the file must then stay.
std::optional<QString> keepDamagedFileAside(AppContext& context, const QString& path)
{
    const QString aside = keptAsidePath(context, folderOf(path));
    if (!context.files.rename(path, aside).ok())
        return std::nullopt;
    return aside;
}

QString keptAsideText(const QString& aside)
{
    return QStringLiteral("The Payer List file could not be read in full. So that none of its Payers "
                          "is lost, it has been kept as\n\n%1\n\nbefore the Payer List file is "
                          "written again.")
        .arg(aside);
}

// Merges the entries of an imported file into entries, in file order. An
// entry whose key entries holds already replaces it as replaceHeld answers
// for its place in the file; false, part-way, when it gives no answer.
bool mergeImported(PayerMap& entries, const std::vector<std::pair<QString, CPayers>>& imported,
    const std::function<std::optional<bool>(size_t place)>& replaceHeld)
{
    for (size_t place = 0; place < imported.size(); ++place) {
        const auto& [key, entry] = imported[place];
        const auto found = entries.find(key);
        if (found == entries.end()) {
            entries.emplace(key, entry);
            continue;
        }
        const std::optional<bool> replace = replaceHeld(place);
        if (!replace)
            return false;
        if (*replace)
            found->second = entry;
    }
    return true;
}

} // namespace

QString LivePayerListPath(const AppContext& context)
{
    return joinPath(context.prefs.payerListFolder(), kLivePayerListName);
}

PayerListChange ChangeLivePayerList(
    AppContext& context, const std::function<bool(PayerMap& entries)>& change, bool startAnew)
{
    const QString path = LivePayerListPath(context);
    PayerListChange outcome = PayerListChange::NotWritten;
    try {
        QStringList told;
        FileResult written;
        {
            WaitCursor wait(context.ui);
            FileLock lock(context.files, path + kLockSuffix, context.payerListLockWait, context.payerListStaleAfter,
                [&context] { context.ui.keepWindowsDrawn(); });
            if (lock.state() == FileLock::State::Busy) {
                outcome = PayerListChange::Busy;
                told << kPayerListBusy;
            } else if (lock.state() == FileLock::State::Stuck) {
                // A lock left where this copy cannot take it over still
                // holds the file.
                outcome = PayerListChange::Busy;
                told << WithReason(kPayerListHeldBy.arg(lock.stuckFile()), lock.reason());
            } else if (lock.state() == FileLock::State::Unreachable) {
                // No lock file can be seen there, to be spoken of.
                told << unreachableText(context, lock.reason());
            } else if (lock.state() == FileLock::State::Unavailable) {
                // Without its lock the file is never written: another copy
                // could be writing it at the same moment.
                outcome = PayerListChange::NotWritten;
                told << WithReason(kPayerListLockNotMade.arg(path + kLockSuffix), lock.reason());
            } else {
                CurrentList current = readWholeList(context, path);
                const QString folder = folderOf(path);
                if (current.state == CurrentList::State::Whole || current.state == CurrentList::State::Damaged)
                    RememberPayerList(folder, qsizetype(current.entries.size()));
                PayerMap changed = current.entries;
                if (current.state == CurrentList::State::Unreadable) {
                    // Writing now would drop whatever other copies put in
                    // the file since this copy last read it. A folder that
                    // does not answer is the folder's failure, not the file's.
                    told << (current.readFailure.error == FileError::Unreachable
                            ? unreachableText(context, current.readFailure)
                            : WithReason(kPayerListUnreadable.arg(path), current.readFailure));
                } else if (current.state == CurrentList::State::NotWhole) {
                    // The entries past the cut would be lost.
                    told << kPayerListNotWhole.arg(path);
                    current.entries = context.payers;
                } else if (current.state == CurrentList::State::Missing && !startAnew && RememberedPayerList(folder)) {
                    // A share that dropped, or is not connected yet, shows
                    // the empty folder beneath it: a list made there would
                    // hide every payer of the one this user's program read.
                    outcome = PayerListChange::Gone;
                    current.entries = context.payers;
                } else if (!change(changed)) {
                    outcome = PayerListChange::Refused;
                } else {
                    const std::unique_ptr<FileWriter> writer = context.files.startWrite(path);
                    writer->append(WritePayerList(changed));
                    written = writer->finish();
                    std::optional<QString> aside;
                    // A copy on another machine may have judged this copy's
                    // lock stale while it stalled: it may be writing now.
                    if (written.ok() && !lock.stillHeld()) {
                        writer->cancel();
                        if (lock.reason().error == FileError::Unreachable) {
                            told << unreachableText(context, lock.reason());
                        } else {
                            outcome = PayerListChange::Busy;
                            told << WithReason(kPayerListLockTakenOver.arg(path + kLockSuffix), lock.reason());
                        }
                    } else if (written.ok() && current.state == CurrentList::State::Damaged
                        && !(aside = keepDamagedFileAside(context, path))) {
                        writer->cancel();
                        told << QStringLiteral("The Payer List file could not be read in full and could not be kept "
                                               "under a new name, so it has not been written again.\n\n"
                                               "Open File > Preferences and select a location for the Payer List "
                                               "file where you have Write permission.");
                    } else if (written.ok() && (written = writer->commit()).ok()) {
                        if (aside)
                            told << keptAsideText(*aside);
                        outcome = PayerListChange::Written;
                        RememberPayerList(folder, qsizetype(changed.size()));
                        current.entries = std::move(changed);
                    } else {
                        // The damaged file goes back under its name, as it was.
                        if (aside && !context.files.rename(*aside, path).ok())
                            told << keptAsideText(*aside);
                        // A folder that stops answering mid-write is the folder's failure.
                        told << (written.error == FileError::Unreachable
                                ? unreachableText(context, written)
                                : writeFailureText(written,
                                      QStringLiteral("you do not seem to have write access to the PayerList Folder "
                                                     "as set under File > Preferences. Open File > Preferences and "
                                                     "select a different location."),
                                      QStringLiteral("the Payer List file could not be written in the PayerList "
                                                     "Folder as set under File > Preferences."))
                                    + QStringLiteral("\n\n") + kPayerListNothingSaved);
                    }
                }
                context.payers = std::move(current.entries);
            }
        } // the lock goes before the user is told anything
        for (const QString& text : told)
            context.ui.message(text);
        if (outcome == PayerListChange::Written) {
            TellSaved(context.ui, path, written);
            const auto profile = openProfile();
            WritePreference(*profile, kPrefSet1, QStringLiteral("1"));
            context.prefs.prefsSet1 = QStringLiteral("1");
        }
    } catch (...) {
        context.ui.message(QStringLiteral(
            "An error while trying to write to the PayerList file. \n\nYou may not have permission to Write here. "
            "\n\nOpen File > Preferences and select a location for the Payer List file where you have Write "
            "permission. - Ref #1017."));
    }
    return outcome;
}

bool AskToStartNewPayerList(AppContext& context, const QString& what)
{
    return context.ui.message(
               GonePayerListText(context) + kStartNewPayerList.arg(what), MessageButtons::YesNo, MessageIcon::Question)
        == Answer::Yes;
}

QString GonePayerListText(const AppContext& context)
{
    const qsizetype held = RememberedPayerList(folderOf(LivePayerListPath(context))).value_or(0);
    const QString payers = held == 1 ? QStringLiteral("1 Payer")
        : held == 0                  ? QStringLiteral("no Payers")
                                     : QStringLiteral("%1 Payers").arg(held);
    return kPayerListGone.arg(context.prefs.payerListFolder(), payers);
}

PayerListLoad LoadLivePayerList(AppContext& context, const QString& standardFailureText)
{
    const QString path = LivePayerListPath(context);
    QByteArray bytes;
    if (!context.files.readAll(path, bytes).ok())
        return PayerListLoad::NotOpened;
    context.payers.clear();
    PayerListLoad load = PayerListLoad::Damaged;
    try {
        ReadPayerList(bytes,
            [&context](const QString& key, CPayers entry) { context.payers.insert_or_assign(key, std::move(entry)); });
        load = PayerListLoad::Loaded;
    } catch (const ArchiveError&) {
        context.ui.message(kUnableToLoad);
    } catch (const std::exception&) {
        context.ui.message(standardFailureText);
    } catch (...) {
        context.ui.message(kUnableToLoad);
    }
    RememberPayerList(folderOf(path), qsizetype(context.payers.size()));
    return load;
}

bool IsKeptBesidePayerList(const QString& name)
{
    const bool keptAside = name.size() > kKeptAsideStart.size() + kMplSuffix.size()
        && name.startsWith(kKeptAsideStart, Qt::CaseInsensitive) && name.endsWith(kMplSuffix, Qt::CaseInsensitive);
    return keptAside || IsLockFileName(name, kLivePayerListName + kLockSuffix) || IsTemporaryFileName(name);
}

void ExportPayerList(AppContext& context)
{
    Report& report = context.report();
    try {
        const std::optional<QString> chosen = chooseMplFile(
            context, QStringLiteral("Save Payer List Export File"), QStringLiteral("PayerListExport"), true);
        if (!chosen)
            return;
        // Written over a Payer List file, the export would replace that list
        // without its lock and drop what other copies saved there. A file of
        // that name is refused in any folder and any letters: a share reached
        // another way, or a disk that does not tell letters apart and gives
        // each spelling its own file number, hides that it is the list. So
        // are the names of the files kept beside a list: another copy takes
        // a lock file away as one left behind, and a list kept aside holds a
        // damaged list's payers.
        const bool isLive = context.files.sameFile(*chosen, LivePayerListPath(context));
        const QString name = fileNameOf(*chosen);
        const QString refusal = isLive                                   ? kExportOntoPayerList
            : name.compare(kLivePayerListName, Qt::CaseInsensitive) == 0 ? kExportOntoAPayerList
            : IsKeptBesidePayerList(name)                                ? kExportOntoAKeptFile
                                                                         : QString();
        if (!refusal.isEmpty()) {
            context.ui.message(refusal.arg(*chosen), MessageButtons::Ok, MessageIcon::Warning);
            return;
        }
        report.payerListExportPath = *chosen;
        WaitCursor wait(context.ui);
        const QByteArray bytes = WritePayerList(context.payers);
        FileResult written = context.files.writeWhole(*chosen, bytes);
        if (written.error == FileError::Unreachable) {
            switch (lookAfterFailedWrite(context, *chosen, bytes)) {
            case FailedWriteLeft::Whole:
                // Saved: the failure is why its name may not last.
                written = FileResult { FileError::None, {}, 0, written.detail };
                break;
            case FailedWriteLeft::Unknown:
                context.ui.message(
                    WithReason(kExportNotKnown.arg(*chosen), written), MessageButtons::Ok, MessageIcon::Warning);
                return;
            case FailedWriteLeft::NotWhole:
                break;
            }
        }
        if (!written.ok()) {
            context.ui.message(writeFailureText(written,
                QStringLiteral("you do not seem to have write access to this \nfolder, please try a different "
                               "location."),
                QStringLiteral("the export file could not be written, please try a different location.")));
            return;
        }
        if (payerListGoneFrom(context, folderOf(*chosen))) {
            const QString warning = SavedWarningText(written);
            context.ui.message(kExportWhereTheListWas.arg(*chosen)
                    + (warning.isEmpty() ? QString() : QStringLiteral("\n\n") + warning),
                MessageButtons::Ok, MessageIcon::Warning);
            return;
        }
        TellSaved(context.ui, *chosen, written, QStringLiteral("Export complete."));
    } catch (...) {
        context.ui.message(QStringLiteral("An unknown error has occurred \nduring the export process - Ref #1017."));
    }
}

void ImportPayerList(AppContext& context)
{
    Report& report = context.report();
    const std::optional<QString> chosen
        = chooseMplFile(context, QStringLiteral("Payer List Exported File"), QStringLiteral("PayerList"), false);
    if (!chosen)
        return;
    report.payerListExportPath = *chosen;

    QByteArray bytes;
    if (const FileResult read = context.files.readAll(*chosen, bytes); !read.ok()) {
        context.ui.message(WithReason(
            QStringLiteral("An error has occurred while trying to load \nPayer List data from file - Ref #1016b."),
            read));
        return;
    }
    try {
        // The whole file is read before a question is asked: a damaged file
        // adds nothing.
        std::vector<std::pair<QString, CPayers>> imported;
        ReadPayerList(bytes, [&imported](const QString& key, CPayers entry) {
            imported.emplace_back(key, std::move(entry));
        });
        // The answers given, by the entry's place in the file. The entries
        // are merged into the list as its file holds it when they are
        // written, under its lock; the questions are asked without the lock,
        // and a key another copy added meanwhile brings its own question.
        std::map<size_t, bool> answers;
        bool startAnew = false;
        for (;;) {
            const PayerListChange outcome = ChangeLivePayerList(
                context,
                [&](PayerMap& entries) {
                    return mergeImported(entries, imported, [&answers](size_t place) -> std::optional<bool> {
                        const auto found = answers.find(place);
                        return found == answers.end() ? std::nullopt : std::optional<bool>(found->second);
                    });
                },
                startAnew);
            if (outcome == PayerListChange::Gone) {
                if (!AskToStartNewPayerList(context, kTheImportedPayers))
                    return;
                startAnew = true;
                continue;
            }
            if (outcome != PayerListChange::Refused)
                return;
            // The Payer List holds what the file held: ask what it raises.
            PayerMap trial = context.payers;
            const bool answered = mergeImported(trial, imported, [&](size_t place) -> std::optional<bool> {
                if (const auto found = answers.find(place); found != answers.end())
                    return found->second;
                const auto& [key, entry] = imported[place];
                const QString question = key + u' ' + entry.name
                    + QStringLiteral("\n\nThis Payer with this ABN/Branch combination already exists in the "
                                     "Payer List.\r\n\r\nDo you want to replace with the imported Payer.");
                switch (context.ui.message(question, MessageButtons::YesNoCancel)) {
                case Answer::Yes:
                    return answers[place] = true;
                case Answer::No:
                    return answers[place] = false;
                default:
                    return std::nullopt;
                }
            });
            if (!answered)
                return;
        }
    } catch (const ArchiveError&) {
        context.ui.message(kDamagedImport);
    } catch (const std::exception&) {
        context.ui.message(QStringLiteral(
            "An error has occurred while trying to import Payer List data. \n\nYou may not have permission to Write "
            "here. \n\nOpen File > Preferences and select a location for the Payer List file where you have Write "
            "permission - Ref #1016."));
    } catch (...) {
        context.ui.message(QStringLiteral(
            "Unable to load Payer data from file. \n\nYou may not have permission to Write here. \n\nOpen File > "
            "Preferences and select a location for the Payer List file where you have Write permission - Ref #1019."));
    }
}

void LoadPayerListAndMatchPayer(AppContext& context)
{
    Report& report = context.report();
    if (report.payerKey.isEmpty())
        return;
    report.payerNotInList = 0;
    if (LoadLivePayerList(context,
            QStringLiteral("An error has occurred while trying to load Payer List data from "
                           "file."))
        == PayerListLoad::Damaged)
        report.payerNotInList = 2;

    const auto found = context.payers.find(report.payerKey);
    if (found == context.payers.end()) {
        report.payerNotInList = 2;
        context.ui.message(QStringLiteral(
            "This Payer in this Report is not in the current Payer List. \r\n\r\nYou will need to add this Payer to "
            "the Payer List or select a Payer from the current Payer List if you intend to generate any files."));
        return;
    }
    if (found->second.abn != report.payerAbn) {
        report.payerAbn = found->second.abn;
        context.ui.message(QStringLiteral("The Payer's ABN has been changed as per the current Payer List"));
    }
}
