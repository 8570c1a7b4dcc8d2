/*
 * Tests the two date dialogs, AdviceName and CGenSinglePay, by driving their widgets and then
 * reading what they left in the shared report, the name pattern and the scripted user interface.
 * Each test builds its dialog on the fixture's AppContext, which is made from a ScriptedUi and a
 * FaultyFileSystem. The report stays in that context across a test's loop iterations, so loops
 * reset the fields they check before each dialog. A test whose OK asks for a file queues the
 * answer with answerFile before the click. The date-typing tests end by checking with scriptUsedUp
 * that every queued answer was taken.
 */
#include "pdf/DateBoxKeys.h"
#include "pdf/PdfNamePattern.h"
#include "pdf/dialogs/AdviceName.h"
#include "pdf/dialogs/CGenSinglePay.h"
#include "pdf/dialogs/PdfDialogs.h"
#include "platform/FileSystem.h"
#include "platform/dialogs/QtUserInterface.h"
#include "report/AppContext.h"
#include "support/FaultyFileSystem.h"
#include "support/ScriptedUi.h"
#include "widgets/ClippedText.h"
#include "widgets/DialogKit.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace
{

class PdfDialogsWidgetTest : public ::testing::Test
{
protected:
    // The members are built in declaration order, so ui and files already exist when context is
    // built from them; moving context above them would hand it unbuilt objects.
    PdfDialogsWidgetTest()
        : context(ui, files)
    {
    }

    // Looks a child up by object name. A missing one is recorded as a non-fatal failure that names
    // it, and null is returned; tests that go on to use the pointer check it first with ASSERT_NE
    // where they do.
    template <class T> static T* child(QDialog& dialog, const QString& name)
    {
        auto* found = dialog.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    // findChildren searches the whole widget tree, so labels inside nested layouts and group boxes
    // are counted too, and a text used twice appears twice.
    static QStringList labelTexts(QDialog& dialog)
    {
        QStringList texts;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            texts << label->text();
        return texts;
    }

    // The four pattern lists are named field1 to field4, so n = 3 finds the child "field3".
    static QComboBox* field(QDialog& dialog, int n)
    {
        return child<QComboBox>(dialog, QStringLiteral("field%1").arg(n));
    }

    ScriptedUi ui;
    FaultyFileSystem files;
    AppContext context;
};

// The ways out of a dialog other than its OK: each must count as Cancel.
struct WayOut {
    // Shown by SCOPED_TRACE, so a failure names the way out that was taken.
    const char* name;
    // Leaves the dialog without its OK. Afterwards the dialog must be hidden and its result
    // Rejected.
    std::function<void(QDialog&)> leave;
};

// Three ways out: the Cancel button, Escape sent to the dialog itself, and close(), which a window
// manager's close box also reaches.
const WayOut kWaysOut[] = {
    { "Cancel button", [](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("cancelButton"))->click(); } },
    { "Escape key",
        [](QDialog& d) {
            // sendEvent delivers the key synchronously, so the dialog has already reacted when
            // leave returns.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&d, &escape);
        } },
    { "window closed", [](QDialog& d) { d.close(); } },
};

// --- AdviceName --------------------------------------------------------------

TEST_F(PdfDialogsWidgetTest, AdviceNameOpensOnTodayWithTheDefaultPattern)
{
    // Whatever the last run chose, the dialog starts from the defaults.
    PdfNamePattern pattern;
    // Values from an earlier run, set so the test can show the dialog ignores them and opens on
    // its own defaults.
    pattern.text1 = QStringLiteral("Old");
    pattern.field1 = QStringLiteral("TFN");
    pattern.text2 = QStringLiteral("Kept");
    AdviceName dialog(context, pattern);

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Quillastrand - Payment Summaries"));
    auto* title = child<QLabel>(dialog, QStringLiteral("title"));
    EXPECT_EQ(title->text(), QStringLiteral("Payment Summaries"));
    // The title's font is fixed at 14 points and must also be larger than the dialog's own font.
    EXPECT_EQ(title->font().pointSize(), 14);
    EXPECT_GT(title->font().pointSizeF(), dialog.font().pointSizeF());

    auto* date = child<QDateEdit>(dialog, QStringLiteral("date"));
    EXPECT_EQ(date->date(), QDate::currentDate());
    EXPECT_TRUE(date->calendarPopup());

    EXPECT_EQ(child<QLineEdit>(dialog, QStringLiteral("text1"))->text(), QString());
    // Initial choice of each list by position: list 1 shows Payee_Name, lists 2 and 3 a blank, and
    // list 4 Year.
    const QStringList initialFields { QStringLiteral("Payee_Name"), QStringLiteral(" "), QStringLiteral(" "),
        QStringLiteral("Year") };
    // Every list offers the same items in this order. The single space stands for a blank field,
    // and the indices used in SelectFolderGivesTheShortDateAndThePartsAsTyped count from this
    // list.
    const QStringList items { QStringLiteral(" "), QStringLiteral("Payee_Type"), QStringLiteral("TFN"),
        QStringLiteral("Payee_Name"), QStringLiteral("Employee_No"), QStringLiteral("Year") };
    for (int n = 1; n <= 4; ++n) {
        QComboBox* list = field(dialog, n);
        ASSERT_NE(list, nullptr);
        // Not editable, so a field can hold only one of the listed items.
        EXPECT_FALSE(list->isEditable());
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->itemText(i);
        EXPECT_EQ(shown, items) << n;
        EXPECT_EQ(list->currentText(), initialFields.at(n - 1)) << n;
    }
    EXPECT_EQ(child<QLineEdit>(dialog, QStringLiteral("text2"))->text(), QStringLiteral("Payment_Summary"));

    const QStringList labels = labelTexts(dialog);
    for (const QString& text : { QStringLiteral("Date to be shown on Payment Summaries:"),
             QStringLiteral("Filename to use for Payment Summaries:"), QStringLiteral("Text"), QStringLiteral("Field"),
             QStringLiteral(".pdf"),
             QStringLiteral("There will be an underscore between each field. Fields can be left blank. Duplicate "
                            "filenames will have 00 to 05 appended to file name.") })
        EXPECT_TRUE(labels.contains(text)) << text.toStdString();
    // There are two text boxes and four fields, each with its own caption.
    EXPECT_EQ(labels.count(QStringLiteral("Text")), 2);
    EXPECT_EQ(labels.count(QStringLiteral("Field")), 4);

    auto* selectFolder = child<QPushButton>(dialog, QStringLiteral("selectFolderButton"));
    EXPECT_EQ(selectFolder->text(), QStringLiteral("Select Folder"));
    // Select Folder is the default button, so Enter in the dialog accepts it.
    EXPECT_TRUE(selectFolder->isDefault());
    EXPECT_EQ(child<QPushButton>(dialog, QStringLiteral("cancelButton"))->text(), QStringLiteral("Cancel"));
    // Opening the dialog alone does not mark the pattern cancelled.
    EXPECT_FALSE(pattern.cancelled);
}

TEST_F(PdfDialogsWidgetTest, AdviceNamePartsStandInOneRowInTheirOrder)
{
    PdfNamePattern pattern;
    AdviceName dialog(context, pattern);
    // fitWidthToTitle sizes the dialog before it is shown, and clippedTexts lists any label or box
    // text cut short. An empty list means every text fits.
    fitWidthToTitle(&dialog);
    dialog.show();
    EXPECT_EQ(clippedTexts(&dialog), QStringList());

    // The name's parts as they make the file name, left to right.
    const QList<QWidget*> parts { child<QLineEdit>(dialog, QStringLiteral("text1")), field(dialog, 1), field(dialog, 2),
        field(dialog, 3), field(dialog, 4), child<QLineEdit>(dialog, QStringLiteral("text2")) };
    QLabel* extension = nullptr;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text() == QStringLiteral(".pdf"))
            extension = label;
    ASSERT_NE(extension, nullptr);
    for (qsizetype i = 1; i < parts.size(); ++i) {
        // Each part starts at or right of the previous part's right edge and shares its vertical
        // centre, so the six stand in one row in file-name order.
        EXPECT_GE(parts.at(i)->x(), parts.at(i - 1)->geometry().right()) << i;
        EXPECT_EQ(parts.at(i)->geometry().center().y(), parts.at(0)->geometry().center().y()) << i;
    }
    EXPECT_GE(extension->x(), parts.last()->geometry().right());

    // The default last text shows whole, and the first text has as much room.
    auto* text2 = child<QLineEdit>(dialog, QStringLiteral("text2"));
    // The frame is drawn on both sides of the box, so it counts twice.
    const int frame = text2->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, text2);
    // The width needed is the text's advance plus both frames plus a 4 pixel margin; with an
    // advance of 100 and a frame of 2 that is 108.
    const int needed = QFontMetrics(text2->font()).horizontalAdvance(text2->text()) + 2 * frame + 4;
    EXPECT_GE(text2->width(), needed);
    EXPECT_GE(parts.first()->width(), needed);
}

