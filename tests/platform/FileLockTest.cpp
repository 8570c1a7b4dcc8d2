#include "platform/FileLock.h"
#include "support/FaultyFileSystem.h"
#include "support/PlayedCalls.h"
#include "support/RacingCopies.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <limits>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// ---- when a lock left behind is taken over ----

TEST(StaleLock, TableOfHolders)
{
    const LockOwner here = LockOwner::here();
    const qint64 now = here.takenAt;
    LockOwner sameSystem = here;
    sameSystem.started = 4242;
    // An older copy's lock does not say when its process started.
    LockOwner olderCopy = here;
    olderCopy.started = 0;
    LockOwner otherMachine = here;
    otherMachine.host = QStringLiteral("other-pc");
    otherMachine.machine = QStringLiteral("0123456789abcdef");
    LockOwner rebooted = here;
    rebooted.boot = QStringLiteral("another-boot");
    LockOwner noBoot = here;
    noBoot.boot.clear();

    const struct {
        const char* what;
        LockOwner holder;
        qint64 takenAgo;
        bool holderRuns;
        milliseconds seenUnchanged;
        bool stale;
    } cases[] = {
        { "a running copy of this system", sameSystem, 0, true, 0ms, false },
        { "a copy of this system that stopped", sameSystem, 0, false, 0ms, true },
        // However long it takes: a copy stalled on a hung share still holds it.
        { "a running copy of this system, long ago", sameSystem, 61000, true, 0ms, false },
        { "a running copy of this system, ahead of this clock", sameSystem, -61000, true, 0ms, false },
        { "a running copy of this system, seen a long while", sameSystem, 0, true, 61000ms, false },
        { "an older running copy of this system, just now", olderCopy, 0, true, 0ms, false },
        { "an older running copy of this system, long ago", olderCopy, 61000, true, 0ms, true },
        { "an older running copy of this system, ahead of this clock", olderCopy, -61000, true, 0ms, true },
        { "an older copy of this system that stopped", olderCopy, 0, false, 0ms, true },
        // Another machine's clock says nothing, either way.
        { "another machine, just now", otherMachine, 0, false, 0ms, false },
        { "another machine, past the limit", otherMachine, 61000, false, 0ms, false },
        { "another machine whose clock is far ahead", otherMachine, -61000, false, 0ms, false },
        { "another machine, seen unchanged within the limit", otherMachine, 0, false, 59000ms, false },
        { "another machine, seen unchanged for the limit", otherMachine, 0, true, 60000ms, true },
        // A process id of another boot, or of a system that gave none, says nothing.
        { "this machine before a restart, just now", rebooted, 0, false, 0ms, false },
        { "this machine before a restart, long ago", rebooted, 61000, false, 0ms, false },
        { "this machine before a restart, seen unchanged for the limit", rebooted, 0, false, 60000ms, true },
        { "no boot id, just now", noBoot, 0, false, 0ms, false },
    };
    for (const auto& c : cases) {
        LockOwner holder = c.holder;
        holder.takenAt = now - c.takenAgo;
        EXPECT_EQ(IsStaleLock(holder, here, now, 60s, c.holderRuns, c.seenUnchanged), c.stale) << c.what;
    }
    // A time of any size is judged without overflow.
    for (const qint64 extreme : { std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max() }) {
        LockOwner holder = olderCopy;
        holder.takenAt = extreme;
        EXPECT_TRUE(IsStaleLock(holder, here, now, 60s, true, 0ms));
        holder = sameSystem;
        holder.takenAt = extreme;
        EXPECT_FALSE(IsStaleLock(holder, here, now, 60s, true, 0ms));
        holder = otherMachine;
        holder.takenAt = extreme;
        EXPECT_FALSE(IsStaleLock(holder, here, now, 60s, true, 0ms));
    }
}

