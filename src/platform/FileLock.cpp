#include "platform/FileLock.h"

#include <QDateTime>
#include <QFile>
#include <QList>
#include <QSysInfo>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <signal.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How often a waiting copy looks again.
constexpr milliseconds kPoll { 50 };
// A lock file that does not say who holds it (its maker stopped between
// making and writing it, or something else has its name) is taken over once
// it has stayed the same this long.
constexpr milliseconds kUnsignedStaleAfter { 2000 };
// Takeovers in a row without a pause: a file system that keeps refusing the
// name it has just freed must not keep this copy spinning.
constexpr int kTakeoversInARow = 3;
// Goes at taking a held lock file away when letting go.
constexpr int kLettingGoAttempts = 3;
// Looks in a row at a folder that does not answer before that is said: a
// share that fails for a moment is given another look or two.
constexpr int kUnreachableLooks = 3;
// The lock file beside a lock that a copy holds while it takes the lock
// away, and how many such files may stand one beside the other (each left
// by a copy that stopped while taking the one before away).
const QString kRemovalSuffix = QStringLiteral(".rmlock");
constexpr int kDeepestRemoval = 4;

const QByteArray kHeading = "# A copy of Quillastrand is changing the file beside this one.\n";

// Since when this process has seen each lock file as it now is, on its own
// clock: what another machine's clock says is no measure of a lock's age. A
// file made anew under the name is a new lock, whatever its bytes: every
// lock file starts empty.
class Sightings
{
public:
    milliseconds unchangedFor(const QString& path, const QByteArray& bytes, const FileStamp& stamp)
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        const Clock::time_point now = Clock::now();
        auto [seen, added] = m_seen.try_emplace(path, Sighting { bytes, stamp, now });
        if (!added && (seen->second.bytes != bytes || seen->second.stamp != stamp))
            seen->second = Sighting { bytes, stamp, now };
        return std::chrono::duration_cast<milliseconds>(now - seen->second.since);
    }
    void forget(const QString& path)
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        m_seen.erase(path);
    }

private:
    struct Sighting {
        QByteArray bytes;
        FileStamp stamp;
        Clock::time_point since;
    };
    std::mutex m_mutex;
    std::map<QString, Sighting> m_seen;
};

// Never destroyed, as the other tables of this process below: a sweep the
// program's end left waiting on a hung share may still come back to them.
Sightings& sightings()
{
    static Sightings& all = *new Sightings;
    return all;
}

// The takings this process holds, by their tokens. A lock file of this very
// process that names none of them is one it failed to take away when it
// let go: no one holds it, though its process runs.
class Holdings
{
public:
    void add(const QString& token)
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        m_tokens.insert(token);
    }
    void drop(const QString& token)
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        m_tokens.erase(token);
    }
    bool holds(const QString& token)
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        return m_tokens.count(token) > 0;
    }

private:
    std::mutex m_mutex;
    std::set<QString> m_tokens;
};

Holdings& holdings()
{
    static Holdings& all = *new Holdings;
    return all;
}

// The lock files this process let go of but could not take away, each with
// the bytes it held: taken away once their share answers again.
class LetGoFiles
{
public:
    void add(const QString& path, const QByteArray& bytes, const std::optional<FileStamp>& folder,
        bool temporary = false)
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        m_files.push_back({ path, bytes, folder, temporary });
    }

    bool any() const
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        return !m_files.empty();
    }

    // One go at each in folder (in every folder when folder is empty) that
    // no other thread is going at, till stop says so: whether any is left.
    // No call is made into another folder's share, nor is any wait for a
    // thread that waits on one.
    bool takeAway(FileSystem& through, const QString& folder = {}, const std::function<bool()>& stop = {});

private:
    struct File {
        QString path;
        QByteArray bytes;
        std::optional<FileStamp> folder; // the folder's, when the lock was taken
        bool temporary = false; // a writer's temporary file, not a lock file
        bool going = false; // a thread is taking it away
    };
    mutable std::mutex m_mutex;
    std::vector<File> m_files;
};

LetGoFiles& letGoFiles()
{
    static LetGoFiles& all = *new LetGoFiles;
    return all;
}

