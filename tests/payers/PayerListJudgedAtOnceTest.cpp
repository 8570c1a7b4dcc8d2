// A Payer List file cut short or emptied on a disk of this machine is judged
// after one read: no size there is ever old. Only where the file layer says
// the folder is on a network or user-space file system is a read cut short
// read again, in a wait the user sees and can cancel.
#include "payers/AddPayerForm.h"
#include "payers/EditPayerForm.h"
#include "payers/OrdinaryListDamage.h"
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

// The Payer List dialog opened again over the file.
const Action kOpen { "opening the list", [](DamagedAfterLoad& d) {
                        d.list.load();
                        d.list.refresh();
                        return true;
                    } };

// A record that reads whole but is no payer: a key and a name of bytes
// another program left, with a line break.
CPayers foreignEntry()
{
    CPayers p = acmeEntry();
    p.name = QStringLiteral("tack_begin_1 program_invocation_name getxattr");
    p.address1 = QStringLiteral("line\nbreak");
    return p;
}
const QString kForeignKey = QStringLiteral("1\n2");

// Short inside the last payer, past a record that is no payer.
QByteArray foreignRecordCutShort()
{
    return WritePayerList({ { kWpnKey, wpnEntry() }, { kForeignKey, foreignEntry() }, { kAcmeKey, acmeEntry() } })
        .chopped(20);
}

// What a disk, or another program, may leave in the Payer List file.
struct Damage {
    const char* name;
    QByteArray bytes;
    bool payerKept; // the first payer, kWpnKey, reads whole from it
};
std::vector<Damage> damages()
{
    QRandomGenerator random(76);
    QByteArray noise(700, '\0');
    for (char& byte : noise)
        byte = char(random.bounded(256));
    return {
        { "emptied", QByteArray(), false },
        { "zero-filled", QByteArray(700, '\0'), false },
        { "cut short", twoPayersCutShort(), true },
        { "cut short past a record that is no payer", foreignRecordCutShort(), true },
        { "a text file",
            QByteArray("tack_begin_1 program_invocation_name getxattr\nPayroll notes, June\r\n").repeated(9), false },
        { "random bytes", noise, false },
    };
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
        // An empty file holds no payer to edit or remove: the actions say the
        // file is damaged, naming it, and write nothing.
        { "emptied", QByteArray(), kEdit, Answer::No, std::nullopt,
            { QStringLiteral(
                "The Payer List file\n\n%1\n\nis damaged, and the Payer \"Bee Family Trust\" could not "
                "be read from it.\n\nDo you want to add it to the Payer List again with your details?") } },
        { "emptied", QByteArray(), kRemove, {}, std::nullopt,
            { QStringLiteral("Are you sure you want to remove this Payer?"),
                QStringLiteral("Nothing was removed: the Payer List file\n\n%1\n\nis damaged, and this Payer could "
                               "not be read from it.") } },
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
        QStringList told;
        for (const QString& text : c.told)
            told << (text.contains(QStringLiteral("%1")) ? text.arg(d.w.livePath()) : text);
        if (!c.written) {
            EXPECT_EQ(d.w.liveBytes(), c.bytes);
            EXPECT_EQ(aside, QStringList {});
            EXPECT_EQ(d.w.ui.texts(), told);
            continue;
        }
        EXPECT_TRUE(closed);
        EXPECT_EQ(wholeKeysIn(d.w.liveBytes()), *c.written);
        ASSERT_EQ(aside.size(), 1);
        const QString asidePath = d.w.path(aside.front());
        EXPECT_EQ(PayerWorld::read(asidePath), c.bytes);
        const QString carried = c.bytes.isEmpty()
            ? QStringLiteral("No Payer could be read from it whole: the Payer List file has been written again with "
                             "your change only.")
            : QStringLiteral("The Payer List file has been written again with the 1 Payer that could be read from "
                             "it whole and your change. 1 record that could not be read whole is only in the damaged "
                             "file.");
        EXPECT_EQ(d.w.ui.texts(),
            told
                + QStringList { QStringLiteral("The Payer List file\n\n") + d.w.livePath()
                    + QStringLiteral("\n\nis damaged. ") + carried
                    + QStringLiteral(" The damaged file, with all it held, has been kept as\n\n") + asidePath });
    }
}

