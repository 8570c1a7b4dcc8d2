/*
 * Tests LoadLodgementFile on byte arrays built by the fixtures, loading into a Report held by the
 * test fixture with a ScriptedUi that collects every message. It covers the header fields and the
 * messages about the year, refusals that must leave the report exactly as it was, and the record
 * loop and the payee IDs it gives. It also covers how FILE-TOTAL's position and count end the
 * read, what may follow FILE-TOTAL, control characters, limits on size and room, and damaged
 * input. Tables of cases and parameterised suites run one check over many files and print
 * reportDifferences when reports differ.
 */
#include "lodgement_import/LodgementReader.h"
#include "lodgement_import/LoaderFrame.h"
#include "lodgement_import/LodgementFixtures.h"
#include "report/PayeeIds.h"
#include "report/Report.h"
#include "report/ReportYears.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using fixture::payeeRecord;

QByteArray dinb(const QByteArray& surname)
{
    // A DINB payee record that differs from the others only in its surname at 25.
    return payeeRecord("DINB", { { 7, "S" }, { 8, "123456782" }, { 25, surname } });
}

class LodgementReader : public ::testing::Test
{
protected:
    // Loads with the reader's default room limit. The room tests pass their own limit.
    bool load(const QByteArray& bytes) { return LoadLodgementFile(report, ui, bytes); }

    // Surnames in the order report.payees iterates, which the tests compare against ID order.
    QStringList surnames() const
    {
        QStringList names;
        for (const auto& [id, payee] : report.payees)
            names << payee.surname;
        return names;
    }

    QList<qint32> ids() const
    {
        QList<qint32> result;
        for (const auto& [id, payee] : report.payees)
            result << id;
        return result;
    }

    ScriptedUi ui;
    Report report;
};

// ---- Header ----

TEST_F(LodgementReader, HeaderFieldsComeFromTheirPlacesTrailingBlanksRemoved)
{
    // A header-only file whose FILE-TOTAL counts six records.
    ASSERT_TRUE(load(fixture::file({})));
    const Report& r = report;
    EXPECT_EQ(r.fromLodgementFile, u"Yes");
    EXPECT_EQ(r.origYear, u"2018");
    // The version text "FEMPA013.0" is kept as "0130" and as the number 130.
    EXPECT_EQ(r.origVersion, u"0130");
    EXPECT_EQ(r.importVersion, 130);
    EXPECT_EQ(r.importFileTotal, 6);
    EXPECT_EQ(r.origSoftware, u"COMMERCIAL Torvek Quillastrand");

    // Leading blanks and inner runs stay: only trailing white space goes.
    EXPECT_EQ(r.origSupplierName, u"  Acme Payroll  Services");
    EXPECT_EQ(r.origSupplierAbn, u"53004085616");
    EXPECT_EQ(r.origSupplierAddress1, u"1 George Street");
    EXPECT_EQ(r.origSupplierAddress2, u"Level 2");
    EXPECT_EQ(r.origSupplierSuburb, u"Sydney");
    EXPECT_EQ(r.origSupplierState, u"NSW");
    EXPECT_EQ(r.origSupplierPostcode, u"2000");
    EXPECT_EQ(r.origSupplierCountry, u"Australia");
    EXPECT_EQ(r.origSupplierPostalAddress1, u"PO Box 1");
    EXPECT_EQ(r.origSupplierPostalAddress2, u"Box Line 2");
    EXPECT_EQ(r.origSupplierPostalSuburb, u"Darwin");
    EXPECT_EQ(r.origSupplierPostalState, u"NT");
    EXPECT_EQ(r.origSupplierPostalPostcode, u"800 "); // postcodes are taken unchanged
    EXPECT_EQ(r.origSupplierPostalCountry, u"Australia");
    EXPECT_EQ(r.origSupplierContact, u"Jane Citizen");
    EXPECT_EQ(r.origSupplierPhone, u"02 9999 1234");
    EXPECT_EQ(r.origSupplierFax, u"02 9999 5678");
    EXPECT_EQ(r.origSupplierEmail, u"pay@acme.com.au");
    EXPECT_EQ(r.origFileReference, u"REF-01");
    // The working file reference is set from the one the file carries, as well as the original.
    EXPECT_EQ(r.fileReference, u"REF-01");
    EXPECT_EQ(r.origPayerName, u"Acme Pty Ltd");
    // The payer ABN comes from IDENTITY at 11 and differs from the supplier ABN in IDENTREGISTER1.
    EXPECT_EQ(r.origPayerAbn, u"00004085616");
    EXPECT_EQ(r.origPayerTradingName, u"Acme Trading");
    EXPECT_EQ(r.origPayerBranch, u"001");
    EXPECT_EQ(r.origPayerAddress1, u"2 Smith St");
    EXPECT_EQ(r.origPayerAddress2, u"Level 3");
    EXPECT_EQ(r.origPayerSuburb, u"Alice Springs");
    EXPECT_EQ(r.origPayerState, u"NT");
    EXPECT_EQ(r.origPayerPostcode, u"0870");
    EXPECT_EQ(r.origPayerCountry, u"Australia");
    EXPECT_EQ(r.origPayerContact, u"John Smith");
    EXPECT_EQ(r.origPayerPhone, u"08 8999 0000");
    EXPECT_EQ(r.origPayerFax, u"08 8999 0001");

    EXPECT_EQ(r.reportYear, u"2018");
    // The prior year is one less than the file's year. year2012Mode stays 0 for a 2018 file.
    EXPECT_EQ(r.priorYear, u"2017");
    EXPECT_EQ(r.reportYearNumber, 2018);
    EXPECT_EQ(r.year2012Mode, 0);
    EXPECT_EQ(r.payeeCountText, u"0");
    EXPECT_EQ(ui.texts(), QStringList { kLodgementFileLoaded });
}