TEST_F(PdfDialogsWidgetTest, SelectFolderGivesTheShortDateAndThePartsAsTyped)
{
    // Starts at No so the test can see that Select Folder sets it to Yes.
    context.report().pdfFilePerPayee = QStringLiteral("No");
    PdfNamePattern pattern;
    // Set before opening, to show that accepting clears it; expected leaves cancelled at its
    // default.
    pattern.cancelled = true;
    AdviceName dialog(context, pattern);
    dialog.show();

    child<QDateEdit>(dialog, QStringLiteral("date"))->setDate(QDate(2018, 7, 1));
    // Spaces and the underscore are kept exactly as typed.
    child<QLineEdit>(dialog, QStringLiteral("text1"))->setText(QStringLiteral(" Acme_ "));
    // Indices into the item list: 2 is TFN, 1 is Payee_Type, 4 is Employee_No and 0 is the blank "
    // ".
    field(dialog, 1)->setCurrentIndex(2);
    field(dialog, 2)->setCurrentIndex(1);
    field(dialog, 3)->setCurrentIndex(4);
    field(dialog, 4)->setCurrentIndex(0);
    child<QLineEdit>(dialog, QStringLiteral("text2"))->setText(QStringLiteral("PS 2018 "));
    child<QPushButton>(dialog, QStringLiteral("selectFolderButton"))->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    // All payees get the short date, d/M/yyyy with no padding, so 1 July 2018 becomes 1/7/2018.
    EXPECT_EQ(context.report().declarationDate, QStringLiteral("1/7/2018"));
    EXPECT_EQ(context.report().pdfFilePerPayee, QStringLiteral("Yes"));
    PdfNamePattern expected;
    expected.text1 = QStringLiteral(" Acme_ ");
    expected.field1 = QStringLiteral("TFN");
    expected.field2 = QStringLiteral("Payee_Type");
    expected.field3 = QStringLiteral("Employee_No");
    expected.field4 = QStringLiteral(" ");
    expected.text2 = QStringLiteral("PS 2018 ");
    EXPECT_EQ(pattern, expected);
    // Select Folder accepts without asking the scripted interface for a file or showing it any
    // message.
    EXPECT_TRUE(ui.fileRequests.empty());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PdfDialogsWidgetTest, AdviceNameLeftAnyOtherWayIsCancelled)
{
    for (const WayOut& way : kWaysOut) {
        SCOPED_TRACE(way.name);
        // Reset on each pass because the report lives in the fixture and outlasts each dialog.
        context.report().declarationDate = QStringLiteral("30/06/2018");
        context.report().pdfFilePerPayee = QStringLiteral("No");
        PdfNamePattern pattern = PdfNamePattern::defaults();
        AdviceName dialog(context, pattern);
        dialog.show();
        // Typed text that no way out may write back into the pattern.
        child<QLineEdit>(dialog, QStringLiteral("text1"))->setText(QStringLiteral("Typed"));
        way.leave(dialog);

        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_TRUE(pattern.cancelled);
        // The default first text is empty, so the text typed into the box was not kept.
        EXPECT_EQ(pattern.text1, QString());
        EXPECT_EQ(context.report().declarationDate, QStringLiteral("30/06/2018"));
        EXPECT_EQ(context.report().pdfFilePerPayee, QStringLiteral("No"));
    }
}