TEST(StaleLock, TheOwnerReadsBackAndForeignBytesSayNoOne)
{
    const LockOwner here = LockOwner::here();
    const std::optional<LockOwner> back = LockOwner::parse(here.toBytes());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->pid, here.pid);
    EXPECT_EQ(back->host, here.host);
    EXPECT_EQ(back->machine, here.machine);
    EXPECT_EQ(back->boot, here.boot);
    EXPECT_EQ(back->takenAt, here.takenAt);
    EXPECT_EQ(back->token, here.token);
    EXPECT_EQ(back->started, here.started);
    EXPECT_TRUE(back->sameSystemAs(here));
    EXPECT_NE(LockOwner::here().token, here.token);

    for (const QByteArray& bytes : { QByteArray(), QByteArray("garbage"), QByteArray("pid=12\ntaken=5\n"),
             QByteArray("pid=x\ntaken=5\ntoken=t\n"), QByteArray("pid=1\ntaken=\ntoken=t\n") })
        EXPECT_FALSE(LockOwner::parse(bytes).has_value()) << bytes.constData();
    EXPECT_TRUE(ProcessRuns(::getpid()));
    EXPECT_FALSE(ProcessRuns(0));
    EXPECT_FALSE(ProcessRuns(-1));

    // An older copy's bytes, without the start of its process, name a holder.
    const QByteArray older("# heading\npid=12\nhost=h\nmachine=m\nboot=b\ntaken=5\ntoken=t\n");
    const std::optional<LockOwner> olderOwner = LockOwner::parse(older);
    ASSERT_TRUE(olderOwner.has_value());
    EXPECT_EQ(olderOwner->started, 0);
    // The lines an older copy reads come first, as it wrote them.
    LockOwner plain = here;
    plain.started = 0;
    EXPECT_TRUE(here.toBytes().startsWith(plain.toBytes()));
}

