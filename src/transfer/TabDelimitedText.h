#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The frame every tab-delimited payee file shares: how its bytes become
// lines, how a line becomes fields, and how a field is written back.

// How a file's bytes are read as text: as UTF-8 when the whole file is
// valid UTF-8 (which is what the export writes), otherwise as Windows-1252,
// so a file saved by an older spreadsheet keeps its accented letters. Pure
// ASCII reads the same either way.
enum class TextEncoding { Utf8, Windows1252 };

// Hands out the lines of a file's bytes. How the file's lines end is
// decided by its first line end outside quotes: after an LF (or CR LF) a
// line ends at each LF, which is removed, and a CR before it stays in the
// line, as does a CR alone, which the splitter takes as a field's end;
// after a CR alone, as in a file saved with old Mac line ends, a line ends
// at each CR, CR LF or LF, a CR staying in the line, so the file reads as
// its twin with CR LF whatever stray LF it holds. A last line without its
// end still counts, but the bytes after a final end make no further line.
//
// A cell that ReadQuotedCell finds Closed runs to its closing quote, and a
// line end inside it is the cell's own line break: it stays in the line as
// one blank, whether CR LF, LF or CR. As no such cell holds a TAB, a quote
// takes the lines after its own only to close the cell it opened, never a
// later cell's quote. Nor does it take a line that is a row of its own (one
// that, read alone, holds a row's number of fields), nor make a row of more
// fields than a row's: it would take another row's cells. Any other opening
// quote is read as written and reaches no further than its own line, where
// the splitter finds it: a stray quote never takes the lines after it.
//
// A row whose own lines hold a row's fields already, read with its quotes
// or as written (a person's quotes read as a TAB inside quotes make those
// differ), keeps to them where the quote it ends in would take the first
// line of the next row: where, with that line, it no longer holds a row's
// fields read that way, and a row reads whole from that line, alone or with
// its own quoted cells' lines (taken while its fields as written leave
// room). So a ditto mark that ends a refused row is never closed by the one
// that opens the next row.
class RawLineReader {
public:
    // rowFields: the number of fields of a row of the file.
    RawLineReader(QByteArrayView bytes, TextEncoding encoding, int rowFields);

    // False once every line has been handed out. The line lasts until the
    // next call.
    bool next(QByteArrayView& line);
    // Whether the line last handed out held a cell's line break.
    bool heldLineBreak() const { return m_heldLineBreak; }
    // Where in the file the line last handed out begins: its line number
    // (from 1), and the bytes it was read from, its line end included.
    qint64 lineNumber() const { return m_lineNumber; }
    QByteArrayView source() const { return m_source; }
    // Whether a CR alone ends the file's lines.
    bool crLines() const { return m_crLines; }

    // How many lines next hands out for the bytes.
    static qint64 count(QByteArrayView bytes, TextEncoding encoding, int rowFields);

private:
    enum class End { File, Lf, CrLf, Cr };
    struct Cut {
        qsizetype contentEnd; // the line is the bytes up to here, unless rewritten
        qsizetype next; // where the line after it starts
        End end;
        bool lineBreaks; // the line holds a cell's line break, rewritten as a blank
        qint64 lines = 1; // the lines of the file it takes
    };

    // How rows are read: as handed out, a cell's lines weighed against the
    // row the next line starts; as a cell would take its lines, without
    // that; or, to see whether a row reads whole from a line, each cell
    // taking lines only while the row's fields as written leave room.
    enum class Reading { Rows, Taking, Ahead };

    RawLineReader(QByteArrayView bytes, TextEncoding encoding, int rowFields, bool crLines, Reading reading)
        : m_bytes(bytes)
        , m_utf8(encoding == TextEncoding::Utf8)
        , m_rowFields(rowFields)
        , m_crLines(crLines)
        , m_reading(reading)
    {
    }
    static bool linesEndAtCr(QByteArrayView bytes, TextEncoding encoding, int rowFields);
    Cut cut(qsizetype from, QByteArray* rewritten) const;
    // A row's fields, read with its quotes and as written.
    struct RowFields {
        qsizetype read;
        qsizetype written;
    };
    RowFields rowFields(qsizetype from) const;
    bool mayTakeLines(qsizetype from, qsizetype openingQuote, qsizetype closingQuote, qsizetype field,
        qsizetype fieldAsWritten) const;
    bool takesTheNextRow(qsizetype from, qsizetype nextLine, qsizetype field, qsizetype fieldAsWritten) const;
    bool isLineEnd(qsizetype at) const;
    qsizetype lineAfter(qsizetype end) const;
    QByteArray lineAt(qsizetype from, bool crsAsBlanks = false) const;
    qsizetype fieldsOfLine(qsizetype from, bool crsAsBlanks) const;
    bool isWholeRow(qsizetype from) const;
    qsizetype nextOf(char c, qsizetype& cached, qsizetype from) const;
    std::optional<Cut> endAt(qsizetype at) const;

