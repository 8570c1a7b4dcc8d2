// Files as spreadsheets save them back: with zero-width no-break spaces
// (U+FEFF) inside the text, as UTF-16 without its byte order mark, with a
// CR alone ending each line, with a line break inside a quoted cell. Each
// imports as the plain file it stands for, or is refused saying what it is.

#include "report/FieldHelpers.h"
#include "support/Utf16Bytes.h"
#include "transfer/TabDelimitedText.h"
#include "transfer/TransferTestKit.h"

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <random>
#include <set>
#include <type_traits>

namespace {

using namespace transfer_test;

constexpr std::array kTypes{PayeeType::INB, PayeeType::ETP, PayeeType::BUS, PayeeType::FEI,
                            PayeeType::PEN, PayeeType::SLS, PayeeType::DAS};

const QChar kMark(0xFEFF);

// ---- U+FEFF inside a cell ----

enum class FieldKind { PayeeId, Text, Date, Amount, Code, TaxNumber };

// The column (from 1) of the layout that holds a field of the kind, and a
// value such a cell holds.
std::pair<int, QString> columnOfKind(const TabLayout& layout, FieldKind kind)
{
    const auto find = [&](auto matches) {
        for (int i = 0; i < layout.fieldCount(); ++i)
            if (matches(layout.columns[i]))
                return i + 1;
        return 0;
    };
    const auto headed = [&](std::string_view header) {
        return find([&](const TabColumn& c) { return c.header == header; });
    };
    switch (kind) {
    case FieldKind::PayeeId:
        return {1, "12"};
    case FieldKind::Text:
        return {headed("Surname"), "Smith"};
    case FieldKind::Date: // a month of one digit, padded when clean
        return {find([](const TabColumn& c) { return (c.steps & kPad) != 0; }), "3"};
    case FieldKind::Amount:
        return {find([](const TabColumn& c) { return c.kind == TabColumnKind::Number; }), "250"};
    case FieldKind::Code: {
        if (const int coded = find([](const TabColumn& c) { return c.codes != nullptr; }))
            return {coded, QString::fromStdU16String(std::u16string(layout.columns[coded - 1].codes->codes[0].code))};
        if (const int payment = headed("Payment Type"))
            return {payment, "R"};
        return {headed("State"), "QLD"};
    }
    case FieldKind::TaxNumber:
        return {find([](const TabColumn& c) {
                    return c.kind == TabColumnKind::TaxNumber || c.header == "TFN" || c.header == "TFN/ABN";
                }),
                "123456782"};
    }
    return {0, {}};
}

struct MarkCase {
    std::string name;
    PayeeType type;
    FieldKind kind;
    bool utf16;
    // Named by its name in a test's output, not dumped as bytes.
    friend void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }
};

class MarksInCells : public TransferTest, public ::testing::WithParamInterface<MarkCase> {};

// Three payees whose cell of the kind holds a mark before, inside and after
// its value; the plain file holds the same cells without it.
TEST_P(MarksInCells, ImportAsTheFileWithoutThem)
{
    const MarkCase& c = GetParam();
    const TabLayout& layout = tabLayout(c.type);
    const auto [column, value] = columnOfKind(layout, c.kind);
    ASSERT_GT(column, 0);
    QList<QByteArray> plainLines;
    QList<QByteArray> markedLines;
    for (int line = 0; line < 3; ++line) {
        std::map<int, QByteArray> cells{{1, QByteArray::number(20 + line)}};
        cells[column] = value.toUtf8();
        plainLines << dataLine(layout.fieldCount(), cells);
        QString marked = value;
        marked.insert(line == 0 ? 0 : line == 1 ? 1 : marked.size(), kMark);
        cells[column] = marked.toUtf8();
        markedLines << dataLine(layout.fieldCount(), cells);
    }
    const QByteArray plain = fileOf(plainLines);
    const Outcome expected = importIntoNewReport(c.type, plain, "plain.txt");
    ASSERT_EQ(expected.texts, QStringList{importedMessage(3)});

    QByteArray marked = fileOf(markedLines);
    if (c.utf16) {
        // As one spreadsheet saves "UTF-16": the mark again about every 2 KB,
        // wherever it falls, between a CR and its LF too.
        QString text = QString::fromUtf8(marked);
        for (qsizetype at = 1024; at < text.size(); at += 1024)
            text.insert(at, kMark);
        marked = utf16Bytes(text, false);
    }
    const Outcome read = importIntoNewReport(c.type, marked, "marked.txt");
    EXPECT_EQ(read.texts, expected.texts);
    EXPECT_TRUE(read.payees == expected.payees);
}

std::vector<MarkCase> markCases()
{
    const std::pair<FieldKind, const char*> kinds[] = {
        {FieldKind::PayeeId, "PayeeId"}, {FieldKind::Text, "Text"},     {FieldKind::Date, "Date"},
        {FieldKind::Amount, "Amount"},   {FieldKind::Code, "Code"},     {FieldKind::TaxNumber, "TaxNumber"}};
    std::vector<MarkCase> cases;
    for (const PayeeType type : kTypes)
        for (const auto& [kind, kindName] : kinds)
            for (const bool utf16 : {false, true})
                cases.push_back({std::string(tabLayout(type).typeCode) + kindName + (utf16 ? "Utf16" : "Utf8"), type,
                                 kind, utf16});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Layouts, MarksInCells, ::testing::ValuesIn(markCases()),
                         [](const ::testing::TestParamInfo<MarkCase>& info) { return info.param.name; });

// ---- UTF-16 without its byte order mark; a CR alone ending each line ----

struct SavedCase {
    std::string name;
    PayeeType type;
    // Named by its name in a test's output, not dumped as bytes.
    friend void PrintTo(const SavedCase& c, std::ostream* os) { *os << c.name; }
};

std::vector<SavedCase> typeCases()
{
    std::vector<SavedCase> cases;
    for (const PayeeType type : kTypes)
        cases.push_back({std::string(tabLayout(type).typeCode), type});
    return cases;
}

std::string typeName(const ::testing::TestParamInfo<SavedCase>& info)
{
    return info.param.name;
}

class SavedAgain : public TransferTest, public ::testing::WithParamInterface<SavedCase> {
protected:
    // The export of three payees of every column, the second with an empty
    // last cell, and what it imports as.
    QByteArray exported()
    {
        const PayeeType type = GetParam().type;
        const TabColumn& last = tabLayout(type).columns.back();
        for (qint32 id = 1; id <= 3; ++id) {
            CCards payee = fullPayee(type, id);
            if (id == 2)
                last.textOf(payee).clear();
            if (id == 3)
                payee.surname = QStringLiteral("O'Brien \u20ac \U0001F600");
            report().payees[id] = payee;
        }
        return exportBytes(type);
    }
};

