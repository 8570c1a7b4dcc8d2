// A tab-delimited payee file from anywhere, imported into a report that
// already holds a payee. The first byte picks the payee type and how the
// rest is saved: as it stands, with its line ends made LF alone or CR
// alone, as UTF-16 (little- or big-endian) behind its byte order mark or
// without it, or with zero-width no-break spaces (U+FEFF) scattered through
// its text, as UTF-8 or as UTF-16. Payees already there never change, every
// added payee sits under its own ID within the bounds, and the count
// returned is what was added. Imported again with one place too few left,
// the file adds nothing. A file refused as not text, or as text of
// characters that cannot be told, adds nothing; only a file with a NUL byte
// (or, as not text, behind a UTF-16 mark) is. Saved with LF alone or CR
// alone, a file reads as its twin with CR LF; saved as UTF-16 or with the
// marks, as the 8-bit text it came from: the same payees and the same
// messages. UTF-16 without its mark may instead be refused when its byte
// order cannot be told or it holds too few NULs to be told from what is not
// text. Read as the cells of rows instead, some quoted with line breaks in
// them as a spreadsheet saves an address typed over lines, some quoted with
// a TAB in them, some with a person's quote opening one cell and another
// closing a later one and a ditto mark last, some with a ditto mark for
// their ID, the file imports every row the rule of quoted cells takes as the
// file with a blank for each break does, names the rows that held one, and
// refuses the others by their ID, or by the line they start on where the ID
// is a ditto mark: a cell's line break never splits its row, and a refused
// row takes no line of the next. Whatever the file, a row imported holds its cells as written, of
// one line of the file or of quoted cells over lines none of which is a row
// of its own, no payee value holds a TAB, a CR or an LF, the rows take
// every byte of the file once, in order, and every row is imported or
// named. An INB or FEI payee added holds the Lump Sum E accrual years of
// the report's year, which no column carries.
#include "FuzzSupport.h"

#include "report/AppContext.h"
#include "report/Report.h"
#include "support/Utf16Bytes.h"
#include "transfer/TabDelimitedImport.h"
#include "transfer/TabDelimitedText.h"
#include "transfer/TabLayout.h"
#include "transfer/TabRowsCheck.h"

#include <algorithm>
#include <type_traits>

namespace
{

const QString kFileName = QStringLiteral("payees.txt");

enum class Saved {
    AsItStands,
    LfAlone,
    Utf16Le,
    Utf16Be,
    Utf16LeNoMark,
    Utf16BeNoMark,
    Marked,
    MarkedUtf16,
    CrAlone,
    Rows
};
constexpr int kSavedWays = 10;

struct Imported {
    int added = 0;
    Report report;
    QStringList texts;
    bool modified = false;
};

Imported import(const Report& before, const TabLayout& layout, const QByteArray& bytes,
    qint64 payeeLimit = kMaxPayeesInAReport)
{
    FuzzUi ui;
    MemoryFileSystem files;
    AppContext context(ui, files);
    context.report() = before;
    Imported result;
    result.added = ImportTabDelimitedBytes(context, layout, kFileName, bytes, payeeLimit);
    result.report = context.report();
    result.texts = ui.texts;
    result.modified = context.document.IsModified();
    return result;
}

bool hasUtf16Mark(const QByteArray& bytes)
{
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

QByteArray withLfAlone(QByteArray bytes)
{
    return bytes.replace("\r\n", "\n");
}

// Every LF given the CR it lacks.
QByteArray withCrLf(const QByteArray& bytes)
{
    QByteArray out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            out += '\r';
        out += bytes[i];
    }
    return out;
}

// Every line end made a CR alone, and the twin of that with CR LF.
QByteArray withCrAlone(QByteArray bytes)
{
    return bytes.replace("\r\n", "\r").replace('\n', '\r');
}
QByteArray crAsCrLf(QByteArray bytes)
{
    return bytes.replace("\r", "\r\n");
}

// The text the import reads from the bytes.
QString textOf(const QByteArray& bytes)
{
    return DecodeLine(bytes, DetectTextEncoding(bytes));
}

// The text with U+FEFF at its start, its end and every so many characters
// between, never between the two halves of a surrogate pair.
QString withMarks(const QString& text)
{
    const QChar mark(0xFEFF);
    const qsizetype step = 1 + text.size() % 61;
    QString marked(mark);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i % step == 0 && !text[i].isLowSurrogate())
            marked += mark;
        marked += text[i];
    }
    return marked + mark;
}

