/*
 * Tests for the payer list: the byte format read and written by ReadPayerList and WritePayerList,
 * changing the live Payer List file, damaged or unreadable files, opening, export, import, and
 * matching a report's payer against the list. Each test builds its own PayerWorld, which holds a
 * folder for the live file, a file system that can be made to fail chosen operations on chosen
 * paths, a UI that replays queued answers and records every message and file request, and the
 * context the functions under test work on. Tests set up the file and queue answers first, then
 * call one function, then check the bytes on disk, the map in context, preferences and the
 * messages shown.
 */
#include "payers/PayerListFile.h"
#include "payers/PayerListStore.h"
#include "payers/PayerTestKit.h"
#include "platform/Profile.h"
#include "report/Archive.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <unistd.h>

namespace
{

// The reference bytes for twoPayers(); several tests compare written output with them exactly, so
// any change to the format also means changing the two_payers.mpl data file.
QByteArray fixture()
{
    return readFixture(QLS_TEST_DATA_DIR, QStringLiteral("two_payers.mpl"));
}

PayerMap twoPayers()
{
    // Reading the fixture yields kWpnKey before kAcmeKey, so in key order kWpnKey comes first even
    // though it is added second here.
    PayerMap map;
    // Added in the other order: the file is in key order all the same.
    map.emplace(kAcmeKey, acmeEntry());
    map.emplace(kWpnKey, wpnEntry());
    return map;
}

// Collects every entry in the order the reader hands them over, into a vector rather than a map,
// so duplicate keys and file order stay visible. If the reader throws, the exception passes
// through and the collected entries are lost with it.
std::vector<std::pair<QString, CPayers>> readAllEntries(const QByteArray& bytes)
{
    std::vector<std::pair<QString, CPayers>> entries;
    ReadPayerList(bytes, [&](const QString& key, CPayers entry) { entries.emplace_back(key, std::move(entry)); });
    return entries;
}

// ---- the format ----

TEST(PayerListFormat, TwoEntriesAreWrittenByteForByteInKeyOrder)
{
    // The map's insertion order does not matter: the output must match the fixture byte for byte.
    EXPECT_EQ(WritePayerList(twoPayers()), fixture());
}

TEST(PayerListFormat, ReadsEveryFieldBackAndWritesTheSameBytes)
{
    // Read, then write again from a map built of what was read: both directions must agree with
    // the same bytes.
    const auto entries = readAllEntries(fixture());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].first, kWpnKey);
    EXPECT_EQ(entries[0].second, wpnEntry());
    EXPECT_EQ(entries[1].first, kAcmeKey);
    EXPECT_EQ(entries[1].second, acmeEntry()); // reserved field 5 included
    PayerMap map(entries.begin(), entries.end());
    EXPECT_EQ(WritePayerList(map), fixture());
}

TEST(PayerListFormat, AnEmptyListIsTheCountZero)
{
    // Four zero bytes: only the entry count, with no entries after it, and reading that hands over
    // nothing.
    EXPECT_EQ(WritePayerList({}), QByteArray(4, '\0'));
    EXPECT_TRUE(readAllEntries(QByteArray(4, '\0')).empty());
}

TEST(PayerListFormat, AFileCutShortHandsOverOnlyTheWholeEntriesBeforeTheCut)
{
    const QByteArray whole = fixture();
    // The fixture's first entry is the kWpnKey entry, and its count field has the same size as in
    // a one-entry file, so that file's length is the offset where the first entry ends in the
    // fixture.
    const qsizetype firstEntryEnds = WritePayerList({ { kWpnKey, wpnEntry() } }).size();
    // Every prefix shorter than the whole file must throw, from a length of 0, where not even the
    // count can be read, up to one byte short of the end.
    for (qsizetype length = 0; length < whole.size(); ++length) {
        std::vector<QString> keys;
        EXPECT_THROW(
            ReadPayerList(whole.left(length), [&](const QString& key, CPayers) { keys.push_back(key); }), ArchiveError)
            << "cut at " << length;
        // Entries whose bytes lie entirely before the cut are still handed to the callback before
        // the throw. At length firstEntryEnds exactly one key is seen; at any shorter length none
        // is.
        EXPECT_EQ(keys.size(), length >= firstEntryEnds ? 1u : 0u) << "cut at " << length;
    }
}

