// A Payer List file cut short or emptied on a disk of this machine is judged
// after one read: no size there is ever old. Only where the file layer says
// the folder is on a network or user-space file system is a read cut short
// read again, in a wait the user sees and can cancel.
#include "payers/AddPayerForm.h"
#include "payers/EditPayerForm.h"
#include "payers/PayerListFile.h"
#include "payers/PayerListForm.h"
#include "payers/PayerListStore.h"
#include "payers/PayerTestKit.h"
#include "payers/PayerValidation.h"
#include "support/ExfatDisk.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace
{

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const QString kBetaKey = QStringLiteral("51824753556002");
const QString kRenamed = QStringLiteral("Bee Renamed Pty Ltd");

using DamageWorld = PayerWorldOf<ScriptedUi, StaleSizeFiles>;

// The Payer List dialog read the whole two-payer list; then the file was
// damaged on the disk. Each read of it is counted.
struct DamagedAfterLoad {
    DamageWorld w;
    PayerListForm list { w.context };
    QByteArray damaged;

    explicit DamagedAfterLoad(const QByteArray& bytes)
        : damaged(bytes)
    {
        w.writeLive(WritePayerList({ { kWpnKey, wpnEntry() }, { kAcmeKey, acmeEntry() } }));
        list.load();
        list.refresh();
        EXPECT_EQ(w.context.payers.size(), 2u);
        w.writeLive(damaged);
        w.files.livePath = w.livePath();
        w.files.cutAt = [](int) { return qsizetype(-1); };
    }
};

// One action of the user on the Payer List, answering its own questions:
// false when it leaves its dialog open.
struct Action {
    const char* name;
    std::function<bool(DamagedAfterLoad&)> act;
};

const Action kAdd { "Add", [](DamagedAfterLoad& d) {
                       AddPayerForm add(d.w.context);
                       add.fields = betaFields();
                       return saveKeepingTyped(add);
                   } };
// The first payer, held whole by either damaged file that has one.
const Action kEdit { "Edit", [](DamagedAfterLoad& d) {
                        d.w.report().payerJustAddedKey = kWpnKey;
                        EditPayerForm edit(d.w.context);
                        edit.fields.name = kRenamed;
                        return saveKeepingTyped(edit);
                    } };
const Action kRemove { "Remove", [](DamagedAfterLoad& d) {
                          d.list.tickByKey(kWpnKey, true);
                          d.w.ui.answer(Answer::Yes); // sure to remove it
                          d.list.remove();
                          return true;
                      } };
const Action kImport { "Import", [](DamagedAfterLoad& d) {
                          CPayers beta = acmeEntry();
                          beta.branch = QStringLiteral("002");
                          beta.name = QStringLiteral("Beta Pty Ltd");
                          const QString source = d.w.path(QStringLiteral("import.mpl"));
                          PayerWorld::write(source, WritePayerList({ { kBetaKey, beta } }));
                          d.w.ui.answerFile(source);
                          d.list.importList();
                          return true;
                      } };

QByteArray twoPayersCutShort()
{
    // Short inside the second payer: the first is whole.
    return WritePayerList({ { kWpnKey, wpnEntry() }, { kAcmeKey, acmeEntry() } }).chopped(20);
}

// A wait as long as the program's own, so a wait is plain to see.
std::chrono::milliseconds programsRereadWait()
{
    ScriptedUi ui;
    LocalFileSystem files;
    return AppContext(ui, files).payerListRereadWait;
}

TEST(DamagedOnALocalDisk, AddEditRemoveAndImportAnswerAtOnceWithTheDamagedFileOutcome)
{
    const struct {
        const char* damage;
        QByteArray bytes;
        const Action& action;
        std::optional<Answer> question; // the action's own question about the file's entries
        std::optional<QStringList> written; // the keys written, the damaged file kept aside first; none: nothing
        QStringList told; // besides the kept-aside message
    } cases[] = {
        { "cut short", twoPayersCutShort(), kAdd, {}, QStringList { kWpnKey, kBetaKey }, {} },
        { "cut short", twoPayersCutShort(), kEdit, {}, QStringList { kWpnKey }, {} },
        { "cut short", twoPayersCutShort(), kRemove, {}, QStringList {},
            { QStringLiteral("Are you sure you want to remove this Payer?") } },
        { "cut short", twoPayersCutShort(), kImport, {}, QStringList { kWpnKey, kBetaKey }, {} },
        { "emptied", QByteArray(), kAdd, {}, QStringList { kBetaKey }, {} },
        // An empty file holds no payer to edit or remove: the actions say so
        // as for a payer another copy removed, and write nothing.
        { "emptied", QByteArray(), kEdit, Answer::No, std::nullopt, { kAddRemovedPayerAgain.arg(wpnEntry().name) } },
        { "emptied", QByteArray(), kRemove, {}, std::nullopt,
            { QStringLiteral("Are you sure you want to remove this Payer?"), kPayerRemovedMeanwhile } },
        { "emptied", QByteArray(), kImport, {}, QStringList { kBetaKey }, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.damage) + ", " + c.action.name);
        DamagedAfterLoad d(c.bytes);
        d.w.context.payerListRereadWait = programsRereadWait();
        if (c.question)
            d.w.ui.answer(*c.question);

        const Clock::time_point start = Clock::now();
        const bool closed = c.action.act(d);
        const auto took = Clock::now() - start;
        EXPECT_LT(took, 1s) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
        EXPECT_EQ(d.w.files.reads, 1);
        EXPECT_EQ(d.w.ui.waitWindowsShown, 0);
        EXPECT_TRUE(d.w.ui.scriptUsedUp());

        const QStringList aside = keptAsideFiles(d.w.dir.path());
        if (!c.written) {
            EXPECT_EQ(d.w.liveBytes(), c.bytes);
            EXPECT_EQ(aside, QStringList {});
            EXPECT_EQ(d.w.ui.texts(), c.told);
            continue;
        }
        EXPECT_TRUE(closed);
        EXPECT_EQ(wholeKeysIn(d.w.liveBytes()), *c.written);
        ASSERT_EQ(aside.size(), 1);
        const QString asidePath = d.w.path(aside.front());
        EXPECT_EQ(PayerWorld::read(asidePath), c.bytes);
        EXPECT_EQ(d.w.ui.texts(),
            c.told
                + QStringList { QStringLiteral("The Payer List file could not be read in full. So that none of its "
                                               "Payers is lost, it has been kept as\n\n")
                    + asidePath + QStringLiteral("\n\nbefore the Payer List file is written again.") });
    }
}