// The input as rows of cells, each file's lines ended alike: once with the
// line breaks of its quoted cells, once with a blank for each.
struct Rows {
    QByteArray broken;
    QByteArray blank;
    int count = 0;
    int taken = 0; // the rows whose quoted cells the rule closes, none with a TAB
    QStringList refusedIds;
    QStringList brokenIds;
    // Where the rows whose ID cell is a ditto mark start in the broken file:
    // each is named by that line.
    QList<int> dittoLines;
    // A line of a cell that, read on its own, holds a row's fields: the
    // import takes it as the row it reads as.
    bool cellLineReadsAsARow = false;
};

constexpr qint32 kFirstRowId = 100;

Rows rowsOf(const QByteArray& given, const TabLayout& layout)
{
    FuzzInput in(given);
    static const QByteArray kEnds[] = { "\n", "\r\n", "\r" };
    const QByteArray end = kEnds[in.takeByte() % 3];
    Rows rows;
    rows.broken = "heading" + end;
    for (int line = 2; line <= 19; ++line)
        rows.broken += end;
    rows.blank = rows.broken;
    rows.count = 1 + in.takeByte() % 6;
    QList<QByteArray> brokenRows;
    int line = 20;
    for (int row = 0; row < rows.count; ++row) {
        // A person's quote opening one cell and another closing a later one,
        // then a ditto mark last: one line, refused by its ID. And a ditto
        // mark in the ID cell: refused, named by the line it starts on.
        const quint8 shape = in.takeByte();
        const bool personsQuotes = shape % 4 == 1;
        const bool dittoId = shape % 4 == 2;
        const QByteArray id = dittoId ? QByteArray("\"") : QByteArray::number(kFirstRowId + row);
        QList<QByteArray> broken { id };
        QList<QByteArray> blank { id };
        if (personsQuotes) {
            const int fields = layout.fieldCount();
            const int opening = 1 + shape / 4 % (fields - 3);
            const int closing = opening + 1 + shape / 4 / (fields - 3) % (fields - 2 - opening);
            for (int column = 1; column < fields; ++column) {
                QByteArray text;
                for (int i = in.takeByte() % 4; i > 0; --i)
                    text += char('a' + in.takeByte() % 26);
                if (column == opening)
                    text.prepend('"');
                if (column == closing)
                    text.append('"');
                broken << (column == fields - 1 ? QByteArray("\"") : text);
            }
            rows.broken += broken.join('\t') + end;
            rows.blank += broken.join('\t') + end;
            rows.refusedIds << QString::fromLatin1(id);
            ++line;
            continue;
        }
        for (int column = 1; column < layout.fieldCount(); ++column) {
            const quint8 kind = in.takeByte();
            const int length = kind % 8;
            QByteArray text;
            for (int i = 0; i < length; ++i) {
                const char c = char(in.takeByte());
                if (c != '\0')
                    text += c;
            }
            if (kind / 8 % 2 == 0) {
                // A plain cell: nothing of it ends a field or a line, nor opens quotes.
                text.replace('\t', ' ').replace('\r', ' ').replace('\n', ' ');
                if (text.startsWith('"'))
                    text[0] = 'q';
                broken << text;
                blank << text;
                continue;
            }
            // A quoted cell, with a line break of the file's kinds put in its middle or not.
            const int breakKind = kind / 16 % 4;
            if (breakKind < 3)
                text.insert(text.size() / 2, kEnds[breakKind]);
            text.replace("\"", "\"\"");
            QByteArray blanked = text;
            blanked.replace("\r\n", " ").replace('\r', ' ').replace('\n', ' ');
            broken << '"' + text + '"';
            blank << '"' + blanked + '"';
        }
        // A row the rule refuses (a quoted cell with a TAB) is one line of the file, named by its ID.
        bool taken = true;
        for (const QByteArray& cell : broken) {
            const QuotedCell quoted = cell.startsWith('"') ? ReadQuotedCell(cell, 0) : QuotedCell {};
            taken = taken
                && (!cell.startsWith('"')
                    || (quoted.end == QuotedCellEnd::Closed && quoted.closingQuote == cell.size() - 1));
        }
        rows.blank += blank.join('\t') + end;
        // With a TAB inside quotes too, the row is one line of the file, as below.
        const bool tabInside = std::any_of(blank.begin(), blank.end(), [](const QByteArray& cell) {
            return cell.startsWith('"') && cell.contains('\t');
        });
        if (dittoId) {
            const QByteArray written = (tabInside ? blank : broken).join('\t') + end;
            rows.broken += written;
            rows.dittoLines << line;
            line += int(tab_rows_check::fileLines(written, end == "\r").size());
            brokenRows << written;
            continue;
        }
        if (!taken) {
            rows.broken += blank.join('\t') + end;
            rows.refusedIds << QString::fromLatin1(id);
            ++line;
            continue;
        }
        ++rows.taken;
        rows.broken += broken.join('\t') + end;
        if (broken != blank)
            rows.brokenIds << QString::fromLatin1(id);
        brokenRows << broken.join('\t') + end;
        line += int(tab_rows_check::fileLines(broken.join('\t') + end, end == "\r").size());
    }
    const TextEncoding encoding = DetectTextEncoding(rows.broken);
    for (const QByteArray& row : brokenRows) {
        const QList<QByteArrayView> lines = tab_rows_check::fileLines(row, end == "\r");
        for (qsizetype i = 1; i < lines.size(); ++i)
            rows.cellLineReadsAsARow |= tab_rows_check::isWholeRow(lines[i], encoding, layout.fieldCount());
    }
    return rows;
}

