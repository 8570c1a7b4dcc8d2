/*
 * Implements the rule groups that the payee types share. Each group takes a RuleRun, tidies the
 * record's texts in place and reports errors or warnings against a PayeeField through that run.
 * The helpers at the top parse edit numbers, find characters outside the allowed set and strip or
 * collapse blanks. Several groups work differently in form mode and check mode, as run.formMode()
 * or run.checkMode() tells them. readNumbers writes the edits' numbers into the record that the
 * amount groups then judge.
 */
#include "payees/PayeeRuleGroups.h"

#include "report/CharChecks.h"
#include "report/FieldHelpers.h"
#include "report/FieldRules.h"

#include <algorithm>
#include <bitset>
#include <limits>

namespace rules
{

namespace
{

// Only the six ASCII whitespace characters count here; other Unicode spaces are not treated as
// blanks.
bool isAsciiSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\v' || u == u'\f' || u == u'\r';
}

// The value of a text of digits only (no more than four of them here).
int digitsValue(const QString& text)
{
    int value = 0;
    for (const QChar c : text)
        value = value * 10 + (c.unicode() - u'0');
    return value;
}

void leftPad(QString& text, int width)
{
    // An empty text stays empty, and a text already at the width is left alone. For example, "7"
    // at width 2 becomes "07".
    if (!text.isEmpty() && text.size() < width)
        text = QString(width - text.size(), u'0') + text;
}

bool isAustralia(const QString& country)
{
    // An empty country counts as Australia, as do the four exact spellings listed.
    return country.isEmpty() || country == QLatin1String("AUSTRALIA") || country == QLatin1String("AU")
        || country == QLatin1String("AUS") || country == QLatin1String("AUST");
}

void upper(QString& text)
{
    // The text is converted only when a lower-case character is found, so an all-upper-case text
    // is never reassigned.
    for (const QChar c : text) {
        if (c.isLower()) {
            text = text.toUpper();
            return;
        }
    }
}

void mapDash(CCards& card, std::span<QString CCards::*const> lists)
{
    for (QString CCards::*const m : lists) {
        // Only an exact "-" is mapped; " -" and "--" are left as they are.
        if (card.*m == QLatin1String("-"))
            card.*m = QStringLiteral(" ");
    }
}

// A signed whole number as a number edit holds it: blanks around it, an
// optional sign, digits. Anything else is none; a number beyond 32 bits is
// held at the end of the range it passed, never wrapped.
std::optional<EditNumber> editNumber(const QString& text)
{
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && isAsciiSpace(text.at(i)))
        ++i;
    while (end > i && isAsciiSpace(text.at(end - 1)))
        --end;
    bool negative = false;
    if (i < end && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    // A blank text, or a sign alone such as " - ", is no number.
    if (i == end)
        return std::nullopt;
    // kBeyond is one past the magnitude of the int minimum (2147483648). Saturating there keeps
    // the qint64 from overflowing on a long run of digits, and any value that reaches it is
    // clamped in either sign.
    constexpr qint64 kBeyond = qint64(std::numeric_limits<qint32>::max()) + 2;
    qint64 value = 0;
    for (; i < end; ++i) {
        const QChar c = text.at(i);
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = std::min(value * 10 + (c.unicode() - u'0'), kBeyond);
    }
    if (negative)
        value = -value;
    const qint64 held
        = std::clamp<qint64>(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    // For example, "-2147483648" gives the minimum with no flag, while "2147483648" gives the
    // maximum flagged as clamped.
    return EditNumber { qint32(held), held != value };
}

} // namespace

std::optional<EditNumber> readEditNumber(const QString& text)
{
    return editNumber(text);
}

bool hasBadChars(const QString& text)
{
    // CheckTextChars itself decides every character below 128 once; every
    // other character is outside the set.
    static const std::bitset<128> allowed = [] {
        // The set is built once, on the first call, by asking CheckTextChars about each of the 128
        // characters alone.
        std::bitset<128> set;
        for (int c = 0; c < 128; ++c)
            set[c] = CheckTextChars(QString(QChar(char16_t(c)))) == 0;
        return set;
    }();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 128 || !allowed[u])
            return true;
    }
    return false;
}

