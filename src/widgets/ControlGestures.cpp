#include "widgets/ControlGestures.h"

#include "widgets/DateBoxTyping.h"
#include "widgets/DateListsTyping.h"
#include "widgets/NumberListTyping.h"
#include "widgets/WheelGesture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace
{

// The drop-down list whose open popup this view is, if any.
QComboBox* listOfPopup(QObject* view)
{
    for (QObject* up = view->parent(); up; up = up->parent())
        if (auto* list = qobject_cast<QComboBox*>(up))
            return list->view() == view ? list : nullptr;
    return nullptr;
}

class ControlGestures : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
            WheelGesture::polished(watched);
            break;
        case QEvent::FocusIn:
            m_dateLists.focusCame(*watched);
            if (watched->isWidgetType())
                m_wheel.focusCame(static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event)->reason());
            break;
        case QEvent::FocusOut:
            m_dateBox.focusLeft(watched);
            // The keyboard left the window: the typing into lists ends.
            if (watched->isWidgetType() && static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason)
                m_dateLists.end();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The date typed is held before the mouse does anything with the box.
            m_dateBox.endIn(watched);
            // Any click, a list's drop-down opened or closed by it among them, ends the typing into lists.
            m_dateLists.end();
            m_wheel.pressed(watched);
            break;
        case QEvent::MouseButtonRelease:
            m_dateBox.mouseReleased(watched, *static_cast<QMouseEvent*>(event));
            break;
        case QEvent::Wheel:
            m_dateBox.endIn(watched);
            // Ignored, the turn goes on to the control's parents: the form scrolls.
            if (m_wheel.scrollsPast(watched, *static_cast<QWheelEvent*>(event))) {
                event->ignore();
                return true;
            }
            break;
        case QEvent::Paint:
            if (auto* list = qobject_cast<QComboBox*>(watched))
                return DrawListTextOnView(*list);
            break;
        case QEvent::ShortcutOverride:
            if (qobject_cast<QComboBox*>(watched) || qobject_cast<QAbstractItemView*>(watched))
                m_dateLists.shortcutPressed(*static_cast<QKeyEvent*>(event));
            break;
        case QEvent::KeyPress:
            if (auto* date = qobject_cast<QDateTimeEdit*>(watched))
                return m_dateBox.keyPressed(*date, *static_cast<QKeyEvent*>(event));
            if (auto* list = qobject_cast<QComboBox*>(watched))
                return typedIntoList(*list, nullptr, *static_cast<QKeyEvent*>(event));
            if (auto* view = qobject_cast<QAbstractItemView*>(watched))
                if (QComboBox* list = listOfPopup(view))
                    return typedIntoList(*list, view, *static_cast<QKeyEvent*>(event));
            break;
        default:
            break;
        }
        return false;
    }

private:
    // A key typed into a drop-down list, closed or open (`popup`): true
    // when handled here.
    bool typedIntoList(QComboBox& list, QAbstractItemView* popup, const QKeyEvent& key)
    {
        if (m_dateLists.keyTyped(list, popup, key))
            return true;
        switch (m_numberTyping.typed(list, popup, key)) {
        case NumberListTyping::Key::NotHandled:
            return false;
        case NumberListTyping::Key::Handled:
        case NumberListTyping::Key::Refused:
            return true;
        case NumberListTyping::Key::Full:
            // Past its longest number, in a list of no date's.
            QApplication::beep();
            return true;
        }
        return false;
    }

    WheelGesture m_wheel;
    DateBoxTyping m_dateBox;
    NumberListTyping m_numberTyping;
    DateListsTyping m_dateLists { m_numberTyping };
};

} // namespace

void installControlGestures(QApplication& app)
{
    const QString name = QStringLiteral("controlGestures");
    if (app.findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* gestures = new ControlGestures(&app);
    gestures->setObjectName(name);
    app.installEventFilter(gestures);
    for (QWidget* widget : QApplication::allWidgets())
        WheelGesture::polished(widget);
}