// Where the import read the file through, the rows it imported and those
// it named, one message each or counted in the message past ten; -1 where
// it refused the file as a whole.
qint64 rowsAccountedFor(const Imported& result)
{
    if (result.texts.isEmpty()
        || !(result.texts.last().startsWith(QStringLiteral("Imported data for "))
            || result.texts.last() == QStringLiteral("No Payee data imported. See Help for assistance.")))
        return -1;
    qint64 rows = result.added;
    for (const QString& text : result.texts) {
        if (text.startsWith(QStringLiteral("Payee with ID '")) || text.startsWith(QStringLiteral("The payee on line ")))
            ++rows;
        else if (text.contains(QStringLiteral(" more payee lines could not be imported ")))
            rows += text.section(u' ', 0, 0).toLongLong();
    }
    return rows;
}

// The texts but those that name a row by its line.
QStringList withoutLinesNamed(const QStringList& texts, QList<qint64>* lines = nullptr)
{
    QStringList rest;
    for (const QString& text : texts) {
        if (!text.startsWith(QStringLiteral("The payee on line "))) {
            rest << text;
        } else if (lines) {
            *lines << text.section(u' ', 4, 4).toLongLong();
        }
    }
    return rest;
}

void checkRows(const Report& before, const TabLayout& layout, const QByteArray& given)
{
    const Rows rows = rowsOf(given, layout);
    if (rows.cellLineReadsAsARow)
        return;
    const Imported broken = import(before, layout, rows.broken);
    const Imported blank = import(before, layout, rows.blank);
    FUZZ_CHECK(blank.added == rows.taken && !blank.texts.isEmpty(), blank.texts.join(u'|'));
    QStringList named = blank.texts;
    if (!rows.brokenIds.isEmpty())
        named.insert(named.size() - 1, kLineBreaksInCells.arg(rows.brokenIds.join(QStringLiteral(", "))));
    // A row with a ditto mark for its ID is named by the line it starts on,
    // which the line breaks before it move on.
    QList<qint64> linesNamed;
    FUZZ_CHECK(broken.added == rows.taken && withoutLinesNamed(broken.texts, &linesNamed) == withoutLinesNamed(named),
        QStringLiteral("%1 rows, %2 added: %3").arg(rows.taken).arg(broken.added).arg(broken.texts.join(u'|')));
    if (broken.texts.size() != 1
        || broken.texts.first()
            != QString::fromLatin1(layout.fieldCountMessage.data(), layout.fieldCountMessage.size())) {
        QList<qint64> dittoLines;
        for (const int line : rows.dittoLines)
            dittoLines << line;
        FUZZ_CHECK(linesNamed == dittoLines,
            QStringLiteral("rows with a ditto mark for their ID named other than where they start: %1")
                .arg(broken.texts.join(u'|')));
    }
    FUZZ_CHECK(broken.report == blank.report, QStringLiteral("a line break in a cell changed what was imported"));
    // Unless no row holds the layout's fields as read: then the file is refused whole.
    if (blank.texts
        == QStringList { QString::fromLatin1(layout.fieldCountMessage.data(), layout.fieldCountMessage.size()) })
        return;
    for (const QString& id : rows.refusedIds)
        FUZZ_CHECK(
            std::any_of(blank.texts.begin(), blank.texts.end(),
                [&](const QString& text) { return text.startsWith(QStringLiteral("Payee with ID '%1'").arg(id)); }),
            QStringLiteral("the row of ID %1, with a TAB inside quotes, was not named").arg(id));
}