// The same file where the file layer says the folder is on a network
// share: read again, in a wait window that names the folder and counts the
// seconds down, until the wait is over; the same bytes all the while, the
// file is damaged on the disk and kept aside.
TEST(DamagedOnAShare, TheFileIsReadAgainInAWaitWindowBeforeItIsKeptAside)
{
    DamagedAfterLoad d(twoPayersCutShort());
    d.w.files.reportKind(FileSystemKind::NetworkOrUserSpace);
    d.w.context.payerListRereadWait = 600ms;
    EXPECT_TRUE(kAdd.act(d));
    EXPECT_GT(d.w.files.reads, 2);
    EXPECT_EQ(d.w.ui.waitWindowsShown, 1);
    EXPECT_FALSE(d.w.ui.waitOpen);
    ASSERT_FALSE(d.w.ui.waitTexts.isEmpty());
    for (const QString& text : d.w.ui.waitTexts)
        EXPECT_EQ(text, PayerListRereadText(d.w.dir.path(), 1s));
    EXPECT_EQ(wholeKeysIn(d.w.liveBytes()), (QStringList { kWpnKey, kBetaKey }));
    ASSERT_EQ(keptAsideFiles(d.w.dir.path()).size(), 1);
}

// A USB stick mounted through FUSE is a disk of this machine: a list cut
// short there is judged after one read, without a wait.
TEST(DamagedOnAStick, ACutListIsJudgedAtOnce)
{
    ExfatDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.reason().toStdString();
    PayerWorld w;
    w.context.prefs.pathPayerListFile = disk.path();
    w.context.payerListRereadWait = programsRereadWait();
    const QString live = disk.filePath(kLivePayerListName);
    PayerWorld::write(live, twoPayersCutShort());

    AddPayerForm add(w.context);
    add.fields = betaFields();
    const Clock::time_point start = Clock::now();
    EXPECT_TRUE(saveKeepingTyped(add));
    EXPECT_LT(Clock::now() - start, 5s);
    EXPECT_EQ(w.ui.waitWindowsShown, 0);
    EXPECT_EQ(wholeKeysIn(PayerWorld::read(live)), (QStringList { kWpnKey, kBetaKey }));
    const QStringList aside = keptAsideFiles(disk.path());
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(PayerWorld::read(disk.filePath(aside.front())), twoPayersCutShort());
}

