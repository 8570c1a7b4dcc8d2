/*
 * Builds, for each payment summary form, the list of PDF field names and values to fill from the
 * card's PdfValues and the Report. Each Plan function makes a PlanBuilder with the "Print Zero"
 * setting and adds, through commonFields, the header fields all forms share. It then adds its own
 * dates, amounts and markers, and takes the plan at the end. Amounts go through the builder, which
 * drops those the setting hides; dates, names and codes are set whatever the setting. SLS and DAS
 * share one plan.
 */
#include "pdf/FieldPlans.h"

#include "pdf/PdfValues.h"
#include "report/Report.h"

#include <array>
#include <utility>

namespace {

const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No");
const QString kMarked = QStringLiteral("X");

// Collects name/value pairs in the order they are set. take() moves the plan out, so it is called
// once, when the plan is done.
class PlanBuilder {
public:
    PlanBuilder(const QString& printZero)
        : m_printZero(printZero)
    {
    }

    void set(const QString& name, const QString& value) { m_plan.push_back({ name, value }); }

    // Under "Yes" every amount prints, 0 as "0"; under "No" only amounts
    // above 0; with any other value none.
    bool amountShown(qint32 amount) const { return m_printZero == kYes || (m_printZero == kNo && amount > 0); }

    void amount(const QString& name, const QString& text, qint32 amount)
    {
        if (amountShown(amount))
            set(name, text);
    }

