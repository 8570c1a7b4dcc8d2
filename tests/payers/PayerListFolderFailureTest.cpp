// A Payer List folder whose disk or share fails, at the lock, at the read
// of the list or at its write, is named as unreachable with the system's reason; no lock
// file is spoken of, nothing is written and Add Payer keeps what was typed.
#include "payers/AddPayerForm.h"
#include "payers/EditPayerForm.h"
#include "payers/PayerListFile.h"
#include "payers/PayerListStore.h"
#include "payers/PayerTestKit.h"
#include "platform/FileLock.h"
#include "support/PlayedCalls.h"
#include "support/SshfsShare.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace
{

// Every way a folder's disk, medium or share fails.
constexpr int kFolderFailures[] = { ENOTCONN, EIO, ESTALE, ENOMEDIUM, EREMOTEIO, EHOSTDOWN, EHOSTUNREACH, ENETDOWN,
    ENETUNREACH, ENETRESET, ENONET, ETIMEDOUT, ECONNABORTED, ECONNRESET, ECONNREFUSED, ESHUTDOWN, EPROTO, ECOMM,
    ENOLINK };

// Add Payer open on a Payer List of two.
struct AddingCopy {
    PayerWorld w;
    const QByteArray before = readFixture(QStringLiteral(QLS_TEST_DATA_DIR), QStringLiteral("two_payers.mpl"));
    PayerFields typed = validPayerFields();
    std::unique_ptr<AddPayerForm> form;

    AddingCopy()
    {
        w.writeLive(before);
        typed.branch = QStringLiteral("002");
        form = std::make_unique<AddPayerForm>(w.context);
        form->fields = typed;
    }
};

TEST(PayerListFolderFailure, AtTheLockTheReadOrTheWriteOfTheListTheFolderIsNamed)
{
    enum class Where { Lock, ListRead, ListWrite };
    for (const Where where : { Where::Lock, Where::ListRead, Where::ListWrite }) {
        for (const int err : kFolderFailures) {
            SCOPED_TRACE(testing::Message() << int(where) << " (lock, read, write), " << err);
            AddingCopy c;
            if (where == Where::Lock)
                c.w.files.failEvery(c.w.dir.path(), fileFailure(err));
            else if (where == Where::ListRead)
                c.w.files.failOnly(FaultyFileSystem::Op::Read, c.w.livePath(), fileFailure(err));
            else
                c.w.files.failOnly(FaultyFileSystem::Op::Write, c.w.livePath(), fileFailure(err));

            EXPECT_FALSE(c.form->save());
            EXPECT_EQ(c.form->fields, c.typed);
            EXPECT_EQ(c.w.ui.texts(),
                QStringList { WithReason(kPayerListFolderUnreachable.arg(c.w.dir.path()), fileFailure(err)) });
            c.w.files.clear();
            EXPECT_EQ(c.w.liveBytes(), c.before);
            EXPECT_EQ(QDir(c.w.dir.path()).entryList(QDir::Files | QDir::Hidden),
                QStringList { QStringLiteral("LivePayerList.mpl") });
        }
    }
}

// A folder that fails in a way no table names is no lock file to delete:
// the lock file could not be made, with the system's reason.
TEST(PayerListFolderFailure, AnUnknownFailureOfTheFolderSpeaksOfNoLockFileToDelete)
{
    AddingCopy c;
    c.w.context.payerListLockWait = std::chrono::milliseconds(300);
    c.w.files.failEvery(c.w.dir.path(), fileFailure(EBADE));

    EXPECT_FALSE(c.form->save());
    EXPECT_EQ(c.form->fields, c.typed);
    const QString lock = c.w.livePath() + QStringLiteral(".lock");
    EXPECT_EQ(c.w.ui.texts(), QStringList { WithReason(kPayerListLockNotMade.arg(lock), fileFailure(EBADE)) });
    c.w.files.clear();
    EXPECT_EQ(c.w.liveBytes(), c.before);
}

// A file layer that names files as played.
class PlayedFiles : public FaultyFileSystem
{
public:
    PlayedFiles()
        : FaultyFileSystem(playedNaming())
    {
    }
};

// The folder "share" of w made the Payer List folder, its list holding
// bytes: the list's path.
template <class World> QString listInShareFolder(World& w, const QByteArray& bytes)
{
    const QString folder = w.path(QStringLiteral("share"));
    EXPECT_TRUE(QDir().mkdir(folder));
    w.context.prefs.pathPayerListFile = folder;
    const QString live = LivePayerListPath(w.context);
    PayerWorld::write(live, bytes);
    return live;
}

// The share takes the new list's name and drops before it answers: the list
// is looked at again. Found holding the change, it is told as saved with the
// share's error and the form closes; where the share answers no more, that
// it cannot be known is said, and the form keeps what was typed.
TEST(PayerListFolderFailure, ADropRightAfterTheRenameIsToldByWhatTheShareHolds)
{
    const struct {
        const char* how;
        bool edit; // Edit the first payer; else Add a third
        bool lookAnswered;
    } cases[] = {
        { "Add, the share answers the look", false, true },
        { "Edit, the share answers the look", true, true },
        { "Add, the share answers no more", false, false },
        { "Edit, the share answers no more", true, false },
    };
    const QByteArray before = WritePayerList({ { kWpnKey, wpnEntry() }, { kAcmeKey, acmeEntry() } });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        PayerWorldOf<ScriptedUi, PlayedFiles> w;
        w.writeLive(before);
        ASSERT_EQ(OpenLivePayerList(w.context), PayerListLoad::Loaded);
        if (!c.lookAnswered) {
            w.files.beforeCall(
                FaultyFileSystem::Op::Read, w.livePath(),
                [&w] { w.files.failOnly(FaultyFileSystem::Op::Read, w.livePath(), fileFailure(ENOTCONN)); }, 2);
        }
        played.renameAnswerLost = ENOTCONN;
        bool closed = false;
        PayerFields typed;
        if (c.edit) {
            w.report().payerJustAddedKey = kWpnKey;
            EditPayerForm edit(w.context);
            edit.fields.name = QStringLiteral("Bee Renamed Pty Ltd");
            typed = edit.fields;
            closed = edit.save();
            EXPECT_EQ(edit.fields, typed);
        } else {
            AddPayerForm add(w.context);
            add.fields = betaFields();
            typed = add.fields;
            closed = add.save();
            EXPECT_EQ(add.fields, typed);
        }
        played = {};
        w.files.clear();

        const QStringList keys = wholeKeysIn(w.liveBytes());
        EXPECT_EQ(keys,
            c.edit ? (QStringList { kWpnKey, kAcmeKey })
                   : (QStringList { kWpnKey, kAcmeKey, QStringLiteral("51824753556002") }));
        EXPECT_EQ(closed, c.lookAnswered);
        if (c.lookAnswered) {
            EXPECT_EQ(w.ui.texts(),
                QStringList { QStringLiteral("The file is saved as %1.\n\nThe disk reported an error while making it "
                                             "last: Transport endpoint is not connected.")
                        .arg(w.livePath()) });
            EXPECT_EQ(w.context.payers.size(), keys.size());
        } else {
            EXPECT_EQ(w.ui.texts(),
                QStringList { QStringLiteral("Whether the Payer List file\n\n%1\n\nholds your change cannot be known "
                                             "now: its folder stopped answering while the file was written.\n\nOnce "
                                             "the folder can be reached again, please open the Payer List to see "
                                             "whether it does.\n\nTransport endpoint is not connected.")
                        .arg(w.livePath()) });
        }
    }
}

