#include "lodgement_import/LodgementReader.h"

#include "lodgement/LodgementLayouts.h"
#include "lodgement_import/LoaderFrame.h"
#include "lodgement_import/RecordLoaders.h"
#include "platform/FileSystem.h"
#include "platform/UserInterface.h"
#include "report/AppContext.h"
#include "report/FieldHelpers.h"
#include "report/PayeeIds.h"
#include "report/Report.h"
#include "report/ReportYears.h"
#include "report/Windows1252.h"

#include <QList>
#include <QStringList>

#include <limits>
#include <optional>
#include <string_view>

namespace {

constexpr qsizetype kFirstPayeeRecord = qsizetype(kHeaderRecordCount) * kRecordLength;
constexpr int kFirstYear = 2012;
constexpr int kLastYear = 2027;

enum HeaderRecord { IdentRegister1, IdentRegister2, IdentRegister3, Identity, Software };

// A header field of the imported file, where the writer puts it.
struct HeaderField {
    HeaderRecord record;
    RecordLayout layout;
    std::string_view name;
    QString Report::*member;
    bool trimmed; // trailing white space removed; ABNs and postcodes stay as they are
};

const HeaderField kHeaderFields[] = {
    { IdentRegister2, kIdentRegister2Layout, "supplier name", &Report::origSupplierName, true },
    { IdentRegister1, kIdentRegister1Layout, "supplier ABN", &Report::origSupplierAbn, false },
    { IdentRegister3, kIdentRegister3Layout, "street address line 1", &Report::origSupplierAddress1, true },
    { IdentRegister3, kIdentRegister3Layout, "street address line 2", &Report::origSupplierAddress2, true },
    { IdentRegister3, kIdentRegister3Layout, "street suburb, town or city", &Report::origSupplierSuburb, true },
    { IdentRegister3, kIdentRegister3Layout, "street state or territory", &Report::origSupplierState, true },
    { IdentRegister3, kIdentRegister3Layout, "street postcode", &Report::origSupplierPostcode, false },
    { IdentRegister3, kIdentRegister3Layout, "street country", &Report::origSupplierCountry, true },
    { IdentRegister3, kIdentRegister3Layout, "postal address line 1", &Report::origSupplierPostalAddress1, true },
    { IdentRegister3, kIdentRegister3Layout, "postal address line 2", &Report::origSupplierPostalAddress2, true },
    { IdentRegister3, kIdentRegister3Layout, "postal suburb, town or city", &Report::origSupplierPostalSuburb, true },
    { IdentRegister3, kIdentRegister3Layout, "postal state or territory", &Report::origSupplierPostalState, true },
    { IdentRegister3, kIdentRegister3Layout, "postal postcode", &Report::origSupplierPostalPostcode, false },
    { IdentRegister3, kIdentRegister3Layout, "postal country", &Report::origSupplierPostalCountry, true },
    { IdentRegister2, kIdentRegister2Layout, "supplier contact name", &Report::origSupplierContact, true },
    { IdentRegister2, kIdentRegister2Layout, "supplier contact telephone", &Report::origSupplierPhone, true },
    { IdentRegister2, kIdentRegister2Layout, "supplier facsimile", &Report::origSupplierFax, true },
    { IdentRegister3, kIdentRegister3Layout, "supplier e-mail address", &Report::origSupplierEmail, true },
    { IdentRegister2, kIdentRegister2Layout, "supplier file reference", &Report::origFileReference, true },
    { Identity, kIdentityLayout, "payer name", &Report::origPayerName, true },
    { Identity, kIdentityLayout, "payer ABN or WPN", &Report::origPayerAbn, false },
    { Identity, kIdentityLayout, "payer trading name", &Report::origPayerTradingName, true },
    { Identity, kIdentityLayout, "payer branch number", &Report::origPayerBranch, true },
    { Identity, kIdentityLayout, "payer address line 1", &Report::origPayerAddress1, true },
    { Identity, kIdentityLayout, "payer address line 2", &Report::origPayerAddress2, true },
    { Identity, kIdentityLayout, "payer suburb, town or city", &Report::origPayerSuburb, true },
    { Identity, kIdentityLayout, "payer state or territory", &Report::origPayerState, true },
    { Identity, kIdentityLayout, "payer postcode", &Report::origPayerPostcode, false },
    { Identity, kIdentityLayout, "payer country", &Report::origPayerCountry, true },
    { Identity, kIdentityLayout, "payer contact name", &Report::origPayerContact, true },
    { Identity, kIdentityLayout, "payer contact telephone", &Report::origPayerPhone, true },
    { Identity, kIdentityLayout, "payer facsimile", &Report::origPayerFax, true },
};

bool isAsciiSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

QString trailingSpaceRemoved(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && isAsciiSpace(text.at(end - 1)))
        --end;
    text.truncate(end);
    return text;
}

