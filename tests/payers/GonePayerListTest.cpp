// A Payer List file this copy read that is no longer there (a share that
// dropped shows the empty folder beneath it; a file removed) is never
// replaced by a new list without the user's word.
#include "payers/AddPayerForm.h"
#include "payers/EditPayerForm.h"
#include "payers/PayerListFile.h"
#include "payers/PayerListForm.h"
#include "payers/PayerListStore.h"
#include "payers/PayerTestKit.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace
{

const QString kBetaKey = QStringLiteral("51824753556002");

PayerMap twentyPayers()
{
    PayerMap entries;
    for (int n = 0; n < 20; ++n) {
        CPayers entry = acmeEntry();
        entry.branch = QStringLiteral("%1").arg(100 + n);
        entry.name = QStringLiteral("Payer %1 Pty Ltd").arg(n);
        entries.emplace(entry.abn + entry.branch, entry);
    }
    return entries;
}

PayerMap entriesIn(const QString& path)
{
    PayerMap entries;
    const QByteArray bytes = PayerWorld::read(path);
    EXPECT_TRUE(IsWholePayerList(bytes)) << path.toStdString();
    if (IsWholePayerList(bytes))
        ReadPayerList(bytes, [&](const QString& key, CPayers e) { entries.insert_or_assign(key, std::move(e)); });
    return entries;
}

QStringList keysOf(const PayerMap& entries)
{
    QStringList keys;
    for (const auto& [key, entry] : entries)
        keys << key;
    return keys;
}

// How the file this copy read goes away.
struct Going {
    const char* how;
    std::function<void(const QString& folder)> go;
};
const Going kWays[] = {
    { "the file was removed", [](const QString& folder) { ASSERT_TRUE(QDir(folder).remove(kLivePayerListName)); } },
    // The share's folder goes with its mount; an empty local folder of that
    // name is left in its place.
    { "the share dropped",
        [](const QString& folder) {
            ASSERT_TRUE(QDir().rename(folder, folder + QStringLiteral("-share")));
            ASSERT_TRUE(QDir().mkdir(folder));
        } },
};

// A copy that read a Payer List of twenty payers in its folder, whose file
// is then gone.
struct GoneList {
    PayerWorld w;
    QString folder = w.path(QStringLiteral("payers"));
    PayerListForm list { w.context };

    explicit GoneList(const Going& going = kWays[0])
    {
        QDir().mkdir(folder);
        w.context.prefs.pathPayerListFile = folder;
        PayerWorld::write(livePath(), WritePayerList(twentyPayers()));
        list.load();
        list.refresh();
        going.go(folder);
    }

    QString livePath() const { return joinPath(folder, kLivePayerListName); }
    // What the folder holds: nothing written there, no lock left behind.
    QStringList folderFiles() const { return ::folderFiles(folder); }
    QString question(const QString& held, const QString& what) const
    {
        return kPayerListGone.arg(folder, held) + kStartNewPayerList.arg(what);
    }
};

TEST(GonePayerList, AnAddAnsweredNoWritesNothingAndKeepsTheDialogOpen)
{
    for (const Going& going : kWays) {
        SCOPED_TRACE(going.how);
        GoneList g(going);
        AddPayerForm add(g.w.context);
        add.fields = betaFields();
        g.w.ui.answer(Answer::No);

        EXPECT_FALSE(add.save());
        ASSERT_EQ(g.w.ui.messages.size(), 1u);
        EXPECT_EQ(g.w.ui.messages[0].text, g.question(QStringLiteral("20 Payers"), kThisPayer));
        EXPECT_EQ(g.w.ui.messages[0].text,
            QStringLiteral("The Payer List file is no longer in the folder\n\n") + g.folder
                + QStringLiteral("\n\nIt held 20 Payers when Quillastrand last read or wrote it for you. The folder "
                                 "may be on a network share that is not connected now, or the file may have been "
                                 "removed.\n\nDo you want to start a new Payer List in this folder with only this "
                                 "Payer?"));
        EXPECT_EQ(g.w.ui.messages[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(g.w.ui.messages[0].icon, MessageIcon::Question);
        EXPECT_EQ(add.fields, betaFields());
        EXPECT_EQ(g.folderFiles(), QStringList {});
        // The list shows what this copy last read, not an empty one.
        EXPECT_EQ(g.w.context.payers, twentyPayers());
        EXPECT_TRUE(g.w.report().payerJustAddedKey.isEmpty());

        // Once the file is back, the same Save adds the payer to its twenty.
        PayerWorld::write(g.livePath(), WritePayerList(twentyPayers()));
        EXPECT_TRUE(add.save());
        EXPECT_EQ(entriesIn(g.livePath()).size(), 21u);
        EXPECT_EQ(g.w.ui.messages.size(), 1u);
    }
}

TEST(GonePayerList, AnAddAnsweredYesStartsANewListWithOnlyThatPayer)
{
    GoneList g;
    AddPayerForm add(g.w.context);
    add.fields = betaFields();
    g.w.ui.answer(Answer::Yes);

    EXPECT_TRUE(add.save());
    EXPECT_EQ(g.w.ui.texts(), QStringList { g.question(QStringLiteral("20 Payers"), kThisPayer) });
    const PayerMap file = entriesIn(g.livePath());
    EXPECT_EQ(keysOf(file), QStringList { kBetaKey });
    EXPECT_EQ(file.at(kBetaKey).name, QStringLiteral("Beta Pty Ltd"));
    EXPECT_EQ(g.w.context.payers, file);
    EXPECT_EQ(g.w.report().payerJustAddedKey, kBetaKey);
    EXPECT_EQ(g.folderFiles(), QStringList { kLivePayerListName });

    // The new list is the one this copy knows now: should it go too, the
    // question counts its one payer.
    ASSERT_TRUE(QFile::remove(g.livePath()));
    AddPayerForm again(g.w.context);
    again.fields = validPayerFields();
    g.w.ui.answer(Answer::No);
    EXPECT_FALSE(again.save());
    EXPECT_EQ(g.w.ui.texts(),
        (QStringList {
            g.question(QStringLiteral("20 Payers"), kThisPayer), g.question(QStringLiteral("1 Payer"), kThisPayer) }));
}

// Where this copy never read a Payer List, the first one is made at once.
TEST(GonePayerList, AFirstListIsMadeWithoutAQuestion)
{
    const struct {
        const char* folder;
        bool readAnotherFolder;
    } cases[] = {
        { "a folder that never had one", false },
        { "a folder other than the one whose list this copy read", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        PayerWorld w;
        if (c.readAnotherFolder) {
            w.writeLive(WritePayerList(twentyPayers()));
            PayerListForm(w.context).load();
        }
        const QString folder = w.path(QStringLiteral("new"));
        QDir().mkdir(folder);
        w.context.prefs.pathPayerListFile = folder;
        PayerListForm list(w.context);
        list.load();

        AddPayerForm add(w.context);
        add.fields = betaFields();
        EXPECT_TRUE(add.save());
        EXPECT_TRUE(w.ui.messages.empty());
        EXPECT_EQ(keysOf(entriesIn(joinPath(folder, kLivePayerListName))), QStringList { kBetaKey });
        if (c.readAnotherFolder) {
            EXPECT_EQ(entriesIn(w.livePath()), twentyPayers());
        }
    }
}

// An edit of a payer or an import writes a new list only on the user's
// word, as Add does; a removal has nothing to remove from.
TEST(GonePayerList, EditAndImportStartANewListOnlyOnTheUsersWord)
{
    const QString editedKey = twentyPayers().begin()->first;
    const QString renamed = QStringLiteral("Payer Renamed Pty Ltd");
    const struct {
        const char* action;
        QString what;
        std::function<bool(GoneList&)> act; // true when its dialog closes
        std::map<QString, QString> newList; // name by key
    } cases[] = {
        { "Edit", kThisPayer,
            [&](GoneList& g) {
                g.w.report().payerJustAddedKey = editedKey;
                EditPayerForm edit(g.w.context);
                edit.fields.name = renamed;
                return saveKeepingTyped(edit);
            },
            { { editedKey, renamed } } },
        { "Import", kTheImportedPayers,
            [](GoneList& g) {
                const QString source = g.w.path(QStringLiteral("import.mpl"));
                PayerWorld::write(source, readFixture(QLS_TEST_DATA_DIR, QStringLiteral("two_payers.mpl")));
                g.w.ui.answerFile(source);
                g.list.importList();
                return false;
            },
            { { kWpnKey, wpnEntry().name }, { kAcmeKey, acmeEntry().name } } },
    };
    for (const auto& c : cases) {
        for (const Answer answer : { Answer::No, Answer::Yes }) {
            SCOPED_TRACE(std::string(c.action) + (answer == Answer::Yes ? " Yes" : " No"));
            GoneList g;
            g.w.ui.answer(answer);
            const bool closed = c.act(g);
            EXPECT_EQ(g.w.ui.texts(), QStringList { g.question(QStringLiteral("20 Payers"), c.what) });
            EXPECT_TRUE(g.w.ui.scriptUsedUp());
            if (answer == Answer::No) {
                EXPECT_FALSE(closed);
                EXPECT_EQ(g.folderFiles(), QStringList {});
                EXPECT_EQ(g.w.context.payers, twentyPayers());
                continue;
            }
            const PayerMap file = entriesIn(g.livePath());
            std::map<QString, QString> names;
            for (const auto& [key, entry] : file)
                names.emplace(key, entry.name);
            EXPECT_EQ(names, c.newList);
            EXPECT_EQ(g.w.context.payers, file);
        }
    }
}

TEST(GonePayerList, ARemovalSaysTheFileIsGoneAndWritesNothing)
{
    GoneList g;
    const QString key = twentyPayers().begin()->first;
    g.list.tickByKey(key, true);
    g.w.ui.answer(Answer::Yes); // sure to remove it
    g.list.remove();
    EXPECT_EQ(g.w.ui.texts(),
        (QStringList { QStringLiteral("Are you sure you want to remove this Payer?"),
            kPayerListGone.arg(g.folder, QStringLiteral("20 Payers")) + QStringLiteral("\n\nNothing was removed.") }));
    EXPECT_EQ(g.folderFiles(), QStringList {});
    EXPECT_EQ(g.list.rows().size(), 20u);
}

} // namespace
