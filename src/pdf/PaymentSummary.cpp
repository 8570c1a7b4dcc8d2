/*
 * Builds the values printed on a payee's payment summary and fills PDF forms with them, for one
 * payee or for a run of payees. PreparePaymentSummaryValues works on the card held in a PdfValues:
 * it completes it, formats amounts, name, address, TFN/ABN and dates by payee type, and builds the
 * output file name. GeneratePaymentSummaryPDF fills one form through the type's CNewPDF filler and
 * reports whether the output file exists. GeneratePaymentSummaryPDFs keeps a window of summaries
 * ahead, filling them on other threads, and adds them to the batch in the given order on the
 * calling thread. Both generators set the report's current payee fields as they go, and read its
 * pdf flags.
 */
#include "pdf/PaymentSummary.h"

#include "payees/PayeeFromReport.h"
#include "pdf/BlankForms.h"
#include "pdf/CNewPDF.h"
#include "pdf/CreateTempPDF.h"
#include "pdf/FieldPlans.h"
#include "pdf/PaymentSummaryBatch.h"
#include "platform/FileSystem.h"
#include "platform/UserInterface.h"
#include "report/AppContext.h"
#include "report/FieldHelpers.h"

#include <algorithm>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <system_error>
#include <thread>

namespace
{

// Compared against the report's pdfFilePerPayee and pdfConfirmed flags.
const QString kYes = QStringLiteral("Yes");
// A payer ABN equal to this makes the TFN print as "000 000 000" and a BUS ABN as "00 000 000
// 000".
const QString kZeroAbn = QStringLiteral("00000000000");

// A part of a file name that cannot name another folder or hold a
// character no file name should.
QString safeNamePart(QString part)
{
    // Example: "a/b\tc" becomes "a_b_c", since a tab is in the Other_Control category.
    for (QChar& c : part) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    return part;
}

// A field name other than these five, including an empty one, gives an empty part;
// PaymentSummaryFileStem then collapses the extra underscore it leaves.
QString resolvedField(const QString& field, const CCards& card, const QString& fullName, const Report& report)
{
    if (field == QLatin1String("Payee_Type"))
        return card.payeeType;
    if (field == QLatin1String("TFN"))
        return card.tfn;
    if (field == QLatin1String("Payee_Name"))
        return fullName;
    if (field == QLatin1String("Employee_No"))
        return card.payrollNo;
    if (field == QLatin1String("Year"))
        return report.reportYear;
    return {};
}

QString dateText(const QString& day, const QString& month, const QString& year)
{
    return day + QLatin1Char('/') + month + QLatin1Char('/') + year;
}

QString tfnInGroups(const QString& tfn)
{
    // Example: "123456789" becomes "123 456 789"; it is called only for a TFN of exactly nine
    // characters.
    return tfn.mid(0, 3) + QLatin1Char(' ') + tfn.mid(3, 3) + QLatin1Char(' ') + tfn.mid(6, 3);
}

QString amountCaption(const QString& caption, qint32 amount)
{
    // The caption, then " $", then the amount as IntToString writes it.
    return caption + QStringLiteral(" $") + IntToString(amount);
}

// Every amount as plain text; detailCaptions later replaces some of these for INB and FEI.
AmountTexts amountTexts(const CCards& c)
{
    AmountTexts t;
    t.taxWithheld = IntToString(c.taxWithheld);
    t.gross = IntToString(c.gross);
    t.totalAllow = IntToString(c.totalAllow);
    t.allow1 = IntToString(c.allow1);
    t.allow2 = IntToString(c.allow2);
    t.allow3 = IntToString(c.allow3);
    t.allow4 = IntToString(c.allow4);
    t.lumpA = IntToString(c.lumpA);
    t.lumpB = IntToString(c.lumpB);
    t.lumpD = IntToString(c.lumpD);
    t.lumpE = IntToString(c.lumpE);
    t.lumpEYrMinus2 = IntToString(c.lumpEYrMinus2);
    t.lumpEYrMinus3 = IntToString(c.lumpEYrMinus3);
    t.lumpEPreYrMinus3 = IntToString(c.lumpEPreYrMinus3);
    t.cdep = IntToString(c.cdep);
    t.rfbt = IntToString(c.rfbt);
    t.resc = IntToString(c.resc);
    t.giving = IntToString(c.giving);
    t.unionFees = IntToString(c.unionFees);
    t.exemptForeign = IntToString(c.exemptForeign);
    t.annuity = IntToString(c.annuity);
    t.other1 = IntToString(c.other1);
    t.taxable = IntToString(c.taxable);
    t.taxFree = IntToString(c.taxFree);
    return t;
}

// The details box of INB and FEI: the Lump Sum E accrual lines (the
// second and third both name the second year), union fees and workplace
// giving; INB adds amounts to its allowances and captions two more, FEI
// prints the allowance names alone.
void detailCaptions(PdfValues& values, bool inb)
{
    const CCards& c = values.card;
    AmountTexts& t = values.texts;
    t.lumpEYrMinus2 = amountCaption(QStringLiteral("Accrued in ") + c.spare1, c.lumpEYrMinus2);
    t.lumpEYrMinus3 = amountCaption(QStringLiteral("Accrued in ") + c.spare2, c.lumpEYrMinus3);
    t.lumpEPreYrMinus3 = amountCaption(QStringLiteral("Accrued prior to ") + c.spare2, c.lumpEPreYrMinus3);
    t.unionFees = amountCaption(c.unionName, c.unionFees);
    t.giving = amountCaption(QStringLiteral("Workplace Giving DGR(s)"), c.giving);
    if (!inb) {
        t.allow1 = c.allow1Name;
        t.allow2 = c.allow2Name;
        t.allow3 = c.allow3Name;
        t.allow4 = c.allow4Name;
        return;
    }
    t.allow1 = amountCaption(c.allow1Name, c.allow1);
    t.allow2 = amountCaption(c.allow2Name, c.allow2);
    t.allow3 = amountCaption(c.allow3Name, c.allow3);
    t.allow4 = amountCaption(c.allow4Name, c.allow4);
    t.exemptForeign = amountCaption(QStringLiteral("Exempt foreign employment income"), c.exemptForeign);
    t.annuity = amountCaption(
        QStringLiteral("Deductible amount of the undeducted purchase price of the annuity "), c.annuity);
}

using Filler = void (*)(AppContext&, const PdfValues&, const QString&);

// Null for any type other than these seven: PreparePaymentSummaryValues then stops after the
// common fields, and neither generator fills a form.
Filler fillerOf(const QString& type)
{
    if (type == QLatin1String("INB"))
        return &CNewPDF::FillDataSheetINB;
    if (type == QLatin1String("BUS"))
        return &CNewPDF::FillDataSheetBUS;
    if (type == QLatin1String("ETP"))
        return &CNewPDF::FillDataSheetETP;
    if (type == QLatin1String("FEI"))
        return &CNewPDF::FillDataSheetFEI;
    if (type == QLatin1String("PEN"))
        return &CNewPDF::FillDataSheetPEN;
    if (type == QLatin1String("SLS"))
        return &CNewPDF::FillDataSheetSLS;
    if (type == QLatin1String("DAS"))
        return &CNewPDF::FillDataSheetDAS;
    return nullptr;
}

// The payee of a run's summary made ready (null when the run is not
// confirmed for a file per payee, or the payee is gone: it fills nothing).
// The run's blank forms are read once each.
std::unique_ptr<BatchSummary> readySummary(
    const AppContext& context, qint32 payeeId, const PdfNamePattern& pattern, std::map<int, QByteArray>& blanks)
{
    const Report& report = context.report();
    if (report.pdfFilePerPayee != kYes || report.pdfConfirmed != kYes)
        return nullptr;
    const auto found = report.payees.find(payeeId);
    if (found == report.payees.end())
        return nullptr;
    PdfValues values = PreparePaymentSummaryValues(found->second, report, pattern);
    // A form number of 0 leaves the blank empty. Otherwise blanks caches the bytes by number, so
    // payees sharing a form read it once per run.
    const int number = FormNumber(values.card.payeeType, report.reportYearNumber, values.card.origAmended);
    QByteArray blank;
    if (number != 0) {
        auto known = blanks.find(number);
        if (known == blanks.end())
            known = blanks.emplace(number, BlankForms::bytes(number)).first;
        blank = known->second;
    }
    return std::make_unique<BatchSummary>(context, std::move(values), std::move(blank));
}

// Forms being filled at once: one per core; the run's own thread writes
// the files meanwhile.
size_t formsAtOnce()
{
    // hardware_concurrency may return 0; the max keeps at least two forms in flight. Example: 8
    // cores allow 8 steps ahead.
    return std::max(2u, std::thread::hardware_concurrency());
}

} // namespace