TEST_P(SavedAgain, Utf16WithoutItsMarkImportsAsItsUtf8Twin)
{
    const PayeeType type = GetParam().type;
    const QByteArray utf8 = exported();
    const Outcome expected = importIntoNewReport(type, utf8, "utf8.txt");
    ASSERT_EQ(expected.texts, QStringList{importedMessage(3)});
    const QString crLf = QString::fromUtf8(utf8);
    const QString lfAlone = QString(crLf).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& text : {crLf, lfAlone}) {
        for (const bool bigEndian : {false, true}) {
            SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
            const Outcome read = importIntoNewReport(type, utf16Bytes(text, bigEndian, false), "utf16.txt");
            EXPECT_EQ(read.texts, expected.texts);
            EXPECT_TRUE(read.payees == expected.payees);
        }
    }
}

TEST_P(SavedAgain, ACrAloneEndsALineInAFileWithoutLf)
{
    const PayeeType type = GetParam().type;
    const QByteArray crLf = exported();
    const Outcome expected = importIntoNewReport(type, crLf, "crlf.txt");
    ASSERT_EQ(expected.texts, QStringList{importedMessage(3)});
    const QByteArray crAlone = QByteArray(crLf).replace("\r\n", "\r");
    for (const QByteArray& file : {crAlone, crAlone.chopped(1)}) {
        const Outcome read = importIntoNewReport(type, file, "cr.txt");
        EXPECT_EQ(read.texts, expected.texts);
        EXPECT_TRUE(read.payees == expected.payees);
    }
    // Saved as UTF-16, with or without its mark, it reads the same.
    for (const bool mark : {true, false}) {
        const Outcome read = importIntoNewReport(type, utf16Bytes(QString::fromUtf8(crAlone), false, mark), "cr16.txt");
        EXPECT_EQ(read.texts, expected.texts);
        EXPECT_TRUE(read.payees == expected.payees);
    }
    // Its first line end decides: a final LF, as an editor adds, ends the last line.
    for (const QByteArray& file : { crAlone + "\n", crAlone.chopped(1) + "\n" }) {
        const Outcome read = importIntoNewReport(type, file, "mixed.txt");
        EXPECT_EQ(read.texts, expected.texts);
        EXPECT_TRUE(read.payees == expected.payees);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, SavedAgain, ::testing::ValuesIn(typeCases()), typeName);

// ---- A line break inside a quoted cell ----

enum class Saving { Utf8, Windows1252, Utf16, Utf16WithoutMark };

struct BreakCase {
    std::string name;
    PayeeType type;
    QByteArray cellBreak; // LF, CR LF or CR, inside the cell
    QByteArray lineEnd; // of every line of the file
    Saving saving;
    // Named by its name in a test's output, not dumped as bytes.
    friend void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }
};

// The file's UTF-8 text saved as asked.
QByteArray saved(const QByteArray& utf8, Saving saving)
{
    switch (saving) {
    case Saving::Utf8:
        return utf8;
    case Saving::Windows1252:
        return QString::fromUtf8(utf8).toLatin1();
    case Saving::Utf16:
        return utf16Bytes(QString::fromUtf8(utf8), false);
    case Saving::Utf16WithoutMark:
        return utf16Bytes(QString::fromUtf8(utf8), true, false);
    }
    return {};
}

int columnHeaded(const TabLayout& layout, std::string_view header)
{
    for (int i = 0; i < layout.fieldCount(); ++i)
        if (layout.columns[i].header == header)
            return i + 1;
    return 0;
}

class LineBreaksInCells : public TransferTest, public ::testing::WithParamInterface<BreakCase>
{
protected:
    // Three payees, IDs 11 to 13, the one at this place (from 0) with an
    // address typed over two lines with this between them, saved quoted as
    // spreadsheets save it.
    QByteArray fileWith(int place, const QByteArray& between)
    {
        const BreakCase& c = GetParam();
        const TabLayout& layout = tabLayout(c.type);
        QList<QByteArray> lines;
        for (int payee = 0; payee < 3; ++payee) {
            std::map<int, QByteArray> cells { { 1, QByteArray::number(11 + payee) },
                { columnHeaded(layout, "Surname"), "Smith" }, { columnHeaded(layout, "Add Line 1"), "\"1 High St\"" } };
            if (payee == place)
                cells[columnHeaded(layout, "Add Line 1")] = "\"3 Ross Street" + between + "Caf\xc3\xa9 Bay\"";
            lines << dataLine(layout.fieldCount(), cells, c.lineEnd);
        }
        return saved(fileOf(lines, c.lineEnd), c.saving);
    }
};

// In the first, a middle and the last payee: every payee imports, the break
// read as one blank, and the payee named.
TEST_P(LineBreaksInCells, StayInTheirCellAsOneBlank)
{
    const BreakCase& c = GetParam();
    for (const int place : { 0, 1, 2 }) {
        SCOPED_TRACE(place == 0 ? "first" : place == 1 ? "middle" : "last");
        const qint32 id = 11 + place;
        const Outcome expected = importIntoNewReport(c.type, fileWith(place, " "), "blank.txt");
        ASSERT_EQ(expected.texts, QStringList { importedMessage(3) });
        ASSERT_EQ(expected.payees.size(), 3u);
        ASSERT_EQ(expected.payees.at(id).addLine1, QStringLiteral("3 Ross Street Caf\u00e9 Bay"));

        const Outcome read = importIntoNewReport(c.type, fileWith(place, c.cellBreak), "broken.txt");
        EXPECT_EQ(read.texts, (QStringList { kLineBreaksInCells.arg(id), importedMessage(3) }));
        EXPECT_TRUE(read.payees == expected.payees);
    }
}

std::vector<BreakCase> breakCases()
{
    const std::pair<QByteArray, const char*> breaks[] = { { "\n", "Lf" }, { "\r\n", "CrLf" }, { "\r", "Cr" } };
    const std::pair<Saving, const char*> savings[] = { { Saving::Utf8, "Utf8" }, { Saving::Windows1252, "Windows1252" },
        { Saving::Utf16, "Utf16" }, { Saving::Utf16WithoutMark, "Utf16WithoutMark" } };
    std::vector<BreakCase> cases;
    for (const PayeeType type : kTypes)
        for (const auto& [cellBreak, breakName] : breaks)
            for (const auto& [lineEnd, endName] : breaks)
                for (const auto& [saving, savingName] : savings)
                    cases.push_back(
                        { std::string(tabLayout(type).typeCode) + breakName + "In" + endName + "File" + savingName,
                            type, cellBreak, lineEnd, saving });
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Layouts, LineBreaksInCells, ::testing::ValuesIn(breakCases()),
    [](const ::testing::TestParamInfo<BreakCase>& info) { return info.param.name; });