    const QString& printZero() const { return m_printZero; }
    FieldPlan take() { return std::move(m_plan); }

private:
    QString m_printZero;
    FieldPlan m_plan;
};

// Only INB, FEI and BUS change what commonFields and detailsBox do; the other values take the
// shared paths.
enum class Form { INB, FEI, BUS, ETP, PEN, SLS };

void commonFields(PlanBuilder& plan, const PdfValues& values, const Report& report, Form form)
{
    const CCards& card = values.card;
    const QString payerAbn = AbnInGroups(report.payerAbn);
    plan.set(QStringLiteral("PayerName1"), report.payerName);
    plan.set(QStringLiteral("PayerABN1"), payerAbn);
    plan.set(QStringLiteral("Year1"), report.reportYear);
    // A payer without an ABN of its own (the "00" placeholder) has no branch.
    const bool noBranch = form == Form::INB && payerAbn.startsWith(QLatin1String("00"));
    // Only INB uses noBranch. The test reads the grouped ABN, whose first two characters are those
    // of the ABN as held; other forms print the report's branch as it is.
    plan.set(QStringLiteral("Branch1"), noBranch ? QStringLiteral("000") : report.payerBranch);
    plan.set(QStringLiteral("Authorised1"), report.payerContact);
    plan.set(QStringLiteral("Date1"), report.declarationDate);
    plan.set(QStringLiteral("Name1"), values.fullName);
    plan.set(QStringLiteral("Name2"), card.addLine1);
    // With a second address line the block runs Name1 to Name5. Without it, values.address and the
    // country move up to Name3 and Name4.
    if (!card.addLine2.isEmpty()) {
        plan.set(QStringLiteral("Name3"), card.addLine2);
        plan.set(QStringLiteral("Name4"), values.address);
        plan.set(QStringLiteral("Name5"), card.country);
    } else {
        plan.set(QStringLiteral("Name3"), values.address);
        plan.set(QStringLiteral("Name4"), card.country);
    }
    // A BUS voluntary agreement prints no TFN; PlanBUS prints the card's ABN in ABN1 instead.
    if (form != Form::BUS || card.busPaymentType != QLatin1String("Voluntary Agreement"))
        plan.set(QStringLiteral("TFN1"), card.tfn);
    plan.amount(QStringLiteral("Tax1"), values.texts.taxWithheld, card.taxWithheld);
}

void periodFields(PlanBuilder& plan, const PdfValues& values)
{
    plan.set(QStringLiteral("FromDate"), values.date1);
    plan.set(QStringLiteral("ToDate"), values.date2);
}

// The exempt-from-FBT markers exist from 2017; under "No" they follow the
// reportable fringe benefits amount.
void fbtMarkers(PlanBuilder& plan, const PdfValues& values, const Report& report)
{
    if (report.reportYearNumber <= 2016)
        return;
    // Under "Yes" the markers print even with no fringe benefits. An fbtExempt other than "Y" or
    // "N" marks neither box.
    const bool shown = plan.printZero() == kYes || (plan.printZero() == kNo && values.card.rfbt > 0);
    if (!shown)
        return;
    if (values.card.fbtExempt == QLatin1String("Y"))
        plan.set(QStringLiteral("RFBTYes"), kMarked);
    if (values.card.fbtExempt == QLatin1String("N"))
        plan.set(QStringLiteral("RFBTNo"), kMarked);
}

void lumpSumELines(PlanBuilder& plan, const PdfValues& values)
{
    // Lump Sum E details print only for an amount above 0, whatever "Print Zero" says.
    if (values.card.lumpE <= 0)
        return;
    plan.set(QStringLiteral("Title1"), QStringLiteral("Details of Lump Sum E:"));
    plan.set(QStringLiteral("Detail1"), values.texts.lumpEYrMinus2);
    plan.set(QStringLiteral("Detail2"), values.texts.lumpEYrMinus3);
    plan.set(QStringLiteral("Detail3"), values.texts.lumpEPreYrMinus3);
}

// The details box: a column of titles "Title2".."Title6" and one of detail
// lines "Detail5".."Detail9", each filled from its own cursor.
void detailsBox(PlanBuilder& plan, const PdfValues& values, Form form)
{
    const CCards& card = values.card;
    const AmountTexts& texts = values.texts;
    int title = 2;
    int detail = 5;
    auto titleField = [](int n) { return QStringLiteral("Title%1").arg(n); };
    auto detailField = [](int n) { return QStringLiteral("Detail%1").arg(n); };

    // FEI prints the allowance names alone and never has a total, so a
    // named allowance is what brings the lines.
    const bool allowances = form == Form::FEI
        ? !(texts.allow1.isEmpty() && texts.allow2.isEmpty() && texts.allow3.isEmpty() && texts.allow4.isEmpty())
        : card.totalAllow > 0;
    // Once the block shows, allow1 always takes the first detail line. The other three follow only
    // when shown, so the detail cursor ends just past the last one printed.
    if (allowances) {
        plan.set(titleField(title++), QStringLiteral("Allowances:"));
        plan.set(detailField(detail++), texts.allow1);
        const std::array<std::pair<qint32, const QString*>, 3> more
            = { { { card.allow2, &texts.allow2 }, { card.allow3, &texts.allow3 }, { card.allow4, &texts.allow4 } } };
        for (const auto& [amount, text] : more) {
            const bool shown = form == Form::FEI ? !text->isEmpty() : amount > 0;
            if (shown)
                plan.set(detailField(detail++), *text);
        }
    }
    // "Deductions:" takes the current title without moving the cursor, then the cursors jump. With
    // no allowances, Title2 is "Deductions:", union fees go in Detail5 and giving in Title3. With
    // two allowance lines (title 3, detail 7), Title3 is "Deductions:", union fees go in Detail9
    // and giving in Title4.
    if (card.unionFees > 0) {
        plan.set(titleField(title), QStringLiteral("Deductions:"));
        if (title == 2) {
            title = 3;
            detail = 5;
        } else if (title == 3) {
            title = 4;
            detail = 9;
        }
        plan.set(detailField(detail), texts.unionFees);
    }
    if (card.giving > 0)
        plan.set(titleField(title++), texts.giving);
    // FEI stops here, so it never prints exempt foreign income or an annuity line.
    if (form == Form::FEI)
        return;
    if (card.exemptForeign > 0)
        plan.set(titleField(title++), texts.exemptForeign);
    // The annuity is the last line, so the title cursor is not moved.
    if (card.annuity > 0)
        plan.set(titleField(title), texts.annuity);
}

// Any other income type, an empty one included, gives "S".
QString incomeTypeCode(const QString& incomeType)
{
    if (incomeType == QLatin1String("Non-Super Pension or Annuity"))
        return QStringLiteral("P");
    if (incomeType == QLatin1String("Working Holiday Maker"))
        return QStringLiteral("H");
    return QStringLiteral("S");
}

// Used for both SLS and DAS. There are no period dates, only date3 in "Date", and the death
// benefit codes print as the card gives them.
FieldPlan lumpSumPlan(const PdfValues& values, const Report& report, const QString& printZero)
{
    PlanBuilder plan(printZero);
    const CCards& card = values.card;
    const AmountTexts& texts = values.texts;
    commonFields(plan, values, report, Form::SLS);
    plan.set(QStringLiteral("Date"), values.date3);
    plan.amount(QStringLiteral("TCTaxed"), texts.taxable, card.taxable);
    plan.amount(QStringLiteral("Tax Free"), texts.taxFree, card.taxFree);
    plan.amount(QStringLiteral("TCUntaxed"), texts.other1, card.other1);
    plan.set(QStringLiteral("Code1"), card.deathBenefit());
    plan.set(QStringLiteral("Tax Offset"), card.deathBenefitRecipient());
    return plan.take();
}

} // namespace

