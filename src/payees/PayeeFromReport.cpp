#include "payees/PayeeFromReport.h"

#include "payees/PayeeRules.h"
#include "report/ReportYears.h"

AccrualYears LumpSumEAccrualYears(const QString& reportYear)
{
    const std::optional<YearRow> year = YearByText(reportYear);
    if (!year)
        return {};
    return { QString::number(year->number - 2), QString::number(year->number - 3) };
}

void CompleteFromReport(CCards& payee, const QString& reportYear)
{
    const std::optional<PayeeType> type = PayeeTypeFromCode(payee.payeeType);
    if (type != PayeeType::INB && type != PayeeType::FEI)
        return;
    const AccrualYears years = LumpSumEAccrualYears(reportYear);
    if (payee.spare1.isEmpty())
        payee.spare1 = years.minus2;
    if (payee.spare2.isEmpty())
        payee.spare2 = years.minus3;
}