TEST_F(LodgementReader, AFileOf2012ShowsItsNoteAndSetsTheMode)
{
    // For 2012 the note is shown before the loaded message, and year2012Mode is set to 1.
    ASSERT_TRUE(load(fixture::file({}, "2012", "FEMPA010.0")));
    EXPECT_EQ(report.origVersion, u"0100");
    EXPECT_EQ(report.importVersion, 100);
    EXPECT_EQ(report.year2012Mode, 1);
    EXPECT_EQ(report.priorYear, u"2011");
    EXPECT_EQ(ui.texts(), (QStringList { kYear2012Note, kLodgementFileLoaded }));
}

TEST_F(LodgementReader, AFileOfVersion11IsRead)
{
    ASSERT_TRUE(load(fixture::file({}, "2016", "FEMPA011.0")));
    EXPECT_EQ(report.origVersion, u"0110");
    EXPECT_EQ(report.importVersion, 110);
    EXPECT_EQ(report.reportYearNumber, 2016);
}

TEST_F(LodgementReader, AnEarlierImportsDetailsAreReplacedWhole)
{
    report.origPayerTradingName = QStringLiteral("old");
    report.spareImported[40] = QStringLiteral("old spare");
    QByteArray text = fixture::file({});
    // Blanks the 12 characters of "Acme Trading" in IDENTITY. The old trading name and spare
    // values must be cleared, not kept.
    text.replace(628 * 3 + 229, 12, QByteArray(12, ' ')); // no trading name
    ASSERT_TRUE(load(text));
    EXPECT_EQ(report.origPayerTradingName, u"");
    EXPECT_EQ(report.spareImported[40], u"");
}

// ---- Refusals ----

struct Refusal {
    const char* name;
    QByteArray text;
    QString message;
};

// Replaces every occurrence, not only the first.
QByteArray withReplaced(QByteArray text, const QByteArray& from, const QByteArray& to)
{
    return text.replace(from, to);
}

TEST_F(LodgementReader, ARefusedFileLeavesYearPayeesAndDetailsAsTheyWere)
{
    const QByteArray good = fixture::file({ dinb("Smith") });
    // One good file of one payee, spoilt in one way per row. The FILE-TOTAL row changes its count
    // of 7.
    const Refusal refusals[] = {
        { "no leading 628", good.mid(1), kNotALodgementFile },
        { "foreign bytes", QByteArray("PK\x03\x04 not a lodgement file", 26), kNotALodgementFile },
        { "no FEMPA", withReplaced(good, "FEMPA", "XXXXX"), kLodgementFileProblem },
        { "no FILE-TOTAL", withReplaced(good, "FILE-TOTAL", "FILE_TOTAL"), kLodgementFileProblem },
        { "a count that does not convert", withReplaced(good, "FILE-TOTAL00000007", "FILE-TOTAL0000 0x7"),
            kLodgementFileProblem },
        { "a year that does not convert", fixture::file({ dinb("Smith") }, "20 8"), kLodgementFileProblem },
        { "2011", fixture::file({ dinb("Smith") }, "2011"), kYearBefore2012 },
        { "2028", fixture::file({ dinb("Smith") }, "2028"), kYearAfter2027 },
        { "empty", QByteArray(), kNotALodgementFile },
    };
    // Each case starts from a report that holds an earlier import and a payee with ID 4. A refusal
    // must leave all of it equal.
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        Report before;
        before.reportYear = QStringLiteral("2017");
        before.priorYear = QStringLiteral("2016");
        before.reportYearNumber = 2017;
        before.payees[4].surname = QStringLiteral("Kept");
        before.highestPayeeId = 4;
        before.origYear = QStringLiteral("2015");
        before.origVersion = QStringLiteral("0110");
        before.origSoftware = QStringLiteral("Earlier");
        before.origPayerName = QStringLiteral("Earlier payer");
        before.importVersion = 120;
        before.importFileTotal = 9;
        before.importedCount = 3;
        report = before;
        ui.messages.clear();

        EXPECT_FALSE(load(refusal.text));
        EXPECT_EQ(ui.texts(), QStringList { refusal.message });
        EXPECT_TRUE(report == before) << fixture::reportDifferences(before, report);
    }
}