// Cancel in the wait window ends the wait at once: nothing is written or
// kept aside, nothing more is said, a form stays open with what was typed,
// and the Payer List shows what it showed.
TEST(RereadWait, CancelWritesNothingAndKeepsWhatWasTyped)
{
    const struct {
        const Action& action;
        bool closes; // a form that stays open returns false
        QStringList told;
    } cases[] = {
        { kAdd, false, {} },
        { kEdit, false, {} },
        { kRemove, true, { QStringLiteral("Are you sure you want to remove this Payer?") } },
        { kImport, true, {} },
    };
    for (const int pauses : { 0, 2 }) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.action.name) + " cancelled after " + std::to_string(pauses) + " pauses");
            DamagedAfterLoad d(twoPayersCutShort());
            d.w.files.reportKind(FileSystemKind::NetworkOrUserSpace);
            // Each read gives a little more, never the whole file.
            d.w.files.cutAt = [&d](int read) { return d.damaged.size() - 10 + read; };
            d.w.context.payerListRereadWait = programsRereadWait();
            d.w.ui.cancelWaitAfter = pauses;

            const Clock::time_point start = Clock::now();
            EXPECT_EQ(c.action.act(d), c.closes);
            EXPECT_LT(Clock::now() - start, 5s);
            EXPECT_EQ(d.w.files.reads, pauses + 1);
            EXPECT_EQ(d.w.ui.waitWindowsShown, 1);
            EXPECT_FALSE(d.w.ui.waitOpen);
            ASSERT_EQ(d.w.ui.waitTexts.size(), pauses + 1);
            EXPECT_EQ(d.w.ui.waitTexts.front(), PayerListRereadText(d.w.dir.path(), programsRereadWait()));
            EXPECT_EQ(d.w.ui.texts(), c.told);
            EXPECT_EQ(d.w.liveBytes(), d.damaged);
            QStringList files = folderFiles(d.w.dir.path());
            files.removeAll(QStringLiteral("import.mpl"));
            EXPECT_EQ(files, QStringList { kLivePayerListName });
            EXPECT_EQ(d.w.context.payers.size(), 2u);
            EXPECT_TRUE(d.w.report().payerJustAddedKey.isEmpty() || c.action.name == kEdit.name);
        }
    }
}

// A Cancel pressed while the last read runs is heard when it comes back,
// however whole it came: nothing is written, a form keeps what was typed.
TEST(RereadWait, ACancelPressedWhileTheLastReadRunsWritesNothing)
{
    const QByteArray whole = WritePayerList({ { kWpnKey, wpnEntry() }, { kAcmeKey, acmeEntry() } });
    for (const Action* action : { &kAdd, &kEdit, &kRemove, &kImport }) {
        SCOPED_TRACE(action->name);
        DamagedAfterLoad d(whole);
        d.w.files.reportKind(FileSystemKind::NetworkOrUserSpace);
        d.w.context.payerListRereadWait = programsRereadWait();
        d.w.files.reads = 0;
        d.w.files.cutAt = [&d, &whole](int read) {
            if (read == 0)
                return whole.size() - 20;
            d.w.ui.waitCancelPressed = true;
            return qsizetype(-1);
        };
        const bool closed = action->act(d);
        EXPECT_EQ(closed, action == &kRemove || action == &kImport);
        EXPECT_EQ(d.w.files.reads, 2);
        EXPECT_EQ(d.w.liveBytes(), whole);
        QStringList files = folderFiles(d.w.dir.path());
        files.removeAll(QStringLiteral("import.mpl"));
        EXPECT_EQ(files, QStringList { kLivePayerListName });
        EXPECT_EQ(d.w.context.payers.size(), 2u);
    }
}

TEST(RereadWait, TheWindowNamesTheFolderAndCountsWholeSecondsLeft)
{
    const struct {
        std::chrono::milliseconds left;
        const char* shown;
    } cases[] = {
        { 1ms, "1 second" },
        { 999ms, "1 second" },
        { 1000ms, "1 second" },
        { 1001ms, "2 seconds" },
        { 2000ms, "2 seconds" },
        { 24001ms, "25 seconds" },
        { 25000ms, "25 seconds" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left.count());
        EXPECT_EQ(PayerListRereadText(QStringLiteral("/srv/office"), c.left),
            kPayerListRereading.arg(QStringLiteral("/srv/office"), QString::fromLatin1(c.shown)));
    }
    EXPECT_EQ(PayerListRereadText(QStringLiteral("/mnt/share/payers"), 7000ms),
        QStringLiteral("The Payer List in the folder\n\n/mnt/share/payers\n\nis being read again: the network share "
                       "it is on gave only part of the file, as a share may for a while after another copy of "
                       "Quillastrand has changed it.\n\n7 seconds left. Cancel stops waiting and changes nothing."));
}

} // namespace
