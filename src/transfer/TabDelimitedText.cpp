#include "transfer/TabDelimitedText.h"

#include "report/FieldHelpers.h"
#include "report/Windows1252.h"

#include <algorithm>

RawLineReader::RawLineReader(QByteArrayView bytes, TextEncoding encoding, int rowFields)
    : RawLineReader(bytes, encoding, rowFields, linesEndAtCr(bytes, encoding, rowFields), Reading::Rows)
{
}

bool RawLineReader::linesEndAtCr(QByteArrayView bytes, TextEncoding encoding, int rowFields)
{
    // Cut as a file of CR lines would be, the first line ends at the file's
    // first line end outside quotes, whichever it is.
    return RawLineReader(bytes, encoding, rowFields, true, Reading::Rows).cut(0, nullptr).end == End::Cr;
}

bool RawLineReader::next(QByteArrayView& line)
{
    if (m_pos >= m_bytes.size())
        return false;
    const Cut c = cut(m_pos, &m_rewritten);
    line = c.lineBreaks ? QByteArrayView(m_rewritten) : m_bytes.sliced(m_pos, c.contentEnd - m_pos);
    m_heldLineBreak = c.lineBreaks;
    m_source = m_bytes.sliced(m_pos, c.next - m_pos);
    m_lineNumber = m_linesRead + 1;
    m_linesRead += c.lines;
    m_pos = c.next;
    return true;
}

qint64 RawLineReader::count(QByteArrayView bytes, TextEncoding encoding, int rowFields)
{
    const RawLineReader reader(bytes, encoding, rowFields);
    qint64 lines = 0;
    for (qsizetype pos = 0; pos < bytes.size(); pos = reader.cut(pos, nullptr).next)
        ++lines;
    return lines;
}

qsizetype RawLineReader::nextOf(char c, qsizetype& cached, qsizetype from) const
{
    if (cached < from) {
        cached = m_bytes.indexOf(c, from);
        if (cached < 0)
            cached = m_bytes.size();
    }
    return cached;
}

std::optional<RawLineReader::Cut> RawLineReader::endAt(qsizetype at) const
{
    if (m_bytes[at] == '\n')
        return Cut { at, at + 1, End::Lf, false };
    // The CR of a line end stays in the line.
    if (at + 1 < m_bytes.size() && m_bytes[at + 1] == '\n')
        return Cut { at + 1, at + 2, End::CrLf, false };
    if (m_crLines)
        return Cut { at + 1, at + 1, End::Cr, false };
    return std::nullopt;
}

bool RawLineReader::isLineEnd(qsizetype at) const
{
    const char c = m_bytes[at];
    return c == '\n' || (m_crLines && c == '\r');
}

qsizetype RawLineReader::lineAfter(qsizetype end) const
{
    return m_bytes[end] == '\r' && end + 1 < m_bytes.size() && m_bytes[end + 1] == '\n' ? end + 2 : end + 1;
}

QByteArray RawLineReader::lineAt(qsizetype from, bool crsAsBlanks) const
{
    qsizetype end = from;
    while (end < m_bytes.size() && !isLineEnd(end))
        ++end;
    // The line as the line reader would hand it out on its own.
    QByteArray line = m_bytes.sliced(from, end - from).toByteArray();
    if (line.endsWith('\r'))
        line.chop(1);
    if (crsAsBlanks)
        line.replace('\r', ' ');
    line += '\r';
    return line;
}

qsizetype RawLineReader::fieldsOfLine(qsizetype from, bool crsAsBlanks) const
{
    const QByteArray line = lineAt(from, crsAsBlanks);
    QStringList fields;
    ParseTabDelimitedLine(fields, DecodeLine(line, m_utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252));
    return fields.size();
}

bool RawLineReader::isWholeRow(qsizetype from) const
{
    return from < m_bytes.size() && fieldsOfLine(from, false) == m_rowFields;
}

RawLineReader::RowFields RawLineReader::rowFields(qsizetype from) const
{
    QByteArray rewritten;
    const Cut c = cut(from, &rewritten);
    QByteArray line = c.lineBreaks ? rewritten : m_bytes.sliced(from, c.contentEnd - from).toByteArray();
    if (!line.endsWith('\r'))
        line += '\r';
    const QString text = DecodeLine(line, m_utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252);
    QStringList fields;
    ParseTabDelimitedLine(fields, text);
    return { fields.size(), FieldCountAsWritten(text) };
}