TEST_F(LodgementReader, ARefusalKeepsTheVersionAndCountOfTheFileLoadedBefore)
{
    // A 2016 load leaves importVersion 110, importFileTotal 7 and one imported payee.
    ASSERT_TRUE(load(fixture::file({ dinb("One") }, "2016", "FEMPA011.0")));
    const Report loaded = report;
    // Later refusals of either kind leave the values of that load unchanged.
    load(withReplaced(fixture::file({}), "FILE-TOTAL", "FILE_TOTAL"));
    EXPECT_EQ(report.importVersion, 110);
    EXPECT_EQ(report.importFileTotal, 7);
    EXPECT_EQ(report.importedCount, 1);
    load(withReplaced(fixture::file({}), "FEMPA", "XXXXX"));
    EXPECT_EQ(report.importVersion, 110);
    EXPECT_TRUE(report == loaded) << fixture::reportDifferences(loaded, report);
}

TEST_F(LodgementReader, ALineBrokenFileIsRefusedWithTheHintToTheTool)
{
    QByteArray text = fixture::file({ dinb("Smith") });
    // Puts CR LF in front of every record from FILE-TOTAL back to the second, and none at the
    // start or the end.
    for (qsizetype at = text.size() - 628; at > 0; at -= 628)
        text.insert(at, "\r\n");
    EXPECT_FALSE(load(text));
    EXPECT_EQ(ui.texts(), QStringList { kLodgementFileProblem });
    EXPECT_TRUE(report.payees.empty());
}

// ---- The record loop ----

TEST_F(LodgementReader, EveryPayeeRecordGivesAPayeeWithIdsInFileOrder)
{
    // Three payees take IDs 1 to 3, and highestPayeeId ends at 4, one past the last ID given.
    ASSERT_TRUE(load(fixture::file({ dinb("One"), dinb("Two"), dinb("Three") })));
    EXPECT_EQ(ids(), (QList<qint32> { 1, 2, 3 }));
    EXPECT_EQ(surnames(), (QStringList { "One", "Two", "Three" }));
    EXPECT_EQ(report.importedCount, 3);
    EXPECT_EQ(report.payeeCountText, u"3");
    EXPECT_EQ(report.highestPayeeId, 4);
    EXPECT_EQ(report.payeesChanged, 1);
    // The kept import record begins with a payee record's identifier, not FILE-TOTAL's.
    EXPECT_EQ(report.importRecord.left(7), u"628DINB");
}

TEST_F(LodgementReader, UnknownAndLowerCaseIdentifiersAreNamedAndSkipped)
{
    const QByteArray unknown = payeeRecord("DXYZ", { { 25, "Nobody" } });
    const QByteArray lower = payeeRecord("dinb", { { 25, "Lower" } });
    // Identifiers are matched by case, so "dinb" is named as unknown like "DXYZ".
    ASSERT_TRUE(load(fixture::file({ unknown, dinb("Kept"), lower })));
    EXPECT_EQ(
        ui.texts(), (QStringList { kUnknownRecordType + "DXYZ", kUnknownRecordType + "dinb", kLodgementFileLoaded }));
    // The ID count runs on over skipped records.
    EXPECT_EQ(ids(), QList<qint32> { 2 });
    EXPECT_EQ(report.highestPayeeId, 4);
    EXPECT_EQ(report.payeeCountText, u"1");
}

TEST_F(LodgementReader, ACountOneTooLargeHandsFileTotalToTheDispatch)
{
    // A count of 8 for seven records has the loop read two records after the header. FILE-TOTAL is
    // the second, so it is named as an unknown "FILE" record, and it used up ID 2.
    ASSERT_TRUE(load(fixture::file({ dinb("One") }, "2018", "FEMPA013.0", 8)));
    EXPECT_EQ(report.payees.size(), 1u);
    EXPECT_EQ(ui.texts(), (QStringList { kUnknownRecordType + "FILE", kLodgementFileLoaded }));
    EXPECT_EQ(report.highestPayeeId, 3);
}