QString PaymentSummaryFileStem(
    const CCards& card, const QString& fullName, const Report& report, const PdfNamePattern& pattern)
{
    // Example: text1 "PS", fields Payee_Name and Year, two empty fields, empty text2 give
    // "PS_NAME_YEAR___"; collapsing and chopping leave "PS_NAME_YEAR".
    QStringList parts;
    parts << pattern.text1;
    for (const QString* field : { &pattern.field1, &pattern.field2, &pattern.field3, &pattern.field4 })
        parts << resolvedField(*field, card, fullName, report);
    parts << pattern.text2;
    for (QString& part : parts)
        part = safeNamePart(part);

    QString stem = parts.join(QLatin1Char('_'));
    // Five passes: a run of up to 32 underscores, typed ones included, becomes one.
    for (int pass = 0; pass < 5; ++pass)
        stem.replace(QStringLiteral("__"), QStringLiteral("_"));
    // After collapsing, at most one underscore can stand at each end, so one chop or remove
    // suffices.
    if (stem.endsWith(QLatin1Char('_')))
        stem.chop(1);
    if (stem.startsWith(QLatin1Char('_')))
        stem.remove(0, 1);
    return stem;
}

QString PaymentSummaryFullName(const CCards& card)
{
    QStringList parts;
    // Empty parts are skipped, so no double spaces appear; a card with no name parts gives an
    // empty name.
    for (const QString* part : { &card.firstName, &card.secName, &card.surname }) {
        if (!part->isEmpty())
            parts << *part;
    }
    return parts.join(QLatin1Char(' '));
}