// A process that only has the holder's id, started after the lock was
// taken, is not the holder.
TEST(StaleLock, TheHolderIsTheProcessThatStartedWhenItsLockSays)
{
    const LockOwner here = LockOwner::here();
    if (here.started == 0)
        GTEST_SKIP() << "this system does not say when a process started";
    EXPECT_EQ(ProcessStart(::getpid()), here.started);
    LockOwner later = here;
    later.started = here.started + 1;
    LockOwner older = here;
    older.started = 0;
    LockOwner ended = here;
    ended.pid = EndedProcessId();
    const struct {
        const char* what;
        LockOwner holder;
        bool runs;
    } cases[] = {
        { "this process", here, true },
        { "another process of its id", later, false },
        { "an older copy of its id", older, true },
        { "a process that ended", ended, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(HolderRuns(c.holder), c.runs) << c.what;
}

// ---- taking and letting go ----

// Another copy of the program on this system, running for as long as the
// test: a child process that waits to be ended.
class RunningCopy
{
public:
    RunningCopy()
        : m_pid(::fork())
    {
        if (m_pid == 0) {
            for (;;)
                ::pause();
        }
    }
    ~RunningCopy()
    {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;
    LockOwner owner() const
    {
        LockOwner owner = LockOwner::here();
        owner.pid = m_pid;
        owner.started = ProcessStart(m_pid);
        return owner;
    }

private:
    pid_t m_pid;
};

class FileLocks : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    FaultyFileSystem files;
    QString lockPath() const { return dir.filePath(QStringLiteral("list.mpl.lock")); }
    QStringList entries() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
    }
    void put(const QByteArray& bytes) const
    {
        QFile file(lockPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray bytes() const
    {
        QFile file(lockPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A copy on another machine, taking a lock now by its clock.
    static LockOwner otherMachine()
    {
        LockOwner other = LockOwner::here();
        other.host = QStringLiteral("other-pc");
        other.machine = QStringLiteral("0123456789abcdef");
        other.boot = QStringLiteral("its-boot");
        return other;
    }
    static LockOwner anotherTaking(LockOwner owner)
    {
        owner.token = QUuid::createUuid().toString(QUuid::WithoutBraces);
        return owner;
    }
    // The id of a process of this system that has ended.
    static qint64 endedProcess()
    {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(0);
        ::waitpid(child, nullptr, 0);
        return child;
    }
};

TEST_F(FileLocks, AHeldLockIsAFileThatGoesWhenLetGo)
{
    {
        FileLock lock(files, lockPath(), 0ms);
        ASSERT_EQ(lock.state(), FileLock::State::Held);
        EXPECT_TRUE(lock.held());
        QFile file(lockPath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::optional<LockOwner> owner = LockOwner::parse(file.readAll());
        ASSERT_TRUE(owner.has_value());
        EXPECT_EQ(owner->pid, ::getpid());
        lock.release();
        EXPECT_FALSE(lock.held());
        EXPECT_TRUE(entries().isEmpty());
    }
    {
        const FileLock lock(files, lockPath(), 0ms);
        EXPECT_EQ(lock.state(), FileLock::State::Held);
    }
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(FileLocks, AnotherHolderMakesItBusyForTheWholeWait)
{
    FileLock other(files, lockPath(), 0ms);
    ASSERT_EQ(other.state(), FileLock::State::Held);
    const Clock::time_point start = Clock::now();
    {
        const FileLock lock(files, lockPath(), 300ms);
        EXPECT_EQ(lock.state(), FileLock::State::Busy);
        EXPECT_FALSE(lock.held());
    }
    EXPECT_GE(Clock::now() - start, 300ms);
    // A busy lock lets go of nothing.
    EXPECT_EQ(entries(), QStringList { QStringLiteral("list.mpl.lock") });
    other.release();
    EXPECT_EQ(FileLock(files, lockPath(), 0ms).state(), FileLock::State::Held);
}

TEST_F(FileLocks, AWaitEndsWhenTheOtherLetsGo)
{
    auto other = std::make_unique<FileLock>(files, lockPath(), 0ms);
    ASSERT_TRUE(other->held());
    // The other lets go 300 ms after this starts to wait, at the soonest.
    const Clock::time_point start = Clock::now();
    std::thread letGo([&other] {
        std::this_thread::sleep_for(300ms);
        other->release();
    });
    const FileLock lock(files, lockPath(), 30s);
    const auto waited = Clock::now() - start;
    letGo.join();
    EXPECT_EQ(lock.state(), FileLock::State::Held);
    EXPECT_GE(waited, 300ms);
    EXPECT_LT(waited, 20s);
}

TEST_F(FileLocks, ALockOfAProcessOfThisSystemThatEndedIsTakenOverAtOnce)
{
    LockOwner ended = LockOwner::here();
    ended.pid = endedProcess();
    put(ended.toBytes());
    const FileLock lock(files, lockPath(), 0ms);
    ASSERT_EQ(lock.state(), FileLock::State::Held);
    EXPECT_EQ(LockOwner::parse(bytes())->pid, ::getpid());
    EXPECT_EQ(entries(), QStringList { QStringLiteral("list.mpl.lock") });
}

// Two machines' clocks differ: only this copy's own look at the lock file
// tells that its holder has gone.
TEST_F(FileLocks, AnotherMachinesLockIsTakenOverOnlyOnceSeenUnchangedForTheStaleTime)
{
    for (const qint64 ahead : { -61000, 61000, -3600 * 1000 }) {
        SCOPED_TRACE(ahead);
        LockOwner other = otherMachine();
        other.takenAt += ahead;
        put(other.toBytes());
        const FileLock busy(files, lockPath(), 200ms);
        EXPECT_EQ(busy.state(), FileLock::State::Busy);
        EXPECT_EQ(bytes(), other.toBytes());

        // Seen unchanged from the first look: taken once the stale time is past.
        const Clock::time_point firstLook = Clock::now();
        put(anotherTaking(other).toBytes());
        const FileLock waited(files, lockPath(), 30s, 500ms);
        EXPECT_EQ(waited.state(), FileLock::State::Held);
        EXPECT_GE(Clock::now() - firstLook, 500ms);
        EXPECT_EQ(LockOwner::parse(bytes())->pid, ::getpid());
        QFile::remove(lockPath());
    }
}

// What this process has seen stays with the lock file from one FileLock to
// the next; a lock file that changed is a new lock.
TEST_F(FileLocks, TheTimeALockWasSeenUnchangedOutlivesOneWait)
{
    const LockOwner other = otherMachine();
    put(other.toBytes());
    EXPECT_EQ(FileLock(files, lockPath(), 0ms, 400ms).state(), FileLock::State::Busy);
    std::this_thread::sleep_for(500ms);
    put(anotherTaking(other).toBytes());
    EXPECT_EQ(FileLock(files, lockPath(), 0ms, 400ms).state(), FileLock::State::Busy);

    put(other.toBytes());
    EXPECT_EQ(FileLock(files, lockPath(), 0ms, 400ms).state(), FileLock::State::Busy);
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(FileLock(files, lockPath(), 0ms, 400ms).state(), FileLock::State::Held);
}

// A copy that stopped between making the lock file and writing it leaves a
// file that names no one: it is taken over once it has stayed so a while.
TEST_F(FileLocks, AnUnsignedLockIsTakenOverOnceItStaysTheSame)
{
    put(QByteArray());
    const Clock::time_point firstLook = Clock::now();
    EXPECT_EQ(FileLock(files, lockPath(), 100ms, 60s).state(), FileLock::State::Busy);
    const FileLock lock(files, lockPath(), 30s, 300ms);
    EXPECT_EQ(lock.state(), FileLock::State::Held);
    EXPECT_GE(Clock::now() - firstLook, 300ms);
}

// A copy that stopped while it took a stale lock away leaves the file
// beside the lock that only one copy at a time may hold; a running one is
// at work and is waited for.
TEST_F(FileLocks, TheRemovalLockOfACopyThatStoppedIsTakenOverToo)
{
    LockOwner ended = LockOwner::here();
    ended.pid = endedProcess();
    const RunningCopy running;
    const QString removal = lockPath() + QStringLiteral(".rmlock");
    const struct {
        const char* what;
        std::vector<std::pair<QString, QByteArray>> left; // each the removal lock of the one before
        milliseconds staleAfter;
        FileLock::State state;
    } cases[] = {
        { "one left", { { removal, ended.toBytes() } }, 60s, FileLock::State::Held },
        { "two left", { { removal, ended.toBytes() }, { removal + QStringLiteral(".rmlock"), ended.toBytes() } }, 60s,
            FileLock::State::Held },
        { "an unsigned one", { { removal, QByteArray() } }, 200ms, FileLock::State::Held },
        { "a running copy's", { { removal, running.owner().toBytes() } }, 60s, FileLock::State::Busy },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put(ended.toBytes());
        for (const auto& [path, left] : c.left) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(left);
        }
        const FileLock lock(files, lockPath(), 500ms, c.staleAfter);
        EXPECT_EQ(lock.state(), c.state);
        if (c.state == FileLock::State::Held)
            EXPECT_EQ(entries(), QStringList { QStringLiteral("list.mpl.lock") });
        else
            EXPECT_EQ(bytes(), ended.toBytes());
        for (const QString& name : entries())
            QFile::remove(dir.filePath(name));
    }
}

// A running copy of this system holds its lock however long it takes; a
// process given its id later does not.
TEST_F(FileLocks, ALockOfARunningCopyOfThisSystemIsHeldPastTheStaleTime)
{
    const RunningCopy copy;
    LockOwner running = copy.owner();
    if (running.started == 0)
        GTEST_SKIP() << "this system does not say when a process started";
    running.takenAt -= 3600 * 1000;
    put(running.toBytes());
    EXPECT_EQ(FileLock(files, lockPath(), 300ms, 100ms).state(), FileLock::State::Busy);
    EXPECT_EQ(bytes(), running.toBytes());

    LockOwner reused = anotherTaking(running);
    reused.started += 1;
    put(reused.toBytes());
    const FileLock lock(files, lockPath(), 0ms, 100ms);
    EXPECT_EQ(lock.state(), FileLock::State::Held);
    EXPECT_EQ(LockOwner::parse(bytes())->pid, ::getpid());
}

// Every lock file is empty for a moment after it is made: a new empty file
// under the name is a new lock, not the old one seen a while.
TEST_F(FileLocks, AnEmptyLockMadeAnewIsJudgedByItsOwnAge)
{
    put(QByteArray());
    EXPECT_EQ(FileLock(files, lockPath(), 0ms, 300ms).state(), FileLock::State::Busy);
    std::this_thread::sleep_for(400ms);
    ASSERT_TRUE(QFile::remove(lockPath()));
    put(QByteArray());
    EXPECT_EQ(FileLock(files, lockPath(), 0ms, 300ms).state(), FileLock::State::Busy);
    EXPECT_TRUE(QFile::exists(lockPath()));
    std::this_thread::sleep_for(400ms);
    EXPECT_EQ(FileLock(files, lockPath(), 0ms, 300ms).state(), FileLock::State::Held);
}

// A file system that refuses to make a lock file the first times it is
// asked, as a network share answers a copy that made it at the same moment
// as another, or fails for a moment.
class RefusingFiles : public FaultyFileSystem
{
public:
    int refusals = 0;
    FileResult refusal = fileFailure(EPERM);
    FileResult createExclusive(const QString& path, const QByteArray& contents) override
    {
        if (refusals > 0) {
            --refusals;
            return refusal;
        }
        return FaultyFileSystem::createExclusive(path, contents);
    }
};

TEST_F(FileLocks, ARefusalToMakeTheLockFileIsNoLicenceToWrite)
{
    RefusingFiles refusing;
    // A lock file there is held, whatever the refusal said.
    const RunningCopy copy;
    const LockOwner running = copy.owner();
    put(running.toBytes());
    refusing.refusals = 1000;
    const FileLock held(refusing, lockPath(), 300ms);
    EXPECT_EQ(held.state(), FileLock::State::Busy);
    EXPECT_EQ(bytes(), running.toBytes());
    ASSERT_TRUE(QFile::remove(lockPath()));

    // None there: tried again within the wait.
    refusing.refusals = 3;
    const FileLock retried(refusing, lockPath(), 30s);
    EXPECT_EQ(retried.state(), FileLock::State::Held);
    EXPECT_EQ(refusing.refusals, 0);
}

TEST_F(FileLocks, WhereNoLockFileCanBeMadeForTheWholeWaitTheLockIsUnavailable)
{
    files.fail(FaultyFileSystem::Op::Create, lockPath(), fileFailure(EPERM));
    const Clock::time_point start = Clock::now();
    const FileLock refused(files, lockPath(), 300ms);
    EXPECT_GE(Clock::now() - start, 300ms);
    EXPECT_EQ(refused.state(), FileLock::State::Unavailable);
    EXPECT_FALSE(refused.held());
    EXPECT_EQ(refused.reason().code, EPERM);
    files.clear();

    const FileLock noFolder(files, dir.filePath(QStringLiteral("missing/list.mpl.lock")), 100ms);
    EXPECT_EQ(noFolder.state(), FileLock::State::Unavailable);
    EXPECT_EQ(noFolder.reason().error, FileError::NotFound);
    EXPECT_TRUE(entries().isEmpty());
}

// Right before a shared file is replaced the holder looks whether the lock
// file is still its own: another machine's copy may have taken it over.
TEST_F(FileLocks, AHolderLooksWhetherItsLockIsStillItsOwn)
{
    const QByteArray taken = anotherTaking(otherMachine()).toBytes();
    {
        FileLock lock(files, lockPath(), 0ms);
        ASSERT_TRUE(lock.held());
        EXPECT_TRUE(lock.stillHeld());
        put(taken);
        EXPECT_FALSE(lock.stillHeld());
        EXPECT_TRUE(lock.reason().ok());
    }
    EXPECT_EQ(bytes(), taken);
    ASSERT_TRUE(QFile::remove(lockPath()));

    FileLock gone(files, lockPath(), 0ms);
    ASSERT_TRUE(QFile::remove(lockPath()));
    EXPECT_FALSE(gone.stillHeld());

    {
        FileLock unreadable(files, lockPath(), 0ms);
        files.fail(FaultyFileSystem::Op::Read, lockPath(), fileFailure(EIO));
        EXPECT_FALSE(unreadable.stillHeld());
        EXPECT_EQ(unreadable.reason().code, EIO);
        files.clear();
    }
    // A lock whose file could not be read is let go of all the same.
    EXPECT_TRUE(entries().isEmpty());
}

// A stale lock this copy may not take away (a folder with the sticky bit,
// another user's file) is held for all that: nothing may be written.
TEST_F(FileLocks, AStaleLockThatCannotBeRemovedIsStuck)
{
    LockOwner ended = LockOwner::here();
    ended.pid = endedProcess();
    for (const FileError refusal : { FileError::AccessDenied, FileError::Other }) {
        put(ended.toBytes());
        files.failOnly(FaultyFileSystem::Op::Remove, lockPath(), refusal);
        const FileLock lock(files, lockPath(), 5s);
        EXPECT_EQ(lock.state(), FileLock::State::Stuck);
        EXPECT_FALSE(lock.held());
        EXPECT_EQ(lock.reason().error, refusal);
        EXPECT_EQ(lock.stuckFile(), lockPath());
        EXPECT_EQ(bytes(), ended.toBytes());
        EXPECT_EQ(entries(), QStringList { QStringLiteral("list.mpl.lock") });
        files.clear();
    }
    // Nor may it be taken away when the file that serializes its removal
    // cannot be made: the lock file that stops it is the one there.
    put(ended.toBytes());
    files.fail(FaultyFileSystem::Op::Create, lockPath() + QStringLiteral(".rmlock"), FileError::AccessDenied);
    const FileLock lock(files, lockPath(), 300ms);
    EXPECT_EQ(lock.state(), FileLock::State::Stuck);
    EXPECT_EQ(lock.reason().error, FileError::AccessDenied);
    EXPECT_EQ(lock.stuckFile(), lockPath());
    EXPECT_EQ(bytes(), ended.toBytes());
}

// The same in a real folder with the sticky bit, whose lock file another
// user left: a copy run by someone else may not remove it.
TEST_F(FileLocks, AStaleLockOfAnotherUserInAStickyFolderIsStuck)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run a copy as another user";
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 01777), 0);
    LockOwner ended = LockOwner::here();
    ended.pid = endedProcess();
    put(ended.toBytes());

    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(99);
        if (::access(QFile::encodeName(dir.path()).constData(), W_OK | X_OK) != 0)
            ::_exit(98);
        LocalFileSystem local;
        const FileLock lock(local, lockPath(), 2s);
        ::_exit(int(lock.state()) * 10 + int(lock.reason().error));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 99 || WEXITSTATUS(status) == 98)
        GTEST_SKIP() << "another user cannot become one or reach the temporary folder";
    EXPECT_EQ(WEXITSTATUS(status), int(FileLock::State::Stuck) * 10 + int(FileError::AccessDenied));
    EXPECT_EQ(bytes(), ended.toBytes());
    EXPECT_EQ(entries(), QStringList { QStringLiteral("list.mpl.lock") });
}

// A lock file this copy cannot read may be held by a copy still writing.
TEST_F(FileLocks, AnUnreadableLockIsHeldAndStuckAfterTheWait)
{
    LockOwner ended = LockOwner::here();
    ended.pid = endedProcess();
    put(ended.toBytes());
    files.fail(FaultyFileSystem::Op::Read, lockPath(), FileError::AccessDenied);
    const Clock::time_point start = Clock::now();
    const FileLock lock(files, lockPath(), 600ms, 100ms);
    EXPECT_GE(Clock::now() - start, 600ms);
    EXPECT_EQ(lock.state(), FileLock::State::Stuck);
    EXPECT_EQ(lock.reason().error, FileError::AccessDenied);
    EXPECT_EQ(lock.stuckFile(), lockPath());
    EXPECT_EQ(bytes(), ended.toBytes());
    files.clear();

    // Something that is no lock file has the name: a folder.
    ASSERT_TRUE(QFile::remove(lockPath()));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("list.mpl.lock")));
    const FileLock folder(files, lockPath(), 300ms, 100ms);
    EXPECT_EQ(folder.state(), FileLock::State::Stuck);
    EXPECT_FALSE(folder.reason().ok());
    EXPECT_TRUE(QFileInfo(lockPath()).isDir());
}

