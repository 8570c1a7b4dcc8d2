// While the core waits for a lock, the program's windows are drawn again
// under the wait cursor; a wait the user may cancel stands in a window of
// its own; a message stands over the window the user works in.
#include "platform/dialogs/QtUserInterface.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

namespace
{

class PaintCounter : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// A window of the program on screen while the core waits.
class KeepWindowsDrawn : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(200, 100);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
    }

    QtUserInterface ui;
    PaintCounter window;
};

TEST_F(KeepWindowsDrawn, AWindowAskedToRepaintIsRepaintedUnderTheWaitCursor)
{

    const WaitCursor wait(ui);
    const int before = window.paints;
    window.update();
    ui.keepWindowsDrawn();
    EXPECT_GT(window.paints, before);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

// A reply or a timer that arrives during the wait runs only after it: it
// could open a dialog, or change where the shared file is, under the lock.
TEST_F(KeepWindowsDrawn, NothingQueuedRunsWhileTheCoreWaits)
{
    bool ran = false;
    QMetaObject::invokeMethod(qApp, [&ran] { ran = true; }, Qt::QueuedConnection);
    QTimer::singleShot(0, qApp, [&ran] { ran = true; });
    ui.keepWindowsDrawn();
    EXPECT_FALSE(ran);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
}

// The main window at the top left and a form of it moved far to the bottom
// right, as a user leaves them on a small screen.
class MessagePlace : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mainWindow.setGeometry(20, 20, 360, 220);
        form.setGeometry(420, 330, 360, 240);
        ui.setParentWindow(&mainWindow);
    }

    // Asks a question and reads where its box stood and what it was shown
    // over, then answers it.
    QRect askAndPlace(QWidget** over)
    {
        QRect place;
        *over = nullptr;
        std::function<void()> answer;
        answer = [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                QTimer::singleShot(10, answer);
                return;
            }
            place = box->frameGeometry();
            *over = box->parentWidget();
            box->reject();
        };
        QTimer::singleShot(0, answer);
        ui.message(QStringLiteral("Please correct all highlighted entries"), MessageButtons::Ok, MessageIcon::Warning);
        return place;
    }

    QtUserInterface ui;
    QWidget mainWindow;
    QDialog form { &mainWindow };
};

TEST_F(MessagePlace, AMessageIsCentredOverTheActiveWindow)
{
    const struct {
        const char* active;
        bool form;
    } cases[] = {
        { "a form of the main window", true },
        { "the main window", false },
    };
    mainWindow.show();
    form.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.active);
        QWidget& active = c.form ? static_cast<QWidget&>(form) : mainWindow;
        active.activateWindow();
        if (!QTest::qWaitForWindowActive(&active))
            GTEST_SKIP() << "the platform makes no window active";
        QWidget* over = nullptr;
        const QRect place = askAndPlace(&over);
        EXPECT_EQ(over, &active);
        const QPoint offCentre = place.center() - active.frameGeometry().center();
        EXPECT_LE(offCentre.manhattanLength(), 4)
            << "the box stood at " << place.x() << "," << place.y() << " " << place.width() << "x" << place.height();
    }
}

// With none of the program's windows active, as while another program has
// the keyboard or before the main window shows, the message goes over the
// main window.
TEST_F(MessagePlace, WithNoWindowActiveAMessageStandsOverTheMainWindow)
{
    if (QApplication::activeWindow())
        GTEST_SKIP() << "the platform made a window active";
    QWidget* over = nullptr;
    askAndPlace(&over);
    EXPECT_EQ(over, &mainWindow);
}

// A wait the user sees: a modal window with the core's text, under no wait
// cursor, while the program handles its events; its Cancel ends the wait at
// once, and once it is over the wait cursor is back.
TEST_F(KeepWindowsDrawn, AWaitWindowShowsTheTextHandlesEventsAndCancelEndsIt)
{
    const WaitCursor wait(ui);
    ui.showWait(QStringLiteral("Reading again: 3 seconds left."));
    auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), QStringLiteral("waitWindow"));
    EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
    const auto text = [window] { return window->findChild<QLabel*>(QStringLiteral("waitText"))->text(); };
    EXPECT_EQ(text(), QStringLiteral("Reading again: 3 seconds left."));
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);

    bool ran = false;
    QTimer::singleShot(0, qApp, [&ran] { ran = true; });
    EXPECT_TRUE(ui.waitAWhile(std::chrono::milliseconds(50)));
    EXPECT_TRUE(ran);
    ui.showWait(QStringLiteral("Reading again: 2 seconds left."));
    EXPECT_EQ(QApplication::activeModalWidget(), window);
    EXPECT_EQ(text(), QStringLiteral("Reading again: 2 seconds left."));

    QTimer::singleShot(50, window, [window] { window->findChild<QPushButton*>(QStringLiteral("cancel"))->click(); });
    QElapsedTimer took;
    took.start();
    EXPECT_FALSE(ui.waitAWhile(std::chrono::seconds(20)));
    EXPECT_LT(took.elapsed(), 5000);
    EXPECT_FALSE(ui.waitAWhile(std::chrono::seconds(20)));
    ui.endWait();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

} // namespace
