// A Payer List kept aside is never out of sight. Where a share dropped just
// as a damaged list was renamed aside, the folder holds the file kept aside
// and no LivePayerList.mpl: every copy's opening of the list, and the
// question to start a new one, name that file, say how many payers it holds
// whole and that Import brings them back; nothing is written there unasked.
#include "payers/AddPayerForm.h"
#include "payers/PayerListFile.h"
#include "payers/PayerListForm.h"
#include "payers/PayerListStore.h"
#include "payers/PayerTestKit.h"
#include "platform/FileLock.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

namespace
{

const QString kBetaKey = QStringLiteral("51824753556002");

QString keyOf(int n)
{
    return QStringLiteral("300000000") + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) + QStringLiteral("001");
}
PayerMap payersUpTo(int last)
{
    PayerMap payers;
    for (int n = 1; n <= last; ++n) {
        CPayers p = wpnEntry();
        p.name = QStringLiteral("A PAYER %1 PTY LTD").arg(n);
        p.abn = keyOf(n).left(11);
        p.branch = QStringLiteral("001");
        payers.emplace(keyOf(n), p);
    }
    return payers;
}
// The list of twenty with payer 10's first eight bytes flipped: nineteen
// payers read whole.
QByteArray damagedTwenty()
{
    QByteArray bytes = WritePayerList(payersUpTo(20));
    const qsizetype start = WritePayerList(payersUpTo(9)).size();
    for (qsizetype at = start; at < start + 8; ++at)
        bytes[at] = char(~bytes[at]);
    return bytes;
}
PayerMap nineteenPayers()
{
    PayerMap payers = payersUpTo(20);
    payers.erase(keyOf(10));
    return payers;
}

const QString kHoldsNineteen
    = QStringLiteral("It holds 19 Payers that can be read whole: Import in the Payer List brings them back.");

// A share that drops as the damaged list is renamed aside: the rename is
// made, its answer lost, and the folder answers nothing more until the
// share is back (clear()).
class DropsAtTheRenameAside : public FaultyFileSystem
{
public:
    FileResult rename(const QString& from, const QString& to) override
    {
        if (!armed || !fileNameOf(to).startsWith(QStringLiteral("LivePayerList-unreadable-")))
            return FaultyFileSystem::rename(from, to);
        armed = false;
        LocalFileSystem::rename(from, to);
        failEvery(folderOf(to), fileFailure(ENOTCONN));
        return fileFailure(ENOTCONN);
    }
    bool armed = false;
};

// One copy of the program on a machine of its own: its profile, where it
// remembers the lists it read, and its file layer.
struct Machine {
    std::unique_ptr<TestProfile> profile = std::make_unique<TestProfile>();
    DropsAtTheRenameAside files;
    ScriptedUi ui;
    AppContext context { ui, files };

    explicit Machine(const QString& folder)
    {
        context.prefs.defaultFolder = folder;
        context.prefs.pathPayerListFile = folder;
    }
    bool add(const PayerFields& fields)
    {
        AddPayerForm form(context);
        form.fields = fields;
        return saveKeepingTyped(form);
    }
};

// A folder on a share where copy A had read a list of twenty; the list was
// damaged, and A's Add kept it aside just as the share dropped: the new
// list was not written, nor could the damaged one go back.
struct DroppedAside {
    QTemporaryDir dir;
    QString folder = dir.path();
    QString live = joinPath(folder, kLivePayerListName);
    Machine a { folder };
    QString aside;

    DroppedAside()
    {
        PayerWorld::write(live, WritePayerList(payersUpTo(20)));
        PayerListForm(a.context).load();
        PayerWorld::write(live, damagedTwenty());
        a.files.armed = true;
        EXPECT_FALSE(a.add(betaFields()));
        a.files.clear();
        FileLock::takeAwayLetGo(a.files);
        a.ui.messages.clear();
        const QStringList kept = keptAsideFiles(folder);
        EXPECT_EQ(kept.size(), 1);
        aside = kept.isEmpty() ? QString() : joinPath(folder, kept.front());
    }

    QStringList folderFiles() const { return ::folderFiles(folder); }
    QString keptAside(const QString& holds) const { return kPayerListKeptAside.arg(aside, holds); }
};

TEST(KeptAsidePayerList, AfterADropTheFolderHoldsTheFileKeptAsideAndNoList)
{
    DroppedAside d;
    EXPECT_EQ(d.folderFiles(), QStringList { QFileInfo(d.aside).fileName() });
    EXPECT_EQ(PayerWorld::read(d.aside), damagedTwenty());
}