TEST_F(FileLocks, AWaitingCopyIsCalledBetweenItsLooks)
{
    int calls = 0;
    const auto count = [&calls] { ++calls; };
    {
        const FileLock first(files, lockPath(), 300ms, FileLock::kStaleAfter, count);
        EXPECT_EQ(first.state(), FileLock::State::Held);
        EXPECT_EQ(calls, 0);
        const FileLock second(files, lockPath(), 300ms, FileLock::kStaleAfter, count);
        EXPECT_EQ(second.state(), FileLock::State::Busy);
    }
    EXPECT_GE(calls, 2);
}

// A lock file this very process failed to take away when it let go is
// held by no one: it does not stop this process, nor for long any other.
TEST_F(FileLocks, ALockThisProcessFailedToTakeAwayIsTakenOverAtOnce)
{
    {
        FileLock lock(files, lockPath(), 0ms);
        ASSERT_TRUE(lock.held());
        files.failOnly(FaultyFileSystem::Op::Remove, lockPath(), FileError::Other);
        lock.release();
        files.clear();
    }
    ASSERT_EQ(entries(), QStringList { QStringLiteral("list.mpl.lock") });
    const FileLock again(files, lockPath(), 0ms);
    EXPECT_EQ(again.state(), FileLock::State::Held);
}

