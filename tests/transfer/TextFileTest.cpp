/*
 * Checks that the import reads a payee file saved as UTF-16 (either byte order, CRLF or LF lines)
 * or as UTF-8 behind a byte order mark into the same payees and messages as the plain UTF-8
 * export. It also checks that bytes which are not text are refused with one named message and
 * leave the report as it was. Each case exports or builds the bytes and imports them through
 * importIntoNewReport or importBytes from TransferTestKit. The UTF-8 import of the same export is
 * the expected result.
 */
#include "support/Utf16Bytes.h"
#include "transfer/TransferTestKit.h"

namespace {

using namespace transfer_test;

// The text saved as UTF-32, little-endian, with its byte order mark.
QByteArray utf32Of(const QString& text)
{
    // The two NULs after FF FE make this UTF-32's little-endian mark rather than UTF-16's.
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(2, '\0');
    // Each code point becomes four bytes, lowest first: U+00E9 gives E9 00 00 00.
    for (const char32_t c : text.toUcs4())
        for (int shift = 0; shift < 32; shift += 8)
            bytes += char((c >> shift) & 0xFF);
    return bytes;
}

// An INB file of one payee with this surname, as its text.
QString inbFileWithSurname(const QString& surname)
{
    // The placeholder is replaced in the decoded text, so the surname can be any QString, NULs and
    // lone surrogates included.
    return QString::fromUtf8(fileOf({dataLine(52, {{1, "1"}, {6, "SURNAME"}})}))
        .replace(QStringLiteral("SURNAME"), surname);
}

// ---- "Unicode text": UTF-16 behind its byte order mark ----

struct Utf16Case {
    const char* name;
    PayeeType type;
    bool bigEndian;
    bool lfAlone;
};

class Utf16Files : public TransferTest, public ::testing::WithParamInterface<Utf16Case> {};

TEST_P(Utf16Files, GiveThePayeesOfTheSameFileInUtf8)
{
    const Utf16Case& c = GetParam();
    // The third holds characters whose code units carry the bytes of LF, CR
    // and TAB, and one that takes a pair of them.
    const QString surnames[] = {QStringLiteral("Jos\u00e9"), QStringLiteral("O'Brien \u20ac"),
                                QStringLiteral("\u0d0a\u0a09\u010a \U0001F600")};
    const TabColumn& last = tabLayout(c.type).columns.back();
    for (qint32 id = 1; id <= 3; ++id) {
        CCards payee = fullPayee(c.type, id);
        payee.surname = surnames[id - 1];
        // Payee 2 has an empty last column, so the UTF-16 reading also meets a row whose final
        // cell is empty.
        if (id == 2)
            last.textOf(payee).clear();
        report().payees[id] = payee;
    }
    const QByteArray utf8 = exportBytes(c.type);
    // The plain UTF-8 import is the reference; it must first import all three payees, or the
    // comparisons below would prove nothing.
    const Outcome expected = importIntoNewReport(c.type, utf8, "utf8.txt");
    ASSERT_EQ(expected.texts, QStringList{importedMessage(3)});

    QString text = QString::fromUtf8(utf8);
    // The CRLF ends are turned into LF before encoding, so both line ends are read from UTF-16.
    if (c.lfAlone)
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const Outcome read = importIntoNewReport(c.type, utf16Bytes(text, c.bigEndian), "utf16.txt");
    EXPECT_EQ(read.texts, expected.texts);
    EXPECT_EQ(read.payees.size(), 3u);
    EXPECT_TRUE(read.payees == expected.payees);
    // This is checked on its own because the payee maps match even if both imports mangle the
    // surname the same way.
    ASSERT_EQ(read.payees.count(3), 1u);
    EXPECT_EQ(read.payees.at(3).surname, surnames[2]);
}

INSTANTIATE_TEST_SUITE_P(Saved, Utf16Files,
                         ::testing::Values(Utf16Case{"InbLittleEndianCrLf", PayeeType::INB, false, false},
                                           Utf16Case{"InbLittleEndianLf", PayeeType::INB, false, true},
                                           Utf16Case{"InbBigEndianCrLf", PayeeType::INB, true, false},
                                           Utf16Case{"InbBigEndianLf", PayeeType::INB, true, true},
                                           Utf16Case{"PenLittleEndianCrLf", PayeeType::PEN, false, false},
                                           Utf16Case{"PenLittleEndianLf", PayeeType::PEN, false, true},
                                           Utf16Case{"PenBigEndianCrLf", PayeeType::PEN, true, false},
                                           Utf16Case{"PenBigEndianLf", PayeeType::PEN, true, true}),
                         [](const ::testing::TestParamInfo<Utf16Case>& info) { return std::string(info.param.name); });

// ---- UTF-8 behind its byte order mark, as before ----

class TextFiles : public TransferTest {};

TEST_F(TextFiles, AUtf8FileWithAByteOrderMarkGivesThePayeesOfTheSameFileWithout)
{
    report().payees[1] = fullPayee(PayeeType::INB, 1);
    report().payees[2] = fullPayee(PayeeType::INB, 2);
    const QByteArray utf8 = exportBytes(PayeeType::INB);
    const Outcome expected = importIntoNewReport(PayeeType::INB, utf8, "plain.txt");
    ASSERT_EQ(expected.texts, QStringList{importedMessage(2)});
    // The mark EF BB BF goes in front of both the CRLF text and its LF-only form.
    const QByteArray lfAlone = QByteArray(utf8).replace("\r\n", "\n");
    for (const QByteArray& withMark : {"\xEF\xBB\xBF" + utf8, "\xEF\xBB\xBF" + lfAlone}) {
        const Outcome read = importIntoNewReport(PayeeType::INB, withMark, "marked.txt");
        EXPECT_EQ(read.texts, expected.texts);
        EXPECT_TRUE(read.payees == expected.payees);
    }
}

// ---- Files that are not text ----

struct NotTextCase {
    const char* name;
    QByteArray bytes;
};

class NotTextFiles : public TransferTest, public ::testing::WithParamInterface<NotTextCase> {};

TEST_P(NotTextFiles, AreRefusedByNameAndLeaveTheReportAsItWas)
{
    CCards held = fullPayee(PayeeType::INB, 3);
    report().payees[3] = held;
    report().highestPayeeId = 3;
    // The report is copied before the import; a refusal must leave every field equal to this copy,
    // apart from what the import records of the chosen file.
    Report before = report();

    importBytes(PayeeType::INB, GetParam().bytes);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("The file 'import.txt' is not a text file Quillastrand can read. "
                                                     "Save it as tab-delimited text and import that file.\n\nNo Payee "
                                                     "data imported.")});
    // Only the file chosen is recorded, as for any import.
    before.importPathName = before.importSource = path("import.txt");
    before.importFileName = "import.txt";
    before.importFolder = dir.path();
    EXPECT_TRUE(report() == before);
    EXPECT_FALSE(context.document.IsModified());
}

