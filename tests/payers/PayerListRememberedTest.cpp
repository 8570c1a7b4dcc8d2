// A run of the program started while its share is not yet connected (its
// mount point an empty folder) knows from the user's profile that a Payer
// List was read or written there, and starts no new one unasked.
#include "payers/AddPayerForm.h"
#include "payers/PayerListFile.h"
#include "payers/PayerListForm.h"
#include "payers/PayerListStore.h"
#include "payers/PayerTestKit.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{

PayerFields betaFields()
{
    PayerFields f = validPayerFields();
    f.name = QStringLiteral("Beta Pty Ltd");
    f.branch = QStringLiteral("002");
    return f;
}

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

QStringList folderFiles(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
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

} // namespace