// ---- a folder that does not answer ----

// A share that has dropped answers every call with a failure of the way to
// it: there is no lock file to speak of, and that is known after a look or
// two, not after the whole wait.
TEST_F(FileLocks, AFolderThatDoesNotAnswerIsUnreachableAfterALookOrTwo)
{
    for (const int err : { ENOTCONN, EIO, ESTALE, ENOMEDIUM, EREMOTEIO, EHOSTDOWN, EHOSTUNREACH, ENETUNREACH, ETIMEDOUT,
             ECONNREFUSED, ESHUTDOWN, EPROTO, ECOMM }) {
        SCOPED_TRACE(err);
        files.failEvery(dir.path(), fileFailure(err));
        const Clock::time_point start = Clock::now();
        const FileLock lock(files, lockPath(), 30s);
        EXPECT_LT(Clock::now() - start, 5s);
        EXPECT_EQ(lock.state(), FileLock::State::Unreachable);
        EXPECT_FALSE(lock.held());
        EXPECT_EQ(lock.reason().error, FileError::Unreachable);
        EXPECT_EQ(lock.reason().code, err);
        files.clear();
        EXPECT_TRUE(entries().isEmpty());
    }
}

TEST_F(FileLocks, AFolderThatAnswersAgainAfterALookIsTaken)
{
    RefusingFiles refusing;
    refusing.refusal = fileFailure(ENOTCONN);
    refusing.refusals = 2;
    const FileLock lock(refusing, lockPath(), 30s);
    EXPECT_EQ(lock.state(), FileLock::State::Held);
    EXPECT_EQ(refusing.refusals, 0);
}