// The identity of the folder of the lock file at path: through a link to
// it, the folder's own, which tells a share from the folder beneath its
// mount point.
FileResult folderStamp(FileSystem& through, const QString& path, FileStamp& stamp)
{
    return through.stamp(joinPath(folderOf(path), QStringLiteral(".")), stamp);
}

// The folder of the lock file at path as against its identity asTaken:
// its times change with every file made in it, so it is told by its device
// and inode. failure, why it could not be looked at.
OwnLockLook::Folder lookAtFolder(
    FileSystem& through, const QString& path, const FileStamp& asTaken, FileResult& failure)
{
    FileStamp now;
    failure = folderStamp(through, path, now);
    if (failure.ok())
        return now.device == asTaken.device && now.inode == asTaken.inode ? OwnLockLook::Folder::AsTaken
                                                                          : OwnLockLook::Folder::Another;
    if (failure.error == FileError::NotFound)
        return OwnLockLook::Folder::Another;
    if (failure.error == FileError::Unreachable)
        return OwnLockLook::Folder::NoAnswer;
    return OwnLockLook::Folder::Unknown;
}

// What a holder sees of its lock file at path, made with bytes in a folder
// of the identity asTaken, and why it is not its own when it is not.
struct OwnLockSeen {
    OwnLock judged;
    FileResult reason;
};

OwnLockSeen lookAtOwnLock(
    FileSystem& through, const QString& path, const QByteArray& bytes, const std::optional<FileStamp>& asTaken)
{
    QByteArray now;
    const FileResult read = through.readAll(path, now);
    OwnLockLook look { OwnLockLook::File::Unreadable };
    FileResult folderRead;
    if (read.ok()) {
        look.file = now == bytes ? OwnLockLook::File::Mine : OwnLockLook::File::Another;
    } else if (read.error == FileError::Unreachable) {
        look.file = OwnLockLook::File::NoAnswer;
    } else if (read.error == FileError::NotFound) {
        look.file = OwnLockLook::File::Missing;
        if (asTaken)
            look.folder = lookAtFolder(through, path, *asTaken, folderRead);
    }
    const OwnLock judged = JudgeOwnLock(look);
    switch (judged) {
    case OwnLock::Held:
    case OwnLock::Lost:
        return { judged, {} };
    case OwnLock::FolderFailed:
        if (look.file == OwnLockLook::File::NoAnswer)
            return { judged, read };
        if (look.folder == OwnLockLook::Folder::NoAnswer)
            return { judged, folderRead };
        return { judged, { FileError::Unreachable, kLockFolderReplaced } };
    case OwnLock::Unreadable:
        break;
    }
    return { judged, read };
}

// Whether the lock file at path still holds bytes; nothing when its folder
// failed or it cannot be read.
std::optional<bool> stillHolds(
    FileSystem& through, const QString& path, const QByteArray& bytes, const std::optional<FileStamp>& folder)
{
    switch (lookAtOwnLock(through, path, bytes, folder).judged) {
    case OwnLock::Held:
        return true;
    case OwnLock::Lost:
        return false;
    case OwnLock::FolderFailed:
    case OwnLock::Unreadable:
        break;
    }
    return std::nullopt;
}

// Removes the lock file at path while it holds bytes: true once it no
// longer does, false when the share did not answer.
bool removeIfStill(
    FileSystem& through, const QString& path, const QByteArray& bytes, const std::optional<FileStamp>& folder = {})
{
    const std::optional<bool> holds = stillHolds(through, path, bytes, folder);
    if (!holds)
        return false;
    if (!*holds)
        return true;
    const FileResult removed = through.remove(path);
    return removed.ok() || removed.error == FileError::NotFound;
}

QString tokenOf(const QByteArray& bytes)
{
    const std::optional<LockOwner> owner = LockOwner::parse(bytes);
    return owner ? owner->token : QString();
}

