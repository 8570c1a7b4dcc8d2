// A copy whose lock on the Payer List was taken over by a copy on another
// machine while it worked writes nothing and keeps its dialog open; one whose
// share dropped meanwhile says so.
#include "payers/AddPayerForm.h"
#include "payers/EditPayerForm.h"
#include "payers/PayerListFile.h"
#include "payers/PayerListStore.h"
#include "payers/PayerTestKit.h"
#include "platform/FileLock.h"
#include "support/SshfsShare.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <utility>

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
    std::unique_ptr<FileWriter> startWriteNamed(const QString& path, const TemporaryNames& names) override
    {
        std::unique_ptr<FileWriter> writer = FaultyFileSystem::startWriteNamed(path, names);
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

// The share drops between the new list's write and the holder's look at its
// lock, or during its release, its mount point then showing the empty folder
// beneath it, no folder at all, or a folder that will not let the lock file
// be read: no other copy took anything over. At the look the folder is
// named unreachable, with the system's reason, nothing is written and Add
// and Edit keep what was typed; at the release the list is saved. The lock
// file left on the share goes as soon as the share answers, so other
// machines' copies are not kept waiting for it.
TEST(PayerListLock, AShareThatDropsToItsMountPointIsNoTakeoverAndItsLockGoesOnceItAnswers)
{
    const QString addedKey = QStringLiteral("51824753556002");
    const struct {
        const char* action;
        std::function<bool(PayerWorld&)> act; // true when its dialog closes
        std::function<void(const PayerMap&)> checkSaved;
    } actions[] = {
        { "Add",
            [&](PayerWorld& w) {
                AddPayerForm add(w.context);
                add.fields = validPayerFields();
                add.fields.branch = QStringLiteral("002");
                return saveKeepingTyped(add);
            },
            [&](const PayerMap& saved) { EXPECT_TRUE(saved.contains(addedKey)); } },
        { "Edit",
            [](PayerWorld& w) {
                w.report().payerJustAddedKey = kWpnKey;
                EditPayerForm edit(w.context);
                edit.fields.suburb = QStringLiteral("Katherine");
                return saveKeepingTyped(edit);
            },
            [](const PayerMap& saved) { EXPECT_EQ(saved.at(kWpnKey).suburb, QStringLiteral("Katherine")); } },
        { "Import",
            [&](PayerWorld& w) {
                const QString source = w.path(QStringLiteral("import.mpl"));
                PayerWorld::write(source, WritePayerList({ { addedKey, acmeEntry() } }));
                w.ui.answerFile(source);
                ImportPayerList(w.context);
                return false;
            },
            [&](const PayerMap& saved) { EXPECT_TRUE(saved.contains(addedKey)); } },
    };
    // What the mount point shows once the share is gone: an empty folder,
    // none, or a folder that refuses this user (or a share that answers
    // with an error of its own), so that the lock file cannot be read.
    const struct {
        const char* name;
        bool emptyFolder;
        int refusal;
    } beneath[] = {
        { "an empty folder beneath", true, 0 },
        { "no folder", false, 0 },
        { "a folder beneath that this user may not open", true, EACCES },
        { "a folder beneath that refuses the look", true, EPERM },
        { "a share that answers with an error of its own", true, ENXIO },
    };
    for (const auto& action : actions) {
        for (const auto& shows : beneath) {
            for (const bool atTheLook : { true, false }) {
                SCOPED_TRACE(testing::Message()
                    << action.action << ", " << shows.name << (atTheLook ? ", at the look" : ", at the release"));
                PayerWorld w;
                const QString folder = w.path(QStringLiteral("share"));
                ASSERT_TRUE(QDir().mkdir(folder));
                w.context.prefs.pathPayerListFile = folder;
                const QString live = LivePayerListPath(w.context);
                const QByteArray before = WritePayerList({ { kWpnKey, wpnEntry() }, { kAcmeKey, acmeEntry() } });
                PayerWorld::write(live, before);
                ASSERT_EQ(OpenLivePayerList(w.context), PayerListLoad::Loaded);
                const DroppingFolder share(folder);
                const QString onShare = share.onShare() + QStringLiteral("/LivePayerList.mpl");
                // The first read of the lock file is the look, the second the release's.
                w.files.beforeCall(
                    FaultyFileSystem::Op::Read, live + QStringLiteral(".lock"),
                    [&] {
                        ASSERT_TRUE(share.drop(shows.emptyFolder));
                        if (shows.refusal != 0)
                            w.files.failEvery(folder, fileFailure(shows.refusal));
                    },
                    atTheLook ? 1 : 2);

                const bool closed = action.act(w);
                if (atTheLook) {
                    EXPECT_FALSE(closed);
                    EXPECT_EQ(w.ui.texts(),
                        QStringList { WithReason(kPayerListFolderUnreachable.arg(folder),
                            shows.refusal != 0 ? fileFailure(shows.refusal)
                                               : FileResult { FileError::Unreachable, kLockFolderReplaced }) });
                    EXPECT_EQ(PayerWorld::read(onShare), before);
                } else {
                    EXPECT_EQ(closed, std::string(action.action) != "Import");
                    EXPECT_TRUE(w.ui.messages.empty()) << w.ui.texts().join(u'|').toStdString();
                    PayerMap saved;
                    ReadPayerList(PayerWorld::read(onShare),
                        [&saved](const QString& key, CPayers entry) { saved.emplace(key, std::move(entry)); });
                    action.checkSaved(saved);
                }
                // At the look, the temporary file of the list not written
                // stays on the share: its removal went to the folder beneath.
                const auto kept = [](const QString& in) {
                    QStringList files = folderFiles(in);
                    files.removeIf([](const QString& name) { return kPayerListTemporaries.holds(name); });
                    return files;
                };
                EXPECT_EQ(kept(share.onShare()),
                    (QStringList { QStringLiteral("LivePayerList.mpl"), QStringLiteral("LivePayerList.mpl.lock") }));

                w.files.clear();
                ASSERT_TRUE(share.answer());
                EXPECT_FALSE(FileLock::takeAwayLetGo(w.files));
                EXPECT_EQ(kept(folder), QStringList { QStringLiteral("LivePayerList.mpl") });
            }
        }
    }
}

// The same on a real share: its mount goes between the new list's write and
// the look at the lock, the mount point then showing the empty local folder
// beneath it; once the share is mounted again, the lock file left on it goes.
class DroppingMountFiles : public LocalFileSystem
{
public:
    std::function<void()> atTheLook;
    FileResult readAll(const QString& path, QByteArray& contents) override
    {
        if (path.endsWith(QStringLiteral(".lock")) && atTheLook)
            std::exchange(atTheLook, nullptr)();
        return LocalFileSystem::readAll(path, contents);
    }
};

TEST(PayerListLock, AShareWhoseMountGoesAtTheLookIsNamedAndItsLockGoesOnceItIsBack)
{
    SshfsShare share(1);
    if (!share.mounted())
        GTEST_SKIP() << share.reason().toStdString();
    TestProfile profile;
    DroppingMountFiles files;
    ScriptedUi ui;
    AppContext context { ui, files };
    const QString folder = SshfsShare::mountPath(share.base(), 0);
    context.prefs.defaultFolder = folder;
    context.prefs.pathPayerListFile = folder;
    const QString onServer = share.sharedPath() + QStringLiteral("/LivePayerList.mpl");
    const QByteArray before = WritePayerList({ { kWpnKey, wpnEntry() }, { kAcmeKey, acmeEntry() } });
    PayerWorld::write(onServer, before);
    ASSERT_EQ(OpenLivePayerList(context), PayerListLoad::Loaded);
    files.atTheLook = [&share] { ASSERT_TRUE(share.dropMount(0)); };

    AddPayerForm add(context);
    add.fields = validPayerFields();
    add.fields.branch = QStringLiteral("002");
    EXPECT_FALSE(add.save());
    EXPECT_EQ(ui.texts(),
        QStringList { WithReason(
            kPayerListFolderUnreachable.arg(folder), FileResult { FileError::Unreachable, kLockFolderReplaced }) });
    EXPECT_EQ(PayerWorld::read(onServer), before);
    EXPECT_TRUE(QFile::exists(onServer + QStringLiteral(".lock")));

    ASSERT_TRUE(share.remount(0));
    EXPECT_FALSE(FileLock::takeAwayLetGo(files));
    EXPECT_FALSE(QFile::exists(onServer + QStringLiteral(".lock")));
    ui.messages.clear();
    EXPECT_TRUE(add.save());
    EXPECT_TRUE(ui.messages.empty());
}

} // namespace
