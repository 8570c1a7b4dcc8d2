#pragma once

#include "report/PayeeIds.h"

#include <QByteArrayView>
#include <QString>

class AppContext;
class UserInterface;
struct Report;

inline const QString kLodgementFileFilter
    = QStringLiteral("VESK or EMPDUPE Files (*.A01)|*.A01|VESK or EMPDUPE Files (*.A02)|*.A02|VESK or EMPDUPE Files "
                     "(*.A03)|*.A03|All Files (*.*)|*.*||");

inline const QString kCannotOpenFile = QStringLiteral("ERROR: Cannot open file");
inline const QString kNotALodgementFile = QStringLiteral(
    "This does not appear to be a valid VESK.A01 file.\n\r\n\rQuillastrand will not be able to load this "
    "file.\n\r\n\rConsult Help regarding invalid VESK.A01 files.");
inline const QString kLodgementFileProblem = QStringLiteral(
    "There is a problem with this VESK.A01 file - Quillastrand will not be able to load this file.\n\r\n\rTry "
    "removing CR's and LF's - see Tools menu item.\r\n\r\nConsult Help regarding invalid VESK.A01 files.");
inline const QString kYearBefore2012 = QStringLiteral(
    "This VESK.A01 file is for a year prior to 2012.\n\r\n\rQuillastrand will not be able to load this file.");
inline const QString kYearAfter2027 = QStringLiteral(
    "This VESK.A01 file is for a year after 2027.\n\r\n\rQuillastrand will not be able to load this file.");
inline const QString kUnknownRecordType
    = QStringLiteral("Unknown Payment Summary Type. Failed to add Payee of Type = ");
inline const QString kFileTotalTooLarge = QStringLiteral(
    "The FILE-TOTAL count of this VESK.A01 file is larger than the number of records it holds.\n\r\n\rOnly the "
    "records present have been loaded.");
inline const QString kFileTotalTooSmall = QStringLiteral(
    "The FILE-TOTAL count of this VESK.A01 file is smaller than the number of records it holds.\n\r\n\rAll payee "
    "records present have been loaded.");
static_assert(kMaxPayeesInAReport == 1'000'000, "kTooManyPayeeRecords names the limit");
inline const QString kTooManyPayeeRecords = QStringLiteral(
    "This VESK.A01 file holds more than 1,000,000 payee records, more than a report can hold.\n\r\n\rQuillastrand "
    "will not be able to load this file.");
// %1: the payee IDs.
inline const QString kControlCharactersBlanked = QStringLiteral(
    "The records of these payees held control characters (such as NUL or a carriage return), which have been "
    "loaded as blanks.\n\r\n\rPayee IDs: %1. Check these payees' details.");
// %1: each payer of the file, one a line.
inline const QString kMoreThanOnePayer = QStringLiteral(
    "This VESK.A01 file holds more than one payer:\n\r\n\r%1\n\r\n\rA report holds the payees of one payer: "
    "Quillastrand will not be able to load this file, and nothing has been loaded from it.");
// %1: the payer, one a line as each of its IDENTITY records names it; %2: "twice", or "3 times" and on.
inline const QString kOnePayerAgain = QStringLiteral(
    "This VESK.A01 file holds one payer, but the same payer's records appear %2 in it:\n\r\n\r%1\n\r\n\r"
    "Quillastrand will not be able to load this file, and nothing has been loaded from it.");
// %1: how many characters stand after the FILE-TOTAL record, as
// CharactersAfterFileTotal counts them: "1 character stands", "628
// characters stand".
inline const QString kAfterFileTotal = QStringLiteral(
    "This VESK.A01 file is not whole: %1 after its FILE-TOTAL record, which ends a lodgement file.\n\r\n\r"
    "Quillastrand will not be able to load this file, and nothing has been loaded from it.");
QString AfterFileTotalMessage(qint64 characters);

// Whether a byte after the FILE-TOTAL record is padding: a blank, a NUL, an
// end-of-file mark (0x1A) or a line end, as programs, media and file
// transfers pad a file out. Padding holds nothing of a report.
bool IsPaddingAfterFileTotal(char c);
// How many characters after the FILE-TOTAL record, which ends a lodgement
// file, say it is not whole: none when they are all padding, in any order
// and number, and the file then is its records without them. Otherwise
// every character there (a record, part of one, any text) but line ends
// and the padding that closes the file is counted.
qint64 CharactersAfterFileTotal(QByteArrayView after);
// %1: the header records met among the payee records, each with its place in the file.
inline const QString kHeaderRecordsAmongPayees = QStringLiteral(
    "This VESK.A01 file has header records out of place, where its payee records stand: %1.\n\r\n\rQuillastrand "
    "will not be able to load this file, and nothing has been loaded from it.");
inline const QString kLodgementFileLoaded = QStringLiteral(
    "All available data has been extracted from this VESK.A01 file.\n\r\n\rYou will now need to select a Payer, a "
    "Supplier as well as Update all Payees.\n\r\n\rSee Help for more information.");
inline const QString kFeiPayeesLoaded = QStringLiteral(
    "There were one or more Foreign Employment Income (FEI) type payees loaded from this VESK.A01 or EMPDUPE file. "
    "Note that details of Allowances, Workplace Giving and Union/Professional fees are not stored in the VESK.A01 "
    "or EMPDUPE file and these should be manually added where required - no warnings will be generated!!");

// Reads a lodgement file's bytes into the report: the file's year, one new
// payee per payee record (beside any payees already there) and the header
// details of the file. The text ends at the first line feed, and at the
// end of the FILE-TOTAL record where only padding follows it. Whether the
// file is taken is decided before anything of it is: a file that is
// refused, for any reason (not a lodgement file, a version, FILE-TOTAL or
// year that does not read, anything but padding after the FILE-TOTAL
// record, more payee records than a report holds, payees
// that would take the report past payeeLimit, or a file that is not one
// payer's once: more than one payer named by its IDENTITY records, one
// payer's IDENTITY and SOFTWARE written again, or a header record where a
// payee record stands), leaves the report as it was. True when the file
// was loaded.
bool LoadLodgementFile(
    Report& report, UserInterface& ui, QByteArrayView bytes, qint64 payeeLimit = kMaxPayeesInAReport);

// "Load Data from existing VESK.A01 File": asks for the file and loads it.
// The report records the file chosen once it is loaded, or when it cannot
// be read at all; a file that is refused leaves the report as it was
// before the command, the record of the file loaded before included.
void OnBnClickedLoadA01(AppContext& context);
