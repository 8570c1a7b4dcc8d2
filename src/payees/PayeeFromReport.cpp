#include "payees/PayeeFromReport.h"

#include "payees/PayeeRules.h"
#include "report/ReportYears.h"

namespace
{

// Hands `take` each member the payee's form takes from the report year,
// with the value the form shows; none for a type that takes nothing.
template <typename Take> void eachTakenFromReport(CCards& payee, const QString& reportYear, Take take)
{
    const std::optional<PayeeType> type = PayeeTypeFromCode(payee.payeeType);
    if (type != PayeeType::INB && type != PayeeType::FEI)
        return;
    const AccrualYears years = LumpSumEAccrualYears(reportYear);
    take(payee.spare1, years.minus2);
    take(payee.spare2, years.minus3);
}

} // namespace

AccrualYears LumpSumEAccrualYears(const QString& reportYear)
{
    const std::optional<YearRow> year = YearByText(reportYear);
    if (!year)
        return {};
    return { QString::number(year->number - 2), QString::number(year->number - 3) };
}

void CompleteFromReport(CCards& payee, const QString& reportYear)
{
    eachTakenFromReport(payee, reportYear, [](QString& held, const QString& shown) {
        if (held.isEmpty())
            held = shown;
    });
}

void MoveToReportYear(CCards& payee, const QString& reportYear)
{
    eachTakenFromReport(payee, reportYear, [](QString& held, const QString& shown) { held = shown; });
}