TEST_F(LodgementReader, ACountFarTooLargeStopsAtTheEndOfTheTextWithItsOneMessage)
{
    // Counts two or more records past the end of the text are met with one warning. The loop stops
    // at FILE-TOTAL, which is not named as a record. A count of 10 against eight records is the
    // smallest such case.
    for (const qint64 count : { 10'000'006, 99'999'999, 10 }) {
        SCOPED_TRACE(count);
        report = Report {};
        ui.messages.clear();
        ASSERT_TRUE(load(fixture::file({ dinb("One"), dinb("Two") }, "2018", "FEMPA013.0", count)));
        EXPECT_EQ(surnames(), (QStringList { "One", "Two" }));
        EXPECT_EQ(ui.texts(), (QStringList { kFileTotalTooLarge, kLodgementFileLoaded }));
        // importFileTotal keeps the count as the file gives it, even when that count is wrong.
        EXPECT_EQ(report.importFileTotal, count);
    }
}

// ---- FILE-TOTAL only where a record's identifier stands ----

TEST_F(LodgementReader, FileTotalInAPayeesOrTheSuppliersTextIsData)
{
    // The name-and-address block of dinb() starts at 25: address line 1 at
    // 85, suburb at 161.
    auto payeeWith = [](int at, const QByteArray& text) {
        // A DINB record with extra text at a chosen position inside its name-and-address block.
        return payeeRecord("DINB", { { 7, "S" }, { 8, "123456782" }, { 25, "Marked" }, { at, text } });
    };
    QList<QByteArray> eight;
    for (int i = 1; i <= 8; ++i)
        eight << dinb("Payee" + QByteArray::number(i));
    struct Case {
        const char* where;
        QByteArray bytes;
        QStringList surnames;
    };
    QList<QByteArray> withAddress = eight;
    // "FILE-TOTAL" and a count inside the third payee's address, far from position 0, where an
    // identifier stands.
    withAddress[2] = payeeWith(85, "FILE-TOTAL00000007");
    QList<QByteArray> withSuburb = eight;
    withSuburb[5] = payeeWith(161, "FILE-TOTAL");
    QStringList eightNames;
    for (int i = 1; i <= 8; ++i)
        eightNames << QStringLiteral("Payee%1").arg(i);
    QStringList addressNames = eightNames;
    addressNames[2] = QStringLiteral("Marked");
    QStringList suburbNames = eightNames;
    suburbNames[5] = QStringLiteral("Marked");
    const Case cases[] = {
        { "a payee's address", fixture::file(withAddress), addressNames },
        { "a payee's suburb", fixture::file(withSuburb), suburbNames },
        { "the supplier's name",
            withReplaced(fixture::file(eight), "  Acme Payroll  Services", "FILE-TOTAL00000006      "), eightNames },
        { "the software name", withReplaced(fixture::file(eight), "COMMERCIAL Torvek ", "FILE-TOTAL00000006"),
            eightNames },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        report = Report {};
        ui.messages.clear();
        ASSERT_TRUE(load(c.bytes));
        EXPECT_EQ(surnames(), c.surnames);
        EXPECT_EQ(ui.texts(), QStringList { kLodgementFileLoaded });
        // Eight payees plus six gives 14, so the real FILE-TOTAL is the one that was read.
        EXPECT_EQ(report.importFileTotal, 14);
    }
}

TEST_F(LodgementReader, ASmallerCountStillLoadsEveryRecordBeforeFileTotal)
{
    // Counts below the nine records still load all three payees and add the too-small warning.
    for (const qint64 count : { 7, 6, 0 }) {
        SCOPED_TRACE(count);
        report = Report {};
        ui.messages.clear();
        ASSERT_TRUE(load(fixture::file({ dinb("One"), dinb("Two"), dinb("Three") }, "2018", "FEMPA013.0", count)));
        EXPECT_EQ(ids(), (QList<qint32> { 1, 2, 3 }));
        EXPECT_EQ(ui.texts(), (QStringList { kFileTotalTooSmall, kLodgementFileLoaded }));
        EXPECT_EQ(report.payeeCountText, u"3");
    }
}

TEST_F(LodgementReader, ACountOfSixWithoutPayeesLoadsTheHeaderOnly)
{
    ASSERT_TRUE(load(fixture::file({})));
    EXPECT_TRUE(report.payees.empty());
    // With no payees loaded, highestPayeeId is 1, the next ID to give.
    EXPECT_EQ(report.highestPayeeId, 1);
    EXPECT_EQ(ui.texts(), QStringList { kLodgementFileLoaded });
}

// ---- What stands after FILE-TOTAL ----

struct TailCase {
    const char* name;
    QByteArray after; // what follows the FILE-TOTAL record of a file of one payee
    qint64 characters; // those the refusal counts; 0: the file loads
    qint64 fileTotal = -1; // the record count FILE-TOTAL gives; -1: the records'
    // Named by its name in a test's output, not dumped as bytes.
    friend void PrintTo(const TailCase& c, std::ostream* os) { *os << c.name; }
};

// The reader fixture, with a TailCase as the parameter.
class AfterFileTotal : public LodgementReader, public ::testing::WithParamInterface<TailCase>
{
};