// The share takes the new list's name and its mount goes before it answers:
// the folder's name then shows the empty folder beneath the mount point, or
// nothing, and a list missing there is no sign that the change was not
// written. That it cannot be known is said, and the form keeps what was
// typed. Only where the folder seen is the one written to does a list
// without the change tell that nothing was changed.
TEST(PayerListFolderFailure, AMountThatGoesAsTheRenameLandsIsToldAsNotKnown)
{
    const struct {
        const char* how;
        bool renamed; // the share made the rename before its answer was lost
        std::optional<bool> drop; // the mount goes before the look, leaving an empty folder beneath, or none
    } cases[] = {
        { "the rename lands, an empty folder beneath", true, true },
        { "the rename lands, no folder", true, false },
        { "the rename not made, the folder as it was", false, std::nullopt },
    };
    const QByteArray before = WritePayerList({ { kWpnKey, wpnEntry() }, { kAcmeKey, acmeEntry() } });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        PayerWorldOf<ScriptedUi, PlayedFiles> w;
        const QString live = listInShareFolder(w, before);
        const QString folder = folderOf(live);
        ASSERT_EQ(OpenLivePayerList(w.context), PayerListLoad::Loaded);
        const DroppingFolder share(folder);
        // The first read of the list is the change's, the second the look after the write.
        if (c.drop) {
            w.files.beforeCall(
                FaultyFileSystem::Op::Read, live, [&] { ASSERT_TRUE(share.drop(*c.drop)); }, 2);
        }
        (c.renamed ? played.renameAnswerLost : played.rename) = ENOTCONN;
        AddPayerForm add(w.context);
        add.fields = betaFields();
        const bool closed = saveKeepingTyped(add);
        played = {};

        EXPECT_FALSE(closed);
        EXPECT_EQ(w.ui.texts(),
            QStringList { c.drop ? WithReason(kPayerListChangeNotKnown.arg(live), fileFailure(ENOTCONN))
                                 : WithReason(kPayerListFolderUnreachable.arg(folder), fileFailure(ENOTCONN)) });
        if (c.drop) {
            ASSERT_TRUE(share.answer());
        }
        EXPECT_FALSE(FileLock::takeAwayLetGo(w.files));
        EXPECT_EQ(wholeKeysIn(PayerWorld::read(live)),
            c.renamed ? (QStringList { kWpnKey, kAcmeKey, QStringLiteral("51824753556002") })
                      : (QStringList { kWpnKey, kAcmeKey }));
        EXPECT_EQ(folderFiles(folder), QStringList { kLivePayerListName });
    }
}

