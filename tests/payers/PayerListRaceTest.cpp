// Copies of the program adding payers to one shared Payer List at once: over
// the lock of a copy that stopped while it held it, on a file system slow
// to remove and rename lock files or slow to write a new one, through two
// mounts of one network share, and beside a holder that stalls: the file
// ends with every payer. A mount that drops under a copy gets no new list.
#include "payers/AddPayerForm.h"
#include "payers/PayerListFile.h"
#include "payers/PayerListForm.h"
#include "payers/PayerListStore.h"
#include "payers/PayerTestKit.h"
#include "platform/FileLock.h"
#include "support/RacingCopies.h"
#include "support/SshfsShare.h"
#include "support/SystemTools.h"

#include <QDir>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <thread>
#include <unistd.h>

namespace
{

using namespace std::chrono_literals;
using std::chrono::milliseconds;

constexpr int kCopies = 6;

QString keyOf(int copy)
{
    return QStringLiteral("51824753556%1").arg(100 + copy);
}

// A copy that is slow between reading the Payer List file and writing it
// back, as with a full list on a slow share.
class SlowListFiles : public SlowLockFileSystem
{
public:
    FileResult readAll(const QString& path, QByteArray& contents) override
    {
        const FileResult read = SlowLockFileSystem::readAll(path, contents);
        if (path.endsWith(kLivePayerListName))
            std::this_thread::sleep_for(20ms);
        return read;
    }
};

// On top of that, a share slow to write a new lock file: each is made empty,
// and its bytes follow through the same handle up to 200 ms later; and a
// list that takes a moment to replace.
class LateLockBytes : public SlowListFiles
{
public:
    FileResult createExclusive(const QString& path, const QByteArray& contents) override
    {
        if (!path.endsWith(QStringLiteral(".lock")) && !path.endsWith(QStringLiteral(".rmlock")))
            return SlowListFiles::createExclusive(path, contents);
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0)
            return fileFailure(errno);
        std::this_thread::sleep_for(milliseconds(QRandomGenerator::global()->bounded(201)));
        const bool written = ::write(fd, contents.constData(), size_t(contents.size())) == contents.size();
        ::close(fd);
        return written ? FileResult {} : fileFailure(EIO);
    }
    std::unique_ptr<FileWriter> startWriteNamed(const QString& path, const TemporaryNames& names) override
    {
        if (path.endsWith(kLivePayerListName))
            std::this_thread::sleep_for(30ms);
        return SlowListFiles::startWriteNamed(path, names);
    }
};

// A copy that stalls after it has read the Payer List file, before it
// replaces it: a hung share, a stopped process, a machine under load.
class StallingFiles : public LocalFileSystem
{
public:
    explicit StallingFiles(milliseconds stall)
        : m_stall(stall)
    {
    }
    FileResult readAll(const QString& path, QByteArray& contents) override
    {
        const FileResult read = LocalFileSystem::readAll(path, contents);
        if (path.endsWith(kLivePayerListName))
            std::this_thread::sleep_for(m_stall);
        return read;
    }

private:
    milliseconds m_stall;
};

// What one copy does: a payer of its own added through the Payer List file
// in folder, once all have started and then once ready() returns.
int addOwnPayer(const RacingCopy& copy, FileSystem& files, const QString& folder,
    milliseconds staleAfter = FileLock::kStaleAfter, const std::function<void()>& ready = {})
{
    TestProfile profile;
    ScriptedUi ui;
    AppContext context { ui, files };
    context.prefs.defaultFolder = folder;
    context.prefs.pathPayerListFile = folder;
    context.payerListLockWait = 30s;
    context.payerListStaleAfter = staleAfter;
    AwaitTheStart(copy);
    if (ready)
        ready();
    const PayerListChange outcome = ChangeLivePayerList(context, [&copy](PayerMap& entries) {
        CPayers payer = acmeEntry();
        payer.branch = QString::number(100 + copy.number);
        payer.name = QStringLiteral("Copy %1 Pty Ltd").arg(copy.number);
        return entries.emplace(keyOf(copy.number), payer).second;
    });
    if (outcome != PayerListChange::Written) {
        std::fprintf(stderr, "copy %d: %s\n", copy.number, qPrintable(ui.texts().join(u'|')));
        return 2;
    }
    return 0;
}

