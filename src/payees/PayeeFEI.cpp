/*
 * Holds the checks and stored form of Foreign Employment Income payees, and the form that edits
 * one. The rule table kRules, bound with the type and its stored members into kFeiRules, runs in
 * order over a working card. Form-only steps read the typed numbers and blank the amounts the form
 * cannot show. Shared rules then judge each field, and this type's own rules check income type,
 * allowance total, hidden amounts and the amount warnings. PayeeFeiForm runs its frame's setup
 * first, then fills the lists and year-based state that its rules and its hidden s57A list rely
 * on.
 */
#include "payees/PayeeFEI.h"

#include "payees/PayeeFromReport.h"
#include "payees/PayeeLumpSumRules.h"
#include "payees/PayeeRuleGroups.h"
#include "payees/PayeeTypeInb.h"
#include "report/AppContext.h"

#include <array>
#include <limits>

namespace
{

using F = PayeeField;

const QString kForeignIncome = QStringLiteral("Foreign Income");
const QString kJpdaIncome = QStringLiteral("JPDA Income");
// JPDA Income is a valid income type up to and including this year, and FeiIncomeTypes drops it
// from the next year on.
constexpr int kLastJpdaYear = 2020;
// From this report year on the s57A list is shown on the form.
constexpr int kFirstS57AYear = 2017;

// The card's numeric members that the form-only read step takes from their edits, each with the
// arguments NumberField is given beside it.
constexpr std::array kNumbers {
    NumberField { &CCards::pCode, 4 },
    NumberField { &CCards::gross },
    NumberField { &CCards::cdep }, // Foreign Tax Paid
    NumberField { &CCards::taxWithheld },
    NumberField { &CCards::lumpA },
    NumberField { &CCards::lumpB },
    NumberField { &CCards::lumpD },
    NumberField { &CCards::lumpE },
    NumberField { &CCards::lumpEYrMinus2 },
    NumberField { &CCards::lumpEYrMinus3 },
    NumberField { &CCards::lumpEPreYrMinus3 },
    NumberField { &CCards::allow1 },
    NumberField { &CCards::allow2 },
    NumberField { &CCards::allow3 },
    NumberField { &CCards::allow4 },
    NumberField { &CCards::totalAllow },
    NumberField { &CCards::unionFees },
    NumberField { &CCards::rfbt, 8, true },
    NumberField { &CCards::resc, 8, true },
    NumberField { &CCards::exemptForeign, 8, true },
    NumberField { &CCards::giving, 8, true },
    NumberField { &CCards::annuity, 8, true },
    // Other Income of very old lodgement files: shown, read, never judged.
    NumberField { &CCards::other1, std::numeric_limits<int>::max() },
};

constexpr PlaceholderAmounts kPlaceholders { kInbAmountMembers, kInbAmountMembers };

// The s57A indicator is taken as it stands: only the form's list maps "-".
constexpr QString CCards::*kDashLists[] = { &CCards::fbtExempt };
constexpr TextCleaning kCleaning { kInbTextMembers, false, kDashLists };

constexpr BirthDateRules kBirthDate { kRelativeBirthYears, kRelativeBirthYears };

// The form has no place for these: whatever a record held, it stores 0.
void hiddenAmounts(RuleRun& run)
{
    // Runs form-only right after the typed numbers are read, so the placeholder, range and amount
    // rules never see a value typed or carried in these three.
    run.card.lumpB = 0;
    run.card.exemptForeign = 0;
    run.card.annuity = 0;
}

// ... so a record that holds them fails its check.
void noHiddenAmounts(RuleRun& run)
{
    const CCards& c = run.card;
    // Summed in 64 bits so three large 32-bit amounts cannot overflow. Any one above zero is
    // reported on the Exempt Foreign field alone: annuity 10 with the others 0 sums to 10 and
    // gives one error.
    if (qint64(c.exemptForeign) + c.annuity + c.lumpB > 0)
        run.error(F::ExemptForeign);
}

void incomeType(RuleRun& run)
{
    // The list depends on the year: a 2021 report takes only Foreign Income, so a record that
    // still names JPDA Income fails.
    if (!FeiIncomeTypes(run.settings.reportYear).contains(run.card.incomeType))
        run.error(F::IncomeType);
}

void noAllowanceTotal(RuleRun& run)
{
    // An FEI payee carries no allowance total, so any amount above 0 is an error.
    if (run.card.totalAllow > 0)
        run.error(F::TotalAllow);
}

// The sums of the amount warnings differ between the form and the check:
// the check leaves Total Allowances out of the taxable amount, counts
// Exempt Foreign Employment Income as reportable and, for "only Lump Sum D",
// Foreign Tax Paid too.
constexpr AmountTerm kFormTaxable[]
    = { { &CCards::gross }, { &CCards::lumpA }, { &CCards::lumpE }, { &CCards::totalAllow }, { &CCards::lumpB, 20 } };
constexpr AmountTerm kCheckTaxable[]
    = { { &CCards::gross }, { &CCards::lumpA }, { &CCards::lumpE }, { &CCards::lumpB, 20 } };
constexpr AmountTerm kFormReportable[] = { { &CCards::gross }, { &CCards::lumpA }, { &CCards::lumpB },
    { &CCards::lumpD }, { &CCards::lumpE }, { &CCards::totalAllow }, { &CCards::rfbt }, { &CCards::resc } };
constexpr AmountTerm kCheckReportable[] = { { &CCards::gross }, { &CCards::lumpA }, { &CCards::lumpB },
    { &CCards::lumpD }, { &CCards::lumpE }, { &CCards::rfbt }, { &CCards::resc }, { &CCards::exemptForeign } };
constexpr AmountTerm kCheckLumpDOnly[] = { { &CCards::gross }, { &CCards::lumpA }, { &CCards::lumpB },
    { &CCards::lumpD }, { &CCards::lumpE }, { &CCards::totalAllow }, { &CCards::rfbt }, { &CCards::resc },
    { &CCards::exemptForeign }, { &CCards::cdep } };

constexpr AmountSum kTaxable { kFormTaxable, kCheckTaxable };
constexpr AmountSum kReportable { kFormReportable, kCheckReportable };
// The Lump-D-only pair shares the form's reportable terms, but its check terms add Exempt Foreign
// and Foreign Tax Paid to the check's list.
constexpr AmountSum kLumpDOnly { kFormReportable, kCheckLumpDOnly };

constexpr QStringView kTaxAbove
    = u"Aust Tax Withheld should not be greater than Taxable Amounts. This will be accepted "
      u"by the ATO, however a Warning will be generated. \n\nEnsure the figures are "
      u"correct.";
constexpr QStringView kNothingReportable
    = u"There should be at least one Taxable or Reportable field. This will be accepted by the ATO, however a Warning "
      u"will be generated. \n\nEnsure the figures are correct.";
constexpr QStringView kOnlyLumpD
    = u"Payment Summary should not include only Lump Sum D, there should be at least one Taxable or Reportable field. "
      u"This will be accepted by the ATO, however a Warning will be generated. \n\nEnsure the figures are correct.";

void amounts(RuleRun& run)
{
    // Nothing is judged when the run has amount warnings off.
    if (!run.amountWarningsActive())
        return;
    const CCards& c = run.card;
    // The three warnings exclude each other: once tax is withheld only the first is tested, so
    // such a record never gets the nothing-reportable or only-Lump-Sum-D warning.
    if (c.taxWithheld > 0) {
        if (c.taxWithheld > rules::sumOf(c, rules::termsFor(run, kTaxable)))
            run.amountWarning(kTaxAbove);
    } else if (rules::sumOf(c, rules::termsFor(run, kReportable)) == 0) {
        run.amountWarning(kNothingReportable);
    } else if (c.lumpD > 0 && c.lumpD == rules::sumOf(c, rules::termsFor(run, kLumpDOnly))) {
        run.amountWarning(kOnlyLumpD);
    }
}

// Order matters: the typed numbers are read first, hidden amounts are zeroed before any rule reads
// them, and amounts runs last over the cleaned card. noHiddenAmounts is check-only because on the
// form hiddenAmounts has already set all three to 0.
constexpr PayeeRule kRules[] = {
    formOnly(&rules::readNumbersOf<kNumbers>),
    formOnly(&hiddenAmounts),
    { &rules::placeholdersOf<kPlaceholders> },
    checkOnly(&rules::amountRange),
    { &rules::normaliseTexts<kCleaning> },
    { &rules::tfn },
    { &incomeType },
    { &rules::surname },
    { &rules::givenNames },
    { &rules::birthDateOf<kBirthDate> },
    { &rules::addressAndSuburb },
    { &rules::postcodeStateCountry },
    { &rules::periodDates },
    { &rules::payrollNumber },
    { &rules::lumpSumAType },
    { &rules::lumpSumE },
    { &noAllowanceTotal },
    { &rules::unionName },
    { &rules::origAmended },
    { &rules::fbtExemptS57AOf<true> },
    { &rules::rfbtMinimum },
    checkOnly(&noHiddenAmounts),
    { &amounts },
};

} // namespace

