#pragma once

#include "lodgement/LodgementLayouts.h"
#include "report/PayeeIds.h"

#include <QByteArrayView>

#include <QString>

class AppContext;
struct TabLayout;

static_assert(kMaxPayeesInAReport == 1'000'000, "kTooManyTabLines names the limit");
inline const QString kTooManyTabLines = QStringLiteral(
    "This file holds more than 1,000,000 payee lines, more than a report can hold.\n\nNo Payee data imported.");

// %1: the payee IDs.
inline const QString kLineBreaksInCells = QStringLiteral(
    "Cells of these payees held line breaks, which have been imported as blanks.\n\nPayee IDs: %1. Check these "
    "payees' details.");

// A refused row is named by its Payee ID, after "Payee with ID '" and before
// the closing text, where its ID cell as written is a whole number;
// otherwise (an empty cell among them) by the line it starts on (%1), so it
// is never named by a piece of a cell or by nothing.
inline const QString kProblemWithFieldsClosing
    = QStringLiteral("' could not be imported as there was a problem with one or more fields.");
inline const QString kProblemWithFieldsOnLine
    = QStringLiteral("The payee on line %1 could not be imported as there was a problem with one or more fields.");
// A row refused for a double quote that opens a cell and does not close it as written.
inline const QString kUnclosedQuoteClosing
    = QStringLiteral("' could not be imported as it holds a double quote that does not close its cell.");
inline const QString kUnclosedQuoteOnLine = QStringLiteral(
    "The payee on line %1 could not be imported as it holds a double quote that does not close its cell.");
// A row refused for a quoted cell that holds a TAB.
inline const QString kTabInQuotesClosing
    = QStringLiteral("' could not be imported as it holds a TAB inside double quotes, which no payee field takes.");
inline const QString kTabInQuotesOnLine = QStringLiteral("The payee on line %1 could not be imported as it holds a TAB "
                                                         "inside double quotes, which no payee field takes.");

// Asks for a tab-delimited file and adds its payees to the report as new
// payees of the type, with every message of the import. Payees already in
// the report are never changed.
void ImportTabDelimited(AppContext& context, PayeeType type);

// The refusal of a file that is not text, named by its file name.
QString NotATextFileMessage(const QString& fileName);
// The refusal of a file of text whose characters are saved in a way that
// cannot be told, as UTF-16 without its byte order mark can be, with the
// ways that can be read.
QString UnknownCharactersMessage(const QString& fileName);

// The import once the file's bytes are read: whether they are text the
// import can read, the line-20 test, the room the report has left under
// payeeLimit, then one payee per data line, each row that is not one named.
// Returns the number of payees added.
int ImportTabDelimitedBytes(AppContext& context, const TabLayout& layout, const QString& fileName,
                            QByteArrayView file, qint64 payeeLimit = kMaxPayeesInAReport);

// The Add Payee dialog's importers, one per type.
void ImportTabDelimitedINB(AppContext& context);
void ImportTabDelimitedETP(AppContext& context);
void ImportTabDelimitedBUS(AppContext& context);
void ImportTabDelimitedFEI(AppContext& context);
void ImportTabDelimitedPEN(AppContext& context);
void ImportTabDelimitedSLS(AppContext& context);
void ImportTabDelimitedDAS(AppContext& context);
