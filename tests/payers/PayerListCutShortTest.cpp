// A read of the Payer List file that ends short of the entries its count
// gives, as on a share that still gives the size the file had before
// another machine added to it, never leads to a write of fewer payers.
#include "payers/AddPayerForm.h"
#include "payers/PayerListFile.h"
#include "payers/PayerListForm.h"
#include "payers/PayerListStore.h"
#include "payers/PayerTestKit.h"

#include <QDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{

using namespace std::chrono_literals;

// The copy's file layer says the folder is on a network share, as one that
// gives old sizes is.
struct StaleWorld : PayerWorld {
    StaleSizeFiles stale;
    AppContext copy { ui, stale };

    StaleWorld()
    {
        copy.prefs = context.prefs;
        copy.payerListRereadWait = context.payerListRereadWait;
        stale.livePath = livePath();
        stale.reportKind(FileSystemKind::NetworkOrUserSpace);
    }
};

const QString kBetaKey = QStringLiteral("51824753556002");

quint64 inodeOf(const QString& path)
{
    struct stat info {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? quint64(info.st_ino) : 0;
}

// This copy read one payer; another copy has since added a second. The
// file on disk holds both; what this copy's share gives is cut at the size
// of the one-payer file.
struct AnotherCopyAdded {
    StaleWorld w;
    QByteArray before = WritePayerList({ { kWpnKey, wpnEntry() } });
    QByteArray after = WritePayerList({ { kWpnKey, wpnEntry() }, { kAcmeKey, acmeEntry() } });

    AnotherCopyAdded()
    {
        w.writeLive(before);
        EXPECT_EQ(OpenLivePayerList(w.copy), PayerListLoad::Loaded);
        w.writeLive(after);
    }
};

TEST(PayerListCutShort, ARereadThatComesWholeKeepsTheOtherCopysPayer)
{
    for (const int staleReads : { 1, 2 }) {
        SCOPED_TRACE(staleReads);
        AnotherCopyAdded a;
        a.w.stale.cutAt = [&a, staleReads](int read) { return read < staleReads ? a.before.size() : -1; };
        AddPayerForm add(a.w.copy);
        add.fields = betaFields();
        EXPECT_TRUE(add.save());
        EXPECT_EQ(wholeKeysIn(a.w.liveBytes()), (QStringList { kWpnKey, kAcmeKey, kBetaKey }));
        EXPECT_EQ(folderFiles(a.w.dir.path()), QStringList { kLivePayerListName });
        EXPECT_TRUE(a.w.ui.messages.empty()) << a.w.ui.texts().join(u'|').toStdString();
        EXPECT_EQ(a.w.stale.reads, staleReads + 1);
        // The wait to read again was shown, and is over.
        EXPECT_EQ(a.w.ui.waitWindowsShown, 1);
        EXPECT_FALSE(a.w.ui.waitOpen);
    }
}

// Reads that change but never come whole within the wait: nothing is
// written, the user is told so, and Add Payer stays open with what was typed.
TEST(PayerListCutShort, AFileNeverReadWholeIsNotWrittenAndAddStaysOpen)
{
    AnotherCopyAdded a;
    a.w.stale.cutAt = [&a](int read) { return a.before.size() + read % 7; };
    AddPayerForm add(a.w.copy);
    add.fields = betaFields();
    EXPECT_FALSE(add.save());
    EXPECT_EQ(add.fields, betaFields());
    EXPECT_EQ(a.w.liveBytes(), a.after);
    EXPECT_EQ(folderFiles(a.w.dir.path()), QStringList { kLivePayerListName });
    EXPECT_EQ(a.w.ui.texts(), QStringList { kPayerListNotWhole.arg(a.w.livePath()) });
    EXPECT_EQ(a.w.ui.texts().front(),
        QStringLiteral("Nothing was changed: the Payer List file\n\n") + a.w.livePath()
            + QStringLiteral("\n\ncould not be read whole by this copy of Quillastrand, and writing it now could "
                             "lose Payers that other copies have saved there.\n\nPlease try again in a moment."));
    EXPECT_GT(a.w.stale.reads, 1);
    // The list shows what this copy last read.
    EXPECT_EQ(a.w.copy.payers, (PayerMap { { kWpnKey, wpnEntry() } }));
    EXPECT_TRUE(a.w.report().payerJustAddedKey.isEmpty());
}

// A read that stays cut short the whole wait, the same bytes every time,
// has the file damaged on the disk as far as this copy can tell. The file
// itself is kept aside, every byte of it, not the part this copy read: here
// the share still gives the old size, and the kept file holds the other
// copy's payer all the same.
TEST(PayerListCutShort, AFileCutShortAllTheWhileIsKeptAsideWholeByItsOwnName)
{
    AnotherCopyAdded a;
    a.w.stale.cutAt = [&a](int) { return a.before.size() + 5; };
    const quint64 inode = inodeOf(a.w.livePath());
    AddPayerForm add(a.w.copy);
    add.fields = betaFields();
    EXPECT_TRUE(add.save());

    const QStringList aside = keptAsideFiles(a.w.dir.path());
    ASSERT_EQ(aside.size(), 1);
    const QString asidePath = a.w.path(aside.front());
    EXPECT_EQ(PayerWorld::read(asidePath), a.after);
    EXPECT_EQ(inodeOf(asidePath), inode);
    EXPECT_EQ(a.w.ui.texts(),
        QStringList { QStringLiteral("The Payer List file\n\n") + a.w.livePath()
            + QStringLiteral("\n\nis damaged. The Payer List file has been written again with the 1 Payer that could "
                             "be read from it whole and your change. 1 record that could not be read whole is only in "
                             "the damaged file. The damaged file, with all it held, has been kept as\n\n")
            + asidePath });
    EXPECT_EQ(wholeKeysIn(a.w.liveBytes()), (QStringList { kWpnKey, kBetaKey }));
}

// A file that cannot be kept aside is not written over.
TEST(PayerListCutShort, AFileThatCannotBeKeptAsideIsNotWrittenOver)
{
    PayerWorld w;
    const QByteArray cut = WritePayerList({ { kWpnKey, wpnEntry() }, { kAcmeKey, acmeEntry() } }).left(60);
    w.writeLive(cut);
    w.files.failOnly(FaultyFileSystem::Op::Rename, w.livePath(), FileError::AccessDenied);
    AddPayerForm add(w.context);
    add.fields = betaFields();
    EXPECT_FALSE(add.save());
    EXPECT_EQ(add.fields, betaFields());
    EXPECT_EQ(w.liveBytes(), cut);
    EXPECT_EQ(folderFiles(w.dir.path()), QStringList { kLivePayerListName });
    ASSERT_EQ(w.ui.messages.size(), 1u);
    EXPECT_TRUE(w.ui.messages[0].text.contains(QStringLiteral("has not been written again")));
}

} // namespace