// The file's text: its bytes up to the first line feed. Windows-1252 gives
// one character per byte, so positions in the bytes are positions in the
// text, and each piece is decoded only when it is needed.
class FileText
{
public:
    explicit FileText(QByteArrayView bytes)
    {
        const qsizetype lineFeed = bytes.indexOf('\n');
        m_bytes = lineFeed < 0 ? bytes : bytes.first(lineFeed);
    }

    qsizetype size() const { return m_bytes.size(); }
    // Ends the text at end, where only padding follows.
    void endAt(qsizetype end) { m_bytes.truncate(qMin(end, m_bytes.size())); }
    bool startsWith(const char* prefix) const { return m_bytes.startsWith(QByteArrayView(prefix)); }
    qsizetype indexOf(const char* needle) const { return m_bytes.indexOf(QByteArrayView(needle)); }
    bool holdsAt(qsizetype position, QByteArrayView wanted) const
    {
        return position >= 0 && position <= m_bytes.size() - wanted.size()
            && m_bytes.sliced(position, wanted.size()) == wanted;
    }

    // (start, length), or what exists of it.
    QString mid(qsizetype start, qsizetype length) const
    {
        if (start < 0 || start >= m_bytes.size())
            return {};
        const QByteArrayView piece = m_bytes.sliced(start, qMin(length, m_bytes.size() - start));
        return decodeWindows1252(piece.data(), piece.size());
    }

private:
    QByteArrayView m_bytes;
};

QString headerText(const QString (&records)[kHeaderRecordCount], const HeaderField& field)
{
    const FieldLayout& layout = loadfield::writerField(field.layout, field.name);
    const QString value = records[field.record].mid(layout.position - 1, layout.width);
    return field.trimmed ? trailingSpaceRemoved(value) : value;
}

// The year of the report end date "3006YYYY" of IDENTREGISTER1.
QString fileYear(const QString& identRegister1)
{
    const FieldLayout& endDate = loadfield::writerField(kIdentRegister1Layout, "report end date");
    return identRegister1.mid(endDate.position - 1 + 4, 4);
}

void emptyImportedDetails(Report& report)
{
    for (int place = 1; place <= kImportedTextCount; ++place)
        importedText(report, place).clear();
}

// Where the FILE-TOTAL record starts, or -1. Only a record's identifier
// counts: the same letters inside a name or an address are the user's data.
qsizetype fileTotalRecordStart(const FileText& text)
{
    for (qsizetype start = 0; start < text.size(); start += kRecordLength) {
        if (text.holdsAt(start + 3, "FILE-TOTAL"))
            return start;
    }
    return -1;
}

// Where the FILE-TOTAL record ends: its 628 characters, or as many of
// them as the text holds.
qsizetype fileTotalRecordEnd(const FileText& text, qsizetype fileTotalRecord)
{
    return qMin(fileTotalRecord + kRecordLength, text.size());
}

// Records that start inside the text from the first payee record on.
qint64 recordsFromFirstPayee(const FileText& text)
{
    if (text.size() <= kFirstPayeeRecord)
        return 0;
    return (text.size() - kFirstPayeeRecord + kRecordLength - 1) / kRecordLength;
}

