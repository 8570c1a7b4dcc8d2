/*
 * Tests the Load Data command (OnBnClickedLoadA01) and the line-break tool (OnFixA01LineBreaks)
 * through an AppContext built from a ScriptedUi and a FaultyFileSystem. Each test writes fixture
 * files into a temporary folder and queues answers for the file dialogs in the order the command
 * asks for them. It then runs the command and checks the messages shown, the report, the
 * document's modified flag and the bytes left on disk. FaultyFileSystem makes a read or write on a
 * given path fail with a chosen errno, so the messages that carry the system's reason can be
 * checked.
 */
#include "lodgement/LodgementTestData.h"
#include "lodgement/LodgementWriter.h"
#include "lodgement_import/CrLfTool.h"
#include "lodgement_import/LodgementFixtures.h"
#include "lodgement_import/LodgementReader.h"
#include "payers/AddPayerForm.h"
#include "payers/SupplierDetails.h"
#include "report/AppContext.h"
#include "support/FaultyFileSystem.h"
#include "support/ScriptedUi.h"

#include <cerrno>
#include <utility>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray dinb(const QByteArray& surname)
{
    // A DINB payee record with the surname at position 25 and the same fixed values at 7 and 8 in
    // every record, so records built here differ only in their surname.
    return fixture::payeeRecord("DINB", { { 7, "S" }, { 8, "123456782" }, { 25, surname } });
}

// A lodgement file with CR LF after every record, as an editor leaves it.
QByteArray lineBroken(const QByteArray& text)
{
    // Cuts the text into 628-byte slices and puts CR LF after each slice, the last one included.
    // Three records of 1884 bytes become 1890 bytes.
    QByteArray broken;
    for (qsizetype at = 0; at < text.size(); at += 628)
        broken += text.mid(at, 628) + "\r\n";
    return broken;
}

// Each test gets a new temporary folder, UI script and file layer. The context is built from ui
// and files, so it must be declared after them: members are initialised in the order they are
// declared.
class LoadCommands : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    // Writes through the faulty file layer. In a helper returning void, ASSERT_TRUE leaves only
    // the helper, so the test runs on after a failed write with the failure recorded.
    void write(const QString& name, const QByteArray& bytes) { ASSERT_TRUE(files.writeWhole(path(name), bytes).ok()); }

    // Reads with QFile directly rather than through the file layer, so a read failure injected for
    // a path does not change what the test sees on disk.
    QByteArray read(const QString& name)
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    }

    QTemporaryDir dir;
    ScriptedUi ui;
    FaultyFileSystem files;
    AppContext context { ui, files };
};

// ---- Load Data from existing VESK.A01 File ----

TEST_F(LoadCommands, LoadingAFileTakesItsPathAndMarksTheReportModified)
{
    // Header records, two payees and FILE-TOTAL: eight records of 628 bytes.
    write("VESK2018.A01", fixture::file({ dinb("One"), dinb("Two") }));
    // The queued answer is taken by the command's open dialog.
    ui.answerFile(path("VESK2018.A01"));
    OnBnClickedLoadA01(context);

    const Report& r = context.report();
    EXPECT_EQ(r.payees.size(), 2u);
    EXPECT_EQ(r.importPathName, path("VESK2018.A01"));
    EXPECT_EQ(r.importSource, path("VESK2018.A01"));
    // The name keeps only the last part of the path, and importFolder keeps the folder part.
    EXPECT_EQ(r.importFileName, u"VESK2018.A01");
    EXPECT_EQ(r.importFolder, dir.path());
    EXPECT_TRUE(context.document.IsModified());
    // One message and one file request with the lodgement filter. A waitDepth of 0 shows that
    // every wait cursor the load showed was taken down again.
    EXPECT_EQ(ui.texts(), QStringList { kLodgementFileLoaded });
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(ui.fileRequests[0].filter, kLodgementFileFilter);
    EXPECT_EQ(ui.waitDepth, 0);
}

TEST_F(LoadCommands, CancellingTheOpenDialogChangesNothing)
{
    // std::nullopt answers the dialog as if it were cancelled.
    ui.answerFile(std::nullopt);
    OnBnClickedLoadA01(context);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(context.report() == Report {});
    EXPECT_FALSE(context.document.IsModified());
}