QString AbnInGroups(const QString& abn)
{
    // Only an 11-character ABN is grouped 2-3-3-3, so "12345678901" becomes "12 345 678 901"; any
    // other length comes back as given.
    if (abn.size() != 11)
        return abn;
    return abn.mid(0, 2) + QLatin1Char(' ') + abn.mid(2, 3) + QLatin1Char(' ') + abn.mid(5, 3) + QLatin1Char(' ')
        + abn.mid(8, 3);
}

FieldPlan PlanINB(const PdfValues& values, const Report& report, const QString& printZero)
{
    PlanBuilder plan(printZero);
    const CCards& card = values.card;
    const AmountTexts& texts = values.texts;
    commonFields(plan, values, report, Form::INB);
    periodFields(plan, values);
    plan.amount(QStringLiteral("Gross1"), texts.gross, card.gross);
    plan.amount(QStringLiteral("CDEP1"), texts.cdep, card.cdep);
    plan.amount(QStringLiteral("RFBT1"), texts.rfbt, card.rfbt);
    fbtMarkers(plan, values, report);
    plan.amount(QStringLiteral("RESC1"), texts.resc, card.resc);
    plan.amount(QStringLiteral("TotalAllow1"), texts.totalAllow, card.totalAllow);
    plan.amount(QStringLiteral("LumpA1"), texts.lumpA, card.lumpA);
    plan.amount(QStringLiteral("LumpB1"), texts.lumpB, card.lumpB);
    plan.amount(QStringLiteral("LumpD1"), texts.lumpD, card.lumpD);
    plan.amount(QStringLiteral("LumpE1"), texts.lumpE, card.lumpE);
    // The income type code prints only on reports from 2017 on.
    if (report.reportYearNumber > 2016)
        plan.set(QStringLiteral("IncomeType"), incomeTypeCode(card.incomeType));
    plan.set(QStringLiteral("LumpAType"), card.lumpAType);
    lumpSumELines(plan, values);
    detailsBox(plan, values, Form::INB);
    return plan.take();
}

FieldPlan PlanFEI(const PdfValues& values, const Report& report, const QString& printZero)
{
    PlanBuilder plan(printZero);
    const CCards& card = values.card;
    const AmountTexts& texts = values.texts;
    commonFields(plan, values, report, Form::FEI);
    periodFields(plan, values);
    plan.amount(QStringLiteral("Gross1"), texts.gross, card.gross);
    // GType goes with the gross amount: it prints only when that amount does, "J" for JPDA income
    // and "F" otherwise.
    if (plan.amountShown(card.gross)) {
        const bool jpda = card.incomeType == QLatin1String("JPDA Income");
        plan.set(QStringLiteral("GType"), jpda ? QStringLiteral("J") : QStringLiteral("F"));
    }
    // The text comes from the cdep slot of the amount texts, while foreignTaxPaid() decides
    // whether it shows.
    plan.amount(QStringLiteral("FTax2"), texts.cdep, card.foreignTaxPaid());
    plan.amount(QStringLiteral("RFBT1"), texts.rfbt, card.rfbt);
    fbtMarkers(plan, values, report);
    plan.amount(QStringLiteral("RESC1"), texts.resc, card.resc);
    plan.amount(QStringLiteral("LumpA1"), texts.lumpA, card.lumpA);
    plan.amount(QStringLiteral("LumpD1"), texts.lumpD, card.lumpD);
    plan.amount(QStringLiteral("LumpE1"), texts.lumpE, card.lumpE);
    // LumpAType and the Lump E lines print whatever the setting, LumpAType even with no Lump A
    // amount.
    plan.set(QStringLiteral("LumpAType"), card.lumpAType);
    lumpSumELines(plan, values);
    detailsBox(plan, values, Form::FEI);
    return plan.take();
}

