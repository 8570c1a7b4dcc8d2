// A lodgement file from anywhere, loaded into a report that already holds a
// payee and the record of a file loaded before: a refused file, whatever
// refused it, leaves the whole report as it was; a loaded one adds
// payees beside the one there, never over it, each under its own key, and
// the report still saves and reads back whole. The payees counted before
// the load are those it adds: with one place too few left the file is
// refused and the report stays as it was; with just enough it loads alike.
// A loaded file given a second payer after its own is refused. A loaded
// file holds nothing but padding after its FILE-TOTAL record (blanks, NULs,
// end-of-file marks and line ends); more padding there loads the same
// report, and a character more is refused, the report as it was. An INB or
// FEI payee loaded holds the Lump Sum E accrual years of the file's year,
// which no record carries.
#include "FuzzSupport.h"

#include "lodgement/LodgementLayouts.h"
#include "lodgement_import/LoaderFrame.h"
#include "lodgement_import/LodgementReader.h"
#include "report/CSumbridge1Doc.h"
#include "report/Report.h"

#include <algorithm>
#include <type_traits>

namespace
{

// The file's whole records with a second payer after the first: its
// IDENTITY, of another branch, and SOFTWARE again, then its payee records
// again, and FILE-TOTAL counting every record.
QByteArray withSecondPayer(const QByteArray& text)
{
    const qsizetype records = text.size() / 628;
    const QByteArray payees = text.mid(5 * 628, (records - 6) * 628);
    QByteArray identity = text.mid(3 * 628, 628);
    const FieldLayout& branchField = loadfield::writerField(kIdentityLayout, "payer branch number");
    const qsizetype branch = branchField.position - 1 + branchField.width - 1;
    identity[branch] = identity[branch] == '9' ? '8' : '9';
    const qsizetype total = 5 + 2 * (payees.size() / 628) + 2 + 1;
    QByteArray fileTotal = "628FILE-TOTAL" + QByteArray::number(total).rightJustified(8, '0');
    fileTotal.append(628 - fileTotal.size(), ' ');
    return text.left(5 * 628) + payees + identity + text.mid(4 * 628, 628) + payees + fileTotal;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    Report report;
    report.reportYear = QStringLiteral("2019");
    CCards held;
    held.payeeId = 7;
    held.payeeType = QStringLiteral("INB");
    held.surname = QStringLiteral("HELD");
    report.payees[7] = held;
    report.importVersion = 120;
    report.importFileTotal = 9;
    report.importedCount = 3;
    report.origVersion = QStringLiteral("0120");
    const Report before = report;

    FuzzUi ui;
    const bool loaded = LoadLodgementFile(report, ui, bytes);
    if (!loaded) {
        FUZZ_CHECK(report == before, QStringLiteral("a refused file changed the report: %1").arg(ui.texts.join(u'|')));
        return 0;
    }
    FUZZ_CHECK(report.payees.at(7) == held, QStringLiteral("a loaded file wrote over a payee"));
    const qsizetype lineFeed = bytes.indexOf('\n');
    const QByteArray text = lineFeed < 0 ? bytes : bytes.left(lineFeed);
    if (text.size() >= 6 * 628 && text.mid(3 * 628 + 3, 8) == "IDENTITY") {
        Report twoPayers = before;
        FuzzUi twoPayersUi;
        FUZZ_CHECK(!LoadLodgementFile(twoPayers, twoPayersUi, withSecondPayer(text)),
            QStringLiteral("a file of two payers loaded"));
        FUZZ_CHECK(twoPayers == before, QStringLiteral("a file of two payers changed the report"));
    }
    qsizetype fileTotalEnd = -1;
    bool fileTotalWhole = false;
    for (qsizetype start = 0; start < text.size() && fileTotalEnd < 0; start += 628)
        if (text.mid(start + 3, 10) == "FILE-TOTAL") {
            fileTotalEnd = qMin(start + 628, text.size());
            fileTotalWhole = fileTotalEnd == start + 628;
        }
    FUZZ_CHECK(fileTotalEnd >= 0, QStringLiteral("a file without FILE-TOTAL loaded"));
    const QByteArray after = bytes.mid(fileTotalEnd);
    const auto padding = [](char c) { return c == ' ' || c == '\0' || c == '\x1A' || c == '\r' || c == '\n'; };
    FUZZ_CHECK(std::all_of(after.begin(), after.end(), padding),
        QStringLiteral("a file with other characters than padding after FILE-TOTAL loaded"));
    // Padding of every kind, as much of it as the input's size says; a
    // FILE-TOTAL record cut short at the end would take it in.
    if (fileTotalWhole) {
        static const char kPadding[] = { ' ', '\0', '\x1A', '\r', '\n' };
        QByteArray padded = bytes;
        for (size_t i = 0; i < 1 + size % 600; ++i)
            padded += kPadding[(size / 5 + i * i) % 5];
        Report withPadding = before;
        FuzzUi withPaddingUi;
        FUZZ_CHECK(LoadLodgementFile(withPadding, withPaddingUi, padded) && withPadding == report
                && withPaddingUi.texts == ui.texts,
            QStringLiteral("a file padded after FILE-TOTAL loaded otherwise: %1").arg(withPaddingUi.texts.join(u'|')));
    }
    Report withMore = before;
    FuzzUi withMoreUi;
    FUZZ_CHECK(!LoadLodgementFile(withMore, withMoreUi, bytes + "\r\nx") && withMore == before,
        QStringLiteral("a file with a line after FILE-TOTAL loaded, or changed the report"));

    const qint64 holding = qint64(report.payees.size());
    if (holding > 1) {
        Report tooSmall = before;
        FuzzUi tooSmallUi;
        FUZZ_CHECK(!LoadLodgementFile(tooSmall, tooSmallUi, bytes, holding - 1) && tooSmall == before,
            QStringLiteral("%1 payees loaded with room for one less").arg(holding - 1));
        Report enough = before;
        FuzzUi enoughUi;
        FUZZ_CHECK(LoadLodgementFile(enough, enoughUi, bytes, holding) && enough.payees == report.payees,
            QStringLiteral("%1 payees did not load with room for them").arg(holding - 1));
    }
    for (const auto& [id, payee] : report.payees) {
        FUZZ_CHECK(payee.payeeId == id, QStringLiteral("payee %1 is stored under key %2").arg(payee.payeeId).arg(id));
        // Control characters are loaded as blanks.
        const qint32 key = id;
        if (key != 7)
            visitCardMembers(payee, [key](const auto& member) {
                if constexpr (std::is_same_v<std::decay_t<decltype(member)>, QString>) {
                    for (const QChar c : member)
                        FUZZ_CHECK(c.unicode() >= 0x20, QStringLiteral("payee %1 holds a control character").arg(key));
                }
            });
        // No record carries the Lump Sum E accrual years: an INB or FEI
        // payee loaded holds those of the file's year, as its form would.
        if (key != 7 && (payee.payeeType == u"INB" || payee.payeeType == u"FEI")) {
            const int year = report.reportYear.toInt();
            FUZZ_CHECK(payee.spare1 == QString::number(year - 2) && payee.spare2 == QString::number(year - 3),
                QStringLiteral("payee %1 of %2 holds the accrual years '%3' and '%4'")
                    .arg(key)
                    .arg(report.reportYear, payee.spare1, payee.spare2));
        }
    }
    // At most one payee per 628-character record of the text.
    FUZZ_CHECK(report.payees.size() <= 1 + size_t(bytes.size()) / 628 + 1, QString::number(report.payees.size()));

    const QByteArray saved = StoreReport(report);
    FuzzUi reread;
    Report back;
    FUZZ_CHECK(LoadReport(saved, back, reread) == ReportRead::Whole, reread.texts.join(u'|'));
    FUZZ_CHECK(back.payees == report.payees, QStringLiteral("the loaded payees do not save and read back"));
    return 0;
}