// A share whose answer to the rename of a damaged list aside is lost: the
// rename is made or not, and the mount may go before the look.
class AsideAnswerLost : public PlayedFiles
{
public:
    bool made = false;
    std::function<void()> afterRename;
    FileResult rename(const QString& from, const QString& to) override
    {
        if (!QFileInfo(to).fileName().startsWith(QStringLiteral("LivePayerList-unreadable-")) || !armed)
            return PlayedFiles::rename(from, to);
        armed = false;
        aside = to;
        if (made)
            LocalFileSystem::rename(from, to);
        if (afterRename)
            std::exchange(afterRename, nullptr)();
        return fileFailure(ENOTCONN);
    }
    bool armed = true;
    QString aside; // the name the damaged list was to take
};

// "Nothing was changed" is said of a damaged list whose rename aside failed
// only where the very folder is seen with the file under its own name, or
// put back there; else that it cannot be known. Nothing is written over it.
TEST(PayerListFolderFailure, ADropAsTheDamagedListIsKeptAsideIsToldByWhatTheFolderHolds)
{
    const struct {
        const char* how;
        bool made;
        std::optional<bool> drop; // the mount goes after the rename, leaving an empty folder beneath, or none
    } cases[] = {
        { "not renamed, the folder as it was", false, std::nullopt },
        { "renamed, the folder as it was", true, std::nullopt },
        { "renamed, an empty folder beneath", true, true },
        { "renamed, no folder", true, false },
        { "not renamed, an empty folder beneath", false, true },
    };
    const QByteArray whole = WritePayerList({ { kWpnKey, wpnEntry() }, { kAcmeKey, acmeEntry() } });
    const QByteArray damaged = whole.left(whole.size() - 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        PayerWorldOf<ScriptedUi, AsideAnswerLost> w;
        const QString live = listInShareFolder(w, damaged);
        const QString folder = folderOf(live);
        const DroppingFolder share(folder);
        w.files.made = c.made;
        if (c.drop)
            w.files.afterRename = [&] { ASSERT_TRUE(share.drop(*c.drop)); };
        AddPayerForm add(w.context);
        add.fields = betaFields();
        EXPECT_FALSE(saveKeepingTyped(add));
        if (c.drop) {
            ASSERT_TRUE(share.answer());
        }
        FileLock::takeAwayLetGo(w.files);

        // A temporary file the drop kept on the share goes at a later change.
        QStringList files = folderFiles(folder);
        files.removeIf([](const QString& name) { return kPayerListTemporaries.holds(name); });
        ASSERT_EQ(w.ui.texts().size(), 1);
        if (c.drop) {
            ASSERT_EQ(files.size(), 1);
            EXPECT_EQ(w.ui.texts().front(),
                WithReason(kPayerListAsideNotKnown.arg(live, w.files.aside), fileFailure(ENOTCONN)));
            EXPECT_EQ(files.front(), c.made ? QFileInfo(w.files.aside).fileName() : kLivePayerListName);
        } else {
            EXPECT_EQ(w.ui.texts(),
                QStringList { WithReason(kPayerListFolderUnreachable.arg(folder), fileFailure(ENOTCONN)) });
            EXPECT_EQ(files, QStringList { kLivePayerListName });
        }
        EXPECT_EQ(PayerWorld::read(joinPath(folder, files.front())), damaged);
    }
}

