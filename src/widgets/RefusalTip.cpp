/*
 * Shows a label styled as a tooltip just under a field to say why it refused a key, and passes any
 * click that lands on it to the widget beneath. StandingRefusal keeps one such tip, makes it again
 * when the field lies in another window, and hides it on request.
 */
#include "widgets/RefusalTip.h"

#include <QApplication>
#include <QMouseEvent>
#include <QToolTip>

RefusalTip::RefusalTip(QWidget* field)
    : QLabel(field, Qt::ToolTip | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("refusedKeyTip"));
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(4);
}

void RefusalTip::showUnder(const QWidget& field, const QString& text)
{
    setText(text);
    adjustSize();
    // Global coordinates are needed because the tip is its own tooltip window; it sits two pixels
    // below the field's bottom edge.
    move(field.mapToGlobal(QPoint(0, field.height() + 2)));
    show();
    raise();
}

void RefusalTip::passOn(QMouseEvent* event)
{
    const QPointF global = event->globalPosition();
    // Hiding first keeps widgetAt from finding the tip itself.
    hide();
    QWidget* under = QApplication::widgetAt(global.toPoint());
    if (!under || under == this)
        return;
    // A press focuses the widget beneath only when that widget takes focus from clicks, as a real
    // click would.
    if (event->type() == QEvent::MouseButtonPress && (under->focusPolicy() & Qt::ClickFocus)) {
        under->activateWindow();
        under->setFocus(Qt::MouseFocusReason);
    }
    QMouseEvent passed(
        event->type(), under->mapFromGlobal(global), global, event->button(), event->buttons(), event->modifiers());
    QCoreApplication::sendEvent(under, &passed);
}

void StandingRefusal::show(QWidget& field, const QString& text)
{
    // The tip belongs to the first field's window. Deleting it nulls the QPointer, so the next
    // line makes a new tip for this field.
    if (m_tip && m_tip->parentWidget()->window() != field.window())
        delete m_tip;
    if (!m_tip)
        m_tip = new RefusalTip(&field);
    m_tip->showUnder(field, text);
}

void StandingRefusal::hide()
{
    if (m_tip)
        m_tip->hide();
}