TEST_F(LoadCommands, AFileThatCannotBeReadIsReported)
{
    write("VESK2018.A01", fixture::file({ dinb("One") }));
    // Only reads of this path fail. The message adds the system's text for EACCES after a blank
    // line.
    files.fail(FaultyFileSystem::Op::Read, path("VESK2018.A01"), fileFailure(EACCES));
    ui.answerFile(path("VESK2018.A01"));
    OnBnClickedLoadA01(context);
    EXPECT_EQ(ui.texts(), QStringList { kCannotOpenFile + "\n\nPermission denied." });
    EXPECT_TRUE(context.report() == Report {}) << fixture::reportDifferences(Report {}, context.report());
    EXPECT_FALSE(context.document.IsModified());
}

TEST_F(LoadCommands, ARefusedFileLeavesTheDocumentUnmodified)
{
    // The bytes do not begin with "628", so the file is refused as not a lodgement file rather
    // than as a damaged one.
    write("other.A01", "not a lodgement file");
    ui.answerFile(path("other.A01"));
    OnBnClickedLoadA01(context);
    EXPECT_EQ(ui.texts(), QStringList { kNotALodgementFile });
    EXPECT_FALSE(context.document.IsModified());
}

TEST_F(LoadCommands, AFileOfTwoPayersLeavesTheReportAsItWasItsPathIncluded)
{
    QList<QByteArray> files;
    // Two one-payer files built by the lodgement writer, then joined by payersFile into one file
    // that names two payers.
    for (const auto& [abn, name] : { std::pair { "53004085616", "Acme Pty Ltd" }, { "51824753556", "Bravo Pty Ltd" } }) {
        Report payer = headerOnlyReport(2018);
        payer.payerAbn = QString::fromLatin1(abn);
        payer.payerName = QString::fromLatin1(name);
        payer.payees[1] = plainPayee(1, QStringLiteral("INB"));
        const LodgementBuild build = BuildLodgement(payer);
        ASSERT_EQ(build.outcome, LodgementBuild::Outcome::Built);
        files << build.fileText;
    }
    write("VESK2018.A01", fixture::payersFile(files));
    ui.answerFile(path("VESK2018.A01"));
    OnBnClickedLoadA01(context);
    // The message lists each payer by ABN, branch and name, joined by the "\n\r" the expected text
    // holds.
    EXPECT_EQ(ui.texts(),
        QStringList { kMoreThanOnePayer.arg(
            "ABN 53004085616, branch 001: Acme Pty Ltd\n\rABN 51824753556, branch 001: Bravo Pty Ltd") });
    EXPECT_TRUE(context.report() == Report {});
    EXPECT_FALSE(context.document.IsModified());
    EXPECT_EQ(ui.waitDepth, 0);
}