FieldPlan PlanBUS(const PdfValues& values, const Report& report, const QString& printZero)
{
    PlanBuilder plan(printZero);
    const CCards& card = values.card;
    commonFields(plan, values, report, Form::BUS);
    periodFields(plan, values);
    // ABN1 is set only for a voluntary agreement, matching the TFN1 that commonFields leaves out
    // for it.
    if (card.busPaymentType == QLatin1String("Voluntary Agreement"))
        plan.set(QStringLiteral("ABN1"), card.abn);
    plan.amount(QStringLiteral("Gross1"), values.texts.gross, card.gross);
    plan.amount(QStringLiteral("RESC1"), values.texts.resc, card.resc);
    plan.set(QStringLiteral("PaymentType"), card.busPaymentType);
    return plan.take();
}

FieldPlan PlanETP(const PdfValues& values, const Report& report, const QString& printZero)
{
    PlanBuilder plan(printZero);
    const CCards& card = values.card;
    commonFields(plan, values, report, Form::ETP);
    // ETP has a single date, date3, printed in FromDate, and no ToDate.
    plan.set(QStringLiteral("FromDate"), values.date3);
    plan.amount(QStringLiteral("Taxable1"), values.texts.taxable, card.taxable);
    plan.amount(QStringLiteral("TaxFree1"), values.texts.taxFree, card.taxFree);
    plan.set(QStringLiteral("Code1"), card.etpPaymentType);
    return plan.take();
}

FieldPlan PlanPEN(const PdfValues& values, const Report& report, const QString& printZero)
{
    PlanBuilder plan(printZero);
    const CCards& card = values.card;
    const AmountTexts& texts = values.texts;
    commonFields(plan, values, report, Form::PEN);
    periodFields(plan, values);
    // Each amount's text is taken from a general slot of the amount texts (gross, cdep, allow1,
    // allow2, lumpA, lumpB, lumpD), while the card's own accessor decides whether it shows.
    plan.amount(QStringLiteral("TCTaxed"), texts.gross, card.taxedElement());
    plan.amount(QStringLiteral("TCUntaxed"), texts.cdep, card.untaxedElement());
    plan.amount(QStringLiteral("Tax Free"), texts.allow1, card.taxFreeComponent());
    plan.amount(QStringLiteral("Tax Offset"), texts.allow2, card.taxOffset());
    plan.amount(QStringLiteral("LSTaxed"), texts.lumpA, card.arrearsTaxedElement());
    plan.amount(QStringLiteral("LSUntaxed"), texts.lumpB, card.arrearsUntaxedElement());
    plan.amount(QStringLiteral("LSTaxFree"), texts.lumpD, card.arrearsTaxFree());
    // The reversionary markers exist from 2018, whatever "Print Zero" says.
    if (report.reportYearNumber > 2017) {
        if (card.reversionaryIndicator() == QLatin1String("Y"))
            plan.set(QStringLiteral("DBRISYes"), kMarked);
        if (card.reversionaryIndicator() == QLatin1String("N"))
            plan.set(QStringLiteral("DBRISNo"), kMarked);
    }
    return plan.take();
}

FieldPlan PlanSLS(const PdfValues& values, const Report& report, const QString& printZero)
{
    return lumpSumPlan(values, report, printZero);
}

// DAS gets exactly the plan SLS gets.
FieldPlan PlanDAS(const PdfValues& values, const Report& report, const QString& printZero)
{
    return lumpSumPlan(values, report, printZero);
}
