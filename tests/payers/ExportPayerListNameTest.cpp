// Export never writes a file named as a Payer List file: it would replace a
// list other copies may be changing, without its lock.
#include "payers/PayerListFile.h"
#include "payers/PayerListStore.h"
#include "payers/PayerTestKit.h"
#include "support/ExfatDisk.h"

#include <QDir>

#include <gtest/gtest.h>

namespace
{

QByteArray twoPayers()
{
    return WritePayerList({ { kWpnKey, wpnEntry() }, { kAcmeKey, acmeEntry() } });
}

// This copy read one payer; another copy has since saved a second.
void readThenAnotherCopySaves(PayerWorld& w)
{
    w.writeLive(WritePayerList({ { kWpnKey, wpnEntry() } }));
    ASSERT_EQ(LoadLivePayerList(w.context, QString()), PayerListLoad::Loaded);
    w.writeLive(twoPayers());
}

// On a disk that does not tell letters apart (a USB stick's exFAT), another
// spelling of the name is the Payer List file itself, though the disk gives
// it a file number of its own.
TEST(ExportPayerListName, AnotherSpellingOnAnExfatStickIsRefused)
{
    ExfatDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.reason().toStdString();
    PayerWorld w;
    w.context.prefs.pathPayerListFile = disk.path();
    const QString live = disk.filePath(kLivePayerListName);
    PayerWorld::write(live, WritePayerList({ { kWpnKey, wpnEntry() } }));
    ASSERT_EQ(LoadLivePayerList(w.context, QString()), PayerListLoad::Loaded);
    PayerWorld::write(live, twoPayers());

    const QString chosen = disk.filePath(QStringLiteral("livepayerlist.mpl"));
    w.ui.answerFile(chosen);
    ExportPayerList(w.context);
    EXPECT_EQ(PayerWorld::read(live), twoPayers());
    EXPECT_EQ(PayerWorld::read(chosen), twoPayers());
    EXPECT_EQ(w.ui.texts(), QStringList { kExportOntoAPayerList.arg(chosen) });
    EXPECT_EQ(w.ui.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { kLivePayerListName });
    EXPECT_TRUE(w.report().payerListExportPath.isEmpty());
}

// In any folder and any letters: a second mount of the share, the server's
// own path, another folder's list.
TEST(ExportPayerListName, TheNameInAnyFolderAndAnyLettersIsRefused)
{
    for (const char* name : { "LivePayerList.mpl", "livepayerlist.mpl", "LIVEPAYERLIST.MPL", "LivePayerList.MPL" }) {
        for (const char* folder : { "exports", "" }) {
            SCOPED_TRACE(std::string(folder) + "/" + name);
            PayerWorld w;
            readThenAnotherCopySaves(w);
            const QString inFolder = *folder ? w.path(QString::fromLatin1(folder)) : w.dir.path();
            QDir().mkpath(inFolder);
            const QString chosen = joinPath(inFolder, QString::fromLatin1(name));
            const bool itself = chosen == w.livePath();
            w.ui.answerFile(chosen);
            ExportPayerList(w.context);
            EXPECT_EQ(w.liveBytes(), twoPayers());
            EXPECT_EQ(
                w.ui.texts(), QStringList { (itself ? kExportOntoPayerList : kExportOntoAPayerList).arg(chosen) });
            if (!itself) {
                EXPECT_FALSE(QFile::exists(chosen));
            }
        }
    }
}

// The dialog adds .mpl to a name typed without it, so that Import lists it.
TEST(ExportPayerListName, TheDialogAddsMplToANameTypedWithoutIt)
{
    PayerWorld w;
    w.context.payers = { { kWpnKey, wpnEntry() } };
    w.ui.answerFile(std::nullopt);
    ExportPayerList(w.context);
    ASSERT_EQ(w.ui.fileRequests.size(), 1u);
    EXPECT_EQ(w.ui.fileRequests[0].defaultExtension, QStringLiteral("mpl"));
}

} // namespace