TEST_F(TransferTest, TwentyPayeesWithLineBreaksAreNamedAndTheRestCounted)
{
    QList<QByteArray> lines;
    for (int id = 1; id <= 23; ++id)
        lines << dataLine(52, { { 1, QByteArray::number(id) }, { 6, "\"Smith\nJones\"" } });
    importBytes(PayeeType::INB, fileOf(lines));
    QStringList twenty;
    for (int id = 1; id <= 20; ++id)
        twenty << QString::number(id);
    EXPECT_EQ(
        ui.texts(), (QStringList { kLineBreaksInCells.arg(twenty.join(", ") + " and 3 more"), importedMessage(23) }));
    EXPECT_EQ(report().payees.at(23).surname, "Smith Jones");
}

// A quote that opens a cell but closes none where a cell ends reaches no
// further than its own line, and a quote inside a cell is a character of
// it: the payees after them read as the sheet shows them.
class StrayQuotes : public TransferTest
{
};

TEST_F(StrayQuotes, TakeNoLineAfterTheirOwn)
{
    const TabLayout& layout = tabLayout(PayeeType::INB);
    const int surname = columnHeaded(layout, "Surname");
    const int address = columnHeaded(layout, "Add Line 1");
    for (const QByteArray end : { "\n", "\r\n", "\r" }) {
        const Outcome read = importIntoNewReport(PayeeType::INB,
            fileOf({ dataLine(52, { { 1, "11" }, { surname, "Smith" } }, end),
                       dataLine(52, { { 1, "12" }, { surname, "\"Bob" } }, end),
                       dataLine(52, { { 1, "13" }, { address, "\"3 Ross Street" + end + "Bay\"" } }, end),
                       dataLine(52, { { 1, "14" }, { surname, "O\"Brien" }, { address, "5\" Pipe\"" } }, end),
                       dataLine(52, { { 1, "15" }, { surname, "Ng" } }, end) },
                end));
        EXPECT_EQ(
            read.texts, (QStringList { unclosedQuoteLine("12"), kLineBreaksInCells.arg(13), importedMessage(4) }));
        ASSERT_EQ(read.payees.size(), 4u);
        EXPECT_EQ(read.payees.at(13).addLine1, "3 Ross Street Bay");
        EXPECT_EQ(read.payees.at(14).surname, "O\"Brien");
        EXPECT_EQ(read.payees.at(14).addLine1, "5\" Pipe\"");
        EXPECT_EQ(read.payees.at(15).surname, "Ng");
    }
}

// Our own export with a quote typed where no
// spreadsheet would put one. Two rows never become one payee.
TEST_F(StrayQuotes, NeverJoinTwoRows)
{
    const TabLayout& layout = tabLayout(PayeeType::INB);
    const int surname = columnHeaded(layout, "Surname");
    const int address = columnHeaded(layout, "Add Line 1");
    for (const int stray : { surname, address }) {
        const Outcome read = importIntoNewReport(PayeeType::INB,
            fileOf({ dataLine(52, { { 1, "1" }, { surname, "Smith" } }),
                dataLine(52, { { 1, "2" }, { 5, "123456782" }, { stray, "\"Nguyen-Blackwood" } }),
                dataLine(52, { { 1, "3" }, { surname, "Schmidt\"" }, { 7, "Anna" }, { 52, "N" } }) }));
        EXPECT_EQ(read.texts, (QStringList { unclosedQuoteLine("2"), importedMessage(2) }));
        ASSERT_EQ(read.payees.size(), 2u);
        EXPECT_EQ(read.payees.at(3).surname, "Schmidt\"");
        EXPECT_EQ(read.payees.at(3).firstName, "Anna");
        EXPECT_EQ(read.payees.at(3).fbtExempt, "N");
    }
}

// A last cell never closed keeps no CR of its line end in a value.
TEST_F(StrayQuotes, InTheLastCellRefuseTheirRow)
{
    for (const QByteArray end : { "\n", "\r\n", "\r" }) {
        const Outcome read = importIntoNewReport(PayeeType::INB,
            fileOf({ dataLine(52, { { 1, "1" }, { 52, "\"N" } }, end), dataLine(52, { { 1, "2" }, { 52, "N" } }, end) },
                end));
        EXPECT_EQ(read.texts, (QStringList { unclosedQuoteLine("1"), importedMessage(1) }));
        ASSERT_EQ(read.payees.count(2), 1u);
        EXPECT_EQ(read.payees.at(2).fbtExempt, "N");
    }
}

// With the quote in the ID's own cell the row has no ID to be named by: its line is.
TEST_F(StrayQuotes, InThePayeeIdAreNamedByTheirLine)
{
    const Outcome read = importIntoNewReport(PayeeType::INB,
        fileOf({ dataLine(52, { { 1, "1" } }), dataLine(52, { { 1, "\"2\"2" } }), dataLine(52, { { 1, "\"\"\"2" } }),
            dataLine(52, { { 1, "\"3\"" }, { 6, "Ng" } }) }));
    EXPECT_EQ(
        read.texts, (QStringList { kUnclosedQuoteOnLine.arg(21), kUnclosedQuoteOnLine.arg(22), importedMessage(2) }));
    ASSERT_EQ(read.payees.size(), 2u);
    EXPECT_EQ(read.payees.at(3).surname, "Ng");
}

// Past ten refused rows, one message counts the rest: a row without an ID is named there by its line.
TEST_F(StrayQuotes, PastTenAreCountedWithTheOtherRefusedRows)
{
    QList<QByteArray> lines { dataLine(52, { { 1, "1" } }) };
    for (int i = 0; i < 11; ++i)
        lines << dataLine(52, { { 1, "\"2" } });
    importBytes(PayeeType::INB, fileOf(lines));
    QStringList expected;
    for (int line = 21; line <= 30; ++line)
        expected << kUnclosedQuoteOnLine.arg(line);
    expected << "1 more payee lines could not be imported as there was a problem with one or more fields.\n\nThe first "
                "of them have the IDs line 31."
             << importedMessage(1);
    EXPECT_EQ(ui.texts(), expected);
}

// A line that reads as a row of its own is one, however the line before it
// ends: the stray quote's row is refused, the rest read as the file has them.
enum class Stray { Alone, ClosedInTheNextRow, BeforeAQuotedCell };

struct StrayCase {
    std::string name;
    PayeeType type;
    QByteArray lineEnd;
    Saving saving;
    // Named by its name in a test's output, not dumped as bytes.
    friend void PrintTo(const StrayCase& c, std::ostream* os) { *os << c.name; }
};

class StrayQuoteRows : public TransferTest, public ::testing::WithParamInterface<StrayCase>
{
protected:
    // Payees 11 to 13, saved as the case asks, without the one at leftOut (from 0).
    QByteArray fileOfRows(const std::vector<std::map<int, QByteArray>>& rows, int leftOut = -1) const
    {
        const StrayCase& c = GetParam();
        QList<QByteArray> lines;
        for (int row = 0; row < int(rows.size()); ++row)
            if (row != leftOut)
                lines << dataLine(tabLayout(c.type).fieldCount(), rows[row], c.lineEnd);
        return saved(fileOf(lines, c.lineEnd), c.saving);
    }
};