QString keysIn(const QByteArray& list)
{
    QStringList held;
    ReadPayerList(list, [&held](const QString& key, const CPayers&) { held << key; });
    held.sort();
    return held.join(u' ');
}

// The fixture's two payers and one of each copy's.
QString everyPayer(int copies)
{
    QStringList expected { kAcmeKey, kWpnKey };
    for (int number = 0; number < copies; ++number)
        expected << keyOf(number);
    expected.sort();
    return expected.join(u' ');
}

QByteArray twoPayers()
{
    return readFixture(QStringLiteral(QLS_TEST_DATA_DIR), QStringLiteral("two_payers.mpl"));
}

// What a copy that stopped while it held the lock leaves: a lock that
// names it, or one it had made but not yet written.
QByteArray stoppedCopysLock(bool written)
{
    LockOwner stopped = LockOwner::here();
    stopped.pid = EndedProcessId();
    return written ? stopped.toBytes() : QByteArray();
}

void expectAllSaved(const std::vector<RacingCopyEnd>& ends)
{
    for (size_t number = 0; number < ends.size(); ++number)
        EXPECT_EQ(ends[number].code, 0) << "copy " << number << ": " << ends[number].output.constData();
}

TEST(PayerListRace, CopiesAddingAtOnceOverALockLeftBehindLoseNoPayer)
{
    if (const std::optional<RacingCopy> copy = ThisRacingCopy()) {
        SlowListFiles files;
        EndRacingCopy(addOwnPayer(*copy, files, copy->folder));
    }

    for (int trial = 0; trial < 4; ++trial) {
        SCOPED_TRACE(trial);
        PayerWorld world;
        world.writeLive(twoPayers());
        PayerWorld::write(world.livePath() + QStringLiteral(".lock"), stoppedCopysLock(true));

        expectAllSaved(RunRacingCopies(kCopies, world.dir.path(), 90s));
        EXPECT_EQ(keysIn(world.liveBytes()).toStdString(), everyPayer(kCopies).toStdString());
        EXPECT_FALSE(QFile::exists(world.livePath() + QStringLiteral(".lock")));
    }
}

// Every new lock file is empty for a moment: one copy's fresh lock is never
// taken for the empty lock of a copy that stopped, seen a while before.
TEST(PayerListRace, CopiesAddingAtOnceOverAnEmptyLockLoseNoPayer)
{
    if (const std::optional<RacingCopy> copy = ThisRacingCopy()) {
        LateLockBytes files;
        EndRacingCopy(addOwnPayer(*copy, files, copy->folder));
    }

    for (int trial = 0; trial < 4; ++trial) {
        SCOPED_TRACE(trial);
        PayerWorld world;
        world.writeLive(twoPayers());
        PayerWorld::write(world.livePath() + QStringLiteral(".lock"), stoppedCopysLock(false));

        expectAllSaved(RunRacingCopies(kCopies, world.dir.path(), 90s));
        EXPECT_EQ(keysIn(world.liveBytes()).toStdString(), everyPayer(kCopies).toStdString());
        EXPECT_FALSE(QFile::exists(world.livePath() + QStringLiteral(".lock")));
    }
}

// A holder of this system that stalls past the stale time before it
// replaces the list keeps its lock: the second copy waits for it.
TEST(PayerListRace, AHolderThatStallsPastTheStaleTimeKeepsItsLock)
{
    constexpr milliseconds kStaleAfter = 300ms;
    if (const std::optional<RacingCopy> copy = ThisRacingCopy()) {
        const QString lock = joinPath(copy->folder, kLivePayerListName + QStringLiteral(".lock"));
        if (copy->number == 0) {
            StallingFiles files(4 * kStaleAfter);
            EndRacingCopy(addOwnPayer(*copy, files, copy->folder, kStaleAfter));
        }
        LocalFileSystem files;
        EndRacingCopy(addOwnPayer(*copy, files, copy->folder, kStaleAfter, [&lock] {
            for (int look = 0; look < 2000 && !QFile::exists(lock); ++look)
                std::this_thread::sleep_for(5ms);
        }));
    }

    PayerWorld world;
    world.writeLive(twoPayers());
    expectAllSaved(RunRacingCopies(2, world.dir.path(), 60s));
    EXPECT_EQ(keysIn(world.liveBytes()).toStdString(), everyPayer(2).toStdString());
}

