/*
 * Parameterised GoogleTest checks that run each of the seven tab-delimited payee layouts through
 * export and import, and drive the per-cell cases declared elsewhere. Each LayoutSpec row holds
 * what differs between layouts: column count, header line, messages, the placeholder ID, the
 * postcode column, the file filter and the save errors. The Layouts fixture reads its spec through
 * GetParam() and builds data lines of that width. Each test fills the fixture's report, exports or
 * imports through TransferTest's helpers, then compares the user-interface texts, the payees
 * stored or the exported lines.
 */
#include "transfer/LayoutCases.h"

#include "transfer/TabLayout.h"

#include <set>
#include <utility>
#include <vector>


namespace {

using namespace transfer_test;

// The column names of line 17, in order.
const QString kInbHeaders = QStringLiteral("Payee ID\tPayroll No\tPayee Type\tIncome Type\tTFN\tSurname\tFirst Name\tSec Name\tDoB Day No.\tDoB Month No.\tDoB Year No.\tAdd Line 1\tAdd Line2\tSuburb/City\tPCode\tState\tCountry\tStartDate Day No.\tStartDate Month No.\tStartDate Year No.\tEndDate Day No.\tEndDate Month No.\tEndDate Year No.\tGross\tCDEP\tTax\tLump Sum A\tLump Sum A Type\tLump Sum B\tLump Sum D\tLump Sum E\tAccrued in Yr minus 2\tAccrued in Yr minus 3\tAccrued pre Yr minus 3\tTotal Allowances\tAllowance 1 Name\tAllowance 1 Amt\tAllowance 2 Name\tAllowance 2 Amt\tAllowance 3 Name\tAllowance 3 Amt\tAllowance 4 Name\tAllowance 4 Amt\tRFBT\tRESC\tExempt Foreign\tGiving\tAnnuity\tUnion_Prof Amt\tUnion_Prof Name\tOriginal_Amended\tFBT_Exempt");
const QString kEtpHeaders = QStringLiteral("Payee ID\tPayroll No\tPayee Type\tPayment Type\tTFN\tSurname\tFirst Name\tSec Name\tDoB Day No.\tDoB Month No.\tDoB Year No.\tAdd Line 1\tAdd Line2\tSuburb/City\tPCode\tState\tCountry\tPayment Date Day No.\tPayment Date Month No.\tPayment Date Year No.\tTaxable Component\tTaxFree Component\tTax\tOriginal_Amended");
const QString kBusHeaders = QStringLiteral("Payee ID\tPayroll No\tPayee Type\tPayment Type\tTFN/ABN\tSurname\tFirst Name\tSec Name\tDoB Day No.\tDoB Month No.\tDoB Year No.\tAdd Line 1\tAdd Line2\tSuburb/City\tPCode\tState\tCountry\tStartDate Day No.\tStartDate Month No.\tStartDate Year No.\tEndDate Day No.\tEndDate Month No.\tEndDate Year No.\tGross\tTax\tRESC\tOriginal_Amended");
const QString kFeiHeaders = QStringLiteral("Payee ID\tPayroll No\tPayee Type\tIncome Type\tTFN\tSurname\tFirst Name\tSec Name\tDoB Day No.\tDoB Month No.\tDoB Year No.\tAdd Line 1\tAdd Line2\tSuburb/City\tPCode\tState\tCountry\tStartDate Day No.\tStartDate Month No.\tStartDate Year No.\tEndDate Day No.\tEndDate Month No.\tEndDate Year No.\tGross\tAustTax\tForeignTax\tLump Sum A\tLump Sum A Type\tLump Sum D\tLump Sum E\tAccrued in Yr minus 2\tAccrued in Yr minus 3\tAccrued pre Yr minus 3\tAllowance 1 Name\tAllowance 2 Name\tAllowance 3 Name\tAllowance 4 Name\tRFBT\tRESC\tGiving\tUnion_Prof Amt\tUnion_Prof Name\tOriginal_Amended\tFBT_Exempt");
const QString kPenHeaders = QStringLiteral("Payee ID\tPayroll No\tPayee Type\tIncome Type\tTFN\tSurname\tFirst Name\tSec Name\tDoB Day No.\tDoB Month No.\tDoB Year No.\tAdd Line 1\tAdd Line2\tSuburb/City\tPCode\tState\tCountry\tStartDate Day No.\tStartDate Month No.\tStartDate Year No.\tEndDate Day No.\tEndDate Month No.\tEndDate Year No.\tTC - Taxed Element\tTC - Untaxed Element\tTax Withheld\tTax Free Component\tTax Offset Amount\tLS Arrears - TC - Taxed Element\tLS Arrears - TC - Untaxed Element\tLS Arrears - Tax Free Component\tOriginal_Amended\tReversionary Indicator");
const QString kSlsHeaders = QStringLiteral("Payee ID\tPayroll No\tPayee Type\tTFN\tSurname\tFirst Name\tSec Name\tDoB Day No.\tDoB Month No.\tDoB Year No.\tAdd Line 1\tAdd Line2\tSuburb/City\tPCode\tState\tCountry\tPayment Date Day No.\tPayment Date Month No.\tPayment Date Year No.\tTaxable Component Taxed\tTaxable Component Untaxed\tTaxFree Component\tTax\tDeath Benefit\tType of Death Benefit\tOriginal_Amended");
const QString kDasHeaders = QStringLiteral("Payee ID\tPayroll No\tPayee Type\tTFN\tSurname\tFirst Name\tSec Name\tAdd Line 1\tAdd Line2\tSuburb/City\tPCode\tState\tCountry\tPayment Date Day No.\tPayment Date Month No.\tPayment Date Year No.\tTaxable Component Taxed\tTaxable Component Untaxed\tTaxFree Component\tTax\tOriginal_Amended");

// The two access messages differ only by the line break after "this"; FEI alone uses the unbroken
// one.
const QString kS1 = QStringLiteral(
    "Sorry1 - you do not seem to have write access to this \nfolder, please try a different location.");
const QString kS2 = QStringLiteral(
    "Sorry1 - you do not seem to have write access to this folder, please try a different location.");
// Filters are compared as whole strings: description and pattern pairs split by '|', closed by
// "||".
const QString kF1 = QStringLiteral("Quillastrand Export Files (*.txt)|*.txt|All Files (*.*)|*.*||");
const QString kF2 = QStringLiteral("VESK Export Files (*.txt)|*.txt|All Files (*.*)|*.*||");
// Of these save errors, INB, ETP, BUS and PEN use the first two, FEI the unbroken pair, and SLS
// and DAS the last two.
const QString kE1 = QStringLiteral("An unknown error has occurred during \nthe file save process - Ref #2005a.");
const QString kE2 = QStringLiteral("An unknown error has occurred during \nthe file save process - Ref #2005.");
const QString kE3 = QStringLiteral("An unknown error has occurred during the file save process - Ref #2005a.");
const QString kE4 = QStringLiteral("An unknown error has occurred during the file save process - Ref #2005.");
const QString kE5 = QStringLiteral("An unknown error has occurred during \nthe file save process - Ref #2005c.");
const QString kE6 = QStringLiteral("An unknown error has occurred during \nthe file save process - Ref #2005d.");

// Field-count refusal for every layout but PEN; messageA(52) gives "...fields per line is not 52.
// \n\nSee Help...", with a blank before the break.
QString messageA(int n)
{
    return QStringLiteral("This file cannot be imported as number of fields per line is not %1. \n\nSee Help for more "
                          "information.")
        .arg(n);
}
// PEN's refusal names 33 itself, which must stay equal to kPen.fields.
const QString kMessageB = QStringLiteral(
    "This file cannot be imported as number of fields per line is not 33.\n\nEnsure you use the latest version of the "
    "PEN template for this Release as a change was made in v1.0.0.4\n\nSee Help for more information.");

// What each layout's Part gives it.
struct LayoutSpec {
    // Passed to ExportTabDelimited, ImportTabDelimited and fullPayee to choose the layout under
    // test.
    PayeeType type;
    // Starts the frame's first two lines and the default export file name, and becomes the payee
    // type stored on import.
    QString code;
    int fields;
    QString headers;
    QString fieldCountMessage;
    // Appended to "Take care with Payee ID '<placeholder>" when a line holds an unreadable number.
    QString badNumberClosing;
    // Key the import stores a payee under when column 1 is no number; FEI's differs from the
    // others.
    qint32 placeholder;
    // Column, from 1, holding PCode: 15 where the date of birth precedes the address, 14 for SLS
    // (no Income Type column) and 11 for DAS (no date of birth either).
    int postcodeColumn;
    QString filter;
    QString accessMessage;
    // Shown with "\n\ninjected." appended when a write fails for a reason other than access.
    QString createError;
    // Shown when the file system throws while the export is written.
    QString writeError;
};

// Braced values follow LayoutSpec's member order; moving a member shifts every row.
const LayoutSpec kInb{PayeeType::INB, "INB", 52, kInbHeaders, messageA(52), kOneLineClosing, 1000000, 15,
                      kF1, kS1, kE1, kE2};
const LayoutSpec kEtp{PayeeType::ETP, "ETP", 24, kEtpHeaders, messageA(24), kTwoLineClosing, 1000000, 15,
                      kF1, kS1, kE1, kE2};
const LayoutSpec kBus{PayeeType::BUS, "BUS", 27, kBusHeaders, messageA(27), kTwoLineClosing, 1000000, 15,
                      kF1, kS1, kE1, kE2};
const LayoutSpec kFei{PayeeType::FEI, "FEI", 44, kFeiHeaders, messageA(44), kOneLineClosing, 100000, 15,
                      kF2, kS2, kE3, kE4};
const LayoutSpec kPen{PayeeType::PEN, "PEN", 33, kPenHeaders, kMessageB, kOneLineClosing, 1000000, 15,
                      kF1, kS1, kE1, kE2};
const LayoutSpec kSls{PayeeType::SLS, "SLS", 26, kSlsHeaders, messageA(26), kTwoLineClosing, 1000000, 14,
                      kF1, kS1, kE5, kE6};
const LayoutSpec kDas{PayeeType::DAS, "DAS", 21, kDasHeaders, messageA(21), kTwoLineClosing, 1000000, 11,
                      kF1, kS1, kE5, kE6};

class Layouts : public TransferTest, public ::testing::WithParamInterface<LayoutSpec> {
protected:
    const LayoutSpec& spec() const { return GetParam(); }
    // Keys of cells are columns from 1; cells left out are written empty.
    QByteArray line(const std::map<int, QByteArray>& cells) const { return dataLine(spec().fields, cells); }