bool RawLineReader::takesTheNextRow(qsizetype from, qsizetype nextLine, qsizetype field, qsizetype fieldAsWritten) const
{
    // The row's own lines hold a row's fields, read one way or the other, up
    // to the line the cell would take: ended there, it is a row.
    const bool fullRead = field + 1 >= m_rowFields;
    const bool fullWritten = fieldAsWritten + 1 >= m_rowFields;
    if (m_reading != Reading::Rows || !(fullRead || fullWritten))
        return false;
    const TextEncoding encoding = m_utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    // Still a row, read the way it was one, with the lines taken: they are its own.
    const RowFields taking = RawLineReader(m_bytes, encoding, m_rowFields, m_crLines, Reading::Taking).rowFields(from);
    if ((fullRead && taking.read == m_rowFields) || (fullWritten && taking.written == m_rowFields))
        return false;
    // Otherwise the line is another row's where a row reads from it whole:
    // the line alone, or with its own quoted cells' lines. Those are taken
    // while its fields as written leave room, as a row that ends in a quote
    // whose cell a later row's first quote closes would take that row too.
    const QString alone = DecodeLine(lineAt(nextLine), encoding);
    QStringList fields;
    ParseTabDelimitedLine(fields, alone);
    if (fields.size() == m_rowFields || FieldCountAsWritten(alone) == m_rowFields)
        return true;
    const RowFields next = RawLineReader(m_bytes, encoding, m_rowFields, m_crLines, Reading::Ahead).rowFields(nextLine);
    return next.read == m_rowFields || next.written == m_rowFields;
}

bool RawLineReader::mayTakeLines(
    qsizetype from, qsizetype openingQuote, qsizetype closingQuote, qsizetype field, qsizetype fieldAsWritten) const
{
    qsizetype nextLine = -1;
    for (qsizetype at = openingQuote; at < closingQuote; ++at) {
        if (isLineEnd(at)) {
            at = lineAfter(at);
            if (isWholeRow(at))
                return false;
            if (nextLine < 0)
                nextLine = at;
            --at;
        }
    }
    if (nextLine < 0)
        return true;
    // The fields the row then holds after the cell, on the line of its
    // closing quote: more than a row's, and the quote takes another row's.
    // Counted at the least: a CR there may stand in a cell that runs on.
    const qsizetype after = closingQuote + 1;
    const bool endsField = after < m_bytes.size() && !isLineEnd(after)
        && !(m_bytes[after] == '\r' && after + 1 < m_bytes.size() && m_bytes[after + 1] == '\n');
    const qsizetype before = m_reading == Reading::Ahead ? fieldAsWritten : field;
    if (before + 1 + (endsField ? fieldsOfLine(after + 1, true) : 0) > m_rowFields)
        return false;
    return !takesTheNextRow(from, nextLine, field, fieldAsWritten);
}