TEST_F(PdfDialogsWidgetTest, AdviceNameHelpButtonOpensHelpAndThereIsNoF1)
{
    PdfNamePattern pattern;
    AdviceName dialog(context, pattern);
    child<QPushButton>(dialog, QStringLiteral("helpButton"))->click();
    // Help goes through the interface as one URL, the context's help address.
    EXPECT_EQ(ui.urlsOpened, QStringList { context.helpUrl() });
    // No QShortcut child exists, so F1 is not bound in this dialog.
    EXPECT_EQ(dialog.findChild<QShortcut*>(), nullptr);
    EXPECT_FALSE(pattern.cancelled);
}

// --- CGenSinglePay -----------------------------------------------------------

TEST_F(PdfDialogsWidgetTest, SinglePayOpensOnTodayWithItsNotes)
{
    // Unlike AdviceName, this dialog has an OK button and binds help to F1 instead of a button.
    CGenSinglePay dialog(context);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Quillastrand - Generate Single Payment Summary"));
    auto* date = child<QDateEdit>(dialog, QStringLiteral("date"));
    EXPECT_EQ(date->date(), QDate::currentDate());
    EXPECT_TRUE(date->calendarPopup());

    const QStringList labels = labelTexts(dialog);
    for (const QString& text : { QStringLiteral("Date to be printed on this Payment Summary:"),
             QStringLiteral(
                 "Normally Payment Summaries for all Payees are generated at the end of the process using the "
                 "Generate Files button."),
             QStringLiteral(
                 "The Payment Summary button on the Payee List screen enables you to generate a single Payment "
                 "Summary for the selected Payee - should you need to.") })
        EXPECT_TRUE(labels.contains(text)) << text.toStdString();

    auto* ok = child<QPushButton>(dialog, QStringLiteral("okButton"));
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(child<QPushButton>(dialog, QStringLiteral("cancelButton"))->text(), QStringLiteral("Cancel"));

    // Sized and shown only after the texts are read, so that clippedTexts measures the laid-out
    // dialog.
    fitWidthToTitle(&dialog);
    dialog.show();
    EXPECT_EQ(clippedTexts(&dialog), QStringList());
}

