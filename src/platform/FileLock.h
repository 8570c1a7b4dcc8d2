#pragma once

#include "platform/FileSystem.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

// Who holds a lock file, as the file says: enough to tell a lock that a copy
// of the program left behind when it stopped.
struct LockOwner {
    qint64 pid = 0;
    QString host;
    QString machine; // the machine's own id, where it has one
    QString boot; // the id of the machine's boot the copy ran in
    qint64 takenAt = 0; // milliseconds since 1970 UTC, by the holder's clock
    // When the holder's process started, in its system's clock ticks since
    // boot: tells the holder from a later process given the same id. 0 where
    // the system does not say, and in the lock of an older copy.
    qint64 started = 0;
    QString token; // one of its own for every taking

    // This process on this machine, taking a lock now.
    static LockOwner here();
    QByteArray toBytes() const;
    // Nothing when the bytes do not say who holds the lock.
    static std::optional<LockOwner> parse(const QByteArray& bytes);
    // The same running system (machine and boot), whose process ids can be asked after.
    bool sameSystemAs(const LockOwner& other) const;
};

// Whether a lock file that holder left may be taken over by here at now
// (milliseconds since 1970 UTC). A lock of a process of this very system is
// stale at once when that process no longer runs (holderRuns false), and
// held for as long as it runs, however long it takes. Only the lock of an
// older copy, which does not say when its process started, is stale while
// its process id runs: once its time of taking is further than staleAfter
// from now either way, by this system's own clock. Another system's clock
// says nothing here: its lock is stale only once this copy has itself seen
// the lock file unchanged for staleAfter (seenUnchanged, on its own
// monotonic clock).
bool IsStaleLock(const LockOwner& holder, const LockOwner& here, qint64 now, std::chrono::milliseconds staleAfter,
    bool holderRuns, std::chrono::milliseconds seenUnchanged);

// What a holder sees when it looks at its own lock file, at its look right
// before it replaces the shared file and when it lets go: the file (its own
// bytes, another's, none, or a failure to read it), and, when there is no
// file, the folder, as against the one the lock was taken in.
struct OwnLockLook {
    enum class File { Mine, Another, Missing, NoAnswer, Unreadable } file;
    // Another: a folder of another identity (device and inode) has the
    // name, as the empty folder beneath a share's mount point once the share
    // is gone, or no folder at all. Unknown: its identity cannot be had.
    enum class Folder { AsTaken, Another, NoAnswer, Unknown } folder = Folder::Unknown;
};
enum class OwnLock {
    Held, // the file holds this holder's bytes
    Lost, // another copy took it over or took it away: it is not this holder's to remove
    FolderFailed, // the folder does not answer, or is not the one the lock was taken in: the file may be there
    Unreadable, // the file is there but cannot be read
};
// A lock file missing from the very folder it was made in was taken away by
// another copy; missing from a folder that does not answer, or that is no
// longer that folder, it is the folder that failed, and the file may still
// be on the share, to be taken away once the share answers.
OwnLock JudgeOwnLock(const OwnLockLook& look);
// The reason a lock's folder failed when it answers but is another folder.
inline const QString kLockFolderReplaced = QStringLiteral(
    "It is no longer the folder it was a moment ago: the network share it is on may have been disconnected.");

// The identity of the folder that holds path (its device and inode; through
// a link to it, the folder's own), by which it is told from the folder
// beneath its mount point once its share drops.
FileResult StampFolderOf(FileSystem& files, const QString& path, FileStamp& stamp);
// Whether the folder that holds path is, looked at now, the one of identity
// asTaken: not where it does not answer, is another folder or none, or
// cannot be looked at.
bool IsFolderAsTaken(FileSystem& files, const QString& path, const FileStamp& asTaken);

// Whether name is that of the lock file lockName, or of a lock file that a
// takeover of it makes beside it, in any letters.
bool IsLockFileName(const QString& name, const QString& lockName);

// Whether a process of this system has the id pid.
bool ProcessRuns(qint64 pid);
// When the process pid started, in clock ticks since boot; 0 when the
// system does not say.
qint64 ProcessStart(qint64 pid);
// Whether the process that took holder's lock still runs on this system: a
// process of its id that started at another time is not the holder.
bool HolderRuns(const LockOwner& holder);