void clean(QString& text)
{
    if (text.isEmpty())
        return;
    // The text is rewritten only when it starts or ends with a blank or holds two spaces in a row,
    // as in "A  B".
    bool dirty = isAsciiSpace(text.front()) || isAsciiSpace(text.back());
    for (qsizetype i = 1; !dirty && i < text.size(); ++i)
        dirty = text.at(i) == u' ' && text.at(i - 1) == u' ';
    if (dirty)
        text = CleanField(text);
}

void removeBlanks(QString& text)
{
    if (text.contains(u' '))
        text = RemoveBlanks(text);
}

qint64 sumOf(const CCards& card, std::span<const AmountTerm> terms)
{
    qint64 sum = 0;
    for (const AmountTerm& term : terms)
        sum += term.divisor == 1 ? qint64(card.*term.member) : qint64(card.*term.member / term.divisor);
    return sum;
}

std::span<const AmountTerm> termsFor(const RuleRun& run, const AmountSum& sum)
{
    return run.formMode() ? sum.form : sum.check;
}

QDate financialYearDate(RuleRun& run, QString& day, QString& month, QString& year, PayeeField field)
{
    removeBlanks(day);
    removeBlanks(month);
    removeBlanks(year);
    if (run.checkMode()) {
        // What an import may leave: "5" for "05". The lodgement file needs two digits.
        if (day.size() == 1)
            day.prepend(u'0');
        if (month.size() == 1)
            month.prepend(u'0');
    }
    // An empty part takes the all-zero form, which the zero test below reports as missing.
    if (day.isEmpty())
        day = QStringLiteral("00");
    if (month.isEmpty())
        month = QStringLiteral("00");
    if (year.isEmpty())
        year = QStringLiteral("0000");

    // No part is empty by now, so IsDigits judges each one.
    bool bad = day.size() > 2 || month.size() > 2 || year.size() > 4 || !IsDigits(day) || !IsDigits(month)
        || !IsDigits(year);
    QDate date;
    if (!bad) {
        const int d = digitsValue(day);
        const int m = digitsValue(month);
        const int y = digitsValue(year);
        // A zero part means the date is missing, so "00"/"00"/"0000" is an error.
        bad = d == 0 || m == 0 || y == 0;
        if (!bad) {
            date = QDate(y, m, d);
            // QDate gives an invalid date for days such as 31/04. Both bounds are inclusive, so
            // yearStart and yearEnd themselves pass. When only the range fails, the date still
            // returns, which lets periodDates compare it.
            bad = !date.isValid() || date < run.settings.yearStart || date > run.settings.yearEnd;
        }
    }
    if (bad)
        run.error(field);
    return date;
}

void birthDate(RuleRun& run, const BirthDatePolicy& policy)
{
    CCards& c = run.card;
    removeBlanks(c.dobDay);
    removeBlanks(c.dobMonth);
    removeBlanks(c.dobYear);
    // A day or month of "0" counts as missing, like an empty one. In check mode "5" becomes "05".
    for (QString* part : { &c.dobDay, &c.dobMonth }) {
        if (part->isEmpty() || *part == QLatin1String("0"))
            *part = QStringLiteral("00");
        else if (run.checkMode())
            leftPad(*part, 2);
    }
    if (c.dobYear.isEmpty() || c.dobYear == QLatin1String("0"))
        c.dobYear = QStringLiteral("0000");
    else if (run.checkMode())
        leftPad(c.dobYear, 4);

    // A part too long for the lodgement file, or not digits, does not convert.
    const auto value = [](const QString& part, int width) {
        // -1 marks a part that does not convert, and the error test below catches it.
        return part.size() <= width && IsDigits(part) ? digitsValue(part) : -1;
    };
    const int day = value(c.dobDay, 2);
    const int month = value(c.dobMonth, 2);
    const int year = value(c.dobYear, 4);

    // A year of 0 comes from "0000", meaning no year was given, and it triggers neither year
    // bound.
    bool error = day < 0 || day > 31 || month < 0 || month > 12 || year < 0;
    bool warning = false;
    if (year > 0) {
        if (year <= 1900)
            warning = true;
        // For example, with kTenYearsBefore and report year 2018, a birth year of 2008 or later is
        // a warning. With kThreeYearsBefore, 2015 or later is an error.
        if (policy.warnFrom.active() && year >= policy.warnFrom.from(run.settings.reportYear))
            warning = true;
        if (policy.errorFrom.active() && year >= policy.errorFrom.from(run.settings.reportYear))
            error = true;
    }
    // With no year, only the days no year allows are refused: 30 and 31 February and the 31st of a
    // short month. 29 February is refused only if the policy asks.
    if (!error && day > 0 && month > 0) {
        if (year > 0) {
            error = !QDate::isValid(year, month, day);
        } else {
            const bool shortMonth = month == 4 || month == 6 || month == 9 || month == 11;
            error = (month == 2 && day >= 30) || (day == 31 && shortMonth)
                || (month == 2 && day == 29 && policy.refuseLeapDayWithoutYear);
        }
    }
    // An error hides the warning, so only one is reported for the date.
    if (error)
        run.error(PayeeField::DateOfBirth);
    else if (warning)
        run.warning(PayeeField::DateOfBirth);
}

