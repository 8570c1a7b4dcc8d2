// On a desktop, where the platform names Ctrl+Shift+Z alone as redo and an
// amount's context menu is a window of its own that takes the keyboard and
// the pointer while it is open: Ctrl+Y redoes in an amount as Ctrl+Shift+Z
// does, and opening the menu leaves the text as it is, so the menu's Undo
// takes back the last key.

#include "support/ContextMenu.h"
#include "support/XDesktop.h"
#include "widgets/DialogKit.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace
{

// As long as a test may run: a loaded desktop answers in its own time.
constexpr int kPatienceMs = 240 * 1000;

struct AmountOnADesktop : ::testing::Test {
    QDialog dialog;
    QLineEdit* amount = new QLineEdit(&dialog);
    QLineEdit* next = new QLineEdit(&dialog);

    void SetUp() override
    {
        const QString reason = XDesktop::unavailable();
        if (!reason.isEmpty())
            GTEST_SKIP() << reason.toStdString();
        auto* column = new QVBoxLayout(&dialog);
        column->addWidget(amount);
        column->addWidget(next);
        makeWholeDollars(amount, 8);
        dialog.resize(300, 120);
        dialog.show();
        dialog.activateWindow();
        if (!QTest::qWaitForWindowActive(&dialog, kPatienceMs))
            GTEST_SKIP() << "the platform makes no window active";
        amount->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == amount; }, kPatienceMs));
    }

    // The amount's context menu, opened by a right click and shown; none
    // where it never shows.
    QMenu* openedByRightClick()
    {
        // Through the window, as the window system clicks: the window makes the menu's event of it.
        QTest::mouseClick(dialog.windowHandle(), Qt::RightButton, Qt::NoModifier, amount->mapTo(&dialog, amount->rect().center()));
        QMenu* menu = nullptr;
        const bool shown = QTest::qWaitFor(
            [&menu] {
                menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                return menu && menu->windowHandle() && menu->windowHandle()->isExposed();
            },
            kPatienceMs);
        return shown ? menu : nullptr;
    }

    // A click on the menu's action `name`, enabled, and the menu gone.
    static void choose(QMenu* menu, const QString& name)
    {
        QAction* chosen = menuAction(menu, name);
        ASSERT_NE(chosen, nullptr);
        ASSERT_TRUE(chosen->isEnabled());
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(chosen).center());
        EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, kPatienceMs));
    }
};

TEST_F(AmountOnADesktop, CtrlYRedoesAsCtrlShiftZDoes)
{
    QTest::keyClicks(amount, QStringLiteral("12"));
    for (const Qt::KeyboardModifiers redo :
        { Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) }) {
        SCOPED_TRACE(redo == Qt::ControlModifier ? "Ctrl+Y" : "Ctrl+Shift+Z");
        QTest::keyClick(amount, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(amount->text().toStdString(), "1");
        QTest::keyClick(amount, redo == Qt::ControlModifier ? Qt::Key_Y : Qt::Key_Z, redo);
        EXPECT_EQ(amount->text().toStdString(), "12");
    }
}

TEST_F(AmountOnADesktop, TheContextMenusUndoTakesBackTheLastKey)
{
    QTest::keyClicks(amount, QStringLiteral("55,000"));
    QTest::keyClick(amount, Qt::Key_Backspace);
    ASSERT_EQ(amount->text().toStdString(), "55,00");
    QMenu* menu = openedByRightClick();
    ASSERT_NE(menu, nullptr) << "no context menu shows";
    EXPECT_EQ(amount->text().toStdString(), "55,00");
    choose(menu, QLineEdit::tr("&Undo"));
    EXPECT_EQ(amount->text().toStdString(), "55,000");

    // Leaving keeps the text on view.
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == amount; }, kPatienceMs));
    QTest::keyClick(amount, Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == next; }, kPatienceMs));
    EXPECT_EQ(amount->text().toStdString(), "55000");

    // A comma still awaiting its digits stays while the menu is open, and
    // the keys after its Undo go on from the text on view.
    amount->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == amount; }, kPatienceMs));
    QTest::keyClicks(amount, QStringLiteral("1,2"));
    ASSERT_EQ(amount->text().toStdString(), "1,2");
    menu = openedByRightClick();
    ASSERT_NE(menu, nullptr) << "no context menu shows";
    EXPECT_EQ(amount->text().toStdString(), "1,2");
    choose(menu, QLineEdit::tr("&Undo"));
    EXPECT_EQ(amount->text().toStdString(), "1,");
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == amount; }, kPatienceMs));
    QTest::keyClicks(amount, QStringLiteral("234"));
    EXPECT_EQ(amount->text().toStdString(), "1,234");
}

} // namespace
