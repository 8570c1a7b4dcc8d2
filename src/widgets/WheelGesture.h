#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QPointF>
#include <QPointer>

class QObject;
class QWheelEvent;
class QWidget;

// The mouse wheel over a drop-down list, date edit or spin box steps its
// value only while it has the keyboard focus that the user gave it, by a
// click in it or by Tab, Shift+Tab or a shortcut to it; the focus the
// program gives, such as the field a dialog opens in, does not count until
// the user clicks in the control. The window going to the back and a list's
// popup leave the choice as it was; the focus moving on ends it. Otherwise
// the wheel goes on to scroll what holds the control, and it never gives
// the control the focus. A turn keeps to what it started on: while it
// scrolls a form, a chosen control that slides under the resting pointer is
// scrolled past; it takes the wheel once the wheel has rested about a
// second or the pointer has moved onto it. The control gestures' filter
// hands it the events.
class WheelGesture
{
public:
    // The toolkit gives such a control the focus on a wheel turn over it;
    // once polished, it takes the focus from a click or Tab alone.
    static void polished(QObject* object);

    void focusCame(QWidget* widget, Qt::FocusReason reason);
    // A mouse button pressed over `watched`.
    void pressed(QObject* watched);
    // True when the turn is to scroll what holds `watched`, not step it: the
    // event is then ignored and goes on to the parents.
    bool scrollsPast(QObject* watched, const QWheelEvent& wheel);

private:
    void followTurn(QWidget* under, const QWheelEvent& wheel);
    void choose(QWidget* control);
    bool chosen(QWidget* control) const;

    // By window: the control there the user chose, while it keeps the focus.
    using ChosenControls = QHash<const QWidget*, QPointer<QWidget>>;
    ChosenControls m_chosen;
    // The wheel's turn: what it steps (none while it scrolls), in which
    // window, where the pointer stood at its last notch and since when.
    QPointer<QWidget> m_turnSteps;
    QPointer<QWidget> m_turnWindow;
    QPointF m_turnAt;
    QElapsedTimer m_sinceNotch;
};