    CCards fullPayee(qint32 id) const { return transfer_test::fullPayee(spec().type, id); }

    // Splitting on CR LF leaves a last empty element when the file ends with CR LF, which the
    // first test relies on.
    QStringList exportedLines(const QByteArray& bytes) const
    {
        return QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    }
};

// Appended to each instantiated test name, e.g.
// EachType/Layouts.WriteLinesOneTo19AsTheFrameSays/INB.
std::string specName(const ::testing::TestParamInfo<LayoutSpec>& info)
{
    return info.param.code.toStdString();
}

TEST_P(Layouts, WriteLinesOneTo19AsTheFrameSays)
{
    report().payees[1] = fullPayee(1);
    const QStringList lines = exportedLines(exportBytes(spec().type));
    // Nineteen frame lines, one data line and the empty piece after the final CR LF make 21.
    ASSERT_GE(lines.size(), 21);
    EXPECT_EQ(lines[0], spec().code + " Payee Export - Designed to mirror the Import Template fields");
    EXPECT_EQ(lines[1], "Modify as necessary and paste Payee data only into " + spec().code
                  + " Import Template starting from row 20");
    for (int i = 2; i < 14; ++i)
        EXPECT_EQ(lines[i], "");
    QStringList numbers;
    for (int n = 1; n <= spec().fields; ++n)
        numbers << QString::number(n);
    EXPECT_EQ(lines[14], numbers.join(u'\t'));
    EXPECT_EQ(lines[15], "");
    EXPECT_EQ(lines[16], spec().headers);
    EXPECT_EQ(lines[17], "");
    EXPECT_EQ(lines[18], "");
    EXPECT_EQ(lines.last(), ""); // the file ends with CR LF
}

TEST_P(Layouts, RefuseAFileWhoseLine20HasAnotherCount)
{
    importBytes(spec().type, fileOf({dataLine(spec().fields - 1, {{1, "1"}}), line({{1, "2"}})}));
    importBytes(spec().type, fileOf({dataLine(spec().fields + 1, {{1, "1"}})}));
    EXPECT_EQ(ui.texts(), (QStringList{spec().fieldCountMessage, spec().fieldCountMessage}));
    EXPECT_TRUE(report().payees.empty());
}

TEST_P(Layouts, NameTheSettledIdOfAPayeeWithABadNumber)
{
    // Column 1 holds "abc" and the postcode "2,000", so both the ID and a number cell are
    // unreadable in one line.
    importBytes(spec().type, fileOf({line({{1, "abc"}, {spec().postcodeColumn, "2,000"}})}));
    EXPECT_EQ(ui.texts(), (QStringList{QStringLiteral("Take care with Payee ID '%1").arg(spec().placeholder)
                                           + spec().badNumberClosing,
                                       importedMessage(1)}));
    // The unreadable postcode is stored as 999999 on the payee kept under the placeholder ID.
    EXPECT_EQ(report().payees.at(spec().placeholder).pCode, 999999);
}

TEST_P(Layouts, ImportEveryLineAsTheirOwnTypeWhateverColumn3Holds)
{
    // Column 3 holds another type's code, a made-up one, or nothing; each payee still takes the
    // spec's code.
    importBytes(spec().type, fileOf({line({{1, "1"}, {3, "INB"}}), line({{1, "2"}, {3, "XYZ"}}), line({{1, "3"}})}));
    ASSERT_EQ(report().payees.size(), 3u);
    for (const auto& [id, card] : report().payees)
        EXPECT_EQ(card.payeeType, spec().code);
}

TEST_P(Layouts, ExportOnlyPayeesOfExactlyTheirType)
{
    CCards other = fullPayee(2);
    // The lowercase code differs from the spec's, so no payee matches: a message and no file
    // dialog.
    other.payeeType = spec().code.toLower();
    report().payees[2] = other;
    ExportTabDelimited(context, spec().type);
    EXPECT_EQ(ui.texts(), QStringList{"There are no Payees to Export."});
    EXPECT_TRUE(ui.fileRequests.empty());
}

TEST_P(Layouts, AskForTheFileAndReportFailuresInTheirOwnWords)
{
    report().payees[1] = fullPayee(1);
    // Both exports target a file already holding "old"; after the two failures it must be
    // unchanged.
    const QString target = writeFile("export.txt", "old");
    files.fail(FaultyFileSystem::Op::Write, target, FileError::AccessDenied);
    ui.answerFile(target);
    ExportTabDelimited(context, spec().type);
    // The second export fails for a reason other than access, giving createError with the injected
    // detail.
    files.fail(FaultyFileSystem::Op::Write, target, FileError::Other);
    ui.answerFile(target);
    ExportTabDelimited(context, spec().type);
    EXPECT_EQ(ui.texts(), (QStringList{spec().accessMessage, spec().createError + "\n\ninjected."}));
    EXPECT_EQ(readBytes(target), "old");

    ASSERT_EQ(ui.fileRequests.size(), 2u);
    // Only the first request is checked for the default name, e.g. "INBExport", the filter and the
    // extension.
    EXPECT_EQ(ui.fileRequests[0].defaultName, spec().code + "Export");
    EXPECT_EQ(ui.fileRequests[0].filter, spec().filter);
    EXPECT_EQ(ui.fileRequests[0].defaultExtension, "*.txt");
}

TEST_P(Layouts, ReportAFailureWhileWritingInTheirOwnWords)
{
    ThrowingFileSystem throwing;
    // A separate context over the throwing file system; the payee goes into its report, not the
    // fixture's.
    AppContext throwingContext(ui, throwing);
    throwingContext.report().payees[1] = fullPayee(1);
    ui.answerFile(path("export.txt"));
    ExportTabDelimited(throwingContext, spec().type);
    EXPECT_EQ(ui.texts(), QStringList{spec().writeError});
}

TEST_P(Layouts, GiveTheSameDataLinesAfterExportImportExport)
{
    report().payees[4] = fullPayee(4);
    report().payees[9] = fullPayee(9);
    if (spec().type == PayeeType::BUS) {
        // BUS payees carry a payment type and an ABN; the all-zero TFN and ABN must come back
        // unchanged.
        report().payees[4].busPaymentType = "Voluntary Agreement";
        report().payees[4].abn = "53004085616";
        report().payees[4].tfn = "000000000";
        report().payees[9].busPaymentType = "Labour Hire";
        report().payees[9].abn = "00000000000";
    }
    const QByteArray first = exportBytes(spec().type, "first.txt");

    AppContext fresh(ui, files);
    // The fresh report gets a year before importing, and the import replaces none of the first
    // report's payees.
    fresh.report().reportYear = "2018";
    fresh.report().reportYearNumber = 2018;
    ui.answerFile(path("first.txt"));
    ImportTabDelimited(fresh, spec().type);
    ASSERT_EQ(fresh.report().payees.size(), 2u);
    for (const auto& [id, card] : fresh.report().payees) {
        EXPECT_EQ(card.dataSource, "Tab Delimited Import");
        EXPECT_EQ(card.checked, "");
        EXPECT_EQ(card.ignoreWarnings, "");
        EXPECT_EQ(card.addLine1, "1 High St"); // the TAB goes out as a blank
        EXPECT_EQ(card.surname, QStringLiteral("Jos\u00e9"));
    }
    if (spec().type == PayeeType::BUS) {
        EXPECT_EQ(fresh.report().payees.at(4).tfn, "000000000");
        EXPECT_EQ(fresh.report().payees.at(9).abn, "00000000000");
    }

    ui.answerFile(path("second.txt"));
    ExportTabDelimited(fresh, spec().type);
    // The second export must match the first byte for byte.
    EXPECT_EQ(readBytes(path("second.txt")), first);
}

// A spreadsheet on this system saves its lines with LF alone, and any file
// may end without a line end: each reads as the file the export wrote, with
// CR LF, even where a row's last cell is empty.
TEST_P(Layouts, ReadALineEndedByLfAloneOrByTheEndOfTheFileAsOneEndedByCrLf)
{
    const TabColumn& last = tabLayout(spec().type).columns.back();
    // Line 20 decides the whole file; a later row only itself.
    const std::vector<std::set<qint32>> emptyLastCells{{1, 3, 4}, {2, 4}};
    for (const std::set<qint32>& emptyLast : emptyLastCells) {
        SCOPED_TRACE(::testing::PrintToString(emptyLast));
        report().payees.clear();
        for (qint32 id = 1; id <= 4; ++id) {
            CCards payee = fullPayee(id);
            if (emptyLast.count(id))
                last.textOf(payee).clear();
            report().payees[id] = payee;
        }
        const QByteArray crLf = exportBytes(spec().type);
        // Payee 4 has an empty last cell in both sets, so the export ends with a TAB then CR LF.
        ASSERT_TRUE(crLf.endsWith("\t\r\n"));
        const QByteArray lfAlone = QByteArray(crLf).replace("\r\n", "\n");
        // The CR LF file imported into a new report is the reference each variant must match.
        const Outcome expected = importIntoNewReport(spec().type, crLf);
        ASSERT_EQ(expected.texts, QStringList{importedMessage(4)});

        // chopped(1) drops the final LF, chopped(2) the final CR LF.
        const std::pair<const char*, QByteArray> files[] = {
            {"LF alone", lfAlone},
            {"LF alone, the last line without it", lfAlone.chopped(1)},
            {"CR LF, the last line without it", crLf.chopped(2)},
        };
        for (const auto& [name, bytes] : files) {
            SCOPED_TRACE(name);
            const Outcome read = importIntoNewReport(spec().type, bytes);
            EXPECT_EQ(read.texts, expected.texts);
            EXPECT_EQ(read.payees.size(), 4u);
            EXPECT_TRUE(read.payees == expected.payees);
        }
    }
}

// Runs every Layouts test once for each of the seven specs.
INSTANTIATE_TEST_SUITE_P(EachType, Layouts, ::testing::Values(kInb, kEtp, kBus, kFei, kPen, kSls, kDas), specName);

// ---- The cells of each layout ----

TEST_P(LayoutCells, StoreTheCellAndWriteTheMemberBack)
{
    const CellCase& c = GetParam();
    setYear(c.year);
    const int fields = tabLayout(c.type).fieldCount();
    std::map<int, QByteArray> cells = c.otherCells;
    // The ID 7 is set after otherCells, so no case can replace it; the tested column is set last
    // and may replace another cell.
    cells[1] = "7";
    cells[c.column] = c.cell;
    importBytes(c.type, fileOf({dataLine(fields, cells)}));
    ASSERT_EQ(report().payees.size(), 1u);
    EXPECT_EQ(c.member(report().payees.at(7)), c.stored);

    const QStringList lines = QString::fromUtf8(exportBytes(c.type)).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 20);
    // lines[19] is the first data line; value() gives an empty string where the line has fewer
    // cells than column.
    EXPECT_EQ(lines[19].split(u'\t').value(c.column - 1), c.exported);
}

} // namespace