PdfValues PreparePaymentSummaryValues(const CCards& card, const Report& report, const PdfNamePattern& pattern)
{
    PdfValues values;
    values.card = card;
    // A payee its form never stored prints what that form would store.
    CompleteFromReport(values.card, report.reportYear);
    CCards& c = values.card;
    const QString& type = c.payeeType;
    values.texts = amountTexts(c);
    values.fullName = PaymentSummaryFullName(c);
    values.address = c.suburb + QLatin1Char(' ') + c.state + QLatin1Char(' ') + PostcodeText(c.pCode);
    // A type with no filler keeps only texts, name and address: no file name, no TFN formatting,
    // no dates.
    if (!fillerOf(type))
        return values;

    const bool bus = type == QLatin1String("BUS");
    // The ABN then takes the TFN's place, so it is grouped and masked below by the TFN rules.
    if (bus && c.busPaymentType == QLatin1String("Voluntary Agreement"))
        c.tfn = c.abn;
    // The file name starts with a slash before the stem.
    values.fileName = QLatin1Char('/') + PaymentSummaryFileStem(c, values.fullName, report, pattern);

    const bool zeroPayerAbn = report.payerAbn == kZeroAbn;
    const bool masksAnyTfn
        = bus || type == QLatin1String("ETP") || type == QLatin1String("SLS") || type == QLatin1String("DAS");
    // INB, FEI and PEN mask only a TFN of nine characters.
    const bool nineCharacters = c.tfn.size() == 9;
    // Grouping comes before masking. Example: an INB TFN of eight characters is neither grouped
    // nor masked, even with a zero payer ABN; BUS, ETP, SLS and DAS mask a TFN of any length.
    if (nineCharacters)
        c.tfn = tfnInGroups(c.tfn);
    if (zeroPayerAbn && (masksAnyTfn || nineCharacters))
        c.tfn = QStringLiteral("000 000 000");

    if (bus) {
        c.abn = AbnInGroups(c.abn);
        if (zeroPayerAbn)
            c.abn = QStringLiteral("00 000 000 000");
    }

    const bool paymentDate
        = type == QLatin1String("ETP") || type == QLatin1String("SLS") || type == QLatin1String("DAS");
    // ETP, SLS and DAS print one payment date in date3. Other types print a start date in date1
    // and an end date in date2.
    if (paymentDate) {
        values.date3 = dateText(c.paymentDay, c.paymentMonth, c.paymentYear);
    } else {
        values.date1 = dateText(c.startDay, c.startMonth, c.startYear);
        values.date2 = dateText(c.endDay, c.endMonth, c.endYear);
    }

    if (type == QLatin1String("INB") || type == QLatin1String("FEI"))
        detailCaptions(values, type == QLatin1String("INB"));
    // For SLS and DAS, a spare1 of "N/A" prints blank.
    if ((type == QLatin1String("SLS") || type == QLatin1String("DAS")) && c.spare1 == QLatin1String("N/A"))
        c.spare1.clear();
    return values;
}