// What one go at a lock file came to.
struct Attempt {
    enum Outcome {
        Taken,
        Held, // by another copy, or being taken away by one
        Unreadable, // a lock file this copy cannot read: held, for all it knows
        Refused, // the lock file cannot be made, and none is there
        Stuck, // a stale lock file that cannot be taken away
        Blocked, // a stale lock file whose removal's own lock file cannot be made, and none is there
        Unreachable, // the folder does not answer: no lock file can be made or seen
    } outcome;
    FileResult reason {};
    QString file {};
};

// Takes a lock file in one go, taking a stale one away first.
class Taker
{
public:
    Taker(FileSystem& files, const LockOwner& self, milliseconds staleAfter)
        : m_files(files)
        , m_self(self)
        , m_staleAfter(staleAfter)
    {
    }

    Attempt take(const QString& path, const QByteArray& mine, int depth = 0)
    {
        // Held from before the file has its name: another thread of this
        // process may read it at once.
        const QString token = tokenOf(mine);
        for (int takeover = 0; takeover < kTakeoversInARow; ++takeover) {
            holdings().add(token);
            const FileResult created = m_files.createExclusive(path, mine);
            if (created.ok()) {
                sightings().forget(path);
                return { Attempt::Taken };
            }
            holdings().drop(token);

            // Any refusal may be a share's answer to a copy that made the
            // file first: a lock file there is held, as for "already exists".
            QByteArray seen;
            FileStamp stamp;
            const FileResult read = look(path, seen, stamp);
            if (created.error == FileError::Unreachable && !read.ok())
                return { Attempt::Unreachable, created };
            if (read.error == FileError::NotFound) {
                if (created.error != FileError::AlreadyExists)
                    return { Attempt::Refused, created, path };
                continue;
            }
            if (!read.ok()) {
                // A lock file is spoken of only when one is there.
                FileStamp there;
                const FileResult stamped
                    = created.error == FileError::AlreadyExists ? FileResult {} : m_files.stamp(path, there);
                if (stamped.ok())
                    return { Attempt::Unreadable, read, path };
                if (stamped.error == FileError::Unreachable)
                    return { Attempt::Unreachable, stamped };
                if (read.error == FileError::Unreachable)
                    return { Attempt::Unreachable, read };
                return { Attempt::Refused, created, path };
            }
            if (!isStale(path, seen, stamp) || depth >= kDeepestRemoval)
                return { Attempt::Held };

            // One copy at a time takes it away, and only as it was judged:
            // another copy may have taken it away and hold a lock of its own
            // under the name by now.
            const QString removal = path + kRemovalSuffix;
            const QByteArray removing = freshBytes();
            const Attempt serialized = take(removal, removing, depth + 1);
            if (serialized.outcome == Attempt::Refused)
                return { Attempt::Blocked, serialized.reason, path };
            if (serialized.outcome != Attempt::Taken)
                return serialized;
            QByteArray again;
            FileStamp stampAgain;
            FileResult removed;
            if (look(path, again, stampAgain).ok() && again == seen && stampAgain == stamp
                && isStale(path, again, stampAgain))
                removed = m_files.remove(path);
            letGo(m_files, removal, removing);
            if (removed.error == FileError::Unreachable)
                return { Attempt::Unreachable, removed };
            if (!removed.ok() && removed.error != FileError::NotFound)
                return { Attempt::Stuck, removed, path };
        }
        return { Attempt::Held };
    }

    // This copy's lock bytes, taken now, with a token of their own.
    QByteArray freshBytes() const
    {
        LockOwner mine = m_self;
        mine.takenAt = QDateTime::currentMSecsSinceEpoch();
        mine.token = QUuid::createUuid().toString(QUuid::WithoutBraces);
        return mine.toBytes();
    }

