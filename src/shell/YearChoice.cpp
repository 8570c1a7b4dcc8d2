/*
 * Drives the Choose Year and Change Year dialogs over the context's report. Choose Year's OK
 * stores the picked year's text, number and prior year and sets or clears the 2012 mode. Change
 * Year puts the old year number in yearChanged, clears the year and runs Choose Year. It then
 * moves every payee to the new year, or puts a year back. yearChanged is the state the two share:
 * Choose Year opens on the year it holds, and resets it to 0 on OK.
 */
#include "shell/YearChoice.h"

#include "payees/PayeeFromReport.h"
#include "platform/UserInterface.h"
#include "report/AppContext.h"

QStringList YearListItems()
{
    // Every year of the table: the years after 2018 take the 2018 layouts.
    QStringList items;
    // Sixteen entries, 2012 to 2027 inclusive.
    for (int year = 2012; year <= 2027; ++year)
        items << QString::number(year);
    return items;
}

bool CDateSet1Logic::listEnabled() const
{
    return m_context.report().reportYear.isEmpty();
}

QString CDateSet1Logic::initialSelection() const
{
    const Report& report = m_context.report();
    if (!report.reportYear.isEmpty())
        return report.reportYear;
    // yearChanged is above 0 while Change Year runs this dialog, so the list opens on the year
    // being changed; a number the table lacks opens with no selection.
    if (report.yearChanged > 0)
        if (const auto row = YearByNumber(report.reportYearNumber))
            return row->text;
    return {};
}

bool CDateSet1Logic::OnBnClickedOk(const QString& listText)
{
    Report& report = m_context.report();
    if (listText.isEmpty()) {
        m_context.ui.message(kSelectYearMessage);
        return false;
    }
    report.reportYear = listText;
    if (const auto row = YearByText(listText)) {
        report.reportYearNumber = row->number;
        report.priorYear = row->prior;
        if (row->number == 2012) {
            m_context.ui.message(kYear2012Note);
            report.year2012Mode = 1;
        }
    }
    // A text the table lacks is still stored, keeping the old number and prior year; any text but
    // "2012" clears the 2012 mode.
    if (report.reportYear != QLatin1String("2012"))
        report.year2012Mode = 0;
    // Back at 0, this tells Change Year that a year was confirmed.
    report.yearChanged = 0;
    m_context.document.SetModifiedFlag();
    return true;
}

void ChangeYearLogic::OnInitDialog()
{
    m_context.report().yearChanged = 0;
}

void ChangeYearLogic::OnBnClickedOk()
{
    Report& report = m_context.report();
    const QString oldYear = report.reportYear;
    const QString oldPrior = report.priorYear;
    report.yearChanged = report.reportYearNumber;
    // With the year empty, Choose Year's list is enabled and opens on the number held in
    // yearChanged.
    report.reportYear.clear();

    WaitCursor wait(m_context.ui);
    // Only an OK of Choose Year moves the payees: a report that held no year
    // number starts the change at 0, and a Cancel must not read as a choice.
    const bool chosen = m_context.ui.runDialog(QStringLiteral("CDateSet1")) == 1;

    if (chosen && report.yearChanged == 0) {
        m_context.document.SetModifiedFlag();
        MovePayeesToReportYear(m_context);
        m_context.document.SetModifiedFlag();
        report.payeesChecked = 0;
    } else if (const auto row = YearByNumber(report.reportYearNumber)) {
        report.reportYear = row->text;
        report.priorYear = row->prior;
        report.year2012Mode = row->number == 2012 ? 1 : 0;
    } else {
        // A year outside the table: put back exactly what was there rather
        // than leave the report without a year.
        report.reportYear = oldYear;
        report.priorYear = oldPrior;
    }
    report.yearChanged = 0;
}

void MovePayeesToReportYear(AppContext& context)
{
    Report& report = context.report();
    const QString endYear = QString::number(report.reportYearNumber);
    // For a report year of 2024 the period set below runs from 01/07/2023 to 30/06/2024.
    const QString startYear = QString::number(report.reportYearNumber - 1);
    for (auto& [id, card] : report.payees) {
        card.checked = QStringLiteral("No");
        const QString& type = card.payeeType;
        if (type == QLatin1String("INB") || type == QLatin1String("BUS") || type == QLatin1String("PEN")
            || type == QLatin1String("FEI")) {
            card.startDay = QStringLiteral("01");
            card.startMonth = QStringLiteral("07");
            card.startYear = startYear;
            card.endDay = QStringLiteral("30");
            card.endMonth = QStringLiteral("06");
            card.endYear = endYear;
        }
        // Every payee, of whatever type, is passed on with the new year's text.
        MoveToReportYear(card, report.reportYear);
    }
}
