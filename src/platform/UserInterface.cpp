/*
 * Supplies the shared defaults behind the user-interface abstraction: a plain blocking pause, the
 * icon chosen when a message asks for none, and the conversion of a bar-separated filter into file
 * dialog name filters.
 */
#include "platform/UserInterface.h"

#include <thread>

bool UserInterface::waitAWhile(std::chrono::milliseconds time)
{
    // The base pause blocks the calling thread and offers no way to cancel, so it always reports
    // true.
    std::this_thread::sleep_for(time);
    return true;
}

MessageIcon resolvedIcon(MessageIcon icon, MessageButtons buttons)
{
    if (icon != MessageIcon::Default)
        return icon;
    switch (buttons) {
    case MessageButtons::Ok:
    case MessageButtons::OkCancel:
        return MessageIcon::Warning;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
        return MessageIcon::Question;
    }
    return MessageIcon::Warning;
}

QStringList fileDialogNameFilters(const QString& filter)
{
    QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    // Parts are read in label/pattern pairs, and an odd last part is dropped; "Text|*.txt||" gives
    // the pair ("Text", "*.txt"), then an empty pair that stops the loop.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString label = parts.at(i);
        const QString pattern = parts.at(i + 1);
        if (label.isEmpty() && pattern.isEmpty())
            break;
        QString patterns = pattern;
        // "*.a;*.b" becomes "*.a *.b", so the entry reads "Label (*.a *.b)".
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (label.contains(QLatin1Char('(')))
            result << label;
        else
            result << QStringLiteral("%1 (%2)").arg(label, patterns);
    }
    return result;
}