    // Takes away the lock file at path only while it holds bytes; folder,
    // the identity of its folder when it was made, tells a share that
    // dropped from a lock taken away.
    static void letGo(
        FileSystem& files, const QString& path, const QByteArray& bytes, const std::optional<FileStamp>& folder = {})
    {
        holdings().drop(tokenOf(bytes));
        // A share that fails for a moment is asked again; one that fails
        // longer, once it answers.
        for (int attempt = 0; attempt < kLettingGoAttempts; ++attempt) {
            if (attempt > 0)
                std::this_thread::sleep_for(kPoll);
            if (removeIfStill(files, path, bytes, folder))
                return;
        }
        letGoFiles().add(path, bytes, folder);
    }

private:
    // The lock file's bytes, and then its stamp: bytes read from a file
    // since replaced go with the new file's stamp, which is seen anew. A
    // file system that gives no stamp leaves the bytes alone to judge by.
    FileResult look(const QString& path, QByteArray& bytes, FileStamp& stamp) const
    {
        const FileResult read = m_files.readAll(path, bytes);
        if (!read.ok())
            return read;
        const FileResult stamped = m_files.stamp(path, stamp);
        if (stamped.error == FileError::NotFound)
            return stamped;
        if (!stamped.ok())
            stamp = FileStamp {};
        return {};
    }

    bool isStale(const QString& path, const QByteArray& seen, const FileStamp& stamp) const
    {
        const milliseconds unchanged = sightings().unchangedFor(path, seen, stamp);
        const std::optional<LockOwner> holder = LockOwner::parse(seen);
        if (!holder)
            return unchanged >= std::min(kUnsignedStaleAfter, m_staleAfter);
        const bool runs = holder->sameSystemAs(m_self) && HolderRuns(*holder)
            && (holder->pid != m_self.pid || holdings().holds(holder->token));
        return IsStaleLock(*holder, m_self, QDateTime::currentMSecsSinceEpoch(), m_staleAfter, runs, unchanged);
    }

    FileSystem& m_files;
    const LockOwner& m_self;
    milliseconds m_staleAfter;
};

// How many lock files a lock file at path serializes the removal of.
int removalDepth(const QString& path)
{
    int depth = 0;
    for (QStringView rest = path; rest.endsWith(kRemovalSuffix); rest.chop(kRemovalSuffix.size()))
        ++depth;
    return depth;
}

// Takes the let-go lock file at path away while it still holds bytes:
// true once it no longer does, false while its share fails or another copy
// is taking it over. A copy on another machine may judge it stale and take
// it over at any moment, so it is compared and removed under the lock file
// beside it that every takeover takes.
bool takeAwayLetGoFile(
    FileSystem& files, const QString& path, const QByteArray& bytes, const std::optional<FileStamp>& folder)
{
    // A look first: a file gone or changed needs no removal lock.
    const std::optional<bool> holds = stillHolds(files, path, bytes, folder);
    if (!holds)
        return false;
    if (!*holds)
        return true;
    const LockOwner self = LockOwner::here();
    Taker taker(files, self, FileLock::kStaleAfter);
    const QString removal = path + kRemovalSuffix;
    const QByteArray removing = taker.freshBytes();
    if (taker.take(removal, removing, removalDepth(path) + 1).outcome != Attempt::Taken)
        return false;
    const bool gone = removeIfStill(files, path, bytes, folder);
    Taker::letGo(files, removal, removing);
    return gone;
}

// Takes away a temporary file of this process's own, a name no other copy
// makes, once its folder answers as the folder it was written in: true once
// it is gone, or cannot be removed for a reason other than its share.
bool takeAwayTemporary(FileSystem& files, const QString& path, const std::optional<FileStamp>& folder)
{
    if (folder) {
        FileResult failure;
        if (lookAtFolder(files, path, *folder, failure) != OwnLockLook::Folder::AsTaken)
            return false;
    }
    const FileResult removed = files.remove(path);
    return removed.error != FileError::Unreachable;
}

bool LetGoFiles::takeAway(FileSystem& through, const QString& folder, const std::function<bool()>& stop)
{
    std::vector<File> mine;
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        for (File& file : m_files) {
            if (!file.going && (folder.isEmpty() || folderOf(file.path) == folder)) {
                file.going = true;
                mine.push_back(file);
            }
        }
    }
    for (const File& file : mine) {
        const bool gone = !(stop && stop())
            && (file.temporary ? takeAwayTemporary(through, file.path, file.folder)
                               : takeAwayLetGoFile(through, file.path, file.bytes, file.folder));
        const std::lock_guard<std::mutex> hold(m_mutex);
        const auto same = [&file](const File& f) { return f.path == file.path && f.bytes == file.bytes; };
        if (gone)
            std::erase_if(m_files, same);
        else if (const auto it = std::find_if(m_files.begin(), m_files.end(), same); it != m_files.end())
            it->going = false;
    }
    const std::lock_guard<std::mutex> hold(m_mutex);
    return !m_files.empty();
}

} // namespace

