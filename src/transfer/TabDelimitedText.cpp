#include "transfer/TabDelimitedText.h"

#include "report/FieldHelpers.h"
#include "report/Windows1252.h"

bool RawLineReader::next(QByteArrayView& line)
{
    const qsizetype size = m_bytes.size();
    if (m_pos >= size)
        return false;
    const qsizetype end = m_bytes.indexOf(m_end, m_pos);
    if (end < 0) {
        line = m_bytes.sliced(m_pos);
        m_pos = size;
    } else {
        // An LF goes; a CR that ends a line stays, as it does before an LF.
        line = m_bytes.sliced(m_pos, end - m_pos + (m_end == '\r' ? 1 : 0));
        m_pos = end + 1;
    }
    return true;
}

qint64 RawLineReader::count(QByteArrayView bytes)
{
    const char end = lineEndOf(bytes);
    return bytes.count(end) + (bytes.isEmpty() || bytes.back() == end ? 0 : 1);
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

void ParseTabDelimitedLine(QStringList& fields, QStringView line)
{
    const qsizetype n = line.size();
    qsizetype p = 0;
    qsizetype k = 0;
    while (p < n) {
        QString field;
        if (line[p] == u'"') {
            ++p;
            while (p < n) {
                const QChar c = line[p];
                if (c != u'"') {
                    field.append(c);
                    ++p;
                } else if (p + 1 < n && line[p + 1] == u'"') {
                    field.append(u'"');
                    p += 2;
                } else {
                    // The closing quote, then one character taken as the separator.
                    ++p;
                    if (p < n)
                        ++p;
                    break;
                }
            }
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
}

void AppendTabDelimitedField(QString& line, QStringView value)
{
    // A line feed would end the line wherever it stands, quoted or not; a
    // field has no use for one, so it goes out as a blank.
    const bool quoted = value.contains(u'\t') || value.contains(u'\r') || value.startsWith(u'"');
    if (!quoted && !value.contains(u'\n')) {
        line.append(value);
        return;
    }
    if (quoted)
        line.append(u'"');
    for (const QChar c : value) {
        if (c == u'"' && quoted)
            line.append(u'"');
        line.append(c == u'\n' ? QChar(u' ') : c);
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
