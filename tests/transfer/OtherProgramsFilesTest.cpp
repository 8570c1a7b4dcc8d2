// Files as spreadsheets save them back: with zero-width no-break spaces
// (U+FEFF) inside the text, as UTF-16 without its byte order mark, with a
// CR alone ending each line, with a line break inside a quoted cell. Each
// imports as the plain file it stands for, or is refused saying what it is.

#include "support/Utf16Bytes.h"
#include "transfer/TransferTestKit.h"

#include <array>
#include <ostream>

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

// The issue's files: our own export with a quote typed where no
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