TEST_F(PdfDialogsWidgetTest, SinglePayOkGivesThePaddedDateAndAsksForTheFile)
{
    // A real temporary folder, so the chosen path and the template path derived from it lie in a
    // folder that exists.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString chosen = joinPath(folder.path(), QStringLiteral("Smith.pdf"));
    // Queued before the click, since OK asks for the file straight away.
    ui.answerFile(chosen);

    CGenSinglePay dialog(context);
    dialog.show();
    child<QDateEdit>(dialog, QStringLiteral("date"))->setDate(QDate(2018, 7, 5));
    child<QPushButton>(dialog, QStringLiteral("okButton"))->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    // The save request offers Payment_Summary as the default name.
    EXPECT_EQ(ui.fileRequests.front().defaultName, QStringLiteral("Payment_Summary"));
    const Report& report = context.report();
    // The single summary gets the padded date dd/MM/yyyy, so 5 July 2018 becomes 05/07/2018.
    EXPECT_EQ(report.declarationDate, QStringLiteral("05/07/2018"));
    EXPECT_EQ(report.pdfOutputPath, chosen);
    // The template is tempps.pdf in the folder of the chosen file.
    EXPECT_EQ(report.pdfTemplatePath, joinPath(folder.path(), QStringLiteral("tempps.pdf")));
    EXPECT_EQ(report.pdfConfirmed, QStringLiteral("Yes"));
}

TEST_F(PdfDialogsWidgetTest, SinglePayClosesWithOkWhenTheSaveDialogIsCancelled)
{
    context.report().pdfConfirmed = QStringLiteral("Yes");
    // A cancelled save dialog is scripted as an empty answer.
    ui.answerFile(std::nullopt);
    CGenSinglePay dialog(context);
    dialog.show();
    child<QDateEdit>(dialog, QStringLiteral("date"))->setDate(QDate(2018, 7, 1));
    child<QPushButton>(dialog, QStringLiteral("okButton"))->click();

    // The dialog still closes as accepted and writes its date; only pdfConfirmed turns to No.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(context.report().declarationDate, QStringLiteral("01/07/2018"));
    EXPECT_EQ(context.report().pdfConfirmed, QStringLiteral("No"));
    // Shows the queued answer was taken, that is, OK did ask for a file.
    EXPECT_TRUE(ui.scriptUsedUp());
}

TEST_F(PdfDialogsWidgetTest, SinglePayLeftAnyOtherWayConfirmsNothing)
{
    for (const WayOut& way : kWaysOut) {
        SCOPED_TRACE(way.name);
        // An answer left from an earlier summary must not be taken for this one.
        Report& report = context.report();
        // Left at Yes from an earlier summary, to show that any way out resets it to No.
        report.pdfConfirmed = QStringLiteral("Yes");
        report.declarationDate = QStringLiteral("30/06/2018");
        report.pdfOutputPath = QStringLiteral("Earlier.pdf");
        CGenSinglePay dialog(context);
        dialog.show();
        way.leave(dialog);

        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(report.pdfConfirmed, QStringLiteral("No"));
        EXPECT_EQ(report.declarationDate, QStringLiteral("30/06/2018"));
        EXPECT_EQ(report.pdfOutputPath, QStringLiteral("Earlier.pdf"));
        // Leaving without OK never asks for a file.
        EXPECT_TRUE(ui.fileRequests.empty());
    }
}

