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

// One copy with Add Payer open on a Payer List of two, through files.
template <class Files> struct AddingCopy {
    TestProfile profile;
    QTemporaryDir dir;
    Files files;
    ScriptedUi ui;
    AppContext context { ui, files };
    const QByteArray before = readFixture(QStringLiteral(QLS_TEST_DATA_DIR), QStringLiteral("two_payers.mpl"));
    QString live;
    PayerFields typed = validPayerFields();
    std::unique_ptr<AddPayerForm> form;

    AddingCopy()
    {
        context.prefs.defaultFolder = dir.path();
        context.prefs.pathPayerListFile = dir.path();
        live = LivePayerListPath(context);
        PayerWorld::write(live, before);
        typed.branch = QStringLiteral("002");
        form = std::make_unique<AddPayerForm>(context);
        form->fields = typed;
    }
};

TEST(PayerListLock, AHolderWhoseLockWasTakenOverWritesNothingAndStaysOpen)
{
    AddingCopy<TakenOverFiles> c;
    const QString lock = c.live + QStringLiteral(".lock");
    LockOwner taker = LockOwner::here();
    taker.host = QStringLiteral("other-pc");
    taker.machine = QStringLiteral("0123456789abcdef");
    taker.boot = QStringLiteral("its-boot");
    c.files.takersLock = taker.toBytes();

    EXPECT_FALSE(c.form->save());
    EXPECT_EQ(c.form->fields, c.typed);
    EXPECT_EQ(c.ui.texts(), QStringList { kPayerListLockTakenOver.arg(lock) });
    EXPECT_EQ(PayerWorld::read(c.live), c.before);
    // The taker's lock stays: it may be writing now.
    EXPECT_EQ(PayerWorld::read(lock), c.files.takersLock);
    EXPECT_EQ(QDir(c.dir.path()).entryList(QDir::Files | QDir::Hidden),
        (QStringList { QStringLiteral("LivePayerList.mpl"), QStringLiteral("LivePayerList.mpl.lock") }));

    // Once the taker has let go, the same Save goes through.
    c.files.takersLock.clear();
    QFile::remove(lock);
    c.ui.messages.clear();
    EXPECT_TRUE(c.form->save());
    EXPECT_TRUE(c.context.payers.contains(QStringLiteral("51824753556002")));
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
    AddingCopy<DroppingFiles> c;

    EXPECT_FALSE(c.form->save());
    EXPECT_EQ(c.form->fields, c.typed);
    EXPECT_EQ(
        c.ui.texts(), QStringList { WithReason(kPayerListFolderUnreachable.arg(c.dir.path()), fileFailure(ENOTCONN)) });
    EXPECT_EQ(PayerWorld::read(c.live), c.before);
    EXPECT_TRUE(QFile::exists(c.live + QStringLiteral(".lock")));

    // The lock this copy let go of while the share was down goes with the
    // next Save, once the share answers.
    c.files.dropWhileWriting = false;
    c.files.clear();
    c.ui.messages.clear();
    EXPECT_TRUE(c.form->save());
    EXPECT_TRUE(c.ui.messages.empty());
    EXPECT_TRUE(c.context.payers.contains(QStringLiteral("51824753556002")));
    EXPECT_EQ(
        QDir(c.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("LivePayerList.mpl") });
}

} // namespace
