#pragma once

// Finds the texts a window cuts short: every shown label or button whose
// text needs more room than its widget has.

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QStyle>
#include <QWidget>

#include <algorithm>

inline QStringList clippedTexts(QWidget* top)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
    QStringList clipped;
    const auto note = [&clipped](const QWidget* w, const QString& text, QSize need) {
        clipped << QStringLiteral("%1 \"%2\": needs %3x%4, has %5x%6")
                       .arg(w->objectName(), text)
                       .arg(need.width())
                       .arg(need.height())
                       .arg(w->width())
                       .arg(w->height());
    };
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty())
                continue;
            if (label->wordWrap()) {
                const int height = label->heightForWidth(label->width());
                if (height > label->height())
                    note(label, label->text(), QSize(label->width(), height));
            } else if (label->sizeHint().width() > label->width() || label->sizeHint().height() > label->height()) {
                note(label, label->text(), label->sizeHint());
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (!button->text().isEmpty() && button->sizeHint().width() > button->width())
                note(button, button->text(), button->sizeHint());
        }
    }
    return clipped;
}

// How much a line edit draws of its text: the difference, pixel by pixel,
// between the edit drawn with its text and drawn empty (so its frame and
// background count for nothing).
inline qint64 drawnTextInk(QLineEdit* edit)
{
    const QString text = edit->text();
    const int cursor = edit->cursorPosition();
    const QImage shown = edit->grab().toImage();
    edit->setText(QString());
    const QImage empty = edit->grab().toImage();
    edit->setText(text);
    edit->setCursorPosition(cursor);
    qint64 ink = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor a = shown.pixelColor(x, y);
            const QColor b = empty.pixelColor(x, y);
            ink += qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
        }
    }
    return ink;
}

// A copy of a line edit as it draws (font, style, palette, margins,
// alignment, state), holding `text`.
inline void copyLook(QLineEdit& copy, const QLineEdit* edit, const QString& text)
{
    copy.setStyle(edit->style());
    copy.setFont(edit->font());
    copy.setPalette(edit->palette());
    copy.setFrame(edit->hasFrame());
    copy.setTextMargins(edit->textMargins());
    copy.setContentsMargins(edit->contentsMargins());
    copy.setAlignment(edit->alignment());
    copy.setReadOnly(edit->isReadOnly());
    copy.setEnabled(edit->isEnabled());
    copy.setText(text);
}

// Whether a line edit shows its whole text: it draws as much of it as a copy
// of it with room to spare does.
inline bool showsWholeText(QLineEdit* edit)
{
    QLineEdit roomy;
    copyLook(roomy, edit, edit->text());
    roomy.resize(edit->width() + 2 * edit->fontMetrics().horizontalAdvance(edit->text()) + 20, edit->height());
    return drawnTextInk(edit) >= drawnTextInk(&roomy);
}

// Whether a left-aligned line edit shows its text from the first character:
// up to the end of its first three characters it draws what a copy of its
// size holding only its first four does.
inline bool showsTextFromStart(QLineEdit* edit)
{
    const QString text = edit->text();
    QLineEdit start;
    copyLook(start, edit, text.left(4));
    start.setCursorPosition(0);
    start.resize(edit->size());
    const QImage shown = edit->grab().toImage();
    const QImage expected = start.grab().toImage();
    // Inside the frame, which draws the same whatever the text.
    const int frame = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 1 : 0;
    const int end = std::min(edit->contentsRect().left() + edit->textMargins().left() + 2
            + edit->fontMetrics().horizontalAdvance(text.left(3)),
        shown.width() - frame);
    for (int y = frame; y < shown.height() - frame; ++y) {
        for (int x = frame; x < end; ++x) {
            if (shown.pixel(x, y) != expected.pixel(x, y))
                return false;
        }
    }
    return true;
}