TEST_F(PdfDialogsWidgetTest, SinglePayF1OpensHelp)
{
    CGenSinglePay dialog(context);
    // The dialog's only shortcut is expected to be F1.
    auto* f1 = dialog.findChild<QShortcut*>();
    ASSERT_NE(f1, nullptr);
    EXPECT_EQ(f1->key(), QKeySequence(Qt::Key_F1));
    // Emitting activated directly stands for the key press, without needing focus.
    emit f1->activated();
    EXPECT_EQ(ui.urlsOpened, QStringList { context.helpUrl() });
    // Help is reached only through F1; the dialog has no help button.
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("helpButton")), nullptr);
}

// --- A date typed into the box ------------------------------------------------

// The dialogs that print a date: a single payee's summary and all payees',
// each with the way its OK writes the date.
struct DateDialog {
    // Shown by SCOPED_TRACE.
    const char* name;
    // Builds the dialog on the given context. Only AdviceName uses the pattern.
    std::function<std::unique_ptr<QDialog>(AppContext&, PdfNamePattern&)> open;
    // Object name of the button that accepts this dialog.
    const char* okButton;
    QString written; // the format of the date OK writes
    bool asksForAFile; // OK asks for the file at once
};

// A single payee is accepted through OK, which writes dd/MM/yyyy and asks for a file; all payees
// are accepted through Select Folder, which writes d/M/yyyy and asks for none.
const DateDialog kDateDialogs[] = {
    { "single payee", [](AppContext& c, PdfNamePattern&) { return std::make_unique<CGenSinglePay>(c); }, "okButton",
        QStringLiteral("dd/MM/yyyy"), true },
    { "all payees", [](AppContext& c, PdfNamePattern& p) { return std::make_unique<AdviceName>(c, p); },
        "selectFolderButton", QStringLiteral("d/M/yyyy"), false },
};

// How the keyboard comes into the box, and how the user leaves it.
enum class Start { Tab, Click };
// Tab only moves focus on, so nothing is written and only the box's date is checked. Enter presses
// the default button, and ClickOk clicks the accepting button with the mouse; both write the
// report's date.
enum class Leave { Tab, Enter, ClickOk };

// Clicking the day part puts the cursor there with the day selected, as a Tab into the box does.
void clickOnDay(QDialog& dialog, QDateEdit* date)
{
    clickOnPart(dialog, date, QDateTimeEdit::DaySection);
}

// The box's display format. The tables' shown and held dates are written in it, with two-digit day
// and month.
const QString kShown = QStringLiteral("dd/MM/yyyy");

// Reads a date from the tables. The tables' texts all match kShown.
QDate dmy(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), kShown);
}

