// What a payee form stores for an amount is what the user wrote: a text that
// is no whole number, an amount of 999999 or one outside 0..99,999,999 is
// refused by Save at that amount's own marker on every form, whatever
// "Ignore Warnings" says, and the stored record stays as it was. What the
// user pastes or an input method commits into an amount, a postcode or a
// Payee ID goes in whole or changes nothing.

#include "payees/PayeeFeiKit.h"
#include "payees/PayeeFrameTestKit.h"
#include "payees/StoredPayeeKit.h"
#include "payees/PayeePEN.h"
#include "payees/dialogs/CPayeeBus1.h"
#include "payees/dialogs/CPayeeDAS.h"
#include "payees/dialogs/CPayeeETP.h"
#include "payees/dialogs/CPayeeFEI.h"
#include "payees/dialogs/CPayeeINB.h"
#include "payees/dialogs/CPayeePEN.h"
#include "payees/dialogs/CPayeeSLS.h"
#include "support/ContextMenu.h"
#include "support/TypedKeys.h"
#include "widgets/DialogKit.h"
#include "widgets/AmountKeys.h"
#include "widgets/DigitsEntry.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <memory>
#include <vector>

namespace
{

constexpr qint32 kId = 8;


struct PayeeForm {
    const char* type;
    std::function<std::unique_ptr<QDialog>(AppContext&)> open;
    const char* amount; // the edit and marker name of one amount
    qint32 CCards::*member; // ... and the member that holds it
};

const PayeeForm kForms[] = {
    { "INB", [](AppContext& c) { return std::make_unique<CPayeeINB>(c); }, "lumpD", &CCards::lumpD },
    { "FEI", [](AppContext& c) { return std::make_unique<CPayeeFEI>(c); }, "gross", &CCards::gross },
    { "PEN", [](AppContext& c) { return std::make_unique<CPayeePEN>(c); }, "taxedElement", &CCards::gross },
    { "BUS", [](AppContext& c) { return std::make_unique<CPayeeBus1>(c); }, "gross", &CCards::gross },
    { "ETP", [](AppContext& c) { return std::make_unique<CPayeeETP>(c); }, "taxable", &CCards::taxable },
    { "SLS", [](AppContext& c) { return std::make_unique<CPayeeSLS>(c, nullptr); }, "taxFree", &CCards::taxFree },
    { "DAS", [](AppContext& c) { return std::make_unique<CPayeeDAS>(c, nullptr); }, "taxable", &CCards::taxable },
};

template <class T> T* child(QWidget& parent, const QString& name)
{
    T* widget = parent.findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
}

// A report holding the form's payee, saved once through its own form so
// the record is what that form stores; then opened again for editing.
struct EditedPayee {
    PayeeWorld w;
    CCards stored;
    std::unique_ptr<QDialog> dialog;