// The same on a real share, whose mount goes as the rename lands: the mount
// point shows the empty local folder beneath it.
class DroppingMountAtTheLook : public LocalFileSystem
{
public:
    DroppingMountAtTheLook()
        : LocalFileSystem(playedNaming())
    {
    }
    QString live;
    std::function<void()> atTheLook; // before the look at the list after its write
    FileResult readAll(const QString& path, QByteArray& contents) override
    {
        if (path == live && atTheLook && ++m_reads == 2)
            std::exchange(atTheLook, nullptr)();
        return LocalFileSystem::readAll(path, contents);
    }

private:
    int m_reads = 0;
};

TEST(PayerListFolderFailure, AShareWhoseMountGoesAsTheRenameLandsIsToldAsNotKnown)
{
    SshfsShare share(1);
    if (!share.mounted())
        GTEST_SKIP() << share.reason().toStdString();
    TestProfile profile;
    DroppingMountAtTheLook files;
    ScriptedUi ui;
    AppContext context { ui, files };
    const QString folder = SshfsShare::mountPath(share.base(), 0);
    context.prefs.defaultFolder = folder;
    context.prefs.pathPayerListFile = folder;
    const QString onServer = share.sharedPath() + QStringLiteral("/LivePayerList.mpl");
    PayerWorld::write(onServer, WritePayerList({ { kWpnKey, wpnEntry() }, { kAcmeKey, acmeEntry() } }));
    ASSERT_EQ(OpenLivePayerList(context), PayerListLoad::Loaded);
    files.live = LivePayerListPath(context);
    files.atTheLook = [&share] { ASSERT_TRUE(share.dropMount(0)); };

    played.renameAnswerLost = ENOTCONN;
    AddPayerForm add(context);
    add.fields = betaFields();
    EXPECT_FALSE(saveKeepingTyped(add));
    played = {};
    EXPECT_EQ(ui.texts(), QStringList { WithReason(kPayerListChangeNotKnown.arg(files.live), fileFailure(ENOTCONN)) });
    EXPECT_EQ(
        wholeKeysIn(PayerWorld::read(onServer)), (QStringList { kWpnKey, kAcmeKey, QStringLiteral("51824753556002") }));

    ASSERT_TRUE(share.remount(0));
    EXPECT_FALSE(FileLock::takeAwayLetGo(files));
    EXPECT_FALSE(QFile::exists(onServer + QStringLiteral(".lock")));
}

// A drop at the rename keeps the temporary file on the share: it is taken
// away by the let-go sweep once the share answers.
TEST(PayerListFolderFailure, ATemporaryFileLeftByADropIsGoneOnceTheFolderAnswers)
{
    PayerWorldOf<ScriptedUi, PlayedFiles> w;
    const QByteArray before = WritePayerList({ { kWpnKey, wpnEntry() } });
    w.writeLive(before);
    AddPayerForm add(w.context);
    add.fields = betaFields();
    played.rename = ENOTCONN;
    played.unlink = ENOTCONN;
    EXPECT_FALSE(saveKeepingTyped(add));
    played = {};
    EXPECT_EQ(w.ui.texts(),
        QStringList { WithReason(kPayerListFolderUnreachable.arg(w.dir.path()), fileFailure(ENOTCONN)) });
    EXPECT_EQ(w.liveBytes(), before);
    const QStringList left = folderFiles(w.dir.path()).filter(kPayerListTemporaries.start);
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(kPayerListTemporaries.holds(left.front()));

    FileLock::takeAwayLetGo(w.files);
    EXPECT_EQ(folderFiles(w.dir.path()), QStringList { kLivePayerListName });
}

// One left by an earlier run, and not written to for as long as a lock goes
// stale, is taken away at the next change; one being written is not.
TEST(PayerListFolderFailure, ATemporaryFileLeftByAnEarlierRunGoesAtTheNextChange)
{
    using namespace std::chrono_literals;
    PayerWorld w;
    w.writeLive(WritePayerList({ { kWpnKey, wpnEntry() } }));
    ASSERT_TRUE(MakeFileWrittenAgo(w.path(QStringLiteral(".LivePayerList.mpl-0123456789ab.tmp")), 120s));
    ASSERT_TRUE(MakeFileWrittenAgo(w.path(QStringLiteral(".LivePayerList.mpl-ba9876543210.tmp")), 0s));
    AddPayerForm add(w.context);
    add.fields = betaFields();
    EXPECT_TRUE(add.save());
    EXPECT_EQ(folderFiles(w.dir.path()),
        (QStringList { QStringLiteral(".LivePayerList.mpl-ba9876543210.tmp"), kLivePayerListName }));
}

} // namespace