void readNumbers(RuleRun& run, std::span<const NumberField> fields)
{
    const NumberTexts* texts = run.numberTexts();
    // With no number texts, the record's numbers stay as they are.
    if (!texts)
        return;
    for (const NumberField& f : fields) {
        const QString& text = (*texts)[cardNumberIndex(f.member)];
        const std::optional<EditNumber> number = editNumber(text);
        // A text that is not a number never counts as 0: the user meant something else.
        const bool unread = text.size() > f.maxLength || (!text.isEmpty() && (!number || number->clamped));
        if (unread || (f.required && !number))
            run.error(fieldOfNumber(f.member));
        if (unread)
            run.numberUnread();
        // A clamped text still stores its clamped value: "3000000000" leaves 2147483647 and is
        // unread.
        run.card.*f.member = number ? number->value : 0;
    }
}

void normalise(RuleRun& run, const TextCleaning& cleaning)
{
    CCards& c = run.card;
    if (run.formMode()) {
        upper(c.suburb);
        upper(c.state);
        upper(c.country);
        mapDash(c, cleaning.formDashLists);
    } else {
        mapDash(c, cleaning.checkDashLists);
    }
    for (QString CCards::*const m : cleaning.texts)
        clean(c.*m);
    // The TFN is trimmed and then stripped of every blank, so "123 456 789" reaches tfn as
    // "123456789".
    c.tfn = TrimString(c.tfn);
    removeBlanks(c.tfn);
    if (cleaning.abnBlanks) {
        c.abn = TrimString(c.abn);
        removeBlanks(c.abn);
    }
    if (run.checkMode())
        upper(c.country);
}

void placeholders(RuleRun& run, const PlaceholderAmounts& amounts)
{
    if (run.checkMode()) {
        // In check mode one placeholder amount is enough, and the scan stops at the first one.
        for (qint32 CCards::*const m : amounts.check) {
            if (run.card.*m == kNotANumber) {
                run.placeholder();
                return;
            }
        }
        return;
    }
    // The form keeps its corner warning, and refuses at the amount itself
    // what the check would fail, so "Ignore Warnings" cannot save it.
    bool placeholder = false;
    // The form scans every amount so that each bad field gets its own error.
    for (qint32 CCards::*const m : amounts.form) {
        const qint32 value = run.card.*m;
        placeholder = placeholder || value == kNotANumber;
        if (value == kNotANumber || value < 0 || value > kMaxAmount)
            run.error(fieldOfNumber(m));
    }
    if (placeholder)
        run.placeholder();
}

void taxAndReportable(RuleRun& run, const TaxAndReportable& spec)
{
    if (!run.amountWarningsActive())
        return;
    const qint64 taxWithheld = run.card.taxWithheld;
    // Only one warning can fire. With tax 500 against taxable terms summing to 400, it warns that
    // tax is above. A tax of 0 or less goes to the reportable test instead.
    if (taxWithheld > 0) {
        if (taxWithheld > sumOf(run.card, termsFor(run, spec.taxable)))
            run.amountWarning(spec.taxAboveMessage);
    } else if (sumOf(run.card, termsFor(run, spec.reportable)) == 0) {
        run.amountWarning(spec.nothingReportableMessage);
    }
}