// Binds the FEI type to its rules and the members it stores; PayeeFeiForm hands it to its frame.
const PayeeTypeRules kFeiRules { PayeeType::FEI, kRules, kInbStoredMembers };

QStringList FeiIncomeTypes(int reportYear)
{
    // Worked: 2020 gives both types, 2021 gives only Foreign Income.
    if (reportYear <= kLastJpdaYear)
        return { kForeignIncome, kJpdaIncome };
    return { kForeignIncome };
}

PayeeFeiForm::PayeeFeiForm(AppContext& context)
    : PayeeFormFrame(context, kFeiRules)
{
}

void PayeeFeiForm::OnInitDialog()
{
    // The frame's setup must run first: it replaces values and numberTexts from the current payee
    // or a blank card, and the lines below then adjust them.
    PayeeFormFrame::OnInitDialog();
    const Report& report = m_context.report();
    const int year = report.reportYearNumber;
    incomeTypes = FeiIncomeTypes(year);
    // Also decides listHidden, so before 2017 a stored s57A value that matches no list item does
    // not block Save.
    s57AVisible = year >= kFirstS57AYear;
    const AccrualYears years = LumpSumEAccrualYears(report.reportYear);
    accruedYearMinus2 = years.minus2;
    accruedYearMinus3 = years.minus3;
    // The edits show the current year's accrual years, and Save stores them.
    values.spare1 = accruedYearMinus2;
    values.spare2 = accruedYearMinus3;
    allowanceNames.clear();
    organisationNames.clear();
    // The lists are cleared and rebuilt from preferences on every open, so reopening never repeats
    // names.
    for (const QString& name : m_context.prefs.allowanceNames)
        allowanceNames << name;
    for (const QString& name : m_context.prefs.organisationNames)
        organisationNames << name;

    // Shows the hidden amounts as 0 whatever the payee held, matching what hiddenAmounts stores on
    // Save.
    for (qint32 CCards::*hidden : { &CCards::lumpB, &CCards::exemptForeign, &CCards::annuity }) {
        values.*hidden = 0;
        numberText(hidden) = QStringLiteral("0");
    }
    // A new payee starts as Foreign Income with the s57A indicator "-". An existing payee with a
    // blank or single-space indicator shows "-" too; any other value is kept.
    if (adding()) {
        values.incomeType = kForeignIncome;
        values.fbtExempt = QStringLiteral("-");
    } else if (values.fbtExempt.isEmpty() || values.fbtExempt == QLatin1String(" ")) {
        values.fbtExempt = QStringLiteral("-");
    }
}

// Before the s57A years its list is hidden and the rules store " ".
bool PayeeFeiForm::listHidden(QString CCards::*member) const
{
    return member == &CCards::fbtExempt && !s57AVisible;
}

void PayeeFeiForm::OnBnClickedAllZero()
{
    SetOtherAmountsZero(*this);
}
