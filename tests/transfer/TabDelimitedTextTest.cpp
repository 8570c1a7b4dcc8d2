#include "transfer/TabDelimitedText.h"
#include "transfer/TabRowsCheck.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

// Rows of more fields than any line here holds: no line is a row of its own.
constexpr int kWideRows = 52;

QStringList split(const QString& line, QStringList fields = {})
{
    ParseTabDelimitedLine(fields, line);
    return fields;
}

QList<QByteArray> rawLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    RawLineReader reader(bytes, DetectTextEncoding(bytes), kWideRows);
    QByteArrayView line;
    while (reader.next(line))
        lines << line.toByteArray();
    return lines;
}

// ---- The splitter ----

struct SplitCase {
    const char* name;
    QString line;
    QStringList fields;
    qsizetype strayField = -1;
    QuotedCellEnd strayEnd = QuotedCellEnd::Closed;
};

class SplitterTable : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitterTable, GivesTheFieldsOfTheLine)
{
    const SplitCase& c = GetParam();
    QStringList fields;
    const StrayQuote stray = ParseTabDelimitedLine(fields, c.line);
    EXPECT_EQ(fields, c.fields);
    EXPECT_EQ(stray.field, c.strayField);
    EXPECT_EQ(stray.end, c.strayEnd);
    // An array that held more elements before ends up the same.
    EXPECT_EQ(split(c.line, {"old1", "old2", "old3", "old4", "old5"}), c.fields);
}

constexpr QuotedCellEnd kNotClosed = QuotedCellEnd::NotClosed;
constexpr QuotedCellEnd kTabInside = QuotedCellEnd::TabInside;

INSTANTIATE_TEST_SUITE_P(Lines, SplitterTable,
    ::testing::Values(SplitCase { "EmptyMiddleField", "a\t\tc", { "a", "", "c" } },
        SplitCase { "FinalTabStartsNoField", "a\tb\t", { "a", "b" } },
        SplitCase { "FinalCrEndsAnEmptyField", "a\tb\t\r", { "a", "b", "" } }, SplitCase { "EmptyLine", "", {} },
        SplitCase { "OnlyCr", "\r", { "" } }, SplitCase { "DoubledQuote", "\"a\"\"b\"\tz", { "a\"b", "z" } },
        SplitCase { "QuotedAtLineEnd", "\"ab\"", { "ab" } },
        SplitCase { "QuoteInsideAFieldIsOrdinary", "ab\"c", { "ab\"c" } },
        SplitCase { "BlanksBelongToTheField", " a \t b ", { " a ", " b " } },
        SplitCase { "QuotedCrAndLineEnd", "\"a\rb\"\r", { "a\rb" } },
        // A TAB inside quotes: read as the quoting program wrote it, and said.
        SplitCase { "QuotedTab", "\"x\ty\"\tz", { "x\ty", "z" }, 0, kTabInside },
        SplitCase { "ATabInsideBetweenLetters", "1\t\"Se\tan\"\tc\r", { "1", "Se\tan", "c" }, 1, kTabInside },
        // A stray quote's cell as written, the cells after it the line's own.
        SplitCase { "TwoQuotesInTwoCells", "1\t\"\tb\t\"\tc\r", { "1", "\"", "b", "\"", "c" }, 1, kNotClosed },
        SplitCase { "UnclosedQuoteIsReadAsWritten", "\"ab\tc", { "\"ab", "c" }, 0, kNotClosed },
        SplitCase { "TextAfterTheClosingQuote", "\"ab\"cd\tz", { "\"ab\"cd", "z" }, 0, kNotClosed },
        SplitCase { "ClosedOnlyPastTheLineEnd", "\"a\tb\rc\"\r", { "\"a", "b", "c\"" }, 0, kNotClosed },
        SplitCase { "BeforeAQuotedCell", "1\t\"Bob\t\"Flat \"\"3\"\"\"\tz\r", { "1", "\"Bob", "Flat \"3\"", "z" }, 1,
            kNotClosed },
        SplitCase { "InTheIdCellAndTheNext", "\"22\t\"X7\tz\r", { "\"22", "\"X7", "z" }, 0, kNotClosed }),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// ---- The cell rule ----

struct CellCase {
    const char* name;
    QByteArray text; // the cell's opening quote first
    QuotedCellEnd end;
    qsizetype closingQuote;
    // Named by its name in a test's output, not dumped as bytes.
    friend void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }
};

class QuotedCellRule : public ::testing::TestWithParam<CellCase>
{
};

