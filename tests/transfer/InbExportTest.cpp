/*
 * Checks the INB tab-delimited export: the file it writes, the save dialog it asks for, what it
 * says on success, cancel, nothing to export and failed writes, and that a file goes through
 * import and export unchanged. The fixture holds INB payees 3 and 7 plus two payees the export
 * must skip: an ETP payee and one typed "inb". Each test drives the shared context, records
 * messages and dialog requests through ui, and writes into the temporary dir. Failures are
 * injected through files or a throwing file system. Expected texts are compared whole, so their
 * wording and embedded line breaks must match exactly.
 */
#include "transfer/TransferTestKit.h"

#include "transfer/TabLayout.h"

#include <QDir>


namespace {

using namespace transfer_test;

// Expected when the write is refused for access; tests compare texts by equality, so the embedded
// "\n" must stay.
const QString kS1 = QStringLiteral(
    "Sorry1 - you do not seem to have write access to this \nfolder, please try a different location.");
// Expected for a write failure of any other kind, followed by a blank line and the failure's own
// text.
const QString kE1 = QStringLiteral("An unknown error has occurred during \nthe file save process - Ref #2005a.");
// Expected when the file system throws during the write, unlike kE1, which is for a write that
// reports a failure.
const QString kE2 = QStringLiteral("An unknown error has occurred during \nthe file save process - Ref #2005.");
const QString kNoPayees = QStringLiteral("There are no Payees to Export.");

// Fills nearly every INB column so the byte comparison with the stored file covers each one; abn
// and taxable are set to prove that members outside the INB layout never reach the file.
CCards payee3()
{
    CCards c;
    c.payeeId = 3;
    c.payrollNo = "PR-003";
    c.payeeType = "INB";
    c.incomeType = "Salary or Wages";
    c.tfn = "123456782";
    c.surname = "Nguyen";
    c.firstName = "Anh";
    c.secName = "Van";
    c.dobDay = "05";
    c.dobMonth = "11";
    c.dobYear = "1980";
    c.addLine1 = "12 High St";
    c.addLine2 = "Unit 4";
    c.suburb = "CARLTON";
    c.pCode = 800;
    c.state = "VIC";
    c.startDay = "01";
    c.startMonth = "07";
    c.startYear = "2017";
    c.endDay = "30";
    c.endMonth = "06";
    c.endYear = "2018";
    c.gross = 65000;
    c.taxWithheld = 14500;
    c.totalAllow = 1200;
    c.allow1Name = "Car";
    c.allow1 = 1000;
    c.allow2Name = "Tools";
    c.allow2 = 200;
    c.rfbt = 3000;
    c.resc = 4500;
    c.giving = 50;
    c.unionFees = 520;
    c.unionName = "CPSU";
    c.origAmended = "O";
    c.fbtExempt = "N";
    c.checked = "Yes";
    c.dataSource = "Manually Added";
    c.abn = "kept out of the file";
    c.taxable = 77; // a member INB does not carry
    return c;
}

// A payee whose texts the writer must handle: a TAB inside addLine1, quotes in addLine2, an
// accented surname, a lower-case state, a negative gross, a cdep of 999999 and an fbtExempt of one
// blank.
CCards payee7()
{
    CCards c;
    c.payeeId = 7;
    c.payeeType = "INB";
    c.incomeType = "Working Holiday Maker";
    c.surname = QStringLiteral("Jos\u00e9");
    c.firstName = "Maria";
    c.addLine1 = "1\t2 Pine Rd";
    c.addLine2 = "\"Rear\"";
    c.suburb = "DARWIN";
    c.pCode = 810;
    c.state = "nt";
    c.country = "AUSTRALIA";
    c.gross = -5;
    c.cdep = 999999;
    c.origAmended = "A";
    c.fbtExempt = " ";
    return c;
}

class InbExport : public TransferTest {
protected:
    // The save dialog is expected to open in this folder, so the preference points at the
    // temporary dir.
    InbExport()
    {
        context.prefs.pathSavedD01Files = dir.path();
        report().payees[7] = payee7();
        report().payees[3] = payee3();
        CCards etp;
        etp.payeeId = 5;
        etp.payeeType = "ETP";
        report().payees[5] = etp;
        CCards lowerCase = payee3();
        lowerCase.payeeId = 4;
        lowerCase.payeeType = "inb"; // only the exact type is exported
        report().payees[4] = lowerCase;
    }
};

TEST_F(InbExport, WritesTheWholeFileByteForByte)
{
    // A copy taken before the export, to prove the export neither changes the report nor marks the
    // document modified.
    const Report before = report();
    const QByteArray written = exportBytes(PayeeType::INB);
    EXPECT_EQ(written, readBytes(QStringLiteral(QLS_TEST_DATA_DIR "/inb_export_2018.txt")));
    EXPECT_EQ(ui.texts(), QStringList{"Saved."});
    EXPECT_EQ(report(), before);
    EXPECT_FALSE(context.document.IsModified());
    // A waitDepth back at 0 means every wait state entered during the export was left.
    EXPECT_EQ(ui.waitDepth, 0);

    // Exactly one save dialog is asked for, with the default name, extension, filter and overwrite
    // prompt checked below.
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    const FileDialogRequest& request = ui.fileRequests[0];
    EXPECT_EQ(request.defaultName, "INBExport");
    EXPECT_EQ(request.defaultExtension, "*.txt");
    EXPECT_EQ(request.filter, "Quillastrand Export Files (*.txt)|*.txt|All Files (*.*)|*.*||");
    EXPECT_EQ(request.initialFolder, dir.path());
    EXPECT_TRUE(request.overwritePrompt);
}

TEST_F(InbExport, AnIncomeTypeOutsideTheThreeIsWrittenAsS)
{
    report().payees[3].incomeType = "";
    report().payees[7].incomeType = "X";
    const QString text = BuildTabDelimitedExport(report(), tabLayout(PayeeType::INB));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.at(19).split(u'\t').at(3), "S");
    EXPECT_EQ(lines.at(20).split(u'\t').at(3), "S");
}

