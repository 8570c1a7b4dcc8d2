#include "widgets/DateBoxTyping.h"

#include "widgets/GestureKeys.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QValidator>

#include <algorithm>
#include <utility>

namespace
{

// The date edit whose own text box this is, if any.
QDateTimeEdit* dateEditOfText(QObject* object)
{
    auto* date = qobject_cast<QDateTimeEdit*>(object->parent());
    if (!date || !object->isWidgetType())
        return nullptr;
    return date->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly) == object ? date : nullptr;
}

// A date edit that shows day, month and year in that order, as every date
// of the program does.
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

// The digits and separators a key types into the box, or pastes there;
// none when it types anything else.
QString dateKeysOf(const QKeyEvent& key)
{
    const QString text
        = key.matches(QKeySequence::Paste) ? QGuiApplication::clipboard()->text().trimmed() : typedText(key);
    const bool dateKeys
        = std::all_of(text.begin(), text.end(), [](QChar c) { return (c >= u'0' && c <= u'9') || IsDateSeparator(c); });
    return dateKeys ? text : QString();
}

void selectPart(QDateTimeEdit& date, DatePart part)
{
    const QDateTimeEdit::Section section = date.sectionAt(std::min(int(part), int(DatePart::Year)));
    date.setCurrentSection(section);
    date.setSelectedSection(section);
}

// The box's text with the digits DateTyping shows in place of the date's,
// the part the next digit goes to selected. The box keeps its date, and
// reads the text no more until the typing ends and shows that date again.
void showDigitsTyped(QDateTimeEdit& date, const DateTyping& typing)
{
    QLineEdit* text = date.findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    if (!text)
        return;
    // The day, the month and the year are the text's three runs of digits.
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    const QString was = text->text();
    QString shown;
    qsizetype copied = 0;
    qsizetype selectedAt = 0;
    qsizetype selectedLength = 0;
    int part = 0;
    for (const QRegularExpressionMatch& run : digits.globalMatch(was)) {
        if (part > int(DatePart::Year))
            return;
        const QString typed = typing.digitsOnView(DatePart(part));
        shown += was.mid(copied, run.capturedStart() - copied);
        if (part == int(typing.selected())) {
            selectedAt = shown.size();
            selectedLength = typed.isEmpty() ? run.capturedLength() : typed.size();
        }
        shown += typed.isEmpty() ? run.captured() : typed;
        copied = run.capturedEnd();
        ++part;
    }
    shown += was.mid(copied);
    if (part != 3 || shown == was)
        return;
    // Told of it, the box would read the text as typed into its own parts,
    // putting back the part the cursor leaves; its validator would write a
    // year of zeros as "0000".
    const QSignalBlocker quiet(text);
    const QValidator* validator = text->validator();
    text->setValidator(nullptr);
    text->setText(shown);
    text->setValidator(validator);
    text->setSelection(int(selectedAt), int(selectedLength));
}

// The editing keys a date box reads itself: the toolkit's own would leave a
// text that is no whole date.
bool isEditingKey(const QKeyEvent& key)
{
    if (key.matches(QKeySequence::Cut))
        return true;
    switch (key.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return plainKey(key);
    case Qt::Key_Left:
    case Qt::Key_Right:
        return plainKey(key) && !(key.modifiers() & Qt::ShiftModifier);
    default:
        return false;
    }
}

} // namespace

bool DateBoxTyping::keyPressed(QDateTimeEdit& box, const QKeyEvent& key)
{
    if (!takesTypedDates(box) || box.isReadOnly())
        return false;
    // Shift, AltGr and the like are held on the way to a character ("/" is
    // Shift+7 on a German keyboard): they type nothing and end nothing.
    if (typesNothingYet(key))
        return false;
    const QString typed = dateKeysOf(key);
    if (typed.isEmpty() && !isEditingKey(key)) {
        settle();
        return false;
    }
    if (m_box != &box || !m_typing) {
        settle();
        m_box = &box;
        m_typing.emplace(box.date(), typingStartsIn(box), box.minimumDate(), box.maximumDate());
    }
    if (!typed.isEmpty()) {
        for (const QChar c : typed)
            if (!m_typing->type(c))
                QApplication::beep();
    } else if (key.matches(QKeySequence::Cut)) {
        // Copied as the toolkit would; taken away as Delete takes a part.
        if (const QLineEdit* text = box.findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
            text && text->hasSelectedText())
            QGuiApplication::clipboard()->setText(text->selectedText());
        m_typing->clearPart();
    } else if (key.key() == Qt::Key_Backspace) {
        m_typing->takeBack();
    } else if (key.key() == Qt::Key_Delete) {
        m_typing->clearPart();
    } else {
        m_typing->movePart(key.key() == Qt::Key_Left ? -1 : +1);
    }
    show();
    return true;
}

void DateBoxTyping::focusLeft(QObject* watched)
{
    if (m_box && watched == m_box)
        settle();
}

void DateBoxTyping::endIn(QObject* watched)
{
    if (m_box && (watched == m_box || dateEditOfText(watched) == m_box))
        settle();
}

void DateBoxTyping::mouseReleased(QObject* watched, const QMouseEvent& release)
{
    // A plain click, not a drag that selected text of its own: what is
    // typed next replaces the part clicked.
    if (QDateTimeEdit* date = dateEditOfText(watched);
        date && release.button() == Qt::LeftButton && !static_cast<QLineEdit*>(watched)->hasSelectedText())
        date->setSelectedSection(date->currentSection());
}

// Shows what the keys make, the part the next digit goes to selected.
void DateBoxTyping::show()
{
    m_box->setDate(m_typing->date());
    selectPart(*m_box, m_typing->next());
    showDigitsTyped(*m_box, *m_typing);
    // Past the year no part takes the next digit.
    if (m_typing->next() == DatePart::Past)
        if (QLineEdit* text = m_box->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
            text->setCursorPosition(int(text->text().size()));
    if (m_typing->refusing())
        m_refusal.show(*m_box, kDateKeyRefusedTip);
    else
        m_refusal.hide();
}

// The box holds the date it shows.
void DateBoxTyping::settle()
{
    m_refusal.hide();
    const std::optional<DateTyping> typing = std::exchange(m_typing, std::nullopt);
    QDateTimeEdit* box = std::exchange(m_box, nullptr);
    if (typing && box)
        box->setDate(typing->date());
}