// A lock file that is there, in a folder that answers, stays the lock
// file's matter, whatever the failure to read it.
TEST_F(FileLocks, ALockFileThereThatCannotBeReadIsNoUnreachableFolder)
{
    const RunningCopy copy;
    put(copy.owner().toBytes());
    files.fail(FaultyFileSystem::Op::Read, lockPath(), fileFailure(EIO));
    const FileLock lock(files, lockPath(), 300ms);
    EXPECT_EQ(lock.state(), FileLock::State::Stuck);
    EXPECT_EQ(lock.stuckFile(), lockPath());
    EXPECT_EQ(lock.reason().code, EIO);
}

// ---- a lock let go while its share failed ----

// A lock this copy let go of while its share failed for every try holds
// nobody: its file goes as soon as the share answers again, at this copy's
// next taking of a lock, a little later, or when the program ends.
TEST_F(FileLocks, ALockLetGoWhileItsShareFailedGoesOnceTheShareAnswers)
{
    enum class When { NextTaking, ALittleLater, AtTheEnd };
    const auto share = std::make_shared<FaultyFileSystem>();
    for (const When when : { When::NextTaking, When::ALittleLater, When::AtTheEnd }) {
        SCOPED_TRACE(int(when));
        std::optional<LockSweeper> sweeper;
        if (when != When::NextTaking)
            sweeper.emplace(share, when == When::ALittleLater ? 100ms : milliseconds(std::chrono::hours(1)));
        {
            FileLock lock(*share, lockPath(), 0ms);
            ASSERT_TRUE(lock.held());
            share->failEvery(dir.path(), fileFailure(ENOTCONN));
            lock.release();
        }
        // While the share stays down, the file stays.
        std::this_thread::sleep_for(300ms);
        EXPECT_EQ(entries(), QStringList { QStringLiteral("list.mpl.lock") });

        share->clear();
        switch (when) {
        case When::NextTaking:
            EXPECT_TRUE(FileLock(*share, dir.filePath(QStringLiteral("other.mpl.lock")), 0ms).held());
            break;
        case When::ALittleLater:
            for (const Clock::time_point giveUp = Clock::now() + 10s; !entries().isEmpty() && Clock::now() < giveUp;)
                std::this_thread::sleep_for(20ms);
            break;
        case When::AtTheEnd:
            sweeper.reset();
            break;
        }
        EXPECT_TRUE(entries().isEmpty());
    }
}