LockOwner LockOwner::here()
{
    LockOwner owner;
    owner.pid = ::getpid();
    owner.host = QSysInfo::machineHostName();
    owner.machine = QString::fromLatin1(QSysInfo::machineUniqueId());
    owner.boot = QString::fromLatin1(QSysInfo::bootUniqueId());
    owner.takenAt = QDateTime::currentMSecsSinceEpoch();
    owner.started = ProcessStart(owner.pid);
    owner.token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return owner;
}

QByteArray LockOwner::toBytes() const
{
    QByteArray bytes = kHeading;
    const auto line = [&bytes](const char* key, const QByteArray& value) { bytes += key + ('=' + value) + '\n'; };
    line("pid", QByteArray::number(pid));
    line("host", host.toUtf8());
    line("machine", machine.toUtf8());
    line("boot", boot.toUtf8());
    line("taken", QByteArray::number(takenAt));
    line("token", token.toUtf8());
    // Last and of its own: an older copy reads the lines it knows.
    if (started > 0)
        line("started", QByteArray::number(started));
    return bytes;
}

std::optional<LockOwner> LockOwner::parse(const QByteArray& bytes)
{
    LockOwner owner;
    bool hasPid = false;
    bool hasTaken = false;
    for (const QByteArray& line : bytes.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (line.startsWith('#') || equals <= 0)
            continue;
        const QByteArray key = line.left(equals);
        const QByteArray value = line.mid(equals + 1);
        if (key == "pid")
            owner.pid = value.toLongLong(&hasPid);
        else if (key == "host")
            owner.host = QString::fromUtf8(value);
        else if (key == "machine")
            owner.machine = QString::fromUtf8(value);
        else if (key == "boot")
            owner.boot = QString::fromUtf8(value);
        else if (key == "taken")
            owner.takenAt = value.toLongLong(&hasTaken);
        else if (key == "token")
            owner.token = QString::fromUtf8(value);
        else if (key == "started")
            owner.started = std::max<qint64>(value.toLongLong(), 0);
    }
    if (!hasPid || !hasTaken || owner.token.isEmpty())
        return std::nullopt;
    return owner;
}

bool LockOwner::sameSystemAs(const LockOwner& other) const
{
    return !boot.isEmpty() && boot == other.boot && machine == other.machine && host == other.host;
}

bool IsStaleLock(const LockOwner& holder, const LockOwner& here, qint64 now, milliseconds staleAfter, bool holderRuns,
    milliseconds seenUnchanged)
{
    if (!holder.sameSystemAs(here))
        return seenUnchanged >= staleAfter;
    if (!holderRuns)
        return true;
    if (holder.started > 0)
        return false;
    // Compared without a subtraction: a file may say any time at all.
    const qint64 limit = staleAfter.count();
    return holder.takenAt < now - limit || holder.takenAt > now + limit;
}

OwnLock JudgeOwnLock(const OwnLockLook& look)
{
    switch (look.file) {
    case OwnLockLook::File::Mine:
        return OwnLock::Held;
    case OwnLockLook::File::Another:
        return OwnLock::Lost;
    case OwnLockLook::File::NoAnswer:
        return OwnLock::FolderFailed;
    case OwnLockLook::File::Unreadable:
        return OwnLock::Unreadable;
    case OwnLockLook::File::Missing:
        break;
    }
    // A folder whose identity cannot be had says nothing against a takeover.
    switch (look.folder) {
    case OwnLockLook::Folder::Another:
    case OwnLockLook::Folder::NoAnswer:
        return OwnLock::FolderFailed;
    case OwnLockLook::Folder::AsTaken:
    case OwnLockLook::Folder::Unknown:
        break;
    }
    return OwnLock::Lost;
}

FileResult StampFolderOf(FileSystem& files, const QString& path, FileStamp& stamp)
{
    return folderStamp(files, path, stamp);
}

