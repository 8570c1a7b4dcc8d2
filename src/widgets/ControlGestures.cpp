#include "widgets/ControlGestures.h"

#include "widgets/DateBoxTyping.h"
#include "widgets/GestureKeys.h"
#include "widgets/NumberListTypeAhead.h"
#include "widgets/WheelGesture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStringList>
#include <QVariant>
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

// The list of a date that a separator typed in `list` moves the keyboard
// to, kept by joinDateLists; an invalid value for a list of no date.
const char* const kNextDateList = "nextDateList";

QVariant nextDateList(const QComboBox& list)
{
    return list.property(kNextDateList);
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
            m_reachedBySeparator = nullptr;
            if (watched->isWidgetType())
                m_wheel.focusCame(static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event)->reason());
            break;
        case QEvent::FocusOut:
            m_dateBox.focusLeft(watched);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The date typed is held before the mouse does anything with the box.
            m_dateBox.endIn(watched);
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
        case QEvent::KeyPress:
            if (auto* date = qobject_cast<QDateTimeEdit*>(watched))
                return m_dateBox.keyPressed(*date, *static_cast<QKeyEvent*>(event));
            if (auto* list = qobject_cast<QComboBox*>(watched)) {
                if (isDateSeparator(*static_cast<QKeyEvent*>(event)) && nextDateList(*list).isValid())
                    return typedSeparatorIntoDateList(*list);
                return typedIntoNumberList(*list, nullptr, *static_cast<QKeyEvent*>(event));
            }
            if (auto* view = qobject_cast<QAbstractItemView*>(watched))
                if (QComboBox* list = listOfPopup(view))
                    return typedIntoNumberList(*list, view, *static_cast<QKeyEvent*>(event));
            break;
        default:
            break;
        }
        return false;
    }

private:
    // True when the key was a digit for a list of numbers, now handled.
    bool typedIntoNumberList(QComboBox& list, QAbstractItemView* popup, const QKeyEvent& key)
    {
        const QString text = key.text();
        if (list.isEditable() || text.size() != 1 || text.front() < u'0' || text.front() > u'9'
            || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        QStringList items;
        for (int i = 0; i < list.count(); ++i)
            items << list.itemText(i);
        if (!IsNumberList(items))
            return false;

        if (m_reachedBySeparator == &list)
            m_reachedBySeparator = nullptr;
        const bool inTime = m_typedInto == &list && m_sinceKey.isValid()
            && m_sinceKey.elapsed() <= QApplication::keyboardInputInterval();
        const NumberListTypeAhead chosen = NumberListTyped(items, inTime ? m_typed : QString(), text.front());
        m_typedInto = &list;
        m_typed = chosen.typed;
        m_sinceKey.start();
        if (chosen.index < 0)
            return true;
        if (popup) {
            // The popup's Enter or click chooses, as with any other key.
            popup->setCurrentIndex(list.model()->index(chosen.index, list.modelColumn(), list.rootModelIndex()));
        } else if (chosen.index != list.currentIndex()) {
            list.setCurrentIndex(chosen.index);
            emit list.activated(chosen.index);
            emit list.textActivated(list.itemText(chosen.index));
        }
        return true;
    }

    // A separator typed in the day or the month list of a date moves the
    // keyboard on to the next list of that date, where the digits that follow
    // go; one typed right after another (a doubled separator), or in the
    // year, moves nowhere.
    bool typedSeparatorIntoDateList(QComboBox& list)
    {
        const auto next = nextDateList(list).value<QPointer<QComboBox>>();
        if (m_reachedBySeparator == &list || !next)
            return true;
        next->setFocus(Qt::TabFocusReason);
        m_reachedBySeparator = next;
        return true;
    }

    WheelGesture m_wheel;
    DateBoxTyping m_dateBox;
    // The list of a date the keyboard reached by a separator, while no digit
    // has been typed into it.
    QPointer<QComboBox> m_reachedBySeparator;
    QPointer<QComboBox> m_typedInto;
    QString m_typed;
    QElapsedTimer m_sinceKey;
};

} // namespace

void joinDateLists(QComboBox* day, QComboBox* month, QComboBox* year)
{
    day->setProperty(kNextDateList, QVariant::fromValue(QPointer<QComboBox>(month)));
    month->setProperty(kNextDateList, QVariant::fromValue(QPointer<QComboBox>(year)));
    year->setProperty(kNextDateList, QVariant::fromValue(QPointer<QComboBox>()));
}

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
