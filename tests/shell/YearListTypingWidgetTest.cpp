// The year typed into Choose Year's list is the year it shows and OK keeps,
// a year of two digits as the year it stands for, or the list stays as it
// was, never another year that merely begins with the digits typed.

#include "platform/FileSystem.h"
#include "report/AppContext.h"
#include "shell/dialogs/YearDialogs.h"
#include "support/ControlWheel.h"
#include "support/ScriptedUi.h"
#include "support/TypeAheadTime.h"
#include "support/TypedKeys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace
{

struct YearListTyping : ::testing::Test {
    GenerousTypeAheadTime time;
};

TEST_F(YearListTyping, TheYearTypedIsTheYearShownAndKeptOrTheListStays)
{
    const struct {
        int held; // the year shown as the dialog opens, in a change of year; 0 for none
        const char* keys; // "<" is Backspace, "o" opens the drop-down and "\n" is its Enter
        const char* kept; // "" for no year: OK asks for one
    } cases[] = {
        { 0, "26", "2026" },
        { 0, "12", "2012" },
        { 0, "2019", "2019" },
        { 0, "2028", "" },
        { 2018, "2028", "2018" },
        { 2018, "09", "2018" },
        { 2018, "202", "2018" }, // three digits are no year
        { 0, "2019<", "" },
        { 0, "2019<8", "2018" },
        { 2018, "o26\n", "2026" },
        { 2018, "o2028\n", "2018" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.held) + " then " + c.keys);
        ScriptedUi ui;
        LocalFileSystem files;
        AppContext context { ui, files };
        if (c.held > 0) {
            context.report().yearChanged = c.held;
            context.report().reportYearNumber = c.held;
        }
        CDateSet1 dialog(context);
        if (!showActive(dialog))
            GTEST_SKIP() << "the platform makes no window active";
        auto* years = dialog.findChild<QComboBox*>(QStringLiteral("yearList"));
        ASSERT_NE(years, nullptr);
        ASSERT_EQ(years->currentText(), c.held > 0 ? QString::number(c.held) : QString());
        years->setFocus(Qt::TabFocusReason);
        for (const char key : std::string(c.keys)) {
            QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget()->focusWidget()
                                                                : QApplication::focusWidget();
            if (key == 'o') {
                years->showPopup();
                if (!QTest::qWaitForWindowExposed(years->view()->window()))
                    GTEST_SKIP() << "the platform shows no popup";
            } else if (key == '\n') {
                QTest::keyClick(target, Qt::Key_Return);
            } else if (key == '<') {
                sendKey(target, Qt::Key_Backspace);
            } else {
                sendKey(target, key, QString(QChar::fromLatin1(key)));
            }
        }
        EXPECT_EQ(years->currentText().toStdString(), c.kept);
        dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, *c.kept != '\0');
        EXPECT_EQ(context.report().reportYear.toStdString(), c.kept);
    }
}

} // namespace
