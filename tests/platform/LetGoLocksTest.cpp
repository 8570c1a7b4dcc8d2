// A lock file this process let go of but could not take away, its share
// failing: a hung share holds up neither the end of the program nor a lock
// in another folder, and its removal never takes away a lock another
// machine's copy took over meanwhile.
#include "platform/FileLock.h"
#include "support/FaultyFileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace
{

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A share whose every call on the paths a prefix starts hangs for a while
// before it is made, as a stopped server or an NFS hard mount holds its
// caller; until the test lets the hung calls go.
class HungShare : public FaultyFileSystem
{
public:
    void hang(const QString& prefix, milliseconds howLong)
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        m_prefix = prefix;
        m_howLong = howLong;
    }
    // The share answers again: the hung calls go on, no new one hangs.
    void answer()
    {
        {
            const std::lock_guard<std::mutex> hold(m_mutex);
            m_prefix.clear();
        }
        m_answered.notify_all();
    }

    FileResult readAll(const QString& path, QByteArray& contents) override
    {
        await(path);
        return FaultyFileSystem::readAll(path, contents);
    }
    FileResult createExclusive(const QString& path, const QByteArray& contents) override
    {
        await(path);
        return FaultyFileSystem::createExclusive(path, contents);
    }
    FileResult remove(const QString& path) override
    {
        await(path);
        return FaultyFileSystem::remove(path);
    }
    FileResult stamp(const QString& path, FileStamp& stamp) override
    {
        await(path);
        return FaultyFileSystem::stamp(path, stamp);
    }

private:
    void await(const QString& path)
    {
        std::unique_lock<std::mutex> hold(m_mutex);
        if (!m_prefix.isEmpty() && path.startsWith(m_prefix))
            m_answered.wait_for(hold, m_howLong, [this] { return m_prefix.isEmpty(); });
    }

    std::mutex m_mutex;
    std::condition_variable m_answered;
    QString m_prefix;
    milliseconds m_howLong { 0 };
};

class LetGoLocks : public ::testing::Test
{
protected:
    QTemporaryDir hungFolder;
    QTemporaryDir otherFolder;
    const std::shared_ptr<HungShare> share = std::make_shared<HungShare>();

    QString hungLock() const { return hungFolder.filePath(QStringLiteral("list.mpl.lock")); }
    static QStringList entries(const QTemporaryDir& dir)
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Takes the lock in the hung folder and lets go of it while its share
    // fails every call, then hangs every call there for 3 s.
    void letGoAndHang()
    {
        {
            FileLock lock(*share, hungLock(), 0ms);
            ASSERT_TRUE(lock.held());
            share->failEvery(hungFolder.path(), fileFailure(ENOTCONN));
        }
        ASSERT_EQ(entries(hungFolder), QStringList { QStringLiteral("list.mpl.lock") });
        share->hang(hungFolder.path(), 3s);
    }

    // Once the share answers, the let-go lock goes; a sweep the end gave up
    // waiting for may still hold it for a moment.
    void answerAndSweep()
    {
        share->clear();
        share->answer();
        for (const Clock::time_point giveUp = Clock::now() + 5s;
             FileLock::takeAwayLetGo(*share) && Clock::now() < giveUp;)
            std::this_thread::sleep_for(20ms);
        EXPECT_TRUE(entries(hungFolder).isEmpty());
    }
};

TEST_F(LetGoLocks, TheEndOfTheProgramWaitsForAHungShareAtMostASecond)
{
    letGoAndHang();
    std::optional<LockSweeper> sweeper(std::in_place, share, 50ms);
    // Its sweep is waiting on the hung share by now.
    std::this_thread::sleep_for(300ms);
    const Clock::time_point start = Clock::now();
    sweeper.reset();
    EXPECT_LT(Clock::now() - start, 1s);
    // The sweep left behind goes on once the share answers, the sweeper gone.
    answerAndSweep();
}

