#include "pdf/dialogs/PdfDateEdit.h"

#include <QDate>
#include <QDateEdit>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace
{

bool isDateSeparator(const QKeyEvent& key)
{
    const QString text = key.text();
    return text == u"/" || text == u"-" || text == u".";
}

// A whole date typed with its separators is the date the user meant:
// "14/07/2025", "1/7/2025", "14-07-2025" and "14072025" alike. The box moves
// on to the next part by itself once a part can take no more digits; a
// separator typed right after that is the user's own way to the same place
// and moves nowhere, and one typed inside a part moves to the next, whichever
// of "/", "-" or "." it is. A click in a part selects it, as Tab does, so
// what is typed next replaces that part.
class TypedDateEdit : public QDateEdit
{
public:
    TypedDateEdit(const QDate& date, QWidget* parent)
        : QDateEdit(date, parent)
    {
        lineEdit()->installEventFilter(this);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool movedOnByItself = m_movedOnByItself;
        m_movedOnByItself = false;
        if (isDateSeparator(*event) && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            if (!movedOnByItself) {
                // The toolkit moves on at the separator of the display format only.
                QKeyEvent slash(QEvent::KeyPress, Qt::Key_Slash, event->modifiers(), QStringLiteral("/"),
                    event->isAutoRepeat(), ushort(event->count()));
                QDateEdit::keyPressEvent(&slash);
            }
            event->accept();
            return;
        }
        const int part = currentSectionIndex();
        const bool typed = !event->text().isEmpty() && event->text().front().isDigit();
        QDateEdit::keyPressEvent(event);
        m_movedOnByItself = typed && currentSectionIndex() != part;
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        m_movedOnByItself = false;
        QDateEdit::focusOutEvent(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A plain click, not a drag that selected text of its own.
        if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !lineEdit()->hasSelectedText()) {
            m_movedOnByItself = false;
            setSelectedSection(currentSection());
        }
        return QDateEdit::eventFilter(watched, event);
    }

private:
    bool m_movedOnByItself = false;
};

} // namespace

QDateEdit* makePdfDateEdit(QWidget* parent)
{
    QDateEdit* date = new TypedDateEdit(QDate::currentDate(), parent);
    date->setObjectName(QStringLiteral("date"));
    date->setCalendarPopup(true);
    date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return date;
}

QLabel* wrappedNote(const QString& text, const QString& objectName, QWidget* parent)
{
    // About sixty characters a line: a wrapped label asks for too little
    // width of its own.
    constexpr int kCharactersPerLine = 60;
    auto* note = new QLabel(text, parent);
    note->setObjectName(objectName);
    note->setWordWrap(true);
    note->setMinimumWidth(QFontMetrics(note->font()).averageCharWidth() * kCharactersPerLine);
    return note;
}