// FILE-TOTAL ends a lodgement file: whatever stands after it but padding
// (blanks, NULs, end-of-file marks and line ends), in the text or past a
// line feed, would be dropped without a word. Such a file is refused as not
// whole, and the report, with the record of the file loaded before, stays
// as it was; padding holds nothing, and the file loads.
TEST_P(AfterFileTotal, OnlyPaddingMayFollowFileTotal)
{
    const TailCase& c = GetParam();
    // Payee 7 and the earlier import values must survive a refusal. When the file loads, "One"
    // takes ID 1 and comes before "Held".
    report.payees[7].payeeId = 7;
    report.payees[7].surname = QStringLiteral("Held");
    report.highestPayeeId = 7;
    report.importVersion = 120;
    report.importFileTotal = 9;
    report.importedCount = 3;
    report.origVersion = QStringLiteral("0120");
    const Report before = report;

    // A fileTotal of -1 gives the default count of 7 for one payee.
    const bool loaded = load(fixture::file({ dinb("One") }, "2018", "FEMPA013.0", c.fileTotal) + c.after);
    if (c.characters > 0) {
        EXPECT_FALSE(loaded);
        // The refusal message names how many characters stand after FILE-TOTAL.
        EXPECT_EQ(ui.texts(), QStringList { AfterFileTotalMessage(c.characters) });
        EXPECT_TRUE(report == before) << fixture::reportDifferences(before, report);
    } else {
        EXPECT_TRUE(loaded);
        EXPECT_EQ(surnames(), (QStringList { "One", "Held" }));
        EXPECT_EQ(ui.texts(), QStringList { kLodgementFileLoaded });
    }
}

// Worked counts: "\0\0 x \r\n\x1A\0" counts 5, the two NULs, two blanks and the x, while the
// closing line end, mark and NUL are left out. 512 NULs, CR LF and a record count 1140, which is
// 512 + 628. The block case pads 4396 bytes with 212 NULs.
INSTANTIATE_TEST_SUITE_P(Files, AfterFileTotal,
    ::testing::Values(TailCase { "APayeeRecord", dinb("Two"), 628 },
        TailCase { "APayeeRecordOnTheNextLine", "\r\n" + dinb("Two"), 628 },
        TailCase { "APayeeRecordAfterALineFeed", "\n" + dinb("Two"), 628 },
        TailCase { "APayeeRecordTheCountTakesIn", dinb("Two"), 628, 8 },
        TailCase { "HalfARecord", dinb("Two").left(314), 314 },
        TailCase { "HalfARecordOnTheNextLine", "\r\n" + dinb("Two").left(314), 314 },
        TailCase { "ARecordCutShortTheCountReaches", dinb("Shortened").left(30), 30, 9 },
        TailCase { "AnotherFileTotal", fixture::fileTotal(7), 628 }, TailCase { "ALetter", "x", 1 },
        TailCase { "TextAfterTheEndOfFileCharacter",
            "\x1A"
            "more",
            5 },
        // The blanks and NULs of padding before or after them are counted
        // with them, as a record's own filler is; those closing the file are not.
        TailCase { "ALetterAmongPadding", QByteArray("\0\0 x \r\n\x1A\0", 9), 5 },
        TailCase { "APayeeRecordBetweenPadding", "\x1A\r\n" + dinb("Two") + QByteArray(100, '\0'), 629 },
        TailCase { "APayeeRecordAfterBlocksOfNuls", QByteArray(512, '\0') + "\r\n" + dinb("Two"), 1140 },
        TailCase { "Nothing", "", 0 }, TailCase { "ALineEnd", "\r\n", 0 }, TailCase { "ALineFeed", "\n", 0 },
        TailCase { "LineEndsOfEveryKind", "\r\n\n\r\r\n", 0 },
        TailCase { "ALineEndThenTheEndOfFileCharacter", "\r\n\x1A", 0 },
        TailCase { "BlanksOnTheNextLine", "\r\n  ", 0 }, TailCase { "ANulByte", QByteArray(1, '\0'), 0 },
        TailCase { "TenBlanks", QByteArray(10, ' '), 0 },
        TailCase { "TenBlanksThenALineEnd", QByteArray(10, ' ') + "\r\n", 0 },
        // A file of 7 records, 4396 bytes, made up to 4608 as a block device writes it.
        TailCase { "NulsToA512ByteBlock", QByteArray(4608 - 7 * 628, '\0'), 0 },
        TailCase { "AnEndOfFileMarkThenALineEnd", "\x1A\r\n", 0 },
        TailCase { "TwoEndOfFileMarks", "\x1A\x1A", 0 },
        TailCase { "PaddingOfEveryKindMixed", QByteArray("\r\n \0\x1A\n\0\0  \x1A\r\x1A", 14), 0 }),
    [](const ::testing::TestParamInfo<TailCase>& info) { return std::string(info.param.name); });

