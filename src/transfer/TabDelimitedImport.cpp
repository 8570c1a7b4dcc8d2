#include "transfer/TabDelimitedImport.h"

#include "payees/PayeeFromReport.h"
#include "platform/FileSystem.h"
#include "platform/UserInterface.h"
#include "report/AppContext.h"
#include "report/FieldHelpers.h"
#include "report/PayeeIds.h"
#include "transfer/TabDelimitedText.h"
#include "transfer/TabLayout.h"

#include <QStringList>

#include <algorithm>
#include <optional>
#include <type_traits>
#include <utility>

namespace {

constexpr int kFirstDataLine = 20;

// A line's own ID, through the placeholder rule.
qint32 importedIdOf(const TabLayout& layout, const QString& cell)
{
    const qint32 id = StringToInt(cell);
    return id == kNotANumber ? layout.idPlaceholder : id;
}

// Builds the payee of one data line. The ID is the line's own, through the
// placeholder rule; it is settled against the report later.
CCards payeeFromFields(const TabLayout& layout, const QStringList& fields, int reportYear, int& badNumbers)
{
    CCards card;
    card.dataSource = QStringLiteral("Tab Delimited Import");
    card.payeeType = fromAscii(layout.typeCode);
    for (int i = 0; i < layout.fieldCount(); ++i) {
        const TabColumn& column = layout.columns[i];
        const QString& cell = fields.at(i);
        switch (column.kind) {
        case TabColumnKind::PayeeId:
            card.payeeId = importedIdOf(layout, cell);
            break;
        case TabColumnKind::PayeeType:
            break;
        case TabColumnKind::Number: {
            const qint32 value = StringToInt(cell);
            if (value == kNotANumber)
                ++badNumbers;
            column.numberOf(card) = value;
            break;
        }
        case TabColumnKind::TaxNumber: {
            // The payment type stands before this column, so it is already stored.
            const QString number = CleanTabCell(cell, column.steps);
            if (IsVoluntaryAgreement(card.busPaymentType)) {
                card.abn = number;
                card.tfn = QStringLiteral("000000000");
            } else {
                card.tfn = number;
                card.abn = QStringLiteral("00000000000");
            }
            break;
        }
        case TabColumnKind::Text:
            column.textOf(card) = ImportedTabText(column, CleanTabCell(cell, column.steps), reportYear);
            break;
        }
    }
    if (layout.completeImported)
        layout.completeImported(card, reportYear);
    return card;
}

// A data line as the reader hands it out, split into its fields.
struct DataLine {
    QStringView text; // as the reader hands it out, for the visit
    QStringList fields;
    bool heldLineBreak = false;
    StrayQuote stray; // the first field whose opening quote does not close it as written
    qint64 number = 0; // in the file, from 1
};

// What a refused row is named by: its ID cell as written where that is a
// whole number as the import reads one; none where the row is to be named
// by its line, so it is never named by a quote, a piece of a cell or
// nothing. An empty cell, which the import reads as the ID 0, is no number
// a user can find.
std::optional<QString> idNamingTheRow(QStringView line)
{
    qsizetype end = 0;
    while (end < line.size() && line[end] != u'\t' && line[end] != u'\r')
        ++end;
    const QString cell = line.first(end).toString();
    if (cell.isEmpty() || !TryStringToInt(cell))
        return std::nullopt;
    return cell;
}

// The refused lines: the first few each have their own message; the rest
// are told in one, so a file of bad lines never means a box per line.
class RefusedLines
{
public:
    explicit RefusedLines(UserInterface& ui)
        : m_ui(ui)
    {
    }

    void refuse(const DataLine& line) { refuse(line, kProblemWithFieldsClosing, kProblemWithFieldsOnLine); }

    // A row with a stray quote, or with a TAB inside quotes.
    void refuseQuote(const DataLine& line)
    {
        if (line.stray.end == QuotedCellEnd::TabInside)
            refuse(line, kTabInQuotesClosing, kTabInQuotesOnLine);
        else
            refuse(line, kUnclosedQuoteClosing, kUnclosedQuoteOnLine);
    }

    void tellTheRest() const
    {
        if (m_count <= kToldOneByOne)
            return;
        const qint64 more = m_count - kToldOneByOne;
        m_ui.message(QStringLiteral("%1 more payee lines could not be imported as there was a problem with one or "
                                    "more fields.\n\nThe first of them have the IDs %2.")
                         .arg(more)
                         .arg(m_firstUntold.join(QStringLiteral(", "))));
    }

private:
    void refuse(const DataLine& line, const QString& closing, const QString& onLine)
    {
        if (const std::optional<QString> id = idNamingTheRow(line.text))
            tell(QStringLiteral("Payee with ID '") + *id + closing, u'\'' + id->left(kIdShown) + u'\'');
        else
            tell(onLine.arg(line.number), QStringLiteral("line %1").arg(line.number));
    }