TEST(PayerListFormat, ForeignFilesAreRefused)
{
    QByteArray negative(4, '\xff'); // count -1
    EXPECT_THROW(readAllEntries(negative), ArchiveError);
    // One extra byte after the last counted entry is refused, not ignored.
    EXPECT_THROW(readAllEntries(fixture() + "x"), ArchiveError); // more than the count says
    // Bytes that do not start with a valid count and entries are refused as well.
    EXPECT_THROW(readAllEntries(QByteArray("PK\x03\x04 not a payer list")), ArchiveError);
    // IsWholePayerList checks the whole file without a callback: a prefix is not whole, the full
    // fixture is.
    EXPECT_FALSE(IsWholePayerList(fixture().left(100)));
    EXPECT_TRUE(IsWholePayerList(fixture()));
}

// ---- writing the live file ----

// A change that makes the list entries whatever the file held.
PayerListChange replaceAll(PayerWorld& w, const PayerMap& entries)
{
    // The callback replaces the map read from the live file. Like keepAll, it returns true, and in
    // these tests that goes with the file being written.
    return ChangeLivePayerList(w.context, [&entries](PayerMap& current) {
        current = entries;
        return true;
    });
}

PayerListChange keepAll(PayerWorld& w)
{
    // Rewrites the file with exactly what was read from it, so a test can watch what happens
    // around a write without changing any entries.
    return ChangeLivePayerList(w.context, [](PayerMap&) { return true; });
}

TEST(ChangeLivePayerList, WritesTheWholeListAndSetsSet1)
{
    // A fresh world has no live file yet, so this is the first write.
    PayerWorld w;
    ASSERT_EQ(replaceAll(w, twoPayers()), PayerListChange::Written);
    EXPECT_EQ(w.liveBytes(), fixture());
    EXPECT_EQ(w.context.payers, twoPayers());
    EXPECT_TRUE(w.ui.messages.empty());
    EXPECT_EQ(w.context.prefs.prefsSet1, QStringLiteral("1"));
    // prefsSet1 must be stored in the profile's user-preferences group as well as held in context.
    const auto profile = openProfile();
    profile->beginGroup(QString::fromLatin1(kUserPreferencesGroup));
    EXPECT_EQ(profile->value(kPrefSet1).toString(), QStringLiteral("1"));
}

TEST(ChangeLivePayerList, AWriteFailureSaysWhyAndLeavesTheFile)
{
    const QString noAccess = QStringLiteral(" - you do not seem to have write access to the PayerList Folder as "
                                            "set under File > Preferences. Open File > Preferences and select a "
                                            "different location.");
    struct Case {
        FileResult failure;
        QString text;
    };
    // A full disk is not a matter of write access: it says the system's reason.
    const Case cases[] = {
        { { FileError::AccessDenied, QStringLiteral("injected") }, QStringLiteral("Sorry1") + noAccess },
        { fileFailure(ENOENT), QStringLiteral("Sorry3") + noAccess },
        { fileFailure(ENOSPC),
            QStringLiteral("Sorry3 - the Payer List file could not be written in the PayerList Folder as set under "
                           "File > Preferences.\n\nNo space left on device.") },
    };
    for (const Case& c : cases) {
        // A new world for each case, so a fault injected for one case cannot affect the next.
        PayerWorld w;
        w.writeLive(fixture());
        // Only the write of the live file fails; reading it still works, so the change starts from
        // the fixture's two payers.
        w.files.fail(FaultyFileSystem::Op::Write, w.livePath(), c.failure);
        EXPECT_EQ(replaceAll(w, { { kAcmeKey, acmeEntry() } }), PayerListChange::NotWritten);
        // Every failure message ends with kPayerListNothingSaved, after a blank line.
        EXPECT_EQ(w.ui.texts(), QStringList { c.text + QStringLiteral("\n\n") + kPayerListNothingSaved });
        EXPECT_EQ(w.liveBytes(), fixture());
        // The list shows what the file holds.
        EXPECT_EQ(w.context.payers, twoPayers());
        // prefsSet1 stays "0" when nothing was written.
        EXPECT_EQ(w.context.prefs.prefsSet1, QStringLiteral("0"));
    }
}

// ---- a damaged Payer List file loses nothing ----

