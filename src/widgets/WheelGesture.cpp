#include "widgets/WheelGesture.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QWheelEvent>
#include <QWidget>

namespace
{

// A control whose value the wheel steps: a drop-down list, or a spin box
// (date edits are spin boxes too).
bool stepsOnWheel(const QObject* object)
{
    return qobject_cast<const QComboBox*>(object) || qobject_cast<const QAbstractSpinBox*>(object);
}

// The drop-down list, date edit or spin box that `widget` is or lies in (the
// edit inside an editable list or a spin box), within its window.
QWidget* steppingControl(QWidget* widget)
{
    for (QWidget* up = widget; up && !up->isWindow(); up = up->parentWidget())
        if (stepsOnWheel(up))
            return up;
    return nullptr;
}

// How long the wheel rests before a turn counts as a new one. The notches of
// one turn come some tens of milliseconds apart, a few hundred when a hand
// scrolls down a long form in strokes; a user who means to step the control
// that came under the pointer waits longer than that, or moves the pointer
// onto it. Browsers keep a turn on what it scrolls for about as long.
constexpr qint64 kWheelRestMs = 1000;

} // namespace

void WheelGesture::polished(QObject* object)
{
    if (!stepsOnWheel(object))
        return;
    auto* control = static_cast<QWidget*>(object);
    if (control->focusPolicy() == Qt::WheelFocus)
        control->setFocusPolicy(Qt::StrongFocus);
}

// The user chooses a control by a click in it or by reaching it with the
// keyboard; the focus the program gives, a dialog's first field among it,
// does not count. The window's return to the front and a list's own popup
// leave the choice as it was; any other focus ends it.
void WheelGesture::focusCame(QWidget* widget, Qt::FocusReason reason)
{
    // A dialog as it shows tells its first field it has the focus with Tab's
    // reason, before the window has the keyboard: only real focus counts.
    if (!widget->hasFocus())
        return;
    QWidget* window = widget->window();
    QWidget* control = steppingControl(widget);
    switch (reason) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        if (control) {
            choose(control);
            return;
        }
        break;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        if (control && m_chosen.value(window) == control)
            return;
        break;
    default:
        break;
    }
    m_chosen.remove(window);
}

void WheelGesture::pressed(QObject* watched)
{
    // A click in the control that has the focus already, given by the program.
    if (watched->isWidgetType())
        if (QWidget* control = steppingControl(static_cast<QWidget*>(watched)); control && control->hasFocus())
            choose(control);
}

bool WheelGesture::scrollsPast(QObject* watched, const QWheelEvent& wheel)
{
    // The toolkit marks only the first widget a notch reaches, the one under
    // the pointer, as the window system's own.
    if (watched->isWidgetType() && wheel.spontaneous())
        followTurn(static_cast<QWidget*>(watched), wheel);
    return stepsOnWheel(watched) && !(chosen(static_cast<QWidget*>(watched)) && m_turnSteps.data() == watched);
}

// A turn keeps to what it started on: a form it scrolls goes on scrolling
// when a chosen control slides under the resting pointer. A new turn starts
// once the wheel has rested, the pointer has moved or the user has chosen a
// control, and steps the control under the pointer if chosen.
void WheelGesture::followTurn(QWidget* under, const QWheelEvent& wheel)
{
    const QPointF at = wheel.globalPosition();
    const bool goesOn = m_sinceNotch.isValid() && m_sinceNotch.elapsed() < kWheelRestMs
        && m_turnWindow == under->window() && (at - m_turnAt).manhattanLength() < QApplication::startDragDistance();
    if (!goesOn) {
        QWidget* control = steppingControl(under);
        m_turnSteps = control && chosen(control) ? control : nullptr;
        m_turnWindow = under->window();
    }
    // Measured from the last notch: the turn lasts while the wheel goes on.
    m_turnAt = at;
    m_sinceNotch.start();
}

void WheelGesture::choose(QWidget* control)
{
    m_sinceNotch.invalidate();
    // Windows closed since leave their entries empty.
    m_chosen.removeIf([](ChosenControls::iterator entry) { return entry.value().isNull(); });
    m_chosen.insert(control->window(), control);
}

bool WheelGesture::chosen(QWidget* control) const
{
    return control->hasFocus() && m_chosen.value(control->window()) == control;
}