    void tell(const QString& message, const QString& name)
    {
        if (++m_count <= kToldOneByOne)
            m_ui.message(message);
        else if (m_firstUntold.size() < kNamedInSummary)
            m_firstUntold << name;
    }

    static constexpr qint64 kToldOneByOne = 10;
    static constexpr qsizetype kNamedInSummary = 5;
    static constexpr qsizetype kIdShown = 40;
    UserInterface& m_ui;
    qint64 m_count = 0;
    QStringList m_firstUntold;
};

// Lines from line 20 on, as the line reader hands them out.
qint64 dataLineCount(const TabLayout& layout, QByteArrayView bytes, TextEncoding encoding)
{
    return std::max<qint64>(0, RawLineReader::count(bytes, encoding, layout.fieldCount()) - (kFirstDataLine - 1));
}

// Hands each data line (line 20 on) to visit, until a visit that answers
// false.
template <class Visit>
void forEachDataLine(const TabLayout& layout, QByteArrayView bytes, TextEncoding encoding, Visit visit)
{
    DataLine data;
    TabDelimitedLineReader reader(bytes, encoding, layout.fieldCount());
    QString line;
    int lineNumber = 0;
    while (reader.next(line)) {
        if (++lineNumber < kFirstDataLine)
            continue;
        data.text = line;
        data.stray = ParseTabDelimitedLine(data.fields, line);
        data.heldLineBreak = reader.heldLineBreak();
        data.number = reader.lineNumber();
        if constexpr (std::is_same_v<decltype(visit(std::as_const(data))), bool>) {
            if (!visit(std::as_const(data)))
                return;
        } else {
            visit(std::as_const(data));
        }
    }
}

// Whether the file has the layout: line 20 holds its number of fields, read
// with its quotes or, where a quote that closes only past a TAB makes those
// differ, as written. A line with a stray quote that holds it neither way
// does not decide, as it is refused by name: the first data line that holds
// the fields or holds no stray quote does, so one row's stray quotes never
// refuse the whole file.
bool hasTheLayout(const TabLayout& layout, QByteArrayView bytes, TextEncoding encoding)
{
    bool has = false;
    forEachDataLine(layout, bytes, encoding, [&](const DataLine& line) {
        has = line.fields.size() == layout.fieldCount() || FieldCountAsWritten(line.text) == layout.fieldCount();
        return !has && line.stray.found();
    });
    return has;
}

// The payees whose cells held a line break, named in one message.
class PayeesWithLineBreaks
{
public:
    void add(qint32 id)
    {
        if (m_named.size() < kNamed)
            m_named << QString::number(id);
        ++m_count;
    }

    void tell(UserInterface& ui) const
    {
        if (m_count == 0)
            return;
        QString ids = m_named.join(QStringLiteral(", "));
        if (m_count > m_named.size())
            ids += QStringLiteral(" and %1 more").arg(m_count - m_named.size());
        ui.message(kLineBreaksInCells.arg(ids));
    }

private:
    static constexpr qsizetype kNamed = 20;
    QStringList m_named;
    qint64 m_count = 0;
};

// The payees the data lines would add: a line of the right field count
// whose ID is not above the highest a report holds. Each becomes a new
// payee, as a taken ID moves on to a free one. A line that finds no free ID
// is counted too, which errs only once the IDs run out.
qint64 payeesToAdd(const TabLayout& layout, QByteArrayView bytes, TextEncoding encoding)
{
    qint64 adding = 0;
    forEachDataLine(layout, bytes, encoding, [&](const DataLine& line) {
        if (!line.stray.found() && line.fields.size() == layout.fieldCount()
            && importedIdOf(layout, line.fields.first()) <= kMaxPayeeId)
            ++adding;
    });
    return adding;
}

} // namespace

QString NotATextFileMessage(const QString& fileName)
{
    return QStringLiteral("The file '%1' is not a text file Quillastrand can read. Save it as tab-delimited text and "
                          "import that file.\n\nNo Payee data imported.")
        .arg(fileName);
}

QString UnknownCharactersMessage(const QString& fileName)
{
    return QStringLiteral("The characters of the file '%1' are saved in a way Quillastrand cannot read. Save it as "
                          "tab-delimited text in UTF-8, in Windows-1252, or as \"Unicode\" text (UTF-16 with its "
                          "byte order mark), and import that file.\n\nNo Payee data imported.")
        .arg(fileName);
}