    explicit EditedPayee(const PayeeForm& form, const CCards& payee)
    {
        w.report().payees[kId] = payee;
        open(form);
        save();
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << w.ui.texts().join(u'|').toStdString();
        stored = w.report().payees.at(kId);
        open(form);
    }
    void open(const PayeeForm& form)
    {
        w.report().payeeMode = 0;
        w.context.currentPayee = w.report().payees.at(kId);
        w.context.currentPayeeKey = kId;
        dialog = form.open(w.context);
        dialog->show();
        QApplication::processEvents();
    }
    void save() { child<QPushButton>(*dialog, QStringLiteral("saveButton"))->click(); }
    QLineEdit* edit(const char* name) { return child<QLineEdit>(*dialog, QLatin1String(name) + QLatin1String("Edit")); }
    bool marked(const char* name)
    {
        auto* marker = child<QWidget>(*dialog, QLatin1String(name) + QLatin1String("ErrorMarker"));
        return marker && marker->isVisible();
    }
    void tickIgnoreWarnings()
    {
        auto* box = child<QCheckBox>(*dialog, QStringLiteral("ignoreWarningsBox"));
        if (box->isVisible() && !box->isChecked())
            box->click();
    }
};

// The edit's guard keeps such texts out; text set straight into the edit
// passes it, so this is Save's own defence.
TEST(PayeeAmountEntry, ATextThatIsNoWholeNumberIsRefusedAtItsFieldOnEveryForm)
{
    for (const PayeeForm& form : kForms) {
        SCOPED_TRACE(form.type);
        for (const char* text : { "12a00", "1,200", "1200.50", "$5", "5\u200c", "\U0001F600" }) {
            SCOPED_TRACE(text);
            EditedPayee p(form, storedPayee(kId, form.type));
            p.edit(form.amount)->setText(QString::fromUtf8(text));
            EXPECT_EQ(p.edit(form.amount)->text(), QString::fromUtf8(text));
            p.save();
            EXPECT_TRUE(p.dialog->isVisible());
            EXPECT_TRUE(p.marked(form.amount));
            p.tickIgnoreWarnings();
            p.save();
            EXPECT_TRUE(p.dialog->isVisible());
            EXPECT_TRUE(p.marked(form.amount));
            EXPECT_EQ(p.w.report().payees.at(kId), p.stored);
        }
    }
}

// Every check fails these amounts, so no form saves them with Checked "Yes".
TEST(PayeeAmountEntry, AStoredPlaceholderOrAmountOutOfRangeIsRefusedWithWarningsIgnored)
{
    for (const PayeeForm& form : kForms) {
        SCOPED_TRACE(form.type);
        for (const qint32 amount : { 999999, -5, 100000000 }) {
            SCOPED_TRACE(amount);
            EditedPayee p(form, storedPayee(kId, form.type));
            // As an import leaves it: the flag already "Yes".
            CCards imported = p.stored;
            imported.*form.member = amount;
            imported.ignoreWarnings = QStringLiteral("Yes");
            p.w.report().payees[kId] = imported;
            p.open(form);
            ASSERT_TRUE(child<QCheckBox>(*p.dialog, QStringLiteral("ignoreWarningsBox"))->isChecked());
            EXPECT_EQ(p.edit(form.amount)->text(), QString::number(amount));
            p.save();
            EXPECT_TRUE(p.dialog->isVisible());
            EXPECT_TRUE(p.marked(form.amount));
            auto* check999999 = child<QLabel>(*p.dialog, QStringLiteral("check999999Label"));
            EXPECT_EQ(check999999->isVisible(), amount == 999999);
            EXPECT_EQ(p.w.report().payees.at(kId), imported);

            // Mended, it saves.
            p.edit(form.amount)->setText(QStringLiteral("999998"));
            p.save();
            EXPECT_EQ(p.dialog->result(), QDialog::Accepted) << p.w.ui.texts().join(u'|').toStdString();
            EXPECT_EQ(p.w.report().payees.at(kId).*form.member, 999998);
        }
    }
}

// Twelve digits in an amount are too many for its field: that field's
// error is all Save says, on every form, with no amount warning worked out
// from a number the form could not read.
TEST(PayeeAmountEntry, AnAmountOfTwelveDigitsIsItsLengthErrorAloneOnEveryForm)
{
    for (const PayeeForm& form : kForms) {
        SCOPED_TRACE(form.type);
        EditedPayee p(form, storedPayee(kId, form.type));
        p.w.ui.messages.clear();
        p.edit(form.amount)->setText(QStringLiteral("123456789012"));
        p.save();
        EXPECT_TRUE(p.dialog->isVisible());
        EXPECT_EQ(p.w.ui.texts(),
            QStringList { QStringLiteral("Please correct all highlighted entries and press Save again.") });
        QStringList shown;
        for (const QWidget* marker : p.dialog->findChildren<QWidget*>()) {
            if ((marker->objectName().endsWith(QLatin1String("ErrorMarker"))
                    || marker->objectName().endsWith(QLatin1String("WarningMarker")))
                && marker->isVisible())
                shown << marker->objectName();
        }
        EXPECT_EQ(shown, QStringList { QLatin1String(form.amount) + QLatin1String("ErrorMarker") });
        EXPECT_EQ(p.w.report().payees.at(kId), p.stored);
    }
}

// A new payee's form of the type, shown, with its digits-only edits: the
// amount, the postcode and, but on a BUS form whose Payee ID takes any
// text, the Payee ID; each with the tips of a refused paste and character.
struct NewPayeeForm {
    struct DigitsEdit {
        QLineEdit* edit;
        QString cellsTip;
        QString characterTip;
    };
    PayeeWorld w;
    std::unique_ptr<QDialog> dialog;
    std::vector<DigitsEdit> edits;