// Control characters (NUL, CR, TAB...) become blanks: a name or an address
// has no use for them, and the rest of the record is still the user's.
bool blankControlCharacters(QString& record)
{
    bool blanked = false;
    for (QChar& c : record) {
        if (c.unicode() < 0x20) {
            c = u' ';
            blanked = true;
        }
    }
    return blanked;
}

// A message names this many of a list and counts the rest.
constexpr qsizetype kNamed = 20;

QString namedList(const QStringList& named, qint64 total)
{
    QString list = named.join(QStringLiteral(", "));
    if (total > named.size())
        list += QStringLiteral(" and %1 more").arg(total - named.size());
    return list;
}

QString controlCharactersMessage(const QList<qint32>& ids)
{
    QStringList named;
    for (qsizetype i = 0; i < ids.size() && i < kNamed; ++i)
        named << IntToString(ids.at(i));
    return kControlCharactersBlanked.arg(namedList(named, ids.size()));
}

// The header records, which a file of one payer holds once each, before its payees.
const RecordLayout kHeaderLayouts[]
    = { kIdentRegister1Layout, kIdentRegister2Layout, kIdentRegister3Layout, kIdentityLayout, kSoftwareLayout };

QByteArrayView identifierOf(RecordLayout layout)
{
    const std::string_view identifier = loadfield::writerField(layout, "record identifier").constant;
    return QByteArrayView(identifier.data(), qsizetype(identifier.size()));
}

// Whether a record of the layout starts at start: its identifier where the
// writer puts it.
bool startsRecordOf(const FileText& text, qsizetype start, RecordLayout layout)
{
    return text.holdsAt(start + loadfield::writerField(layout, "record identifier").position - 1, identifierOf(layout));
}

// The identifier of the header record that starts at start, if one does.
std::optional<QByteArrayView> headerIdentifierAt(const FileText& text, qsizetype start)
{
    for (const RecordLayout layout : kHeaderLayouts) {
        if (startsRecordOf(text, start, layout))
            return identifierOf(layout);
    }
    return std::nullopt;
}

// A field of the record that starts at start, its control characters shown as blanks.
QString shownField(const FileText& text, qsizetype start, RecordLayout layout, std::string_view name)
{
    const FieldLayout& field = loadfield::writerField(layout, name);
    QString value = text.mid(start + field.position - 1, field.width);
    blankControlCharacters(value);
    return value;
}

// A payer as an IDENTITY record gives it: ABN, branch and name.
QString payerAt(const FileText& text, qsizetype start)
{
    const QString name = trailingSpaceRemoved(shownField(text, start, kIdentityLayout, "payer name"));
    const QString payer = QStringLiteral("ABN %1, branch %2")
                              .arg(shownField(text, start, kIdentityLayout, "payer ABN or WPN"),
                                  shownField(text, start, kIdentityLayout, "payer branch number"));
    return name.isEmpty() ? payer : payer + QStringLiteral(": ") + name;
}

// Which payer an IDENTITY record names: its ABN and branch, whatever name it gives.
QString payerKeyAt(const FileText& text, qsizetype start)
{
    return shownField(text, start, kIdentityLayout, "payer ABN or WPN") + u'/'
        + shownField(text, start, kIdentityLayout, "payer branch number");
}

// What the records of a file are, looked at before anything is taken from it.
class FileFrame
{
public:
    // An IDENTITY record, and whether a SOFTWARE record follows it, as a
    // writer starts each payer's records.
    void notePayer(const QString& payer, const QString& key, bool startsPayerRecords)
    {
        ++m_identities;
        if (startsPayerRecords)
            ++m_payerStarts;
        if (m_identities == 1)
            m_firstKey = key;
        else if (key != m_firstKey)
            m_anotherPayer = true;
        if (m_payers.contains(payer))
            return;
        if (m_payers.size() < kNamed)
            m_payers << payer;
        else
            m_morePayers = true;
    }
    void noteMisplaced(QByteArrayView identifier, qsizetype start)
    {
        if (m_misplaced.size() < kNamed)
            m_misplaced << QStringLiteral("%1 as record %2")
                               .arg(QString::fromLatin1(identifier))
                               .arg(start / kRecordLength + 1);
        ++m_misplacedCount;
    }

