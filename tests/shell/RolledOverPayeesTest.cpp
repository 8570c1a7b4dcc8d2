// Change Year on a report whose payees came in each way a payee comes in:
// every payee ends as its own form, opened in the new year and saved with
// nothing changed, would store it, and its payment summary names the new
// year's Lump Sum E accrual years.
#include "checks/FormAndCheckKit.h"
#include "lodgement/LodgementWriter.h"
#include "lodgement_import/LodgementFixtures.h"
#include "lodgement_import/LodgementReader.h"
#include "payees/StoredPayeeKit.h"
#include "pdf/PaymentSummary.h"
#include "shell/YearChoice.h"
#include "transfer/TabDelimitedExport.h"
#include "transfer/TabDelimitedImport.h"
#include "transfer/TabLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace
{

const char* const kTypes[] = { "INB", "FEI", "BUS", "ETP", "PEN", "SLS", "DAS" };

bool isOneOf(const QString& type, std::initializer_list<const char*> types)
{
    for (const char* t : types) {
        if (type == QLatin1String(t))
            return true;
    }
    return false;
}

bool takesAccrualYears(const QString& type)
{
    return isOneOf(type, { "INB", "FEI" });
}

bool hasAPeriod(const QString& type)
{
    return isOneOf(type, { "INB", "FEI", "BUS", "PEN" });
}

// A payee of the type that its form saves as it stands in report year 2025:
// paid from 01/07/2024 to 30/06/2025, or on 30/06/2025.
CCards payee2025(qint32 id, const char* type)
{
    CCards c = storedPayee(id, type);
    if (hasAPeriod(c.payeeType)) {
        c.startYear = QStringLiteral("2024");
        c.endYear = QStringLiteral("2025");
    } else {
        c.paymentYear = QStringLiteral("2025");
    }
    return c;
}

CCards withLumpSumE(CCards c)
{
    c.lumpE = 1300;
    c.lumpEYrMinus2 = 300;
    c.lumpEYrMinus3 = 400;
    c.lumpEPreYrMinus3 = 600;
    return c;
}

// The report's payees: one of each type, INB and FEI with a Lump Sum E and
// its accruals, then an INB and an FEI payee without one.
std::vector<CCards> payees2025()
{
    std::vector<CCards> all;
    for (const char* type : kTypes) {
        const CCards c = payee2025(qint32(all.size() + 1), type);
        all.push_back(takesAccrualYears(c.payeeType) ? withLumpSumE(c) : c);
    }
    for (const char* type : { "INB", "FEI" })
        all.push_back(payee2025(qint32(all.size() + 1), type));
    return all;
}

// The payee as a change to `year` leaves it: unchecked, the whole year its
// period, the accrual years of INB and FEI the year's; nothing else.
CCards movedTo(CCards c, int year)
{
    c.checked = QStringLiteral("No");
    if (hasAPeriod(c.payeeType)) {
        c.startDay = QStringLiteral("01");
        c.startMonth = QStringLiteral("07");
        c.startYear = QString::number(year - 1);
        c.endDay = QStringLiteral("30");
        c.endMonth = QStringLiteral("06");
        c.endYear = QString::number(year);
    }
    if (takesAccrualYears(c.payeeType)) {
        c.spare1 = QString::number(year - 2);
        c.spare2 = QString::number(year - 3);
    }
    return c;
}

// The Lump Sum E lines of the payee's payment summary in this report.
std::string accrualLines(const CCards& payee, const Report& report)
{
    const AmountTexts t = PreparePaymentSummaryValues(payee, report, PdfNamePattern()).texts;
    return QStringList({ t.lumpEYrMinus2, t.lumpEYrMinus3, t.lumpEPreYrMinus3 }).join(u'|').toStdString();
}

std::string accrualLinesOf(int year, const CCards& c)
{
    const QString minus2 = QString::number(year - 2);
    const QString minus3 = QString::number(year - 3);
    return QStringList({ QStringLiteral("Accrued in %1 $%2").arg(minus2).arg(c.lumpEYrMinus2),
                           QStringLiteral("Accrued in %1 $%2").arg(minus3).arg(c.lumpEYrMinus3),
                           QStringLiteral("Accrued prior to %1 $%2").arg(minus3).arg(c.lumpEPreYrMinus3) })
        .join(u'|')
        .toStdString();
}

std::string accrualYears(const CCards& c)
{
    return (c.spare1 + u'/' + c.spare2).toStdString();
}

enum class Source { Forms, TabImport, LoadData };

class RolledOverPayees : public ::testing::Test
{
protected:
    RolledOverPayees()
        : context(ui, files)
    {
        ui.onDialog(QStringLiteral("CDateSet1"), [this] {
            return m_choice && CDateSet1Logic(context).OnBnClickedOk(QString::fromLatin1(m_choice)) ? 1 : 0;
        });
    }

    Report& report() { return context.report(); }

    void chooseYear(const char* year) { ASSERT_TRUE(CDateSet1Logic(context).OnBnClickedOk(QString::fromLatin1(year))); }

    // Change Year, with `year` chosen in Choose Year; none: Cancel.
    void changeYear(const char* year)
    {
        m_choice = year;
        ChangeYearLogic change(context);
        change.OnInitDialog();
        change.OnBnClickedOk();
    }

    // Each payee added through its own form's Save.
    void saveThroughTheirForms(const std::vector<CCards>& payees)
    {
        for (const CCards& c : payees) {
            report().payees[c.payeeId] = c;
            const Verdict saved = formVerdict(report(), c.payeeId);
            ASSERT_TRUE(saved.whole) << c.payeeType.toStdString() << " " << saved.said();
            report().payees[c.payeeId] = saved.record;
        }
    }

    // Each type's payees as the export writes them, read by the import.
    void importTabDelimited(const std::vector<CCards>& payees)
    {
        for (const char* type : kTypes) {
            Report written = report();
            written.payees.clear();
            for (const CCards& c : payees) {
                if (c.payeeType == QLatin1String(type))
                    written.payees[c.payeeId] = c;
            }
            const TabLayout& layout = tabLayout(*PayeeTypeFromCode(QString::fromLatin1(type)));
            const QByteArray file = TabDelimitedExportBytes(written, layout);
            ASSERT_EQ(ImportTabDelimitedBytes(context, layout, QStringLiteral("payees.txt"), file),
                int(written.payees.size()))
                << type << ui.texts().join(u'|').toStdString();
        }
    }

    // The payees in the lodgement file the writer makes of them, loaded by
    // Load Data (which numbers them 1, 2, ... in record order). The file
    // carries no accrual amounts: the report is of the lodgement file only,
    // where a Lump Sum E need not be accrued.
    void loadData(const std::vector<CCards>& payees)
    {
        QList<QByteArray> records;
        for (const CCards& c : payees)
            records << buildRecord(payeeRecordLayout(*payeeTypeOf(c.payeeType), 2025), RecordSource { report(), &c });
        ASSERT_TRUE(LoadLodgementFile(report(), ui, fixture::file(records, "2025")));
        report().a01FileOnly = 1;
    }

    // A 2025 report holding the payees, brought in from the source.
    void reportOf2025(Source source)
    {
        ASSERT_NO_FATAL_FAILURE(chooseYear("2025"));
        switch (source) {
        case Source::Forms:
            ASSERT_NO_FATAL_FAILURE(saveThroughTheirForms(payees2025()));
            break;
        case Source::TabImport:
            ASSERT_NO_FATAL_FAILURE(importTabDelimited(payees2025()));
            break;
        case Source::LoadData:
            ASSERT_NO_FATAL_FAILURE(loadData(payees2025()));
            break;
        }
        ASSERT_EQ(report().payees.size(), payees2025().size());
        for (const auto& [id, c] : report().payees) {
            if (takesAccrualYears(c.payeeType)) {
                ASSERT_EQ(accrualYears(c), "2023/2022") << id;
            }
        }
        ui.messages.clear();
    }

    ScriptedUi ui;
    FaultyFileSystem files;
    AppContext context;

private:
    const char* m_choice = nullptr;
};

class RollOver : public RolledOverPayees, public ::testing::WithParamInterface<std::tuple<Source, int>>
{
};

TEST_P(RollOver, EachPayeeIsAsItsFormStoresItInTheNewYear)
{
    const auto [source, year] = GetParam();
    ASSERT_NO_FATAL_FAILURE(reportOf2025(source));
    const PayeeMap before = report().payees;

    changeYear(QString::number(year).toLatin1().constData());
    ASSERT_EQ(report().reportYear.toStdString(), std::to_string(year));
    EXPECT_EQ(ui.texts().join(u'|').toStdString(), "");

    for (const auto& [id, held] : report().payees) {
        const CCards& was = before.at(id);
        SCOPED_TRACE(held.payeeType.toStdString() + " " + std::to_string(id));
        EXPECT_EQ(payeeDifferences(movedTo(was, year), held), "");
        if (takesAccrualYears(held.payeeType)) {
            EXPECT_EQ(accrualYears(held), QStringLiteral("%1/%2").arg(year - 2).arg(year - 3).toStdString());
            EXPECT_EQ(accrualLines(held, report()), accrualLinesOf(year, was));
        }
        // Opened and saved unchanged, the form stores what the payee holds,
        // and Check All agrees. A payment date is the user's to type again.
        expectOneVerdict(report(), id, hasAPeriod(held.payeeType));
    }
}

INSTANTIATE_TEST_SUITE_P(FromEverySource, RollOver,
    ::testing::Combine(
        ::testing::Values(Source::Forms, Source::TabImport, Source::LoadData), ::testing::Values(2026, 2024)),
    [](const auto& info) {
        const Source source = std::get<0>(info.param);
        const std::string from = source == Source::Forms ? "SavedByTheirForms"
            : source == Source::TabImport                ? "TabImported"
                                                         : "LoadedFromALodgementFile";
        return from + "To" + std::to_string(std::get<1>(info.param));
    });

// The printed lines of the report: accruals of 300, 400 and 600.
TEST_F(RolledOverPayees, The2026SummariesPrintThe2026AccrualYears)
{
    ASSERT_NO_FATAL_FAILURE(reportOf2025(Source::Forms));
    changeYear("2026");
    for (const qint32 id : { 1, 2 }) {
        SCOPED_TRACE(id);
        EXPECT_EQ(accrualYears(report().payees.at(id)), "2024/2023");
        EXPECT_EQ(accrualLines(report().payees.at(id), report()),
            "Accrued in 2024 $300|Accrued in 2023 $400|Accrued prior to 2023 $600");
    }
}

// A year the program does not know (no list offers one): the forms show no
// accrual years there and store none, and that is all that changes beside
// what Change Year always changes. The period follows the year number the
// report still holds.
TEST_F(RolledOverPayees, AYearOutsideTheKnownYearsGivesTheYearsTheFormsStoreThere)
{
    ASSERT_NO_FATAL_FAILURE(reportOf2025(Source::Forms));
    const PayeeMap before = report().payees;
    changeYear("2031");
    ASSERT_EQ(report().reportYear.toStdString(), "2031");
    ASSERT_EQ(report().reportYearNumber, 2025);

    for (const auto& [id, held] : report().payees) {
        SCOPED_TRACE(held.payeeType.toStdString() + " " + std::to_string(id));
        CCards expected = movedTo(before.at(id), 2025);
        if (takesAccrualYears(held.payeeType))
            expected.spare1 = expected.spare2 = QString();
        EXPECT_EQ(payeeDifferences(expected, held), "");
        if (takesAccrualYears(held.payeeType)) {
            const Verdict form = formVerdict(report(), id);
            ASSERT_TRUE(form.whole) << form.said();
            expected.checked = QStringLiteral("Yes");
            EXPECT_EQ(payeeDifferences(expected, form.record), "");
        }
    }
}

// A report file that holds its year but no year number: Cancel in Choose
// Year is still a Cancel, and no payee changes.
TEST_F(RolledOverPayees, CancelOnAReportWithoutAYearNumberChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(reportOf2025(Source::Forms));
    report().reportYearNumber = 0;
    context.document.SetModifiedFlag(false);
    const Report before = report();

    changeYear(nullptr);
    EXPECT_EQ(report().reportYear.toStdString(), "2025");
    EXPECT_EQ(report().priorYear.toStdString(), "2024");
    EXPECT_EQ(report().yearChanged, 0);
    EXPECT_EQ(report().payees, before.payees);
    EXPECT_FALSE(context.document.IsModified());

    // A year chosen then moves the payees as ever.
    changeYear("2026");
    EXPECT_EQ(report().reportYearNumber, 2026);
    for (const auto& [id, held] : report().payees)
        EXPECT_EQ(payeeDifferences(movedTo(before.payees.at(id), 2026), held), "") << id;
}

} // namespace