    QByteArrayView m_bytes;
    bool m_utf8;
    int m_rowFields;
    bool m_crLines;
    Reading m_reading;
    qsizetype m_pos = 0;
    bool m_heldLineBreak = false;
    qint64 m_lineNumber = 0;
    qint64 m_linesRead = 0;
    QByteArrayView m_source;
    QByteArray m_rewritten; // kept from line to line, so a rewritten line costs no allocation
    // Where the next quote, LF and CR stand from m_pos on (the size when
    // there is none), found again only once passed, so no byte is searched twice.
    mutable qsizetype m_nextQuote = -1;
    mutable qsizetype m_nextLf = -1;
    mutable qsizetype m_nextCr = -1;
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

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(QByteArrayView bytes);
TextEncoding DetectTextEncoding(QByteArrayView bytes);
QString DecodeLine(QByteArrayView line, TextEncoding encoding);

// Hands out the lines of a file's text, decoded, each ending in a CR: a line
// ended by CR LF (or by a CR alone, in a file whose lines end so) keeps its
// own, one ended by LF alone or by the end of the file is given one. So a
// line reads the same whichever way it was ended, and its last field counts
// even when it is empty. A cell's line break is a blank in it.
class TabDelimitedLineReader {
public:
    TabDelimitedLineReader(QByteArrayView text, TextEncoding encoding, int rowFields)
        : m_lines(text, encoding, rowFields)
        , m_encoding(encoding)
    {
    }

    // False once every line has been handed out.
    bool next(QString& line);
    // Whether the line last handed out held a cell's line break.
    bool heldLineBreak() const { return m_lines.heldLineBreak(); }
    // The line number in the file where the line last handed out begins.
    qint64 lineNumber() const { return m_lines.lineNumber(); }
    // The bytes of the file it was read from, its line end included.
    QByteArrayView source() const { return m_lines.source(); }
    // Whether a CR alone ends the file's lines.
    bool crLines() const { return m_lines.crLines(); }

private:
    RawLineReader m_lines;
    TextEncoding m_encoding;
    QByteArray m_withCr; // kept from line to line, so giving a CR costs no allocation
};

// How a cell that begins with a double quote ends: the one rule of quoted
// cells, for the line reader, the splitter and every check of them. The
// cell runs to its first lone quote (a doubled quote stands for one), which
// closes it where a TAB, a CR, an LF or the end of the text follows. A
// quoted cell never holds a TAB: no payee field takes one, and a quote not
// closed before the next TAB is a stray one, so neither two rows nor two
// cells of a row are ever read as one. Only to say why such a quote is
// refused, and to count the fields of its line as a program that allows a
// TAB in a quoted cell counts them, is the rest of its line read on, to a
// closing quote that no line end comes before and that is not a later
// cell's opening quote (a lone quote right after a TAB, as a ditto mark).
// Line ends are the cell's own here; whether it may take the lines after
// its own is the line reader's to say.
enum class QuotedCellEnd {
    Closed, // by its closing quote, no TAB before it
    TabInside, // by a closing quote past a TAB: a cell of one line that holds a TAB
    NotClosed, // by no quote, or by one that anything but a TAB, CR or LF follows
};
struct QuotedCell {
    QuotedCellEnd end = QuotedCellEnd::NotClosed;
    qsizetype closingQuote = -1; // where the closing quote stands, unless NotClosed
};
QuotedCell ReadQuotedCell(QByteArrayView text, qsizetype openingQuote);
QuotedCell ReadQuotedCell(QStringView text, qsizetype openingQuote);

// The first field of a line whose opening quote ReadQuotedCell does not
// find Closed, and what it found; field -1 when every quoted field is.
struct StrayQuote {
    qsizetype field = -1;
    QuotedCellEnd end = QuotedCellEnd::Closed;

    bool found() const { return field >= 0; }
};

// Splits one line into its fields. TAB and CR end a field; a field that
// begins with a double quote ReadQuotedCell finds Closed is its quoted
// content, a doubled quote standing for one, and ends at the TAB, CR or LF
// after its closing quote. fields ends up holding exactly the line's fields.
//
// Any other quote at a field's start is a stray one, said in the answer.
// Its field is read as written, to the next TAB or CR, the quote a
// character of it, so the fields after it are the line's own; only a field
// found TabInside is read as the quoted field a program that allows a TAB
// in it would write, to its closing quote. A quote inside a field is an
// ordinary character.
StrayQuote ParseTabDelimitedLine(QStringList& fields, QStringView line);

// How many fields the line holds as written: TAB and CR end a field,
// quotes are characters. It is the splitter's count but where a field found
// TabInside holds TABs.
qsizetype FieldCountAsWritten(QStringView line);

// A field as a data line carries it: quoted, with its quotes doubled, when
// it holds a CR or begins with a double quote, so that ParseTabDelimitedLine
// reads it back unchanged; otherwise as it stands. A TAB, which no payee
// field takes and no cell may hold, and a line feed, which would break the
// line, are written as blanks; a CR is read back by the line reader as the
// cell's line break, a blank.
QString TabDelimitedField(const QString& value);
// The same, appended to a line.
void AppendTabDelimitedField(QString& line, QStringView value);