void GeneratePaymentSummaryPDF(AppContext& context, qint32 payeeId, const PdfNamePattern& pattern)
{
    Report& report = context.report();
    // The current payee is set before any early return, so even a skipped payee becomes current.
    context.currentPayeeKey = payeeId;
    report.currentPayeeId = payeeId;
    if (report.payeeMode == 4)
        return;
    if (!report.payees.count(payeeId))
        return;

    const bool batchMode = report.pdfFilePerPayee == kYes;
    // The dialog runs only outside batch mode; in both modes pdfConfirmed must be Yes afterwards.
    if (!batchMode)
        context.ui.runDialog(QStringLiteral("CGenSinglePay"));
    if (report.pdfConfirmed != kYes)
        return;
    const auto found = report.payees.find(payeeId);
    if (found == report.payees.end())
        return;

    const PdfValues values = PreparePaymentSummaryValues(found->second, report, pattern);
    const QString templatePath = CreateTempPDF(context, values.card.payeeType, values.card.origAmended);
    // pdfTemplateFailed is checked after the template is made and again after filling; a nonzero
    // value ends the call without a message.
    if (report.pdfTemplateFailed != 0)
        return;
    const Filler filler = fillerOf(values.card.payeeType);
    if (!filler)
        return;
    filler(context, values, templatePath);
    if (report.pdfTemplateFailed != 0)
        return;

    if (batchMode) {
        // A batch payee is counted only when the filler left pdfLastOutputFile naming an existing
        // file. Clearing it keeps the next payee from being counted on this one's file.
        if (report.pdfLastOutputFile.isEmpty() || !context.files.exists(report.pdfLastOutputFile)) {
            context.ui.message(kPaymentSummaryNotSaved);
            return;
        }
        ++report.pdfCount;
        report.pdfLastOutputFile.clear();
        return;
    }
    // A single payee is judged by pdfOutputPath, not pdfLastOutputFile.
    context.ui.message(context.files.exists(report.pdfOutputPath) ? kPaymentSummarySaved : kPaymentSummaryNotSaved);
}

void GeneratePaymentSummaryPDFs(
    AppContext& context, const std::vector<qint32>& payeeIds, const PdfNamePattern& pattern, PaymentSummaryBatch& batch)
{
    struct Step {
        qint32 payeeId = 0;
        std::unique_ptr<BatchSummary> summary;
        // Declared after the summary, so that it waits for the fill first.
        std::future<void> filled;
    };
    Report& report = context.report();
    // Touched only by readySummary on this thread, so it needs no lock.
    std::map<int, QByteArray> blanks;
    std::deque<Step> ahead;
    const size_t most = formsAtOnce();
    // The run's first form is filled on this thread, before any other:
    // whatever the form library makes once for all its documents is made
    // before another thread asks for it.
    bool first = true;
    size_t next = 0;
    // Each pass tops the window up to most steps, then takes the front step, so output follows
    // payeeIds order whatever order the fills finish in.
    while (next < payeeIds.size() || !ahead.empty()) {
        while (next < payeeIds.size() && ahead.size() < most) {
            Step step { payeeIds[next], readySummary(context, payeeIds[next], pattern, blanks), {} };
            ++next;
            // Only the first payee with a form is filled here; later ones go to other threads, or
            // to this one when std::async throws.
            if (step.summary && step.summary->hasForm() && first) {
                step.summary->fill();
                first = false;
            } else if (step.summary && step.summary->hasForm()) {
                BatchSummary* summary = step.summary.get();
                try {
                    // std::launch::async runs the fill on a new thread; std::async reports a
                    // failure to start one with std::system_error.
                    step.filled = std::async(std::launch::async, [summary] { summary->fill(); });
                } catch (const std::system_error&) {
                    // No thread to be had: this one fills it.
                    summary->fill();
                }
            }
            ahead.push_back(std::move(step));
        }
        Step step = std::move(ahead.front());
        ahead.pop_front();
        // get waits for the fill and rethrows any exception it ended with.
        if (step.filled.valid())
            step.filled.get();

        const qint32 id = step.payeeId;
        report.printPayeeId = id;
        // These are set for every payee, including one with no summary, before it is skipped.
        report.payeeMode = 0;
        context.currentPayeeKey = id;
        report.currentPayeeId = id;
        if (!step.summary)
            continue;
        step.summary->addTo(context, batch);
        report.pdfLastOutputFile.clear();
        // When the batch says stop, the remaining steps are not added; their fills are waited for
        // below.
        if (!batch.stopped().ok())
            break;
    }
    // The fills still under way end before their summaries go.
    for (Step& step : ahead) {
        // Only steps whose fill went to another thread hold a valid future; the rest were filled
        // here or have nothing to fill.
        if (step.filled.valid())
            step.filled.wait();
    }
}