// Copy A, which read the list, is asked before a new list is started, with
// the file kept aside named and counted; No writes nothing.
TEST(KeptAsidePayerList, AddNamesTheFileKeptAsideAndWritesNothingUnasked)
{
    DroppedAside d;
    d.a.ui.answer(Answer::No);
    EXPECT_FALSE(d.a.add(betaFields()));
    EXPECT_EQ(d.a.ui.texts(),
        QStringList { QStringLiteral("The Payer List file is no longer in the folder\n\n") + d.folder
            + QStringLiteral("\n\nIt held 20 Payers when Quillastrand last read or wrote it for you. A damaged Payer "
                             "List file has been kept aside in that folder as\n\n")
            + d.aside
            + QStringLiteral("\n\nIt holds 19 Payers that can be read whole: Import in the Payer List brings them "
                             "back.\n\nDo you want to start a new Payer List in this folder with only this Payer?") });
    EXPECT_EQ(d.a.ui.messages.front().buttons, MessageButtons::YesNo);
    EXPECT_EQ(d.folderFiles(), QStringList { QFileInfo(d.aside).fileName() });
    EXPECT_EQ(PayerWorld::read(d.aside), damagedTwenty());
}

// Copy B, on another machine, never read the list: its opening of the list
// names the file kept aside, and its Add asks too, as it would never have
// before; only Yes starts a list, and the file kept aside stays as it is.
TEST(KeptAsidePayerList, ACopyThatNeverReadTheListIsToldAndAskedAlike)
{
    DroppedAside d;
    Machine b(d.folder);
    PayerListForm list(b.context);
    list.load();
    const QString told = kPayerListMissingKeptAside.arg(d.folder, d.keptAside(kHoldsNineteen));
    EXPECT_EQ(told,
        QStringLiteral("The Payer List file is no longer in the folder\n\n") + d.folder
            + QStringLiteral("\n\nA damaged Payer List file has been kept aside in that folder as\n\n") + d.aside
            + QStringLiteral("\n\n") + kHoldsNineteen);
    EXPECT_EQ(b.ui.texts(), QStringList { told });
    EXPECT_EQ(d.folderFiles(), QStringList { QFileInfo(d.aside).fileName() });

    b.ui.messages.clear();
    b.ui.answer(Answer::No);
    EXPECT_FALSE(b.add(betaFields()));
    EXPECT_EQ(b.ui.texts(), QStringList { told + kStartNewPayerList.arg(kThisPayer) });
    EXPECT_EQ(d.folderFiles(), QStringList { QFileInfo(d.aside).fileName() });

    b.ui.messages.clear();
    b.ui.answer(Answer::Yes);
    EXPECT_TRUE(b.add(betaFields()));
    EXPECT_EQ(wholeKeysIn(PayerWorld::read(d.live)), QStringList { kBetaKey });
    EXPECT_EQ(PayerWorld::read(d.aside), damagedTwenty());
    // With a list there, opening it says nothing of the file kept aside.
    b.ui.messages.clear();
    list.load();
    EXPECT_TRUE(b.ui.messages.empty());
}

// A removal has nothing to remove from, and says what the folder holds.
TEST(KeptAsidePayerList, ARemovalNamesTheFileKeptAsideAndRemovesNothing)
{
    DroppedAside d;
    PayerListForm list(d.a.context);
    list.refresh();
    list.tickByKey(keyOf(1), true);
    d.a.ui.answer(Answer::Yes);
    list.remove();
    EXPECT_EQ(d.a.ui.texts(),
        (QStringList { QStringLiteral("Are you sure you want to remove this Payer?"),
            kPayerListGoneKeptAside.arg(d.folder, QStringLiteral("20 Payers"), d.keptAside(kHoldsNineteen))
                + kNothingRemoved }));
    EXPECT_EQ(d.folderFiles(), QStringList { QFileInfo(d.aside).fileName() });
}

