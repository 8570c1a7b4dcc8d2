// On a desktop the main window opens where the program puts it, centred with
// the window manager's frame in the screen's free area: frame, menu, form
// and status bar all on the screen. What the X server shows is checked.

#include "shell/dialogs/CMainFrame.h"

#include "platform/FileSystem.h"
#include "report/AppContext.h"
#include "shell/ReportCommands.h"
#include "support/ScriptedUi.h"
#include "support/ShownWindow.h"
#include "support/TestProfile.h"
#include "support/XDesktop.h"

#include <QScreen>
#include <QStatusBar>

#include <cstdlib>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace
{

struct MainWindowOnADesktop : ::testing::Test {
    TestProfile profile;
    ScriptedUi ui;
    LocalFileSystem files;
    AppContext context { ui, files };
    std::unique_ptr<CMainFrame> frame;
    CSumbridge1App commands { context, [this] {
                                 if (frame)
                                     frame->RefreshView();
                             } };

    void SetUp() override
    {
        const QString reason = XDesktop::unavailable();
        if (!reason.isEmpty())
            GTEST_SKIP() << reason.toStdString();
    }
};

TEST_F(MainWindowOnADesktop, OpensCentredWithItsFrameWholeOnTheScreen)
{
    // As the program opens it.
    frame = std::make_unique<CMainFrame>(context, commands);
    frame->RefreshView();
    frame->centreOnScreen();
    frame->show();
    ASSERT_TRUE(settled(*frame)) << "the window manager did not frame the main window";

    const QRect available = frame->screen()->availableGeometry();
    const QRect shown = shownFrame(*frame);
    EXPECT_TRUE(available.contains(shown)) << "frame " << rectText(shown) << " on " << rectText(available);
    // Centred, give or take the rounding of an odd size, unless cut to the screen.
    if (shown.height() < available.height()) {
        EXPECT_LE(std::abs((shown.top() - available.top()) - (available.bottom() - shown.bottom())), 1)
            << rectText(shown) << " on " << rectText(available);
    }
    EXPECT_LE(std::abs((shown.left() - available.left()) - (available.right() - shown.right())), 1)
        << rectText(shown) << " on " << rectText(available);

    const std::optional<QPoint> origin = shownOrigin(*frame);
    ASSERT_TRUE(origin);
    const QStatusBar* status = frame->statusBar();
    ASSERT_TRUE(status->isVisible());
    const QRect bar(*origin + status->mapTo(frame.get(), QPoint(0, 0)), status->size());
    EXPECT_TRUE(available.contains(bar)) << "status bar at " << rectText(bar) << " on " << rectText(available);
}

} // namespace