// The rule reads the bytes of the file and the characters of a line alike.
TEST_P(QuotedCellRule, SaysHowTheCellEnds)
{
    const CellCase& c = GetParam();
    for (const QuotedCell cell : { ReadQuotedCell(c.text, 0), ReadQuotedCell(QString::fromUtf8(c.text), 0) }) {
        EXPECT_EQ(cell.end, c.end);
        if (c.end != QuotedCellEnd::NotClosed) {
            EXPECT_EQ(cell.closingQuote, c.closingQuote);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cells, QuotedCellRule,
    ::testing::Values(CellCase { "ClosedBeforeATab", "\"ab\"\tc", QuotedCellEnd::Closed, 3 },
        CellCase { "ClosedAtTheEnd", "\"ab\"", QuotedCellEnd::Closed, 3 },
        CellCase { "ClosedBeforeALineEnd", "\"ab\"\r\n", QuotedCellEnd::Closed, 3 },
        CellCase { "EmptyCell", "\"\"\t", QuotedCellEnd::Closed, 1 },
        CellCase { "DoubledQuotesInside", "\"a\"\"\"\"b\"\t", QuotedCellEnd::Closed, 7 },
        CellCase { "OverLines", "\"a\r\nb\nc\rd\"\t", QuotedCellEnd::Closed, 9 },
        CellCase { "NeverClosed", "\"abc", QuotedCellEnd::NotClosed, -1 },
        CellCase { "ALoneQuote", "\"", QuotedCellEnd::NotClosed, -1 },
        CellCase { "ClosingQuoteThenText", "\"ab\"c\t", QuotedCellEnd::NotClosed, -1 },
        CellCase { "ATabInside", "\"Se\tan\"\t", QuotedCellEnd::TabInside, 6 },
        CellCase { "ADittoQuoteThenAnother", "\"\tx\t\"\t", QuotedCellEnd::NotClosed, -1 },
        CellCase { "PastATabThenText", "\"a\tb\"c\t", QuotedCellEnd::NotClosed, -1 },
        CellCase { "PastATabThenALineEnd", "\"a\tb\nc\"\t", QuotedCellEnd::NotClosed, -1 },
        CellCase { "PastALineEndThenATab", "\"a\nb\tc\"\t", QuotedCellEnd::NotClosed, -1 },
        CellCase { "ALaterCellsOpeningQuote", "\"Bob\n2\t\"Ann\"\n", QuotedCellEnd::NotClosed, -1 },
        CellCase { "ALaterCellsOpeningQuotePastATab", "\"a\tb\t\"c\"\t", QuotedCellEnd::NotClosed, -1 },
        // A TAB alone quoted reads as two quotes, one in each of two cells.
        CellCase { "AQuotedTabAlone", "\"\t\"\t", QuotedCellEnd::NotClosed, -1 }),
    [](const ::testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

TEST(FieldCountAsWritten, CountsEveryTabAndCrQuotesOrNot)
{
    EXPECT_EQ(FieldCountAsWritten(u""), 0);
    EXPECT_EQ(FieldCountAsWritten(u"\r"), 1);
    EXPECT_EQ(FieldCountAsWritten(u"a\tb\t"), 2);
    EXPECT_EQ(FieldCountAsWritten(u"a\tb\t\r"), 3);
    EXPECT_EQ(FieldCountAsWritten(u"1\t\"\tb\t\"\tc\r"), 5);
    EXPECT_EQ(FieldCountAsWritten(u"\"Se\tan\"\tz"), 3);
}

// ---- Writing a field so that the splitter reads it back ----

TEST(TabDelimitedField, QuotesOnlyWhatTheSplitterWouldOtherwiseBreak)
{
    EXPECT_EQ(TabDelimitedField("plain"), "plain");
    EXPECT_EQ(TabDelimitedField(""), "");
    EXPECT_EQ(TabDelimitedField("a\"b"), "a\"b"); // a quote inside is ordinary
    EXPECT_EQ(TabDelimitedField("x\ry"), "\"x\ry\"");
    EXPECT_EQ(TabDelimitedField("\"q\""), "\"\"\"q\"\"\"");
}

TEST(TabDelimitedField, ALineFeedIsWrittenAsABlankQuotedOrNot)
{
    EXPECT_EQ(TabDelimitedField("a\nb"), "a b");
    EXPECT_EQ(TabDelimitedField("\n"), " ");
    EXPECT_EQ(TabDelimitedField("a\r\nb"), "\"a\r b\"");
    EXPECT_EQ(TabDelimitedField("\"q\n"), "\"\"\"q \"");
    EXPECT_FALSE(TabDelimitedField("a\n\n\"b\n").contains(u'\n'));
}

// No payee field takes a TAB, and no quoted cell may hold one.
TEST(TabDelimitedField, ATabIsWrittenAsABlankQuotedOrNot)
{
    EXPECT_EQ(TabDelimitedField("x\ty"), "x y");
    EXPECT_EQ(TabDelimitedField("\t"), " ");
    EXPECT_EQ(TabDelimitedField("x\t\ny"), "x  y");
    EXPECT_EQ(TabDelimitedField("a\"\tb"), "a\" b");
    EXPECT_EQ(TabDelimitedField("\"x\ty\r"), "\"\"\"x y\r\"");
}

TEST(TabDelimitedField, EveryAwkwardValueComesBackUnchanged)
{
    const QStringList values { "a\"b", "\"", "\"lead", "tail\r", "", "Jos\u00e9", "\"\"", "x\"\"\ry" };
    QStringList cells;
    for (const QString& v : values)
        cells << TabDelimitedField(v);
    const QString line = cells.join(u'\t') + u'\r';
    QStringList fields;
    EXPECT_FALSE(ParseTabDelimitedLine(fields, line).found());
    EXPECT_EQ(fields, values);
}

// ---- Raw lines ----

TEST(RawLineReader, EndsLinesAtLfAndKeepsTheCr)
{
    // Every line ends the same way in the reader and in its count.
    for (const QByteArray bytes : {"a\r\nb\r\n", "a\nlast", "a\rb\r", "a\rlast", "a\rb\r\n", "\r", "", "x"})
        EXPECT_EQ(RawLineReader::count(bytes, TextEncoding::Utf8, kWideRows), rawLines(bytes).size()) << bytes.toStdString();
    EXPECT_EQ(rawLines("a\r\nb\r\n"), (QList<QByteArray>{"a\r", "b\r"}));
    EXPECT_EQ(rawLines("a\nb\n"), (QList<QByteArray>{"a", "b"}));
    EXPECT_EQ(rawLines("a\nlast"), (QList<QByteArray>{"a", "last"}));
    EXPECT_EQ(rawLines("a\n\n"), (QList<QByteArray>{"a", ""}));
    EXPECT_EQ(rawLines("\r"), (QList<QByteArray>{"\r"}));
    EXPECT_TRUE(rawLines("").isEmpty());
}

TEST(RawLineReader, EndsLinesAtACrAloneWhenTheFirstLineEndIsOne)
{
    EXPECT_EQ(rawLines("a\rb\r"), (QList<QByteArray>{"a\r", "b\r"}));
    EXPECT_EQ(rawLines("a\rlast"), (QList<QByteArray>{"a\r", "last"}));
    EXPECT_EQ(rawLines("a\r\r"), (QList<QByteArray>{"a\r", "\r"}));
    // A stray LF, as an editor's final one, ends a line as the CR would.
    EXPECT_EQ(rawLines("a\rb\r\n"), (QList<QByteArray> { "a\r", "b\r" }));
    EXPECT_EQ(rawLines("a\rb\n"), (QList<QByteArray> { "a\r", "b" }));
    EXPECT_EQ(rawLines("a\rb\nc\r"), (QList<QByteArray> { "a\r", "b", "c\r" }));
    // After a first LF, a CR alone stays in its line, where it ends a field.
    EXPECT_EQ(rawLines("a\r\nb\rc\r\n"), (QList<QByteArray> { "a\r", "b\rc\r" }));
    EXPECT_EQ(rawLines("a\nb\rc"), (QList<QByteArray> { "a", "b\rc" }));
}

// ---- A line break inside a quoted field ----

struct QuotedCase {
    const char* name;
    QByteArray bytes;
    QList<QByteArray> lines;
    QList<bool> heldLineBreak;
};

class QuotedLineBreaks : public ::testing::TestWithParam<QuotedCase>
{
};

TEST_P(QuotedLineBreaks, StayInTheLineAsOneBlank)
{
    const QuotedCase& c = GetParam();
    QList<QByteArray> lines;
    QList<bool> held;
    const TextEncoding encoding = DetectTextEncoding(c.bytes);
    RawLineReader reader(c.bytes, encoding, kWideRows);
    QByteArrayView line;
    while (reader.next(line)) {
        lines << line.toByteArray();
        held << reader.heldLineBreak();
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(held, c.heldLineBreak);
    EXPECT_EQ(RawLineReader::count(c.bytes, encoding, kWideRows), c.lines.size());
}

INSTANTIATE_TEST_SUITE_P(Files, QuotedLineBreaks,
    ::testing::Values(QuotedCase { "LfInAnLfFile", "a\t\"b\nc\"\td\ne\n", { "a\t\"b c\"\td", "e" }, { true, false } },
        QuotedCase { "CrLfInACrLfFile", "a\t\"b\r\nc\"\r\ne\r\n", { "a\t\"b c\"\r", "e\r" }, { true, false } },
        QuotedCase { "CrInACrLfFile", "a\t\"b\rc\"\r\ne\r\n", { "a\t\"b c\"\r", "e\r" }, { true, false } },
        QuotedCase { "LfInACrFile", "a\t\"b\nc\"\re\r", { "a\t\"b c\"\r", "e\r" }, { true, false } },
        QuotedCase { "CrInACrFile", "a\t\"b\rc\"\re\r", { "a\t\"b c\"\r", "e\r" }, { true, false } },
        QuotedCase { "CrLfInACrFile", "a\t\"b\r\nc\"\re\r", { "a\t\"b c\"\r", "e\r" }, { true, false } },
        QuotedCase { "EachBreakOneBlank", "\"a\r\n\r\n\n\rb\"\n", { "\"a    b\"" }, { true } },
        QuotedCase { "InTheFirstFieldOfTheFirstLine", "\"a\nb\"\tc\nd", { "\"a b\"\tc", "d" }, { true, false } },
        QuotedCase { "InEveryFieldOfALine", "\"a\nb\"\t\"c\nd\"\n", { "\"a b\"\t\"c d\"" }, { true } },
        QuotedCase { "ClosedAtTheEndOfTheFile", "x\n\"a\nb\"", { "x", "\"a b\"" }, { false, true } },
        QuotedCase { "DoubledQuotesStayInside", "\"a\"\"\nb\"\"\"\tc\n", { "\"a\"\" b\"\"\"\tc" }, { true } },
        QuotedCase { "AfterACrThatEndsAField", "x\na\r\"b\nc\"\td\n", { "x", "a\r\"b c\"\td" }, { false, true } },
        // Which line end the file keeps is the first outside quotes.
        QuotedCase { "CrInsideBeforeTheFirstLf", "\"a\rb\"\tc\nd\re\n", { "\"a b\"\tc", "d\re" }, { true, false } },
        QuotedCase {
            "LfInsideBeforeTheFirstCr", "\"a\nb\"\tc\rd\ne\r", { "\"a b\"\tc\r", "d", "e\r" }, { true, false, false } },
        // A quote that does not close the cell reaches no further than its line.
        QuotedCase { "NeverClosed", "a\t\"b\nc\td\n", { "a\t\"b", "c\td" }, { false, false } },
        QuotedCase {
            "NeverClosedKeepsItsCrInAnLfFile", "x\n\"a\rb\nc\n", { "x", "\"a\rb", "c" }, { false, false, false } },
        QuotedCase { "NeverClosedItsCrFirst", "\"a\rb\nc\n", { "\"a\r", "b", "c" }, { false, false, false } },
        QuotedCase { "NeverClosedInACrFile", "x\r\"a\rb\r", { "x\r", "\"a\r", "b\r" }, { false, false, false } },
        QuotedCase { "ClosedBeforeText", "\"a\nb\"c\td\n", { "\"a", "b\"c\td" }, { false, false } },
        QuotedCase { "ClosedOnlyByTheNextCellsOpening", "1\t\"Bob\n2\t\"Ann\"\n", { "1\t\"Bob", "2\t\"Ann\"" },
            { false, false } },
        QuotedCase { "QuoteInsideAField", "ab\"c\nd\"\te\n", { "ab\"c", "d\"\te" }, { false, false } },
        QuotedCase { "QuoteAfterAQuoteAndText", "\"a\"x\"b\nc\"\n", { "\"a\"x\"b", "c\"" }, { false, false } },
        QuotedCase { "EmptyQuotedField", "\"\"\nx\n", { "\"\"", "x" }, { false, false } },
        // A quote that a letter follows closes no cell, whatever the letter.
        QuotedCase { "AfterAUtf8Letter", "\"a\"\xc3\xa9\"b\nc\"\n", { "\"a\"\xc3\xa9\"b", "c\"" }, { false, false } },
        QuotedCase { "AfterAWindows1252Letter", "\"a\"\xe9\"b\nc\"\n", { "\"a\"\xe9\"b", "c\"" }, { false, false } },
        QuotedCase { "AfterACharacterBeyondFfff", "\"a\"\xf0\x9f\x98\x80\"b\nc\"\n",
            { "\"a\"\xf0\x9f\x98\x80\"b", "c\"" }, { false, false } },
        // A cell's quote reaches no TAB: past one, the quote is a stray one.
        QuotedCase { "ATabBeforeTheClosingQuote", "a\t\"b\nc\td\"\n", { "a\t\"b", "c\td\"" }, { false, false } },
        QuotedCase { "DittoQuotesInTwoRows", "1\t\"\tc\n2\t\"\tc\n", { "1\t\"\tc", "2\t\"\tc" }, { false, false } },
        QuotedCase { "AStrayQuoteBeforeABrokenCell",
            "1\t\"Ren\xc3\xa9"
            "e\tx\n2\t\"\nJnr\"\tx\n",
            { "1\t\"Ren\xc3\xa9"
              "e\tx",
                "2\t\" Jnr\"\tx" },
            { false, true } }),
    [](const ::testing::TestParamInfo<QuotedCase>& info) { return std::string(info.param.name); });

TEST(QuotedLineBreaks, AreOneCellToTheSplitter)
{
    const QByteArray bytes = "12\t\"3 Ross Street\r\nBay\"\t\"x\ty\"\r\n13\t\t\r\n";
    TabDelimitedLineReader reader(bytes, DetectTextEncoding(bytes), kWideRows);
    QString line;
    ASSERT_TRUE(reader.next(line));
    EXPECT_TRUE(reader.heldLineBreak());
    EXPECT_EQ(split(line), (QStringList { "12", "3 Ross Street Bay", "x\ty" }));
    ASSERT_TRUE(reader.next(line));
    EXPECT_FALSE(reader.heldLineBreak());
    EXPECT_EQ(split(line), (QStringList { "13", "", "" }));
    EXPECT_FALSE(reader.next(line));
}

// ---- A stray quote ----

struct StrayCase {
    const char* name;
    QByteArray bytes;
    QStringList lines;
    QList<qsizetype> unclosed; // the splitter's stray field of each line
};

class StrayQuoteLines : public ::testing::TestWithParam<StrayCase>
{
};

// Rows of three fields here: a line of three is a row of its own.
TEST_P(StrayQuoteLines, ReachNoFurtherThanTheirLineAndAreFoundUnclosed)
{
    const StrayCase& c = GetParam();
    TabDelimitedLineReader reader(c.bytes, DetectTextEncoding(c.bytes), 3);
    QStringList lines;
    QList<qsizetype> unclosed;
    QString line;
    QStringList fields;
    while (reader.next(line)) {
        lines << line;
        unclosed << ParseTabDelimitedLine(fields, line).field;
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(unclosed, c.unclosed);
}

INSTANTIATE_TEST_SUITE_P(Files, StrayQuoteLines,
    ::testing::Values(StrayCase { "ClosedInTheNextRow", "1\t\"Ng\tx\n2\tSchmidt\"\ty\n",
                          { "1\t\"Ng\tx\r", "2\tSchmidt\"\ty\r" }, { 1, -1 } },
        StrayCase { "ClosedInTheNextRowOfACrFile", "1\t\"Ng\tx\r2\tSchmidt\"\ty\r",
            { "1\t\"Ng\tx\r", "2\tSchmidt\"\ty\r" }, { 1, -1 } },
        StrayCase { "InTheLastCell", "1\tb\t\"N\r\n2\tb\tN\r\n", { "1\tb\t\"N\r", "2\tb\tN\r" }, { 2, -1 } },
        StrayCase { "BeforeAQuotedCell", "1\t\"5 Main\t\"Flat \"\"3\"\"\"\n2\tb\tc\n",
            { "1\t\"5 Main\t\"Flat \"\"3\"\"\"\r", "2\tb\tc\r" }, { 1, -1 } },
        StrayCase { "InTheIdCell", "\"1\tb\tc\n2\tb\tc\n", { "\"1\tb\tc\r", "2\tb\tc\r" }, { 0, -1 } },
        StrayCase { "AWholeRowOnTheWayEndsItsReach", "1\t\"a\n2\tb\tc\nd\"\te\n",
            { "1\t\"a\r", "2\tb\tc\r", "d\"\te\r" }, { 1, -1, -1 } },
        // A line of another count is no row: a line break in a cell takes it.
        StrayCase { "ARealBreakStillJoins", "1\t\"3 Ross\nBay\"\tc\n2\tb\tc\n",
            { "1\t\"3 Ross Bay\"\tc\r", "2\tb\tc\r" }, { -1, -1 } },
        StrayCase { "ABreakBeforeTheClosingQuote", "1\t\"a\n\"\tc\n", { "1\t\"a \"\tc\r" }, { -1 } },
        StrayCase { "DittoQuotesInThreeRows", "1\t\"\tc\n2\t\"\tc\r\n3\t\"\tc\n",
            { "1\t\"\tc\r", "2\t\"\tc\r", "3\t\"\tc\r" }, { 1, 1, 1 } },
        // A CR alone in an LF file, in a cell that runs on, ends no field of the row.
        StrayCase { "CrsInALaterCellThatRunsOn", "1\t\"a\nb\"\t\"c\r\rd\ne\"\n2\tb\tc\n",
            { "1\t\"a b\"\t\"c  d e\"\r", "2\tb\tc\r" }, { -1, -1 } },
        StrayCase { "ATabInsideQuotes", "1\t\"Se\tan\"\n2\tb\tc\n", { "1\t\"Se\tan\"\r", "2\tb\tc\r" }, { 1, -1 } },
        // A row that holds its fields as written ends in a lone quote, which
        // the ditto mark opening the next row closes: that row, read with its
        // own line break, is whole, and the lone quote takes none of it.
        StrayCase { "ALoneQuoteEndingAWholeRowTakesNoLineOfTheNext", "\"a\tb\"\t\"\n\"\t\"c\nd\"\te\n",
            { "\"a\tb\"\t\"\r", "\"\t\"c d\"\te\r" }, { 0, 0 } },
        // Its own line break a row keeps: in its last cell, where its line
        // holds its fields already, and before that.
        StrayCase { "ALastCellOverLines", "1\tb\t\"c\nd\"\n2\tb\tc\n", { "1\tb\t\"c d\"\r", "2\tb\tc\r" },
            { -1, -1 } },
        StrayCase { "ACellOverLinesBeforeALoneQuote", "1\t\"a\nb\"\t\"\n\"\tx\n", { "1\t\"a b\"\t\"\r", "\"\tx\r" },
            { 2, 0 } }),
    [](const ::testing::TestParamInfo<StrayCase>& info) { return std::string(info.param.name); });

// Every file of the symbols up to the length, with rows of one to three
// fields, reads as tab_rows_check says it must: the first that does not,
// spelt out, and what it breaks; empty when none.
std::string firstShortFileBroken(const std::vector<std::pair<char, const char*>>& alphabet, int longest)
{
    for (int rowFields = 1; rowFields <= 3; ++rowFields) {
        for (int length = 0; length <= longest; ++length) {
            std::vector<size_t> digits(length, 0);
            for (bool more = true; more;) {
                QByteArray bytes;
                for (const size_t d : digits)
                    bytes += alphabet[d].first;
                const QString broken = tab_rows_check::check(bytes, TextEncoding::Utf8, rowFields);
                if (!broken.isEmpty()) {
                    std::string file;
                    for (const size_t d : digits)
                        file += std::string(alphabet[d].second) + " ";
                    return broken.toStdString() + ", rows of " + std::to_string(rowFields) + ": " + file;
                }
                more = false;
                for (int i = length - 1; i >= 0 && !more; --i) {
                    more = ++digits[i] < alphabet.size();
                    if (!more)
                        digits[i] = 0;
                }
            }
        }
    }
    return {};
}

// Every file of up to eight bytes of a, TAB, a double quote, LF and CR.
TEST(TabRows, EveryShortFileReadsAsWritten)
{
    EXPECT_EQ(
        firstShortFileBroken({ { 'a', "a" }, { '\t', "TAB" }, { '"', "Q" }, { '\n', "LF" }, { '\r', "CR" } }, 8), "");
}

// Every file of up to seven bytes of them and a digit, as an ID cell holds.
TEST(TabRows, EveryShortFileWithADigitReadsAsWritten)
{
    EXPECT_EQ(firstShortFileBroken(
                  { { 'a', "a" }, { '1', "1" }, { '\t', "TAB" }, { '"', "Q" }, { '\n', "LF" }, { '\r', "CR" } }, 7),
        "");
}

// ---- Lines as the splitter takes them ----

QStringList textLines(const QByteArray& bytes)
{
    QStringList lines;
    TabDelimitedLineReader reader(bytes, DetectTextEncoding(bytes), kWideRows);
    QString line;
    while (reader.next(line))
        lines << line;
    return lines;
}

TEST(TabDelimitedLineReader, EndsEveryLineInACrWhateverEndedItInTheFile)
{
    EXPECT_EQ(textLines("a\tb\t\r\nc\r\n"), (QStringList{"a\tb\t\r", "c\r"}));
    EXPECT_EQ(textLines("a\tb\t\nc\n"), (QStringList{"a\tb\t\r", "c\r"}));
    EXPECT_EQ(textLines("a\r\nb\nlast\t"), (QStringList{"a\r", "b\r", "last\t\r"}));
    EXPECT_EQ(textLines("a\n\n"), (QStringList{"a\r", "\r"}));
    EXPECT_EQ(textLines("Jos\xc3\xa9\n"), QStringList{QStringLiteral("Jos\u00e9\r")});
    EXPECT_EQ(textLines("Jos\xe9\n"), QStringList{QStringLiteral("Jos\u00e9\r")});
    EXPECT_TRUE(textLines("").isEmpty());
    // A CR alone ends a line where the file's first line end is one.
    EXPECT_EQ(textLines("a\rb\r"), (QStringList{"a\r", "b\r"}));
    EXPECT_EQ(textLines("a\rb"), (QStringList{"a\r", "b\r"}));
    EXPECT_EQ(textLines("a\rb\r\n"), (QStringList { "a\r", "b\r" }));
    EXPECT_EQ(textLines("a\rb\n"), (QStringList { "a\r", "b\r" }));
    // What the splitter then makes of a line with an empty last field.
    EXPECT_EQ(split(textLines("a\tb\t\n").first()), (QStringList{"a", "b", ""}));
}

// ---- Which bytes are text ----

using Kind = TabDelimitedFileText::Kind;

struct FileTextCase {
    const char* name;
    QByteArray file;
    Kind kind;
    QByteArray text; // the bytes the lines are read from
};

class FileTextTable : public ::testing::TestWithParam<FileTextCase> {};

TEST_P(FileTextTable, ReadsUtf16AsUtf8AndRefusesWhatIsNotText)
{
    const FileTextCase& c = GetParam();
    const TabDelimitedFileText text(c.file);
    ASSERT_EQ(text.kind(), c.kind);
    ASSERT_EQ(text.readable(), c.kind == Kind::Text);
    if (text.readable()) {
        EXPECT_EQ(text.bytes().toByteArray(), c.text);
    }
}

QByteArray bytesOf(std::initializer_list<unsigned char> bytes)
{
    QByteArray out;
    for (const unsigned char b : bytes)
        out += char(b);
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileTextTable,
    ::testing::Values(
        FileTextCase{"AsciiAsItStands", "a\tb\r\n", Kind::Text, "a\tb\r\n"},
        FileTextCase{"Windows1252AsItStands", "Jos\xe9", Kind::Text, "Jos\xe9"},
        FileTextCase{"Utf8MarkDropped", "\xEF\xBB\xBF" "a", Kind::Text, "a"},
        FileTextCase{"Utf8MarksInsideDropped", "a\xEF\xBB\xBF\tb\r\xEF\xBB\xBF\n\xEF\xBB\xBF", Kind::Text, "a\tb\r\n"},
        FileTextCase{"Windows1252ItsBytesKept", "Jos\xe9\xEF\xBB\xBF", Kind::Text, "Jos\xe9\xEF\xBB\xBF"},
        FileTextCase{"Empty", "", Kind::Text, ""},
        FileTextCase{"NulByte", bytesOf({'a', 'b', 0, 'c', 'd', 'e', 'f', 'g', '\n', 'h', 'i', 'j'}), Kind::NotText, ""},
        FileTextCase{"NulPair", bytesOf({'a', 0, 0, 0, '\n', 0}), Kind::NotText, ""},
        FileTextCase{"Utf16LeWithoutMark", bytesOf({'a', 0, '\n', 0}), Kind::Text, "a\n"},
        FileTextCase{"Utf16BeWithoutMark", bytesOf({0, 'a', 0, 'b', 0, 'c', 0, 'd', 0, 'e', 0, 'f', 0, 'g', 0, '\t', 0xD8, 0x3D, 0xDE, 0, 0, '\r'}),
                     Kind::Text, "abcdefg\t\xF0\x9F\x98\x80\r"},
        FileTextCase{"Utf16LeWithoutMarkMarksDropped", bytesOf({'a', 0, 0xFF, 0xFE, '\r', 0}), Kind::Text,
                     "a\r"},
        FileTextCase{"Utf16LeWithoutMarkByteLeftOver", bytesOf({'a', 0, '\n', 0, 'b'}), Kind::UnknownCharacters, ""},
        FileTextCase{"Utf16LeWithoutMarkNoLineEnd", bytesOf({'a', 0, '\t', 0}), Kind::UnknownCharacters, ""},
        FileTextCase{"Utf16LeWithoutMarkLettersOnly", bytesOf({0xE8, 0, 0xE9, 0}), Kind::UnknownCharacters, ""},
        FileTextCase{"Utf16LeWithoutMarkLatin1", bytesOf({0xE8, 0, '\t', 0, '\n', 0}), Kind::Text, "\xC3\xA8\t\n"},
        FileTextCase{"Utf16BothWays", bytesOf({'a', 0, 0, 'b', '\n', 0, 0, '\n'}), Kind::UnknownCharacters, ""},
        FileTextCase{"Utf16BeWithoutMarkSurrogateAlone", bytesOf({0, 'a', 0xDE, 0, 0, '\n'}), Kind::UnknownCharacters,
                     ""},
        FileTextCase{"Utf16LeMarkAlone", "\xFF\xFE", Kind::Text, ""},
        FileTextCase{"Utf16MarksInsideDropped", bytesOf({0xFE, 0xFF, 0, 'a', 0xFE, 0xFF, 0, '\r', 0xFE, 0xFF}), Kind::Text,
                     "a\r"},
        FileTextCase{"Utf16Le", bytesOf({0xFF, 0xFE, 'a', 0, '\t', 0, '\n', 0}), Kind::Text, "a\t\n"},
        FileTextCase{"Utf16Be", bytesOf({0xFE, 0xFF, 0, 'a', 0, '\r', 0, '\n'}), Kind::Text, "a\r\n"},
        FileTextCase{"Utf16TwoBytes", bytesOf({0xFF, 0xFE, 0xE9, 0x00}), Kind::Text, "\xC3\xA9"},
        FileTextCase{"Utf16ThreeBytes", bytesOf({0xFE, 0xFF, 0x20, 0xAC, 0x0D, 0x0A}), Kind::Text,
                     "\xE2\x82\xAC\xE0\xB4\x8A"},
        FileTextCase{"Utf16Pair", bytesOf({0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE}), Kind::Text, "\xF0\x9F\x98\x80"},
        FileTextCase{"Utf16TopOfTheRange", bytesOf({0xFE, 0xFF, 0xDB, 0xFF, 0xDF, 0xFF}), Kind::Text, "\xF4\x8F\xBF\xBF"},
        FileTextCase{"Utf16ByteLeftOver", bytesOf({0xFF, 0xFE, 'a', 0, 'b'}), Kind::NotText, ""},
        FileTextCase{"Utf16HighSurrogateAlone", bytesOf({0xFF, 0xFE, 0x3D, 0xD8, 'a', 0}), Kind::NotText, ""},
        FileTextCase{"Utf16HighSurrogateLast", bytesOf({0xFF, 0xFE, 'a', 0, 0x3D, 0xD8}), Kind::NotText, ""},
        FileTextCase{"Utf16LowSurrogateAlone", bytesOf({0xFE, 0xFF, 0xDE, 0x00, 0, 'a'}), Kind::NotText, ""},
        FileTextCase{"Utf16TwoHighSurrogates", bytesOf({0xFF, 0xFE, 0x3D, 0xD8, 0x3D, 0xD8}), Kind::NotText, ""},
        FileTextCase{"Utf16NulCharacter", bytesOf({0xFF, 0xFE, 'a', 0, 0, 0}), Kind::NotText, ""},
        FileTextCase{"Utf32LeMark", bytesOf({0xFF, 0xFE, 0, 0, 'a', 0, 0, 0}), Kind::NotText, ""}),
    [](const ::testing::TestParamInfo<FileTextCase>& info) { return std::string(info.param.name); });

// ---- Decoding ----

TEST(TextDecoding, Utf8AndWindows1252FilesBothGiveTheLetter)
{
    const QByteArray utf8("Jos\xc3\xa9\r\n");
    const QByteArray ansi("Jos\xe9\r\n");
    EXPECT_EQ(DetectTextEncoding(utf8), TextEncoding::Utf8);
    EXPECT_EQ(DetectTextEncoding(ansi), TextEncoding::Windows1252);
    EXPECT_EQ(DecodeLine(utf8, DetectTextEncoding(utf8)), QStringLiteral("Jos\u00e9\r\n"));
    EXPECT_EQ(DecodeLine(ansi, DetectTextEncoding(ansi)), QStringLiteral("Jos\u00e9\r\n"));
    // Windows-1252's own letters above 0x7F, not Latin-1's controls.
    EXPECT_EQ(DecodeLine("\x80\x93", TextEncoding::Windows1252), QStringLiteral("\u20ac\u201c"));
}

TEST(TextDecoding, OnlyStrictUtf8CountsAsUtf8)
{
    EXPECT_TRUE(IsValidUtf8("plain ascii\r\n"));
    EXPECT_TRUE(IsValidUtf8("\xe2\x82\xac \xf0\x9f\x98\x80"));
    EXPECT_FALSE(IsValidUtf8("\xc0\xaf"));         // overlong
    EXPECT_FALSE(IsValidUtf8("\xed\xa0\x80"));     // surrogate
    EXPECT_FALSE(IsValidUtf8("\xf4\x90\x80\x80")); // above U+10FFFF
    EXPECT_FALSE(IsValidUtf8("ab\xc3"));           // cut short at the end
    EXPECT_FALSE(IsValidUtf8("\xc3\x28"));         // continuation missing
}

} // namespace
