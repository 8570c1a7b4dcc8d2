// The date boxes of the payment summaries: one payee's, all payees' and the
// PS Date of Generate Files, typed as the table of the date rule has it.
// Whatever part the typing starts in, by a click or Tab, on whatever
// keyboard, and however the user leaves, the box shows the table's date just
// before (or the digits typed in place of a part's, where they make no whole
// value yet) and the dialog has the table's date.

#include "lodgement/PdfServices.h"
#include "lodgement/dialogs/CGenerate1.h"
#include "pdf/DateBoxKeys.h"
#include "pdf/PdfNamePattern.h"
#include "pdf/dialogs/AdviceName.h"
#include "pdf/dialogs/CGenSinglePay.h"
#include "report/AppContext.h"
#include "support/FaultyFileSystem.h"
#include "support/ScriptedUi.h"
#include "support/TypedKeys.h"
#include "widgets/DateTypingTable.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace
{

const QString kShown = QStringLiteral("dd/MM/yyyy");

struct DateBoxDialog {
    const char* name;
    std::function<std::unique_ptr<QDialog>(AppContext&, PdfNamePattern&)> open;
    const char* box;
    const char* ok; // the button that takes the date
    // The format OK writes the date in; null where the dialog keeps it in
    // its box.
    const char* written;
    bool asksForAFile; // OK asks for the file at once
};

const DateBoxDialog kDialogs[] = {
    { "single payee", [](AppContext& c, PdfNamePattern&) { return std::make_unique<CGenSinglePay>(c); }, "date",
        "okButton", "dd/MM/yyyy", true },
    { "all payees", [](AppContext& c, PdfNamePattern& p) { return std::make_unique<AdviceName>(c, p); }, "date",
        "selectFolderButton", "d/M/yyyy", false },
    { "Generate Files", [](AppContext& c, PdfNamePattern&) { return std::make_unique<CGenerate1>(c, noPdfServices()); },
        "psDate", "close", nullptr, false },
};

enum class Start { Click, Tab };
enum class Leave { Tab, Enter, Ok };

QDateTimeEdit::Section sectionOf(DatePart part)
{
    return part == DatePart::Month ? QDateTimeEdit::MonthSection
        : part == DatePart::Year   ? QDateTimeEdit::YearSection
                                   : QDateTimeEdit::DaySection;
}

std::string traceOf(const DateBoxDialog& dialog, Start start, Keyboard keyboard, Leave leave, const DateTypingRow& row)
{
    static const char* const parts[] = { "day", "month", "year" };
    return std::string(dialog.name) + ": " + row.keys + " over " + row.held + ", "
        + (start == Start::Click ? "a click on the " : "Tab to the ") + parts[int(row.from)] + ", " + nameOf(keyboard)
        + ", left by "
        + (leave == Leave::Tab          ? "Tab"
                : leave == Leave::Enter ? "Enter"
                                        : "OK");
}

class DateBoxesWidgetTest : public ::testing::Test
{
protected:
    // One row typed into one dialog's box; false when the platform makes no
    // window active.
    bool typeInto(const DateBoxDialog& kind, Start start, Keyboard keyboard, Leave leave, const DateTypingRow& row)
    {
        context.report().declarationDate.clear();
        if (kind.asksForAFile)
            ui.answerFile(std::nullopt);
        PdfNamePattern pattern;
        std::unique_ptr<QDialog> dialog = kind.open(context, pattern);
        auto* box = dialog->findChild<QDateEdit*>(QLatin1String(kind.box));
        EXPECT_NE(box, nullptr);
        if (!box)
            return true;
        box->setDate(tableDate(row.held));
        // Generate Files keeps its PS Date hidden: shown, it takes keys as
        // every date box does.
        box->setVisible(true);
        box->setEnabled(true);
        dialog->show();
        dialog->activateWindow();
        if (!QTest::qWaitForWindowActive(dialog.get()))
            return false;

        const QDateTimeEdit::Section part = sectionOf(row.from);
        if (start == Start::Click) {
            clickOnPart(*dialog, box, part);
        } else {
            tabInto(*dialog, box);
            for (int presses = 0; presses < int(row.from); ++presses)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        EXPECT_EQ(box->currentSection(), part);

        for (const QChar key : QString::fromLatin1(row.keys)) {
            if (const int editing = editingKeyOf(key))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(editing));
            else
                typeOn(keyboard, QApplication::focusWidget(), key);
        }
        const QDate kept = tableDate(row.kept);
        EXPECT_EQ(box->findChild<QLineEdit*>()->text().toStdString(), shownIn(row));

        auto* ok = dialog->findChild<QPushButton*>(QLatin1String(kind.ok));
        EXPECT_NE(ok, nullptr);
        switch (leave) {
        case Leave::Tab:
            tabOut(box);
            EXPECT_EQ(box->date().toString(kShown).toStdString(), row.kept);
            EXPECT_EQ(box->findChild<QLineEdit*>()->text().toStdString(), row.kept);
            QTest::mouseClick(ok, Qt::LeftButton);
            break;
        case Leave::Enter:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            break;
        case Leave::Ok:
            QTest::mouseClick(ok, Qt::LeftButton);
            break;
        }
        if (kind.written)
            EXPECT_EQ(context.report().declarationDate.toStdString(),
                kept.toString(QLatin1String(kind.written)).toStdString());
        else
            EXPECT_EQ(box->date().toString(kShown).toStdString(), row.kept);
        return true;
    }

    ScriptedUi ui;
    FaultyFileSystem files;
    AppContext context { ui, files };
};

TEST_F(DateBoxesWidgetTest, EachBoxKeepsTheDateOfTheTableHoweverItIsTypedAndLeft)
{
    for (const DateTypingRow& row : dateTypingTable()) {
        // A two-digit year is of the day the test runs: a row whose keys
        // come to another date on it is left out.
        if (typeRow(row, QDate::currentDate()) != typeRow(row, kTableToday))
            continue;
        for (const DateBoxDialog& kind : kDialogs)
            for (const Start start : { Start::Click, Start::Tab })
                for (const Keyboard keyboard : { Keyboard::English, Keyboard::German, Keyboard::Keypad })
                    for (const Leave leave : { Leave::Tab, Leave::Enter, Leave::Ok }) {
                        SCOPED_TRACE(traceOf(kind, start, keyboard, leave, row));
                        if (!typeInto(kind, start, keyboard, leave, row))
                            GTEST_SKIP() << "the platform makes no window active";
                    }
    }
    EXPECT_TRUE(ui.scriptUsedUp());
}

} // namespace
