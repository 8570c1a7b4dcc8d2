// An export whose disk or share fails says what is on the disk: the file
// whole under its name, the file as it was, or that it cannot be known; one
// into a Payer List folder that no longer shows its list says where it went.
#include "payers/PayerListFile.h"
#include "payers/PayerListStore.h"
#include "payers/PayerTestKit.h"
#include "support/PlayedCalls.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cerrno>

namespace
{

// A copy of the program whose file layer names files and flushes folders
// as played, about to export a Payer List of two over an earlier export.
struct ExportingCopy {
    TestProfile profile;
    QTemporaryDir dir;
    FaultyFileSystem files { playedNaming() };
    ScriptedUi ui;
    AppContext context { ui, files };
    const QString target = dir.filePath(QStringLiteral("PayerListExport.mpl"));
    const QByteArray earlier = WritePayerList({ { kWpnKey, wpnEntry() } });
    QByteArray exported;

    ExportingCopy()
    {
        context.prefs.defaultFolder = dir.path();
        context.prefs.pathPayerListFile = dir.path();
        context.payers = { { kWpnKey, wpnEntry() }, { kAcmeKey, acmeEntry() } };
        exported = WritePayerList(context.payers);
        PayerWorld::write(target, earlier);
        ui.answerFile(target);
    }
    ~ExportingCopy() { played = {}; }
};

TEST(ExportPayerListFailure, WhatIsSaidIsWhatIsOnTheDisk)
{
    const auto savedButNotLasting = [](const QString& target, const char* reason) {
        return QStringLiteral("The file is saved as %1.\n\nThe disk reported an error while making it last: %2.")
            .arg(target, QString::fromLatin1(reason));
    };
    enum class Left { Exported, Earlier };
    const struct {
        const char* how;
        PlayedCalls calls;
        bool lookFails; // the share does not answer the look at the file afterwards
        Left left;
    } cases[] = {
        { "the folder's flush fails after the rename", { .fsync = EIO }, false, Left::Exported },
        { "the share renames the file and its answer is lost", { .renameAnswerLost = EIO }, false, Left::Exported },
        { "the rename fails", { .rename = EIO }, false, Left::Earlier },
        { "the rename fails and the share answers no more", { .rename = ENOTCONN }, true, Left::Earlier },
        { "the share renames the file, its answer is lost and it answers no more", { .renameAnswerLost = ENOTCONN },
            true, Left::Exported },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ExportingCopy e;
        if (c.lookFails)
            e.files.failOnly(FaultyFileSystem::Op::Read, e.target, fileFailure(ENOTCONN));
        played = c.calls;
        ExportPayerList(e.context);
        played = {};

        QString said;
        if (c.lookFails)
            said = WithReason(kExportNotKnown.arg(e.target), fileFailure(ENOTCONN));
        else if (c.left == Left::Exported)
            said = savedButNotLasting(e.target, "Input/output error");
        else
            said = QStringLiteral("Sorry3 - the export file could not be written, please try a different location."
                                  "\n\nInput/output error.");
        EXPECT_EQ(e.ui.texts(), QStringList { said });
        EXPECT_EQ(PayerWorld::read(e.target), c.left == Left::Exported ? e.exported : e.earlier);
    }
}

// The share renames the export into place and its mount goes before it
// answers, the folder's name showing the empty folder beneath the mount
// point, or nothing: no file there is no sign the export was not written.
TEST(ExportPayerListFailure, AMountThatGoesAsTheRenameLandsIsToldAsNotKnown)
{
    for (const bool emptyFolderBeneath : { true, false }) {
        SCOPED_TRACE(emptyFolderBeneath ? "an empty folder beneath" : "no folder");
        PayerWorldOf<ScriptedUi, FaultyFileSystem> w;
        FaultyFileSystem files { playedNaming() };
        AppContext context { w.ui, files };
        context.prefs = w.context.prefs;
        context.payers = { { kWpnKey, wpnEntry() }, { kAcmeKey, acmeEntry() } };
        const QString folder = w.path(QStringLiteral("share"));
        ASSERT_TRUE(QDir().mkdir(folder));
        const QString target = folder + QStringLiteral("/PayerListExport.mpl");
        w.ui.answerFile(target);
        const DroppingFolder share(folder);
        files.beforeCall(FaultyFileSystem::Op::Read, target, [&] { ASSERT_TRUE(share.drop(emptyFolderBeneath)); });
        played.renameAnswerLost = ENOTCONN;
        ExportPayerList(context);
        played = {};

        EXPECT_EQ(w.ui.texts(), QStringList { WithReason(kExportNotKnown.arg(target), fileFailure(ENOTCONN)) });
        ASSERT_TRUE(share.answer());
        EXPECT_EQ(PayerWorld::read(target), WritePayerList(context.payers));
    }
}

// The Payer List folder shows no list where this copy read one, as the
// folder beneath a share's mount point does while the share is not
// connected: the export is made there, and said to be made there, not
// "Export complete.".
TEST(ExportPayerListFailure, AnExportIntoAFolderThatNoLongerShowsTheListSaysWhereItIs)
{
    PayerWorld w;
    const QString folder = w.path(QStringLiteral("share"));
    ASSERT_TRUE(QDir().mkdir(folder));
    w.context.prefs.pathPayerListFile = folder;
    PayerWorld::write(LivePayerListPath(w.context), WritePayerList({ { kWpnKey, wpnEntry() } }));
    ASSERT_EQ(OpenLivePayerList(w.context), PayerListLoad::Loaded);
    const DroppingFolder share(folder);
    ASSERT_TRUE(share.drop());

    const QString target = folder + QStringLiteral("/PayerListExport.mpl");
    w.ui.answerFile(target);
    ExportPayerList(w.context);
    EXPECT_EQ(w.ui.texts(), QStringList { kExportWhereTheListWas.arg(target) });
    EXPECT_EQ(w.ui.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(PayerWorld::read(target), WritePayerList(w.context.payers));

    // Into another folder, or into this one once the share is back: as ever.
    for (const QString& elsewhere : { w.path(QStringLiteral("PayerListExport.mpl")), QString() }) {
        if (elsewhere.isEmpty()) {
            ASSERT_TRUE(share.answer());
        }
        w.ui.messages.clear();
        w.ui.answerFile(elsewhere.isEmpty() ? target : elsewhere);
        ExportPayerList(w.context);
        EXPECT_EQ(w.ui.texts(), QStringList { QStringLiteral("Export complete.") });
    }
}

} // namespace
