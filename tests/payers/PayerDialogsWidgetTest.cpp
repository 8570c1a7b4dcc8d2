/*
 * Qt widget tests for the payer dialogs, driven through widget object names. The helpers find
 * child widgets by name, type into line edits, click buttons and list the visible "Marker" labels.
 * Each test builds a PayerWorld, constructs a dialog over `w.context`, shows it and drives it. It
 * then checks the dialog's state, `context.payers`, report fields, and the live file's bytes
 * against `WritePayerList`. The last test uses a 20 ms QTimer that runs while the blocking Save
 * click is inside its wait window, so it can observe that window and cancel it.
 */
#include "payers/PayerListFile.h"
#include "payers/PayerListStore.h"
#include "payers/PayerTestKit.h"
#include "payers/dialogs/CAddPayer.h"
#include "payers/dialogs/CEditPayer.h"
#include "payers/dialogs/CPayer.h"
#include "payers/dialogs/CPayerList.h"
#include "platform/dialogs/QtUserInterface.h"
#include "widgets/CSortListCtrl.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace
{

// ASSERT_NE in a void helper returns only from the helper, so the calling test records the failure
// but carries on.
void type(QWidget& dialog, const char* name, const QString& text)
{
    auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
    ASSERT_NE(edit, nullptr) << name;
    edit->setText(text);
}

// Returns "<missing>" for an absent edit rather than failing, so an EXPECT_EQ on the result
// reports a mismatch instead of dereferencing null.
QString shown(QWidget& dialog, const char* name)
{
    auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
    return edit ? edit->text() : QStringLiteral("<missing>");
}

void click(QWidget& dialog, const char* name)
{
    auto* b = dialog.findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name;
    b->click();
}

// Uses isHidden (the label's own flag) rather than isVisible, so a marker counts as shown even
// while its parent is hidden. The names are sorted so a test can compare against a fixed, ordered
// list.
QStringList visibleMarkers(QWidget& dialog)
{
    QStringList names;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->objectName().endsWith(QLatin1String("Marker")) && !label->isHidden())
            names << label->objectName();
    }
    names.sort();
    return names;
}

// The state combo is set by text; if findText finds no match it returns -1, and
// setCurrentIndex(-1) leaves no state chosen.
void fillValid(QWidget& dialog)
{
    const PayerFields f = validPayerFields();
    type(dialog, "name", f.name);
    type(dialog, "abn", f.abn);
    type(dialog, "address1", f.address1);
    type(dialog, "suburb", f.suburb);
    type(dialog, "postcode", f.postcode);
    type(dialog, "contact", f.contact);
    type(dialog, "phone", f.phone);
    auto* state = dialog.findChild<QComboBox*>(QStringLiteral("state"));
    ASSERT_NE(state, nullptr);
    state->setCurrentIndex(state->findText(f.state));
}

// A new dialog starts with no state chosen and branch "001". After Save, the live file must equal
// a fresh write of the whole payer map, not just the new entry.
TEST(PayerDialogs, AddPayerSavesTheTypedEntry)
{
    PayerWorld w;
    CAddPayer dialog(w.context);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Quillastrand - Payer List - Add Payer"));
    EXPECT_TRUE(dialog.findChild<QPushButton*>(QStringLiteral("loadFromOriginal"))->isHidden());
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("branch"))->currentText(), QStringLiteral("001"));
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("state"))->currentIndex(), -1);
    EXPECT_FALSE(shown(dialog, "abn").isNull());
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("abn"))->toolTip(),
        QStringLiteral("Enter Payer's ABN/WPN in this format XX XXX XXX XXX"));
    fillValid(dialog);
    click(dialog, "save");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(w.context.payers.contains(kAcmeKey));
    EXPECT_EQ(w.context.payers.at(kAcmeKey).state, QStringLiteral("NT"));
    EXPECT_EQ(w.liveBytes(), WritePayerList(w.context.payers));
}

// A refused Save leaves the dialog open and stores nothing, yet it still tidies the fields it
// shows: spaces in the name are collapsed and trimmed, country is upper-cased and the ABN is
// grouped. Markers appear only for phone and country. The second Save passes with country emptied,
// so an empty country is accepted.
TEST(PayerDialogs, AddPayerMarksRefusedFieldsAndStaysOpen)
{
    PayerWorld w;
    CAddPayer dialog(w.context);
    dialog.show();
    fillValid(dialog);
    type(dialog, "name", QStringLiteral("  Acme   Pty "));
    type(dialog, "phone", QString());
    type(dialog, "country", QStringLiteral("aus"));
    click(dialog, "save");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(visibleMarkers(dialog), (QStringList { QStringLiteral("countryMarker"), QStringLiteral("phoneMarker") }));
    EXPECT_EQ(shown(dialog, "name"), QStringLiteral("Acme Pty"));
    EXPECT_EQ(shown(dialog, "country"), QStringLiteral("AUS"));
    EXPECT_EQ(shown(dialog, "abn"), QStringLiteral("51 824 753 556"));
    EXPECT_TRUE(w.context.payers.empty());

    type(dialog, "phone", QStringLiteral("08 8999 1234"));
    type(dialog, "country", QString());
    click(dialog, "save");
    EXPECT_TRUE(visibleMarkers(dialog).isEmpty());
    EXPECT_EQ(w.context.payers.size(), 1u);
}