// Whatever the damage and whatever the action, on a local disk: the file is
// said to be damaged, by its name; no message speaks of another copy; what
// is written holds only payers, and the damaged file is kept aside whole.
TEST(DamagedOnALocalDisk, EveryActionNamesTheDamagedFileAndCarriesOnlyPayers)
{
    for (const Damage& damage : damages()) {
        for (const Action* action : { &kAdd, &kEdit, &kRemove, &kImport, &kOpen }) {
            SCOPED_TRACE(std::string(damage.name) + ", " + action->name);
            DamagedAfterLoad d(damage.bytes);
            if (action == &kEdit && !damage.payerKept)
                d.w.ui.answer(Answer::Yes); // add it again with the details typed
            action->act(d);
            EXPECT_TRUE(d.w.ui.scriptUsedUp());

            const QStringList told = d.w.ui.texts();
            for (const QString& text : told)
                EXPECT_FALSE(text.contains(QStringLiteral("another copy"), Qt::CaseInsensitive)) << text.toStdString();
            EXPECT_TRUE(std::any_of(told.begin(), told.end(), [&d](const QString& text) {
                return text.contains(QStringLiteral("\n\n") + d.w.livePath() + QStringLiteral("\n\nis damaged"));
            })) << told.join(u'|').toStdString();
            for (const auto& [key, entry] : d.w.context.payers)
                EXPECT_TRUE(IsWholePayerRecord(key, entry)) << key.toStdString();
            EXPECT_EQ(
                d.w.context.payers.contains(kWpnKey), (damage.payerKept && action != &kRemove) || action == &kEdit);

            const QStringList aside = keptAsideFiles(d.w.dir.path());
            const bool written = d.w.liveBytes() != damage.bytes;
            if (written) {
                const QByteArray live = d.w.liveBytes();
                ASSERT_TRUE(IsWholePayerList(live));
                ReadPayerList(live, [](const QString& key, const CPayers& entry) {
                    EXPECT_TRUE(IsWholePayerRecord(key, entry)) << key.toStdString();
                });
                ASSERT_EQ(aside.size(), 1);
                EXPECT_EQ(PayerWorld::read(d.w.path(aside.front())), damage.bytes);
            } else {
                EXPECT_EQ(aside, QStringList {});
            }
            // Only what a whole read or a write showed is remembered.
            const qsizetype held = written ? qsizetype(d.w.context.payers.size()) : 2;
            EXPECT_EQ(d.w.context.rememberedPayerLists.held(d.w.dir.path()), held);
            EXPECT_EQ(written,
                action == &kAdd || action == &kImport || action == &kEdit || (action == &kRemove && damage.payerKept));
        }
    }
}

// A record that reads whole but is no payer stays in the file kept aside,
// and the new list holds the payers alone.
TEST(DamagedOnALocalDisk, ARecordThatIsNoPayerIsNotCarried)
{
    DamagedAfterLoad d(foreignRecordCutShort());
    EXPECT_TRUE(kAdd.act(d));
    EXPECT_EQ(wholeKeysIn(d.w.liveBytes()), (QStringList { kWpnKey, kBetaKey }));
    const QStringList aside = keptAsideFiles(d.w.dir.path());
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(PayerWorld::read(d.w.path(aside.front())), foreignRecordCutShort());
    EXPECT_EQ(d.w.ui.texts(),
        QStringList { QStringLiteral("The Payer List file\n\n") + d.w.livePath()
            + QStringLiteral("\n\nis damaged. The Payer List file has been written again with the 1 Payer that could "
                             "be read from it whole and your change. The 2 records that could not be read whole are "
                             "only in the damaged file. The damaged file, with all it held, has been kept as\n\n")
            + d.w.path(aside.front()) });
    d.list.refresh();
    EXPECT_EQ(d.list.rows().size(), 2u);
}

// The Payer List dialog opened over a damaged file shows the payers read,
// says the file is damaged, naming it, and that the list is incomplete.
TEST(DamagedOnALocalDisk, OpeningTheListSaysTheListShownIsIncomplete)
{
    DamagedAfterLoad d(foreignRecordCutShort());
    kOpen.act(d);
    EXPECT_EQ(d.w.ui.texts(),
        QStringList { QStringLiteral("The Payer List file\n\n") + d.w.livePath()
            + QStringLiteral("\n\nis damaged. Only the 1 Payer that could be read from it whole is shown. The list "
                             "shown is incomplete: the next change to it keeps the damaged file beside it under a new "
                             "name.") });
    ASSERT_EQ(d.list.rows().size(), 1u);
    EXPECT_EQ(d.list.rows().front().key, kWpnKey);
    EXPECT_EQ(d.w.liveBytes(), foreignRecordCutShort());
    EXPECT_EQ(d.w.context.rememberedPayerLists.held(d.w.dir.path()), 2);
}