TEST(DamagedPayerList, IsReportedAndKeptAsideBeforeTheFirstRewrite)
{
    PayerWorld w;
    // Losing the last 20 bytes damages the second entry, so only the kWpnKey entry reads whole.
    const QByteArray damaged = fixture().left(fixture().size() - 20);
    w.writeLive(damaged);

    // Opening reports the damage at once and names the file, but loads the entry that read whole.
    EXPECT_EQ(OpenLivePayerList(w.context), PayerListLoad::Damaged);
    EXPECT_EQ(w.ui.texts(),
        QStringList { kPayerListDamagedShown.arg(
            w.livePath(), QStringLiteral("Only the 1 Payer that could be read from it whole is shown.")) });
    ASSERT_EQ(w.context.payers.size(), 1u);
    EXPECT_TRUE(w.context.payers.contains(kWpnKey));

    // Cleared so the message count below covers only what the rewrite said.
    w.ui.messages.clear();
    ASSERT_EQ(keepAll(w), PayerListChange::Written);
    // On the first rewrite the damaged file is kept aside in the same folder, byte for byte, and
    // one message names the copy's path.
    const QStringList aside = keptAsideFiles(w.dir.path());
    ASSERT_EQ(aside.size(), 1);
    const QString asidePath = w.path(aside.front());
    EXPECT_EQ(PayerWorld::read(asidePath), damaged);
    ASSERT_EQ(w.ui.messages.size(), 1u);
    EXPECT_TRUE(w.ui.messages[0].text.contains(asidePath));
    EXPECT_EQ(w.liveBytes(), WritePayerList(w.context.payers));

    // The rewrite keeps the one payer that was read; the lost entry stays only in the copy kept
    // aside.
    EXPECT_EQ(w.context.payers.size(), 1u);

    // The rewritten file is whole: the next change keeps nothing aside.
    w.ui.messages.clear();
    ASSERT_EQ(keepAll(w), PayerListChange::Written);
    // Still one copy aside: a second rewrite of a whole file makes no new one.
    EXPECT_EQ(keptAsideFiles(w.dir.path()).size(), 1);
    EXPECT_TRUE(w.ui.messages.empty());
}