TEST_P(StrayQuoteRows, RefuseTheirRowByNameAndChangeNoOther)
{
    const StrayCase& c = GetParam();
    const TabLayout& layout = tabLayout(c.type);
    const int surname = columnHeaded(layout, "Surname");
    for (const int place : { 0, 1, 2 }) {
        for (const int column : { surname, columnHeaded(layout, "Add Line 1"), layout.fieldCount() }) {
            for (const Stray stray : { Stray::Alone, Stray::ClosedInTheNextRow, Stray::BeforeAQuotedCell }) {
                SCOPED_TRACE(testing::Message() << "row " << place << ", column " << column << ", kind " << int(stray));
                std::vector<std::map<int, QByteArray>> rows;
                for (int row = 0; row < 3; ++row)
                    rows.push_back({ { 1, QByteArray::number(11 + row) }, { surname, "Smith" } });
                rows[place][column] = "\"Nguyen-Blackwood";
                if (stray == Stray::ClosedInTheNextRow) {
                    for (int row = place + 1; row < 3; ++row)
                        rows[row][surname] = "Schmidt\"";
                } else if (stray == Stray::BeforeAQuotedCell) {
                    const QByteArray quoted = "\"Flat \"\"3\"\"\"";
                    if (column < layout.fieldCount())
                        rows[place][column + 1] = quoted;
                    else if (place < 2)
                        rows[place + 1][surname] = quoted;
                }
                const Outcome expected = importIntoNewReport(c.type, fileOfRows(rows, place), "others.txt");
                ASSERT_EQ(expected.texts, QStringList { importedMessage(2) });
                const Outcome read = importIntoNewReport(c.type, fileOfRows(rows), "stray.txt");
                EXPECT_EQ(read.texts,
                    (QStringList { unclosedQuoteLine(QString::number(11 + place)), importedMessage(2) }));
                EXPECT_TRUE(read.payees == expected.payees);
            }
        }
    }
}

std::vector<StrayCase> strayCases()
{
    const std::pair<QByteArray, const char*> ends[] = { { "\n", "Lf" }, { "\r\n", "CrLf" }, { "\r", "Cr" } };
    const std::pair<Saving, const char*> savings[] = { { Saving::Utf8, "Utf8" }, { Saving::Utf16, "Utf16" } };
    std::vector<StrayCase> cases;
    for (const PayeeType type : kTypes)
        for (const auto& [end, endName] : ends)
            for (const auto& [saving, savingName] : savings)
                cases.push_back(
                    { std::string(tabLayout(type).typeCode) + endName + "File" + savingName, type, end, saving });
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Layouts, StrayQuoteRows, ::testing::ValuesIn(strayCases()),
    [](const ::testing::TestParamInfo<StrayCase>& info) { return info.param.name; });

// ---- Rows without an ID to be named by ----

class RowsWithoutAnId : public TransferTest, public ::testing::WithParamInterface<StrayCase>
{
protected:
    // Payees 11 to 14, saved as the case asks, with what stands before the row at place (from 0).
    QByteArray fileWith(int place, const QByteArray& before) const
    {
        const StrayCase& c = GetParam();
        const TabLayout& layout = tabLayout(c.type);
        QByteArray lines;
        for (int row = 0; row < 4; ++row)
            lines += (row == place ? before : QByteArray())
                + dataLine(layout.fieldCount(),
                    { { 1, QByteArray::number(11 + row) }, { columnHeaded(layout, "Surname"), "Smith" } }, c.lineEnd);
        return saved(fileOf({ lines }, c.lineEnd), c.saving);
    }
};

// An empty ID cell is no number a user can find: its row is named by the
// line it starts on, right after line 20 or further on, and the rows
// around it import as the file without it.
TEST_P(RowsWithoutAnId, AreNamedByTheLineTheyStartOn)
{
    const StrayCase& c = GetParam();
    const TabLayout& layout = tabLayout(c.type);
    const bool crLines = c.lineEnd == "\r";
    const QByteArray emptyId = dataLine(layout.fieldCount() - 1, { { 2, "Smith" } }, c.lineEnd);
    for (const int place : { 1, 3 }) {
        SCOPED_TRACE(testing::Message() << "before row " << place);
        const Outcome expected = importIntoNewReport(c.type, fileWith(place, {}), "others.txt");
        ASSERT_EQ(expected.texts, QStringList { importedMessage(4) });
        const int line = 20 + place;
        const QString onLine = kProblemWithFieldsOnLine.arg(line);
        // A blank line, and a row of too few fields with its ID cell empty.
        for (const QByteArray& before : { c.lineEnd, "\t\t" + c.lineEnd, emptyId }) {
            const Outcome read = importIntoNewReport(c.type, fileWith(place, before), "empty.txt");
            EXPECT_EQ(read.texts, (QStringList { onLine, importedMessage(4) }));
            EXPECT_TRUE(read.payees == expected.payees);
        }
        // A stray CR before an ID: in a file of CR lines it ends a line of
        // its own, in any other it ends an empty first cell of the row.
        const Outcome read = importIntoNewReport(c.type, fileWith(place, "\r"), "cr.txt");
        EXPECT_EQ(read.texts, (QStringList { onLine, importedMessage(crLines ? 4 : 3) }));
        if (crLines)
            EXPECT_TRUE(read.payees == expected.payees);
        else
            EXPECT_EQ(read.payees.count(11 + place), 0u);
    }
}