// Meanwhile another machine's copy, which the share still answered, took
// the lock over: its lock file stays.
TEST_F(FileLocks, ALockLetGoWhileItsShareFailedLeavesALockAnotherHasTakenOver)
{
    {
        FileLock lock(files, lockPath(), 0ms);
        ASSERT_TRUE(lock.held());
        files.failEvery(dir.path(), fileFailure(ENOTCONN));
        lock.release();
    }
    const QByteArray taken = anotherTaking(otherMachine()).toBytes();
    ASSERT_TRUE(QFile::remove(lockPath()));
    put(taken);
    files.clear();
    EXPECT_TRUE(FileLock(files, dir.filePath(QStringLiteral("other.mpl.lock")), 0ms).held());
    EXPECT_FALSE(FileLock::takeAwayLetGo(files));
    EXPECT_EQ(bytes(), taken);
}

// ---- a lock file made but not written ----

// On a slow share the lock's bytes may fail seconds after its file was
// made, when another copy has taken the still-empty file over as left by a
// copy that stopped, and made its own: this copy takes back only the file
// it made, and the other's lock holds.
TEST_F(FileLocks, ALockFileMadeButNotWrittenAndTakenOverMeanwhileStaysTheOthers)
{
    const QByteArray taken = anotherTaking(otherMachine()).toBytes();
    for (const int err : { EIO, ENOSPC }) {
        SCOPED_TRACE(err);
        FaultyFileSystem slowShare(playedNaming());
        played.write = err;
        playedWhileWriting = [this, &taken] {
            LocalFileSystem other;
            ASSERT_TRUE(other.remove(lockPath()).ok());
            ASSERT_TRUE(other.createExclusive(lockPath(), taken).ok());
        };
        const FileLock lock(slowShare, lockPath(), 300ms);
        played = {};
        playedWhileWriting = nullptr;
        EXPECT_EQ(lock.state(), FileLock::State::Busy);
        EXPECT_EQ(bytes(), taken);
        EXPECT_EQ(entries(), QStringList { QStringLiteral("list.mpl.lock") });
        ASSERT_TRUE(QFile::remove(lockPath()));
    }
}