// An exclusive hold that copies of the program take before they change a file
// they share, on one machine or on several that see the same folder: the lock
// file exists while one copy holds it. It is made through FileSystem with an
// exclusive create, which every local disk and network share gives, so tests
// can refuse it like any other write. A copy holds it only while it reads,
// changes and writes; a lock left by a copy that stopped is taken over (see
// IsStaleLock). Copies take a stale lock away one at a time, each under a
// second lock file beside it (the lock's name and ".rmlock", itself taken
// over the same way), and only while it is still the lock they judged
// stale: whatever the timing, one copy alone holds the lock.
//
// A lock file is empty for a moment after it is made, and a network share
// may answer the second of two copies making it at once with a refusal
// other than "already exists". So a lock file's age is that of the file
// itself (its FileStamp, with its bytes) as this process has seen it, and a
// refusal to make it is judged by whether a lock file is there. Where the
// folder does not answer at all (FileError::Unreachable) there is no lock
// file to judge: that is said after a look or two, not after the whole wait.
//
// A lock file this process lets go of but cannot take away, as when its
// share failed for every try or showed another folder in its place (the
// empty folder beneath its mount point), holds nobody; yet to the other
// copies of this system it names a running holder. It is taken away as soon
// as the share answers again: at this process's next taking of a lock in its
// folder, a little later by a LockSweeper, and when the sweeper ends with
// the program; each time under the lock file beside it that a takeover
// takes, so a copy that took it over meanwhile keeps its lock.
class FileLock
{
public:
    enum class State {
        Held, // this copy holds the lock until release() or the end of the FileLock
        Busy, // another copy held it for the whole wait
        Unavailable, // the lock file could not be made for the whole wait (reason()): nothing may be written
        Stuck, // a lock file this copy can neither read nor take over (reason()): nothing may be written
        Unreachable, // the lock file's folder does not answer (reason()): nothing may be written
    };

    static constexpr std::chrono::milliseconds kStaleAfter { 60000 };

    // Takes the lock file at path, waiting up to wait while another copy
    // holds it; whileWaiting, when given, is called between the looks.
    FileLock(FileSystem& files, const QString& path, std::chrono::milliseconds wait,
        std::chrono::milliseconds staleAfter = kStaleAfter, const std::function<void()>& whileWaiting = {});
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    State state() const { return m_state; }
    const FileResult& reason() const { return m_reason; }
    // The lock file that stops a Stuck lock: the lock's own, or the one
    // beside it that its takeover needs.
    const QString& stuckFile() const { return m_stuckFile; }
    bool held() const { return m_held; }
    // Whether the lock file still says this copy holds it, looked at now:
    // right before a shared file is replaced, since a copy on another
    // machine may have judged it stale meanwhile. When it cannot be read,
    // reason() says why. A folder that does not answer, or that is no longer
    // the one the lock was taken in (see JudgeOwnLock), is a reason() of kind
    // Unreachable, no takeover: its lock file is let go as on a failing share.
    // Afterwards held() tells the two apart: false only where another copy
    // took the lock over or took it away; true where the look could not
    // tell (the folder failed, or the file could not be read).
    bool stillHeld();
    // Lets go of a held lock: its file goes, unless another copy has taken
    // it over meanwhile. A file the share does not let go is taken away
    // later (see above).
    void release();

    // Whether the lock's folder, looked at now, is the very folder the lock
    // was taken in (as JudgeOwnLock tells it): not where it does not answer,
    // shows another folder (a share dropped to its mount point) or none, or
    // cannot be told.
    bool inFolderAsTaken();

    // Temporary files of a write in this lock's folder that its share did
    // not let this copy remove: taken away as the lock files this process
    // lets go of, once the folder answers as the one the lock was taken in.
    void letGoTemporaries(const QStringList& paths);

    // One go, through files, at taking away every lock file this process
    // let go of but could not take away, but those another thread is going
    // at: whether any is left.
    static bool takeAwayLetGo(FileSystem& files);

private:
    FileSystem& m_files;
    QString m_path;
    QByteArray m_bytes;
    std::optional<FileStamp> m_folder; // the folder's, when the lock was taken
    State m_state = State::Busy;
    FileResult m_reason;
    QString m_stuckFile;
    bool m_held = false;
};

// Whether a temporary file, last written as stamp says, was left by a write
// that will never end, at now (nanoseconds since 1970 by the clock of the
// file system that holds it, as the time of modification of a file made
// there a moment ago gives it): a write in progress changes its file within
// moments, and one unchanged for staleAfter either way was left by a copy
// whose share dropped, or that stopped.
bool IsLeftTemporary(const FileStamp& stamp, qint64 now, std::chrono::milliseconds staleAfter);
// Removes every such temporary file in folder named as names say, in their
// very letters, and nothing else: the leftovers of one kind of write, never
// another write's file however long it waits, nor a user's.
void RemoveLeftTemporaries(FileSystem& files, const QString& folder, const TemporaryNames& names, qint64 now,
    std::chrono::milliseconds staleAfter);

// Takes away, within an interval after this process let go of a lock file
// it could not take away, and again every interval till the share answers,
// each such file; and once more when it ends. The program keeps one for as
// long as it runs, working through its file layer, which must take calls
// from the sweeper's thread. Its end waits at most kEndWait: a sweep held up
// by a hung share is left to end when the share answers, its thread keeping
// the file layer meanwhile.
class LockSweeper
{
public:
    static constexpr std::chrono::milliseconds kInterval { 2000 };
    static constexpr std::chrono::milliseconds kEndWait { 750 };

    explicit LockSweeper(std::shared_ptr<FileSystem> files, std::chrono::milliseconds interval = kInterval);
    ~LockSweeper();
    LockSweeper(const LockSweeper&) = delete;
    LockSweeper& operator=(const LockSweeper&) = delete;

private:
    struct Sweep;
    std::shared_ptr<Sweep> m_sweep;
    std::thread m_thread;
};