// Two mounts of one folder through sshfs, as two machines see a network
// share: a share answers the second of two copies making the lock file at
// once "Operation not permitted", never "already exists".
TEST(PayerListShare, CopiesAddingAtOnceThroughTwoMountsLoseNoPayer)
{
    if (const std::optional<RacingCopy> copy = ThisRacingCopy()) {
        LocalFileSystem files;
        EndRacingCopy(addOwnPayer(*copy, files, SshfsShare::mountPath(copy->folder, copy->number % 2)));
    }
    // With its caches off, and as users mount it, with sshfs's own defaults.
    for (const SshfsShare::Caches caches : { SshfsShare::Caches::Off, SshfsShare::Caches::Default }) {
        SCOPED_TRACE(caches == SshfsShare::Caches::Off ? "caches off" : "sshfs's default caches");
        SshfsShare share(2, caches);
        if (!share.mounted())
            GTEST_SKIP() << share.reason().toStdString();

        const struct {
            const char* left;
            std::optional<bool> stoppedLock; // written or not, when a copy that stopped left one
        } trials[] = {
            { "nothing", std::nullopt },
            { "a stopped copy's lock", true },
            { "nothing", std::nullopt },
            { "a stopped copy's empty lock", false },
            { "nothing", std::nullopt },
            { "a stopped copy's lock", true },
        };
        const QString live = joinPath(share.sharedPath(), kLivePayerListName);
        for (const auto& trial : trials) {
            SCOPED_TRACE(trial.left);
            QDir shared(share.sharedPath());
            for (const QString& name : shared.entryList(QDir::Files | QDir::Hidden))
                ASSERT_TRUE(shared.remove(name));
            PayerWorld::write(live, twoPayers());
            if (trial.stoppedLock)
                PayerWorld::write(live + QStringLiteral(".lock"), stoppedCopysLock(*trial.stoppedLock));

            expectAllSaved(RunRacingCopies(kCopies, share.base(), 120s));
            EXPECT_EQ(keysIn(PayerWorld::read(live)).toStdString(), everyPayer(kCopies).toStdString());
            EXPECT_FALSE(QFile::exists(live + QStringLiteral(".lock")));
        }
    }
}

// A copy with Add Payer open when its mount of the share drops finds the
// empty local folder beneath: it starts no new list there unasked, and the
// share keeps its payers.
TEST(PayerListShare, AMountThatDropsWhileAddIsOpenGetsNoNewListInItsPlace)
{
    for (const SshfsShare::Caches caches : { SshfsShare::Caches::Off, SshfsShare::Caches::Default }) {
        SCOPED_TRACE(caches == SshfsShare::Caches::Off ? "caches off" : "sshfs's default caches");
        SshfsShare share(2, caches);
        if (!share.mounted())
            GTEST_SKIP() << share.reason().toStdString();
        const QString live = joinPath(share.sharedPath(), kLivePayerListName);
        PayerWorld::write(live, twoPayers());
        const QString mounted = SshfsShare::mountPath(share.base(), 0);

        PayerWorld w;
        w.context.prefs.pathPayerListFile = mounted;
        PayerListForm list(w.context);
        list.load();
        ASSERT_EQ(w.context.payers.size(), 2u);
        AddPayerForm add(w.context);
        add.fields = validPayerFields();
        add.fields.branch = QStringLiteral("002");

        ASSERT_TRUE(share.dropMount(0));
        ASSERT_FALSE(IsOnFuse(mounted));
        w.ui.answer(Answer::No);
        EXPECT_FALSE(add.save());
        EXPECT_EQ(w.ui.texts(),
            QStringList {
                kPayerListGone.arg(mounted, QStringLiteral("2 Payers")) + kStartNewPayerList.arg(kThisPayer) });
        EXPECT_EQ(QDir(mounted).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList {});
        EXPECT_EQ(PayerWorld::read(live), twoPayers());
        // As another machine sees the share.
        EXPECT_EQ(PayerWorld::read(joinPath(SshfsShare::mountPath(share.base(), 1), kLivePayerListName)), twoPayers());
    }
}

} // namespace