RawLineReader::Cut RawLineReader::cut(qsizetype from, QByteArray* rewritten) const
{
    const qsizetype size = m_bytes.size();
    qsizetype end = nextOf('\n', m_nextLf, from);
    if (m_crLines)
        end = std::min(end, nextOf('\r', m_nextCr, from));
    // Most lines hold no quote: the line ends at the first line end.
    if (nextOf('"', m_nextQuote, from) >= end)
        return end == size ? Cut { size, size, End::File, false } : *endAt(end);

    bool lineBreaks = false;
    qint64 lines = 1;
    qsizetype copied = from; // what stands before it is in rewritten already, once a break is
    const auto done = [&](Cut c) {
        if (lineBreaks && rewritten)
            rewritten->append(m_bytes.sliced(copied, c.contentEnd - copied));
        c.lineBreaks = lineBreaks;
        c.lines = lines;
        return c;
    };
    bool fieldStart = true;
    // The field at hand, counted as the splitter counts them: a quoted cell
    // with a TAB inside is one, up to its closing quote. Its TABs and quotes
    // are still read here as written, so where the row's lines end is never
    // a stray quote's to say. And counted as written, every TAB a field's end.
    qsizetype field = 0;
    qsizetype fieldAsWritten = 0;
    qsizetype tabInsideEnd = -1;
    qsizetype at = from;
    while (at < size) {
        const char c = m_bytes[at];
        if (fieldStart && c == '"') {
            const QuotedCell cell = ReadQuotedCell(m_bytes, at);
            if (cell.end == QuotedCellEnd::TabInside && at > tabInsideEnd)
                tabInsideEnd = cell.closingQuote;
            if (cell.end == QuotedCellEnd::Closed
                && mayTakeLines(from, at, cell.closingQuote, field, fieldAsWritten)) {
                for (qsizetype inside = at + 1; inside < cell.closingQuote; ++inside) {
                    const char b = m_bytes[inside];
                    if (b != '\n' && b != '\r')
                        continue;
                    // The cell's line break, whichever: one blank.
                    if (rewritten) {
                        if (!lineBreaks)
                            rewritten->resize(0);
                        rewritten->append(m_bytes.sliced(copied, inside - copied));
                        rewritten->append(' ');
                    }
                    lineBreaks = true;
                    const bool crLf = b == '\r' && m_bytes[inside + 1] == '\n';
                    // A CR alone in a file of LF lines ends no line of the file.
                    if (b == '\n' || crLf || m_crLines)
                        ++lines;
                    inside += crLf ? 1 : 0;
                    copied = inside + 1;
                }
                // A TAB, a line end or the end of the file follows the closing quote.
                at = cell.closingQuote + 1;
                fieldStart = false;
                continue;
            }
            // A stray quote: its cell as written.
        }
        if (c == '\n' || c == '\r') {
            if (const std::optional<Cut> line = endAt(at))
                return done(*line);
            // A CR alone in a file of LF lines ends a field.
        }
        fieldStart = c == '\t' || c == '\r';
        field += fieldStart && at > tabInsideEnd ? 1 : 0;
        fieldAsWritten += fieldStart ? 1 : 0;
        ++at;
    }
    return done({ size, size, End::File, false });
}

namespace {

// Hands each character of UTF-16 code units to take; false at the first
// that is not text: a byte left over, a surrogate out of its pair, a NUL.
template <class Take>
bool forEachUtf16Character(QByteArrayView units, bool bigEndian, Take take)
{
    if (units.size() % 2 != 0)
        return false;
    const auto* p = reinterpret_cast<const unsigned char*>(units.data());
    const qsizetype count = units.size() / 2;
    const auto unit = [&](qsizetype i) -> char32_t {
        const unsigned char first = p[2 * i];
        const unsigned char second = p[2 * i + 1];
        return bigEndian ? char32_t(first << 8 | second) : char32_t(second << 8 | first);
    };
    for (qsizetype i = 0; i < count; ++i) {
        char32_t c = unit(i);
        if (c == 0 || (c >= 0xDC00 && c <= 0xDFFF))
            return false;
        if (c >= 0xD800 && c <= 0xDBFF) {
            const char32_t low = i + 1 < count ? unit(i + 1) : 0;
            if (low < 0xDC00 || low > 0xDFFF)
                return false;
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            ++i;
        }
        take(c);
    }
    return true;
}

constexpr char32_t kZeroWidthNoBreakSpace = 0xFEFF;

// How a file with NUL bytes and no byte order mark reads as UTF-16 saved without it.
enum class UnmarkedUtf16 { LittleEndian, BigEndian, CannotTell, NotText };

UnmarkedUtf16 guessUnmarkedUtf16(QByteArrayView file)
{
    const auto* p = reinterpret_cast<const unsigned char*>(file.data());
    const qsizetype units = file.size() / 2;
    // Units of a character below U+0100 read little-endian (a byte, then
    // NUL) and big-endian (NUL, then a byte).
    qsizetype little = 0;
    qsizetype big = 0;
    bool lineEndLittle = false;
    bool lineEndBig = false;
    for (qsizetype i = 0; i < units; ++i) {
        const unsigned char first = p[2 * i];
        const unsigned char second = p[2 * i + 1];
        // A NUL character either way: no text holds one.
        if (first == 0 && second == 0)
            return UnmarkedUtf16::NotText;
        if (second == 0) {
            ++little;
            lineEndLittle = lineEndLittle || first == '\n' || first == '\r';
        } else if (first == 0) {
            ++big;
            lineEndBig = lineEndBig || second == '\n' || second == '\r';
        }
    }
    const bool bigEndian = big > little;
    const qsizetype alike = bigEndian ? big : little;
    const qsizetype other = bigEndian ? little : big;
    // Fewer than a quarter of the pairs alternate: the NULs are not UTF-16's.
    if (alike * 4 < units)
        return UnmarkedUtf16::NotText;
    // Read only where the pattern is plain: most characters so one way,
    // hardly any the other, and lines to read.
    const bool clear = file.size() % 2 == 0 && alike * 2 >= units && other * 8 <= alike
        && (bigEndian ? lineEndBig : lineEndLittle);
    if (!clear)
        return UnmarkedUtf16::CannotTell;
    return bigEndian ? UnmarkedUtf16::BigEndian : UnmarkedUtf16::LittleEndian;
}

} // namespace

