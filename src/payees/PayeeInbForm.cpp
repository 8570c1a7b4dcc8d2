/*
 * Sets up the INB payee form when it opens. It shows the report year's accrual years and writes
 * them straight into the record's spare1 and spare2, so Save stores whatever is on screen. It also
 * fills the year's income types and the two name lists from the preferences, and shows a blank FBT
 * exempt value as "-". The FBT exempt list stays hidden in years that do not ask s57A.
 */
#include "payees/PayeeInbForm.h"

#include "payees/PayeeFromReport.h"
#include "payees/PayeeTypeInb.h"
#include "report/AppContext.h"

PayeeInbForm::PayeeInbForm(AppContext& context)
    : PayeeFormFrame(context, kInbType)
{
}

void PayeeInbForm::OnInitDialog()
{
    // The base runs first, so the assignments below have the last word on the fields they set.
    PayeeFormFrame::OnInitDialog();
    const Report& report = m_context.report();
    const AccrualYears years = LumpSumEAccrualYears(report.reportYear);
    accruedYearMinus2 = years.minus2;
    // accruedPriorTo shows the same year as minus3, for example "2015" for report year "2018".
    accruedYearMinus3 = accruedPriorTo = years.minus3;
    // The stored accrual years are never read back: Save stores what is shown.
    values.spare1 = accruedYearMinus2;
    values.spare2 = accruedYearMinus3;

    incomeTypes = InbIncomeTypes(report.reportYearNumber);
    s57AVisible = InbAsksS57A(report.reportYearNumber);
    allowanceNames.clear();
    for (const QString& name : m_context.prefs.allowanceNames)
        allowanceNames << name;
    organisationNames.clear();
    for (const QString& name : m_context.prefs.organisationNames)
        organisationNames << name;

    if (adding()) {
        // A new payee starts at the first income type of the year, which needs a non-empty list.
        values.incomeType = incomeTypes.first();
        values.fbtExempt = QStringLiteral("-");
    } else if (values.fbtExempt.isEmpty() || values.fbtExempt == QLatin1String(" ")) {
        // An edited payee whose FBT exempt is empty or " " shows "-", the list's entry for a blank
        // value.
        values.fbtExempt = QStringLiteral("-");
    }
}

// Before the s57A years its list is hidden and the rules store " ".
bool PayeeInbForm::listHidden(QString CCards::*member) const
{
    return member == &CCards::fbtExempt && !s57AVisible;
}

void PayeeInbForm::OnBnClickedAllZero()
{
    // This writes the edits' texts rather than the record, so each of the five amounts reads as 0
    // like a typed value.
    for (qint32 CCards::*m :
        { &CCards::rfbt, &CCards::resc, &CCards::exemptForeign, &CCards::giving, &CCards::annuity })
        numberText(m) = QStringLiteral("0");
}

QStringList InbTfnChoices()
{
    return { QStringLiteral(" "), QStringLiteral("000 000 000"), QStringLiteral("111 111 111"),
        QStringLiteral("333 333 333"), QStringLiteral("444 444 444") };
}