TEST_F(LodgementReader, AClosingEofByteIsIgnored)
{
    // A single end-of-file mark after FILE-TOTAL is dropped.
    ASSERT_TRUE(load(fixture::file({ dinb("One") }) + "\x1A"));
    EXPECT_EQ(surnames(), QStringList { "One" });
    EXPECT_EQ(ui.texts(), QStringList { kLodgementFileLoaded });
}

// What a file of two payees loads as into a report that holds one, and what it says.
struct Loaded {
    bool loaded = false;
    Report report;
    QStringList texts;
};

// Each call starts from the same report holding payee 7 and uses a new UI, so the results of two
// calls can be compared whole.
Loaded loadBeside(const QByteArray& bytes)
{
    Loaded result;
    result.report.payees[7].payeeId = 7;
    result.report.payees[7].surname = QStringLiteral("Held");
    result.report.highestPayeeId = 7;
    ScriptedUi ui;
    result.loaded = LoadLodgementFile(result.report, ui, bytes);
    result.texts = ui.texts();
    return result;
}

// Every tail of up to five characters of padding loads the file as it is
// without them, whatever FILE-TOTAL counts; with a letter, a digit or a
// record's first character anywhere among them, the file is refused and
// the report is as it was.
TEST_F(LodgementReader, EveryShortTailOfPaddingLoadsAsTheFileWithoutIt)
{
    // Every tail of 0 to 5 characters over these five padding bytes is tried for each count: 3906
    // tails per count.
    const char padding[] = { ' ', '\0', '\x1A', '\r', '\n' };
    // The report as loadBeside starts it. Empty bytes are refused, so the report comes back
    // unchanged.
    const Report before = loadBeside({}).report;
    // The default count of 8, a count that is too large (10) and one that is too small (6).
    for (const qint64 count : { -1, 10, 6 }) {
        const QByteArray file = fixture::file({ dinb("One"), dinb("Two") }, "2018", "FEMPA013.0", count);
        const Loaded without = loadBeside(file);
        ASSERT_TRUE(without.loaded);
        // Two loaded payees beside the held payee 7.
        ASSERT_EQ(without.report.payees.size(), 3u);
        for (int length = 0; length <= 5; ++length) {
            std::vector<int> digits(size_t(length), 0);
            for (bool more = true; more;) {
                QByteArray tail;
                for (const int d : digits)
                    tail += padding[d];
                SCOPED_TRACE(testing::Message() << "count " << count << ", tail " << tail.toHex().toStdString());
                const Loaded padded = loadBeside(file + tail);
                ASSERT_TRUE(padded.loaded);
                ASSERT_TRUE(padded.report == without.report) << fixture::reportDifferences(without.report, padded.report);
                // The messages, count warnings included, are the same as for the file without
                // padding.
                ASSERT_EQ(padded.texts, without.texts);
                // Tails shorter than 5 also get one non-padding character put in at each position,
                // so no spoilt tail is longer than five.
                if (length < 5) {
                    for (qsizetype at = 0; at <= tail.size(); ++at) {
                        for (const char other : { 'x', '0', '6', '\t' }) {
                            const Loaded spoilt = loadBeside(file + QByteArray(tail).insert(at, other));
                            ASSERT_FALSE(spoilt.loaded) << at << " " << other;
                            ASSERT_TRUE(spoilt.report == before) << fixture::reportDifferences(before, spoilt.report);
                            ASSERT_EQ(spoilt.texts.size(), 1);
                            // Every spoilt tail gets the not-whole refusal, whatever the count.
                            ASSERT_TRUE(spoilt.texts[0].startsWith(QStringLiteral("This VESK.A01 file is not whole: ")));
                        }
                    }
                }
                // Steps the digits like a base-5 counter, carrying from the right. When every
                // digit wraps back to 0, more stays false and the loop ends. For length 0 there
                // are no digits, so the loop runs once, with the empty tail.
                more = false;
                for (int i = length - 1; i >= 0 && !more; --i) {
                    more = ++digits[size_t(i)] < 5;
                    if (!more)
                        digits[size_t(i)] = 0;
                }
            }
        }
    }
}

// ---- Control characters ----

