// Export never writes a file named as a Payer List file, nor one the program
// keeps beside a list: it would replace a list other copies may be
// changing, without its lock, or a file they remove or rename.
#include "payers/AddPayerForm.h"
#include "payers/PayerListFile.h"
#include "payers/PayerListStore.h"
#include "payers/PayerTestKit.h"
#include "platform/FileLock.h"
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
    ASSERT_EQ(OpenLivePayerList(w.context), PayerListLoad::Loaded);
    w.writeLive(twoPayers());
}

// The export file the user chooses, name in folder (the Payer List folder
// when empty), after another copy saved a payer this one has not read.
QString chosenAfterAnotherCopySaved(PayerWorld& w, const char* folder, const char* name)
{
    readThenAnotherCopySaves(w);
    const QString inFolder = *folder ? w.path(QString::fromLatin1(folder)) : w.dir.path();
    QDir().mkpath(inFolder);
    const QString chosen = joinPath(inFolder, QString::fromLatin1(name));
    w.ui.answerFile(chosen);
    return chosen;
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
    ASSERT_EQ(OpenLivePayerList(w.context), PayerListLoad::Loaded);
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
            const QString chosen = chosenAfterAnotherCopySaved(w, folder, name);
            const bool itself = chosen == w.livePath();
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

// Nor a file the program keeps beside a Payer List: a lock file (which
// another copy takes away as one left behind), a lock file of its
// takeover, a temporary file of the file layer, a damaged list kept aside.
// The file there stays as it was.
TEST(ExportPayerListName, TheNamesOfTheFilesKeptBesideTheListAreRefused)
{
    for (const char* name : { "LivePayerList.mpl.lock", "livepayerlist.MPL.LOCK", "LivePayerList.mpl.lock.rmlock",
             "LivePayerList.mpl.lock.rmlock.rmlock", ".qls-0123456789ab.tmp", ".LivePayerList.mpl-0123456789ab.tmp",
             ".livepayerlist.MPL-0123456789AB.TMP", "mytemp-0123456789abcdef0123456789abcdef.foo",
             "LivePayerList-unreadable-20240630-101500.mpl", "LivePayerList-unreadable-20240630-101500-2.mpl" }) {
        for (const char* folder : { "", "exports" }) {
            SCOPED_TRACE(std::string(folder) + "/" + name);
            PayerWorld w;
            const QString chosen = chosenAfterAnotherCopySaved(w, folder, name);
            const QByteArray there = LockOwner::here().toBytes();
            PayerWorld::write(chosen, there);
            ExportPayerList(w.context);
            EXPECT_EQ(w.ui.texts(), QStringList { kExportOntoAKeptFile.arg(chosen) });
            EXPECT_EQ(w.ui.messages[0].icon, MessageIcon::Warning);
            EXPECT_EQ(PayerWorld::read(chosen), there);
            EXPECT_EQ(w.liveBytes(), twoPayers());
            EXPECT_TRUE(w.report().payerListExportPath.isEmpty());
        }
    }
    for (const char* name :
        { "PayerListExport.mpl", "LivePayerList.mpl.bak", "LivePayerList.mpl.lock.mpl", "Payers.mpl.lock", ".qls-.tmp",
            "mytemp.foo", "LivePayerList-unreadable-.mpl", "LivePayerList-unreadable-20240630-101500.txt" }) {
        EXPECT_FALSE(IsKeptBesidePayerList(QString::fromLatin1(name))) << name;
    }
}

// Every name the program gives a file beside the list is one of those: the
// lock file, the temporary file of the list being written, the write
// probe's file, the damaged list kept aside.
class NamingFiles : public FaultyFileSystem
{
public:
    QStringList names; // those the program gave files in the folder, but the list's
    FileResult createExclusive(const QString& path, const QByteArray& contents) override
    {
        names << fileNameOf(path);
        return FaultyFileSystem::createExclusive(path, contents);
    }
    std::unique_ptr<FileWriter> startWrite(const QString& path) override
    {
        return noted(path, [&] { return FaultyFileSystem::startWrite(path); });
    }
    std::unique_ptr<FileWriter> startWriteNamed(const QString& path, const TemporaryNames& temporaries) override
    {
        return noted(path, [&] { return FaultyFileSystem::startWriteNamed(path, temporaries); });
    }
    FileResult rename(const QString& from, const QString& to) override
    {
        names << fileNameOf(to);
        return FaultyFileSystem::rename(from, to);
    }

private:
    std::unique_ptr<FileWriter> noted(const QString& path, const std::function<std::unique_ptr<FileWriter>()>& start)
    {
        const QStringList before = folderFiles(folderOf(path));
        std::unique_ptr<FileWriter> writer = start();
        for (const QString& name : folderFiles(folderOf(path)))
            if (!before.contains(name))
                names << name;
        return writer;
    }
};

TEST(ExportPayerListName, EveryNameTheProgramGivesAFileBesideTheListIsRefused)
{
    TestProfile profile;
    QTemporaryDir dir;
    NamingFiles files;
    ScriptedUi ui;
    AppContext context { ui, files };
    context.prefs.defaultFolder = dir.path();
    context.prefs.pathPayerListFile = dir.path();
    // A list with bytes past its entries is kept aside before it is written.
    PayerWorld::write(LivePayerListPath(context), twoPayers() + QByteArrayLiteral("past the entries"));
    ASSERT_TRUE(probeFolderWritable(files, dir.path()).ok());
    AddPayerForm add(context);
    add.fields = validPayerFields();
    add.fields.branch = QStringLiteral("002");
    ASSERT_TRUE(add.save());

    ASSERT_EQ(files.names.size(), 4) << files.names.join(u' ').toStdString();
    for (const QString& name : files.names)
        EXPECT_TRUE(IsKeptBesidePayerList(name)) << name.toStdString();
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