bool IsFolderAsTaken(FileSystem& files, const QString& path, const FileStamp& asTaken)
{
    FileResult failure;
    return lookAtFolder(files, path, asTaken, failure) == OwnLockLook::Folder::AsTaken;
}

bool IsLockFileName(const QString& name, const QString& lockName)
{
    QStringView rest = name;
    while (rest.endsWith(kRemovalSuffix, Qt::CaseInsensitive))
        rest.chop(kRemovalSuffix.size());
    return rest.compare(lockName, Qt::CaseInsensitive) == 0;
}

bool ProcessRuns(qint64 pid)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

qint64 ProcessStart(qint64 pid)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return 0;
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // The name in parentheses may hold spaces and parentheses of its own;
    // the start time is the 20th field after it.
    const QByteArray line = file.readLine();
    const qsizetype nameEnd = line.lastIndexOf(')');
    if (nameEnd < 0)
        return 0;
    const QList<QByteArray> fields = line.mid(nameEnd + 1).simplified().split(' ');
    bool ok = false;
    const qint64 start = fields.size() > 19 ? fields[19].toLongLong(&ok) : 0;
    return ok && start > 0 ? start : 0;
}

bool HolderRuns(const LockOwner& holder)
{
    if (!ProcessRuns(holder.pid))
        return false;
    if (holder.started <= 0)
        return true;
    const qint64 start = ProcessStart(holder.pid);
    return start == 0 || start == holder.started;
}

FileLock::FileLock(FileSystem& files, const QString& path, milliseconds wait, milliseconds staleAfter,
    const std::function<void()>& whileWaiting)
    : m_files(files)
    , m_path(path)
{
    const LockOwner self = LockOwner::here();
    Taker taker(files, self, staleAfter);
    const Clock::time_point deadline = Clock::now() + wait;
    // Only those of this lock's own folder: a lock never waits on another
    // folder's share.
    letGoFiles().takeAway(files, folderOf(path));
    int unreachable = 0;
    for (;;) {
        m_bytes = taker.freshBytes();
        const Attempt attempt = taker.take(path, m_bytes);
        unreachable = attempt.outcome == Attempt::Unreachable ? unreachable + 1 : 0;
        if (unreachable >= kUnreachableLooks) {
            m_state = State::Unreachable;
            m_reason = attempt.reason;
            return;
        }
        switch (attempt.outcome) {
        case Attempt::Taken:
            m_state = State::Held;
            m_held = true;
            if (FileStamp folder; folderStamp(files, path, folder).ok())
                m_folder = folder;
            return;
        case Attempt::Stuck:
            m_state = State::Stuck;
            m_reason = attempt.reason;
            m_stuckFile = attempt.file;
            return;
        case Attempt::Refused:
        case Attempt::Unreadable:
        case Attempt::Blocked:
        case Attempt::Held:
        case Attempt::Unreachable:
            break;
        }
        if (Clock::now() >= deadline) {
            // A lock file that stayed unreadable may be held by a copy still
            // writing, and one that could not be made holds nothing: neither
            // is a licence to write.
            if (attempt.outcome == Attempt::Unreachable) {
                m_state = State::Unreachable;
                m_reason = attempt.reason;
            } else if (attempt.outcome == Attempt::Refused && attempt.file == path) {
                m_state = State::Unavailable;
                m_reason = attempt.reason;
            } else if (attempt.outcome == Attempt::Refused || attempt.outcome == Attempt::Unreadable
                || attempt.outcome == Attempt::Blocked) {
                m_state = State::Stuck;
                m_reason = attempt.reason;
                m_stuckFile = attempt.file;
            } else {
                m_state = State::Busy;
            }
            return;
        }
        if (whileWaiting)
            whileWaiting();
        const Clock::time_point now = Clock::now();
        if (now < deadline)
            std::this_thread::sleep_for(std::min<Clock::duration>(kPoll, deadline - now));
    }
}

FileLock::~FileLock()
{
    try {
        release();
    } catch (...) {
        // A lock file left behind is taken over as stale.
    }
}

