// At the lock, a failure of the folder is the folder's: a lock file is
// spoken of only when one is there.
#include "platform/FileLock.h"
#include "support/FaultyFileSystem.h"

#include <QDir>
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

// ---- a holder's look at its own lock file ----

// Only a lock file of other bytes, or one missing from the very folder it
// was made in, is another copy's doing; a folder that does not answer, or
// that is no longer the one the lock was made in, is the folder's failure.
TEST(OwnLockLooks, TableOfWhatTheHolderSaw)
{
    using File = OwnLockLook::File;
    using Folder = OwnLockLook::Folder;
    const Folder folders[] = { Folder::AsTaken, Folder::Another, Folder::NoAnswer, Folder::Unknown };
    const OwnLock held = OwnLock::Held;
    const OwnLock lost = OwnLock::Lost;
    const OwnLock failed = OwnLock::FolderFailed;
    const OwnLock unreadable = OwnLock::Unreadable;
    const struct {
        File file;
        OwnLock judged[4]; // by folder, in the order above
    } rows[] = {
        { File::Mine, { held, held, held, held } },
        { File::Another, { lost, lost, lost, lost } },
        { File::Missing, { lost, failed, failed, lost } },
        { File::NoAnswer, { failed, failed, failed, failed } },
        { File::Unreadable, { unreadable, unreadable, unreadable, unreadable } },
    };
    for (const auto& row : rows) {
        for (int f = 0; f < 4; ++f) {
            SCOPED_TRACE(testing::Message() << "file " << int(row.file) << ", folder " << f);
            EXPECT_EQ(JudgeOwnLock({ row.file, folders[f] }), row.judged[f]);
        }
    }
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A share that drops under the holder of a lock in it, its mount point then
// showing the empty folder beneath it (or no folder at all), reached
// directly or through a link: the look at the lock file finds none, and
// that is the folder's failure, not a takeover. So is the same drop during
// the release. The lock file stays on the share, and goes once the share
// answers again.
TEST(DroppedShareLock, ALockFileGoneWithItsFolderIsNoTakeoverAndGoesOnceTheShareAnswers)
{
    for (const bool throughLink : { false, true }) {
        for (const bool emptyFolderBeneath : { true, false }) {
            for (const bool atTheLook : { true, false }) {
                SCOPED_TRACE(testing::Message() << (throughLink ? "through a link, " : "")
                                                << (emptyFolderBeneath ? "an empty folder beneath, " : "no folder, ")
                                                << (atTheLook ? "at the look" : "at the release"));
                QTemporaryDir dir;
                FaultyFileSystem files;
                const QString folder = dir.filePath(QStringLiteral("share"));
                ASSERT_TRUE(QDir().mkdir(folder));
                const QString link = dir.filePath(QStringLiteral("link"));
                ASSERT_TRUE(QFile::link(folder, link));
                const DroppingFolder share(folder);
                {
                    FileLock lock(files, (throughLink ? link : folder) + QStringLiteral("/list.mpl.lock"), 0ms);
                    ASSERT_TRUE(lock.held());
                    if (atTheLook) {
                        ASSERT_TRUE(share.drop(emptyFolderBeneath));
                        EXPECT_FALSE(lock.stillHeld());
                        EXPECT_EQ(lock.reason().error, FileError::Unreachable);
                        EXPECT_EQ(lock.reason().detail, kLockFolderReplaced);
                    } else {
                        EXPECT_TRUE(lock.stillHeld());
                        ASSERT_TRUE(share.drop(emptyFolderBeneath));
                    }
                }
                EXPECT_EQ(filesIn(share.onShare()), QStringList { QStringLiteral("list.mpl.lock") });
                // While the folder is another, the file is not taken for gone.
                EXPECT_TRUE(FileLock::takeAwayLetGo(files));
                EXPECT_EQ(filesIn(share.onShare()), QStringList { QStringLiteral("list.mpl.lock") });

                ASSERT_TRUE(share.answer());
                EXPECT_FALSE(FileLock::takeAwayLetGo(files));
                EXPECT_TRUE(filesIn(folder).isEmpty());
            }
        }
    }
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