// The INB text is shared by the UTF-32 case and two of the UTF-16 cases.
const QString kInbText = inbFileWithSurname(QStringLiteral("Smith"));

// Binary: the numbers 1 to 1000 as 32-bit little-endian integers, whose
// NULs fall in every other byte and more.
QByteArray smallIntegers()
{
    // That makes 1000 numbers of four bytes each, 4000 bytes in all; 1, for example, gives 01 00
    // 00 00.
    QByteArray bytes;
    for (quint32 n = 1; n <= 1000; ++n)
        for (int shift = 0; shift < 32; shift += 8)
            bytes += char((n >> shift) & 0xFF);
    return bytes;
}

// The cases cover plain binary, a NUL inside a UTF-8 cell, a file of NULs, UTF-32, and UTF-16 with
// a NUL, an odd byte count, or a surrogate without its partner. Each must bring the same refusal.
INSTANTIATE_TEST_SUITE_P(
    Files, NotTextFiles,
    ::testing::Values(
        NotTextCase{"SmallIntegers", smallIntegers()},
        NotTextCase{"ANulInACell", fileOf({dataLine(52, {{1, "1"}, {6, QByteArray("Sm\0ith", 6)}})})},
        NotTextCase{"NulsOnly", QByteArray(4096, '\0')},
        NotTextCase{"Utf32BehindItsMark", utf32Of(kInbText)},
        NotTextCase{"Utf16WithANulCharacter",
                    utf16Bytes(inbFileWithSurname(QStringLiteral("Sm") + QChar(0) + QStringLiteral("ith")), false)},
        NotTextCase{"Utf16WithAByteLeftOver", utf16Bytes(kInbText, true) + "x"},
        NotTextCase{"Utf16WithAHighSurrogateAlone",
                    utf16Bytes(inbFileWithSurname(QChar(0xD83D) + QStringLiteral("a")), false)},
        NotTextCase{"Utf16WithALowSurrogateAlone", utf16Bytes(inbFileWithSurname(QString(QChar(0xDE00))), true)},
        NotTextCase{"Utf16EndingInAHighSurrogate", utf16Bytes(kInbText + QChar(0xD83D), false)}),
    [](const ::testing::TestParamInfo<NotTextCase>& info) { return std::string(info.param.name); });

} // namespace
