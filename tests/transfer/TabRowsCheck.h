#pragma once

// What the import may make of a tab-delimited file's text, checked row by
// row as the line reader and the splitter hand the rows out: the rows take
// the file's bytes in order, each once; a row runs past a line of the file
// only inside a quoted cell that holds no TAB, never takes a line of the
// file that is a row of its own, and, without a stray quote, never into
// more fields between TABs than a row's; no field holds a CR or an LF, and only a row
// the splitter refuses for a stray quote has a field that holds a TAB, each
// TAB one field more than the row holds as written; a row the import would
// take holds its cells exactly as written, with only a line break inside a
// quoted cell read as a blank (and said to be held). Shared by the tests
// and the fuzz target.

#include "transfer/TabDelimitedText.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tab_rows_check {

// The lines of the file in a row's bytes, each with its line end.
inline QList<QByteArrayView> fileLines(QByteArrayView bytes, bool crLines)
{
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        const bool crLf = bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n';
        if (bytes[at] == '\n' || crLf || (crLines && bytes[at] == '\r')) {
            at += crLf ? 1 : 0;
            lines << bytes.sliced(start, at + 1 - start);
            start = at + 1;
        }
    }
    if (start < bytes.size())
        lines << bytes.sliced(start);
    return lines;
}

// Whether a line of the file, read on its own, is a row: as many fields.
// Its line end is a CR to the splitter, as every line's is.
inline bool isWholeRow(QByteArrayView line, TextEncoding encoding, int rowFields)
{
    QByteArray text = line.endsWith('\n') ? line.chopped(1).toByteArray() : line.toByteArray();
    if (!text.endsWith('\r'))
        text += '\r';
    QStringList fields;
    ParseTabDelimitedLine(fields, DecodeLine(text, encoding));
    return fields.size() == rowFields;
}

// Whether the fields are the cells of the row's text as written: a quoted
// cell closed by its quote before a TAB, a CR, an LF or the end, its quotes
// doubled, a blank of its value standing for a line break in it, and no TAB
// in it; an unquoted cell as it stands; a TAB or a CR between, and the
// row's own line end last. breaks: how many line breaks the values hold as
// blanks.
inline bool cellsAsWritten(const QStringList& fields, QStringView s, int& breaks)
{
    breaks = 0;
    const qsizetype n = s.size();
    const auto isEnd = [&](qsizetype p) { return s.sliced(p) == u"\r\n" || s.sliced(p) == u"\n" || s.sliced(p) == u"\r"; };
    qsizetype p = 0;
    for (const QString& f : fields) {
        if (p < n && s[p] == u'"') {
            if (f.contains(u'\t'))
                return false;
            ++p;
            for (const QChar c : f) {
                if (c == u'"') {
                    if (p + 1 >= n || s[p] != u'"' || s[p + 1] != u'"')
                        return false;
                    p += 2;
                } else if (p < n && s[p] == c) {
                    ++p;
                } else if (c == u' ' && p < n && (s[p] == u'\r' || s[p] == u'\n')) {
                    ++breaks;
                    p += s[p] == u'\r' && p + 1 < n && s[p + 1] == u'\n' ? 2 : 1;
                } else {
                    return false;
                }
            }
            if (p >= n || s[p] != u'"')
                return false;
            ++p;
            if (p < n && s[p] != u'\t' && s[p] != u'\r' && s[p] != u'\n')
                return false;
        } else {
            if (f.contains(u'\t') || f.contains(u'\r') || f.contains(u'\n') || f.startsWith(u'"')
                || s.sliced(p).left(f.size()) != f)
                return false;
            p += f.size();
        }
        if (p == n)
            continue;
        if (isEnd(p))
            p = n;
        else if (s[p] == u'\t' || s[p] == u'\r')
            ++p;
        else
            return false;
    }
    return p == n;
}

// The first property the file's rows break, with the row; empty when none.
inline QString check(QByteArrayView text, TextEncoding encoding, int rowFields)
{
    TabDelimitedLineReader reader(text, encoding, rowFields);
    QString line;
    QStringList fields;
    QByteArray taken;
    qint64 nextLineNumber = 1;
    while (reader.next(line)) {
        const QByteArrayView source = reader.source();
        const QString where = QStringLiteral(" (line %1)").arg(reader.lineNumber());
        if (reader.lineNumber() != nextLineNumber)
            return QStringLiteral("a row numbered %1 where %2 was due").arg(reader.lineNumber()).arg(nextLineNumber);
        const QList<QByteArrayView> lines = fileLines(source, reader.crLines());
        nextLineNumber += lines.size();
        taken += source;
        for (qsizetype i = 1; i < lines.size(); ++i)
            if (isWholeRow(lines[i], encoding, rowFields))
                return QStringLiteral("a row took a line that is a row of its own") + where;
        // Each line end inside the row stands in a cell a quote opened, with
        // no TAB between them: after the last TAB before it, a quote at the
        // start of a field (the stretch's, or after a CR that ends one).
        for (qsizetype i = 0, end = 0; i + 1 < lines.size(); ++i) {
            end += lines[i].size();
            const qsizetype from = source.first(end).lastIndexOf('\t') + 1;
            bool opened = false;
            for (qsizetype q = from; q < end && !opened; ++q)
                opened = source[q] == '"' && (q == from || source[q - 1] == '\r');
            if (!opened)
                return QStringLiteral("a row ran past a line end outside a quoted cell or past a TAB in one") + where;
        }
        const StrayQuote stray = ParseTabDelimitedLine(fields, line);
        qsizetype tabs = 0;
        for (const QString& f : fields) {
            if (f.contains(u'\r') || f.contains(u'\n'))
                return QStringLiteral("a field holds a CR or an LF") + where;
            tabs += f.count(u'\t');
        }
        if (tabs > 0 && !stray.found())
            return QStringLiteral("a field holds a TAB in a row not refused for it") + where;
        if (FieldCountAsWritten(line) != fields.size() + tabs)
            return QStringLiteral("the row's fields as written are not its fields and their TABs") + where;
        if (lines.size() > 1 && !stray.found()) {
            // Its fields between TABs: a CR alone, in a file of LF lines, may
            // end a field or stand in a cell that runs on.
            QString tabFields = line.chopped(1);
            tabFields.replace(u'\r', u' ');
            QStringList between;
            ParseTabDelimitedLine(between, tabFields + u'\r');
            if (between.size() > rowFields)
                return QStringLiteral("a row ran past a line of the file into more fields than a row's") + where;
        }
        if (stray.found())
            continue; // refused, named by the import
        int breaks = 0;
        if (!cellsAsWritten(fields, DecodeLine(source, encoding), breaks))
            return QStringLiteral("a row taken is not its cells as written") + where;
        if ((breaks > 0) != reader.heldLineBreak())
            return QStringLiteral("a row said to hold a line break where it did not, or not where it did") + where;
    }
    if (taken != text)
        return QStringLiteral("the rows do not take the file's bytes in order, each once");
    return {};
}

} // namespace tab_rows_check