// A whole date typed, over the date the box showed, is the date the box
// holds once the user leaves it and the date OK writes, in any month the box
// showed; of a date not in the calendar, the keys that make it none are
// refused and the box keeps the date it shows.
TEST_F(PdfDialogsWidgetTest, AWholeDateTypedIntoTheBoxIsTheDateItHolds)
{
    // In each row the box first shows a date whose day is 11. Typing replaces it, and held is what
    // the box keeps after the user leaves.
    const struct {
        const char* shown; // the date the box showed
        const char* keys;
        // Texts that make no date keep the date shown: 31/06/2025 and 29/02/2025 both hold
        // 11/02/2026. Looser forms become whole dates: 14/07/25 becomes 14/07/2025, 3.6.24 becomes
        // 03/06/2024, and 14072025 becomes 14/07/2025.
        const char* held; // after the user left the box
    } typed[] = {
        { "11/02/2026", "30/06/2025", "30/06/2025" },
        { "11/02/2026", "31/07/2025", "31/07/2025" },
        { "11/02/2026", "29/02/2024", "29/02/2024" },
        { "11/06/2026", "31/07/2025", "31/07/2025" },
        { "11/04/2026", "31-12-2025", "31/12/2025" },
        { "11/02/2026", "14//07/2025", "14/07/2025" },
        { "11/02/2026", "14/07/25", "14/07/2025" },
        { "11/09/2026", "3.6.24", "03/06/2024" },
        { "11/02/2026", "31/06/2025", "11/02/2026" },
        { "11/02/2026", "29/02/2025", "11/02/2026" },
        { "11/12/2026", "14/07/2025", "14/07/2025" },
        { "11/12/2026", "1/7/2025", "01/07/2025" },
        { "11/12/2026", "14072025", "14/07/2025" },
        { "11/12/2026", "14-07-2025", "14/07/2025" },
        { "11/12/2026", "01/07/2025", "01/07/2025" },
        { "11/12/2026", "30/06/2024", "30/06/2024" },
        { "11/12/2026", "9.3.2024", "09/03/2024" },
    };
    // Ways of getting in and out of the box. Every row types with the keyboard; only the way into
    // the box and the way out of it differ.
    const struct {
        const char* name;
        Start start;
        Leave leave;
    } ways[] = {
        { "Tab in, Tab out", Start::Tab, Leave::Tab },
        { "click in, Tab out", Start::Click, Leave::Tab },
        { "Tab in, Enter", Start::Tab, Leave::Enter },
        { "Tab in, OK clicked", Start::Tab, Leave::ClickOk },
    };
    for (const DateDialog& kind : kDateDialogs) {
        for (const auto& way : ways) {
            for (const auto& t : typed) {
                SCOPED_TRACE(std::string(kind.name) + ", " + way.name + ", " + t.keys + " over " + t.shown);
                // Cleared so that the check reads what this dialog wrote, not what an earlier pass
                // left.
                context.report().declarationDate.clear();
                // An answer is queued only when OK runs and the dialog asks for a file. Queueing
                // it for a Tab pass would leave it unused and fail scriptUsedUp.
                if (kind.asksForAFile && way.leave != Leave::Tab)
                    ui.answerFile(std::nullopt);
                PdfNamePattern pattern;
                std::unique_ptr<QDialog> dialog = kind.open(context, pattern);
                auto* date = child<QDateEdit>(*dialog, QStringLiteral("date"));
                ASSERT_NE(date, nullptr);
                // Set before show, so the date counts as shown and not as typed.
                date->setDate(dmy(t.shown));
                dialog->show();
                dialog->activateWindow();
                // GTEST_SKIP returns from the whole test, skipping the remaining passes too, on a
                // platform that cannot give windows focus.
                if (!QTest::qWaitForWindowActive(dialog.get()))
                    GTEST_SKIP() << "the platform makes no window active";
                if (way.start == Start::Tab)
                    tabInto(*dialog, date);
                else
                    clickOnDay(*dialog, date);
                // Every shown date has day 11, so this proves both ways in select the day part
                // before the first key.
                EXPECT_EQ(date->findChild<QLineEdit*>()->selectedText(), QStringLiteral("11"));
                for (const QChar key : QString::fromLatin1(t.keys))
                    QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
                const QDate held = dmy(t.held);
                switch (way.leave) {
                case Leave::Tab:
                    tabOut(date);
                    // Compared as text in kShown, so a failure shows both dates readably.
                    EXPECT_EQ(date->date().toString(kShown).toStdString(), t.held);
                    break;
                case Leave::Enter:
                    // Return goes to the dialog's default button, which writes the date in the
                    // dialog's own format.
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                    EXPECT_EQ(
                        context.report().declarationDate.toStdString(), held.toString(kind.written).toStdString());
                    break;
                case Leave::ClickOk:
                    QTest::mouseClick(child<QPushButton>(*dialog, QLatin1String(kind.okButton)), Qt::LeftButton);
                    EXPECT_EQ(
                        context.report().declarationDate.toStdString(), held.toString(kind.written).toStdString());
                    break;
                }
            }
        }
    }
    // Every queued empty file answer was taken by an OK that asked for a file.
    EXPECT_TRUE(ui.scriptUsedUp());
}

// A dialog shown with its box on `shown`, active, or none when the platform
// makes no window active.
std::unique_ptr<QDialog> openOn(const DateDialog& kind, AppContext& context, PdfNamePattern& pattern, QDate shown)
{
    // Like the setup in the test above, but returns null instead of skipping, so the caller can
    // call GTEST_SKIP itself.
    std::unique_ptr<QDialog> dialog = kind.open(context, pattern);
    dialog->findChild<QDateEdit*>(QStringLiteral("date"))->setDate(shown);
    dialog->show();
    dialog->activateWindow();
    if (!QTest::qWaitForWindowActive(dialog.get()))
        return nullptr;
    return dialog;
}

// The date a box keeps for the text on view as the user leaves it: a part
// showing fewer digits than it holds (typed digits that make no whole value
// yet) keeps the part of the date `held`, and numbers that make no date
// (31/02) keep the date held.
QDate keptFor(const QString& onView, const QDate& held)
{
    // Splits on the separator. A text without exactly three parts gives an invalid date, which the
    // caller's ASSERT_TRUE reports.
    const QStringList parts = onView.split(u'/');
    if (parts.size() != 3)
        return {};
    // The held date's parts, in the same widths as kShown: two, two and four digits.
    const QString heldParts[] = { held.toString(QStringLiteral("dd")), held.toString(QStringLiteral("MM")),
        held.toString(QStringLiteral("yyyy")) };
    QStringList kept;
    for (int i = 0; i < 3; ++i)
        kept << (parts.at(i).size() < heldParts[i].size() ? heldParts[i] : parts.at(i));
    const QDate date = QDate::fromString(kept.join(u'/'), kShown);
    // A text that is no date, such as 31/04/2025, keeps the held date.
    return date.isValid() ? date : held;
}