    // Why the file cannot be one report's: it names more than one payer,
    // holds one payer's records again, or a header record stands where a
    // payee record belongs.
    std::optional<QString> refusal() const
    {
        QString payers = m_payers.join(QStringLiteral("\n\r"));
        if (m_morePayers)
            payers += QStringLiteral("\n\rand more");
        if (m_anotherPayer)
            return kMoreThanOnePayer.arg(payers);
        // Written again under another spelling of its name, or whole again.
        if (m_payers.size() > 1 || m_payerStarts > 1) {
            const QString times
                = m_identities == 2 ? QStringLiteral("twice") : QStringLiteral("%1 times").arg(m_identities);
            return kOnePayerAgain.arg(payers, times);
        }
        if (m_misplacedCount > 0)
            return kHeaderRecordsAmongPayees.arg(namedList(m_misplaced, m_misplacedCount));
        return std::nullopt;
    }

private:
    QStringList m_payers; // each once, in file order
    bool m_morePayers = false;
    QString m_firstKey;
    bool m_anotherPayer = false;
    qint64 m_identities = 0;
    qint64 m_payerStarts = 0;
    QStringList m_misplaced;
    qint64 m_misplacedCount = 0;
};

void raiseHighestPayeeId(Report& report)
{
    if (report.highestPayeeId < std::numeric_limits<qint32>::max())
        ++report.highestPayeeId;
}

struct LoopOutcome {
    bool feiLoaded = false;
    QList<qint32> blankedIds; // payees loaded from records that held control characters
};

// Hands the record that starts at start to the loader of its identifier.
void loadRecord(Report& report, UserInterface& ui, const FileText& text, qsizetype start, LoopOutcome& outcome)
{
    report.importRecord = text.mid(start, kRecordLength);
    const bool blanked = blankControlCharacters(report.importRecord);
    const QStringView record = report.importRecord;
    const QStringView identifier = record.mid(3, 4);
    if (const AddPayeeFromA01 loader = recordLoaderFor(identifier)) {
        const qint32 loadedBefore = report.importedCount;
        loader(report, ui, record);
        outcome.feiLoaded |= identifier == u"DFEI";
        // The loader stores the payee under the highest ID, raised below.
        if (blanked && report.importedCount != loadedBefore)
            outcome.blankedIds << report.highestPayeeId;
    } else {
        ui.message(kUnknownRecordType + identifier.toString());
    }
    raiseHighestPayeeId(report);
}

// Hands the start of each payee record to visit, in file order. Records
// are handed out while they start inside the text: a count beyond the
// records present ends with the text (the FILE-TOTAL record is then not
// handed out), and records before FILE-TOTAL beyond the count are handed
// out too. True when there were such records. Nothing stands after
// FILE-TOTAL by then: such a file is refused.
template <class Visit>
bool forEachPayeeRecord(const FileText& text, qint64 count, qsizetype fileTotalRecord, bool countTooLarge, Visit visit)
{
    auto recordStart = [](qint64 k) { return kFirstPayeeRecord + qsizetype(k) * kRecordLength; };
    qint64 k = 0;
    for (; k < count && recordStart(k) < text.size(); ++k) {
        if (countTooLarge && recordStart(k) == fileTotalRecord)
            continue;
        visit(recordStart(k));
    }
    bool countTooSmall = false;
    for (; !countTooLarge && recordStart(k) < fileTotalRecord; ++k) {
        countTooSmall = true;
        visit(recordStart(k));
    }
    return countTooSmall;
}