// A copy that held the lock past the stale time finds another holding it:
// letting go leaves the other's lock file.
TEST_F(FileLocks, LettingGoLeavesALockAnotherHasTakenOver)
{
    FileLock slow(files, lockPath(), 0ms);
    ASSERT_TRUE(slow.held());
    LockOwner taker = LockOwner::here();
    taker.host = QStringLiteral("other-pc");
    const QByteArray taken = taker.toBytes();
    ASSERT_TRUE(QFile::remove(lockPath()));
    put(taken);
    slow.release();
    QFile file(lockPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), taken);
}

// A temporary file unchanged for as long as a lock goes stale, either way
// by the clock of the file system that holds it, is no write in progress.
TEST(LeftTemporaries, AFileUnchangedForTheStaleTimeIsLeftOver)
{
    using namespace std::chrono_literals;
    constexpr qint64 kNow = 1'700'000'000'000'000'000;
    constexpr qint64 kSecond = 1'000'000'000;
    const struct {
        const char* when;
        qint64 modified;
        bool left;
    } cases[] = {
        { "written now", kNow, false },
        { "written 59 s ago", kNow - 59 * kSecond, false },
        { "written a minute ago", kNow - 60 * kSecond, true },
        { "written an hour ago", kNow - 3600 * kSecond, true },
        { "30 s ahead", kNow + 30 * kSecond, false },
        { "a minute ahead", kNow + 60 * kSecond, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        FileStamp stamp;
        stamp.modified = c.modified;
        stamp.changed = kNow; // a rename or a look at it changes no byte
        EXPECT_EQ(IsLeftTemporary(stamp, kNow, 60s), c.left);
    }
}

// Only the left-over temporary files of the names given go, in their very
// letters: not one being written, not another write's of the program
// however old, not a file of the user's named like one in any letters.
TEST(LeftTemporaries, OnlyThoseLeftOverOfTheNamesGivenAreRemoved)
{
    using namespace std::chrono_literals;
    const TemporaryNames names { QStringLiteral(".list.dat-"), QStringLiteral(".tmp") };
    QTemporaryDir dir;
    const QStringList kept { QStringLiteral(".LIST.DAT-0123456789AB.TMP"),
        QStringLiteral(".list.dat-0123456789ab.tmp.bak"), QStringLiteral(".list.dat-ba9876543210.tmp"),
        QStringLiteral(".list.dat-notes.tmp"), QStringLiteral(".qls-0123456789ab.tmp"),
        QStringLiteral("mytemp-0123456789ab.foo"), QStringLiteral("notes.tmp") };
    for (const QString& name : kept)
        ASSERT_TRUE(
            MakeFileWrittenAgo(dir.filePath(name), name == QStringLiteral(".list.dat-ba9876543210.tmp") ? 0s : 600s));
    ASSERT_TRUE(MakeFileWrittenAgo(dir.filePath(QStringLiteral(".list.dat-0123456789ab.tmp")), 120s));
    LocalFileSystem files;
    RemoveLeftTemporaries(files, dir.path(), names, QDateTime::currentMSecsSinceEpoch() * 1'000'000, 60s);
    QStringList sorted = kept;
    sorted.sort();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), sorted);
}

} // namespace