// Past ten, the message that counts the rest names them by their lines too.
TEST_P(RowsWithoutAnId, PastTenAreCountedByTheirLines)
{
    const StrayCase& c = GetParam();
    QByteArray blanks;
    for (int i = 0; i < 12; ++i)
        blanks += c.lineEnd;
    const Outcome read = importIntoNewReport(c.type, fileWith(1, blanks), "blank.txt");
    QStringList expected;
    for (int line = 21; line <= 30; ++line)
        expected << kProblemWithFieldsOnLine.arg(line);
    expected << "2 more payee lines could not be imported as there was a problem with one or more fields.\n\nThe "
                "first of them have the IDs line 31, line 32."
             << importedMessage(4);
    EXPECT_EQ(read.texts, expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RowsWithoutAnId, ::testing::ValuesIn(strayCases()),
    [](const ::testing::TestParamInfo<StrayCase>& info) { return info.param.name; });

// ---- Quotes that would pair across cells or rows; TABs inside quotes ----

// No payee value holds a TAB, a CR or an LF.
bool holdsNoTabOrLineEnd(const PayeeMap& payees)
{
    bool none = true;
    for (const auto& [id, payee] : payees)
        visitCardMembers(payee, [&none](const auto& member) {
            if constexpr (std::is_same_v<std::decay_t<decltype(member)>, QString>)
                none = none && !member.contains(u'\t') && !member.contains(u'\r') && !member.contains(u'\n');
        });
    return none;
}

// Five payees, IDs 11 to 15, with the quotes a case puts in them, the rows
// it spoils (from 0) and what the import says of each.
struct Spoilt {
    std::vector<std::map<int, QByteArray>> rows;
    std::set<int> refused;
    QStringList messages;
};

using Spoil = Spoilt (*)(const TabLayout& layout, int first, const QByteArray& end);

Spoilt fivePayees(const TabLayout& layout)
{
    Spoilt s;
    for (int row = 0; row < 5; ++row)
        s.rows.push_back({ { 1, QByteArray::number(11 + row) }, { columnHeaded(layout, "Surname"), "Smith" },
            { columnHeaded(layout, "First Name"), "Ann" } });
    return s;
}

QString byId(int row, const QString& closing)
{
    return QStringLiteral("Payee with ID '%1").arg(11 + row) + closing;
}

// A mark in the same empty cell of rows running, as a ditto mark down a column.
Spoilt dittoQuotes(const TabLayout& layout, int first, int rows, int column)
{
    Spoilt s = fivePayees(layout);
    for (int row = first; row < first + rows; ++row) {
        s.rows[row][column] = "\"";
        s.refused.insert(row);
        s.messages << byId(row, kUnclosedQuoteClosing);
    }
    return s;
}

// A quote opening the ID cell, the next cell as given: the row is named by its line.
Spoilt quoteInTheIdCell(const TabLayout& layout, int first, const QByteArray& next, const QString& onLine)
{
    Spoilt s = fivePayees(layout);
    s.rows[first][1] = "\"" + QByteArray::number(11 + first);
    s.rows[first][2] = next;
    s.refused = { first };
    s.messages << onLine.arg(20 + first);
    return s;
}

// A row refused for its quotes (a person's quote opening one cell and
// another closing a later one, read as a TAB inside quotes, or a quote
// closed nowhere) that ends in a lone quote, as a ditto mark, before a row
// whose ID cell is a ditto mark or its own, with a Payroll No typed over two
// lines: the refused row takes no line of that one, which is imported whole
// or named by the line it starts on.
Spoilt loneQuoteBeforeABrokenRow(const TabLayout& layout, int first, const QByteArray& end,
    const QByteArray& opening, const char* closedIn, const QString& closing, bool dittoId)
{
    Spoilt s = fivePayees(layout);
    s.rows[first][columnHeaded(layout, "First Name")] = opening;
    if (closedIn)
        s.rows[first][columnHeaded(layout, closedIn)] = "LONDON\"";
    s.rows[first][layout.fieldCount()] = "\"";
    if (dittoId)
        s.rows[first + 1][1] = "\"";
    s.rows[first + 1][columnHeaded(layout, "Payroll No")] = "\"PAY" + end + "ROLL\"";
    s.refused = { first };
    s.messages << byId(first, closing);
    if (dittoId) {
        s.refused.insert(first + 1);
        s.messages << kUnclosedQuoteOnLine.arg(20 + first + 1);
    }
    return s;
}

struct SpoilCase {
    const char* name;
    Spoil spoil;
};

const SpoilCase kSpoilCases[] = {
    { "DittoQuotesInTwoRows",
        [](const TabLayout& layout, int first, const QByteArray&) {
            return dittoQuotes(layout, first, 2, columnHeaded(layout, "Sec Name"));
        } },
    { "DittoQuotesInThreeRows",
        [](const TabLayout& layout, int first, const QByteArray&) {
            return dittoQuotes(layout, first, 3, columnHeaded(layout, "Sec Name"));
        } },
    { "DittoQuotesInTheLastColumn",
        [](const TabLayout& layout, int first, const QByteArray&) {
            return dittoQuotes(layout, first, 2, layout.fieldCount());
        } },
    { "AStrayQuoteBeforeACellStartingWithALineBreak",
        [](const TabLayout& layout, int first, const QByteArray& end) {
            Spoilt s = fivePayees(layout);
            const int secName = columnHeaded(layout, "Sec Name");
            s.rows[first][secName] = QStringLiteral("\"Ren\u00e9e").toUtf8();
            s.rows[first + 1][secName] = "\"" + end + "Jnr\"";
            s.refused = { first };
            s.messages << byId(first, kUnclosedQuoteClosing);
            return s;
        } },
    // Its last cell opened, and the next row's ID cell closed, that row holding a line break.
    { "AStrayQuoteInTheLastCellBeforeARowWhoseIdEndsInAQuote",
        [](const TabLayout& layout, int first, const QByteArray& end) {
            Spoilt s = fivePayees(layout);
            s.rows[first][layout.fieldCount()] = "\"A";
            s.rows[first + 1][1] = QByteArray::number(12 + first) + "\"";
            s.rows[first + 1][columnHeaded(layout, "Add Line 1")] = "\"3 Ross Street" + end + "Bay\"";
            s.refused = { first };
            s.messages << byId(first, kUnclosedQuoteClosing);
            return s;
        } },
    { "AQuoteInTheIdCellAndTheNext",
        [](const TabLayout& layout, int first, const QByteArray&) {
            return quoteInTheIdCell(layout, first, "\"X7", kUnclosedQuoteOnLine);
        } },
    { "AQuoteOpeningTheIdCellAndOneClosingTheNext",
        [](const TabLayout& layout, int first, const QByteArray&) {
            return quoteInTheIdCell(layout, first, "X7\"", kTabInQuotesOnLine);
        } },
    { "TwoQuotesInTwoCellsOfARow",
        [](const TabLayout& layout, int first, const QByteArray&) {
            Spoilt s = fivePayees(layout);
            s.rows[first][2] = "\"";
            s.rows[first][columnHeaded(layout, "Sec Name")] = "\"";
            s.refused = { first };
            s.messages << byId(first, kUnclosedQuoteClosing);
            return s;
        } },
    { "ATabInsideQuotes",
        [](const TabLayout& layout, int first, const QByteArray&) {
            Spoilt s = fivePayees(layout);
            s.rows[first][columnHeaded(layout, "First Name")] = "\"Se\tan\"";
            s.refused = { first };
            s.messages << byId(first, kTabInQuotesClosing);
            return s;
        } },
    { "QuotesOverFiveCellsAndALoneQuoteLastBeforeADittoIdAndABrokenCell",
        [](const TabLayout& layout, int first, const QByteArray& end) {
            return loneQuoteBeforeABrokenRow(layout, first, end, "\"Bob", "Suburb/City", kTabInQuotesClosing, true);
        } },
    { "QuotesOverTwoCellsAndALoneQuoteLastBeforeADittoIdAndABrokenCell",
        [](const TabLayout& layout, int first, const QByteArray& end) {
            return loneQuoteBeforeABrokenRow(layout, first, end, "\"Bob", "Sec Name", kTabInQuotesClosing, true);
        } },
    { "QuotesOverFiveCellsAndALoneQuoteLastBeforeARowWithABrokenCell",
        [](const TabLayout& layout, int first, const QByteArray& end) {
            return loneQuoteBeforeABrokenRow(layout, first, end, "\"Bob", "Suburb/City", kTabInQuotesClosing, false);
        } },
    { "AQuoteClosedNowhereAndALoneQuoteLastBeforeADittoIdAndABrokenCell",
        [](const TabLayout& layout, int first, const QByteArray& end) {
            return loneQuoteBeforeABrokenRow(layout, first, end, "\"Bob", nullptr, kUnclosedQuoteClosing, true);
        } },
};

class QuotesAcrossCells : public TransferTest, public ::testing::WithParamInterface<StrayCase>
{
protected:
    // The rows saved as the case asks, those refused left out or not.
    QByteArray fileOfRows(const Spoilt& s, bool withRefused) const
    {
        const StrayCase& c = GetParam();
        QList<QByteArray> lines;
        for (int row = 0; row < int(s.rows.size()); ++row)
            if (withRefused || !s.refused.count(row))
                lines << dataLine(tabLayout(c.type).fieldCount(), s.rows[row], c.lineEnd);
        return saved(fileOf(lines, c.lineEnd), c.saving);
    }
};

// Each spoilt row is refused by its ID, or by its line where its ID cell
// is no whole number; every other row imports as the file without the spoilt
// ones has it; and no row refuses the file. Line 20 among them, or not.
TEST_P(QuotesAcrossCells, RefuseOnlyTheirOwnRowsByNameAndChangeNoOther)
{
    const StrayCase& c = GetParam();
    const TabLayout& layout = tabLayout(c.type);
    for (const SpoilCase& spoil : kSpoilCases) {
        for (const int first : { 0, 2 }) {
            SCOPED_TRACE(testing::Message() << spoil.name << " from row " << first);
            const Spoilt s = spoil.spoil(layout, first, c.lineEnd);
            const Outcome expected = importIntoNewReport(c.type, fileOfRows(s, false), "others.txt");
            ASSERT_EQ(expected.texts.last(), importedMessage(5 - int(s.refused.size())));
            const Outcome read = importIntoNewReport(c.type, fileOfRows(s, true), "quotes.txt");
            EXPECT_EQ(read.texts, s.messages + expected.texts);
            EXPECT_TRUE(read.payees == expected.payees);
            EXPECT_TRUE(holdsNoTabOrLineEnd(read.payees));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, QuotesAcrossCells, ::testing::ValuesIn(strayCases()),
    [](const ::testing::TestParamInfo<StrayCase>& info) { return info.param.name; });

// ---- Exports spoilt as people and programs spoil them ----

// Twelve payees of the type, with the values payees hold, as the export
// writes them: its rows of cells.
QList<QList<QByteArray>> exportedRows(PayeeType type)
{
    const TabLayout& layout = tabLayout(type);
    const char* const surnames[] = { "Smith", "Nguyen", "O'Brien", "Papadopoulos", "M\u00fcller", "Van der Berg" };
    const char* const firstNames[] = { "Ann", "Sean", "Chlo\u00e9", "Ren\u00e9e", "Wei", "" };
    const char* const secNames[] = { "", "", "Jnr", "Marie" };
    const char* const addresses[] = { "12 Rue de Rivoli", "3 Ross Street", "Unit 5, 17 Smith St", "PO Box 12" };
    const char* const seconds[] = { "", "", "Level 2" };
    const char* const suburbs[] = { "PARIS", "SYDNEY", "APIA" };
    const char* const countries[] = { "FRANCE", "", "SAMOA" };
    Report report;
    report.reportYear = QStringLiteral("2018");
    report.reportYearNumber = 2018;
    for (qint32 id = 1; id <= 12; ++id) {
        CCards payee = fullPayee(type, id);
        const auto set = [&](std::string_view header, const char* const* values, int count) {
            for (const TabColumn& column : layout.columns)
                if (column.header == header)
                    column.textOf(payee) = QString::fromUtf8(values[id % count]);
        };
        set("Surname", surnames, 6);
        set("First Name", firstNames, 6);
        set("Sec Name", secNames, 4);
        set("Add Line 1", addresses, 4);
        set("Add Line2", seconds, 3);
        set("Suburb/City", suburbs, 3);
        set("Country", countries, 3);
        report.payees[id] = payee;
    }
    QList<QList<QByteArray>> rows;
    const QList<QByteArray> lines = TabDelimitedExportBytes(report, layout).split('\n');
    for (qsizetype i = 19; i < lines.size(); ++i)
        if (!lines[i].isEmpty())
            rows << lines[i].chopped(1).split('\t');
    return rows;
}

// A cell of a spoilt export: as written, and as written with a blank for
// the line break in it, if any. A cell quoted whole takes no further edit.
struct SpoiltCell {
    QByteArray written;
    QByteArray blanked;
    bool quoted = false;
    QByteArray lineBreak;
};

QByteArray quotedCell(QByteArray text)
{
    return '"' + text.replace("\"", "\"\"") + '"';
}

// Whether the import takes a row of these cells, by the rule of quoted
// cells: each that begins with a quote is one it closes at its end.
bool takenByTheRule(const std::vector<SpoiltCell>& row)
{
    for (const SpoiltCell& cell : row) {
        if (!cell.written.startsWith('"'))
            continue;
        const QuotedCell quoted = ReadQuotedCell(cell.written, 0);
        if (quoted.end != QuotedCellEnd::Closed || quoted.closingQuote != cell.written.size() - 1)
            return false;
    }
    return true;
}

// The lines of the file a line break in a cell adds.
int linesOfBreak(const QByteArray& lineBreak, const QByteArray& end)
{
    return end == "\r" || lineBreak != "\r" ? 1 : 0;
}

struct SpoiltImport {
    PayeeMap payees;
    QStringList texts;
    int added = 0;
};

SpoiltImport importSpoilt(PayeeType type, const QByteArray& bytes)
{
    ScriptedUi ui;
    FaultyFileSystem files;
    AppContext context(ui, files);
    context.report().reportYear = QStringLiteral("2018");
    context.report().priorYear = QStringLiteral("2017");
    context.report().reportYearNumber = 2018;
    SpoiltImport result;
    result.added = ImportTabDelimitedBytes(context, tabLayout(type), QStringLiteral("spoilt.txt"), bytes);
    result.payees = context.report().payees;
    result.texts = ui.texts();
    return result;
}

bool namesARefusedRow(const QString& text)
{
    return text.startsWith(QStringLiteral("Payee with ID '")) || text.startsWith(QStringLiteral("The payee on line "))
        || text.contains(QStringLiteral(" more payee lines could not be imported "));
}

// Imports the rows, spoilt by the edits named, as a file of the type with
// the line end and saving given. Each row is imported, as the file of the
// rows the rule takes with a blank for each line break imports it, or is
// named: by its ID where its ID cell is a whole number, else by the line it
// starts on. No payee holds a TAB, a CR, an LF or another row's values.
void checkSpoiltFile(PayeeType type, const std::vector<std::vector<SpoiltCell>>& rows, const QByteArray& end,
    Saving saving, const QString& edits, int file)
{
    QList<QByteArray> spoiltLines;
    QList<QByteArray> takenLines; // as written
    QList<QByteArray> takenBlanked; // with a blank for each line break
    QStringList refusedNames; // as the messages begin, in row order
    QStringList shortNames; // as the message past ten names them
    int line = 20;
    for (size_t row = 0; row < rows.size(); ++row) {
        QList<QByteArray> written;
        QList<QByteArray> blanked;
        int lines = 1;
        for (const SpoiltCell& cell : rows[row]) {
            written << cell.written;
            blanked << cell.blanked;
            lines += cell.lineBreak.isEmpty() ? 0 : linesOfBreak(cell.lineBreak, end);
        }
        spoiltLines << written.join('\t') + end;
        if (takenByTheRule(rows[row])) {
            takenLines << written.join('\t') + end;
            takenBlanked << blanked.join('\t') + end;
        } else {
            const QString id = QString::fromUtf8(rows[row][0].written);
            const bool byLine = id.isEmpty() || !TryStringToInt(id);
            refusedNames << (byLine ? QStringLiteral("The payee on line %1 ").arg(line)
                                    : QStringLiteral("Payee with ID '%1'").arg(id));
            shortNames << (byLine ? QStringLiteral("line %1").arg(line) : u'\'' + id + u'\'');
        }
        line += lines;
    }
    // The rows spelt out, each on its line, for a failure's report.
    const QString spelt = QString::fromUtf8(spoiltLines.join())
                              .replace(u'\t', QStringLiteral("<TAB>"))
                              .replace(u'\r', QStringLiteral("<CR>"))
                              .replace(u'\n', QStringLiteral("<LF>"));
    const std::string trace = QStringLiteral("file %1 (%2, %3): %4\n%5")
                                  .arg(file)
                                  .arg(QString::fromLatin1(tabLayout(type).typeCode.data(), 3))
                                  .arg(saving == Saving::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("UTF-16"))
                                  .arg(edits, spelt)
                                  .toStdString();
    SCOPED_TRACE(trace);
    const SpoiltImport read = importSpoilt(type, saved(fileOf(spoiltLines, end), saving));
    const SpoiltImport expected = importSpoilt(type, saved(fileOf(takenLines, end), saving));
    const SpoiltImport blanked = importSpoilt(type, saved(fileOf(takenBlanked, end), saving));

    // Imported as the file of the rows taken; with none, nothing.
    QStringList others;
    QStringList named;
    for (const QString& text : read.texts)
        (namesARefusedRow(text) ? named : others) << text;
    // A file of no row the rule takes may hold the layout's fields on
    // none of its lines, read with its quotes or as written: it is
    // refused whole, as such a file is.
    if (takenLines.isEmpty() && read.texts == QStringList { fromAscii(tabLayout(type).fieldCountMessage) })
        return;
    ASSERT_EQ(read.added, takenLines.size()) << read.texts.join(u'|').toStdString();
    ASSERT_TRUE(read.payees == expected.payees);
    ASSERT_TRUE(read.payees == blanked.payees);
    const QStringList expectedTexts = takenLines.isEmpty() ? QStringList { kNothingImported } : expected.texts;
    ASSERT_EQ(others, expectedTexts) << others.join(u'|').toStdString() << " against "
                                     << expectedTexts.join(u'|').toStdString();
    ASSERT_TRUE(holdsNoTabOrLineEnd(read.payees));

    // Every other row named, ten by their message, the rest in one.
    const qsizetype oneByOne = std::min<qsizetype>(refusedNames.size(), 10);
    ASSERT_EQ(named.size(), oneByOne + (refusedNames.size() > 10 ? 1 : 0)) << named.join(u'|').toStdString();
    for (qsizetype i = 0; i < oneByOne; ++i)
        ASSERT_TRUE(named[i].startsWith(refusedNames[i])) << named[i].toStdString();
    if (refusedNames.size() > 10) {
        ASSERT_TRUE(named[10].startsWith(QStringLiteral("%1 more payee lines").arg(refusedNames.size() - 10)));
        ASSERT_TRUE(named[10].endsWith(shortNames.mid(10, 5).join(QStringLiteral(", ")) + u'.'))
            << named[10].toStdString();
    }
}

const QByteArray kLineEnds[] = { "\n", "\r\n", "\r" };
// A number below n, drawn from the run's one generator.
using Pick = std::function<int(int)>;

// Three thousand exports of the seven types in turn, of two rows to
// 1 + moreRows, each spoilt by `spoil` (which says how) and saved with a
// line end and as UTF-8 or UTF-16 at random, then checked by
// checkSpoiltFile. The seed makes the same files every run.
template <class Spoil> void checkSpoiltExports(unsigned seed, int moreRows, const Spoil& spoil)
{
    std::map<PayeeType, QList<QList<QByteArray>>> exports;
    for (const PayeeType type : kTypes)
        exports[type] = exportedRows(type);
    std::mt19937 random(seed);
    const Pick pick = [&random](int n) { return int(random() % quint32(n)); };
    constexpr int kFiles = 3000;
    for (int file = 0; file < kFiles; ++file) {
        const PayeeType type = kTypes[file % kTypes.size()];
        const QByteArray end = kLineEnds[pick(3)];
        const Saving saving = pick(2) == 0 ? Saving::Utf8 : Saving::Utf16;
        std::vector<std::vector<SpoiltCell>> rows(2 + pick(moreRows));
        for (size_t row = 0; row < rows.size(); ++row)
            for (const QByteArray& cell : exports[type][qsizetype(row)])
                rows[row].push_back({ cell, cell, false, {} });
        const QString edits = spoil(rows, tabLayout(type).fieldCount(), pick);
        checkSpoiltFile(type, rows, end, saving, edits, file);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

// Thousands of exports of every type, each spoilt at random by stray quotes
// at the start, in the middle or at the end of a cell, a quote in the same
// cell of rows running, quoted cells with a line break, with a TAB or with
// a doubled quote, then saved with each line end as UTF-8 or UTF-16. Each
// row is imported, as the file of the rows the rule takes with a blank for
// each line break imports it, or is named: by its ID where its ID cell is a
// whole number, else by the line it starts on. No payee holds a TAB, a CR, an LF
// or another row's values.
TEST(SpoiltExports, ImportEveryRowAsWrittenOrNameIt)
{
    checkSpoiltExports(81, 9, [](std::vector<std::vector<SpoiltCell>>& rows, int fields, const Pick& pick) {
        QStringList edits;
        for (int edit = 1 + pick(4); edit > 0; --edit) {
            const int row = pick(int(rows.size()));
            const int kind = pick(5);
            // Every kind but a stray quote leaves the ID cell alone.
            SpoiltCell& cell = rows[row][kind == 0 ? pick(fields) : 1 + pick(fields - 1)];
            edits << QStringLiteral("%1 in row %2").arg(kind).arg(row);
            if (kind == 1) {
                // A quote in the cell's place of rows running.
                const qsizetype column = &cell - rows[row].data();
                for (int r = row; r < std::min(int(rows.size()), row + 2 + pick(2)); ++r)
                    rows[r][column] = { "\"", "\"", true, {} };
                continue;
            }
            // A TAB goes into the middle of a value: a TAB alone quoted reads as two cells' quotes.
            if (cell.quoted || (kind == 3 && cell.written.isEmpty()))
                continue;
            if (kind == 0) {
                const qsizetype at = std::array { qsizetype(0), cell.written.size() / 2, cell.written.size() }[pick(3)];
                cell.written.insert(at, '"');
                cell.blanked.insert(at, '"');
                continue;
            }
            // A value with a line break, a TAB or a quote in its middle, quoted as writers quote it.
            const QByteArray inside = kind == 2 ? kLineEnds[pick(3)] : kind == 3 ? "\t" : "\"";
            QByteArray written = cell.written;
            written.insert(written.size() / 2, inside);
            QByteArray blanked = cell.blanked;
            blanked.insert(blanked.size() / 2, kind == 2 ? QByteArray(" ") : inside);
            cell = { quotedCell(written), quotedCell(blanked), true, kind == 2 ? inside : QByteArray() };
        }
        return edits.join(QStringLiteral(", "));
    });
}

// Thousands of exports of every type spoilt as a sheet is typed over: ditto
// marks down a column, the first and the last among them, quoted line
// breaks in the cells beside them or anywhere, a person's quote opening a
// cell and another closing a later one (read as a TAB inside quotes), a
// quote that closes nothing; saved with each line end as UTF-8 or UTF-16.
// Every row is imported as written or named where it stands.
TEST(SpoiltExports, DittoMarksBesideLineBreaksTakeNoLineOfAnotherRow)
{
    checkSpoiltExports(86, 5, [](std::vector<std::vector<SpoiltCell>>& rows, int fields, const Pick& pick) {
        QStringList edits;
        QList<int> dittoColumns;
        for (int edit = 2 + pick(6); edit > 0; --edit) {
            const int row = pick(int(rows.size()));
            const int kind = pick(4);
            edits << QStringLiteral("%1 in row %2").arg(kind).arg(row);
            if (kind == 0) {
                // Ditto marks down a column, the first or the last most often.
                const int column = std::array { 0, fields - 1, pick(fields) }[pick(3)];
                dittoColumns << column;
                for (int r = row; r < std::min(int(rows.size()), row + 2 + pick(3)); ++r)
                    rows[r][column] = { "\"", "\"", true, {} };
                continue;
            }
            if (kind == 1) {
                // A line break quoted as writers quote it, beside a ditto mark or anywhere.
                int column = 1 + pick(fields - 1);
                if (!dittoColumns.isEmpty() && pick(2) == 0)
                    column = std::clamp(dittoColumns[pick(int(dittoColumns.size()))] + (pick(2) == 0 ? -1 : 1), 1,
                        fields - 1);
                SpoiltCell& cell = rows[row][column];
                if (cell.quoted)
                    continue;
                const QByteArray inside = kLineEnds[pick(3)];
                QByteArray written = cell.written;
                written.insert(written.size() / 2, inside);
                QByteArray blanked = cell.blanked;
                blanked.insert(blanked.size() / 2, " ");
                cell = { quotedCell(written), quotedCell(blanked), true, inside };
                continue;
            }
            // A person's quote opening a cell, and with another closing a later one.
            const int opening = pick(fields - 1);
            const int closing = opening + 1 + pick(fields - 1 - opening);
            SpoiltCell& open = rows[row][opening];
            SpoiltCell& close = rows[row][closing];
            if (open.quoted || (kind == 2 && close.quoted))
                continue;
            open.written.prepend('"');
            open.blanked.prepend('"');
            if (kind == 2) {
                close.written.append('"');
                close.blanked.append('"');
            }
        }
        return edits.join(QStringLiteral(", "));
    });
}

// ---- Text whose characters cannot be told ----

struct UnknownCase {
    const char* name;
    QByteArray bytes;
    // Named by its name in a test's output, not dumped as bytes.
    friend void PrintTo(const UnknownCase& c, std::ostream* os) { *os << c.name; }
};

class UnknownCharacters : public TransferTest, public ::testing::WithParamInterface<UnknownCase> {};

TEST_P(UnknownCharacters, AreRefusedNamingTheWaysReadAndLeaveTheReportAsItWas)
{
    report().payees[3] = fullPayee(PayeeType::INB, 3);
    report().highestPayeeId = 3;
    const PayeeMap before = report().payees;

    importBytes(PayeeType::INB, GetParam().bytes);
    EXPECT_EQ(ui.texts(),
              QStringList{QStringLiteral(
                  "The characters of the file 'import.txt' are saved in a way Quillastrand cannot read. Save it as "
                  "tab-delimited text in UTF-8, in Windows-1252, or as \"Unicode\" text (UTF-16 with its byte order "
                  "mark), and import that file.\n\nNo Payee data imported.")});
    EXPECT_TRUE(report().payees == before);
    EXPECT_FALSE(context.document.IsModified());
}

// An INB file of one payee with this surname, as its text.
QString inbFileWithSurname(const QString& surname)
{
    return QString::fromUtf8(fileOf({dataLine(52, {{1, "1"}, {6, "SURNAME"}})}))
        .replace(QStringLiteral("SURNAME"), surname);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnknownCharacters,
    ::testing::Values(
        UnknownCase{"Utf16WithoutMarkAndAByteLeftOver",
                    utf16Bytes(inbFileWithSurname(QStringLiteral("Smith")), false, false) + "x"},
        UnknownCase{"Utf16WithoutMarkWithASurrogateAlone",
                    utf16Bytes(inbFileWithSurname(QString(QChar(0xD83D)) + QStringLiteral("a")), true, false)},
        // Most characters Greek: too few ASCII ones to tell the byte order by.
        UnknownCase{"Utf16WithoutMarkMostlyNotAscii",
                    utf16Bytes(inbFileWithSurname(QString(150, QChar(0x03A3))), false, false)},
        UnknownCase{"Utf16WithoutMarkWithoutALineEnd", utf16Bytes(QStringLiteral("1\tSmith\t2"), false, false)}),
    [](const ::testing::TestParamInfo<UnknownCase>& info) { return std::string(info.param.name); });

} // namespace