// The file chosen in the open dialog, as the report records it.
void recordChosenFile(Report& report, const QString& path)
{
    report.importPathName = path;
    report.importSource = path;
    report.importFileName = fileNameOf(path);
    report.importFolder = folderOf(path);
}

// Everything is decided before the report is touched: a file that is
// refused, for whatever reason, changes nothing in it. chosenPath, when
// given, is recorded once the file is taken. True when the file was loaded.
bool readLodgementFile(
    Report& report, UserInterface& ui, QByteArrayView bytes, qint64 payeeLimit, const QString* chosenPath)
{
    FileText text(bytes);
    if (!text.startsWith("628")) {
        ui.message(kNotALodgementFile);
        return false;
    }

    // Without "FEMPA" this reads letters of IDENTREGISTER1, which do not convert.
    const qsizetype versionAt = text.indexOf("FEMPA");
    const QString version = text.mid(versionAt + 5, 3) + text.mid(versionAt + 9, 1);
    const qint32 versionNumber = StringToInt(version);
    if (versionNumber == kNotANumber) {
        ui.message(kLodgementFileProblem);
        return false;
    }

    const qsizetype fileTotalRecord = fileTotalRecordStart(text);
    const qint32 fileTotal = fileTotalRecord < 0 ? kNotANumber : StringToInt(text.mid(fileTotalRecord + 13, 8));
    if (fileTotal == kNotANumber) {
        ui.message(kLodgementFileProblem);
        return false;
    }
    // Anything but padding after it, in the text or past its first line
    // feed, is part of a record, or something else, that would be dropped
    // without a word.
    const qsizetype fileTotalEnd = fileTotalRecordEnd(text, fileTotalRecord);
    if (const qint64 after = CharactersAfterFileTotal(bytes.sliced(fileTotalEnd)); after > 0) {
        ui.message(AfterFileTotalMessage(after));
        return false;
    }
    text.endAt(fileTotalEnd);
    // Refused before any payee is read: each one read takes memory.
    const qint64 recordsInText = recordsFromFirstPayee(text);
    if (recordsInText - 1 > kMaxPayeesInAReport) {
        ui.message(kTooManyPayeeRecords);
        return false;
    }

    QString records[kHeaderRecordCount];
    for (int i = 0; i < kHeaderRecordCount; ++i)
        records[i] = text.mid(qsizetype(i) * kRecordLength, kRecordLength);
    const QString year = fileYear(records[IdentRegister1]);
    const qint32 yearNumber = StringToInt(year);
    if (yearNumber == kNotANumber) {
        ui.message(kLodgementFileProblem);
        return false;
    }
    if (yearNumber < kFirstYear) {
        ui.message(kYearBefore2012);
        return false;
    }
    if (yearNumber > kLastYear) {
        ui.message(kYearAfter2027);
        return false;
    }

    // Each record of a known type adds one payee under a free ID, so the
    // file's payees are counted before any is added. A file of several
    // payers repeats IDENTITY and SOFTWARE among its payee records: it is
    // refused before anything of it is taken, as its payees would all go
    // under the first payer.
    const qint64 count = qint64(fileTotal) - 6;
    const bool countTooLarge = count > recordsInText;
    qint64 adding = 0;
    FileFrame frame;
    forEachPayeeRecord(text, count, fileTotalRecord, countTooLarge, [&](qsizetype start) {
        if (const auto header = headerIdentifierAt(text, start))
            frame.noteMisplaced(*header, start);
        else if (recordLoaderFor(text.mid(start + 3, 4)))
            ++adding;
    });
    for (qsizetype start = 0; start < text.size(); start += kRecordLength) {
        if (startsRecordOf(text, start, kIdentityLayout))
            frame.notePayer(payerAt(text, start), payerKeyAt(text, start),
                startsRecordOf(text, start + kRecordLength, kSoftwareLayout));
    }
    if (const std::optional<QString> refusal = frame.refusal()) {
        ui.message(*refusal);
        return false;
    }
    if (adding > PayeeRoomLeft(report, payeeLimit)) {
        ui.message(TooManyPayeesMessage(qint64(report.payees.size()), adding, payeeLimit));
        return false;
    }

    // Accepted: from here on the report takes the file.
    if (chosenPath)
        recordChosenFile(report, *chosenPath);
    report.importVersion = versionNumber;
    report.importFileTotal = fileTotal;
    report.importedCount = 0;
    emptyImportedDetails(report);
    report.fromLodgementFile = QStringLiteral("Yes");
    report.origYear = year;
    report.origVersion = version;
    const FieldLayout& product = loadfield::writerField(kSoftwareLayout, "type of software and product name");
    report.origSoftware = trailingSpaceRemoved(records[Software].mid(product.position - 1, product.width));

    report.reportYear = year;
    if (const auto row = YearByText(year)) {
        report.reportYearNumber = row->number;
        report.priorYear = row->prior;
        if (row->number == kFirstYear)
            ui.message(kYear2012Note);
    }
    report.year2012Mode = report.reportYear == u"2012" ? 1 : 0;

    report.highestPayeeId = 1;
    LoopOutcome outcome;
    const bool countTooSmall = forEachPayeeRecord(text, count, fileTotalRecord, countTooLarge,
        [&](qsizetype start) { loadRecord(report, ui, text, start, outcome); });
    report.payeeCountText = IntToString(report.importedCount);

    for (const HeaderField& field : kHeaderFields)
        report.*field.member = headerText(records, field);
    report.fileReference = report.origFileReference;

    if (countTooLarge)
        ui.message(kFileTotalTooLarge);
    if (countTooSmall)
        ui.message(kFileTotalTooSmall);
    if (!outcome.blankedIds.isEmpty())
        ui.message(controlCharactersMessage(outcome.blankedIds));
    ui.message(kLodgementFileLoaded);
    if (outcome.feiLoaded)
        ui.message(kFeiPayeesLoaded);
    return true;
}

} // namespace