TEST_F(LoadCommands, AFileRefusedAfterALoadLeavesTheReportAsThatLoadLeftIt)
{
    // After the load, importFileTotal is 9 (three payees plus six) and importVersion is 130, from
    // "FEMPA013.0".
    write("VESK2018.A01", fixture::file({ dinb("One"), dinb("Two"), dinb("Three") }));
    ui.answerFile(path("VESK2018.A01"));
    OnBnClickedLoadA01(context);
    ASSERT_EQ(ui.texts(), QStringList { kLodgementFileLoaded });
    const Report loaded = context.report();
    ASSERT_EQ(loaded.importedCount, 3);
    ASSERT_EQ(loaded.importFileTotal, 9);
    ASSERT_EQ(loaded.importVersion, 130);

    // Files of another year and version, each refused.
    const QByteArray other = fixture::file({ dinb("Four"), dinb("Five") }, "2016", "FEMPA011.0");
    // Two copies of a 2016 file that differ only in their branch, so the joined file holds two
    // payers.
    QList<QByteArray> payers;
    for (const char* branch : { "001", "002" }) {
        QByteArray payer = other;
        // Offset 3 * 628 + 22 is the branch field of the IDENTITY record, the fourth record, where
        // the fixture puts "001".
        payer.replace(3 * 628 + 22, 3, branch);
        payers << payer;
    }
    // Each bad file paired with the one message it must give. An empty message skips the text
    // check for the two-payer case, whose message lists the payers.
    const struct {
        const char* name;
        QByteArray bytes;
        QString message;
    } refused[] = {
        { "records ending with CR LF", lineBroken(other), kLodgementFileProblem },
        { "cut in the middle of a record", other.left(6 * 628 + 300), kLodgementFileProblem },
        { "not a lodgement file", "not a lodgement file", kNotALodgementFile },
        { "a version that does not read", QByteArray(other).replace("FEMPA", "XXXXX"), kLodgementFileProblem },
        { "a year that does not read", fixture::file({ dinb("Four") }, "20 6", "FEMPA011.0"), kLodgementFileProblem },
        { "a year before 2012", fixture::file({ dinb("Four") }, "2011", "FEMPA011.0"), kYearBefore2012 },
        { "a year after 2027", fixture::file({ dinb("Four") }, "2028", "FEMPA011.0"), kYearAfter2027 },
        { "two payers", fixture::payersFile(payers), QString() }, // the message names them
    };
    // Every refusal must leave the report exactly as the earlier load left it, its import version
    // and counts included.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        write("refused.A01", c.bytes);
        // Clears the messages so that texts() sees only this run.
        ui.messages.clear();
        ui.answerFile(path("refused.A01"));
        OnBnClickedLoadA01(context);
        ASSERT_EQ(ui.texts().size(), 1);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(ui.texts().first(), c.message);
        }
        EXPECT_TRUE(context.report() == loaded) << fixture::reportDifferences(loaded, context.report());
    }

    // Files that cannot be read at all, refused with the system's reason.
    // As root a file's mode denies nothing, so the file layer denies it.
    write("locked.A01", other);
    files.fail(FaultyFileSystem::Op::Read, path("locked.A01"), fileFailure(EACCES));
    // A folder whose name looks like a lodgement file, so the dialog can choose it.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.A01"));
    const struct {
        const char* name;
        QString file;
        QString reason;
    } unreadable[] = {
        { "without read permission", "locked.A01", "Permission denied." },
        { "a folder", "folder.A01", "It is a folder." },
        { "gone", "gone.A01", "No such file or directory." },
    };
    // "gone.A01" is never written, so its read fails because the file does not exist.
    for (const auto& c : unreadable) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        ui.answerFile(path(c.file));
        OnBnClickedLoadA01(context);
        EXPECT_EQ(ui.texts(), QStringList { kCannotOpenFile + "\n\n" + c.reason });
        EXPECT_TRUE(context.report() == loaded) << fixture::reportDifferences(loaded, context.report());
    }
}

TEST_F(LoadCommands, AfterALoadThePayerAndSupplierDialogsFillFromTheFile)
{
    // A header-only file. The values the dialogs take come from the fixture's IDENTITY and
    // IDENTREGISTER records.
    write("VESK2018.A01", fixture::file({}));
    ui.answerFile(path("VESK2018.A01"));
    OnBnClickedLoadA01(context);

    AddPayerForm payer(context);
    // The payer form fills from the IDENTITY record: name at 29, trading name at 229, suburb at
    // 505, postcode at 535 and phone at 597.
    ASSERT_TRUE(payer.offersLoadFromOriginal());
    payer.loadFromOriginal();
    EXPECT_EQ(payer.fields.name, u"Acme Pty Ltd");
    EXPECT_EQ(payer.fields.tradingName, u"Acme Trading");
    EXPECT_EQ(payer.fields.suburb, u"Alice Springs");
    EXPECT_EQ(payer.fields.postcode, u"0870");
    EXPECT_EQ(payer.fields.phone, u"08 8999 0000");

    SupplierDetails supplier(context);
    supplier.OnInitDialog();
    supplier.OnBnClickedLoadFromA01();
    // The supplier name keeps its leading and inner blanks as stored. The ABN "53004085616" from
    // IDENTREGISTER1 is shown split into groups of 2, 3, 3 and 3 digits.
    EXPECT_EQ(supplier.controls[kSupplierName], u"  Acme Payroll  Services");
    EXPECT_EQ(supplier.controls[kSupplierAbn], u"53 004 085 616");
    EXPECT_EQ(supplier.controls[kSupplierPostalSuburb], u"Darwin");
    EXPECT_EQ(supplier.controls[kSupplierEmail], u"pay@acme.com.au");
}

// ---- Remove CR's and LF's ----

