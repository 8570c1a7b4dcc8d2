// A copy whose lock on the Payer List was taken over by a copy on another
// machine while it worked writes nothing and keeps its dialog open; one whose
// share dropped meanwhile says so.
#include "payers/AddPayerForm.h"
#include "payers/PayerListStore.h"
#include "payers/PayerTestKit.h"
#include "platform/FileLock.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

namespace
{

// Another machine's copy takes the lock over while this copy reads the
// Payer List file, as when it judged this copy's lock stale on a hung share.
class TakenOverFiles : public FaultyFileSystem
{
public:
    QByteArray takersLock;
    FileResult readAll(const QString& path, QByteArray& contents) override
    {
        if (path.endsWith(kLivePayerListName) && !takersLock.isEmpty()) {
            const QString lock = path + QStringLiteral(".lock");
            LocalFileSystem::remove(lock);
            LocalFileSystem::createExclusive(lock, takersLock);
        }
        return FaultyFileSystem::readAll(path, contents);
    }
};

TEST(PayerListLock, AHolderWhoseLockWasTakenOverWritesNothingAndStaysOpen)
{
    TestProfile profile;
    QTemporaryDir dir;
    TakenOverFiles files;
    ScriptedUi ui;
    AppContext context { ui, files };
    context.prefs.defaultFolder = dir.path();
    context.prefs.pathPayerListFile = dir.path();
    const QString live = LivePayerListPath(context);
    const QString lock = live + QStringLiteral(".lock");
    const QByteArray before = readFixture(QStringLiteral(QLS_TEST_DATA_DIR), QStringLiteral("two_payers.mpl"));
    PayerWorld::write(live, before);
    LockOwner taker = LockOwner::here();
    taker.host = QStringLiteral("other-pc");
    taker.machine = QStringLiteral("0123456789abcdef");
    taker.boot = QStringLiteral("its-boot");
    files.takersLock = taker.toBytes();

    AddPayerForm form(context);
    PayerFields typed = validPayerFields();
    typed.branch = QStringLiteral("002");
    form.fields = typed;
    EXPECT_FALSE(form.save());
    EXPECT_EQ(form.fields, typed);
    EXPECT_EQ(ui.texts(), QStringList { kPayerListLockTakenOver.arg(lock) });
    EXPECT_EQ(PayerWorld::read(live), before);
    // The taker's lock stays: it may be writing now.
    EXPECT_EQ(PayerWorld::read(lock), files.takersLock);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
        (QStringList { QStringLiteral("LivePayerList.mpl"), QStringLiteral("LivePayerList.mpl.lock") }));

    // Once the taker has let go, the same Save goes through.
    files.takersLock.clear();
    QFile::remove(lock);
    ui.messages.clear();
    EXPECT_TRUE(form.save());
    EXPECT_TRUE(context.payers.contains(QStringLiteral("51824753556002")));
}

// The share drops while this copy writes the Payer List: the look at its
// lock right before the file is replaced finds the folder gone, which is no
// other copy's taking.
class DroppingFiles : public FaultyFileSystem
{
public:
    bool dropWhileWriting = true;
    std::unique_ptr<FileWriter> startWrite(const QString& path) override
    {
        std::unique_ptr<FileWriter> writer = FaultyFileSystem::startWrite(path);
        if (dropWhileWriting && path.endsWith(kLivePayerListName))
            failEvery(folderOf(path), fileFailure(ENOTCONN));
        return writer;
    }
};

TEST(PayerListLock, AShareThatDropsWhileTheFileIsWrittenIsNamedAndTheLockGoesOnceItAnswers)
{
    TestProfile profile;
    QTemporaryDir dir;
    DroppingFiles files;
    ScriptedUi ui;
    AppContext context { ui, files };
    context.prefs.defaultFolder = dir.path();
    context.prefs.pathPayerListFile = dir.path();
    const QString live = LivePayerListPath(context);
    const QByteArray before = readFixture(QStringLiteral(QLS_TEST_DATA_DIR), QStringLiteral("two_payers.mpl"));
    PayerWorld::write(live, before);

    AddPayerForm form(context);
    PayerFields typed = validPayerFields();
    typed.branch = QStringLiteral("002");
    form.fields = typed;
    EXPECT_FALSE(form.save());
    EXPECT_EQ(form.fields, typed);
    EXPECT_EQ(
        ui.texts(), QStringList { WithReason(kPayerListFolderUnreachable.arg(dir.path()), fileFailure(ENOTCONN)) });
    EXPECT_EQ(PayerWorld::read(live), before);
    EXPECT_TRUE(QFile::exists(live + QStringLiteral(".lock")));

    // The lock this copy let go of while the share was down goes with the
    // next Save, once the share answers.
    files.dropWhileWriting = false;
    files.clear();
    ui.messages.clear();
    EXPECT_TRUE(form.save());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(context.payers.contains(QStringLiteral("51824753556002")));
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("LivePayerList.mpl") });
}

} // namespace