// With 3 and 7 gone, only the ETP payee and the "inb" payee remain, and neither is exported. After
// that the report is cleared and left empty. Both calls give the same message and no dialog.
TEST_F(InbExport, NothingToExportIsSaidWithoutAFileDialog)
{
    report().payees.erase(3);
    report().payees.erase(7);
    ExportTabDelimited(context, PayeeType::INB);
    report().payees.clear();
    ExportTabDelimited(context, PayeeType::INB);
    EXPECT_EQ(ui.texts(), (QStringList{kNoPayees, kNoPayees}));
    EXPECT_TRUE(ui.fileRequests.empty());
}

TEST_F(InbExport, CancelWritesNothingAndSaysNothing)
{
    // An empty answer stands for a cancelled dialog; the temporary folder must stay without files.
    ui.answerFile(std::nullopt);
    ExportTabDelimited(context, PayeeType::INB);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(InbExport, ReplacesTheWholeOfAnExistingFile)
{
    // The 100,000-byte file is longer than the export, so getting exactly the stored bytes back
    // proves the old file is cut short and not merely overwritten from its start.
    writeFile(QStringLiteral("export.txt"), QByteArray(100000, 'z'));
    EXPECT_EQ(exportBytes(PayeeType::INB), readBytes(QStringLiteral(QLS_TEST_DATA_DIR "/inb_export_2018.txt")));
}

// Pairs an injected file error with the one message the export must show for it; name becomes the
// test's suffix.
struct FailureCase {
    const char* name;
    FileError error;
    QString message;
};

class InbExportFailures : public InbExport, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(InbExportFailures, LeaveTheOldFileAsItWas)
{
    const QString target = writeFile(QStringLiteral("export.txt"), "old contents");
    // The write to the target fails, and the old bytes must survive, so the export may not empty
    // the target before its write succeeds.
    files.fail(FaultyFileSystem::Op::Write, target, GetParam().error);
    ui.answerFile(target);
    ExportTabDelimited(context, PayeeType::INB);
    EXPECT_EQ(ui.texts(), QStringList{GetParam().message});
    EXPECT_EQ(readBytes(target), "old contents");
}

// An access refusal gets kS1. Other and NotFound both get kE1 followed by the injected failure's
// text.
INSTANTIATE_TEST_SUITE_P(Kinds, InbExportFailures,
                         ::testing::Values(FailureCase{"AccessDenied", FileError::AccessDenied, kS1},
                                           FailureCase{"Other", FileError::Other, kE1 + "\n\ninjected."},
                                           FailureCase{"NotFound", FileError::NotFound, kE1 + "\n\ninjected."}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(InbExport, AFailureWhileWritingGivesTheSecondError)
{
    // A separate context over a throwing file system, given a copy of the report so that there are
    // payees to write.
    ThrowingFileSystem throwing;
    AppContext throwingContext(ui, throwing);
    throwingContext.report() = report();
    ui.answerFile(path(QStringLiteral("export.txt")));
    ExportTabDelimited(throwingContext, PayeeType::INB);
    EXPECT_EQ(ui.texts(), QStringList{kE2});
    EXPECT_EQ(ui.waitDepth, 0);
}

// The 19 lines before the data each end with a line feed, plus one for each of the two data lines,
// making 21. A line feed inside a text must add none.
TEST_F(InbExport, ALineFeedInATextLeavesEveryPayeeOnItsLine)
{
    // Texts from a report file or a lodgement import may hold line feeds.
    report().payees[3].addLine1 = "12 High\nSt";
    report().payees[3].surname = "Ng\r\nuyen";
    report().payees[7].firstName = "\nMaria";
    const QByteArray written = exportBytes(PayeeType::INB);
    EXPECT_EQ(written.count('\n'), 19 + 2);

    // A new report of year 2018 shares ui and files, so it imports the file just written as a user
    // would.
    AppContext fresh(ui, files);
    fresh.report().reportYear = "2018";
    fresh.report().reportYearNumber = 2018;
    // Cleared so that the messages checked below come only from the import.
    ui.messages.clear();
    ui.answerFile(path(QStringLiteral("export.txt")));
    ImportTabDelimited(fresh, PayeeType::INB);
    ASSERT_FALSE(ui.texts().isEmpty());
    EXPECT_EQ(ui.texts().last(), importedMessage(2));
    // No message naming a payee by ID means no line was refused.
    EXPECT_TRUE(messagesStartingWith(QStringLiteral("Payee with ID")).isEmpty());
    ASSERT_EQ(fresh.report().payees.size(), 2u);
    // The line feed inside addLine1 comes back as a blank, and the leading one in firstName leaves
    // nothing behind.
    EXPECT_EQ(fresh.report().payees.at(3).addLine1, "12 High St");
    // The CR left quoted in the cell is read back as its line break: a blank.
    EXPECT_EQ(fresh.report().payees.at(3).surname, "Ng uyen");
    EXPECT_EQ(fresh.report().payees.at(7).firstName, "Maria");
}

// Export, import into a new report, then export again. The assertions in between show what the
// import changes, and none of it reaches the file.
TEST_F(InbExport, ExportImportExportGivesTheSameDataLines)
{
    const QByteArray first = exportBytes(PayeeType::INB, QStringLiteral("first.txt"));

    AppContext fresh(ui, files);
    fresh.report().reportYear = "2018";
    fresh.report().reportYearNumber = 2018;
    ui.answerFile(path(QStringLiteral("first.txt")));
    ImportTabDelimited(fresh, PayeeType::INB);
    ASSERT_EQ(fresh.report().payees.size(), 2u);
    const CCards& back = fresh.report().payees.at(7);
    // The first export already wrote the TAB as a blank, which is why the second export can match
    // it byte for byte.
    EXPECT_EQ(back.addLine1, "1 2 Pine Rd"); // a TAB, which no field takes, goes out as a blank
    EXPECT_EQ(back.addLine2, "\"Rear\""); // the quoted field comes back whole
    EXPECT_EQ(back.surname, QStringLiteral("Jos\u00e9"));
    EXPECT_EQ(back.dataSource, "Tab Delimited Import");
    // Checked has no column, so the imported payee 3 loses its "Yes"; the matching second file
    // shows the export does not write it.
    EXPECT_EQ(fresh.report().payees.at(3).checked, "");

    ui.answerFile(path(QStringLiteral("second.txt")));
    ExportTabDelimited(fresh, PayeeType::INB);
    EXPECT_EQ(readBytes(path(QStringLiteral("second.txt"))), first);
}

} // namespace