TEST_F(LoadCommands, TheToolsCopyOfALineBrokenFileLoadsWhole)
{
    // Three payees make nine records, which lineBroken spreads over nine lines.
    const QByteArray original = fixture::file({ dinb("One"), dinb("Two"), dinb("Three") });
    write("broken.A01", lineBroken(original));

    // As it stands, only the first record is read.
    ui.answerFile(path("broken.A01"));
    OnBnClickedLoadA01(context);
    EXPECT_EQ(ui.texts(), QStringList { kLodgementFileProblem });

    ui.messages.clear();
    // The tool asks first for the file to read, then for the file to write. Two answers are queued
    // in that order.
    ui.answerFile(path("broken.A01"));
    ui.answerFile(path("fixed.A01"));
    OnFixA01LineBreaks(context);
    EXPECT_EQ(ui.texts(), QStringList { kFileSaved });
    // With every CR LF taken out, the output is the original file byte for byte, and the input is
    // left as it was.
    EXPECT_EQ(read("fixed.A01"), original);
    EXPECT_EQ(read("broken.A01"), lineBroken(original));
    // Requests 0 and 1 were the load and the tool's input dialog. Request 2 is the save dialog,
    // with a default extension and an overwrite prompt.
    ASSERT_EQ(ui.fileRequests.size(), 3u);
    EXPECT_EQ(ui.fileRequests[2].defaultExtension, u"*.A01");
    EXPECT_TRUE(ui.fileRequests[2].overwritePrompt);

    ui.messages.clear();
    ui.answerFile(path("fixed.A01"));
    OnBnClickedLoadA01(context);
    EXPECT_EQ(context.report().payees.size(), 3u);
    EXPECT_EQ(ui.texts(), QStringList { kLodgementFileLoaded });
}

TEST_F(LoadCommands, TheToolMayWriteOverItsInput)
{
    const QByteArray original = fixture::file({ dinb("One") });
    // The same path is given for input and output. It ends up holding the original bytes, so the
    // whole input was read before the output was written.
    write("VESK.A01", lineBroken(original));
    ui.answerFile(path("VESK.A01"));
    ui.answerFile(path("VESK.A01"));
    OnFixA01LineBreaks(context);
    EXPECT_EQ(ui.texts(), QStringList { kFileSaved });
    EXPECT_EQ(read("VESK.A01"), original);
}

TEST_F(LoadCommands, TheToolCopiesOtherBytesUnchanged)
{
    // Thirteen bytes with a NUL among them. The nine expected back are all of them except the two
    // CRs and two LFs, and 0x1A, 0xFF and 0x85 pass through unchanged.
    const QByteArray bytes("628\x00\xff\x1a\r\r\n\nA\x85z", 13);
    write("in.A01", bytes);
    ui.answerFile(path("in.A01"));
    ui.answerFile(path("out.A01"));
    OnFixA01LineBreaks(context);
    EXPECT_EQ(read("out.A01"),
        QByteArray("628\x00\xff\x1a"
                   "A\x85z",
            9));
}

TEST_F(LoadCommands, TheToolReportsWhatItCouldNotDo)
{
    // A file holding "628" and one line end.
    write("in.A01", "628\r\n");
    struct Case {
        const char* name;
        FaultyFileSystem::Op op;
        QString failingPath;
        int err;
        QString message;
    } const cases[] = {
        { "input unreadable", FaultyFileSystem::Op::Read, path("in.A01"), EIO,
            kCannotOpenFile + "\n\nInput/output error." },
        { "output unwritable", FaultyFileSystem::Op::Write, path("out.A01"), ENOSPC,
            kCrLfSaveFailed + "\n\nNo space left on device." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the failure injected by the previous case, so only this case's failure applies.
        files.clear();
        files.fail(c.op, c.failingPath, fileFailure(c.err));
        ui.messages.clear();
        ui.answerFile(path("in.A01"));
        ui.answerFile(path("out.A01"));
        OnFixA01LineBreaks(context);
        EXPECT_EQ(ui.texts(), QStringList { c.message });
        // On either failure no output file is left behind, and the input keeps its bytes.
        EXPECT_FALSE(QFile::exists(path("out.A01")));
        EXPECT_EQ(read("in.A01"), QByteArray("628\r\n"));
    }
}

TEST_F(LoadCommands, CancellingEitherDialogOfTheToolWritesNothing)
{
    write("in.A01", "628\r\n");
    // The first run cancels the input dialog. The second run takes an input, then cancels the
    // output dialog.
    ui.answerFile(std::nullopt);
    OnFixA01LineBreaks(context);
    ui.answerFile(path("in.A01"));
    ui.answerFile(std::nullopt);
    OnFixA01LineBreaks(context);
    EXPECT_TRUE(ui.messages.empty());
    // Only the input file is in the folder, so neither cancelled run wrote anything.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { "in.A01" });
    // Every queued dialog answer was used.
    EXPECT_TRUE(ui.scriptUsedUp());
}

} // namespace