// Whether a payee's values hold a TAB, a CR or an LF, which no field takes.
bool holdsTabOrLineEnd(const CCards& payee)
{
    bool holds = false;
    visitCardMembers(payee, [&holds](const auto& member) {
        if constexpr (std::is_same_v<std::decay_t<decltype(member)>, QString>)
            holds = holds || member.contains(u'\t') || member.contains(u'\r') || member.contains(u'\n');
    });
    return holds;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const PayeeType type = PayeeType(data[0] % 7);
    const Saved saved = Saved((data[0] / 7) % kSavedWays);
    const TabLayout& layout = tabLayout(type);
    const QByteArray given = fuzzBytes(data + 1, size - 1);

    // The bytes imported, and the file they must read as (null: none).
    QByteArray bytes;
    QByteArray twin;
    switch (saved) {
    case Saved::AsItStands:
        bytes = given;
        break;
    case Saved::LfAlone:
        bytes = withLfAlone(given);
        twin = withCrLf(bytes);
        break;
    case Saved::CrAlone:
        bytes = withCrAlone(given);
        twin = crAsCrLf(bytes);
        break;
    case Saved::Utf16Le:
    case Saved::Utf16Be:
        bytes = utf16Bytes(textOf(given), saved == Saved::Utf16Be);
        twin = given;
        break;
    case Saved::Utf16LeNoMark:
    case Saved::Utf16BeNoMark:
        bytes = utf16Bytes(textOf(given), saved == Saved::Utf16BeNoMark, false);
        twin = given;
        break;
    case Saved::Marked:
        bytes = withMarks(textOf(given)).toUtf8();
        twin = given;
        break;
    case Saved::MarkedUtf16:
        bytes = utf16Bytes(withMarks(textOf(given)), false);
        twin = given;
        break;
    case Saved::Rows:
        break;
    }

    Report before;
    before.reportYear = QStringLiteral("2019");
    before.reportYearNumber = 2019;
    CCards held;
    held.payeeId = 5;
    held.payeeType = QStringLiteral("INB");
    held.surname = QStringLiteral("HELD");
    before.payees[5] = held;

    if (saved == Saved::Rows) {
        checkRows(before, layout, given);
        return 0;
    }

    const Imported once = import(before, layout, bytes);
    if (const TabDelimitedFileText text(bytes); text.readable()) {
        const TextEncoding encoding = DetectTextEncoding(text.bytes());
        const QString broken = tab_rows_check::check(text.bytes(), encoding, layout.fieldCount());
        FUZZ_CHECK(broken.isEmpty(), broken);
        const qint64 rows = std::max<qint64>(0, RawLineReader::count(text.bytes(), encoding, layout.fieldCount()) - 19);
        const qint64 accounted = rowsAccountedFor(once);
        FUZZ_CHECK(accounted < 0 || accounted == rows,
            QStringLiteral("%1 rows, %2 imported or named: %3").arg(rows).arg(accounted).arg(once.texts.join(u'|')));
    }
    const int added = once.added;
    if (added > 0) {
        const Imported full = import(before, layout, bytes, added);
        FUZZ_CHECK(full.added == 0 && full.report == before && !full.modified,
            QStringLiteral("%1 payees were added with room for one less").arg(added));
    }
    FUZZ_CHECK(once.report.payees.at(5) == held, QStringLiteral("the import changed a payee already there"));
    FUZZ_CHECK(added >= 0 && size_t(added) + 1 == once.report.payees.size(),
        QStringLiteral("%1 added, %2 held").arg(added).arg(once.report.payees.size()));
    for (const auto& [id, payee] : once.report.payees) {
        FUZZ_CHECK(payee.payeeId == id, QStringLiteral("payee %1 stored under %2").arg(payee.payeeId).arg(id));
        FUZZ_CHECK(id <= 999'999'999, QString::number(id));
        FUZZ_CHECK(!holdsTabOrLineEnd(payee), QStringLiteral("payee %1 holds a TAB, a CR or an LF").arg(id));
        // No column carries the Lump Sum E accrual years: an INB or FEI
        // payee added holds those of the report's year, as its form would.
        if (id != 5 && (payee.payeeType == u"INB" || payee.payeeType == u"FEI"))
            FUZZ_CHECK(payee.spare1 == u"2017" && payee.spare2 == u"2016",
                QStringLiteral("payee %1 holds the accrual years '%2' and '%3'").arg(id).arg(payee.spare1, payee.spare2));
    }
    const QString notText = NotATextFileMessage(kFileName);
    const QString unknown = UnknownCharactersMessage(kFileName);
    if (once.texts.contains(notText) || once.texts.contains(unknown)) {
        FUZZ_CHECK(once.texts.size() == 1 && once.report == before && !once.modified, once.texts.join(u'|'));
        FUZZ_CHECK(hasUtf16Mark(bytes) || bytes.contains('\0'),
            QStringLiteral("a file without a NUL byte or a UTF-16 mark refused as not text"));
        FUZZ_CHECK(!once.texts.contains(unknown) || (!hasUtf16Mark(bytes) && bytes.contains('\0')),
            QStringLiteral("only UTF-16 without its mark has characters that cannot be told"));
    }
    // A file that begins with a mark of its own is UTF-16 already, and one
    // with a NUL byte may read as UTF-16 saved without it: saving either
    // again is no longer the same text.
    if (!twin.isNull() && !hasUtf16Mark(given) && !given.contains('\0')) {
        const Imported expected = import(before, layout, twin);
        // Without its mark, a character of a zero low byte (U+0A00 and the
        // like) is, byte for byte, an ASCII one the other way round: such
        // text may read as that other text, or be refused as not told apart.
        // Text of too few characters below U+0100 holds too few NULs to be
        // told from a file that is not text.
        const bool noMark = saved == Saved::Utf16LeNoMark || saved == Saved::Utf16BeNoMark;
        const QString text = textOf(given);
        const bool twoWays = std::any_of(text.begin(), text.end(), [](QChar c) { return (c.unicode() & 0xFF) == 0; });
        const auto latin1 = std::count_if(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; });
        const bool fewNuls = 4 * latin1 < text.size();
        const bool toldApart = !(noMark
            && (twoWays || once.texts == QStringList { unknown } || (fewNuls && once.texts == QStringList { notText })));
        FUZZ_CHECK(!toldApart
                || (once.added == expected.added && once.report == expected.report && once.texts == expected.texts
                    && once.modified == expected.modified),
            QStringLiteral("%1 added with %2 against %3 with %4")
                .arg(once.added)
                .arg(once.texts.join(u'|'))
                .arg(expected.added)
                .arg(expected.texts.join(u'|')));
    }
    return 0;
}