QString AfterFileTotalMessage(qint64 characters)
{
    return kAfterFileTotal.arg(
        characters == 1 ? QStringLiteral("1 character stands") : QStringLiteral("%1 characters stand").arg(characters));
}

bool IsPaddingAfterFileTotal(char c)
{
    return c == ' ' || c == '\0' || c == '\x1A' || c == '\r' || c == '\n';
}

qint64 CharactersAfterFileTotal(QByteArrayView after)
{
    qsizetype end = after.size();
    while (end > 0 && after[end - 1] != ' ' && IsPaddingAfterFileTotal(after[end - 1]))
        --end;
    // The blanks that close the file are counted with what stands before
    // them, as a record's own filler is.
    qint64 others = 0;
    bool allPadding = true;
    for (qsizetype i = 0; i < after.size(); ++i) {
        const char c = after[i];
        allPadding = allPadding && IsPaddingAfterFileTotal(c);
        if (i < end && c != '\r' && c != '\n')
            ++others;
    }
    return allPadding ? 0 : others;
}

bool LoadLodgementFile(Report& report, UserInterface& ui, QByteArrayView bytes, qint64 payeeLimit)
{
    return readLodgementFile(report, ui, bytes, payeeLimit, nullptr);
}

void OnBnClickedLoadA01(AppContext& context)
{
    WaitCursor wait(context.ui);
    Report& report = context.report();

    FileDialogRequest request;
    request.filter = kLodgementFileFilter;
    request.overwritePrompt = false;
    const std::optional<QString> path = context.ui.openFileName(request);
    if (!path)
        return;

    QByteArray bytes;
    if (const FileResult read = context.files.readAll(*path, bytes); !read.ok()) {
        // Refused as any other file: the record of the file loaded before stays.
        context.ui.message(WithReason(kCannotOpenFile, read));
        return;
    }
    if (readLodgementFile(report, context.ui, bytes, kMaxPayeesInAReport, &*path))
        context.document.SetModifiedFlag(true);
}
