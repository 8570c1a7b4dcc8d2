#include "payers/PayerListStore.h"

#include "payers/PayerListFile.h"
#include "payers/PayerValidation.h"
#include "platform/FileLock.h"
#include "platform/FileSystem.h"
#include "platform/Profile.h"
#include "platform/UserInterface.h"
#include "report/AppContext.h"
#include "report/Preferences.h"

#include <QDateTime>

#include <algorithm>
#include <chrono>
#include <exception>
#include <map>
#include <optional>
#include <set>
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
// The moment a damaged list is kept aside at, in its name: names sort by it.
const QString kKeptAsideStamp = QStringLiteral("yyyyMMdd-hhmmss");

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
    const QString stamp = QDateTime::currentDateTime().toString(kKeptAsideStamp);
    const QString base = kKeptAsideStart + stamp;
    QString path = joinPath(folder, base + kMplSuffix);
    for (int n = 2; context.files.exists(path); ++n)
        path = joinPath(folder, base + QStringLiteral("-%1").arg(n) + kMplSuffix);
    return path;
}

// The order of the names the program keeps damaged files aside by: the
// moment in the name, then the number added to a name already taken. A name
// of another form is no file the program kept aside.
std::optional<std::pair<QString, int>> keptAsideOrder(const QString& name)
{
    if (!name.startsWith(kKeptAsideStart) || !name.endsWith(kMplSuffix))
        return std::nullopt;
    const QString middle = name.mid(kKeptAsideStart.size(), name.size() - kKeptAsideStart.size() - kMplSuffix.size());
    const auto digits = [](QStringView text) {
        return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    // The moment as keptAsidePath writes it (a digit for each letter of the
    // format), then perhaps -2, -3...
    const qsizetype kStamp = kKeptAsideStamp.size();
    const QStringView view(middle);
    if (view.size() < kStamp)
        return std::nullopt;
    for (qsizetype i = 0; i < kStamp; ++i) {
        const QChar format = kKeptAsideStamp[i];
        if (format.isLetter() ? !digits(view.sliced(i, 1)) : view[i] != format)
            return std::nullopt;
    }
    if (view.size() == kStamp)
        return std::pair { middle.left(kStamp), 1 };
    if (view[kStamp] != u'-' || !digits(view.sliced(kStamp + 1)))
        return std::nullopt;
    bool ok = false;
    const int number = view.sliced(kStamp + 1).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return std::pair { middle.left(kStamp), number };
}

// The damaged Payer List file kept aside last in a folder, and how many the
// folder holds.
struct KeptAsideList {
    QString path;
    int kept = 0;
};
std::optional<KeptAsideList> lastKeptAside(AppContext& context, const QString& folder)
{
    QStringList names;
    if (!context.files.namesIn(folder, names).ok())
        return std::nullopt;
    std::optional<std::pair<QString, int>> lastOrder;
    KeptAsideList last;
    for (const QString& name : names) {
        const std::optional<std::pair<QString, int>> order = keptAsideOrder(name);
        if (!order)
            continue;
        ++last.kept;
        if (!lastOrder || *order > *lastOrder) {
            lastOrder = order;
            last.path = joinPath(folder, name);
        }
    }
    if (last.kept == 0)
        return std::nullopt;
    return last;
}

// A write that failed as its folder stopped answering may have left the
// file whole under its name all the same: a share can make the rename and
// lose its answer, as sshfs fails every call under way when its connection
// drops. What is there is looked at. A file without the bytes tells that the
// write did not land only when it is seen in the very folder written to
// (sameFolder, asked on both sides of the look): a share dropped to its
// mount point shows the empty folder beneath it, or another folder, or none.
enum class FailedWriteLeft { Whole, NotWhole, Unknown };
FailedWriteLeft lookAfterFailedWrite(
    AppContext& context, const QString& path, const QByteArray& bytes, const std::function<bool()>& sameFolder)
{
    const bool before = sameFolder();
    QByteArray there;
    const FileResult read = context.files.readAll(path, there);
    if (read.error == FileError::Unreachable)
        return FailedWriteLeft::Unknown;
    if (read.ok() && there == bytes)
        return FailedWriteLeft::Whole;
    return before && sameFolder() ? FailedWriteLeft::NotWhole : FailedWriteLeft::Unknown;
}

// Whether folder is the Payer List folder and shows no Payer List file
// where this user's program read or wrote one: a share that is not
// connected shows the empty folder beneath its mount point.
bool payerListGoneFrom(AppContext& context, const QString& folder)
{
    const QString live = LivePayerListPath(context);
    FileStamp stamp;
    return context.files.sameFile(folder, folderOf(live)) && context.rememberedPayerLists.held(folderOf(live))
        && context.files.stamp(live, stamp).error == FileError::NotFound;
}

// The Payer List as its file holds it at one moment.
struct CurrentList {
    enum class State {
        Whole,
        Missing, // no file
        // Read only up to some point before the end its count gives, as a
        // share that still gives the size the file had before another
        // machine added to it ends a read.
        CutShort,
        // Cut short on a share, and never read whole however long it was
        // read again: nothing may be written from it.
        NotWhole,
        // Damaged on the disk: read in part (cut short on a local disk, or
        // on a share the same bytes all the while it was read again), or a
        // count or bytes past its entries that no reread mends.
        Damaged,
        Unreadable, // not read at all (readFailure)
        Cancelled, // the user stopped the wait for a whole read
    };
    State state = State::Missing;
    QByteArray bytes;
    PayerMap entries;
    PayerListCounts counts; // of a file read in part: the records not carried, and the payers not in it
    FileResult readFailure; // why an Unreadable file could not be read
};

// One read. A file cut short or damaged gives the payers that read whole
// from it, before the damage and past it; one that cannot be read at all
// gives nothing to change, and the Payer List this copy holds stays as it is.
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
    // The reader hands a key over again only where the file's own records
    // hold it twice: the later stands, as the file is read whole.
    switch (ReadPayerListBytes(
        current.bytes,
        [&current](const QString& key, CPayers entry) { current.entries.insert_or_assign(key, std::move(entry)); },
        &current.counts)) {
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

// A read cut short on a share is read again, the file opened anew each
// time, for as long as the share may give an old size, the wait shown and
// open to Cancel. A file that gave the same bytes, cut short, all that
// while is damaged on the disk; one that changed and never read whole is
// NotWhole.
CurrentList rereadWhileCutShort(AppContext& context, const QString& path, CurrentList current)
{
    using Clock = std::chrono::steady_clock;
    constexpr std::chrono::milliseconds kPause { 250 };
    const Clock::time_point deadline = Clock::now() + context.payerListRereadWait;
    ShownWait wait(context.ui);
    bool steady = true;
    for (Clock::time_point now = Clock::now(); now < deadline && current.state == CurrentList::State::CutShort;
         now = Clock::now()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
        if (!wait.show(PayerListRereadText(context.prefs.payerListFolder(), left), std::min(kPause, left))) {
            current.state = CurrentList::State::Cancelled;
            return current;
        }
        CurrentList again = readCurrentList(context, path);
        steady = steady && again.bytes == current.bytes;
        current = std::move(again);
    }
    // A Cancel pressed while the last read ran holds, whatever it gave.
    if (wait.cancelled())
        current.state = CurrentList::State::Cancelled;
    else if (current.state == CurrentList::State::CutShort)
        current.state = steady ? CurrentList::State::Damaged : CurrentList::State::NotWhole;
    return current;
}

// The file as it is now, whole, or why it is not. Only a network or
// user-space file system gives a size it kept from before another machine
// changed the file: on a disk of this machine a read cut short is the
// file's own end, and the file is judged at once.
CurrentList readWholeList(AppContext& context, const QString& path)
{
    CurrentList current = readCurrentList(context, path);
    if (current.state == CurrentList::State::CutShort) {
        if (context.files.fileSystemKind(folderOf(path)) == FileSystemKind::Local)
            current.state = CurrentList::State::Damaged;
        else
            current = rereadWhileCutShort(context, path, std::move(current));
    }
    return current;
}

// Before the live file is replaced: when what is on disk is read only in
// part (cut short, foreign), the file itself takes a new name beside it,
// every byte of it, whatever this copy managed to read. The name it took,
// or why it could not be renamed, and the file must then stay.
struct KeptAside {
    QString path;
    FileResult failure;
};
KeptAside keepDamagedFileAside(AppContext& context, const QString& path)
{
    KeptAside kept { keptAsidePath(context, folderOf(path)), {} };
    kept.failure = context.files.rename(path, kept.path);
    return kept;
}

// The damaged file did not take its new name. A share whose answer was
// lost may have made the rename all the same: only where the very folder is
// seen (sameFolder, asked on both sides of the look) with the file under its
// name, or put back there, was nothing changed.
QString notKeptAsideText(
    AppContext& context, const QString& path, const KeptAside& kept, const std::function<bool()>& sameFolder)
{
    if (kept.failure.error != FileError::Unreachable)
        return WithReason(kPayerListNotKeptAside.arg(path), kept.failure);
    const bool before = sameFolder();
    FileStamp stamp;
    const FileError atName = context.files.stamp(path, stamp).error;
    const FileError aside = context.files.stamp(kept.path, stamp).error;
    if (before && sameFolder()) {
        const bool stayed = atName == FileError::None && aside == FileError::NotFound;
        const bool putBack
            = atName == FileError::NotFound && aside == FileError::None && context.files.rename(kept.path, path).ok();
        if (stayed || putBack)
            return unreachableText(context, kept.failure);
    }
    return WithReason(kPayerListAsideNotKnown.arg(path, kept.path), kept.failure);
}

QString payersText(size_t payers)
{
    return payers == 1 ? QStringLiteral("1 Payer") : QStringLiteral("%1 Payers").arg(payers);
}

// What is said of the payers a damaged file's count gives that it does not
// hold at all: they are in no file.
QString notInFileText(const PayerListCounts& counts)
{
    if (counts.notInFile == 0)
        return QString();
    if (counts.notInFile == counts.count)
        return counts.count == 1
            ? QStringLiteral(" The damaged file says it holds 1 Payer, which is not in it.")
            : QStringLiteral(" The damaged file says it holds %1 Payers, none of which is in it.").arg(counts.count);
    return QStringLiteral(" The damaged file says it holds %1 Payers: %2 of them %3 not in it.")
        .arg(counts.count)
        .arg(counts.notInFile)
        .arg(counts.notInFile == 1 ? QStringLiteral("is") : QStringLiteral("are"));
}

// What is said of the records of a damaged file that were not carried,
// which are only in that file, each kind with how it fares (one and more):
// those that did not read whole, and other versions of payers carried
// found further on; then the payers its count gives that it does not hold.
// Nothing of a kind there is none of.
QString notCarriedText(const PayerListCounts& counts, const QString& one, const QString& more)
{
    const auto records = [&](int n, const QString& what, const QString& whats) {
        return n == 0 ? QString()
            : n == 1  ? QStringLiteral(" 1 %1 ").arg(what) + one
                      : QStringLiteral(" The %1 %2 ").arg(n).arg(whats) + more;
    };
    return records(counts.recordsLeft, QStringLiteral("record that could not be read whole"),
               QStringLiteral("records that could not be read whole"))
        + records(counts.leftAside,
            QStringLiteral("other version of a Payer read from it, found further on in the file,"),
            QStringLiteral("other versions of Payers read from it, found further on in the file,"))
        + notInFileText(counts);
}

// A damaged file kept aside, and what became of the Payer List written
// after it: the file could not go back when it was not written, or when
// whether it was cannot be known.
enum class KeptAsideWith { Written, NotWritten, NotKnown };
QString keptAsideText(
    const QString& path, const CurrentList& current, const QString& aside, KeptAsideWith with = KeptAsideWith::Written)
{
    const size_t carried = current.entries.size();
    const QString said = with == KeptAsideWith::NotWritten
        ? QStringLiteral("The Payer List file could not be written again.")
        : with == KeptAsideWith::NotKnown
        ? QStringLiteral("Whether the Payer List file has been written again cannot be known now.")
        : carried == 0
        ? QStringLiteral("No Payer could be read from it whole: the Payer List file has been written again with "
                         "your change only.")
        : QStringLiteral("The Payer List file has been written again with the %1 that could be read from it whole "
                         "and your change.")
              .arg(payersText(carried));
    return kPayerListDamagedKeptAside.arg(path,
        said
            + notCarriedText(current.counts, QStringLiteral("is only in the damaged file."),
                QStringLiteral("are only in the damaged file.")),
        aside);
}

// A damaged file's payers read by the Payer List dialog, which shows them,
// or for an opened report, and the payers its count gives that it does not
// hold.
QString damagedReadText(const QString& path, size_t read, const PayerListCounts& counts, PayerListReader reader)
{
    if (reader == PayerListReader::ReportOpened) {
        const QString said = read == 0
            ? QStringLiteral("No Payer could be read from it whole.")
            : QStringLiteral("Only the %1 that could be read from it whole %2 been read.")
                  .arg(payersText(read), read == 1 ? QStringLiteral("has") : QStringLiteral("have"));
        return kPayerListDamagedRead.arg(path, said + notInFileText(counts));
    }
    const QString said = read == 0 ? QStringLiteral("No Payer could be read from it whole.")
        : read == 1                ? QStringLiteral("Only the 1 Payer that could be read from it whole is shown.")
                    : QStringLiteral("Only the %1 Payers that could be read from it whole are shown.").arg(read);
    return kPayerListDamagedShown.arg(path, said + notInFileText(counts));
}

// What an import of a damaged file says of it once its payers are in the list.
QString importedFromDamagedText(
    const QString& path, const std::vector<std::pair<QString, CPayers>>& imported, const PayerListCounts& counts)
{
    std::set<QString> keys;
    for (const auto& [key, entry] : imported)
        keys.insert(key);
    return kImportedFromDamaged.arg(path, payersText(keys.size()),
        keys.size() == 1 ? QStringLiteral("has") : QStringLiteral("have"),
        notCarriedText(counts, QStringLiteral("has not been imported."), QStringLiteral("have not been imported.")));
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

// What one change to the Payer List file came to, and what the user is told
// of it once the lock is let go.
struct ChangeDone {
    PayerListChange outcome = PayerListChange::NotWritten;
    QStringList told {};
    FileResult written {}; // the write, once there was one
};

// The lock: why this copy may not change the file, when it does not hold it.
std::optional<ChangeDone> lockRefusal(const AppContext& context, const FileLock& lock, const QString& path)
{
    switch (lock.state()) {
    case FileLock::State::Held:
        return std::nullopt;
    case FileLock::State::Busy:
        return ChangeDone { PayerListChange::Busy, { kPayerListBusy } };
    case FileLock::State::Stuck:
        // A lock left where this copy cannot take it over still holds the file.
        return ChangeDone { PayerListChange::Busy,
            { WithReason(kPayerListHeldBy.arg(lock.stuckFile()), lock.reason()) } };
    case FileLock::State::Unreachable:
        // No lock file can be seen there, to be spoken of.
        return ChangeDone { PayerListChange::NotWritten, { unreachableText(context, lock.reason()) } };
    case FileLock::State::Unavailable:
        // Without its lock the file is never written: another copy could be
        // writing it at the same moment.
        return ChangeDone { PayerListChange::NotWritten,
            { WithReason(kPayerListLockNotMade.arg(path + kLockSuffix), lock.reason()) } };
    }
    return ChangeDone {};
}

// The read: why nothing may be written from it; nothing when the change may
// run. Whatever it refuses leaves the Payer List this copy holds as it is.
std::optional<ChangeDone> readRefusal(
    AppContext& context, const CurrentList& current, const QString& path, bool startAnew)
{
    switch (current.state) {
    case CurrentList::State::Unreadable:
        // Writing now would drop whatever other copies put in the file since
        // this copy last read it. A folder that does not answer is the
        // folder's failure, not the file's.
        return ChangeDone { PayerListChange::NotWritten,
            { current.readFailure.error == FileError::Unreachable
                    ? unreachableText(context, current.readFailure)
                    : WithReason(kPayerListUnreadable.arg(path), current.readFailure) } };
    case CurrentList::State::NotWhole:
        // The entries past the cut would be lost.
        return ChangeDone { PayerListChange::NotWritten, { kPayerListNotWhole.arg(path) } };
    case CurrentList::State::Cancelled:
        // The user who stopped the wait knows nothing was changed.
        return ChangeDone { PayerListChange::Cancelled };
    case CurrentList::State::Missing:
        // A share that dropped, or is not connected yet, shows the empty
        // folder beneath it: a list made there would hide every payer of the
        // one this user's program read or wrote. A folder that holds a
        // damaged list kept aside held a list too, whoever read it.
        if (!startAnew && (context.rememberedPayerLists.held(folderOf(path)) || lastKeptAside(context, folderOf(path))))
            return ChangeDone { PayerListChange::Gone };
        return std::nullopt;
    case CurrentList::State::Whole:
    case CurrentList::State::CutShort:
    case CurrentList::State::Damaged:
        return std::nullopt;
    }
    return std::nullopt;
}

// A write that failed, said as the folder's failure where it stopped
// answering.
QString listWriteFailureText(const AppContext& context, const FileResult& written)
{
    return written.error == FileError::Unreachable
        ? unreachableText(context, written)
        : writeFailureText(written,
              QStringLiteral("you do not seem to have write access to the PayerList Folder as set under File > "
                             "Preferences. Open File > Preferences and select a different location."),
              QStringLiteral("the Payer List file could not be written in the PayerList Folder as set under "
                             "File > Preferences."))
            + QStringLiteral("\n\n") + kPayerListNothingSaved;
}

// A write that did not take its name drops its temporary file; one its
// share keeps is taken away once the share answers.
class DroppedUnlessWritten
{
public:
    DroppedUnlessWritten(FileWriter& writer, FileLock& lock)
        : m_writer(writer)
        , m_lock(lock)
    {
    }
    ~DroppedUnlessWritten()
    {
        m_writer.cancel();
        m_lock.letGoTemporaries(m_writer.status().temporariesLeft);
    }
    DroppedUnlessWritten(const DroppedUnlessWritten&) = delete;
    DroppedUnlessWritten& operator=(const DroppedUnlessWritten&) = delete;

private:
    FileWriter& m_writer;
    FileLock& m_lock;
};

// The write: entries over the file, still under this copy's lock, a damaged
// file first kept aside.
ChangeDone writeList(
    AppContext& context, FileLock& lock, const QString& path, const CurrentList& current, const PayerMap& entries)
{
    ChangeDone done;
    const QByteArray bytes = WritePayerList(entries);
    const std::unique_ptr<FileWriter> writer = context.files.startWriteNamed(path, kPayerListTemporaries);
    const DroppedUnlessWritten dropped(*writer, lock);
    writer->append(bytes);
    done.written = writer->finish();
    if (!done.written.ok()) {
        done.told << listWriteFailureText(context, done.written);
        return done;
    }
    // A copy on another machine may have judged this copy's lock stale while
    // it stalled: it may be writing now.
    if (!lock.stillHeld()) {
        writer->cancel();
        if (lock.held()) {
            // The look could not see the lock file: its share stopped
            // answering, or shows a folder beneath it that this user may not
            // read. No other copy is known to have taken it.
            done.told << unreachableText(context, lock.reason());
        } else {
            done.outcome = PayerListChange::Busy;
            done.told << WithReason(kPayerListLockTakenOver.arg(path + kLockSuffix), lock.reason());
        }
        return done;
    }
    std::optional<QString> aside;
    if (current.state == CurrentList::State::Damaged) {
        const KeptAside kept = keepDamagedFileAside(context, path);
        if (!kept.failure.ok()) {
            writer->cancel();
            done.told << notKeptAsideText(context, path, kept, [&lock] { return lock.inFolderAsTaken(); });
            return done;
        }
        aside = kept.path;
    }
    done.written = writer->commit();
    if (done.written.error == FileError::Unreachable) {
        switch (lookAfterFailedWrite(context, path, bytes, [&lock] { return lock.inFolderAsTaken(); })) {
        case FailedWriteLeft::Whole:
            // Saved: the failure is why its name may not last.
            done.written = FileResult { FileError::None, {}, 0, done.written.detail };
            break;
        case FailedWriteLeft::Unknown:
            if (aside)
                done.told << keptAsideText(path, current, *aside, KeptAsideWith::NotKnown);
            done.told << WithReason(kPayerListChangeNotKnown.arg(path), done.written);
            return done;
        case FailedWriteLeft::NotWhole:
            break;
        }
    }
    if (!done.written.ok()) {
        // The damaged file goes back under its name, as it was.
        if (aside && !context.files.rename(*aside, path).ok())
            done.told << keptAsideText(path, current, *aside, KeptAsideWith::NotWritten);
        done.told << listWriteFailureText(context, done.written);
        return done;
    }
    if (aside)
        done.told << keptAsideText(path, current, *aside);
    done.outcome = PayerListChange::Written;
    return done;
}

// Lock, read whole, decide, write, remember: all of it under the lock,
// which goes before anything is told.
ChangeDone changeUnderLock(AppContext& context, const QString& path,
    const std::function<bool(PayerMap& entries, PayerListRead read)>& change, bool startAnew)
{
    WaitCursor wait(context.ui);
    FileLock lock(context.files, path + kLockSuffix, context.payerListLockWait, context.payerListStaleAfter,
        [&context] { context.ui.keepWindowsDrawn(); });
    if (std::optional<ChangeDone> refused = lockRefusal(context, lock, path))
        return *refused;
    // Temporary files that the list's writes left when their share dropped
    // go, by the folder's own clock (the lock file was made there a moment
    // ago); no other write's, however long it waits.
    if (FileStamp locked; context.files.stamp(path + kLockSuffix, locked).ok())
        RemoveLeftTemporaries(
            context.files, folderOf(path), kPayerListTemporaries, locked.modified, context.payerListStaleAfter);

    CurrentList current = readWholeList(context, path);
    const QString folder = folderOf(path);
    // Only a whole read says how many payers the list holds.
    if (current.state == CurrentList::State::Whole)
        context.rememberedPayerLists.remember(folder, qsizetype(current.entries.size()));
    if (std::optional<ChangeDone> refused = readRefusal(context, current, path, startAnew))
        return *refused;

    PayerMap changed = current.entries;
    const PayerListRead read = current.state == CurrentList::State::Missing ? PayerListRead::Missing
        : current.state == CurrentList::State::Damaged                      ? PayerListRead::Damaged
                                                                            : PayerListRead::Whole;
    if (!change(changed, read)) {
        context.payers = std::move(current.entries);
        return ChangeDone { PayerListChange::Refused };
    }
    ChangeDone done = writeList(context, lock, path, current, changed);
    if (done.outcome == PayerListChange::Written) {
        context.rememberedPayerLists.remember(folder, qsizetype(changed.size()));
        context.payers = std::move(changed);
    } else {
        // The Payer List holds what the file holds.
        context.payers = std::move(current.entries);
    }
    return done;
}

} // namespace

QString LivePayerListPath(const AppContext& context)
{
    return joinPath(context.prefs.payerListFolder(), kLivePayerListName);
}

QString PayerListRereadText(const QString& folder, std::chrono::milliseconds left)
{
    const qint64 seconds = (left.count() + 999) / 1000;
    return kPayerListRereading.arg(
        folder, seconds == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(seconds));
}

PayerListChange ChangeLivePayerList(
    AppContext& context, const std::function<bool(PayerMap& entries)>& change, bool startAnew)
{
    return ChangeLivePayerList(
        context, [&change](PayerMap& entries, PayerListRead) { return change(entries); }, startAnew);
}

PayerListChange ChangeLivePayerList(AppContext& context,
    const std::function<bool(PayerMap& entries, PayerListRead read)>& change, bool startAnew)
{
    const QString path = LivePayerListPath(context);
    PayerListChange outcome = PayerListChange::NotWritten;
    try {
        const ChangeDone done = changeUnderLock(context, path, change, startAnew);
        outcome = done.outcome;
        for (const QString& text : done.told)
            context.ui.message(text);
        if (outcome == PayerListChange::Written) {
            TellSaved(context.ui, path, done.written);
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

QString GonePayerListText(AppContext& context)
{
    const QString folder = folderOf(LivePayerListPath(context));
    const std::optional<qsizetype> held = context.rememberedPayerLists.held(folder);
    const QString payers = held == 1 ? QStringLiteral("1 Payer")
        : held.value_or(0) == 0      ? QStringLiteral("no Payers")
                                     : QStringLiteral("%1 Payers").arg(*held);
    const std::optional<KeptAsideList> kept = lastKeptAside(context, folder);
    if (!kept)
        return kPayerListGone.arg(context.prefs.payerListFolder(), payers);
    // The folder is there, and shows what became of its list.
    QByteArray bytes;
    const FileResult read = context.files.readAll(kept->path, bytes);
    std::set<QString> keys;
    if (read.ok())
        ReadPayerListBytes(bytes, [&keys](const QString& key, CPayers) { keys.insert(key); });
    const QString holds = !read.ok() ? WithReason(QStringLiteral("It cannot be read now."), read)
        : keys.empty()               ? QStringLiteral("It holds no Payer that can be read whole.")
        : keys.size() == 1
        ? QStringLiteral("It holds 1 Payer that can be read whole: Import in the Payer List brings it back.")
        : QStringLiteral("It holds %1 Payers that can be read whole: Import in the Payer List brings them back.")
              .arg(keys.size());
    const QString others = kept->kept == 1
        ? QString()
        : QStringLiteral(" It is the latest of the %1 damaged Payer List files kept aside there.").arg(kept->kept);
    const QString aside = kPayerListKeptAside.arg(kept->path, holds + others);
    return held ? kPayerListGoneKeptAside.arg(context.prefs.payerListFolder(), payers, aside)
                : kPayerListMissingKeptAside.arg(context.prefs.payerListFolder(), aside);
}

PayerListLoad OpenLivePayerList(AppContext& context, PayerListReader reader)
{
    const QString path = LivePayerListPath(context);
    try {
        CurrentList current;
        {
            WaitCursor wait(context.ui);
            current = readWholeList(context, path);
        }
        switch (current.state) {
        case CurrentList::State::Missing:
            // Where a damaged list was kept aside and none made since, its
            // payers are to be brought back, not lost from sight.
            if (lastKeptAside(context, folderOf(path)))
                context.ui.message(GonePayerListText(context));
            return PayerListLoad::NotOpened;
        case CurrentList::State::Unreadable:
            return PayerListLoad::NotOpened;
        case CurrentList::State::Whole:
            context.payers = std::move(current.entries);
            context.rememberedPayerLists.remember(folderOf(path), qsizetype(context.payers.size()));
            return PayerListLoad::Loaded;
        case CurrentList::State::Damaged:
            context.payers = std::move(current.entries);
            context.ui.message(damagedReadText(path, context.payers.size(), current.counts, reader));
            return PayerListLoad::Damaged;
        case CurrentList::State::CutShort:
        case CurrentList::State::NotWhole:
        case CurrentList::State::Cancelled:
            context.payers = std::move(current.entries);
            context.ui.message(
                (reader == PayerListReader::Dialog ? kPayerListNotWholeShown : kPayerListNotWholeRead).arg(path));
            return PayerListLoad::Damaged;
        }
    } catch (const std::exception&) {
        context.ui.message(
            QStringLiteral("An error has occurred while trying to \nload Payer List data from file  - Ref #1015."));
    } catch (...) {
        context.ui.message(kUnableToLoad);
    }
    return PayerListLoad::Damaged;
}

bool IsKeptBesidePayerList(const QString& name)
{
    return IsNameBetween(name, kKeptAsideStart, kMplSuffix) || IsLockFileName(name, kLivePayerListName + kLockSuffix)
        || IsTemporaryFileName(name) || IsNameBetween(name, kPayerListTemporaries.start, kPayerListTemporaries.end);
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
        FileStamp folder;
        const bool folderKnown = StampFolderOf(context.files, *chosen, folder).ok();
        FileResult written = context.files.writeWhole(*chosen, bytes);
        if (written.error == FileError::Unreachable) {
            const auto sameFolder = [&] { return folderKnown && IsFolderAsTaken(context.files, *chosen, folder); };
            switch (lookAfterFailedWrite(context, *chosen, bytes, sameFolder)) {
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
        // The whole file is read before a question is asked. Of a damaged
        // file the payers that read whole are imported; one without any adds
        // nothing.
        std::vector<std::pair<QString, CPayers>> imported;
        PayerListCounts counts;
        const PayerListBytes end = ReadPayerListBytes(
            bytes, [&imported](const QString& key, CPayers entry) { imported.emplace_back(key, std::move(entry)); },
            &counts);
        if (end != PayerListBytes::Whole && imported.empty()) {
            context.ui.message(kDamagedImport);
            return;
        }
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
            if (outcome == PayerListChange::Written && end != PayerListBytes::Whole)
                context.ui.message(importedFromDamagedText(*chosen, imported, counts));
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
    OpenLivePayerList(context, PayerListReader::ReportOpened);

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
