// At the lock, a failure of the folder is the folder's: a lock file is
// spoken of only when one is there.
#include "platform/FileLock.h"
#include "support/FaultyFileSystem.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using namespace std::chrono_literals;

class FolderFailures : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    FaultyFileSystem files;
    QString lockPath() const { return dir.filePath(QStringLiteral("list.mpl.lock")); }
    void put(const QByteArray& bytes) const
    {
        QFile file(lockPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The lock of a copy of this system that has ended: stale at once.
    static QByteArray endedCopysLock()
    {
        LockOwner ended = LockOwner::here();
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(0);
        ::waitpid(child, nullptr, 0);
        ended.pid = child;
        return ended.toBytes();
    }
};

// A folder that fails every call in a way no list names: whether a lock
// file is there cannot be known, so none is spoken of; the lock file could
// not be made.
TEST_F(FolderFailures, AnUnknownFailureOfEveryCallIsNoLockFileThere)
{
    files.failEvery(dir.path(), fileFailure(EBADE));
    const FileLock lock(files, lockPath(), 300ms);
    EXPECT_EQ(lock.state(), FileLock::State::Unavailable);
    EXPECT_EQ(lock.reason().code, EBADE);
    EXPECT_TRUE(lock.stuckFile().isEmpty());
}

// A refusal to make the lock file, then a read that fails as a folder does
// that does not answer: no lock file is known to be there.
TEST_F(FolderFailures, ARefusalThenAFolderThatDoesNotAnswerIsUnreachable)
{
    files.fail(FaultyFileSystem::Op::Create, lockPath(), fileFailure(EBADE));
    files.fail(FaultyFileSystem::Op::Read, lockPath(), fileFailure(ECOMM));
    files.fail(FaultyFileSystem::Op::Stamp, lockPath(), fileFailure(ECOMM));
    const FileLock lock(files, lockPath(), 30s);
    EXPECT_EQ(lock.state(), FileLock::State::Unreachable);
    EXPECT_EQ(lock.reason().code, ECOMM);
}

// A stale lock file is there and read, but the share fails as it is taken
// away: the folder is named, not a lock file to delete.
TEST_F(FolderFailures, AStaleLockWhoseRemovalTheShareFailsIsUnreachable)
{
    const QByteArray ended = endedCopysLock();
    put(ended);
    files.failOnly(FaultyFileSystem::Op::Remove, lockPath(), fileFailure(EREMOTEIO));
    const FileLock lock(files, lockPath(), 30s);
    EXPECT_EQ(lock.state(), FileLock::State::Unreachable);
    EXPECT_EQ(lock.reason().code, EREMOTEIO);
    files.clear();
    QFile file(lockPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), ended);
}

// The lock file and those a takeover of it makes beside it, in any
// letters; no other name.
TEST(LockFileNames, TheLockAndItsTakeoversLockFiles)
{
    const QString lock = QStringLiteral("list.mpl.lock");
    for (const char* name : { "list.mpl.lock", "LIST.MPL.LOCK", "list.mpl.lock.rmlock", "list.mpl.lock.rmlock.rmlock",
             "List.Mpl.Lock.RMLOCK.rmlock.rmlock.rmlock" }) {
        EXPECT_TRUE(IsLockFileName(QString::fromLatin1(name), lock)) << name;
    }
    for (const char* name : { "list.mpl", "list.mpl.rmlock", "list.mpl.lock.tmp", "xlist.mpl.lock", "list.mpl.lockx",
             "list.mpl.lock.rmlockx", ".rmlock", "" }) {
        EXPECT_FALSE(IsLockFileName(QString::fromLatin1(name), lock)) << name;
    }
}

} // namespace