// Whatever keys the user typed, the date on view as the user leaves the box
// is the date it keeps and OK writes, a part showing typed digits that make
// no whole value yet keeping the part held, and numbers that make no date
// the date held. While a refused key stands, its tip says so and leaving
// keeps the date held, or the whole date typed before a digit past it.
TEST_F(PdfDialogsWidgetTest, TheDateOnViewAsTheUserLeavesTheBoxIsTheDateKept)
{
    // Dates with day 11 or 12 in a short month, a 30-day month and a 31-day month, so that a day
    // typed may or may not fit the month still shown.
    const char* const shownDates[] = { "11/02/2026", "11/06/2026", "12/12/2026" };
    const struct {
        const char* keys;
        // Set for 30/06/20266: the fifth year digit is refused, yet the box keeps the whole date
        // 30/06/2026 typed before it.
        bool wholeBeforeARefusal = false; // kept as on view though a key after it is refused
    } typed[] = {
        { "30/06/20266", true }, // a digit too many
        { "30/06/202" }, // too few
        { "30/06/2" },
        { "31" }, // a day February lacks, the month still to come
        { "31/06/2026" }, // a day the month lacks
        { "31/04/2025" },
        { "13/13/2025" }, // month 13
        { "00/08/2025" }, // day 0
        { "29/02/2025" }, // 29/02 of a common year
        { "7" }, // a part alone
        { "14//07/2025" }, // a doubled separator
        { "30/06/2025" }, // a whole valid date
        { "3.6.24" },
    };
    for (const DateDialog& kind : kDateDialogs) {
        for (const Leave leave : { Leave::Tab, Leave::Enter, Leave::ClickOk }) {
            for (const char* shown : shownDates) {
                for (const auto& [keys, wholeBeforeARefusal] : typed) {
                    SCOPED_TRACE(std::string(kind.name) + ", left by "
                        + (leave == Leave::Tab          ? "Tab"
                                : leave == Leave::Enter ? "Enter"
                                                        : "OK")
                        + ", " + keys + " over " + shown);
                    context.report().declarationDate.clear();
                    if (kind.asksForAFile && leave != Leave::Tab)
                        ui.answerFile(std::nullopt);
                    PdfNamePattern pattern;
                    std::unique_ptr<QDialog> dialog = openOn(kind, context, pattern, dmy(shown));
                    if (!dialog)
                        GTEST_SKIP() << "the platform makes no window active";
                    auto* date = child<QDateEdit>(*dialog, QStringLiteral("date"));
                    tabInto(*dialog, date);
                    for (const QChar key : QString::fromLatin1(keys))
                        QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
                    const QString onView = date->findChild<QLineEdit*>()->text();
                    const auto* tip = date->findChild<QLabel*>(QStringLiteral("refusedKeyTip"));
                    // A visible tip marks that a key was refused. A tip that was never built
                    // counts as no refusal.
                    const bool refused = tip && tip->isVisible();
                    // While a refusal stands, the box keeps the date shown unless a whole date was
                    // typed before the refused key; otherwise the text on view decides the date,
                    // as keptFor reads it.
                    const QDate kept = refused && !wholeBeforeARefusal ? dmy(shown) : keptFor(onView, dmy(shown));
                    ASSERT_TRUE(kept.isValid()) << onView.toStdString();
                    switch (leave) {
                    case Leave::Tab:
                        tabOut(date);
                        EXPECT_EQ(date->date(), kept);
                        // After Tab the text is also rewritten in full in kShown, so a part left
                        // short is shown again as the held part.
                        EXPECT_EQ(date->findChild<QLineEdit*>()->text(), kept.toString(kShown));
                        break;
                    case Leave::Enter:
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                        EXPECT_EQ(context.report().declarationDate, kept.toString(kind.written));
                        break;
                    case Leave::ClickOk:
                        QTest::mouseClick(child<QPushButton>(*dialog, QLatin1String(kind.okButton)), Qt::LeftButton);
                        EXPECT_EQ(context.report().declarationDate, kept.toString(kind.written));
                        break;
                    }
                }
            }
        }
    }
    EXPECT_TRUE(ui.scriptUsedUp());
}

