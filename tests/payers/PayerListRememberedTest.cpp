// A run of the program started while its share is not yet connected (its
// mount point an empty folder) knows from the user's profile that a Payer
// List was read or written there, and starts no new one unasked.
#include "payers/AddPayerForm.h"
#include "payers/PayerListFile.h"
#include "payers/PayerListForm.h"
#include "payers/PayerListStore.h"
#include "payers/PayerTestKit.h"
#include "platform/Profile.h"
#include "support/RacingCopies.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QUrl>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace
{

// One run of the program: its own file layer, user and context, on the
// profile the test keeps.
struct ProgramRun {
    FaultyFileSystem files;
    ScriptedUi ui;
    AppContext context { ui, files };

    explicit ProgramRun(const QString& folder)
    {
        context.prefs.defaultFolder = folder;
        context.prefs.pathPayerListFile = folder;
    }
};

// An Add in run, answered No, asks with the folder as the preference spells
// it and the payers held there, writes nothing into folder, and keeps what
// was typed.
void expectAddAsksAndWritesNothing(ProgramRun& run, const QString& spelt, const QString& held, const QString& folder)
{
    AddPayerForm add(run.context);
    add.fields = betaFields();
    run.ui.answer(Answer::No);
    EXPECT_FALSE(add.save());
    EXPECT_EQ(run.ui.texts(), QStringList { kPayerListGone.arg(spelt, held) + kStartNewPayerList.arg(kThisPayer) });
    EXPECT_EQ(folderFiles(folder), QStringList {});
    EXPECT_EQ(add.fields, betaFields());
}

// How an earlier run came to know the list: by reading it (the Payer List
// dialog opened, a report opened) or by writing it (an Add).
const struct {
    const char* how;
    std::function<void(ProgramRun&)> know;
    const char* held;
} kEarlierRuns[] = {
    { "the dialog read it",
        [](ProgramRun& r) {
            PayerListForm list(r.context);
            list.load();
            ASSERT_EQ(r.context.payers.size(), 2u);
        },
        "2 Payers" },
    { "an Add wrote it",
        [](ProgramRun& r) {
            AddPayerForm add(r.context);
            add.fields = betaFields();
            ASSERT_TRUE(add.save());
        },
        "3 Payers" },
};

TEST(RememberedPayerList, ANewRunFindingTheFolderEmptyAsksAndWritesNothingOnNo)
{
    for (const auto& earlier : kEarlierRuns) {
        SCOPED_TRACE(earlier.how);
        TestProfile profile;
        QTemporaryDir dir;
        const QString live = joinPath(dir.path(), kLivePayerListName);
        const QByteArray two = WritePayerList({ { kWpnKey, wpnEntry() }, { kAcmeKey, acmeEntry() } });
        PayerWorld::write(live, two);
        {
            // Stopped without a word once it has read or written.
            auto first = std::make_unique<ProgramRun>(dir.path());
            earlier.know(*first);
        }
        const QByteArray onShare = PayerWorld::read(live);
        // The share is not connected when the next run starts: its mount
        // point is an empty folder.
        ASSERT_TRUE(QDir(dir.path()).remove(kLivePayerListName));

        ProgramRun second(dir.path());
        AddPayerForm add(second.context);
        PayerFields typed = betaFields();
        typed.name = QStringLiteral("Gamma Pty Ltd");
        typed.branch = QStringLiteral("003");
        add.fields = typed;
        second.ui.answer(Answer::No);
        EXPECT_FALSE(add.save());
        EXPECT_EQ(second.ui.texts(),
            QStringList { kPayerListGone.arg(dir.path(), QString::fromLatin1(earlier.held))
                + kStartNewPayerList.arg(kThisPayer) });
        ASSERT_EQ(second.ui.messages.size(), 1u);
        EXPECT_EQ(second.ui.messages[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(folderFiles(dir.path()), QStringList {});
        EXPECT_EQ(add.fields, typed);

        // Once the share is there, the same Save adds to its list.
        PayerWorld::write(live, onShare);
        EXPECT_TRUE(add.save());
        EXPECT_EQ(second.ui.messages.size(), 1u);
        EXPECT_EQ(PayerWorld::read(live), WritePayerList(second.context.payers));
        EXPECT_EQ(second.context.payers.size(), QString::fromLatin1(earlier.held).left(1).toUInt() + 1);
        EXPECT_TRUE(second.context.payers.contains(QStringLiteral("51824753556003")));
    }
}

void pointProfileAt(const QString& folder)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

// The run that read the list is another process, stopped as soon as it had
// read it: the profile alone tells the next run.
TEST(RememberedPayerList, ARunStoppedAfterItReadTheListIsRememberedByTheNext)
{
    if (const std::optional<RacingCopy> copy = ThisRacingCopy()) {
        pointProfileAt(joinPath(copy->folder, QStringLiteral("profile")));
        ProgramRun first(joinPath(copy->folder, QStringLiteral("payers")));
        PayerListForm list(first.context);
        list.load();
        EndRacingCopy(first.context.payers.size() == 2 ? 0 : 1);
    }
    TestProfile profile;
    QTemporaryDir base;
    const QString folder = joinPath(base.path(), QStringLiteral("payers"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString live = joinPath(folder, kLivePayerListName);
    PayerWorld::write(live, WritePayerList({ { kWpnKey, wpnEntry() }, { kAcmeKey, acmeEntry() } }));
    const std::vector<RacingCopyEnd> ends = RunRacingCopies(1, base.path(), std::chrono::seconds(60));
    ASSERT_EQ(ends.size(), 1u);
    ASSERT_EQ(ends[0].code, 0) << ends[0].output.constData();
    ASSERT_TRUE(QDir(folder).remove(kLivePayerListName));

    pointProfileAt(joinPath(base.path(), QStringLiteral("profile")));
    ProgramRun second(folder);
    expectAddAsksAndWritesNothing(second, folder, QStringLiteral("2 Payers"), folder);
}

// A run that read a one-payer list in its folder while its profile cannot
// be written: then the file is gone.
struct ReadOnAProfileThatKeepsNothing {
    TestProfile profile;
    QTemporaryDir dir;
    std::unique_ptr<ProgramRun> reader;

    ReadOnAProfileThatKeepsNothing()
    {
        const QString blocker = joinPath(profile.folder(), QStringLiteral("a file"));
        PayerWorld::write(blocker, "not a folder");
        pointProfileAt(joinPath(blocker, QStringLiteral("profile")));
        PayerWorld::write(joinPath(dir.path(), kLivePayerListName), WritePayerList({ { kWpnKey, wpnEntry() } }));
        reader = std::make_unique<ProgramRun>(dir.path());
        PayerListForm(reader->context).load();
        EXPECT_TRUE(QDir(dir.path()).remove(kLivePayerListName));
    }
};

// A profile that cannot be written keeps nothing: the run that read the
// list still remembers it.
TEST(RememberedPayerList, ARunWhoseProfileCannotBeWrittenStillRemembers)
{
    ReadOnAProfileThatKeepsNothing r;
    expectAddAsksAndWritesNothing(*r.reader, r.dir.path(), QStringLiteral("1 Payer"), r.dir.path());
}

// What a run remembers beyond its profile is its own: another run in the
// same process, as another user whose profile kept nothing, knows of no list
// there and makes a first one.
TEST(RememberedPayerList, WhatARunRemembersBeyondItsProfileIsItsOwn)
{
    ReadOnAProfileThatKeepsNothing r;
    ProgramRun other(r.dir.path());
    AddPayerForm add(other.context);
    add.fields = betaFields();
    EXPECT_TRUE(add.save());
    EXPECT_TRUE(other.ui.messages.empty());
    EXPECT_EQ(folderFiles(r.dir.path()), QStringList { kLivePayerListName });
    EXPECT_EQ(r.reader->context.rememberedPayerLists.held(r.dir.path()), 1);
}

// Another user's profile, or a folder this user's program never read a list
// in, knows of none: a first list is made there at once.
TEST(RememberedPayerList, AFolderNeverReadGetsAFirstListWithoutAQuestion)
{
    TestProfile profile;
    QTemporaryDir dir;
    QTemporaryDir other;
    PayerWorld::write(joinPath(other.path(), kLivePayerListName), WritePayerList({ { kWpnKey, wpnEntry() } }));
    {
        ProgramRun first(other.path());
        PayerListForm list(first.context);
        list.load();
    }
    ProgramRun second(dir.path());
    AddPayerForm add(second.context);
    add.fields = betaFields();
    EXPECT_TRUE(add.save());
    EXPECT_TRUE(second.ui.messages.empty());
    EXPECT_EQ(folderFiles(dir.path()), QStringList { kLivePayerListName });
}

// A folder is remembered as itself: a run whose folder preference reaches
// the remembered folder by another way (a link to it, a path with "." or
// "..", the folder itself where a link was remembered) asks too, and writes
// nothing into the empty mount point.
TEST(RememberedPayerList, TheFolderIsKnownHoweverThePreferenceSpellsIt)
{
    const struct {
        const char* remembered;
        const char* now;
    } spellings[] = {
        { "mnt/A", "links/A" },
        { "mnt/A", "mnt/./A" },
        { "mnt/A", "mnt/B/../A" },
        { "mnt/A", "mnt//A/" },
        { "links/A", "mnt/A" },
        { "links/A", "links/../mnt/A" },
    };
    for (const auto& spelling : spellings) {
        SCOPED_TRACE(std::string(spelling.remembered) + " remembered, " + spelling.now + " now");
        TestProfile profile;
        QTemporaryDir base;
        const QString folder = joinPath(base.path(), QStringLiteral("mnt/A"));
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QDir().mkpath(joinPath(base.path(), QStringLiteral("mnt/B"))));
        ASSERT_TRUE(QDir().mkpath(joinPath(base.path(), QStringLiteral("links"))));
        ASSERT_TRUE(QFile::link(folder, joinPath(base.path(), QStringLiteral("links/A"))));
        const QString live = joinPath(folder, kLivePayerListName);
        PayerWorld::write(live, WritePayerList({ { kWpnKey, wpnEntry() }, { kAcmeKey, acmeEntry() } }));
        {
            ProgramRun first(joinPath(base.path(), QString::fromLatin1(spelling.remembered)));
            PayerListForm list(first.context);
            list.load();
            ASSERT_EQ(first.context.payers.size(), 2u);
        }
        // The share is not connected: its mount point is an empty folder.
        ASSERT_TRUE(QDir(folder).remove(kLivePayerListName));

        const QString now = joinPath(base.path(), QString::fromLatin1(spelling.now));
        ProgramRun second(now);
        expectAddAsksAndWritesNothing(second, now, QStringLiteral("2 Payers"), folder);
    }
}

// A profile the last release wrote keeps a folder as its preference spelt
// it, through a link too: that folder is still known by that spelling.
TEST(RememberedPayerList, AFolderKeptAsSpeltThroughALinkIsStillKnown)
{
    TestProfile profile;
    QTemporaryDir base;
    const QString folder = joinPath(base.path(), QStringLiteral("mnt/A"));
    const QString link = joinPath(base.path(), QStringLiteral("A"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::link(folder, link));
    {
        const auto kept = openProfile();
        kept->beginGroup(QStringLiteral("Payer Lists"));
        kept->setValue(QString::fromLatin1(QUrl::toPercentEncoding(link)), 4);
        kept->endGroup();
    }
    ProgramRun run(link);
    EXPECT_EQ(run.context.rememberedPayerLists.held(link), 4);
    expectAddAsksAndWritesNothing(run, link, QStringLiteral("4 Payers"), folder);
}

} // namespace