int ImportTabDelimitedBytes(AppContext& context, const TabLayout& layout, const QString& fileName,
                            QByteArrayView file, qint64 payeeLimit)
{
    Report& report = context.report();
    UserInterface& ui = context.ui;
    const TabDelimitedFileText text(file);
    if (text.kind() == TabDelimitedFileText::Kind::NotText) {
        ui.message(NotATextFileMessage(fileName));
        return 0;
    }
    if (text.kind() == TabDelimitedFileText::Kind::UnknownCharacters) {
        ui.message(UnknownCharactersMessage(fileName));
        return 0;
    }
    const QByteArrayView bytes = text.bytes();
    const TextEncoding encoding = DetectTextEncoding(bytes);

    if (!hasTheLayout(layout, bytes, encoding)) {
        ui.message(fromAscii(layout.fieldCountMessage));
        return 0;
    }
    // Refused before any payee is read: each one read takes memory.
    if (dataLineCount(layout, bytes, encoding) > kMaxPayeesInAReport) {
        ui.message(kTooManyTabLines);
        return 0;
    }
    // Decided before the first payee is added, so a file that does not fit
    // adds none. Each line adds at most one payee, so the lines are counted
    // one by one only when there are more of them than the room left.
    const qint64 room = PayeeRoomLeft(report, payeeLimit);
    if (dataLineCount(layout, bytes, encoding) > room) {
        const qint64 adding = payeesToAdd(layout, bytes, encoding);
        if (adding > room) {
            ui.message(TooManyPayeesMessage(qint64(report.payees.size()), adding, payeeLimit));
            return 0;
        }
    }

    WaitCursor wait(ui);
    RefusedLines refused(ui);
    PayeesWithLineBreaks lineBreaks;
    int imported = 0;
    forEachDataLine(layout, bytes, encoding, [&](const DataLine& line) {
        const QStringList& fields = line.fields;
        if (line.stray.found()) {
            refused.refuseQuote(line);
            return;
        }
        if (fields.size() != layout.fieldCount()) {
            refused.refuse(line);
            return;
        }
        int badNumbers = 0;
        CCards card = payeeFromFields(layout, fields, report.reportYearNumber, badNumbers);
        CompleteFromReport(card, report.reportYear);
        const std::optional<qint32> id = AssignImportedPayeeId(report, card.payeeId);
        if (!id) {
            refused.refuse(line);
            return;
        }
        card.payeeId = *id;
        report.payees.emplace(*id, std::move(card));
        if (badNumbers > 0)
            ui.message(QStringLiteral("Take care with Payee ID '") + QString::number(*id)
                       + fromAscii(layout.badNumberClosing));
        if (line.heldLineBreak)
            lineBreaks.add(*id);
        ++imported;
        report.payeesChanged = 1;
    });

    refused.tellTheRest();
    lineBreaks.tell(ui);
    if (imported > 0) {
        context.document.SetModifiedFlag(true);
        report.payeesChanged = 1;
        ui.message(QStringLiteral("Imported data for ") + QString::number(imported)
                   + QStringLiteral(" payees. \n\nIf this is greater than the number you intended to import, you may "
                                    "have imported some blank lines, which you will need to delete. \n\nYou should "
                                    "now click Check All to perform required edit checks."));
    } else {
        ui.message(QStringLiteral("No Payee data imported. See Help for assistance."));
    }
    return imported;
}

void ImportTabDelimited(AppContext& context, PayeeType type)
{
    UserInterface& ui = context.ui;

    FileDialogRequest request;
    request.defaultExtension = QStringLiteral("*.*");
    request.filter = QStringLiteral("Tab-Delimited Files: (*.txt)|*.txt;||");
    request.overwritePrompt = false;
    const std::optional<QString> path = ui.openFileName(request);
    if (!path)
        return;

    Report& report = context.report();
    report.importPathName = *path;
    report.importSource = *path;
    report.importFileName = fileNameOf(*path);
    report.importFolder = folderOf(*path);

    QByteArray bytes;
    if (const FileResult read = context.files.readAll(*path, bytes); !read.ok()) {
        ui.message(WithReason(QStringLiteral("ERROR: Cannot open file"), read));
        return;
    }
    ImportTabDelimitedBytes(context, tabLayout(type), report.importFileName, bytes);
}

void ImportTabDelimitedINB(AppContext& context)
{
    ImportTabDelimited(context, PayeeType::INB);
}
void ImportTabDelimitedETP(AppContext& context)
{
    ImportTabDelimited(context, PayeeType::ETP);
}
void ImportTabDelimitedBUS(AppContext& context)
{
    ImportTabDelimited(context, PayeeType::BUS);
}
void ImportTabDelimitedFEI(AppContext& context)
{
    ImportTabDelimited(context, PayeeType::FEI);
}
void ImportTabDelimitedPEN(AppContext& context)
{
    ImportTabDelimited(context, PayeeType::PEN);
}
void ImportTabDelimitedSLS(AppContext& context)
{
    ImportTabDelimited(context, PayeeType::SLS);
}
void ImportTabDelimitedDAS(AppContext& context)
{
    ImportTabDelimited(context, PayeeType::DAS);
}