// Opened over a share that gives a cut read, the list is read again in the
// wait window; a read that stays cut is told, naming the file, and the
// count remembered for the folder stays what the last whole read gave.
TEST(OpeningTheListOnAShare, ACutReadIsReadAgainAndNeverRemembered)
{
    const QByteArray whole = WritePayerList({ { kWpnKey, wpnEntry() }, { kAcmeKey, acmeEntry() } });
    const struct {
        const char* name;
        std::function<qsizetype(int read)> cutAt;
        bool told; // that the list is damaged or not whole
    } cases[] = {
        { "whole after two cut reads", [&whole](int read) { return read < 2 ? whole.size() - 20 : qsizetype(-1); },
            false },
        { "the same cut all the while", [&whole](int) { return whole.size() - 20; }, true },
        { "a little more each time, never whole", [&whole](int read) { return whole.size() - 30 + read; }, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DamagedAfterLoad d(whole);
        d.w.files.reportKind(FileSystemKind::NetworkOrUserSpace);
        d.w.files.reads = 0;
        d.w.files.cutAt = c.cutAt;
        kOpen.act(d);
        EXPECT_GT(d.w.files.reads, 1);
        EXPECT_EQ(d.w.ui.waitWindowsShown, 1);
        EXPECT_FALSE(d.w.ui.waitOpen);
        EXPECT_EQ(d.w.context.rememberedPayerLists.held(d.w.dir.path()), 2);
        if (!c.told) {
            EXPECT_EQ(d.w.ui.texts(), QStringList {});
            EXPECT_EQ(d.list.rows().size(), 2u);
            continue;
        }
        ASSERT_EQ(d.w.ui.texts().size(), 1);
        EXPECT_TRUE(d.w.ui.texts().front().startsWith(QStringLiteral("The Payer List file\n\n") + d.w.livePath()));
        EXPECT_EQ(d.list.rows().size(), 1u);
        EXPECT_EQ(d.w.liveBytes(), whole);
    }

    // Cut from one more payer than the last whole read: the count is not
    // taken from what was shown.
    DamagedAfterLoad d(whole);
    d.w.files.reportKind(FileSystemKind::NetworkOrUserSpace);
    d.w.files.cutAt = [&whole](int read) { return whole.size() - 30 + read; };
    kOpen.act(d);
    EXPECT_EQ(d.w.ui.texts(),
        QStringList { QStringLiteral("The Payer List file\n\n") + d.w.livePath()
            + QStringLiteral("\n\ncould not be read whole: the network share it is on gave only part of it. The "
                             "list shown is incomplete.\n\nPlease open the Payer List again in a moment.") });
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

// A full-size list on a share with a bad sector of FF, as an erased flash
// page leaves, inside a record read in order: the sector's bytes announce a
// text longer than the rest of the file, over records that stand whole
// after it. That is damage on the disk, told at once, with no wait for the
// share; the Payer List shows every payer the sector left whole, and an
// Edit of one past the sector edits it.
TEST(DamagedOnAShare, AFullSizeFileWithABadSectorIsToldAtOnceAndEditedPastTheSector)
{
    const ordinary_list::ListFile list = ordinary_list::ordinaryList(22);
    const ordinary_list::Damaged sector = ordinary_list::writtenOver(list, 4096, QByteArray(512, '\xFF'));
    PayerMap whole;
    int touched = 0;
    for (const ordinary_list::Placed& placed : sector.records) {
        if (ordinary_list::untouched(sector, placed))
            whole.emplace(placed.record->key, placed.record->entry);
        else
            ++touched;
    }
    const QString past = list.records.back().key;
    ASSERT_TRUE(whole.contains(past));
    ASSERT_GT(touched, 0);

    DamagedAfterLoad d(sector.bytes);
    d.w.files.reportKind(FileSystemKind::NetworkOrUserSpace);
    d.w.context.payerListRereadWait = programsRereadWait();

    Clock::time_point start = Clock::now();
    kOpen.act(d);
    EXPECT_LT(Clock::now() - start, 5s);
    EXPECT_EQ(d.w.files.reads, 1);
    EXPECT_EQ(d.w.context.payers, whole);
    EXPECT_EQ(d.w.ui.texts(),
        QStringList { kPayerListDamagedShown.arg(d.w.livePath(),
            QStringLiteral("Only the %1 Payers that could be read from it whole are shown.").arg(whole.size())) });
    d.w.ui.messages.clear();

    d.w.report().payerJustAddedKey = past;
    EditPayerForm edit(d.w.context);
    edit.fields = validPayerFields();
    start = Clock::now();
    EXPECT_TRUE(saveKeepingTyped(edit));
    EXPECT_LT(Clock::now() - start, 5s);
    EXPECT_EQ(d.w.files.reads, 2);
    EXPECT_EQ(d.w.ui.waitWindowsShown, 0);
    EXPECT_TRUE(d.w.ui.scriptUsedUp());

    const QStringList aside = keptAsideFiles(d.w.dir.path());
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(PayerWorld::read(d.w.path(aside.front())), sector.bytes);
    PayerMap written;
    ReadPayerList(d.w.liveBytes(), [&written](const QString& key, CPayers entry) { written.emplace(key, entry); });
    ASSERT_EQ(written.size(), whole.size());
    EXPECT_EQ(written.at(past).name, QStringLiteral("Acme Pty Ltd"));
    written.erase(past);
    whole.erase(past);
    EXPECT_EQ(written, whole);
    EXPECT_EQ(d.w.ui.texts(),
        QStringList { kPayerListDamagedKeptAside.arg(d.w.livePath(),
            QStringLiteral("The Payer List file has been written again with the %1 Payers that could be read from "
                           "it whole and your change. The %2 records that could not be read whole are only in the "
                           "damaged file.")
                .arg(whole.size() + 1)
                .arg(touched),
            d.w.path(aside.front())) });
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
