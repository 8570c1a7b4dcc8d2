#pragma once

#include <QByteArray>
#include <QString>

// Text as a file saved as UTF-16 holds it, as a spreadsheet saves "Unicode
// text": its code units, little- or big-endian, behind their byte order
// mark unless told otherwise.
inline QByteArray utf16Bytes(const QString& text, bool bigEndian, bool mark = true)
{
    QByteArray bytes;
    if (mark)
        bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    bytes.reserve(bytes.size() + 2 * text.size());
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}