TEST_F(LodgementReader, ControlCharactersAreLoadedAsBlanksAndTheirPayeesNamedOnce)
{
    struct Case {
        const char* what;
        QByteArray surname;
        QString loaded;
    };
    // Each control character loads as a blank, and one at the end is trimmed away with the
    // trailing white space: "Smith\x01" becomes "Smith".
    const Case cases[] = {
        { "NUL", QByteArray("Sm\0th", 5), QStringLiteral("Sm th") },
        { "carriage return", "Sm\rth", QStringLiteral("Sm th") },
        { "tab", "Sm\tth", QStringLiteral("Sm th") },
        { "escape", "Sm\x1bth", QStringLiteral("Sm th") },
        { "start of heading at the end", "Smith\x01", QStringLiteral("Smith") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        report = Report {};
        ui.messages.clear();
        ASSERT_TRUE(load(fixture::file({ dinb("One"), dinb(c.surname), dinb("Three"), dinb(c.surname) })));
        EXPECT_EQ(surnames(), (QStringList { "One", c.loaded, "Three", c.loaded }));
        // Payees 2 and 4 are each named once in a single message, though each record holds a
        // control character.
        EXPECT_EQ(ui.texts(), (QStringList { kControlCharactersBlanked.arg("2, 4"), kLodgementFileLoaded }));
    }
}

TEST_F(LodgementReader, AControlCharacterInAnAmountLeavesTheRestOfTheRecord)
{
    // Tax withheld of DINB at 231 (eight digits): a NUL inside it makes it
    // no number, which the 999999 warning already names.
    QByteArray record = dinb("Smith");
    record.replace(231, 8,
        QByteArray("0000\0"
                   "123",
            8));
    ASSERT_TRUE(load(fixture::file({ record })));
    EXPECT_EQ(surnames(), QStringList { "Smith" });
    // Three messages: the amount warning, the blanked-characters message naming payee 1, and the
    // loaded message.
    EXPECT_EQ(ui.texts().size(), 3);
    EXPECT_EQ(ui.texts().at(1), kControlCharactersBlanked.arg("1"));
}

TEST_F(LodgementReader, ManyPayeesWithControlCharactersAreCountedPastTheFirstTwenty)
{
    QList<QByteArray> records;
    // 23 payees with a NUL in each surname. The message lists IDs 1 to 20 and then "and 3 more".
    for (int i = 0; i < 23; ++i)
        records << dinb(QByteArray("A\0B", 3));
    ASSERT_TRUE(load(fixture::file(records)));
    EXPECT_EQ(report.payees.size(), 23u);
    QStringList twenty;
    for (int id = 1; id <= 20; ++id)
        twenty << QString::number(id);
    EXPECT_EQ(ui.texts(),
        (QStringList { kControlCharactersBlanked.arg(twenty.join(", ") + " and 3 more"), kLodgementFileLoaded }));
}

TEST_F(LodgementReader, AControlCharacterInAnUnknownIdentifierIsShownAsABlank)
{
    // The NUL in the identifier is shown as a blank in the unknown-record message.
    ASSERT_TRUE(load(fixture::file({ payeeRecord(QByteArray("D\0NB", 4), { { 25, "Nobody" } }), dinb("Kept") })));
    EXPECT_EQ(surnames(), QStringList { "Kept" });
    EXPECT_EQ(ui.texts(), (QStringList { kUnknownRecordType + "D NB", kLodgementFileLoaded }));
}

// ---- Size ----

TEST_F(LodgementReader, AFileHoldingMoreThanAMillionPayeeRecordsIsRefusedBeforeReadingThem)
{
    // 1,000,001 payee records of blanks and the FILE-TOTAL record, in one
    // allocation: the file is 628 MB.
    const QByteArray header = fixture::headerRecords();
    const QByteArray total = fixture::fileTotal(6);
    QByteArray bytes;
    // One allocation of the whole size, so building the 628 MB test file does not reallocate.
    bytes.reserve(header.size() + 628 * 1'000'001LL + total.size());
    bytes += header;
    bytes.append(628 * 1'000'001LL, ' ');
    bytes += total;
    const Report before = report;
    // The refusal comes from the size of the text alone, whatever FILE-TOTAL says, and the report
    // is left untouched.
    EXPECT_FALSE(load(bytes));
    EXPECT_EQ(ui.texts(), QStringList { kTooManyPayeeRecords });
    EXPECT_TRUE(report == before);
}

// ---- The room left in the report ----

struct RoomCase {
    const char* name;
    qint32 held;
    qint64 limit;
    QList<QByteArray> records;
    qint64 fileTotal; // -1: the records plus 6
    qint64 adding; // what the refusal names; 0: the file fits
};

class LodgementReaderRoom : public LodgementReader, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(LodgementReaderRoom, AFileThatWouldPassTheLimitLoadsNothing)
{
    const RoomCase& c = GetParam();
    // Fills the report with held payees with IDs 1 to held before the load.
    for (qint32 id = 1; id <= c.held; ++id)
        report.payees[id].payeeId = id;
    report.highestPayeeId = c.held;
    report.importVersion = 120;
    report.importFileTotal = 9;
    report.importedCount = 3;
    const Report before = report;

    // The last argument is the most payees the report may hold after the load.
    const bool loaded
        = LoadLodgementFile(report, ui, fixture::file(c.records, "2018", "FEMPA013.0", c.fileTotal), c.limit);
    if (c.adding > 0) {
        EXPECT_FALSE(loaded);
        // The message names the payees held, the payees the file would add and the limit.
        EXPECT_EQ(ui.texts(), QStringList { TooManyPayeesMessage(c.held, c.adding, c.limit) });
        EXPECT_TRUE(report == before);
    } else {
        EXPECT_TRUE(loaded);
        // A file that fits fills the report up to the limit exactly.
        EXPECT_EQ(qint64(report.payees.size()), c.limit);
    }
}

// An unknown record adds no payee, so held 2 plus one DINB fits a limit of 3. A FILE-TOTAL of 10
// over one record adds only that one payee.
INSTANTIATE_TEST_SUITE_P(Cases, LodgementReaderRoom,
    ::testing::Values(RoomCase { "OneRecordIntoAFullReport", 2, 2, { dinb("A") }, -1, 1 },
        RoomCase { "MoreRecordsThanTheRoomLeft", 2, 3, { dinb("A"), dinb("B") }, -1, 2 },
        RoomCase { "RecordsThatFillTheRoomExactly", 1, 3, { dinb("A"), dinb("B") }, -1, 0 },
        RoomCase { "ARecordOfAnUnknownTypeAddsNone", 2, 3, { dinb("A"), payeeRecord("DXXX", {}) }, -1, 0 },
        // Records before FILE-TOTAL beyond its count are loaded, so they count.
        RoomCase { "RecordsBeyondASmallFileTotalStillAddPayees", 2, 3, { dinb("A"), dinb("B") }, 7, 2 },
        RoomCase { "AFileTotalBeyondTheRecordsCountsOnlyThem", 2, 3, { dinb("A") }, 10, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

// ---- IDs ----

TEST_F(LodgementReader, IntoAReportHoldingPayeesRecordsTakeTheNextFreeIds)
{
    // A report holding IDs 1, 2 and 4, with 3 free.
    for (const qint32 id : { 1, 2, 4 }) {
        report.payees[id].surname = QStringLiteral("Existing %1").arg(id);
        report.payees[id].payeeId = id;
    }
    report.highestPayeeId = 4;
    const PayeeMap before = report.payees;
    ASSERT_TRUE(load(fixture::file({ dinb("One"), dinb("Two"), dinb("Three") })));
    // New payees take the free ID 3 first, then 5 and 6. highestPayeeId ends at 7, one past the
    // last ID given.
    EXPECT_EQ(ids(), (QList<qint32> { 1, 2, 3, 4, 5, 6 }));
    for (const auto& [id, payee] : before)
        EXPECT_TRUE(report.payees.at(id) == payee) << id;
    EXPECT_EQ(report.payees.at(3).surname, u"One");
    EXPECT_EQ(report.payees.at(5).surname, u"Two");
    EXPECT_EQ(report.payees.at(6).surname, u"Three");
    EXPECT_EQ(report.highestPayeeId, 7);
}

// ---- Damaged files ----

TEST_F(LodgementReader, TruncatedOrDamagedFilesNeverWriteOverAPayee)
{
    // Nine records, 5652 bytes. Payee 2 of the report must survive any damage.
    const QByteArray good = fixture::file({ dinb("One"), payeeRecord("DFEI", { { 24, "Two" } }), dinb("Three") });
    CCards kept;
    kept.payeeId = 2;
    kept.surname = QStringLiteral("Kept");
    QList<QByteArray> damaged;
    // Every prefix of the good file at steps of 53 bytes, from empty to 5618 bytes: 107 cut files.
    for (qsizetype length = 0; length < good.size(); length += 53)
        damaged << good.left(length);
    // A fixed seed makes the same 200 damaged copies on every run.
    quint32 seed = 12345;
    for (int i = 0; i < 200; ++i) {
        QByteArray bytes = good;
        for (int flips = 0; flips < 8; ++flips) {
            seed = seed * 1103515245u + 12345u;
            // The position comes from the seed modulo the file size, and the byte written from the
            // seed's top eight bits.
            bytes[qsizetype(seed % quint32(bytes.size()))] = char(seed >> 24);
        }
        damaged << bytes;
    }
    for (const QByteArray& bytes : damaged) {
        report = Report {};
        report.payees[2] = kept;
        report.highestPayeeId = 2;
        ui.messages.clear();
        load(bytes);
        // Payee 2 is left equal whether the damaged file loads or is refused.
        EXPECT_TRUE(report.payees.at(2) == kept);
        EXPECT_LE(report.payees.size(), 5u); // the kept payee and at most one per record
        // Every damaged file gives at least one message, whether it loads or is refused.
        EXPECT_FALSE(ui.messages.empty());
    }
}

} // namespace
