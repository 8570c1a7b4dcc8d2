// Copies of the program racing for one lock whose file a copy that stopped
// left behind, on a file system slow to remove and rename lock files: one
// copy at a time holds it, and no copy's change is lost. And copies waiting
// on a lock another copy let go of while its share failed.
#include "platform/FileLock.h"
#include "support/FaultyFileSystem.h"
#include "support/RacingCopies.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

namespace
{

using namespace std::chrono_literals;

constexpr int kCopies = 6;

QString lockPath(const QString& folder)
{
    return joinPath(folder, QStringLiteral("list.lock"));
}
QString listPath(const QString& folder)
{
    return joinPath(folder, QStringLiteral("list.txt"));
}
QString holderPath(const QString& folder)
{
    return joinPath(folder, QStringLiteral("holder"));
}

// What one copy does: under the lock, a mark that only one copy can make at a
// time, and its number added to the list by a read, a change and a write.
int addToTheList(const RacingCopy& copy)
{
    SlowLockFileSystem files;
    AwaitTheStart(copy);
    const FileLock lock(files, lockPath(copy.folder), 30s);
    if (!lock.held()) {
        std::fprintf(stderr, "copy %d: the lock was not taken (%d)\n", copy.number, int(lock.state()));
        return 2;
    }
    if (!files.createExclusive(holderPath(copy.folder), QByteArray::number(copy.number)).ok()) {
        std::fprintf(stderr, "copy %d: another copy holds the lock too\n", copy.number);
        return 3;
    }
    QByteArray list;
    const FileResult read = files.readAll(listPath(copy.folder), list);
    if (!read.ok() && read.error != FileError::NotFound)
        return 4;
    std::this_thread::sleep_for(5ms);
    list += QByteArray::number(copy.number) + '\n';
    if (!files.writeWhole(listPath(copy.folder), list).ok() || !files.remove(holderPath(copy.folder)).ok())
        return 4;
    return 0;
}

void leave(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(LockRace, CopiesTakingOverALockLeftBehindNeverHoldItTogether)
{
    if (const std::optional<RacingCopy> copy = ThisRacingCopy())
        EndRacingCopy(addToTheList(*copy));

    LockOwner stopped = LockOwner::here();
    stopped.pid = EndedProcessId();
    QByteArrayList expected;
    for (int number = 0; number < kCopies; ++number)
        expected << QByteArray::number(number);

    const struct {
        const char* left;
        bool removalLock; // the copy stopped while it took a stale lock away
        bool unsignedLock; // the copy stopped before it wrote who holds the lock
    } trials[] = {
        { "a lock", false, false },
        { "a lock and its removal lock", true, false },
        { "a lock", false, false },
        { "an unsigned lock", false, true },
        { "a lock and its removal lock", true, false },
        { "a lock", false, false },
    };
    for (const auto& trial : trials) {
        SCOPED_TRACE(trial.left);
        QTemporaryDir dir;
        const QString folder = dir.path();
        leave(lockPath(folder), trial.unsignedLock ? QByteArray() : stopped.toBytes());
        if (trial.removalLock)
            leave(lockPath(folder) + QStringLiteral(".rmlock"), stopped.toBytes());

        const std::vector<RacingCopyEnd> ends = RunRacingCopies(kCopies, folder, 60s);
        for (size_t number = 0; number < ends.size(); ++number)
            EXPECT_EQ(ends[number].code, 0) << "copy " << number << ": " << ends[number].output.constData();

        QFile list(listPath(folder));
        ASSERT_TRUE(list.open(QIODevice::ReadOnly));
        QByteArrayList added = list.readAll().split('\n');
        added.removeAll(QByteArray());
        std::sort(
            added.begin(), added.end(), [](const QByteArray& a, const QByteArray& b) { return a.toInt() < b.toInt(); });
        EXPECT_EQ(added.join(' ').toStdString(), expected.join(' ').toStdString());
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString(), "list.txt");
    }
}

// ---- a lock let go while its share failed ----

QString markPath(const QString& folder, const char* mark)
{
    return joinPath(folder, QString::fromLatin1(mark));
}

void mark(const QString& folder, const char* mark)
{
    QFile file(markPath(folder, mark));
    file.open(QIODevice::WriteOnly);
}

bool awaitMark(const QString& folder, const char* mark, std::chrono::milliseconds timeout)
{
    const auto giveUp = std::chrono::steady_clock::now() + timeout;
    while (!QFile::exists(markPath(folder, mark)) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(10ms);
    return QFile::exists(markPath(folder, mark));
}

// Copy 0: takes the lock and lets go of it while its share has dropped, so
// its lock file stays; the share answers again a moment later, and the copy
// goes on running, changing nothing, until the others have had the lock.
int letGoWhileTheShareFails(const RacingCopy& copy, int takers)
{
    const auto share = std::make_shared<FaultyFileSystem>();
    FaultyFileSystem& files = *share;
    const LockSweeper sweeper(share);
    AwaitTheStart(copy);
    {
        FileLock lock(files, lockPath(copy.folder), 0ms);
        if (!lock.held())
            return 2;
        files.failEvery(copy.folder, fileFailure(ENOTCONN));
    }
    if (!QFile::exists(lockPath(copy.folder)))
        return 3;
    mark(copy.folder, "let-go");
    std::this_thread::sleep_for(500ms);
    files.clear();
    for (int taker = 1; taker <= takers; ++taker) {
        if (!awaitMark(copy.folder, QByteArray("taken-" + QByteArray::number(taker)).constData(), 40s))
            return 4;
    }
    return 0;
}

// Every other copy: once copy 0 has let go, takes the lock within a few
// seconds, while copy 0 still runs.
int takeAfterTheLetGo(const RacingCopy& copy)
{
    LocalFileSystem files;
    AwaitTheStart(copy);
    if (!awaitMark(copy.folder, "let-go", 30s))
        return 2;
    const auto start = std::chrono::steady_clock::now();
    const FileLock lock(files, lockPath(copy.folder), 20s);
    const auto waited = std::chrono::steady_clock::now() - start;
    if (!lock.held()) {
        std::fprintf(stderr, "copy %d: the lock was not taken (%d)\n", copy.number, int(lock.state()));
        return 3;
    }
    mark(copy.folder, QByteArray("taken-" + QByteArray::number(copy.number)).constData());
    if (waited > 5s) {
        std::fprintf(stderr, "copy %d: the lock was taken only after %lld ms\n", copy.number,
            static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count()));
        return 4;
    }
    return 0;
}

TEST(LockRace, ALockLetGoWhileItsShareFailedHoldsNoOtherCopyOfThisSystem)
{
    constexpr int kTakers = 2;
    if (const std::optional<RacingCopy> copy = ThisRacingCopy())
        EndRacingCopy(copy->number == 0 ? letGoWhileTheShareFails(*copy, kTakers) : takeAfterTheLetGo(*copy));

    QTemporaryDir dir;
    const std::vector<RacingCopyEnd> ends = RunRacingCopies(1 + kTakers, dir.path(), 90s);
    for (size_t number = 0; number < ends.size(); ++number)
        EXPECT_EQ(ends[number].code, 0) << "copy " << number << ": " << ends[number].output.constData();
    EXPECT_FALSE(QFile::exists(lockPath(dir.path())));
}

} // namespace