    explicit NewPayeeForm(const PayeeForm& form)
    {
        w.report().payeeMode = 4;
        dialog = form.open(w.context);
        dialog->show();
        QApplication::processEvents();
        const auto edit = [this](const QString& name) { return child<QLineEdit>(*dialog, name); };
        edits.push_back({ edit(QLatin1String(form.amount) + QLatin1String("Edit")), kOneAmountTip, kWholeDollarsTip });
        edits.push_back({ edit(QStringLiteral("pCodeEdit")), kOneNumberTip, kDigitsOnlyTip });
        if (QLatin1String(form.type) != QLatin1String("BUS"))
            edits.push_back({ edit(QStringLiteral("payeeIdEdit")), kOneNumberTip, kDigitsOnlyTip });
    }
    static QLabel* tip(QLineEdit* edit) { return edit->findChild<QLabel*>(QStringLiteral("refusedKeyTip")); }
    static bool tipShown(QLineEdit* edit) { return tip(edit) && tip(edit)->isVisible(); }
};

// A spreadsheet copies a row of cells as "1200\t300" and a column as
// "1200\n300\n": pasted with Ctrl+V, neither is taken as 1200300.
TEST(PayeeAmountEntry, APasteOfTwoCellsIsRefusedWholeOnEveryForm)
{
    const struct {
        const char* clipboard;
        const char* text; // in an edit that was empty
        bool refused;
    } cases[] = {
        { "1200\t300", "", true },
        { "1200\n300\n", "", true },
        { "1200\r\n300\r\n", "", true },
        { "1200 \t 300", "", true },
        { "\t1200\t", "1200", false },
        { "1200\n", "1200", false },
        { "1200\r\n", "1200", false },
    };
    for (const PayeeForm& form : kForms) {
        SCOPED_TRACE(form.type);
        NewPayeeForm p(form);
        for (const NewPayeeForm::DigitsEdit& e : p.edits) {
            ASSERT_NE(e.edit, nullptr);
            SCOPED_TRACE(e.edit->objectName().toStdString());
            for (const auto& c : cases) {
                SCOPED_TRACE(c.clipboard);
                e.edit->clear();
                sendKey(e.edit, Qt::Key_End); // the user moves on: the tip goes
                QGuiApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
                pasteKey(e.edit);
                EXPECT_EQ(e.edit->text(), QString::fromLatin1(c.text));
                EXPECT_EQ(NewPayeeForm::tipShown(e.edit), c.refused);
                if (c.refused) {
                    EXPECT_EQ(NewPayeeForm::tip(e.edit)->text(), e.cellsTip);
                }
            }
        }
    }
}

// An input method that commits "é" in place of what it would replace, the
// last digit or the selection, leaves the field as it was, with the tip,
// also after a composition over the selection; a digit it commits goes in,
// even in a full postcode.
TEST(PayeeAmountEntry, ARefusedInputMethodCommitLeavesTheFieldAsItWasOnEveryForm)
{
    const QString digits = QStringLiteral("1234");
    for (const PayeeForm& form : kForms) {
        SCOPED_TRACE(form.type);
        NewPayeeForm p(form);
        for (const NewPayeeForm::DigitsEdit& e : p.edits) {
            ASSERT_NE(e.edit, nullptr);
            SCOPED_TRACE(e.edit->objectName().toStdString());
            QLineEdit* edit = e.edit;
            edit->setText(digits);
            edit->setCursorPosition(4);
            commitInput(edit, QStringLiteral("é"), -1, 1);
            EXPECT_EQ(edit->text(), digits);
            EXPECT_EQ(edit->cursorPosition(), 4);
            EXPECT_TRUE(NewPayeeForm::tipShown(edit));
            EXPECT_EQ(NewPayeeForm::tip(edit)->text(), e.characterTip);

            sendKey(edit, Qt::Key_End);
            edit->setSelection(2, 2);
            commitInput(edit, QStringLiteral("é"));
            EXPECT_EQ(edit->text(), digits);
            EXPECT_EQ(edit->selectionStart(), 2);
            EXPECT_EQ(edit->selectedText(), QStringLiteral("34"));
            EXPECT_TRUE(NewPayeeForm::tipShown(edit));

            sendKey(edit, Qt::Key_End);
            composeInput(edit, QStringLiteral("´"));
            commitInput(edit, QStringLiteral("é"), -1, 1);
            EXPECT_EQ(edit->text(), digits);
            EXPECT_EQ(edit->cursorPosition(), 4);

            edit->setSelection(2, 2);
            composeInput(edit, QStringLiteral("´"));
            EXPECT_EQ(edit->text(), digits);
            commitInput(edit, QStringLiteral("é"));
            EXPECT_EQ(edit->text(), digits);
            EXPECT_EQ(edit->selectedText(), QStringLiteral("34"));
            EXPECT_EQ(edit->cursorPosition(), 4);
            sendKey(edit, Qt::Key_End);

            commitInput(edit, QStringLiteral("5"), -1, 1);
            EXPECT_EQ(edit->text(), QStringLiteral("1235"));
        }
    }
}

// Amounts typed key by key into the real forms over a held 52000, as a
// user who reached the field with Tab, then saved by a click on Save (or
// by Enter): the amount stored is the whole dollars typed, never the cents
// run into them, never a sign dropped. 'K' is the German keypad's decimal
// key, which types ",".
TEST(PayeeAmountEntry, AmountsTypedWithCommasPointsAndMinusSaveTheirWholeDollars)
{
    const struct {
        const char* type;
        const char* amount; // the edit's name
        qint32 CCards::*member;
        const char* keys;
        qint32 saved;
        bool enter = false; // saved by Enter in the field
    } cases[] = {
        { "INB", "gross", &CCards::gross, "1234,56", 1234 },
        { "INB", "gross", &CCards::gross, "1,234", 1234 },
        { "INB", "gross", &CCards::gross, "1,234,567", 1234567 },
        { "INB", "gross", &CCards::gross, "1,234.50", 1234 },
        { "INB", "gross", &CCards::gross, "$1,234", 1234 },
        { "INB", "gross", &CCards::gross, "1 234", 1234 },
        { "INB", "gross", &CCards::gross, "1234,", 1234 },
        { "INB", "gross", &CCards::gross, "1234K56", 1234 },
        { "INB", "gross", &CCards::gross, "1234,56", 1234, true },
        { "INB", "taxWithheld", &CCards::taxWithheld, "12,34", 12 },
        { "INB", "taxWithheld", &CCards::taxWithheld, "1,23", 1 },
        { "INB", "taxWithheld", &CCards::taxWithheld, "1,2345", 12345 }, // the comma separated nothing
        { "INB", "lumpD", &CCards::lumpD, "-5", 52000 },
        { "BUS", "gross", &CCards::gross, "1234,56", 1234 },
        { "BUS", "gross", &CCards::gross, "1,234", 1234, true },
        { "BUS", "gross", &CCards::gross, "-5", 52000 },
        { "BUS", "taxWithheld", &CCards::taxWithheld, "12,34", 12 },
        { "ETP", "taxable", &CCards::taxable, "1,234.50", 1234 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.amount + " \"" + c.keys + "\"" + (c.enter ? " then Enter" : ""));
        const PayeeForm* form = std::find_if(std::begin(kForms), std::end(kForms),
            [&c](const PayeeForm& f) { return QLatin1String(f.type) == QLatin1String(c.type); });
        ASSERT_NE(form, std::end(kForms));
        CCards payee = storedPayee(kId, c.type);
        payee.*c.member = 52000;
        // The amounts' own warnings are not what this looks at.
        payee.ignoreWarnings = QStringLiteral("Yes");
        EditedPayee p(*form, payee);
        p.dialog->activateWindow();
        if (!QTest::qWaitForWindowActive(p.dialog.get()))
            GTEST_SKIP() << "the platform makes no window active";
        QLineEdit* edit = p.edit(c.amount);
        ASSERT_NE(edit, nullptr);
        ASSERT_EQ(edit->text(), QStringLiteral("52000"));
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(edit->selectedText(), QStringLiteral("52000"));
        typeAmountKeys(edit, c.keys);
        if (c.enter)
            QTest::keyClick(edit, Qt::Key_Return);
        else
            QTest::mouseClick(child<QPushButton>(*p.dialog, QStringLiteral("saveButton")), Qt::LeftButton);
        // What the field shows is what was stored.
        EXPECT_EQ(edit->text(), QString::number(c.saved));
        EXPECT_EQ(p.dialog->result(), QDialog::Accepted) << p.w.ui.texts().join(u'|').toStdString();
        EXPECT_EQ(p.w.report().payees.at(kId).*c.member, c.saved);
    }
}

// An INB payee whose gross is 52000. The amounts' own warnings are not
// what the tests of typing look at.
CCards inbPayeeOf52000()
{
    CCards payee = storedPayee(kId, "INB");
    payee.gross = 52000;
    payee.ignoreWarnings = QStringLiteral("Yes");
    return payee;
}

// The form's window made active and the keyboard put in its gross, as Tab
// puts it; nullptr where the platform makes no window active.
QLineEdit* typingIntoGross(EditedPayee& p)
{
    p.dialog->activateWindow();
    if (!QTest::qWaitForWindowActive(p.dialog.get()))
        return nullptr;
    QLineEdit* edit = p.edit("gross");
    if (edit)
        edit->setFocus(Qt::TabFocusReason);
    return edit;
}

// A payroll officer types 10,000 into the INB form's gross over a held
// 52000, puts the cursor right after the comma and types a 0, meaning
// 100,000: every digit stays, Ctrl+Z shows 10,000 again and Ctrl+Y 100000,
// and Save stores what the field shows.
TEST(PayeeAmountEntry, ADigitTypedInsideTheThousandsIsSavedWithEveryDigit)
{
    EditedPayee p(kForms[0], inbPayeeOf52000());
    QLineEdit* edit = typingIntoGross(p);
    if (!edit)
        GTEST_SKIP() << "the platform makes no window active";
    typeAmountKeys(edit, "10,000");
    typeAmountEditingKeys(edit, "LLL0");
    EXPECT_EQ(edit->text(), QStringLiteral("100000"));
    typeAmountEditingKeys(edit, "Z");
    EXPECT_EQ(edit->text(), QStringLiteral("10,000"));
    typeAmountEditingKeys(edit, "Y");
    EXPECT_EQ(edit->text(), QStringLiteral("100000"));
    QTest::mouseClick(child<QPushButton>(*p.dialog, QStringLiteral("saveButton")), Qt::LeftButton);
    EXPECT_EQ(edit->text(), QStringLiteral("100000"));
    EXPECT_EQ(p.dialog->result(), QDialog::Accepted) << p.w.ui.texts().join(u'|').toStdString();
    EXPECT_EQ(p.w.report().payees.at(kId).gross, 100000);
}

// A payroll officer types 55,000 into the INB form's gross over a held
// 52000 and corrects it to 5,500: Backspace with the cursor before the last
// zero, or Delete on the zero before it; or takes the Backspace back by the
// context menu's Undo. Or types 260,000 and takes one character back; or
// counts the characters on view back to a wrong one, presses Backspace for
// each and types the rest again. Each key takes one character on view, a
// comma too, the field shows the digits that stay, and Save stores what
// they make.
TEST(PayeeAmountEntry, ACorrectionInTheThousandsSavesTheDigitsOnView)
{
    const struct {
        const char* name;
        const char* typed;
        const char* keys; // after `typed`, as for typeAmountEditingKeys
        bool menuUndo;
        const char* shown; // before Save
        qint32 saved;
    } cases[] = {
        { "Backspace before the last zero", "55,000", "L<", false, "55,00", 5500 },
        { "Delete of the middle zero", "55,000", "LL>", false, "55,00", 5500 },
        { "Backspace at the end", "55,000", "<", false, "55,00", 5500 },
        { "Backspace, then the menu's Undo", "55,000", "<", true, "55,000", 55000 },
        { "Backspace at the end of 260,000", "260,000", "<", false, "260,00", 26000 },
        { "a tail typed again after six Backspaces", "260,000", "<<<<<<50,000", false, "250,000", 250000 },
        { "a tail typed again after five Backspaces", "56,000", "<<<<<5,000", false, "55,000", 55000 },
        { "a tail typed again after seven Backspaces", "$1,334,567", "<<<<<<<234,567", false, "1,234,567", 1234567 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditedPayee p(kForms[0], inbPayeeOf52000());
        QLineEdit* edit = typingIntoGross(p);
        if (!edit)
            GTEST_SKIP() << "the platform makes no window active";
        typeAmountKeys(edit, c.typed);
        typeAmountEditingKeys(edit, c.keys);
        if (c.menuUndo) {
            QMenu* menu = openContextMenu(edit);
            ASSERT_NE(menu, nullptr);
            ASSERT_TRUE(chooseFromMenu(menu, QLineEdit::tr("&Undo")));
        }
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
        QTest::mouseClick(child<QPushButton>(*p.dialog, QStringLiteral("saveButton")), Qt::LeftButton);
        EXPECT_EQ(edit->text(), QString::number(c.saved));
        EXPECT_EQ(p.dialog->result(), QDialog::Accepted) << p.w.ui.texts().join(u'|').toStdString();
        EXPECT_EQ(p.w.report().payees.at(kId).gross, c.saved);
    }
}

// Keys typed into an amount of the INB form over a held 52000, reached by
// Tab, then Save clicked, which leaves the field first: the keys of every
// sequence of up to three from "1", "2", ",", ".", Backspace ("<"), Delete
// (">"), Home ("H"), End ("E"), Ctrl+Z ("Z") and Ctrl+Y ("Y"), and the
// longer ones a user was seen to type. Whatever the editing keys and undo
// put on view (as the field's rules give it without a window), leaving
// shows the whole dollars the one rule reads from it and the thousands
// commas a change left short there, and Save stores what the field shows
// ("" is none, stored as 0).
TEST(PayeeAmountEntry, EditingKeysAndUndoLeaveAnAmountThatSaveStores)
{
    std::vector<std::string> sequences = everyKeySequence("12,.<>HEZY", 3);
    // "1,", Backspace, ".", Ctrl+Z brings back "1,"; a comma with no digit before it.
    for (const char* seen : { "1,<.Z", "1,<.Z234", "1,23H>E4", "12,34H>E5", "1,234Z", "1,2ZY3", "1,234HE5" })
        sequences.push_back(seen);
    CCards payee = storedPayee(kId, "INB");
    payee.lumpD = 52000;
    // The amounts' own warnings are not what this looks at.
    payee.ignoreWarnings = QStringLiteral("Yes");
    EditedPayee p(kForms[0], payee);
    std::string broken;
    for (const std::string& keys : sequences) {
        if (!p.dialog->isVisible())
            p.dialog->show();
        p.dialog->activateWindow();
        if (!QTest::qWaitForWindowActive(p.dialog.get()))
            GTEST_SKIP() << "the platform makes no window active";
        QLineEdit* edit = p.edit("lumpD");
        ASSERT_NE(edit, nullptr);
        // Set anew through another text, so nothing of the keys before comes back.
        edit->setText(QString());
        edit->setText(QStringLiteral("52000"));
        edit->setFocus(Qt::TabFocusReason);
        typeAmountEditingKeys(edit, keys);
        AmountBox box;
        box.edit = { QStringLiteral("52000"), 0, 5 };
        box.press(keys);
        const QString onView = edit->text();
        QTest::mouseClick(child<QPushButton>(*p.dialog, QStringLiteral("saveButton")), Qt::LeftButton);
        const QString shown = edit->text();
        const bool digits = std::all_of(shown.begin(), shown.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        const bool saved = p.dialog->result() == QDialog::Accepted && !p.dialog->isVisible();
        if (!digits || onView != box.edit.text
            || shown != ReadAmount(onView, AmountTyped::Ended, box.edit.thousands).dollars || !saved
            || p.w.report().payees.at(kId).lumpD != shown.toInt()) {
            broken = "\"" + keys + "\" shows " + onView.toStdString() + ", then " + shown.toStdString()
                + (saved ? ", stored " + std::to_string(p.w.report().payees.at(kId).lumpD)
                         : ", not saved: " + p.w.ui.texts().join(u'|').toStdString());
            break;
        }
        p.dialog->setResult(0);
    }
    EXPECT_EQ(broken, "") << "the first sequence that breaks it";
}

} // namespace