// Writing the list this copy holds would drop whatever other copies saved
// since it last read the file: a file that cannot be read is left as it is,
// and the message names it and gives the system's reason. (A folder that
// does not answer is named as the folder's failure.)
TEST(DamagedPayerList, AFileThatCannotBeReadIsLeftAsItIsAndNothingIsWritten)
{
    // Two different read errors, each of which must end the change before anything is written.
    for (const int err : { EACCES, ELOOP }) {
        PayerWorld w;
        w.writeLive(fixture());
        w.files.failOnly(FaultyFileSystem::Op::Read, w.livePath(), fileFailure(err));
        const PayerMap held { { kAcmeKey, acmeEntry() } };
        w.context.payers = held;
        // changeRun shows the callback is never called when the live file cannot be read.
        bool changeRun = false;
        EXPECT_EQ(ChangeLivePayerList(w.context,
                      [&changeRun](PayerMap&) {
                          changeRun = true;
                          return true;
                      }),
            PayerListChange::NotWritten)
            << err;
        EXPECT_FALSE(changeRun);
        EXPECT_EQ(w.liveBytes(), fixture());
        // The folder still holds only the live file: no copy was kept aside and no other file was
        // left behind.
        EXPECT_EQ(QDir(w.dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
            QStringList { QStringLiteral("LivePayerList.mpl") });
        // The map this copy held is left untouched, not emptied or replaced.
        EXPECT_EQ(w.context.payers, held);
        // The message is kPayerListUnreadable with the path, then a blank line, then the system's
        // text for the error and a full stop.
        EXPECT_EQ(w.ui.texts(),
            QStringList { kPayerListUnreadable.arg(w.livePath()) + QStringLiteral("\n\n")
                + QString::fromLocal8Bit(std::strerror(err)) + u'.' });
        EXPECT_EQ(w.context.prefs.prefsSet1, QStringLiteral("0"));
    }
}

TEST(DamagedPayerList, WhenItCannotBeKeptTheFileIsNotRewritten)
{
    PayerWorld w;
    // The first 50 bytes of the fixture, which do not hold a whole payer.
    const QByteArray damaged = fixture().left(50);
    w.writeLive(damaged);
    // In this test a failing rename is what keeps the damaged file from being kept aside; without
    // that copy the live file must not be rewritten.
    w.files.failOnly(FaultyFileSystem::Op::Rename, w.livePath(), FileError::Other);
    EXPECT_EQ(replaceAll(w, { { kAcmeKey, acmeEntry() } }), PayerListChange::NotWritten);
    EXPECT_EQ(w.liveBytes(), damaged);
    ASSERT_EQ(w.ui.messages.size(), 1u);
    EXPECT_TRUE(w.ui.messages[0].text.contains(QStringLiteral("has not been written again")));
}

TEST(DamagedPayerList, AForeignFileIsReportedAndKept)
{
    PayerWorld w;
    // Plain text, with no valid count at its start.
    const QByteArray foreign("This is a letter, not a Payer List.");
    w.writeLive(foreign);
    w.context.payers = { { kAcmeKey, acmeEntry() } };
    // Foreign bytes count as damaged, with no payer read whole.
    EXPECT_EQ(OpenLivePayerList(w.context), PayerListLoad::Damaged);
    EXPECT_EQ(w.ui.texts(),
        QStringList {
            kPayerListDamagedShown.arg(w.livePath(), QStringLiteral("No Payer could be read from it whole.")) });
    // Once the foreign file is kept aside, the write goes ahead; the copy holds the foreign bytes
    // unchanged.
    ASSERT_EQ(replaceAll(w, { { kAcmeKey, acmeEntry() } }), PayerListChange::Written);
    const QStringList aside = keptAsideFiles(w.dir.path());
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(PayerWorld::read(w.path(aside.front())), foreign);
    EXPECT_EQ(w.liveBytes(), WritePayerList({ { kAcmeKey, acmeEntry() } }));
}

TEST(OpenLivePayerList, AMissingFileLeavesTheListAsItWas)
{
    PayerWorld w;
    w.context.payers = { { kAcmeKey, acmeEntry() } };
    // A missing file is not an error: nothing is shown and the map in context is kept.
    EXPECT_EQ(OpenLivePayerList(w.context), PayerListLoad::NotOpened);
    EXPECT_EQ(w.context.payers.size(), 1u);
    EXPECT_TRUE(w.ui.messages.empty());
}

TEST(OpenLivePayerList, ReplacesTheListAndALaterDuplicateKeyWins)
{
    PayerWorld w;
    w.context.payers = { { QStringLiteral("99999999999001"), acmeEntry() } };
    CPayers second = wpnEntry();
    second.name = QStringLiteral("Second");
    // Built by hand because a map cannot hold the same key twice: a count of 2, then for each
    // entry the key, the payer's texts and the date.
    ArchiveWriter a;
    a.writeInt(2);
    for (const CPayers& e : { wpnEntry(), second }) {
        a.writeText(kWpnKey);
        visitPayerTexts(e, a);
        a.writeTime(e.date);
    }
    w.writeLive(a.bytes());
    // Loading replaces the whole map rather than merging: the 99999999999001 entry is gone and
    // only one entry is left. Of the two entries with the same key, the later one stays.
    EXPECT_EQ(OpenLivePayerList(w.context), PayerListLoad::Loaded);
    ASSERT_EQ(w.context.payers.size(), 1u);
    EXPECT_EQ(w.context.payers.at(kWpnKey).name, QStringLiteral("Second"));
}

// ---- export and import ----

TEST(ExportPayerList, WritesTheListToTheChosenFile)
{
    PayerWorld w;
    w.context.payers = twoPayers();
    const QString target = w.path(QStringLiteral("out.mpl"));
    // Queues the path that the save dialog will return.
    w.ui.answerFile(target);
    ExportPayerList(w.context);
    EXPECT_EQ(PayerWorld::read(target), fixture());
    EXPECT_EQ(w.ui.texts(), QStringList { QStringLiteral("Export complete.") });
    ASSERT_EQ(w.ui.fileRequests.size(), 1u);
    // The dialog starts in the live file's folder, offers .mpl files, and asks before overwriting.
    const FileDialogRequest& r = w.ui.fileRequests[0];
    EXPECT_EQ(r.title, QStringLiteral("Save Payer List Export File"));
    EXPECT_EQ(r.defaultName, QStringLiteral("PayerListExport"));
    EXPECT_EQ(r.filter, QStringLiteral("MPL Files (*.mpl)|*.mpl|All Files (*.*)|*.*||"));
    EXPECT_EQ(r.initialFolder, w.dir.path());
    EXPECT_TRUE(r.overwritePrompt);
    // A successful export records its path in the report.
    EXPECT_EQ(w.report().payerListExportPath, target);
}

TEST(ExportPayerList, CancelWritesNothingAndFailuresSayWhy)
{
    PayerWorld w;
    w.context.payers = twoPayers();
    // A cancelled dialog returns no path; nothing is written and nothing is said.
    w.ui.answerFile(std::nullopt);
    ExportPayerList(w.context);
    EXPECT_TRUE(w.ui.messages.empty());

    const QString target = w.path(QStringLiteral("out.mpl"));
    // Export failures use their own wording, separate from the live-file messages; a full disk
    // again adds the system's reason.
    w.files.fail(FaultyFileSystem::Op::Write, target, FileError::AccessDenied);
    w.ui.answerFile(target);
    ExportPayerList(w.context);
    w.files.fail(FaultyFileSystem::Op::Write, target, fileFailure(ENOSPC));
    w.ui.answerFile(target);
    ExportPayerList(w.context);
    EXPECT_EQ(w.ui.texts(),
        (QStringList { QStringLiteral("Sorry1 - you do not seem to have write access to this \nfolder, please "
                                      "try a different location."),
            QStringLiteral("Sorry3 - the export file could not be written, please try a different location.\n\nNo "
                           "space left on device.") }));
    // Neither failed export leaves the target file behind.
    EXPECT_FALSE(QFile::exists(target));
}

// Written over, the Payer List file would lose what other copies saved
// since this copy read it: however the path chosen names the file, nothing
// is written and the user is asked for another name. Nor is a file of that
// name elsewhere, which may be another folder's Payer List.
TEST(ExportPayerList, NeverWritesOverThePayerListFile)
{
    // Each case names the choice, builds the path in the world under test, and says whether the
    // export must be refused. Only the last of the seven cases goes through.
    const struct {
        const char* chosen;
        std::function<QString(PayerWorld&)> path; // made as the user would find it
        bool refused;
    } cases[] = {
        { "the file itself", [](PayerWorld& w) { return w.livePath(); }, true },
        { "its folder spelled another way",
            [](PayerWorld& w) {
                QDir(w.dir.path()).mkdir(QStringLiteral("sub"));
                // "sub/.././" leads back to the folder itself, so the name differs only in
                // spelling.
                return w.path(QStringLiteral("sub/.././LivePayerList.mpl"));
            },
            true },
        { "a link to its folder",
            [](PayerWorld& w) {
                // A symbolic link to the folder, so the path reaches the live file through another
                // name.
                QFile::link(w.dir.path(), w.path(QStringLiteral("linked")));
                return w.path(QStringLiteral("linked/LivePayerList.mpl"));
            },
            true },
        { "a link to the file",
            [](PayerWorld& w) {
                QFile::link(w.livePath(), w.path(QStringLiteral("link.mpl")));
                return w.path(QStringLiteral("link.mpl"));
            },
            true },
        { "a second name of the file",
            [](PayerWorld& w) {
                const QString second = w.path(QStringLiteral("second.mpl"));
                // A hard link: a second name for the same file on disk, with no link to notice in
                // the path.
                EXPECT_EQ(
                    ::link(QFile::encodeName(w.livePath()).constData(), QFile::encodeName(second).constData()), 0);
                return second;
            },
            true },
        { "a file of that name in another folder",
            [](PayerWorld& w) {
                QDir(w.dir.path()).mkdir(QStringLiteral("exports"));
                // A different file, but with the live file's name, so it is refused too.
                return w.path(QStringLiteral("exports/LivePayerList.mpl"));
            },
            true },
        { "a file of another name in another folder",
            [](PayerWorld& w) {
                QDir(w.dir.path()).mkdir(QStringLiteral("exports"));
                return w.path(QStringLiteral("exports/PayerListExport.mpl"));
            },
            false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        PayerWorld w;
        // This copy loads a list with one payer; then the file is rewritten with two, as another
        // copy would, so writing this copy's list over it would lose the kAcmeKey payer.
        w.writeLive(WritePayerList({ { kWpnKey, wpnEntry() } }));
        ASSERT_EQ(OpenLivePayerList(w.context), PayerListLoad::Loaded);
        // Another copy saves a payer after this one read the list.
        w.writeLive(fixture());
        const QString chosen = c.path(w);
        w.ui.answerFile(chosen);
        ExportPayerList(w.context);

        // In every case, refused or not, the live file must still hold both payers.
        EXPECT_EQ(w.liveBytes(), fixture());
        if (!c.refused) {
            // An allowed export writes this copy's one-payer list, not the file's.
            EXPECT_EQ(PayerWorld::read(chosen), WritePayerList({ { kWpnKey, wpnEntry() } }));
            EXPECT_EQ(w.ui.texts(), QStringList { QStringLiteral("Export complete.") });
            continue;
        }
        ASSERT_EQ(w.ui.messages.size(), 1u);
        // Paths that reach the live file itself get the "is the Payer List file itself" message;
        // other paths that carry its name get kExportOntoAPayerList and are never created.
        if (!w.files.sameFile(chosen, w.livePath())) {
            EXPECT_EQ(w.ui.messages[0].text, kExportOntoAPayerList.arg(chosen));
            EXPECT_FALSE(QFile::exists(chosen));
        } else
            EXPECT_EQ(w.ui.messages[0].text,
                QStringLiteral("Nothing was exported: the file\n\n") + chosen
                    + QStringLiteral("\n\nis the Payer List file itself, which other copies of Quillastrand may be "
                                     "changing.\n\nPlease export the Payer List to a file of another name."));
        EXPECT_EQ(w.ui.messages[0].icon, MessageIcon::Warning);
        // No export path is recorded when the export is refused.
        EXPECT_TRUE(w.report().payerListExportPath.isEmpty());
    }
}

// Nor is the Payer List file made by an export where there is none yet.
TEST(ExportPayerList, NeverMakesThePayerListFile)
{
    PayerWorld w;
    w.context.payers = twoPayers();
    // The chosen path is where the live file would be, and there is no file there yet.
    w.ui.answerFile(w.livePath());
    ExportPayerList(w.context);
    EXPECT_FALSE(QFile::exists(w.livePath()));
    // This uses kExportOntoPayerList, a different constant from kExportOntoAPayerList used above.
    EXPECT_EQ(w.ui.texts(), QStringList { kExportOntoPayerList.arg(w.livePath()) });
}

TEST(ImportPayerList, DuplicatesAnsweredNoThenYesKeepTheFirstAndReplaceTheSecond)
{
    PayerWorld w;
    CPayers oldWpn = wpnEntry();
    oldWpn.name = QStringLiteral("Old Trust");
    CPayers oldAcme = acmeEntry();
    oldAcme.name = QStringLiteral("Old Acme");
    // The entries asked about come from the live file, since context starts empty here; the import
    // file holds the new names.
    w.writeLive(WritePayerList({ { kWpnKey, oldWpn }, { kAcmeKey, oldAcme } }));
    const QString source = w.path(QStringLiteral("import.mpl"));
    PayerWorld::write(source, fixture());

    w.ui.answerFile(source);
    // Answers are used in question order: No for kWpnKey, which comes first, and Yes for kAcmeKey.
    w.ui.answer(Answer::No);
    w.ui.answer(Answer::Yes);
    ImportPayerList(w.context);

    ASSERT_EQ(w.ui.messages.size(), 2u);
    EXPECT_EQ(w.ui.messages[0].text, kWpnKey + QStringLiteral(" Bee Family Trust") + kReplaceQuestionTail);
    EXPECT_EQ(w.ui.messages[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(w.ui.messages[1].text, kAcmeKey + QStringLiteral(" Acme Caf\u00e9 Pty Ltd") + kReplaceQuestionTail);
    // No keeps the live file's entry and Yes takes the imported one; the live file is then
    // rewritten from the merged map.
    EXPECT_EQ(w.context.payers.at(kWpnKey), oldWpn);
    EXPECT_EQ(w.context.payers.at(kAcmeKey), acmeEntry());
    EXPECT_EQ(w.liveBytes(), WritePayerList(w.context.payers));
    EXPECT_EQ(w.ui.fileRequests[0].title, QStringLiteral("Payer List Exported File"));
    EXPECT_EQ(w.ui.fileRequests[0].defaultName, QStringLiteral("PayerList"));
}

TEST(ImportPayerList, NewKeysAreAddedWithoutAQuestion)
{
    PayerWorld w;
    CPayers oldWpn = wpnEntry();
    oldWpn.name = QStringLiteral("Old Trust");
    w.writeLive(WritePayerList({ { kWpnKey, oldWpn } }));
    const QString source = w.path(QStringLiteral("import.mpl"));
    PayerWorld::write(source, fixture());
    w.ui.answerFile(source);
    w.ui.answer(Answer::No);
    ImportPayerList(w.context);
    // Only kWpnKey is already in the list, so there is one question; kAcmeKey is added without
    // one.
    EXPECT_EQ(w.ui.messages.size(), 1u);
    EXPECT_EQ(w.context.payers.at(kWpnKey), oldWpn);
    EXPECT_EQ(w.context.payers.at(kAcmeKey), acmeEntry());
    EXPECT_EQ(w.liveBytes(), WritePayerList(w.context.payers));
}

// Cancel stops the whole import, whatever was answered before it: no
// entry of the file is taken and the Payer List file is not rewritten.
TEST(ImportPayerList, CancelLeavesTheListAndItsFileAsTheyWere)
{
    // Cancel is given either as the first answer or after a Yes; in both cases even the accepted
    // entry is dropped.
    for (const bool yesFirst : { false, true }) {
        PayerWorld w;
        CPayers oldWpn = wpnEntry();
        oldWpn.name = QStringLiteral("Old Trust");
        CPayers oldAcme = acmeEntry();
        oldAcme.name = QStringLiteral("Old Acme");
        const PayerMap before = { { kWpnKey, oldWpn }, { kAcmeKey, oldAcme } };
        w.context.payers = before;
        w.writeLive(WritePayerList(before));
        const QByteArray liveBefore = w.liveBytes();
        const QString source = w.path(QStringLiteral("import.mpl"));
        PayerWorld::write(source, fixture());

        w.ui.answerFile(source);
        if (yesFirst)
            w.ui.answer(Answer::Yes);
        w.ui.answer(Answer::Cancel);
        ImportPayerList(w.context);
        // One question asked before Cancel, or two when a Yes came first.
        EXPECT_EQ(w.ui.messages.size(), yesFirst ? 2u : 1u);
        EXPECT_EQ(w.context.payers, before);
        EXPECT_EQ(w.liveBytes(), liveBefore);
    }
}

TEST(ImportPayerList, AFileThatCannotBeOpenedChangesNothing)
{
    PayerWorld w;
    w.context.payers = { { kAcmeKey, acmeEntry() } };
    w.ui.answerFile(w.path(QStringLiteral("missing.mpl")));
    ImportPayerList(w.context);
    // A missing source gives Ref #1016b and the system's reason, and no live file is created.
    EXPECT_EQ(w.ui.texts(),
        QStringList {
            QStringLiteral("An error has occurred while trying to load \nPayer List data from file - Ref #1016b."
                           "\n\nNo such file or directory.") });
    EXPECT_EQ(w.context.payers.size(), 1u);
    EXPECT_FALSE(QFile::exists(w.livePath()));
}

// Of a damaged file the payers that read whole are imported, and the import
// says how many and that the file is damaged; one without any says so and
// adds nothing. The file imported stays as it was.
TEST(ImportPayerList, ADamagedFileImportsThePayersThatReadWholeAndSaysSo)
{
    const QByteArray whole = fixture();
    const QString tail = QStringLiteral(" The file itself has been left as it is.");
    const struct {
        const char* damage;
        QByteArray bytes;
        QStringList imported;
        QString said; // after "is damaged", or the whole refusal
    } cases[] = {
        { "cut short in the second payer", whole.left(whole.size() - 3), { kWpnKey },
            QStringLiteral(": only the 1 Payer that could be read from it whole has been imported. 1 record that could "
                           "not be read whole has not been imported.")
                + tail },
        { "bytes past the last payer", whole + QByteArray("extra"), { kWpnKey, kAcmeKey },
            QStringLiteral(": only the 2 Payers that could be read from it whole have been imported.") + tail },
        { "a negative count", QByteArray("\xFF\xFF\xFF\xFF", 4), {}, QString() },
        { "one byte", QByteArray("\x01", 1), {}, QString() },
    };
    // A key held in both the live file and context, which every import must keep.
    const QString held = QStringLiteral("51824753556002");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        PayerWorld w;
        w.writeLive(WritePayerList({ { held, acmeEntry() } }));
        const QString source = w.path(QStringLiteral("import.mpl"));
        // Each case writes a differently damaged import file.
        PayerWorld::write(source, c.bytes);
        w.context.payers = { { held, acmeEntry() } };
        w.ui.answerFile(source);
        ImportPayerList(w.context);

        PayerMap expected { { held, acmeEntry() } };
        for (const QString& key : c.imported)
            expected.emplace(key, key == kWpnKey ? wpnEntry() : acmeEntry());
        EXPECT_EQ(w.context.payers, expected);
        EXPECT_EQ(w.liveBytes(), WritePayerList(expected));
        // The import must not change the file it read from.
        EXPECT_EQ(PayerWorld::read(source), c.bytes);
        // An empty said means the file is refused outright with Ref #1019; otherwise the message
        // names the file and gives the counts.
        EXPECT_EQ(w.ui.texts(),
            QStringList { c.said.isEmpty()
                    ? QStringLiteral("Unable to load Payer data from file. \n\nThe file is damaged or is not a Payer "
                                     "List file, so none of its Payers has been imported. - Ref #1019.")
                    : QStringLiteral("The file\n\n") + source + QStringLiteral("\n\nis damaged") + c.said });
    }
}

// ---- reconciling the report's payer when a report opens ----

TEST(LoadPayerListAndMatchPayer, AReportWithoutAPayerDoesNotReadTheFile)
{
    PayerWorld w;
    w.writeLive(fixture());
    // A read fault on the live file would show a message if the file were read; none appears.
    w.files.fail(FaultyFileSystem::Op::Read, w.livePath(), FileError::Other);
    // payerKey is not set, so the match is skipped and payerNotInList keeps its value of 2.
    w.report().payerNotInList = 2;
    LoadPayerListAndMatchPayer(w.context);
    EXPECT_TRUE(w.context.payers.empty());
    EXPECT_TRUE(w.ui.messages.empty());
    EXPECT_EQ(w.report().payerNotInList, 2);
}

TEST(LoadPayerListAndMatchPayer, TakesAChangedAbnFromTheList)
{
    PayerWorld w;
    CPayers changed = acmeEntry();
    changed.abn = QStringLiteral("53004085616");
    w.writeLive(WritePayerList({ { kAcmeKey, changed } }));
    w.report().payerKey = kAcmeKey;
    w.report().payerAbn = acmeEntry().abn;
    w.report().payerName = QStringLiteral("kept");
    LoadPayerListAndMatchPayer(w.context);
    // The ABN comes from the list and a message says so; the report's name is not touched.
    EXPECT_EQ(w.report().payerAbn, QStringLiteral("53004085616"));
    EXPECT_EQ(w.report().payerName, QStringLiteral("kept"));
    EXPECT_EQ(w.report().payerNotInList, 0);
    EXPECT_EQ(
        w.ui.texts(), QStringList { QStringLiteral("The Payer's ABN has been changed as per the current Payer List") });
}

TEST(LoadPayerListAndMatchPayer, APayerMissingFromTheListIsFlagged)
{
    const QString notInList = QStringLiteral(
        "This Payer in this Report is not in the current Payer List. \r\n\r\nYou will need to add this Payer to the "
        "Payer List or select a Payer from the current Payer List if you intend to generate any files.");
    {
        PayerWorld w;
        w.writeLive(fixture());
        // A key that is not in the file: payerNotInList becomes 2 and the not-in-list text is
        // shown.
        w.report().payerKey = QStringLiteral("51824753556002");
        LoadPayerListAndMatchPayer(w.context);
        EXPECT_EQ(w.report().payerNotInList, 2);
        EXPECT_EQ(w.ui.texts(), QStringList { notInList });
    }
    {
        // Found, though the file was damaged further on: the damaged file is
        // named, and the payer read whole from it is the report's.
        PayerWorld w;
        // One byte short damages only the second entry; the kWpnKey entry reads whole and matches,
        // so the flag is 0 and the damaged-read message is shown.
        w.writeLive(fixture().left(fixture().size() - 1));
        w.report().payerKey = kWpnKey;
        w.report().payerAbn = wpnEntry().abn;
        LoadPayerListAndMatchPayer(w.context);
        EXPECT_EQ(w.report().payerNotInList, 0);
        EXPECT_EQ(w.ui.texts(),
            QStringList { kPayerListDamagedRead.arg(
                w.livePath(), QStringLiteral("Only the 1 Payer that could be read from it whole has been read.")) });
    }
    {
        PayerWorld w;
        w.writeLive(fixture());
        w.report().payerKey = kWpnKey;
        w.report().payerAbn = wpnEntry().abn;
        // A flag left at 2 is cleared to 0 once the payer is found, with no message, and both
        // payers are loaded.
        w.report().payerNotInList = 2;
        LoadPayerListAndMatchPayer(w.context);
        EXPECT_EQ(w.report().payerNotInList, 0);
        EXPECT_TRUE(w.ui.messages.empty());
        EXPECT_EQ(w.context.payers.size(), 2u);
    }
}

} // namespace