// A lock in one folder makes no call into another: neither at its taking,
// which takes away this process's let-go locks of its own folder only, nor
// while the sweeper waits on the other folder's share.
TEST_F(LetGoLocks, ALockInAnotherFolderNeverWaitsForAHungShare)
{
    for (const bool sweeping : { false, true }) {
        SCOPED_TRACE(sweeping ? "while the sweeper waits on it" : "at the next taking of a lock");
        letGoAndHang();
        std::optional<LockSweeper> sweeper;
        if (sweeping) {
            sweeper.emplace(share, 50ms);
            std::this_thread::sleep_for(300ms);
        }
        const Clock::time_point start = Clock::now();
        {
            const FileLock lock(*share, otherFolder.filePath(QStringLiteral("list.mpl.lock")), 0ms);
            EXPECT_TRUE(lock.held());
        }
        EXPECT_LT(Clock::now() - start, 1s);
        EXPECT_TRUE(entries(otherFolder).isEmpty());
        answerAndSweep();
    }
}

// Another machine's copy that judged the let-go lock stale takes it over
// under the lock file beside it, between the sweep's look at it and the
// removal the look decided on: played through the file layer.
class TakenOverMidSweep : public FaultyFileSystem
{
public:
    QString lock;
    QByteArray letGo;
    QByteArray takers;
    int takeOverAfterRead = 0; // which read of the let-go bytes the takeover follows
    bool tookOver = false;

    FileResult readAll(const QString& path, QByteArray& contents) override
    {
        const FileResult read = FaultyFileSystem::readAll(path, contents);
        if (path == lock && read.ok() && contents == letGo && m_reads++ == takeOverAfterRead)
            takeOver();
        return read;
    }

private:
    // As a takeover does: only while it can make the lock file beside it.
    void takeOver()
    {
        LocalFileSystem other;
        const QString removal = lock + QStringLiteral(".rmlock");
        if (!other.createExclusive(removal, takers).ok())
            return;
        tookOver = other.remove(lock).ok() && other.createExclusive(lock, takers).ok();
        other.remove(removal);
    }
    int m_reads = 0;
};

TEST(LetGoLockRemoval, ATakeoverBetweenTheSweepsLookAndItsRemovalKeepsTheOtherMachinesLock)
{
    LockOwner otherMachine = LockOwner::here();
    otherMachine.host = QStringLiteral("other-pc");
    otherMachine.machine = QStringLiteral("0123456789abcdef");
    otherMachine.boot = QStringLiteral("its-boot");
    otherMachine.token = QUuid::createUuid().toString(QUuid::WithoutBraces);

    // The first read is the sweep's look; the second, that under the lock
    // file beside it, which no takeover can come between.
    for (const int afterRead : { 0, 1 }) {
        SCOPED_TRACE(afterRead);
        QTemporaryDir dir;
        TakenOverMidSweep files;
        files.lock = dir.filePath(QStringLiteral("list.mpl.lock"));
        files.takers = otherMachine.toBytes();
        {
            FileLock lock(files, files.lock, 0ms);
            ASSERT_TRUE(lock.held());
            files.failEvery(dir.path(), fileFailure(ENOTCONN));
        }
        QFile left(files.lock);
        ASSERT_TRUE(left.open(QIODevice::ReadOnly));
        files.letGo = left.readAll();
        left.close();
        files.clear();
        files.takeOverAfterRead = afterRead;

        EXPECT_FALSE(FileLock::takeAwayLetGo(files));
        EXPECT_EQ(files.tookOver, afterRead == 0);
        if (files.tookOver) {
            ASSERT_TRUE(left.open(QIODevice::ReadOnly));
            EXPECT_EQ(left.readAll(), files.takers);
        } else {
            EXPECT_FALSE(QFile::exists(files.lock));
        }
        EXPECT_FALSE(QFile::exists(files.lock + QStringLiteral(".rmlock")));
    }
}

} // namespace
