/*
 * Tests for the Add Payer, Edit Payer, Payer List and report Payer Details forms. Each test builds
 * a PayerWorld whose context holds the in-memory payer map, the report, the document and a
 * scripted UI, and drives a form through it. The tests then check what was stored, the bytes of
 * the live Payer List file, the report fields and every message the UI was asked to show. Nested
 * dialogs are run through scripted onDialog callbacks, so one form can open another and the outer
 * form's result can be checked afterwards.
 */
#include "payers/AddPayerForm.h"
#include "payers/EditPayerForm.h"
#include "payers/PayerListFile.h"
#include "payers/PayerListForm.h"
#include "payers/PayerTestKit.h"
#include "payers/ReportPayerForm.h"

#include <gtest/gtest.h>

namespace
{

using F = PayerField;

// Exact text expected when the ABN/branch key is already in the list; tests compare it to the
// shown message character for character, so any change to the form's text must be made here too.
const QString kDuplicateText = QStringLiteral(
    "A Payer with this ABN/Branch combination already exists in the Payer List.\r\n\r\nYou should use or edit the "
    "existing Payer.");
// Warning text expected whenever one or more fields are marked with an error on Save.
const QString kCorrectText = QStringLiteral("Please correct all fields marked with an 'E' and press Save again.");

// Collects row keys in row order, so tests can assert both membership and the order refresh()
// gives the rows.
QStringList keysOf(const std::vector<PayerListRow>& rows)
{
    QStringList keys;
    for (const PayerListRow& row : rows)
        keys << row.key;
    return keys;
}

// Keys of the checked rows in row order; an empty list means nothing is ticked.
QStringList tickedKeys(const PayerListForm& form)
{
    QStringList keys;
    for (const PayerListRow& row : form.rows()) {
        if (row.checked)
            keys << row.key;
    }
    return keys;
}

// ---- Add Payer ----

TEST(AddPayer, StoresTheCleanedEntryAndRewritesTheFile)
{
    PayerWorld w;
    // The second argument is the moment the dialog opened; the test expects it to become the
    // stored entry's date.
    AddPayerForm form(w.context, 1700000000);
    form.fields = validPayerFields();
    form.fields.state = QStringLiteral("NT");
    // The leading, trailing and doubled spaces are expected to be squeezed to "my ref", and the
    // lower-case country to be stored upper-cased.
    form.fields.ref = QStringLiteral(" my  ref ");
    form.fields.country = QStringLiteral("australia");
    ASSERT_TRUE(form.save());
    // The map key is the 11 ABN digits followed by the branch; a different branch gives a
    // different key, as the 002 and 003 tests below show.
    ASSERT_TRUE(w.context.payers.contains(kAcmeKey));
    const CPayers& e = w.context.payers.at(kAcmeKey);
    EXPECT_EQ(e.abn, QStringLiteral("51824753556"));
    EXPECT_EQ(e.branch, QStringLiteral("001"));
    EXPECT_EQ(e.ref, QStringLiteral("my ref"));
    EXPECT_EQ(e.country, QStringLiteral("AUSTRALIA"));
    EXPECT_EQ(e.date, 1700000000); // the moment the dialog opened
    EXPECT_TRUE(e.reserved5.isEmpty());
    EXPECT_EQ(w.report().payerJustAddedKey, kAcmeKey);
    // A successful save rewrites the whole file, so its bytes must equal a fresh serialisation of
    // the map.
    EXPECT_EQ(w.liveBytes(), WritePayerList(w.context.payers));
    EXPECT_TRUE(w.ui.messages.empty());
}

TEST(AddPayer, StartsOnBranch001)
{
    PayerWorld w;
    AddPayerForm form(w.context);
    EXPECT_EQ(form.fields.branch, QStringLiteral("001"));
    // With no lodgement-file report, Load from Original is not offered.
    EXPECT_FALSE(form.offersLoadFromOriginal());
}

TEST(AddPayer, ADuplicateKeyIsRefusedBeforeTheAddressRules)
{
    PayerWorld w;
    // The map and the live file are seeded with the same entry, so that an unchanged file can be
    // checked byte for byte after the refusal.
    w.context.payers = { { kAcmeKey, acmeEntry() } };
    w.writeLive(WritePayerList(w.context.payers));
    const QByteArray before = w.liveBytes();
    AddPayerForm form(w.context);
    form.fields = validPayerFields();
    // The extra spaces, the blank address and the blank phone would each be cleaned or marked, but
    // the duplicate check runs first. Only the name cleaning is still expected to happen.
    form.fields.name = QStringLiteral("  Other  Name ");
    form.fields.address1.clear();
    form.fields.phone.clear();
    EXPECT_FALSE(form.save());
    ASSERT_EQ(w.ui.messages.size(), 1u);
    EXPECT_EQ(w.ui.messages[0].text, kDuplicateText);
    // The duplicate message carries no icon, unlike the Warning icon used for field errors.
    EXPECT_EQ(w.ui.messages[0].icon, MessageIcon::None);
    EXPECT_FALSE(form.markers.any()); // the address and contact markers stay hidden
    EXPECT_EQ(form.fields.name, QStringLiteral("Other Name"));
    // On refusal the ABN stays in its spaced display form inside the form.
    EXPECT_EQ(form.fields.abn, QStringLiteral("51 824 753 556"));
    EXPECT_EQ(w.context.payers.at(kAcmeKey), acmeEntry());
    EXPECT_EQ(w.liveBytes(), before);
    EXPECT_TRUE(w.report().payerJustAddedKey.isEmpty());
}

TEST(AddPayer, TheSameAbnWithAnotherBranchIsANewEntry)
{
    PayerWorld w;
    w.context.payers = { { kAcmeKey, acmeEntry() } };
    w.writeLive(WritePayerList(w.context.payers));
    AddPayerForm form(w.context);
    form.fields = validPayerFields();
    // Only the branch differs from the existing entry, so a second entry is added rather than a
    // duplicate refused.
    form.fields.branch = QStringLiteral("002");
    ASSERT_TRUE(form.save());
    EXPECT_EQ(w.context.payers.size(), 2u);
    EXPECT_TRUE(w.context.payers.contains(QStringLiteral("51824753556002")));
}

TEST(AddPayer, AWpnWithBranch000IsKeyedByItsElevenCharacters)
{
    PayerWorld w;
    AddPayerForm form(w.context);
    form.fields = validPayerFields();
    // The ABN is typed with spaces and stored as bare digits; with branch 000 the key is expected
    // to be the 11 digits alone (kWpnKey).
    form.fields.abn = QStringLiteral("00 123 456 782");
    form.fields.branch = QStringLiteral("000");
    ASSERT_TRUE(form.save());
    EXPECT_TRUE(w.context.payers.contains(kWpnKey));
    EXPECT_EQ(w.context.payers.at(kWpnKey).abn, QStringLiteral("00123456782"));
}

TEST(AddPayer, FieldErrorsKeepTheDialogOpenWithTheCleanedValues)
{
    PayerWorld w;
    AddPayerForm form(w.context);
    form.fields = validPayerFields();
    form.fields.address2 = QStringLiteral("Level  2");
    form.fields.address1.clear();
    form.fields.country = QStringLiteral("aus");
    EXPECT_FALSE(form.save());
    // Expected markers for blank Address1 with Address2 filled, and for the country "aus". Exactly
    // these three fields are marked.
    EXPECT_EQ(form.markers, (PayerMarkers { F::Address1, F::Address2, F::Country }));
    ASSERT_EQ(w.ui.messages.size(), 1u);
    EXPECT_EQ(w.ui.messages[0].text, kCorrectText);
    EXPECT_EQ(w.ui.messages[0].icon, MessageIcon::Warning);
    // Even when Save fails, the cleaned values are written back into the form.
    EXPECT_EQ(form.fields.address2, QStringLiteral("Level 2"));
    EXPECT_EQ(form.fields.country, QStringLiteral("AUS"));
    EXPECT_TRUE(w.context.payers.empty());
    // Nothing is stored, and the live file is not even created.
    EXPECT_FALSE(QFile::exists(w.livePath()));

    // Corrected, the next Save hides the old markers and stores.
    form.fields.address1 = QStringLiteral("1 Main St");
    // An empty country is accepted, so this second Save succeeds and clears the old markers.
    form.fields.country.clear();
    EXPECT_TRUE(form.save());
    EXPECT_FALSE(form.markers.any());
    EXPECT_EQ(w.context.payers.at(kAcmeKey).address2, QStringLiteral("Level 2"));
}

TEST(AddPayer, LoadFromOriginalFillsTheImportedPayer)
{
    PayerWorld w;
    Report& r = w.report();
    // A report from a lodgement file with these original payer values is what makes the form offer
    // Load from Original.
    r.fromLodgementFile = QStringLiteral("Yes");
    r.origPayerName = QStringLiteral("Imported Pty Ltd");
    r.origPayerAbn = QStringLiteral("51824753556");
    r.origPayerTradingName = QStringLiteral("Imp");
    r.origPayerBranch = QStringLiteral("003");
    r.origPayerAddress1 = QStringLiteral("2 High St");
    r.origPayerAddress2 = QString();
    r.origPayerSuburb = QStringLiteral("Perth");
    r.origPayerState = QStringLiteral("WA");
    r.origPayerPostcode = QStringLiteral("6000");
    r.origPayerCountry = QString();
    r.origPayerContact = QStringLiteral("Al Imp");
    r.origPayerPhone = QStringLiteral("08 9000 0000");
    r.origPayerFax = QString();
    // The 5 is the opening moment; it is only given so the form is built as in the other tests.
    AddPayerForm form(w.context, 5);
    EXPECT_TRUE(form.offersLoadFromOriginal());
    form.fields.ref = QStringLiteral("typed ref");
    // The ABN comes back in display form, the branch and state are taken over, and the typed
    // reference is kept.
    form.loadFromOriginal();
    EXPECT_EQ(form.fields.abn, QStringLiteral("51 824 753 556"));
    EXPECT_EQ(form.fields.branch, QStringLiteral("003"));
    EXPECT_EQ(form.fields.state, QStringLiteral("WA"));
    EXPECT_EQ(form.fields.ref, QStringLiteral("typed ref"));
    ASSERT_TRUE(form.save());
    const CPayers& e = w.context.payers.at(QStringLiteral("51824753556003"));
    EXPECT_EQ(e.abn, QStringLiteral("51824753556"));
    EXPECT_EQ(e.name, QStringLiteral("Imported Pty Ltd"));
    EXPECT_EQ(e.ref, QStringLiteral("typed ref"));

    // A state that is not one of the list's items leaves the choice alone.
    r.origPayerState = QStringLiteral("XX");
    AddPayerForm again(w.context);
    again.fields.state = QStringLiteral("SA");
    again.loadFromOriginal();
    EXPECT_EQ(again.fields.state, QStringLiteral("SA"));
}

// One unexpected-failure case. The standard flag is passed to the FailingUi as throwStandard, and
// message is the last text the UI is expected to show.
struct FailureCase {
    bool standard;
    const char* message;
};

TEST(AddPayer, AnUnexpectedFailureKeepsTheEntriesAndDoesNotRewrite)
{
    // Each case runs in a fresh world, so messages and file state from the first case cannot leak
    // into the second.
    for (const FailureCase c : { FailureCase { true, "An unknown error has occurred - Ref #1007." },
             FailureCase { false, "An unknown error has occurred - Ref #1008." } }) {
        PayerWorldOf<FailingUi> w;
        w.context.payers = { { kWpnKey, wpnEntry() } };
        w.writeLive(WritePayerList(w.context.payers));
        const QByteArray before = w.liveBytes();
        // The invalid ABN below leads to the ABN message. failOn and throwStandard set up the
        // FailingUi around it, and the case's unknown-error text is expected to end the save.
        w.ui.failOn = QStringLiteral("ABN must be 11 digits, no spaces.");
        w.ui.throwStandard = c.standard;
        AddPayerForm form(w.context);
        form.fields = validPayerFields();
        form.fields.abn = QStringLiteral("-1234567890");
        form.fields.name = QStringLiteral("  Typed  ");
        // A copy taken before Save. After an unexpected failure the fields, uncleaned name
        // included, must equal it exactly, unlike the cleaning done on ordinary field errors.
        const PayerFields typed = form.fields;
        EXPECT_FALSE(form.save());
        EXPECT_EQ(form.fields, typed);
        EXPECT_EQ(w.ui.texts().last(), QString::fromLatin1(c.message));
        // The failure leaves the map at its single entry and the file bytes as they were.
        EXPECT_EQ(w.context.payers.size(), 1u);
        EXPECT_EQ(w.liveBytes(), before);
    }
}

// ---- Edit Payer ----

struct EditWorld : PayerWorld {
    // Two entries in both the map and the live file, so the list tests see a file that agrees with
    // memory.
    EditWorld()
    {
        context.payers = { { kAcmeKey, acmeEntry() }, { kWpnKey, wpnEntry() } };
        writeLive(WritePayerList(context.payers));
    }
};

TEST(EditPayer, OpensTheEntryWithItsAbnInDisplayForm)
{
    EditWorld w;
    // payerJustAddedKey is what selects the entry EditPayerForm opens, as form.key() confirms.
    w.report().payerJustAddedKey = kAcmeKey;
    EditPayerForm form(w.context);
    EXPECT_EQ(form.key(), kAcmeKey);
    EXPECT_EQ(form.fields.abn, QStringLiteral("51 824 753 556"));
    EXPECT_EQ(form.fields.name, acmeEntry().name);
    EXPECT_EQ(form.fields.ref, QStringLiteral("R1"));
    EXPECT_EQ(form.date(), acmeEntry().date);
}

TEST(EditPayer, KeepsTheKeyAndDateAndReservedFieldWhateverChanges)
{
    EditWorld w;
    w.report().payerJustAddedKey = kAcmeKey;
    EditPayerForm form(w.context);
    form.fields.name = QStringLiteral("Acme Pty Ltd");
    // The ABN and branch change, yet the entry must stay under its old key, with the map still at
    // two entries.
    form.fields.abn = QStringLiteral("53 004 085 616");
    form.fields.branch = QStringLiteral("002");
    form.fields.suburb = QStringLiteral("Katherine");
    // On failure, the marker description is printed to show which fields blocked the save.
    ASSERT_TRUE(form.save()) << form.markers.describe().toStdString();
    ASSERT_EQ(w.context.payers.size(), 2u);
    const CPayers& e = w.context.payers.at(kAcmeKey);
    EXPECT_EQ(e.abn, QStringLiteral("53004085616"));
    EXPECT_EQ(e.branch, QStringLiteral("002"));
    EXPECT_EQ(e.suburb, QStringLiteral("Katherine"));
    EXPECT_EQ(e.date, acmeEntry().date);
    EXPECT_EQ(e.reserved5, QStringLiteral("legacy"));
    EXPECT_EQ(w.liveBytes(), WritePayerList(w.context.payers));
    // Not the report's payer: the report is untouched.
    EXPECT_TRUE(w.report().payerName.isEmpty());
    EXPECT_FALSE(w.context.document.IsModified());
}

TEST(EditPayer, TheReportsPayerFollowsAndTheReportIsModified)
{
    EditWorld w;
    Report& r = w.report();
    // The report's payer is the entry being edited. A successful save must copy the whole entry
    // into the report, including unedited fields such as Address2 and Postcode, and mark the
    // document modified.
    r.payerKey = kAcmeKey;
    r.payerName = QStringLiteral("Old");
    r.payerJustAddedKey = kAcmeKey;
    EditPayerForm form(w.context);
    form.fields.name = QStringLiteral("Acme Pty Ltd");
    form.fields.phone = QStringLiteral("08 8999 0000");
    form.fields.ref = QStringLiteral("R2");
    ASSERT_TRUE(form.save());
    EXPECT_EQ(r.payerKey, kAcmeKey);
    EXPECT_EQ(r.payerName, QStringLiteral("Acme Pty Ltd"));
    EXPECT_EQ(r.payerAbn, QStringLiteral("51824753556"));
    EXPECT_EQ(r.payerBranch, QStringLiteral("001"));
    EXPECT_EQ(r.payerAddress2, QStringLiteral("Level 2"));
    EXPECT_EQ(r.payerPostcode, QStringLiteral("0800"));
    EXPECT_EQ(r.payerPhone, QStringLiteral("08 8999 0000"));
    EXPECT_EQ(r.payerRef, QStringLiteral("R2"));
    EXPECT_EQ(r.payerDate, acmeEntry().date);
    EXPECT_TRUE(w.context.document.IsModified());
}

TEST(EditPayer, FieldErrorsChangeNothing)
{
    EditWorld w;
    w.report().payerKey = kAcmeKey;
    w.report().payerJustAddedKey = kAcmeKey;
    const QByteArray before = w.liveBytes();
    EditPayerForm form(w.context);
    form.fields.name = QStringLiteral("Acme Pty Ltd");
    form.fields.phone.clear();
    EXPECT_FALSE(form.save());
    // Only the cleared phone is marked; the map, the file and the document's modified flag all
    // stay as they were.
    EXPECT_EQ(form.markers, PayerMarkers { F::Phone });
    EXPECT_EQ(w.ui.texts(), QStringList { kCorrectText });
    EXPECT_EQ(w.context.payers.at(kAcmeKey), acmeEntry());
    EXPECT_EQ(w.liveBytes(), before);
    EXPECT_FALSE(w.context.document.IsModified());
}

TEST(EditPayer, AnUnexpectedFailureKeepsTheEntriesAndDoesNotRewrite)
{
    // Edit's expected failure texts, one for each exception kind; they differ from Add's, so each
    // form's texts are pinned separately.
    for (const FailureCase c : { FailureCase { true, "An unknown error has occurred  - Ref #1011." },
             FailureCase { false, "An unknown error has occurred - Ref #1012." } }) {
        PayerWorldOf<FailingUi> w;
        w.context.payers = { { kAcmeKey, acmeEntry() } };
        w.writeLive(WritePayerList(w.context.payers));
        const QByteArray before = w.liveBytes();
        w.report().payerKey = kAcmeKey;
        w.report().payerJustAddedKey = kAcmeKey;
        w.ui.failOn = QStringLiteral("ABN must be 11 digits, no spaces.");
        w.ui.throwStandard = c.standard;
        EditPayerForm form(w.context);
        // Another invalid ABN that leads to the ABN message, this time on the Edit form.
        form.fields.abn = QStringLiteral("+1234567890");
        const PayerFields typed = form.fields;
        EXPECT_FALSE(form.save());
        EXPECT_EQ(form.fields, typed);
        EXPECT_EQ(w.ui.texts().last(), QString::fromLatin1(c.message));
        EXPECT_EQ(w.context.payers.at(kAcmeKey), acmeEntry());
        EXPECT_EQ(w.liveBytes(), before);
        EXPECT_FALSE(w.context.document.IsModified());
    }
}

// ---- Payer List ----

TEST(PayerList, OneEntryIsTickedWhateverTheReportsPayer)
{
    PayerWorld w;
    w.context.payers = { { kAcmeKey, acmeEntry() } };
    w.report().payerKey = QStringLiteral("other");
    PayerListForm form(w.context);
    // refresh() builds the rows. When the list holds one entry, that entry is ticked even though
    // the report names another key.
    form.refresh();
    EXPECT_EQ(tickedKeys(form), QStringList { kAcmeKey });
}

TEST(PayerList, TheReportsPayerIsTickedAndTickingAnotherUnticksIt)
{
    PayerWorld w;
    w.context.payers = { { kAcmeKey, acmeEntry() }, { kWpnKey, wpnEntry() } };
    w.report().payerKey = kAcmeKey;
    PayerListForm form(w.context);
    form.refresh();
    // Rows come out with the WPN entry first, and the ABN column is in spaced display form.
    ASSERT_EQ(keysOf(form.rows()), (QStringList { kWpnKey, kAcmeKey }));
    EXPECT_EQ(form.rows()[1].abn, QStringLiteral("51 824 753 556"));
    EXPECT_EQ(tickedKeys(form), QStringList { kAcmeKey });
    // Ticking row 0 unticks the report's payer, so at most one row is ticked. Unticking leaves a
    // count of 0 and a ticked row of -1.
    form.setChecked(0, true);
    EXPECT_EQ(tickedKeys(form), QStringList { kWpnKey });
    form.setChecked(0, false);
    EXPECT_EQ(form.tickedCount(), 0);
    EXPECT_EQ(form.tickedRow(), -1);

    // With none ticked, every action asks for a tick.
    form.edit();
    form.remove();
    EXPECT_FALSE(form.selectForReport());
    EXPECT_EQ(w.ui.texts(),
        (QStringList { QStringLiteral("Please place a tick next to the \nPayer you want to edit."),
            QStringLiteral("Please place a tick next to the \nPayer you want to Remove."),
            QStringLiteral("Please place a tick next to the \nPayer you want to use for "
                           "this Report.") }));
    EXPECT_TRUE(w.ui.dialogsRun.isEmpty());
}

TEST(PayerList, AClickOnARowTicksByKeyAndSaysWhetherTheTicksChanged)
{
    PayerWorld w;
    w.context.payers = { { kAcmeKey, acmeEntry() }, { kWpnKey, wpnEntry() } };
    w.report().payerKey = kAcmeKey;
    PayerListForm form(w.context);
    form.refresh();
    ASSERT_EQ(tickedKeys(form), QStringList { kAcmeKey });

    // A click that leaves the tick as it was changes nothing to show again.
    EXPECT_FALSE(form.tickByKey(kAcmeKey, true));
    EXPECT_FALSE(form.tickByKey(kWpnKey, false));
    EXPECT_EQ(tickedKeys(form), QStringList { kAcmeKey });

    EXPECT_TRUE(form.tickByKey(kWpnKey, true));
    EXPECT_EQ(tickedKeys(form), QStringList { kWpnKey });
    EXPECT_TRUE(form.tickByKey(kWpnKey, false));
    EXPECT_EQ(form.tickedCount(), 0);

    // A key the list does not hold ticks nothing; the list shows the form's ticks again.
    EXPECT_TRUE(form.tickByKey(QStringLiteral("99999999999001"), true));
    EXPECT_EQ(form.tickedCount(), 0);
}

TEST(PayerList, NoRowIsTickedWhenNoneIsWanted)
{
    PayerWorld w;
    w.context.payers = { { kAcmeKey, acmeEntry() }, { kWpnKey, wpnEntry() } };
    PayerListForm form(w.context);
    form.refresh();
    // No report payer and more than one entry, so no row is ticked.
    EXPECT_EQ(form.tickedCount(), 0);
    // A form that was never refreshed has no rows.
    PayerListForm empty(w.context);
    EXPECT_TRUE(empty.rows().empty());
}

TEST(PayerList, AddTicksTheNewEntryAndACancelledAddTicksNone)
{
    PayerWorld w;
    // The second entry is stored under another key, so the key of validPayerFields is new and the
    // add succeeds.
    w.context.payers = { { kWpnKey, wpnEntry() }, { QStringLiteral("53004085616001"), acmeEntry() } };
    w.writeLive(WritePayerList(w.context.payers));
    w.report().payerKey = kWpnKey;
    PayerListForm form(w.context);
    form.refresh();
    // Stands in for the Add Payer dialog. While it runs, payerJustAdded must be 1. A return of 1
    // means saved and 0 means cancelled.
    w.ui.onDialog(QStringLiteral("CAddPayer"), [&w] {
        EXPECT_EQ(w.report().payerJustAdded, 1);
        AddPayerForm add(w.context);
        add.fields = validPayerFields();
        return add.save() ? 1 : 0;
    });
    form.add();
    // After the add, the new entry is ticked instead of the report's payer, and the just-added
    // flag and key are cleared.
    EXPECT_EQ(tickedKeys(form), QStringList { kAcmeKey });
    EXPECT_EQ(w.report().payerJustAdded, 0);
    EXPECT_TRUE(w.report().payerJustAddedKey.isEmpty());
    EXPECT_EQ(w.context.payers.size(), 3u);
}

TEST(PayerList, ACancelledAddTicksNoRow)
{
    PayerWorld w;
    w.context.payers = { { kWpnKey, wpnEntry() }, { kAcmeKey, acmeEntry() } };
    w.report().payerKey = kWpnKey;
    PayerListForm form(w.context);
    form.refresh();
    // A cancelled add leaves no row ticked, not even the report's payer.
    w.ui.onDialog(QStringLiteral("CAddPayer"), [] { return 0; });
    form.add();
    EXPECT_EQ(form.tickedCount(), 0);
}

TEST(PayerList, NoWriteAccessStopsAddEditRemoveAndImport)
{
    PayerWorld w;
    w.context.payers = { { kAcmeKey, acmeEntry() } };
    // Creating files in the list folder fails with access denied, so each changing action must
    // show the no-write-access text instead of opening a dialog or asking for a file.
    w.files.fail(FaultyFileSystem::Op::Create, w.dir.path(), FileError::AccessDenied);
    PayerListForm form(w.context);
    form.refresh();
    form.add();
    form.edit();
    form.remove();
    form.importList();
    EXPECT_EQ(w.ui.texts(), QStringList(4, kNoWriteAccessToPayerList));
    EXPECT_TRUE(w.ui.dialogsRun.isEmpty());
    EXPECT_TRUE(w.ui.fileRequests.empty());
    EXPECT_EQ(w.context.payers.size(), 1u);
    EXPECT_EQ(w.report().payerJustAdded, 0);

    // Select for Report and Export need no write access.
    EXPECT_TRUE(form.selectForReport());
    EXPECT_EQ(w.ui.waitDepth, 0);
}

TEST(PayerList, EditOpensTheTickedEntryAndTicksItAgain)
{
    EditWorld w;
    PayerListForm form(w.context);
    form.refresh();
    // EditWorld names no report payer and holds two entries, so nothing starts ticked and Edit
    // asks for a tick.
    form.edit();
    ASSERT_EQ(
        w.ui.texts(), QStringList { QStringLiteral("Please place a tick next to the \nPayer you want to edit.") });
    // Row 1 is the Acme entry. After the edit dialog saves, that same entry must be ticked again.
    form.setChecked(1, true);
    w.ui.onDialog(QStringLiteral("CEditPayer"), [&w] {
        EditPayerForm edit(w.context);
        EXPECT_EQ(edit.key(), kAcmeKey);
        edit.fields.name = QStringLiteral("Acme Pty Ltd");
        edit.fields.suburb = QStringLiteral("Katherine");
        return edit.save() ? 1 : 0;
    });
    form.edit();
    EXPECT_EQ(w.ui.dialogsRun, QStringList { QStringLiteral("CEditPayer") });
    EXPECT_EQ(w.context.payers.at(kAcmeKey).suburb, QStringLiteral("Katherine"));
    EXPECT_EQ(tickedKeys(form), QStringList { kAcmeKey });
}

TEST(PayerList, EmptyListMessages)
{
    PayerWorld w;
    PayerListForm form(w.context);
    form.refresh();
    form.edit();
    form.remove();
    EXPECT_FALSE(form.selectForReport());
    form.exportList(); // nothing at all
    EXPECT_EQ(w.ui.texts(),
        (QStringList { QStringLiteral("There are no Payers to Edit."), QStringLiteral("There are no Payers to Remove."),
            QStringLiteral("Please place a tick next to the \nPayer you want to use for this Report.") }));
    EXPECT_TRUE(w.ui.fileRequests.empty());
}

TEST(PayerList, RemoveAnsweredNoChangesNothingAndYesRewrites)
{
    EditWorld w;
    const QByteArray before = w.liveBytes();
    PayerListForm form(w.context);
    form.refresh();
    form.setChecked(0, true);
    // A No answer must leave the map and file alone. The later Yes removes row 0, the WPN entry,
    // and rewrites the file.
    w.ui.answer(Answer::No);
    form.remove();
    EXPECT_EQ(w.context.payers.size(), 2u);
    EXPECT_EQ(w.liveBytes(), before);
    w.ui.answer(Answer::Yes);
    form.remove();
    EXPECT_EQ(w.ui.texts(), QStringList(2, QStringLiteral("Are you sure you want to remove this Payer?")));
    // Both confirmations are asked with Yes, No and Cancel buttons.
    EXPECT_EQ(w.ui.messages[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(keysOf(form.rows()), QStringList { kAcmeKey });
    EXPECT_EQ(w.liveBytes(), WritePayerList(w.context.payers));
    EXPECT_EQ(w.ui.waitDepth, 0);
}

TEST(PayerList, RemovingTheReportsPayerMarksItNotInTheList)
{
    EditWorld w;
    // With the report's payer ticked and removed, the report keeps the payer's name but
    // payerNotInList becomes 2.
    w.report().payerKey = kAcmeKey;
    w.report().payerName = QStringLiteral("Acme");
    PayerListForm form(w.context);
    form.refresh();
    w.ui.answer(Answer::Yes);
    form.remove();
    EXPECT_FALSE(w.context.payers.contains(kAcmeKey));
    EXPECT_EQ(w.report().payerNotInList, 2);
    EXPECT_EQ(w.report().payerName, QStringLiteral("Acme"));
}

TEST(PayerList, SelectForReportCopiesTheEntryIntoTheReport)
{
    EditWorld w;
    Report& r = w.report();
    // Preset to 2 so that selecting an entry can be seen resetting it to 0.
    r.payerNotInList = 2;
    PayerListForm form(w.context);
    form.refresh();
    form.setChecked(1, true);
    const QByteArray before = w.liveBytes();
    ASSERT_TRUE(form.selectForReport());
    const CPayers e = acmeEntry();
    EXPECT_EQ(r.payerKey, kAcmeKey);
    EXPECT_EQ(r.payerName, e.name);
    EXPECT_EQ(r.payerAbn, e.abn);
    EXPECT_EQ(r.payerTradingName, e.tradingName);
    EXPECT_EQ(r.payerBranch, e.branch);
    EXPECT_EQ(r.payerAddress1, e.address1);
    EXPECT_EQ(r.payerAddress2, e.address2);
    EXPECT_EQ(r.payerSuburb, e.suburb);
    EXPECT_EQ(r.payerState, e.state);
    EXPECT_EQ(r.payerPostcode, e.postcode);
    EXPECT_EQ(r.payerCountry, e.country);
    EXPECT_EQ(r.payerContact, e.contact);
    EXPECT_EQ(r.payerPhone, e.phone);
    EXPECT_EQ(r.payerFax, e.fax);
    EXPECT_EQ(r.payerRef, e.ref);
    EXPECT_EQ(r.payerDate, e.date);
    EXPECT_EQ(r.payerNotInList, 0);
    EXPECT_TRUE(w.context.document.IsModified());
    // Selecting copies every field into the report and marks the document modified, but never
    // rewrites the list file.
    EXPECT_EQ(w.liveBytes(), before);
}

TEST(PayerList, ExportAndImport)
{
    EditWorld w;
    PayerListForm form(w.context);
    form.refresh();
    const QString target = w.path(QStringLiteral("export.mpl"));
    w.ui.answerFile(target);
    // Export writes the chosen file with exactly the live file's bytes.
    form.exportList();
    EXPECT_EQ(PayerWorld::read(target), w.liveBytes());

    // The live list is replaced by the WPN entry alone and reread, so the import must bring the
    // Acme entry back.
    w.writeLive(WritePayerList({ { kWpnKey, wpnEntry() } }));
    form.load();
    form.refresh();
    w.ui.answerFile(target);
    // The answer to the question about the WPN entry, which is already in the list.
    w.ui.answer(Answer::No); // the WPN entry is there already
    form.importList();
    EXPECT_EQ(keysOf(form.rows()), (QStringList { kWpnKey, kAcmeKey }));
    EXPECT_EQ(w.liveBytes(), WritePayerList(w.context.payers));
    // Every scripted answer and file choice must have been used.
    EXPECT_TRUE(w.ui.scriptUsedUp());
}

TEST(PayerList, LoadRereadsTheFileAndTheHintComesOncePerReport)
{
    EditWorld w;
    w.context.payers.clear();
    PayerListForm form(w.context);
    // The map was cleared, so both rows can only have come from rereading the file.
    form.load();
    form.refresh();
    EXPECT_EQ(form.rows().size(), 2u);
    // The hint is shown only for a report from a lodgement file, and payerListHintShown stops it a
    // second time.
    form.showHintOnce();
    EXPECT_TRUE(w.ui.messages.empty());
    w.report().fromLodgementFile = QStringLiteral("Yes");
    form.showHintOnce();
    form.showHintOnce();
    EXPECT_EQ(w.ui.texts(), QStringList { kLoadFromOriginalHint });
    EXPECT_EQ(w.report().payerListHintShown, 1);
}

TEST(PayerList, ADamagedFileIsReportedNamingTheFile)
{
    PayerWorld w;
    // The file is cut to its first 300 bytes. The message names the file and the count of payers
    // read whole, and only the WPN entry is listed.
    w.writeLive(readFixture(QLS_TEST_DATA_DIR, QStringLiteral("two_payers.mpl")).left(300));
    PayerListForm form(w.context);
    form.load();
    EXPECT_EQ(w.ui.texts(),
        QStringList { QStringLiteral("The Payer List file\n\n") + w.livePath()
            + QStringLiteral("\n\nis damaged. Only the 1 Payer that could be read from it whole is shown. The list "
                             "shown is incomplete: the next change to it keeps the damaged file beside it under a new "
                             "name.") });
    form.refresh();
    EXPECT_EQ(keysOf(form.rows()), QStringList { kWpnKey });
}

// ---- the report's Payer Details ----

struct ReportPayerWorld : EditWorld {
    // The report's payer is set to the WPN entry's stored values, including a nonzero date.
    ReportPayerWorld()
    {
        Report& r = report();
        r.payerKey = kWpnKey;
        r.payerName = QStringLiteral("Bee Family Trust");
        r.payerAbn = QStringLiteral("00123456782");
        r.payerBranch = QStringLiteral("000");
        r.payerDate = 1546300800;
    }
};

TEST(ReportPayer, ClosingWithoutAChangeAsksNothing)
{
    ReportPayerWorld w;
    // The 99 is the current moment, used as the shown date only when the report's payer date is 0.
    ReportPayerForm form(w.context, 99);
    EXPECT_EQ(form.fields.abn, QStringLiteral("00 123 456 782"));
    EXPECT_EQ(form.shownDate, 1546300800);
    // Opening takes copies of the report's payer fields. Closing with nothing changed compares
    // against them, so it asks nothing and leaves the document unmodified.
    EXPECT_EQ(w.report().payerFieldsSaved[1], QStringLiteral("00123456782"));
    EXPECT_EQ(w.report().payerFieldsSaved[19], QStringLiteral("checked"));
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(w.ui.messages.empty());
    EXPECT_FALSE(w.context.document.IsModified());
}

TEST(ReportPayer, AMissingDateShowsNowAndAnOddAbnShowsUnchanged)
{
    ReportPayerWorld w;
    w.report().payerDate = 0;
    // An ABN that is not 11 digits is shown as stored rather than spaced.
    w.report().payerAbn = QStringLiteral("1234");
    ReportPayerForm form(w.context, 99);
    EXPECT_EQ(form.shownDate, 99);
    EXPECT_EQ(form.fields.abn, QStringLiteral("1234"));
}

TEST(ReportPayer, UpdateKeepsTheCopiesWithoutMarkingModified)
{
    ReportPayerWorld w;
    ReportPayerForm form(w.context, 99);
    // update() refreshes the saved copies without setting the modified flag.
    form.update();
    EXPECT_FALSE(w.context.document.IsModified());
    EXPECT_EQ(w.report().payerFieldsSaved[0], QStringLiteral("Bee Family Trust"));
}

TEST(ReportPayer, CloseAfterANewChoiceAsks)
{
    // Cancel stays, No closes with the new payer, Yes closes and marks modified.
    for (const Answer a : { Answer::Cancel, Answer::No, Answer::Yes }) {
        ReportPayerWorld w;
        ReportPayerForm form(w.context, 99);
        // Stands in for the Payer List dialog, choosing row 1 (Acme) for the report. 0 is returned
        // when the selection succeeds.
        w.ui.onDialog(QStringLiteral("CPayerList"), [&w] {
            PayerListForm list(w.context);
            list.refresh();
            list.setChecked(1, true);
            return list.selectForReport() ? 0 : 1;
        });
        form.selectFromPayerList();
        EXPECT_EQ(form.fields.name, acmeEntry().name);
        EXPECT_EQ(form.fields.abn, QStringLiteral("51 824 753 556"));
        // selectForReport sets the modified flag, so it is cleared here; only a Yes when closing
        // may set it again.
        w.context.document.SetModifiedFlag(false);
        w.ui.answer(a);
        // close() returns false only on Cancel. The report keeps the newly chosen payer whatever
        // the answer, and the saved copies follow it only on Yes.
        EXPECT_EQ(form.close(), a != Answer::Cancel);
        EXPECT_EQ(w.ui.texts(), QStringList { kPayerDetailsNotUpdated });
        EXPECT_EQ(w.ui.messages[0].buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(w.report().payerKey, kAcmeKey);
        EXPECT_EQ(w.report().payerAbn, QStringLiteral("51824753556"));
        EXPECT_EQ(w.context.document.IsModified(), a == Answer::Yes);
        EXPECT_EQ(w.report().payerFieldsSaved[0] == acmeEntry().name, a == Answer::Yes);
    }
}

} // namespace