// Import of the file kept aside, as the message says, brings its payers
// back into a new list on the user's word, and leaves the file as it is.
TEST(KeptAsidePayerList, ImportOfTheFileKeptAsideBringsItsPayersBack)
{
    DroppedAside d;
    Machine b(d.folder);
    PayerListForm list(b.context);
    b.ui.answerFile(d.aside);
    b.ui.answer(Answer::Yes);
    list.importList();
    EXPECT_EQ(b.ui.texts(),
        (QStringList { kPayerListMissingKeptAside.arg(d.folder, d.keptAside(kHoldsNineteen))
                + kStartNewPayerList.arg(kTheImportedPayers),
            QStringLiteral("The file\n\n") + d.aside
                + QStringLiteral("\n\nis damaged: only the 19 Payers that could be read from it whole have been "
                                 "imported. 1 record that could not be read whole has not been imported. The file "
                                 "itself has been left as it is.") }));
    EXPECT_EQ(PayerWorld::read(d.live), WritePayerList(nineteenPayers()));
    EXPECT_EQ(PayerWorld::read(d.aside), damagedTwenty());
    d.a.ui.messages.clear();
    PayerListForm(d.a.context).load();
    EXPECT_EQ(d.a.context.payers, nineteenPayers());
    EXPECT_TRUE(d.a.ui.messages.empty());
}

// What the file kept aside holds is said as it is; where several are
// there, the one kept last is named, by the moment and number in its name,
// and a user's file named alike but not as the program names one is none.
TEST(KeptAsidePayerList, TheFileKeptLastIsNamedWithWhatItHolds)
{
    const QString stamp = QStringLiteral("LivePayerList-unreadable-20240630-101500");
    const struct {
        const char* label;
        std::vector<std::pair<QString, QByteArray>> files; // name and bytes
        QString named;
        QString holds;
        bool unreadable = false;
    } cases[] = {
        { "one payer whole",
            { { stamp + QStringLiteral(".mpl"),
                WritePayerList(payersUpTo(1)).chopped(3) + QByteArray("\x01\x02\x03", 3) } },
            stamp + QStringLiteral(".mpl"),
            QStringLiteral("It holds 1 Payer that can be read whole: Import in the Payer List brings it back.") },
        { "no payer whole", { { stamp + QStringLiteral(".mpl"), QByteArray("\x05\x00\x00\x00 not a list", 15) } },
            stamp + QStringLiteral(".mpl"), QStringLiteral("It holds no Payer that can be read whole.") },
        { "a file that cannot be read", { { stamp + QStringLiteral(".mpl"), damagedTwenty() } },
            stamp + QStringLiteral(".mpl"), QStringLiteral("It cannot be read now.\n\ninjected."), true },
        { "the latest of several, by moment and number",
            { { stamp + QStringLiteral(".mpl"), damagedTwenty() },
                { stamp + QStringLiteral("-2.mpl"), damagedTwenty() },
                { stamp + QStringLiteral("-10.mpl"), damagedTwenty() },
                { QStringLiteral("LivePayerList-unreadable-20240629-235959-3.mpl"), damagedTwenty() },
                { QStringLiteral("LivePayerList-unreadable-copy.mpl"), QByteArray() },
                { QStringLiteral("livepayerlist-unreadable-20250101-000000.mpl"), QByteArray() },
                { QStringLiteral("LivePayerList-unreadable-20250101-000000.mpl.txt"), QByteArray() } },
            stamp + QStringLiteral("-10.mpl"),
            kHoldsNineteen + QStringLiteral(" It is the latest of the 4 damaged Payer List files kept aside there.") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir dir;
        for (const auto& [name, bytes] : c.files)
            PayerWorld::write(joinPath(dir.path(), name), bytes);
        const QStringList before = folderFiles(dir.path());
        Machine b(dir.path());
        const QString named = joinPath(dir.path(), c.named);
        if (c.unreadable)
            b.files.failOnly(FaultyFileSystem::Op::Read, named, FileError::Other);
        EXPECT_EQ(OpenLivePayerList(b.context), PayerListLoad::NotOpened);
        EXPECT_EQ(b.ui.texts(),
            QStringList { kPayerListMissingKeptAside.arg(dir.path(), kPayerListKeptAside.arg(named, c.holds)) });
        EXPECT_EQ(folderFiles(dir.path()), before);
    }
}

// A folder that holds only a user's file named alike is a folder without a
// list: nothing is said, and a first list is made at once.
TEST(KeptAsidePayerList, AUsersFileNamedAlikeIsNoListKeptAside)
{
    QTemporaryDir dir;
    PayerWorld::write(joinPath(dir.path(), QStringLiteral("LivePayerList-unreadable-copy.mpl")), damagedTwenty());
    Machine b(dir.path());
    EXPECT_EQ(OpenLivePayerList(b.context), PayerListLoad::NotOpened);
    EXPECT_TRUE(b.add(betaFields()));
    EXPECT_TRUE(b.ui.messages.empty());
    EXPECT_EQ(wholeKeysIn(PayerWorld::read(joinPath(dir.path(), kLivePayerListName))), QStringList { kBetaKey });
}

} // namespace
