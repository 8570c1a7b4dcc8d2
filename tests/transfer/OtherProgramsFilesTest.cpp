// Files as spreadsheets save them back: with zero-width no-break spaces
// (U+FEFF) inside the text, as UTF-16 without its byte order mark, with a
// CR alone ending each line. Each imports as the plain file it stands for,
// or is refused saying what it is.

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
    // A file with an LF anywhere keeps its lines at LF: here the whole file is one line.
    const Outcome oneLine = importIntoNewReport(type, crAlone + "\n", "mixed.txt");
    EXPECT_EQ(oneLine.texts, QStringList{fromAscii(tabLayout(type).fieldCountMessage)});
    EXPECT_TRUE(oneLine.payees.empty());
}

INSTANTIATE_TEST_SUITE_P(Layouts, SavedAgain, ::testing::ValuesIn(typeCases()), typeName);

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