bool TabDelimitedFileText::readUtf16(QByteArrayView units, bool bigEndian)
{
    m_ownText = true;
    // As long as the text of a file of ASCII, which most are.
    m_utf8.reserve(units.size() / 2);
    const bool read = forEachUtf16Character(units, bigEndian, [this](char32_t c) {
        if (c != kZeroWidthNoBreakSpace)
            AppendUtf8(m_utf8, c);
    });
    if (!read)
        m_utf8.clear();
    return read;
}

TabDelimitedFileText::TabDelimitedFileText(QByteArrayView file) : m_file(file)
{
    const bool littleEndian = file.startsWith("\xFF\xFE");
    const bool bigEndian = file.startsWith("\xFE\xFF");
    if (littleEndian || bigEndian) {
        if (!readUtf16(file.sliced(2), bigEndian))
            m_kind = Kind::NotText;
        return;
    }
    if (!file.contains('\0')) {
        // In valid UTF-8 these three bytes can only be the one character.
        const QByteArrayView utf8Mark("\xEF\xBB\xBF");
        if (file.contains(utf8Mark) && IsValidUtf8(file)) {
            m_ownText = true;
            m_utf8 = file.toByteArray().replace(utf8Mark, QByteArrayView());
        }
        return;
    }
    const UnmarkedUtf16 guess = guessUnmarkedUtf16(file);
    switch (guess) {
    case UnmarkedUtf16::LittleEndian:
    case UnmarkedUtf16::BigEndian:
        if (!readUtf16(file, guess == UnmarkedUtf16::BigEndian))
            m_kind = Kind::UnknownCharacters;
        return;
    case UnmarkedUtf16::CannotTell:
        m_kind = Kind::UnknownCharacters;
        return;
    case UnmarkedUtf16::NotText:
        m_kind = Kind::NotText;
        return;
    }
}