// The load button is shown only when the report says it came from a lodgement file. Clicking it
// copies the original ABN (shown grouped) and state into the form.
TEST(PayerDialogs, AddPayerOffersTheImportedPayer)
{
    PayerWorld w;
    w.report().fromLodgementFile = QStringLiteral("Yes");
    w.report().origPayerAbn = QStringLiteral("51824753556");
    w.report().origPayerState = QStringLiteral("QLD");
    CAddPayer dialog(w.context);
    dialog.show();
    auto* load = dialog.findChild<QPushButton*>(QStringLiteral("loadFromOriginal"));
    ASSERT_FALSE(load->isHidden());
    load->click();
    EXPECT_EQ(shown(dialog, "abn"), QStringLiteral("51 824 753 556"));
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("state"))->currentText(), QStringLiteral("QLD"));
}

// Which entry the edit dialog opens is taken from the report's `payerJustAddedKey`.
TEST(PayerDialogs, EditPayerShowsTheEntry)
{
    PayerWorld w;
    w.context.payers = { { kAcmeKey, acmeEntry() } };
    w.writeLive(WritePayerList(w.context.payers));
    w.report().payerJustAddedKey = kAcmeKey;
    CEditPayer dialog(w.context);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Quillastrand - Payer List - Edit Payer"));
    EXPECT_EQ(shown(dialog, "abn"), QStringLiteral("51 824 753 556"));
    EXPECT_EQ(shown(dialog, "address2"), QStringLiteral("Level 2"));
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("state"))->currentText(), QStringLiteral("NT"));
    EXPECT_TRUE(dialog.findChild<QPushButton*>(QStringLiteral("loadFromOriginal"))->isHidden());
    type(dialog, "name", QStringLiteral("Acme Pty Ltd"));
    click(dialog, "save");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(w.context.payers.at(kAcmeKey).name, QStringLiteral("Acme Pty Ltd"));
}

