#include "transfer/TabLayout.h"
#include "transfer/TransferTestKit.h"

#include <cerrno>
#include <functional>

namespace {

using namespace transfer_test;

constexpr int kInbFields = 52;

// Cells maps 1-based column numbers to raw bytes, and columns left out stay empty. Passing an
// empty end builds a last line with no line end.
QByteArray inbLine(const std::map<int, QByteArray>& cells, const QByteArray& end = "\r\n")
{
    return dataLine(kInbFields, cells, end);
}

const QString kInbFieldCount = QStringLiteral(
    "This file cannot be imported as number of fields per line is not 52. \n\nSee Help for more information.");

class InbImport : public TransferTest {};

// ---- Column rules ----

using Member = std::function<QString(const CCards&)>;

// text and number wrap a member pointer as one Member returning a QString, so one ColumnCase table
// can check text and number members alike. For example, a pCode of 800 compares as "800".
Member text(QString CCards::* member)
{
    return [member](const CCards& c) { return c.*member; };
}
Member number(qint32 CCards::* member)
{
    return [member](const CCards& c) { return QString::number(c.*member); };
}

// One cell placed in one 1-based column, and the member value it must become once imported.
struct ColumnCase {
    const char* name;
    int column;
    QByteArray cell;
    Member member;
    QString stored;
    bool counted = false; // raises the 999999 message
    // The report year for the case. The FBT column 52 is upper-cased only from 2017 on, is not
    // trimmed, and stores one blank when empty or before 2017.
    int year = 2018;
};

class InbColumnRules : public TransferTest, public ::testing::WithParamInterface<ColumnCase> {};

// Each case gives the line ID 7 in column 1 plus the cell under test. Exactly one "Take care"
// message is expected only when the cell is counted.
TEST_P(InbColumnRules, StoreTheCellAsTheLayoutSays)
{
    const ColumnCase& c = GetParam();
    setYear(c.year);
    std::map<int, QByteArray> cells{{1, "7"}};
    cells[c.column] = c.cell;
    importBytes(PayeeType::INB, fileOf({inbLine(cells)}));

    ASSERT_EQ(report().payees.size(), 1u);
    EXPECT_EQ(c.member(report().payees.at(7)), c.stored);
    EXPECT_EQ(messagesStartingWith("Take care").size(), c.counted ? 1 : 0);
}

// Texts are trimmed and inner runs of blanks collapsed, so "  Van   der  Berg " becomes "Van der
// Berg"; a quoted cell loses its quotes and then its outer blanks. Day and month cells are padded
// only when one digit is left after trimming ("5" gives "05", while "005" and "" are kept); years
// never are. A number cell holding a trailing blank, a comma, "$", a decimal point, letters or
// 999999 itself is stored as 999999 and counted. A leading blank, "-50" and "0800" (which becomes
// 800) are read as numbers.
INSTANTIATE_TEST_SUITE_P(
    Cells, InbColumnRules,
    ::testing::Values(
        ColumnCase{"TrimAndCollapse", 6, "  Van   der  Berg ", text(&CCards::surname), "Van der Berg"},
        ColumnCase{"BlanksOfAQuotedCellTrimmed", 12, "\" 1 Main St  \"", text(&CCards::addLine1), "1 Main St"},
        ColumnCase{"SuburbUpperCased", 14, "  north   sydney ", text(&CCards::suburb), "NORTH SYDNEY"},
        ColumnCase{"CountryUpperCased", 17, "new zealand", text(&CCards::country), "NEW ZEALAND"},
        ColumnCase{"LumpSumATypeUpperCased", 28, " r ", text(&CCards::lumpAType), "R"},
        ColumnCase{"AmendedUpperCased", 51, "a", text(&CCards::origAmended), "A"},
        ColumnCase{"StateKeepsItsCase", 16, " nsw ", text(&CCards::state), "nsw"},
        ColumnCase{"TfnLosesEveryBlank", 5, " 123 456  782 ", text(&CCards::tfn), "123456782"},
        ColumnCase{"OneDigitDayPadded", 9, "5", text(&CCards::dobDay), "05"},
        ColumnCase{"DayWithBlanksPadded", 18, " 7 ", text(&CCards::startDay), "07"},
        ColumnCase{"MonthPadded", 22, "3", text(&CCards::endMonth), "03"},
        ColumnCase{"TwoDigitDayKept", 21, "12", text(&CCards::endDay), "12"},
        ColumnCase{"LongDayKept", 10, "005", text(&CCards::dobMonth), "005"},
        ColumnCase{"EmptyDayKept", 19, "", text(&CCards::startMonth), ""},
        ColumnCase{"YearNeverPadded", 11, "5", text(&CCards::dobYear), "5"},
        ColumnCase{"IncomeTypeS", 4, "S", text(&CCards::incomeType), "Salary or Wages"},
        ColumnCase{"IncomeTypeLowerCase", 4, " s ", text(&CCards::incomeType), "Salary or Wages"},
        ColumnCase{"IncomeTypeP", 4, "p", text(&CCards::incomeType), "Non-Super Pension or Annuity"},
        ColumnCase{"IncomeTypeH", 4, "H", text(&CCards::incomeType), "Working Holiday Maker"},
        ColumnCase{"IncomeTypeUnknownUpperCased", 4, "x", text(&CCards::incomeType), "X"},
        ColumnCase{"IncomeTypeEmpty", 4, "", text(&CCards::incomeType), ""},
        ColumnCase{"FbtFrom2017UpperCased", 52, "y", text(&CCards::fbtExempt), "Y", false, 2017},
        ColumnCase{"FbtNotTrimmed", 52, " Y ", text(&CCards::fbtExempt), " Y ", false, 2018},
        ColumnCase{"FbtEmptyIsOneBlank", 52, "", text(&CCards::fbtExempt), " ", false, 2018},
        ColumnCase{"FbtBefore2017IsOneBlank", 52, "Y", text(&CCards::fbtExempt), " ", false, 2016},
        ColumnCase{"NumberWithLeadingBlank", 24, " 12", number(&CCards::gross), "12"},
        ColumnCase{"NumberWithTrailingBlank", 24, "12 ", number(&CCards::gross), "999999", true},
        ColumnCase{"ThousandsSeparator", 26, "1,200", number(&CCards::taxWithheld), "999999", true},
        ColumnCase{"DollarSign", 49, "$5", number(&CCards::unionFees), "999999", true},
        ColumnCase{"DecimalPoint", 37, "12.50", number(&CCards::allow1), "999999", true},
        ColumnCase{"The999999ItselfIsCounted", 44, "999999", number(&CCards::rfbt), "999999", true},
        ColumnCase{"Negative", 25, "-50", number(&CCards::cdep), "-50"},
        ColumnCase{"EmptyNumberIsZero", 48, "", number(&CCards::annuity), "0"},
        ColumnCase{"PostcodeLosesLeadingZero", 15, "0800", number(&CCards::pCode), "800"},
        ColumnCase{"PostcodeWithLetters", 15, "2OOO", number(&CCards::pCode), "999999", true}),
    [](const ::testing::TestParamInfo<ColumnCase>& info) { return std::string(info.param.name); });

TEST_F(InbImport, SetsTheMembersNoColumnFeeds)
{
    report().payees[3].checked = "Yes";
    // Column 3 holds "ETP" yet the payee is stored as INB, and "S" becomes the full income type
    // name.
    importBytes(PayeeType::INB, fileOf({inbLine({{1, "9"}, {3, "ETP"}, {4, "S"}, {6, "Smith"}})}));
    const CCards& c = report().payees.at(9);
    CCards expected;
    expected.payeeId = 9;
    expected.dataSource = "Tab Delimited Import";
    expected.payeeType = "INB"; // whatever the Payee Type column holds
    expected.incomeType = "Salary or Wages";
    expected.surname = "Smith";
    expected.fbtExempt = " ";
    // The Lump Sum E accrual years its form would store for the report's year.
    expected.spare1 = "2016";
    // For report year 2018 these are 2018 − 2 = 2016 and 2018 − 3 = 2015.
    expected.spare2 = "2015";
    EXPECT_EQ(c, expected); // Checked and every unused member empty or 0
}

// ID 5 is taken, so the first line moves to 6, which is highestPayeeId + 1. Its two bad numbers
// give one message, naming 6 and not the 5 in the file.
TEST_F(InbImport, AMessagePerPayeeWithBadNumbersNamesItsSettledId)
{
    report().payees[5].surname = "Kept";
    report().highestPayeeId = 5;
    importBytes(PayeeType::INB, fileOf({inbLine({{1, "5"}, {24, "1,000"}, {26, "$2"}}), inbLine({{1, "8"}})}));
    EXPECT_EQ(ui.texts(), (QStringList{QStringLiteral("Take care with Payee ID '6") + kOneLineClosing,
                                       importedMessage(2)}));
}

// ---- Payee IDs ----

struct IdCase {
    // Column 1 of each line, the IDs expected as keys of the report in ascending order, and the
    // highestPayeeId expected afterwards.
    const char* name;
    QList<QByteArray> ids; // the first field of each line
    std::vector<qint32> stored;
    qint32 highest;
};

class InbIdRules : public TransferTest, public ::testing::WithParamInterface<IdCase> {};

TEST_P(InbIdRules, SettleEachLinesId)
{
    const IdCase& c = GetParam();
    QList<QByteArray> lines;
    // The surname "Payee <id>" gives each line a field besides its ID; the loop below also checks
    // that each card's payeeId equals its key.
    for (const QByteArray& id : c.ids)
        lines << inbLine({{1, id}, {6, "Payee " + id}});
    importBytes(PayeeType::INB, fileOf(lines));

    std::vector<qint32> stored;
    for (const auto& [id, card] : report().payees) {
        stored.push_back(id);
        EXPECT_EQ(card.payeeId, id);
    }
    EXPECT_EQ(stored, c.stored);
    EXPECT_EQ(report().highestPayeeId, c.highest);
}

// A duplicate "4" becomes highest + 1 = 10. A cell that is no number, or is 999999, gets 1000000,
// and the next such cell gets 1000001. An empty cell is 0. A negative ID is kept but leaves
// highest at 0. 999999999 is the top ID allowed, so the second 999999999 has no free ID above it
// and is refused while 5 is still stored.
INSTANTIATE_TEST_SUITE_P(
    Ids, InbIdRules,
    ::testing::Values(IdCase{"OwnIds", {"3", "12"}, {3, 12}, 12},
                      IdCase{"NotANumberGetsThePlaceholder", {"abc"}, {1000000}, 1000000},
                      IdCase{"The999999GetsThePlaceholder", {"999999"}, {1000000}, 1000000},
                      IdCase{"DuplicateInTheFileGetsHighestPlusOne", {"4", "9", "4"}, {4, 9, 10}, 10},
                      IdCase{"TwoPlaceholders", {"x", "y"}, {1000000, 1000001}, 1000001},
                      IdCase{"EmptyIdIsZero", {""}, {0}, 0},
                      IdCase{"NegativeIdKept", {"-4"}, {-4}, 0},
                      IdCase{"TopIdAllowed", {"999999999"}, {999999999}, 999999999},
                      IdCase{"AboveTheTopRefused", {"1000000000", "2"}, {2}, 2},
                      IdCase{"NoFreeIdLeftRefused", {"999999999", "999999999", "5"}, {5, 999999999}, 999999999}),
    [](const ::testing::TestParamInfo<IdCase>& info) { return std::string(info.param.name); });

TEST_F(InbImport, AnIdOverTheTopIsRefusedByNameAndTheImportGoesOn)
{
    // The refusal names the raw cell, and the line after it is still imported.
    importBytes(PayeeType::INB, fileOf({inbLine({{1, "1000000000"}}), inbLine({{1, "3"}})}));
    EXPECT_EQ(ui.texts(), (QStringList{refusedLine("1000000000"), importedMessage(1)}));
}

TEST_F(InbImport, AnIdAlreadyInTheReportLeavesThatPayeeAlone)
{
    // A checked payee already under ID 4; an imported line with the same ID must not replace it.
    CCards existing;
    existing.payeeId = 4;
    existing.surname = "Original";
    existing.checked = "Yes";
    report().payees[4] = existing;
    report().highestPayeeId = 4;

    importBytes(PayeeType::INB, fileOf({inbLine({{1, "4"}, {6, "Imported"}})}));
    EXPECT_EQ(report().payees.at(4), existing);
    EXPECT_EQ(report().payees.at(5).surname, "Imported");
    EXPECT_EQ(report().highestPayeeId, 5);
}

TEST_F(InbImport, ALineOfEmptyFieldsIsAPayee)
{
    // 51 TABs make 52 empty fields: the ID cell is empty, so the payee is stored as 0 with every
    // text empty.
    importBytes(PayeeType::INB, fileOf({QByteArray(51, '\t') + "\r\n"}));
    ASSERT_EQ(report().payees.count(0), 1u);
    EXPECT_EQ(report().payees.at(0).surname, "");
    EXPECT_EQ(ui.texts(), QStringList{importedMessage(1)});
}

// ---- The field count ----

TEST_F(InbImport, Line20WithAnotherCountRefusesTheWholeFile)
{
    importBytes(PayeeType::INB, fileOf({dataLine(51, {{1, "1"}}), inbLine({{1, "2"}})}));
    EXPECT_EQ(ui.texts(), QStringList{kInbFieldCount});
    EXPECT_TRUE(report().payees.empty());
    EXPECT_EQ(report().payeesChanged, 0);
}

TEST_F(InbImport, ALastLineWithoutLineEndIsImported)
{
    // The last field of the last line ends at the end of the file, so its "N" is stored rather
    // than lost.
    importBytes(PayeeType::INB, fileOf({inbLine({{1, "1"}}), inbLine({{1, "2"}, {52, "N"}}, "")}));
    EXPECT_EQ(report().payees.size(), 2u);
    EXPECT_EQ(report().payees.at(2).fbtExempt, "N");
}

// Named by its ID where its ID cell is a whole number, else by its line.
TEST_F(InbImport, ADataLineWithAnotherCountIsSkippedByName)
{
    importBytes(PayeeType::INB, fileOf({inbLine({{1, "1"}}), dataLine(53, {{1, "2"}}), dataLine(53, {{1, "Bad 3"}}),
                                        inbLine({{1, "4"}})}));
    EXPECT_EQ(ui.texts(), (QStringList{refusedLine("2"), kProblemWithFieldsOnLine.arg(22), importedMessage(2)}));
    EXPECT_EQ(report().payees.size(), 2u);
    EXPECT_EQ(report().payees.count(4), 1u);
}

// ---- Refused lines: a message each for the first ten, then one ----

TEST_F(InbImport, PastTenRefusedLinesOneMessageCountsTheRestAndNamesTheFirst)
{
    // How many 3-field lines, with IDs 101, 102 and so on, come between two good lines, and the
    // summary expected after the first ten refusals.
    struct Case {
        int refused;
        QString summary; // empty: none
    };
    const Case cases[] = {
        { 1, {} },
        { 10, {} },
        { 11,
            "1 more payee lines could not be imported as there was a problem with one or more fields.\n\nThe "
            "first of them have the IDs '111'." },
        { 17,
            "7 more payee lines could not be imported as there was a problem with one or more fields.\n\nThe "
            "first of them have the IDs '111', '112', '113', '114', '115'." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        // Cleared each time so that every case starts from an empty report and no earlier
        // messages.
        report().payees.clear();
        ui.messages.clear();
        QList<QByteArray> lines { inbLine({ { 1, "1" } }) };
        // Line i carries ID 100 + i. With 11 refused, the eleventh is '111' and the summary counts
        // 1 more. With 17 refused, it counts 7 more and names only the first five of them.
        for (int i = 1; i <= c.refused; ++i)
            lines << dataLine(3, { { 1, QByteArray::number(100 + i) } });
        lines << inbLine({ { 1, "2" } });
        importBytes(PayeeType::INB, fileOf(lines));

        QStringList expected;
        for (int i = 1; i <= std::min(c.refused, 10); ++i)
            expected << refusedLine(QString::number(100 + i));
        if (!c.summary.isEmpty())
            expected << c.summary;
        expected << importedMessage(2);
        EXPECT_EQ(ui.texts(), expected) << ui.texts().join(u'|').toStdString();
    }
}

// A million data lines, the most a file may hold: one payee and 999,999
// refused lines, told in eleven messages rather than a million.
TEST_F(InbImport, AMillionRefusedLinesAreToldInElevenMessages)
{
    // One good line and 999,999 empty lines make a million data lines. Each empty line has one
    // field and is refused: ten refusals by name, one summary of 999,999 − 10 = 999,989 more, and
    // the imported count make 12 messages.
    QByteArray bytes = fileOf({ inbLine({ { 1, "1" } }) });
    const int refused = 999'999;
    // Two bytes per CRLF, reserved at once so that the loop does not keep growing the buffer.
    bytes.reserve(bytes.size() + refused * 2);
    for (int i = 0; i < refused; ++i)
        bytes += "\r\n";
    importBytes(PayeeType::INB, bytes);
    ASSERT_EQ(ui.texts().size(), 12);
    EXPECT_TRUE(ui.texts().at(10).startsWith(QStringLiteral("999989 more payee lines could not be imported")))
        << ui.texts().at(10).toStdString();
    EXPECT_EQ(ui.texts().at(11), importedMessage(1));
    EXPECT_EQ(report().payees.size(), 1u);
}

// ---- Size ----

TEST_F(InbImport, AFileOfMoreThanAMillionPayeeLinesIsRefusedBeforeReadingThem)
{
    // Line 20 has the right count; 1,000,000 more lines follow, the last
    // without its line end.
    QByteArray bytes = fileOf({ inbLine({ { 1, "1" } }) });
    // Unlike the million lines above, this file is one line over the limit, so it gets
    // kTooManyTabLines alone. Nothing is stored and the document is not modified.
    bytes.reserve(bytes.size() + 2'000'000);
    for (int i = 1; i < 1'000'000; ++i)
        bytes += "\r\n";
    bytes += "\r";
    importBytes(PayeeType::INB, bytes);
    EXPECT_EQ(ui.texts(), QStringList { kTooManyTabLines });
    EXPECT_TRUE(report().payees.empty());
    EXPECT_FALSE(context.document.IsModified());
}

// ---- The room left in the report ----

struct RoomCase {
    // The IDs already in the report, the most payees it may hold, the lines of the file, and the
    // number of new payees the refusal must name.
    const char* name;
    QList<qint32> held;
    qint64 limit;
    QList<QByteArray> lines;
    qint64 adding; // what the refusal names; 0: the file fits
};

class InbImportRoom : public TransferTest, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(InbImportRoom, AFileThatWouldPassTheLimitAddsNothing)
{
    const RoomCase& c = GetParam();
    for (const qint32 id : c.held)
        report().payees[id].payeeId = id;
    // The highest ID is taken from the last held ID, so the held lists must be in ascending order.
    report().highestPayeeId = c.held.isEmpty() ? 0 : c.held.last();
    const Report before = report();

    // Called with the limit so the tests need not build reports of thousands of payees; it returns
    // how many payees were stored.
    const int imported = ImportTabDelimitedBytes(
        context, tabLayout(PayeeType::INB), QStringLiteral("import.txt"), fileOf(c.lines), c.limit);
    // A refusal stores nothing: one TooManyPayeesMessage, a report equal to the copy, and no
    // modified mark. Otherwise the report ends exactly at its limit.
    if (c.adding > 0) {
        EXPECT_EQ(imported, 0);
        EXPECT_EQ(ui.texts(), QStringList { TooManyPayeesMessage(c.held.size(), c.adding, c.limit) });
        EXPECT_TRUE(report() == before);
        EXPECT_FALSE(context.document.IsModified());
    } else {
        EXPECT_EQ(qint64(report().payees.size()), c.limit);
        EXPECT_EQ(ui.texts().last(), importedMessage(imported));
    }
}

// With 2 held and a limit of 3, two good lines mean 2 + 2 = 4, which is refused. A limit of 4 fits
// exactly. A line of the wrong field count or an ID above the top is not counted, so 2 + 1 = 3
// fits. Taken IDs, or IDs that are no number or empty, still count, because those lines are stored
// under other IDs.
INSTANTIATE_TEST_SUITE_P(Cases, InbImportRoom,
    ::testing::Values(RoomCase { "OneLineIntoAFullReport", { 1, 2, 3 }, 3, { inbLine({ { 1, "7" } }) }, 1 },
        RoomCase { "MoreLinesThanTheRoomLeft", { 1, 2 }, 3, { inbLine({ { 1, "7" } }), inbLine({ { 1, "8" } }) },
            2 },
        RoomCase { "LinesThatFillTheRoomExactly", { 1, 2 }, 4, { inbLine({ { 1, "7" } }), inbLine({ { 1, "8" } }) },
            0 },
        RoomCase { "ALineOfTheWrongCountAddsNone", { 1, 2 }, 3, { inbLine({ { 1, "7" } }), "8\t\r\n" }, 0 },
        RoomCase { "AnIdAboveTheLargestAddsNone", { 1, 2 }, 3,
            { inbLine({ { 1, "7" } }), inbLine({ { 1, "1000000000" } }) }, 0 },
        // A payee is never replaced: a taken ID moves on to a free one.
        RoomCase { "TakenIdsStillAddPayees", { 1, 2 }, 3, { inbLine({ { 1, "1" } }), inbLine({ { 1, "2" } }) }, 2 },
        RoomCase { "LinesWithoutANumberForTheirIdStillAddPayees", { 1, 2 }, 3,
            { inbLine({ { 1, "x" } }), inbLine({ { 1, "" } }) }, 2 }),
    [](const auto& info) { return std::string(info.param.name); });

// An empty ID cell is no number a user can find: the line is named.
TEST_F(InbImport, ATrailingBlankLineIsRefusedByItsLine)
{
    importBytes(PayeeType::INB, fileOf({inbLine({{1, "1"}}), "\r\n"}));
    EXPECT_EQ(ui.texts(), (QStringList{kProblemWithFieldsOnLine.arg(21), importedMessage(1)}));
}

TEST_F(InbImport, FilesWithoutALine20AreRefused)
{
    for (const QByteArray& bytes : {fileOf({}), QByteArray(), QByteArray("\x01\xff\xfe\r\n", 5)}) {
        ui.messages.clear();
        importBytes(PayeeType::INB, bytes);
        EXPECT_EQ(ui.texts(), QStringList{kInbFieldCount});
    }
    EXPECT_TRUE(report().payees.empty());
}

TEST_F(InbImport, NoPayeeStoredEndsWithNothingImported)
{
    // Line 20 has the right count, so only its ID can refuse it.
    importBytes(PayeeType::INB, fileOf({inbLine({{1, "1000000000"}}), dataLine(3, {})}));
    EXPECT_EQ(ui.texts(), (QStringList{refusedLine("1000000000"), kProblemWithFieldsOnLine.arg(21), kNothingImported}));
    EXPECT_EQ(report().payeesChanged, 0);
    EXPECT_FALSE(context.document.IsModified());
}

// ---- The procedure ----

TEST_F(InbImport, AsksForATextFileAndRecordsItsPath)
{
    // importBytes answers the dialog with import.txt in the temporary dir. The full path, the
    // source, the bare name and the folder are each recorded in the report.
    importBytes(PayeeType::INB, fileOf({inbLine({{1, "1"}})}));
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(ui.fileRequests[0].filter, "Tab-Delimited Files: (*.txt)|*.txt;||");
    EXPECT_EQ(ui.fileRequests[0].defaultExtension, "*.*");
    EXPECT_EQ(ui.fileRequests[0].defaultName, "");
    EXPECT_EQ(report().importPathName, path("import.txt"));
    EXPECT_EQ(report().importSource, path("import.txt"));
    EXPECT_EQ(report().importFileName, "import.txt");
    EXPECT_EQ(report().importFolder, dir.path());
}

TEST_F(InbImport, CancelChangesNothing)
{
    // A path set beforehand proves that a cancel does not overwrite what was recorded.
    report().importPathName = "earlier";
    const Report before = report();
    ui.answerFile(std::nullopt);
    ImportTabDelimited(context, PayeeType::INB);
    EXPECT_EQ(report(), before);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(context.document.IsModified());
}

TEST_F(InbImport, AFileThatCannotBeReadIsReported)
{
    // Reads under the folder fail with EIO; the message is the fixed "Cannot open file" followed
    // by the system's text for that error.
    files.fail(FaultyFileSystem::Op::Read, dir.path(), fileFailure(EIO));
    importBytes(PayeeType::INB, fileOf({inbLine({{1, "1"}})}));
    EXPECT_EQ(ui.texts(), QStringList{"ERROR: Cannot open file\n\nInput/output error."});
    EXPECT_EQ(report().importFileName, "import.txt"); // the path stays recorded
    EXPECT_TRUE(report().payees.empty());
}

TEST_F(InbImport, LeavesTheReportModifiedWithTheHighestIdRaised)
{
    // IDs 20 and 3 leave highest at 20, the largest and not the last. One import counts as one
    // change to the payees, and Checked stays empty.
    importBytes(PayeeType::INB, fileOf({inbLine({{1, "20"}}), inbLine({{1, "3"}})}));
    EXPECT_EQ(report().highestPayeeId, 20);
    EXPECT_EQ(report().payeesChanged, 1);
    EXPECT_TRUE(context.document.IsModified());
    EXPECT_EQ(report().payees.at(3).checked, "");
    EXPECT_EQ(ui.waitDepth, 0);
}

TEST_F(InbImport, ReadsUtf8AndWindows1252Files)
{
    // The same accented surname, once as UTF-8 and once as a single Windows-1252 byte, must be
    // stored alike.
    importBytes(PayeeType::INB, fileOf({inbLine({{1, "1"}, {6, "Jos\xc3\xa9"}})}));
    importBytes(PayeeType::INB, fileOf({inbLine({{1, "2"}, {6, "Jos\xe9"}})}));
    EXPECT_EQ(report().payees.at(1).surname, QStringLiteral("Jos\u00e9"));
    EXPECT_EQ(report().payees.at(2).surname, QStringLiteral("Jos\u00e9"));
}

TEST_F(InbImport, AVeryLongLineIsRefusedWithoutHarm)
{
    // The 200,000-byte line splits into one field, so it is refused by its line number like any
    // other wrong field count.
    const QByteArray longLine = QByteArray(200000, 'x') + "\r\n";
    importBytes(PayeeType::INB, fileOf({inbLine({{1, "1"}}), longLine}));
    EXPECT_EQ(ui.texts(), (QStringList{kProblemWithFieldsOnLine.arg(21), importedMessage(1)}));
}

} // namespace
