#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

// The frame every tab-delimited payee file shares: how its bytes become
// lines, how a line becomes fields, and how a field is written back.

// Hands out the lines of a file's bytes. A line ends at each LF, which is
// removed; a CR before it stays in the line. A file that holds no LF, as
// one saved with old Mac line ends, has its lines ended by a CR alone,
// which stays in the line, so it reads as its twin with CR LF. A last line
// without its end still counts, but the bytes after a final end make no
// further line.
class RawLineReader {
public:
    explicit RawLineReader(QByteArrayView bytes) : m_bytes(bytes), m_end(lineEndOf(bytes)) {}

    // False once every line has been handed out.
    bool next(QByteArrayView& line);

    // How many lines next hands out for the bytes.
    static qint64 count(QByteArrayView bytes);

private:
    static char lineEndOf(QByteArrayView bytes) { return bytes.contains('\n') ? '\n' : '\r'; }

    QByteArrayView m_bytes;
    char m_end;
    qsizetype m_pos = 0;
};

// A file's bytes as the text the lines are read from. A file that begins
// with a UTF-16 byte order mark (FF FE, or FE FF) holds UTF-16 text, as a
// spreadsheet's "Unicode text" does: its text is handed on as UTF-8, which
// then reads as any other file. Every other file without a NUL byte is
// taken as it stands.
//
// A zero-width no-break space (U+FEFF, the mark, which some programs write
// again and again inside the text) means nothing in payee data: it is
// dropped wherever it stands, in UTF-16 and in UTF-8 text alike, before the
// text is cut into lines, so it never enters a cell.
//
// No 8-bit text holds a NUL, but UTF-16 saved without its mark holds one
// in every other byte where its characters are ASCII, as tabs, digits and
// line ends are: a file whose NULs fall so, on one side of its byte pairs,
// with a line end among its characters, is read as the UTF-16 it then
// clearly is. A file that shows the pattern less clearly, or whose UTF-16
// is broken, cannot be told (UnknownCharacters); any other file with a NUL
// byte, and UTF-16 behind its mark that holds a NUL character, a byte left
// over or a surrogate out of its pair, is not text (NotText).
class TabDelimitedFileText {
public:
    enum class Kind { Text, UnknownCharacters, NotText };

    explicit TabDelimitedFileText(QByteArrayView file);

    Kind kind() const { return m_kind; }
    bool readable() const { return m_kind == Kind::Text; }
    // The text's bytes, while this object and the file's bytes last.
    QByteArrayView bytes() const { return m_ownText ? QByteArrayView(m_utf8) : m_file; }

private:
    bool readUtf16(QByteArrayView units, bool bigEndian);

    QByteArrayView m_file;
    QByteArray m_utf8;
    bool m_ownText = false;
    Kind m_kind = Kind::Text;
};

// How a file's bytes are read as text: as UTF-8 when the whole file is
// valid UTF-8 (which is what the export writes), otherwise as Windows-1252,
// so a file saved by an older spreadsheet keeps its accented letters. Pure
// ASCII reads the same either way.
enum class TextEncoding { Utf8, Windows1252 };

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(QByteArrayView bytes);
TextEncoding DetectTextEncoding(QByteArrayView bytes);
QString DecodeLine(QByteArrayView line, TextEncoding encoding);

// Hands out the lines of a file's text, decoded, each ending in a CR: a line
// ended by CR LF (or by a CR alone, in a file without LF) keeps its own,
// one ended by LF alone or by the end of the file is given one. So a line
// reads the same whichever way it was ended, and its last field counts even
// when it is empty.
class TabDelimitedLineReader {
public:
    TabDelimitedLineReader(QByteArrayView text, TextEncoding encoding) : m_lines(text), m_encoding(encoding) {}

    // False once every line has been handed out.
    bool next(QString& line);

private:
    RawLineReader m_lines;
    TextEncoding m_encoding;
    QByteArray m_withCr; // kept from line to line, so giving a CR costs no allocation
};

// Splits one line into its fields. TAB and CR end a field; a field that
// begins with a double quote runs to the closing quote, with TAB and CR as
// ordinary characters and a doubled quote standing for one. fields ends up
// holding exactly the line's fields.
void ParseTabDelimitedLine(QStringList& fields, QStringView line);

// A field as a data line carries it: quoted, with its quotes doubled, when
// it holds a TAB or a CR or begins with a double quote, so that
// ParseTabDelimitedLine reads it back unchanged; otherwise as it stands.
// A line feed, which would break the line, is written as a blank.
QString TabDelimitedField(const QString& value);
// The same, appended to a line.
void AppendTabDelimitedField(QString& line, QStringView value);