// The report's `payerKey` decides which row starts ticked, even though that row sorts second.
TEST(PayerDialogs, PayerListTicksOneRowAtATime)
{
    PayerWorld w;
    w.writeLive(WritePayerList({ { kAcmeKey, acmeEntry() }, { kWpnKey, wpnEntry() } }));
    w.report().payerKey = kWpnKey;
    CPayerList dialog(w.context);
    dialog.show();
    CSortListCtrl* list = dialog.list();
    ASSERT_EQ(list->rowCount(), 2);
    // Sorted by Legal Name: "Acme..." before "Bee...".
    EXPECT_EQ(list->rowText(0, 0), kAcmeKey);
    EXPECT_EQ(list->rowText(0, 4), QStringLiteral("51 824 753 556"));
    EXPECT_TRUE(list->isChecked(1));
    EXPECT_FALSE(list->isChecked(0));
    // The user ticks Acme's box, as a click on it does.
    QAbstractItemModel* model = list->model();
    // Setting the check state through the model stands in for a click. Ticking one row must untick
    // the other, so at most one row is ticked.
    ASSERT_TRUE(model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_FALSE(list->isChecked(1));
    EXPECT_TRUE(list->isChecked(0));
    EXPECT_EQ(model->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);

    click(dialog, "selectForReport");
    EXPECT_EQ(w.report().payerKey, kAcmeKey);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(w.context.document.IsModified());
}

// The queued Yes answers the confirmation that Remove asks for. After removal the one remaining
// row is shown ticked.
TEST(PayerDialogs, PayerListRemoveAsksAndRefreshes)
{
    PayerWorld w;
    w.writeLive(WritePayerList({ { kAcmeKey, acmeEntry() }, { kWpnKey, wpnEntry() } }));
    w.report().payerKey = kWpnKey;
    CPayerList dialog(w.context);
    dialog.show();
    w.ui.answer(Answer::Yes);
    click(dialog, "remove");
    ASSERT_EQ(dialog.list()->rowCount(), 1);
    EXPECT_TRUE(dialog.list()->isChecked(0));
    EXPECT_EQ(w.report().payerNotInList, 2);
    click(dialog, "close");
    EXPECT_FALSE(dialog.isVisible());
}

// The details dialog shows the report's own payer fields, not a list entry. Closing it must raise
// no messages and must leave the document unmodified.
TEST(PayerDialogs, PayerDetailsShowsTheReportsPayerReadOnly)
{
    PayerWorld w;
    Report& r = w.report();
    r.payerName = QStringLiteral("Acme Pty Ltd");
    r.payerAbn = QStringLiteral("51824753556");
    r.payerBranch = QStringLiteral("001");
    CPayer dialog(w.context);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Quillastrand - Payer Details"));
    EXPECT_EQ(shown(dialog, "abn"), QStringLiteral("51 824 753 556"));
    EXPECT_TRUE(dialog.findChild<QLineEdit*>(QStringLiteral("name"))->isReadOnly());
    click(dialog, "close");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(w.ui.messages.empty());
    EXPECT_FALSE(w.context.document.IsModified());
}

// Where the file layer says the Payer List folder is on a network share
// and every read of its file comes cut short: Save shows within a second a
// window that names the folder and counts the seconds of the wait down,
// over the form, which takes no input meanwhile, while the program goes on
// answering; Cancel ends the wait within a second, with nothing written and
// the form open with what was typed.
TEST(PayerDialogs, AWaitForAWholeReadIsShownAndCancelKeepsTheFormOpen)
{
    using Clock = std::chrono::steady_clock;
    using namespace std::chrono_literals;
    // StaleSizeFiles is given the live path so its short reads apply to that file. Reporting a
    // network or user-space file system is what makes Save wait rather than fail at once.
    PayerWorldOf<QtUserInterface, StaleSizeFiles> w;
    const QByteArray list = WritePayerList({ { kWpnKey, wpnEntry() } });
    w.writeLive(list);
    w.files.livePath = w.livePath();
    w.files.reportKind(FileSystemKind::NetworkOrUserSpace);
    // Every read ends 3 to 5 bytes short of the file, so no read is ever whole. Read 0 gives
    // size-5, read 1 gives size-4, read 2 gives size-3, and read 3 gives size-5 again.
    w.files.cutAt = [&list](int read) { return list.size() - 5 + read % 3; };
    // A 25 s wait is far longer than the test's one-second bounds, so only Cancel can end it in
    // time. The expected wait text is built from the same duration.
    w.context.payerListRereadWait = 25s;

    CAddPayer dialog(w.context);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    fillValid(dialog);
    // Snapshots every line edit as "name=text", so the form can be compared after the keypress and
    // after Cancel.
    const auto typedTexts = [&dialog] {
        QStringList texts;
        for (const QLineEdit* edit : dialog.findChildren<QLineEdit*>())
            texts << edit->objectName() + u'=' + edit->text();
        return texts;
    };
    const QStringList typed = typedTexts();

    const auto waitWindow = []() -> QDialog* {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String("waitWindow") && window->isVisible())
                return qobject_cast<QDialog*>(window);
        }
        return nullptr;
    };
    std::optional<Clock::time_point> shownAt;
    std::optional<Clock::time_point> cancelledAt;
    QString firstText;
    bool modal = false;
    QStringList afterKey;
    int ticks = 0;
    QStringList boxes;
    // The timer must be started before the click, because `click` does not return until the wait
    // ends. Its ticks can only fire if the wait keeps the event loop running.
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // A message would say the wait ended by itself.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes << box->text();
            box->reject();
            return;
        }
        QDialog* wait = waitWindow();
        if (!wait)
            return;
        ++ticks;
        // On the first tick that finds the wait window, this records when it appeared, its text
        // and whether it is the active modal widget. It then sends X to the form to prove the form
        // takes no input.
        if (!shownAt) {
            shownAt = Clock::now();
            firstText = wait->findChild<QLabel*>(QStringLiteral("waitText"))->text();
            modal = QApplication::activeModalWidget() == wait;
            // A key for the form goes nowhere while the wait is on.
            QTest::keyClick(dialog.windowHandle(), Qt::Key_X);
            afterKey = typedTexts();
        } else if (!cancelledAt && Clock::now() - *shownAt > 500ms) {
            cancelledAt = Clock::now();
            wait->findChild<QPushButton*>(QStringLiteral("cancel"))->click();
        }
    });
    watch.start();
    const Clock::time_point clicked = Clock::now();
    click(dialog, "save");
    const Clock::time_point returned = Clock::now();
    watch.stop();

    ASSERT_TRUE(shownAt.has_value());
    EXPECT_LT(*shownAt - clicked, 1s);
    EXPECT_EQ(firstText, PayerListRereadText(w.dir.path(), 25s));
    EXPECT_TRUE(modal);
    EXPECT_EQ(afterKey, typed);
    // The program answered all the while: the watch ran through the wait.
    EXPECT_GE(ticks, 10);
    ASSERT_TRUE(cancelledAt.has_value());
    EXPECT_LT(returned - *cancelledAt, 1s);
    EXPECT_EQ(waitWindow(), nullptr);
    EXPECT_EQ(boxes, QStringList {});

    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(typedTexts(), typed);
    // Unchanged live bytes and a folder holding only the live file together show nothing was
    // written and no other file was left behind.
    EXPECT_EQ(w.liveBytes(), list);
    EXPECT_EQ(folderFiles(w.dir.path()), QStringList { kLivePayerListName });
    EXPECT_TRUE(w.context.payers.empty());
}

} // namespace
