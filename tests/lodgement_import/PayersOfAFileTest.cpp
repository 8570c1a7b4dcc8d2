// A lodgement file may carry several payers, each with its IDENTITY and
// SOFTWARE records before its payees. A report holds one payer's payees, so
// such a file is refused whole, as is a file holding one payer's records
// twice or a header record where a payee record stands; a file of one payer
// loads as before. The files are
// the program's own, joined as other writers lay them out.

#include "lodgement/LodgementTestData.h"
#include "lodgement/LodgementWriter.h"
#include "lodgement_import/LodgementFixtures.h"
#include "lodgement_import/LodgementReader.h"
#include "report/Report.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

namespace
{

// Checks how a lodgement file built by joining the program's own writer files loads. writerFile
// and everyTypeFile build one payer's file through BuildLodgement, and fixture::payersFile joins
// several of them. Each test then feeds the bytes to LoadLodgementFile, with a ScriptedUi
// collecting every text shown. Refusing cases run against an empty report and against heldReport,
// and must leave the report equal to what it was. Cases that load must show kLodgementFileLoaded
// first and add that payer's payees. The tests take a record to be 628 bytes, so records are
// addressed by index times 628.
struct Payer {
    QString abn;
    QString branch;
    QString name;
    QString shown; // as the refusal names it
};

// Branches are stored unpadded and shown as three digits, so "1" appears as 001 and "12" as 012 in
// the refusal text.
const Payer kAcme { "53004085616", "1", "Acme Pty Ltd", "ABN 53004085616, branch 001: Acme Pty Ltd" };
const Payer kBravo { "51824753556", "12", "Bravo Holdings Limited",
    "ABN 51824753556, branch 012: Bravo Holdings Limited" };
// A WPN's branch is written as 000, whatever is stored.
const Payer kCharlie { "00123456789", "5", "Charlie Trust", "ABN 00123456789, branch 000: Charlie Trust" };

// The writer's file of a report of 2018 with the payer and these payees.
QByteArray writerFile(const Payer& payer, const QStringList& payeeTypes)
{
    // The payer fields are overwritten so the written IDENTITY record carries this payer rather
    // than whatever headerOnlyReport set.
    Report report = headerOnlyReport(2018);
    report.payerAbn = payer.abn;
    report.payerBranch = payer.branch;
    report.payerName = payer.name;
    // Payee ids start at 1 and follow the order of payeeTypes.
    qint32 id = 0;
    for (const QString& type : payeeTypes) {
        ++id;
        report.payees[id] = plainPayee(id, type);
    }
    const LodgementBuild build = BuildLodgement(report);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only return from a void
    // function; a failed build still hands back its text.
    EXPECT_EQ(build.outcome, LodgementBuild::Outcome::Built) << build.refusal.toStdString();
    return build.fileText;
}

// The writer's file of every payee type, its payer that of the report.
QByteArray everyTypeFile(const Payer& payer)
{
    Report report = everyTypeReport(2018);
    report.payerAbn = payer.abn;
    report.payerBranch = payer.branch;
    report.payerName = payer.name;
    const LodgementBuild build = BuildLodgement(report);
    EXPECT_EQ(build.outcome, LodgementBuild::Outcome::Built) << build.refusal.toStdString();
    return build.fileText;
}

// Cuts out the 0-based index-th record of 628 bytes; an index past the end gives a short or empty
// array.
QByteArray recordOf(const QByteArray& file, qsizetype index)
{
    return file.mid(index * 628, 628);
}

// A report that already holds something of its own, which a refused file leaves alone.
Report heldReport()
{
    // Fills the year, payee, id, payer and import counters so that a refusal that touched any of
    // them would break the report == before check.
    Report r;
    r.reportYear = QStringLiteral("2017");
    r.priorYear = QStringLiteral("2016");
    r.reportYearNumber = 2017;
    r.payees[4].payeeId = 4;
    r.payees[4].surname = QStringLiteral("Kept");
    r.highestPayeeId = 4;
    r.origPayerName = QStringLiteral("Earlier payer");
    r.importVersion = 120;
    r.importFileTotal = 9;
    r.importedCount = 3;
    return r;
}

// bytes is a plain function pointer, so each case's lambda must capture nothing.
struct PayersCase {
    const char* name;
    QByteArray (*bytes)(); // made when the test runs, by the writer
    QStringList payers; // those the refusal names; empty: the file loads
    qsizetype payees; // loaded, when it loads
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const PayersCase& c, std::ostream* os)
{
    *os << c.name;
}

class PayersOfAFile : public ::testing::TestWithParam<PayersCase>
{
};

TEST_P(PayersOfAFile, AFileOfMoreThanOnePayerIsRefusedNamingEachAndLoadsNothing)
{
    const PayersCase& c = GetParam();
    // Each case loads twice, once into an empty report and once into one holding a payee, so every
    // refusal must leave both untouched.
    for (const Report& before : { Report {}, heldReport() }) {
        Report report = before;
        ScriptedUi ui;
        const bool loaded = LoadLodgementFile(report, ui, c.bytes());
        if (c.payers.isEmpty()) {
            ASSERT_TRUE(loaded);
            EXPECT_EQ(ui.texts().value(0), kLodgementFileLoaded); // the FEI note may follow
            // Loaded payees add to those already held: for OnePayer that is 0 + 2 on the empty
            // report and 1 + 2 = 3 on heldReport.
            EXPECT_EQ(qsizetype(report.payees.size()), qsizetype(before.payees.size()) + c.payees);
            // Every loading case writes Acme, so the report's original payer must come from the
            // file in both passes.
            EXPECT_EQ(report.origPayerAbn, kAcme.abn);
            EXPECT_EQ(report.origPayerName, kAcme.name);
        } else {
            EXPECT_FALSE(loaded);
            // Payers are named in file order, joined by "\n\r", which is why
            // TwoPayersTheFirstOfEveryType lists Bravo first.
            EXPECT_EQ(ui.texts(), QStringList { kMoreThanOnePayer.arg(c.payers.join("\n\r")) });
            // Relies on Report's operator== to show that no field changed.
            EXPECT_TRUE(report == before);
        }
    }
}

// The last argument names each generated test after its case, and those names must be unique
// within the suite.
INSTANTIATE_TEST_SUITE_P(Files, PayersOfAFile,
    ::testing::Values(PayersCase { "OnePayer",
                          [] {
                              return fixture::payersFile({ writerFile(kAcme, { "INB", "ETP" }) });
                          },
                          {}, 2 },
        PayersCase { "OnePayerOfEveryType", [] { return fixture::payersFile({ everyTypeFile(kAcme) }); }, {}, 8 },
        PayersCase { "TwoPayersOfOnePayeeEach",
            [] {
                return fixture::payersFile({ writerFile(kAcme, { "INB" }), writerFile(kBravo, { "INB" }) });
            },
            { kAcme.shown, kBravo.shown }, 0 },
        PayersCase { "TwoPayersTheSecondOfEveryType",
            [] {
                return fixture::payersFile({ writerFile(kAcme, { "INB" }), everyTypeFile(kBravo) });
            },
            { kAcme.shown, kBravo.shown }, 0 },
        PayersCase { "TwoPayersTheFirstOfEveryType",
            [] {
                return fixture::payersFile({ everyTypeFile(kBravo), writerFile(kAcme, { "DAS" }) });
            },
            { kBravo.shown, kAcme.shown }, 0 },
        PayersCase { "ThreePayersOneWithoutPayees",
            [] {
                return fixture::payersFile(
                    { writerFile(kAcme, { "INB" }), writerFile(kCharlie, {}), writerFile(kBravo, { "PEN", "SLS" }) });
            },
            { kAcme.shown, kCharlie.shown, kBravo.shown }, 0 },
        // FILE-TOTAL counting one payer's records only: the second payer's
        // records still stand before it.
        PayersCase { "TwoPayersCountedAsOne",
            [] {
                const QByteArray two
                    = fixture::payersFile({ writerFile(kAcme, { "INB" }), writerFile(kBravo, { "INB" }) });
                // Two one-payee files join into 3 + 3 + 3 + 1 = 10 records. Dropping the last
                // record and adding a FILE-TOTAL of 7, the count of one writer file, must still be
                // refused, because the count does not decide it.
                return two.left(two.size() - 628) + fixture::fileTotal(7);
            },
            { kAcme.shown, kBravo.shown }, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

// ---- What a refusal says the file holds ----

const QString kNothingLoaded
    = QStringLiteral("Quillastrand will not be able to load this file, and nothing has been loaded from it.");

// Builds the exact text expected when the file holds more than one distinct payer.
QString morePayersRefusal(const QStringList& payers)
{
    return QStringLiteral("This VESK.A01 file holds more than one payer:\n\r\n\r") + payers.join("\n\r")
        + QStringLiteral("\n\r\n\rA report holds the payees of one payer: ") + kNothingLoaded;
}

// times is the word placed in the text, such as "twice" or "3 times"; spellings lists each
// distinct name shown for the one payer.
QString samePayerAgainRefusal(const QStringList& spellings, const QString& times)
{
    return QStringLiteral("This VESK.A01 file holds one payer, but the same payer's records appear ") + times
        + QStringLiteral(" in it:\n\r\n\r") + spellings.join("\n\r") + QStringLiteral("\n\r\n\r") + kNothingLoaded;
}

// Acme under another spelling of its name: the same ABN and branch.
const Payer kAcmeAgain { kAcme.abn, kAcme.branch, "ACME PTY LIMITED", "ABN 53004085616, branch 001: ACME PTY LIMITED" };

struct RefusalCase {
    const char* name;
    QByteArray (*bytes)();
    QString refusal;
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class WhatARefusedFileHolds : public ::testing::TestWithParam<RefusalCase>
{
};

TEST_P(WhatARefusedFileHolds, IsSaidTrulyAndNothingIsLoaded)
{
    const RefusalCase& c = GetParam();
    for (const Report& before : { Report {}, heldReport() }) {
        Report report = before;
        ScriptedUi ui;
        EXPECT_FALSE(LoadLodgementFile(report, ui, c.bytes()));
        EXPECT_EQ(ui.texts(), QStringList { c.refusal });
        EXPECT_TRUE(report == before);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, WhatARefusedFileHolds,
    ::testing::Values(
        RefusalCase { "TwoPayersTheSecondWithoutPayees",
            [] { return fixture::payersFile({ writerFile(kAcme, { "INB" }), writerFile(kBravo, {}) }); },
            morePayersRefusal({ kAcme.shown, kBravo.shown }) },
        RefusalCase { "TwoPayersTheFirstWithoutPayees",
            [] { return fixture::payersFile({ writerFile(kCharlie, {}), writerFile(kAcme, { "ETP", "DAS" }) }); },
            morePayersRefusal({ kCharlie.shown, kAcme.shown }) },
        RefusalCase { "OnePayerWrittenTwice",
            [] { return fixture::payersFile({ writerFile(kAcme, { "INB" }), writerFile(kAcme, { "PEN" }) }); },
            samePayerAgainRefusal({ kAcme.shown }, "twice") },
        RefusalCase { "OnePayerWrittenTwiceTheSecondWithoutPayees",
            [] { return fixture::payersFile({ writerFile(kAcme, { "INB" }), writerFile(kAcme, {}) }); },
            samePayerAgainRefusal({ kAcme.shown }, "twice") },
        RefusalCase { "OnePayerWrittenTwiceUnderTwoSpellings",
            [] { return fixture::payersFile({ writerFile(kAcme, { "INB" }), writerFile(kAcmeAgain, { "SLS" }) }); },
            samePayerAgainRefusal({ kAcme.shown, kAcmeAgain.shown }, "twice") },
        RefusalCase { "OnePayerWrittenThreeTimes",
            [] {
                // Three copies of Acme are counted and reported as "3 times" while Acme is named
                // only once.
                return fixture::payersFile(
                    { writerFile(kAcme, { "INB" }), writerFile(kAcme, { "ETP" }), writerFile(kAcme, { "DAS" }) });
            },
            samePayerAgainRefusal({ kAcme.shown }, "3 times") },
        RefusalCase { "TwoPayersOneOfThemTwice",
            [] {
                // When at least two distinct payers are present, the more-than-one-payer refusal
                // is the one given, and the repeated Acme appears once, in first-seen order.
                return fixture::payersFile(
                    { writerFile(kAcme, { "INB" }), writerFile(kBravo, { "INB" }), writerFile(kAcme, { "FEI" }) });
            },
            morePayersRefusal({ kAcme.shown, kBravo.shown }) }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PayersOfAFileJoin, TheJoinOfOneWriterFileIsThatFile)
{
    const QByteArray file = everyTypeFile(kAcme);
    EXPECT_EQ(fixture::payersFile({ file }), file);
    const QByteArray two = fixture::payersFile({ file, writerFile(kBravo, { "INB" }) });
    // The join keeps one set of the 3 IDENTREGISTER records and one FILE-TOTAL, plus each payer's
    // IDENTITY, SOFTWARE and payees. That gives 3 + (2 + 8) + (2 + 1) + 1 = 17 records, which
    // FILE-TOTAL counts including itself.
    EXPECT_EQ(two.size(), 628 * (8 + 6 + 3));
    EXPECT_EQ(two.right(628), fixture::fileTotal(17));
}

// ---- Header records where payee records stand ----

struct MisplacedCase {
    const char* name;
    // Record indices 0 to 2 are IDENTREGISTER1 to 3, 3 is IDENTITY, 4 is SOFTWARE, 5 to 12 are the
    // payees and 13 is FILE-TOTAL. The name in the text is 1-based, so at 7 reads "record 8".
    qsizetype at; // the record put in, as record index (0-based)
    qsizetype from; // which header record of the file it copies
    // When false the copy is inserted and the file grows by one record; when true it overwrites a
    // payee and the size stays the same.
    bool replacing; // in place of the payee record there, FILE-TOTAL as it was
    QString named;
};

void PrintTo(const MisplacedCase& c, std::ostream* os)
{
    *os << c.name;
}

class HeaderAmongPayees : public ::testing::TestWithParam<MisplacedCase>
{
};

TEST_P(HeaderAmongPayees, IsNamedOutOfPlaceAndTheFileRefusedWhole)
{
    const MisplacedCase& c = GetParam();
    const QByteArray file = everyTypeFile(kAcme); // 5 header records, 8 payee records, FILE-TOTAL
    QByteArray bytes;
    if (c.replacing) {
        bytes = file;
        // Overwrites exactly one 628-byte record in place, so the payee at c.at is lost and
        // FILE-TOTAL still counts the original 14.
        bytes.replace(c.at * 628, 628, recordOf(file, c.from));
    } else {
        // IdentRegister3AsTheLastPayeeRecord inserts at 13, between the last payee and FILE-TOTAL.
        bytes = fixture::withRecordAt(file, c.at, recordOf(file, c.from));
    }
    for (const Report& before : { Report {}, heldReport() }) {
        Report report = before;
        ScriptedUi ui;
        EXPECT_FALSE(LoadLodgementFile(report, ui, bytes));
        EXPECT_EQ(ui.texts(), QStringList { kHeaderRecordsAmongPayees.arg(c.named) });
        EXPECT_TRUE(report == before);
    }
}

INSTANTIATE_TEST_SUITE_P(Records, HeaderAmongPayees,
    ::testing::Values(MisplacedCase { "SoftwareAgain", 7, 4, false, "SOFTWARE as record 8" },
        MisplacedCase { "SameIdentityAgain", 6, 3, false, "IDENTITY as record 7" },
        MisplacedCase { "IdentRegister1", 5, 0, false, "IDENTREGISTER1 as record 6" },
        MisplacedCase { "IdentRegister2", 9, 1, false, "IDENTREGISTER2 as record 10" },
        MisplacedCase { "IdentRegister3AsTheLastPayeeRecord", 13, 2, false, "IDENTREGISTER3 as record 14" },
        MisplacedCase { "SoftwareInPlaceOfAPayee", 8, 4, true, "SOFTWARE as record 9" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeaderAmongPayeesAll, EveryOutOfPlaceRecordIsNamedInFileOrder)
{
    const QByteArray file = everyTypeFile(kAcme);
    // The SOFTWARE copy inserted at index 6 becomes record 7 and shifts everything after it.
    QByteArray bytes = fixture::withRecordAt(file, 6, recordOf(file, 4));
    // Index 9 is counted in the already-grown bytes, so this IDENTREGISTER2 copy is named as
    // record 10.
    bytes = fixture::withRecordAt(bytes, 9, recordOf(file, 1));
    Report report;
    ScriptedUi ui;
    EXPECT_FALSE(LoadLodgementFile(report, ui, bytes));
    EXPECT_EQ(
        ui.texts(), QStringList { kHeaderRecordsAmongPayees.arg("SOFTWARE as record 7, IDENTREGISTER2 as record 10") });
    // A refusal into an empty report must leave it equal to a default Report.
    EXPECT_TRUE(report == Report {});
}

TEST(HeaderAmongPayeesAll, ManyAreCountedPastTheFirstTwenty)
{
    // One payee file: 5 header records, the payee at index 5 and FILE-TOTAL at index 6.
    QByteArray bytes = writerFile(kAcme, { "INB" });
    const QByteArray software = recordOf(bytes, 4);
    // Each insertion at index 6 pushes the earlier copies along, so the 23 SOFTWARE copies end up
    // as records 7 to 29 and the payee stays record 6.
    for (int i = 0; i < 23; ++i)
        bytes = fixture::withRecordAt(bytes, 6, software);
    QStringList twenty;
    // Only the first twenty, records 7 to 26, are named; the other 23 − 20 = 3 are summed up as
    // "and 3 more".
    for (int record = 7; record < 27; ++record)
        twenty << QStringLiteral("SOFTWARE as record %1").arg(record);
    Report report;
    ScriptedUi ui;
    EXPECT_FALSE(LoadLodgementFile(report, ui, bytes));
    EXPECT_EQ(ui.texts(), QStringList { kHeaderRecordsAmongPayees.arg(twenty.join(", ") + " and 3 more") });
}

} // namespace
