#include "widgets/ControlGestures.h"

#include "widgets/DateListsTyping.h"
#include "widgets/GestureKeys.h"
#include "widgets/NumberListTyping.h"
#include "widgets/TypedDate.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

namespace
{

// A control whose value the wheel steps: a drop-down list, or a spin box
// (date edits are spin boxes too).
bool stepsOnWheel(const QObject* object)
{
    return qobject_cast<const QComboBox*>(object) || qobject_cast<const QAbstractSpinBox*>(object);
}

// The toolkit gives such a control the focus on a wheel turn over it, before
// any filter sees the turn: it takes the focus from a click or Tab alone.
void takeNoFocusFromWheel(QObject* object)
{
    if (!stepsOnWheel(object))
        return;
    auto* control = static_cast<QWidget*>(object);
    if (control->focusPolicy() == Qt::WheelFocus)
        control->setFocusPolicy(Qt::StrongFocus);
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

// The drop-down list whose open popup this view is, if any.
QComboBox* listOfPopup(QObject* view)
{
    for (QObject* up = view->parent(); up; up = up->parent())
        if (auto* list = qobject_cast<QComboBox*>(up))
            return list->view() == view ? list : nullptr;
    return nullptr;
}

// The date edit whose own text box this is, if any.
QDateTimeEdit* dateEditOfText(QObject* object)
{
    auto* date = qobject_cast<QDateTimeEdit*>(object->parent());
    if (!date || !object->isWidgetType())
        return nullptr;
    return date->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly) == object ? date : nullptr;
}

// A date edit that shows day, month and year in that order, as every date
// of the program does: a whole date typed into it is decided by DateTyped.
bool takesTypedDates(const QDateTimeEdit& date)
{
    return date.sectionCount() == 3 && date.sectionAt(0) == QDateTimeEdit::DaySection
        && date.sectionAt(1) == QDateTimeEdit::MonthSection && date.sectionAt(2) == QDateTimeEdit::YearSection;
}

DatePart partOf(QDateTimeEdit::Section section)
{
    switch (section) {
    case QDateTimeEdit::MonthSection:
        return DatePart::Month;
    case QDateTimeEdit::YearSection:
        return DatePart::Year;
    default:
        return DatePart::Day;
    }
}

// The part the first digit typed goes to: the part selected, or the day
// when the whole date is.
DatePart typingStartsIn(QDateTimeEdit& date)
{
    const QLineEdit* text = date.findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    if (text && text->hasSelectedText() && text->selectedText() == text->text())
        return DatePart::Day;
    return partOf(date.currentSection());
}

void selectPart(QDateTimeEdit& date, DatePart part)
{
    const QDateTimeEdit::Section section = date.sectionAt(std::min(int(part), int(DatePart::Year)));
    date.setCurrentSection(section);
    date.setSelectedSection(section);
}

bool canHold(const QDateTimeEdit& box, const QDate& date)
{
    return date.isValid() && date >= box.minimumDate() && date <= box.maximumDate();
}

class ControlGestures : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
            takeNoFocusFromWheel(watched);
            break;
        case QEvent::FocusIn:
            m_dateLists.focusCame();
            m_numberTyping.focusCame(*watched);
            if (watched->isWidgetType())
                focusCame(static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event)->reason());
            break;
        case QEvent::FocusOut:
            if (watched == m_dateRun.box)
                settleDate();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The date typed is held before the mouse does anything with the box.
            endDateRunIn(watched);
            // A click in the control that has the focus already, given by the program.
            if (watched->isWidgetType())
                if (QWidget* control = steppingControl(static_cast<QWidget*>(watched)); control && control->hasFocus())
                    choose(control);
            break;
        case QEvent::MouseButtonRelease:
            // A plain click in a date, not a drag that selected text of its
            // own, selects the part clicked, as Tab does: what is typed next
            // replaces that part.
            if (QDateTimeEdit* date = dateEditOfText(watched); date
                && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
                && !static_cast<QLineEdit*>(watched)->hasSelectedText())
                date->setSelectedSection(date->currentSection());
            break;
        case QEvent::Wheel:
            endDateRunIn(watched);
            // The toolkit marks only the first widget a notch reaches, the one
            // under the pointer, as the window system's own.
            if (watched->isWidgetType() && event->spontaneous())
                followTurn(static_cast<QWidget*>(watched), *static_cast<QWheelEvent*>(event));
            // Ignored, the turn goes on to the control's parents: the form scrolls.
            if (stepsOnWheel(watched) && !(chosen(static_cast<QWidget*>(watched)) && m_turnSteps.data() == watched)) {
                event->ignore();
                return true;
            }
            break;
        case QEvent::KeyPress:
            if (auto* date = qobject_cast<QDateTimeEdit*>(watched))
                return typedIntoDate(*date, *static_cast<QKeyEvent*>(event));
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
    // The user chooses a control by a click in it or by reaching it with the
    // keyboard; the focus the program gives, a dialog's first field among
    // it, does not count. The window's return to the front and a list's own
    // popup leave the choice as it was; any other focus ends it.
    void focusCame(QWidget* widget, Qt::FocusReason reason)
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

    // A turn keeps to what it started on: a form it scrolls goes on scrolling
    // when a chosen control slides under the resting pointer. A new turn
    // starts once the wheel has rested, the pointer has moved or the user has
    // chosen a control, and steps the control under the pointer if chosen.
    void followTurn(QWidget* under, const QWheelEvent& wheel)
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

    void choose(QWidget* control)
    {
        m_sinceNotch.invalidate();
        // Windows closed since leave their entries empty.
        m_chosen.removeIf([](ChosenControls::iterator entry) { return entry.value().isNull(); });
        m_chosen.insert(control->window(), control);
    }

    bool chosen(QWidget* control) const { return control->hasFocus() && m_chosen.value(control->window()) == control; }

    // A key typed into a drop-down list, closed or open (`popup`): true
    // when handled here.
    bool typedIntoList(QComboBox& list, QAbstractItemView* popup, const QKeyEvent& key)
    {
        if (m_dateLists.typedSeparator(list, popup, key))
            return true;
        switch (m_numberTyping.typed(list, popup, key)) {
        case NumberListTyping::Key::NotHandled:
            return false;
        case NumberListTyping::Key::Handled:
            return true;
        case NumberListTyping::Key::Full:
            if (!m_dateLists.typedOn(list, popup, key))
                QApplication::beep();
            return true;
        }
        return false;
    }

    // A whole date typed is the date the user meant, whatever date the box
    // showed: "14/07/2025", "1/7/2025", "14-07-2025", "14072025", "14/07/25".
    // The keys from the first digit on are kept and decided by DateTyped
    // alone; the box shows the date they make so far and, once the user
    // leaves it, clicks in it, turns the wheel over it or presses any key
    // but a digit, a separator or Backspace, holds the date typed, or the
    // date it held before when the keys make none. A separator typed before
    // any digit moves on to the next part. True when the key is handled here.
    bool typedIntoDate(QDateTimeEdit& date, const QKeyEvent& key)
    {
        if (!takesTypedDates(date) || date.isReadOnly())
            return false;
        const bool typing = isDigitKey(key) || isDateSeparator(key);
        if (m_dateRun.box == &date) {
            if (typing) {
                m_dateRun.keys += key.text();
            } else if (key.key() == Qt::Key_Backspace && plainKey(key)) {
                // Backspace takes back the last key; past the first, the box
                // is as it was and its own Backspace comes back.
                m_dateRun.keys.chop(1);
                if (m_dateRun.keys.isEmpty()) {
                    const DateRun run = std::exchange(m_dateRun, {});
                    run.box->setDate(run.held);
                    selectPart(*run.box, run.from);
                    return true;
                }
            } else {
                settleDate();
                return false;
            }
            showDateRun();
            return true;
        }
        settleDate();
        if (isDigitKey(key)) {
            m_dateRun = { &date, date.date(), typingStartsIn(date), key.text() };
            showDateRun();
            return true;
        }
        if (isDateSeparator(key)) {
            const int next = date.currentSectionIndex() + 1;
            if (next > 0 && next < date.sectionCount())
                selectPart(date, DatePart(next));
            return true;
        }
        return false;
    }

    // Shows the date the keys typed so far make, the part the next digit
    // goes to selected; keys that make no date yet leave the date shown.
    void showDateRun()
    {
        QDateTimeEdit& box = *m_dateRun.box;
        const TypedDate typed = DateTyped(m_dateRun.held, m_dateRun.from, m_dateRun.keys);
        if (canHold(box, typed.date))
            box.setDate(typed.date);
        selectPart(box, typed.next);
    }

    // Ends the typing into a date: the box holds the date typed, or the one
    // it held before when the keys make none.
    void settleDate()
    {
        const DateRun run = std::exchange(m_dateRun, {});
        if (!run.box)
            return;
        const TypedDate typed = DateTyped(run.held, run.from, run.keys);
        run.box->setDate(canHold(*run.box, typed.date) ? typed.date : run.held);
    }

    // Ends the typing into the date `watched` is or lies in, if any.
    void endDateRunIn(QObject* watched)
    {
        if (m_dateRun.box && (watched == m_dateRun.box || dateEditOfText(watched) == m_dateRun.box))
            settleDate();
    }

    // By window: the control there the user chose, while it keeps the focus.
    using ChosenControls = QHash<const QWidget*, QPointer<QWidget>>;
    ChosenControls m_chosen;
    // The wheel's turn: what it steps (none while it scrolls), in which
    // window, where the pointer stood at its last notch and since when.
    QPointer<QWidget> m_turnSteps;
    QPointer<QWidget> m_turnWindow;
    QPointF m_turnAt;
    QElapsedTimer m_sinceNotch;
    // The typing into a date box, from its first digit: the box, the date
    // it held and the part selected then, and the keys typed since.
    struct DateRun {
        QPointer<QDateTimeEdit> box;
        QDate held;
        DatePart from = DatePart::Day;
        QString keys;
    };
    DateRun m_dateRun;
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
        takeNoFocusFromWheel(widget);
}