bool FileLock::stillHeld()
{
    if (!m_held)
        return false;
    const OwnLockSeen seen = lookAtOwnLock(m_files, m_path, m_bytes, m_folder);
    m_reason = seen.reason;
    if (seen.judged == OwnLock::Held)
        return true;
    // Its file is another copy's now, or gone from its folder: letting go
    // must not touch it. One that could not be read, or whose folder
    // failed, is looked at again then, and after that once the share
    // answers.
    if (seen.judged == OwnLock::Lost) {
        m_held = false;
        holdings().drop(tokenOf(m_bytes));
    }
    return false;
}

void FileLock::release()
{
    if (!m_held)
        return;
    m_held = false;
    Taker::letGo(m_files, m_path, m_bytes, m_folder);
}

bool IsLeftTemporary(const FileStamp& stamp, qint64 now, milliseconds staleAfter)
{
    // Every byte written changes its time of modification; the rename that
    // ends a write takes the temporary name away.
    const qint64 last = stamp.modified;
    const qint64 stale = std::chrono::duration_cast<std::chrono::nanoseconds>(staleAfter).count();
    // Another machine's clock may run ahead of the file system's: a time
    // far ahead is no sign of a write under way either.
    return now - last >= stale || last - now >= stale;
}

void RemoveLeftTemporaries(
    FileSystem& files, const QString& folder, const TemporaryNames& names, qint64 now, milliseconds staleAfter)
{
    QStringList there;
    if (!files.namesIn(folder, there).ok())
        return;
    for (const QString& name : there) {
        if (!names.holds(name))
            continue;
        const QString path = joinPath(folder, name);
        FileStamp stamp;
        if (files.stamp(path, stamp).ok() && IsLeftTemporary(stamp, now, staleAfter))
            files.remove(path);
    }
}

bool FileLock::inFolderAsTaken()
{
    return m_folder && IsFolderAsTaken(m_files, m_path, *m_folder);
}

void FileLock::letGoTemporaries(const QStringList& paths)
{
    for (const QString& path : paths)
        letGoFiles().add(path, {}, m_folder, true);
}

bool FileLock::takeAwayLetGo(FileSystem& files)
{
    return letGoFiles().takeAway(files);
}

// What the sweeper shares with its thread, which may outlive it: a sweep
// the end gave up waiting for goes on, in a call to a hung share, after the
// sweeper is gone.
struct LockSweeper::Sweep {
    std::shared_ptr<FileSystem> files;
    milliseconds interval;
    std::mutex mutex;
    std::condition_variable changed;
    bool stop = false; // the program ends: one last sweep
    bool abandoned = false; // the end waits no longer: no further call
    bool done = false;

    void run()
    {
        const auto abandonedNow = [this] {
            const std::lock_guard<std::mutex> hold(mutex);
            return abandoned;
        };
        std::unique_lock<std::mutex> hold(mutex);
        while (!changed.wait_for(hold, interval, [this] { return stop; })) {
            hold.unlock();
            if (letGoFiles().any())
                letGoFiles().takeAway(*files, {}, abandonedNow);
            hold.lock();
        }
        hold.unlock();
        letGoFiles().takeAway(*files, {}, abandonedNow);
        hold.lock();
        done = true;
        changed.notify_all();
    }
};

LockSweeper::LockSweeper(std::shared_ptr<FileSystem> files, milliseconds interval)
    : m_sweep(std::make_shared<Sweep>())
{
    m_sweep->files = std::move(files);
    m_sweep->interval = interval;
    m_thread = std::thread([sweep = m_sweep] { sweep->run(); });
}

LockSweeper::~LockSweeper()
{
    bool done = false;
    {
        std::unique_lock<std::mutex> hold(m_sweep->mutex);
        m_sweep->stop = true;
        m_sweep->changed.notify_all();
        done = m_sweep->changed.wait_for(hold, kEndWait, [this] { return m_sweep->done; });
        m_sweep->abandoned = !done;
    }
    // A thread in a call to a hung share cannot be stopped: it is left to
    // end, holding all it uses, whenever the share answers.
    if (done)
        m_thread.join();
    else
        m_thread.detach();
}