void tfn(RuleRun& run)
{
    const QString& tfn = run.card.tfn;
    if (tfn.isEmpty())
        run.error(PayeeField::Tfn);
    // The lodgement file could carry no other character: a payment summary
    // would print one TFN and the file another.
    else if (!IsDigits(tfn))
        run.error(PayeeField::Tfn, kTfnNotDigits);
    else if (tfn.size() != 9 || !CheckTFN(tfn))
        run.warning(PayeeField::Tfn);
}

void surname(RuleRun& run)
{
    const QString& surname = run.card.surname;
    if (surname.isEmpty() || hasBadChars(surname))
        run.error(PayeeField::Surname);
    // A one-character surname is warned even when it also holds bad characters.
    if (surname.size() == 1)
        run.warning(PayeeField::Surname);
}

void givenNames(RuleRun& run)
{
    const QString& first = run.card.firstName;
    const QString& second = run.card.secName;
    if ((first.isEmpty() && second.isEmpty()) || first.size() == 1)
        run.warning(PayeeField::FirstName);
    if (hasBadChars(first) || (first.isEmpty() && !second.isEmpty()))
        run.error(PayeeField::FirstName);
    if (hasBadChars(second))
        run.error(PayeeField::SecName);
}

void addressAndSuburb(RuleRun& run)
{
    const CCards& c = run.card;
    if (c.addLine1.isEmpty() || hasBadChars(c.addLine1))
        run.error(PayeeField::AddLine1);
    if (hasBadChars(c.addLine2))
        run.error(PayeeField::AddLine2);
    if (c.suburb.isEmpty() || hasBadChars(c.suburb))
        run.error(PayeeField::Suburb);
}

void postcodeStateCountry(RuleRun& run)
{
    const CCards& c = run.card;
    const qint32 pcode = c.pCode;
    const bool other = c.state == QLatin1String("OTH");
    // A negative postcode has no place in the lodgement file either.
    bool badPcode = pcode <= 0 || pcode > 9999 || (pcode <= 999 && c.state != QLatin1String("NT"));
    bool badState = !IsStateChoice(c.state);
    bool badCountry = false;
    // 9999 and "OTH" must come together; either one alone marks both the postcode and the state.
    if (pcode == 9999 && !other)
        badPcode = badState = true;
    if (other && pcode != 9999)
        badPcode = badState = true;
    if (other && pcode == 9999 && isAustralia(c.country))
        badPcode = badState = badCountry = true;
    // An Australian address accepts only an empty country or exactly "AUSTRALIA", so "AU" is an
    // error here.
    if (!other && !c.country.isEmpty() && c.country != QLatin1String("AUSTRALIA"))
        badCountry = true;
    if (hasBadChars(c.country))
        badCountry = true;
    if (badPcode)
        run.error(PayeeField::PCode);
    if (badState)
        run.error(PayeeField::State);
    if (badCountry)
        run.error(PayeeField::Country);
}

void payrollNumber(RuleRun& run)
{
    if (hasBadChars(run.card.payrollNo))
        run.error(PayeeField::PayrollNo);
}

void origAmended(RuleRun& run)
{
    const QString& value = run.card.origAmended;
    if (value != QLatin1String("O") && value != QLatin1String("A"))
        run.error(PayeeField::OrigAmended);
}

void periodDates(RuleRun& run)
{
    CCards& c = run.card;
    const QDate start = financialYearDate(run, c.startDay, c.startMonth, c.startYear, PayeeField::StartDate);
    const QDate end = financialYearDate(run, c.endDay, c.endMonth, c.endYear, PayeeField::EndDate);
    // The dates are compared only when both are calendar dates, even if one lies outside the year.
    if (start.isValid() && end.isValid() && end < start)
        run.error(PayeeField::EndDate);
}

void paymentDate(RuleRun& run)
{
    CCards& c = run.card;
    financialYearDate(run, c.paymentDay, c.paymentMonth, c.paymentYear, PayeeField::PaymentDate);
}

void amountRange(RuleRun& run)
{
    for (const FieldLayout& field : run.settings.layout) {
        if (field.kind != FieldKind::Amount || !field.number)
            continue;
        const qint32 value = run.card.*field.number;
        if (value < 0 || value > kMaxAmount) {
            run.error(fieldOfNumber(field.number));
            // The group returns once run.failed() is true after an error, so later amounts are not
            // reported.
            if (run.failed())
                return;
        }
    }
}

} // namespace rules