bool IsValidUtf8(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        int more = 0;
        char32_t cp = 0;
        char32_t least = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            more = 1;
            cp = b & 0x1F;
            least = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            more = 2;
            cp = b & 0x0F;
            least = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3;
            cp = b & 0x07;
            least = 0x10000;
        } else {
            return false;
        }
        if (n - i <= more)
            return false;
        for (int k = 1; k <= more; ++k) {
            const unsigned char c = p[i + k];
            if ((c & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += more + 1;
    }
    return true;
}

TextEncoding DetectTextEncoding(QByteArrayView bytes)
{
    return IsValidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

QString DecodeLine(QByteArrayView line, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8)
        return QString::fromUtf8(line);
    return decodeWindows1252(line.data(), line.size());
}

bool TabDelimitedLineReader::next(QString& line)
{
    QByteArrayView raw;
    if (!m_lines.next(raw))
        return false;
    if (!raw.endsWith('\r')) {
        m_withCr.resize(0);
        m_withCr.append(raw);
        m_withCr.append('\r');
        raw = m_withCr;
    }
    line = DecodeLine(raw, m_encoding);
    return true;
}

namespace
{

char16_t unitAt(QByteArrayView text, qsizetype i)
{
    return char16_t(static_cast<unsigned char>(text[i]));
}

char16_t unitAt(QStringView text, qsizetype i)
{
    return text[i].unicode();
}

// Only ASCII is looked at, so the bytes of UTF-8 or Windows-1252 text and
// its characters give the same answer.
template <class Text> QuotedCell readQuotedCell(Text text, qsizetype openingQuote)
{
    const qsizetype size = text.size();
    bool pastTab = false;
    bool lineEnd = false;
    for (qsizetype at = openingQuote + 1; at < size; ++at) {
        const char16_t c = unitAt(text, at);
        if (c == u'"') {
            const char16_t after = at + 1 < size ? unitAt(text, at + 1) : u'\n';
            // A doubled quote stands for one.
            if (after == u'"') {
                ++at;
                continue;
            }
            // A lone quote right after a TAB opens a later cell, as a ditto
            // mark does: never this one's close.
            if ((after != u'\t' && after != u'\r' && after != u'\n') || (pastTab && unitAt(text, at - 1) == u'\t'))
                break;
            return { pastTab ? QuotedCellEnd::TabInside : QuotedCellEnd::Closed, at };
        }
        const bool endsLine = c == u'\r' || c == u'\n';
        // Past a TAB, only the rest of the line says whether a cell holds it.
        if ((pastTab && endsLine) || (lineEnd && c == u'\t'))
            break;
        pastTab = pastTab || c == u'\t';
        lineEnd = lineEnd || endsLine;
    }
    return {};
}

} // namespace

QuotedCell ReadQuotedCell(QByteArrayView text, qsizetype openingQuote)
{
    return readQuotedCell(text, openingQuote);
}

QuotedCell ReadQuotedCell(QStringView text, qsizetype openingQuote)
{
    return readQuotedCell(text, openingQuote);
}

StrayQuote ParseTabDelimitedLine(QStringList& fields, QStringView line)
{
    const qsizetype n = line.size();
    qsizetype p = 0;
    qsizetype k = 0;
    StrayQuote stray;
    while (p < n) {
        QString field;
        const QuotedCell cell = line[p] == u'"' ? ReadQuotedCell(line, p) : QuotedCell {};
        if (line[p] == u'"' && cell.end != QuotedCellEnd::Closed && !stray.found())
            stray = { k, cell.end };
        if (line[p] == u'"' && cell.end != QuotedCellEnd::NotClosed) {
            // Every quote before the closing one is one of a doubled pair.
            for (++p; p < cell.closingQuote; ++p) {
                field.append(line[p]);
                p += line[p] == u'"' ? 1 : 0;
            }
            // The closing quote, then the TAB, CR or LF after it.
            p = std::min(n, cell.closingQuote + 2);
        } else {
            const qsizetype start = p;
            while (p < n && line[p] != u'\t' && line[p] != u'\r')
                ++p;
            field = line.sliced(start, p - start).toString();
            if (p < n)
                ++p;
        }
        if (k < fields.size())
            fields[k] = std::move(field);
        else
            fields.append(std::move(field));
        ++k;
    }
    fields.resize(k);
    return stray;
}

qsizetype FieldCountAsWritten(QStringView line)
{
    qsizetype count = 0;
    for (const QChar c : line)
        count += c == u'\t' || c == u'\r';
    // A separator that ends the line starts no field after it.
    if (!line.isEmpty() && line.back() != u'\t' && line.back() != u'\r')
        ++count;
    return count;
}

void AppendTabDelimitedField(QString& line, QStringView value)
{
    // A line feed would end the line wherever it stands, quoted or not, and
    // a TAB would end the cell: a field has no use for either, so each goes
    // out as a blank.
    const bool quoted = value.contains(u'\r') || value.startsWith(u'"');
    if (!quoted && !value.contains(u'\n') && !value.contains(u'\t')) {
        line.append(value);
        return;
    }
    if (quoted)
        line.append(u'"');
    for (const QChar c : value) {
        if (c == u'"' && quoted)
            line.append(u'"');
        line.append(c == u'\n' || c == u'\t' ? QChar(u' ') : c);
    }
    if (quoted)
        line.append(u'"');
}

QString TabDelimitedField(const QString& value)
{
    QString quoted;
    AppendTabDelimitedField(quoted, value);
    return quoted;
}
