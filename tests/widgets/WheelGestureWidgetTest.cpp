// The wheel's rule, handed its events as the control gestures' filter hands
// them: a control steps on the wheel only once the user has chosen it, and a
// turn keeps to what it started on.

#include "widgets/WheelGesture.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

namespace
{

struct Window {
    QDialog dialog;
    QLineEdit* name = new QLineEdit(&dialog);
    QComboBox* list = new QComboBox(&dialog);
    QSpinBox* count = new QSpinBox(&dialog);

    Window()
    {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(name);
        layout->addWidget(list);
        layout->addWidget(count);
        list->addItems({ QStringLiteral("01"), QStringLiteral("02") });
    }

    bool shown()
    {
        dialog.show();
        dialog.activateWindow();
        return QTest::qWaitForWindowActive(&dialog);
    }
};

// Whether a notch over `control` as the window system sends it, the pointer
// at `at` of the control, scrolls past it.
bool notchScrollsPast(WheelGesture& wheel, QWidget* control, QPoint at = {})
{
    const QPoint place = at.isNull() ? control->rect().center() : at;
    QWheelEvent turn(QPointF(place), QPointF(control->mapToGlobal(place)), QPoint(), QPoint(0, 120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&turn);
    return wheel.scrollsPast(control, turn);
}

// The focus given to a control, and how it came.
void focus(WheelGesture& wheel, QWidget* control, Qt::FocusReason reason)
{
    control->setFocus(reason);
    wheel.focusCame(control, reason);
}

TEST(WheelGesture, AControlPolishedTakesTheFocusFromAClickOrTabAlone)
{
    QComboBox list;
    list.setFocusPolicy(Qt::WheelFocus);
    QLineEdit text;
    text.setFocusPolicy(Qt::WheelFocus);
    WheelGesture::polished(&list);
    WheelGesture::polished(&text);
    EXPECT_EQ(list.focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(text.focusPolicy(), Qt::WheelFocus);
}

// Only the focus the user gave counts: by Tab, Shift+Tab, a shortcut or a
// click; the focus the program gave counts once the user clicks in it.
TEST(WheelGesture, AControlStepsOnlyOnceTheUserChoseIt)
{
    Window w;
    if (!w.shown())
        GTEST_SKIP() << "the platform makes no window active";
    WheelGesture wheel;
    EXPECT_TRUE(notchScrollsPast(wheel, w.list));
    for (const Qt::FocusReason reason :
        { Qt::TabFocusReason, Qt::BacktabFocusReason, Qt::ShortcutFocusReason, Qt::MouseFocusReason }) {
        SCOPED_TRACE(int(reason));
        focus(wheel, w.name, Qt::TabFocusReason);
        focus(wheel, w.list, reason);
        EXPECT_FALSE(notchScrollsPast(wheel, w.list));
    }
    focus(wheel, w.name, Qt::TabFocusReason);
    focus(wheel, w.list, Qt::OtherFocusReason);
    EXPECT_TRUE(notchScrollsPast(wheel, w.list));
    wheel.pressed(w.list);
    EXPECT_FALSE(notchScrollsPast(wheel, w.list));
    // Not a control the wheel steps: the toolkit's own handling.
    EXPECT_FALSE(notchScrollsPast(wheel, w.name));
}

// The window going to the back and a list's popup keep the choice; the focus
// moving on ends it.
TEST(WheelGesture, TheChoiceOutlastsTheWindowGoingToTheBackNotTheFocusMovingOn)
{
    Window w;
    if (!w.shown())
        GTEST_SKIP() << "the platform makes no window active";
    WheelGesture wheel;
    focus(wheel, w.list, Qt::TabFocusReason);
    wheel.focusCame(w.list, Qt::ActiveWindowFocusReason);
    wheel.focusCame(w.list, Qt::PopupFocusReason);
    EXPECT_FALSE(notchScrollsPast(wheel, w.list));
    focus(wheel, w.count, Qt::OtherFocusReason);
    focus(wheel, w.list, Qt::OtherFocusReason);
    EXPECT_TRUE(notchScrollsPast(wheel, w.list));
}

// A turn that began scrolling, over no chosen control, scrolls on past the
// chosen control it reaches, until the wheel rests or the pointer moves.
TEST(WheelGesture, ATurnKeepsToWhatItStartedOn)
{
    Window w;
    if (!w.shown())
        GTEST_SKIP() << "the platform makes no window active";
    WheelGesture wheel;
    focus(wheel, w.list, Qt::TabFocusReason);
    // The pointer rests where the name stood; the list has slid under it.
    const QPoint resting = w.name->mapToGlobal(w.name->rect().center());
    EXPECT_FALSE(notchScrollsPast(wheel, w.name));
    EXPECT_TRUE(notchScrollsPast(wheel, w.list, w.list->mapFromGlobal(resting)));
    // The pointer moved onto it: a new turn, which steps it.
    EXPECT_FALSE(notchScrollsPast(wheel, w.list));
}

} // namespace