// Keys holding a whole date, typed after a click on the month or the year,
// are that date, not a month or a year.
TEST_F(PdfDialogsWidgetTest, AWholeDateTypedAfterAClickOnTheMonthOrTheYearIsThatDate)
{
    // Whole dates in three forms: padded, unpadded, and with dashes and a two-digit year.
    const struct {
        const char* keys;
        const char* held;
    } typed[] = {
        { "30/06/2025", "30/06/2025" },
        { "1/7/2025", "01/07/2025" },
        { "14-07-25", "14/07/2025" },
    };
    for (const DateDialog& kind : kDateDialogs) {
        // Entering at the month or the year part must not make the first digits count as a month
        // or a year.
        for (const QDateTimeEdit::Section part : { QDateTimeEdit::MonthSection, QDateTimeEdit::YearSection }) {
            for (const char* shown : { "11/02/2026", "11/04/2026" }) {
                for (const auto& t : typed) {
                    SCOPED_TRACE(std::string(kind.name) + ", " + t.keys + " over " + shown + " after a click on the "
                        + (part == QDateTimeEdit::MonthSection ? "month" : "year"));
                    context.report().declarationDate.clear();
                    // Enter is always used here, so every pass in which OK asks for a file needs
                    // an answer queued.
                    if (kind.asksForAFile)
                        ui.answerFile(std::nullopt);
                    PdfNamePattern pattern;
                    std::unique_ptr<QDialog> dialog = openOn(kind, context, pattern, dmy(shown));
                    if (!dialog)
                        GTEST_SKIP() << "the platform makes no window active";
                    auto* date = child<QDateEdit>(*dialog, QStringLiteral("date"));
                    clickOnPart(*dialog, date, part);
                    for (const QChar key : QString::fromLatin1(t.keys))
                        QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
                    // The box shows the typed date in kShown before Enter is pressed.
                    EXPECT_EQ(date->findChild<QLineEdit*>()->text().toStdString(), t.held);
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                    EXPECT_EQ(context.report().declarationDate, dmy(t.held).toString(kind.written));
                }
            }
        }
    }
    EXPECT_TRUE(ui.scriptUsedUp());
}

// --- Registration --------------------------------------------------------------

// Presses the named button of the first shown dialog of type Dialog once the
// modal loop runs; records whether one was shown.
template <class Dialog> void pressWhenShown(const QString& buttonName, bool& shown)
{
    // Queued, so it runs only once runDialog has entered the dialog's modal loop. A direct call
    // would run before any dialog existed.
    QMetaObject::invokeMethod(
        qApp,
        [buttonName, &shown] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                // Takes the first visible top-level widget of the type; one that is built but
                // hidden is passed over.
                if (auto* d = qobject_cast<Dialog*>(w); d && d->isVisible()) {
                    shown = true;
                    // The template keyword is needed because d's type depends on Dialog.
                    d->template findChild<QPushButton*>(buttonName)->click();
                    return;
                }
            }
        },
        Qt::QueuedConnection);
}

TEST_F(PdfDialogsWidgetTest, RegisteredByClassNameWithTheProgramsPattern)
{
    QtUserInterface qtUi;
    PdfNamePattern pattern;
    pattern.text2 = QStringLiteral("Earlier");
    // Registers both dialogs with the Qt interface under their class names, sharing this context
    // and pattern.
    registerPdfDialogs(qtUi, context, pattern);

    bool shown = false;
    pressWhenShown<AdviceName>(QStringLiteral("selectFolderButton"), shown);
    // The dialog is opened by its class name, and runDialog returns the result of the modal run as
    // an int.
    EXPECT_EQ(qtUi.runDialog(QStringLiteral("AdviceName")), int(QDialog::Accepted));
    EXPECT_TRUE(shown);
    // Select Folder with nothing changed leaves the default pattern, so the earlier text2 is
    // replaced.
    EXPECT_EQ(pattern, PdfNamePattern::defaults());
    // Today's date in the short d/M/yyyy form written by AdviceName.
    EXPECT_EQ(context.report().declarationDate, QDate::currentDate().toString(QStringLiteral("d/M/yyyy")));

    shown = false;
    pressWhenShown<CGenSinglePay>(QStringLiteral("cancelButton"), shown);
    EXPECT_EQ(qtUi.runDialog(QStringLiteral("CGenSinglePay")), int(QDialog::Rejected));
    EXPECT_TRUE(shown);
    // Leaving the single summary by Cancel sets pdfConfirmed to No.
    EXPECT_EQ(context.report().pdfConfirmed, QStringLiteral("No"));
}

} // namespace
