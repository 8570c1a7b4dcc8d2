/*
 * Lays report and payee data out as fixed-width text records, where each field of a layout sits at
 * a one-based position with a set width. writeField fills a field first by its rule and, where the
 * rule leaves it, by its kind, returning a FieldProblem instead of writing a bad value.
 * writeRecord stops at the first faulty field, while buildRecord leaves a faulty field blank and
 * goes on. RecordPlan does the same work for many payees: fields fixed for the whole file go once
 * into a template, and every other field becomes a step, either written directly or handed back to
 * writeField. payeeTypeOf and AsciiText are small helpers for payee codes and byte text.
 */
#include "lodgement/LodgementWriter.h"

#include "report/FieldHelpers.h"

#include <QLatin1StringView>
#include <QStringView>

#include <cstring>
#include <string_view>
#include <vector>

namespace {

// Compared against a payee's bus payment type both for payment code "003" and for the nine-zero
// TFN, so both rules depend on this exact spelling.
const QString kVoluntaryAgreement = QStringLiteral("Voluntary Agreement");

bool printableAscii(QChar c)
{
    // Accepts space through tilde; anything else, including accented letters, is reported as a
    // Character fault.
    return c.unicode() >= 0x20 && c.unicode() <= 0x7E;
}

FieldProblem characterProblem(const QString& value, QChar c)
{
    return {FieldFault::Character, value, c};
}

// Copies the first `limit` characters of text to out and pads with blanks up
// to width. Only characters that reach the file are checked.
FieldProblem copyCut(const QString& text, int limit, int width, char* out)
{
    // Callers keep limit at or below width, so the blank padding count width - n is never
    // negative; for example, limit 12 and width 15 with a 20-character text copies 12 characters
    // and pads 3 blanks.
    const qsizetype n = std::min<qsizetype>(text.size(), limit);
    const QChar* chars = text.constData();
    for (qsizetype i = 0; i < n; ++i) {
        if (!printableAscii(chars[i]))
            return characterProblem(text, chars[i]);
        out[i] = char(chars[i].unicode());
    }
    // With fewer characters than limit, the rest of the field is still blanked, so nothing from an
    // earlier record shows through.
    std::memset(out + n, ' ', size_t(width - n));
    return {};
}

// Copies text that must fill the field exactly.
FieldProblem copyWhole(const QString& text, int width, char* out)
{
    // The length is checked before the characters, so a text that is both too short and non-ASCII
    // reports Length.
    if (text.size() != width)
        return {FieldFault::Length, text, {}};
    return copyCut(text, width, width, out);
}

FieldProblem copyLiteral(std::string_view literal, int width, char* out)
{
    // A literal longer than the field is cut to width, and a shorter one is blank-padded; this
    // never fails.
    const size_t n = std::min(literal.size(), size_t(width));
    std::memcpy(out, literal.data(), n);
    std::memset(out + n, ' ', size_t(width) - n);
    return {};
}

// Right-aligned digits with "0" in front.
void zeroPadded(qint64 value, int width, char* out)
{
    // Writes exactly width digits from the right and drops any higher digits, so 1500 at width 8
    // becomes "00001500". Callers first check that the value is non-negative and fits.
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
}

bool allDigits(const QString& text)
{
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// Whether a stored TFN goes into the file as it stands (padded with "0" in
// front) rather than as nine zeros. Only a TFN made wholly of digits counts
// as a number: "-1234" or " 1234" would otherwise pass as digits and be
// padded with zeros. One that reads as the not-a-number value is no TFN
// quoted either.
bool tfnQuoted(const QString& tfn)
{
    // Each condition sends the TFN to nine zeros: empty, longer than nine, the exact string
    // "987654321", any non-digit, or a StringToInt result of kNotANumber.
    return !tfn.isEmpty() && tfn.size() <= 9 && tfn != QLatin1String("987654321") && allDigits(tfn)
        && StringToInt(tfn) != kNotANumber;
}

QString lastFour(const QString& text)
{
    // A text shorter than four characters is returned whole, so a short report year gives a short
    // result and copyWhole later refuses it as a Length fault.
    return text.right(4);
}

QString formatVersion(const Report& report)
{
    // year2012Mode is tested before the year, so when it is 1 the version is FEMPA010.0 whatever
    // reportYearNumber holds.
    if (report.year2012Mode == 1)
        return QStringLiteral("FEMPA010.0");
    if (report.reportYearNumber < 2017)
        return QStringLiteral("FEMPA011.0");
    if (report.reportYearNumber < 2018)
        return QStringLiteral("FEMPA012.0");
    return QStringLiteral("FEMPA013.0");
}

QString payerAbnAsWritten(const Report& report)
{
    // An empty payer ABN is written as eleven zeros, and branchNumber tests this written form.
    return report.payerAbn.isEmpty() ? QStringLiteral("00000000000") : report.payerAbn;
}

QString branchNumber(const Report& report)
{
    // An empty ABN counts here too, because its written form starts with "00".
    if (payerAbnAsWritten(report).startsWith(QLatin1String("00")))
        return QStringLiteral("000");
    // Keeps the last three characters and pads on the left with zeros: "12" becomes "012" and
    // "1234" becomes "234".
    QString branch = report.payerBranch.right(3);
    return branch.rightJustified(3, u'0');
}

std::string_view incomeTypeCode(const QString& incomeType, int year)
{
    if (incomeType == QLatin1String("Non-Super Pension or Annuity"))
        return "P";
    // Before 2017 a Working Holiday Maker falls through to "S".
    if (incomeType == QLatin1String("Working Holiday Maker") && year >= 2017)
        return "H";
    return "S";
}

std::string_view busPaymentTypeCode(const QString& paymentType)
{
    if (paymentType == QLatin1String("Labour Hire"))
        return "001";
    if (paymentType == QLatin1String("Other Specified Payments"))
        return "002";
    if (paymentType == kVoluntaryAgreement)
        return "003";
    if (paymentType == QLatin1String("PS Attributed Income"))
        return "004";
    return "000";
}

std::string_view deathBenefitTypeCode(const QString& type)
{
    if (type == QLatin1String("Trustee of Deceased Estate"))
        return "T";
    if (type == QLatin1String("Non-Dependent"))
        return "O";
    return " ";
}

// The characters of a text a cutting field takes: a telephone number 12 of
// its 15, any other its width.
int charactersTaken(const FieldLayout& field)
{
    // A telephone field keeps 12 characters and blanks the rest of its width, for example 12 of
    // 15.
    return field.kind == FieldKind::Telephone ? 12 : field.width;
}

FieldProblem writeText(const FieldLayout& field, const QString& value, char* out)
{
    switch (field.kind) {
    case FieldKind::Text:
    case FieldKind::Telephone:
        return copyCut(value, charactersTaken(field), field.width, out);
    case FieldKind::Indicator:
        // An indicator takes only the first character of the value, whatever the value's length.
        return copyCut(value, 1, 1, out);
    default:
        return copyWhole(value, field.width, out);
    }
}

} // namespace

std::optional<qsizetype> CutAt(const FieldLayout& field, const QString& value)
{
    // Only text and telephone fields with no rule that take their value from report or payee text
    // are cut to fit; other fields are refused or rewritten instead.
    const bool cutToFit = (field.kind == FieldKind::Text || field.kind == FieldKind::Telephone)
        && field.rule == FieldRule::None && (field.reportText || field.text);
    if (!cutToFit)
        return std::nullopt;
    // Blanks cut from the end lose nothing: the field is padded with them.
    const int taken = charactersTaken(field);
    // Returns the cut position only if a non-blank character lies beyond it: with 12 taken, "02
    // 1234 5678 9" gives 12, while "02 1234 5678   " gives nullopt.
    for (qsizetype i = taken; i < value.size(); ++i) {
        if (value[i] != u' ')
            return taken;
    }
    return std::nullopt;
}

QString lodgementTfn(const QString& tfn)
{
    // Only a TFN made wholly of digits counts as a number: "-1234" or
    if (!tfnQuoted(tfn))
        return QStringLiteral("000000000");
    return tfn.rightJustified(9, u'0');
}

FieldProblem writeField(const FieldLayout& field, const RecordSource& source, char* out)
{
    const Report& report = source.report;
    const CCards* payee = source.payee;
    const int year = report.reportYearNumber;
    const QString empty;
    // The report member wins when both are set; with no payee, a payee-text field reads as an
    // empty string.
    const QString& text = field.reportText ? report.*field.reportText
                                           : (field.text && payee ? payee->*field.text : empty);

    // Most rules write the whole field and return; None, FromYear2017 from 2017 on, BusTfn without
    // a voluntary agreement, and BusAbn with code "003" or "000" break out to be written by kind.
    switch (field.rule) {
    case FieldRule::None:
        break;
    case FieldRule::EmptyAsZeros:
        return copyWhole(text.isEmpty() ? QStringLiteral("00000000000") : text, field.width, out);
    case FieldRule::ReportEndDate:
        return copyWhole(QStringLiteral("3006") + lastFour(report.reportYear), field.width, out);
    case FieldRule::FormatVersion:
        return copyWhole(formatVersion(report), field.width, out);
    case FieldRule::FinancialYear:
        return copyWhole(lastFour(report.reportYear), field.width, out);
    case FieldRule::BranchNumber:
        return copyWhole(branchNumber(report), field.width, out);
    case FieldRule::ProductName:
        return copyLiteral(kSoftwareProductName, field.width, out);
    case FieldRule::SoftwareIndicator:
        return copyLiteral(year < 2018 ? "Y" : " ", field.width, out);
    case FieldRule::RecordCount:
        // The count is payeeRecords plus kHeaderRecordCount plus one, and it must fit eight
        // digits.
        if (source.payeeRecords + kHeaderRecordCount + 1 > 99999999)
            return {FieldFault::Length, QString::number(source.payeeRecords + kHeaderRecordCount + 1), {}};
        zeroPadded(source.payeeRecords + kHeaderRecordCount + 1, field.width, out);
        return {};
    case FieldRule::FourDigitPostcode: {
        // A three-digit postcode (the Northern Territory's 0800) keeps its
        // leading zero; anything else that is not four digits would be a
        // wrong address in the file, so it is refused.
        const QString padded = text.size() == 3 && allDigits(text) ? u'0' + text : text;
        if (padded.size() != field.width || !allDigits(padded))
            return {FieldFault::Postcode, text, {}};
        return copyCut(padded, field.width, field.width, out);
    }
    case FieldRule::IncomeTypeCode:
        return copyLiteral(incomeTypeCode(text, year), field.width, out);
    case FieldRule::FromYear2017:
        if (year < 2017)
            return copyLiteral(" ", field.width, out);
        break;
    case FieldRule::BusPaymentTypeCode:
        return copyLiteral(busPaymentTypeCode(text), field.width, out);
    case FieldRule::BusTfn:
        if (payee && payee->busPaymentType == kVoluntaryAgreement)
            return copyLiteral("000000000", field.width, out);
        break;
    case FieldRule::BusAbn: {
        const std::string_view code = busPaymentTypeCode(payee ? payee->busPaymentType : empty);
        // Payment codes "001", "002" and "004" write eleven zeros for the ABN; the others write
        // the stored value by kind.
        if (code != "003" && code != "000")
            return copyLiteral("00000000000", field.width, out);
        break;
    }
    case FieldRule::GrossPaymentsType:
        return copyLiteral(text == QLatin1String("JPDA Income") ? "J" : "F", field.width, out);
    case FieldRule::DeathBenefitType:
        return copyLiteral(deathBenefitTypeCode(text), field.width, out);
    }

    switch (field.kind) {
    case FieldKind::Constant:
        return copyLiteral(field.constant, field.width, out);
    case FieldKind::Filler:
        std::memset(out, ' ', size_t(field.width));
        return {};
    case FieldKind::Amount: {
        // Without a payee an amount is written as zero, which passes the range check.
        const qint32 value = payee ? payee->*field.number : 0;
        if (value < 0 || value > 99999999)
            return {FieldFault::Amount, QString::number(value), {}};
        zeroPadded(value, field.width, out);
        return {};
    }
    case FieldKind::Postcode: {
        const qint32 value = payee ? payee->*field.number : 0;
        if (value < 0 || value > 9999)
            return {FieldFault::Postcode, QString::number(value), {}};
        zeroPadded(value, field.width, out);
        return {};
    }
    case FieldKind::Date: {
        if (!payee)
            return {FieldFault::Length, {}, {}};
        // The three member pointers are joined in the order text, month, year, and the result must
        // exactly fill the width.
        const QString joined = payee->*field.text + payee->*field.month + payee->*field.year;
        return copyWhole(joined, field.width, out);
    }
    case FieldKind::Tfn:
        // lodgementTfn always returns nine characters, so the copy checks characters against the
        // field's width.
        return copyCut(lodgementTfn(text), field.width, field.width, out);
    case FieldKind::ZeroPaddedCode:
        // rightJustified pads but does not cut, so "12" at width 3 becomes "012" while "1234"
        // stays four characters and copyWhole refuses it.
        return copyWhole(text.rightJustified(field.width, u'0'), field.width, out);
    case FieldKind::Text:
    case FieldKind::Telephone:
    case FieldKind::Indicator:
    case FieldKind::AmendIndicator:
    case FieldKind::AsStored:
    case FieldKind::Code:
        return writeText(field, text, out);
    }
    // Any kind not listed above leaves the field untouched and reports no fault.
    return {};
}

std::optional<RecordProblem> writeRecord(RecordLayout layout, const RecordSource& source, char* out)
{
    for (const FieldLayout& field : layout) {
        // Positions are one-based, hence the minus one. A faulty field stops the loop, so fields
        // written before it stay in out and later ones are not written.
        FieldProblem problem = writeField(field, source, out + field.position - 1);
        if (problem.fault != FieldFault::None)
            return RecordProblem{&field, std::move(problem)};
    }
    return std::nullopt;
}

QByteArray buildRecord(RecordLayout layout, const RecordSource& source)
{
    QByteArray record(kRecordLength, ' ');
    for (const FieldLayout& field : layout) {
        QByteArray part(field.width, ' ');
        // Each field is written into its own blank buffer and copied only when it has no fault, so
        // a refused field stays blank in the record and its problem is dropped.
        if (writeField(field, source, part.data()).fault == FieldFault::None)
            std::memcpy(record.data() + field.position - 1, part.constData(), size_t(field.width));
    }
    return record;
}

namespace {

// The TFN rule written straight into the field.
void writeTfn(const QString& tfn, char* out)
{
    // Writes exactly nine bytes, matching lodgementTfn: "1234" becomes "00000" followed by "1234",
    // and a TFN that is not quoted becomes nine zeros.
    const qsizetype n = tfn.size();
    if (!tfnQuoted(tfn)) {
        std::memset(out, '0', 9);
        return;
    }
    std::memset(out, '0', size_t(9 - n));
    const QChar* chars = tfn.constData();
    for (qsizetype i = 0; i < n; ++i)
        out[9 - n + i] = char(chars[i].unicode());
}

// A date's three members joined straight into the field; refused as
// writeField refuses it, with the joined text in the message.
FieldProblem writeDate(const FieldLayout& field, const CCards& payee, char* out)
{
    const QString* parts[3] = {&(payee.*field.text), &(payee.*field.month), &(payee.*field.year)};
    // The length is checked on the three parts before any byte is written. On a Character fault,
    // however, the bytes before the bad character are already in out.
    if (parts[0]->size() + parts[1]->size() + parts[2]->size() != field.width)
        return {FieldFault::Length, *parts[0] + *parts[1] + *parts[2], {}};
    for (const QString* part : parts) {
        for (const QChar c : *part) {
            if (!printableAscii(c))
                return characterProblem(*parts[0] + *parts[1] + *parts[2], c);
            *out++ = char(c.unicode());
        }
    }
    return {};
}

} // namespace

RecordPlan::RecordPlan(RecordLayout layout, const Report& report) : m_report(report)
{
    // Blanks fill every byte that no constant field or step writes.
    m_template.fill(' ');
    const int year = report.reportYearNumber;
    for (const FieldLayout& field : layout) {
        char* at = m_template.data() + field.position - 1;
        Step step{Op::Generic, field.position - 1, field.width, field.width, &field};
        const bool fromPayee = field.reportText == nullptr;
        // A FromYear2017 field before 2017 is always blank, so it can go into the template with
        // the constant and filler fields. It is written with the report only and gets no step.
        if (field.kind == FieldKind::Constant || field.kind == FieldKind::Filler
            || (field.rule == FieldRule::FromYear2017 && year < 2017)) {
            // Fixed for the whole file: written once into the template.
            writeField(field, RecordSource{report}, at);
            continue;
        }
        // A FromYear2017 field reaching this point is in a year from 2017 on, so it acts like a
        // field with no rule.
        const bool plain = field.rule == FieldRule::None || field.rule == FieldRule::FromYear2017;
        switch (field.kind) {
        case FieldKind::Text:
        case FieldKind::Indicator:
        case FieldKind::Telephone:
            // The fast path copies payee text with the same limit copyCut would get. Report text
            // and other rules stay Generic.
            if (plain && fromPayee && field.text) {
                step.op = Op::Text;
                step.limit = charactersTaken(field);
            }
            break;
        case FieldKind::Amount:
        case FieldKind::Postcode:
            if (field.rule == FieldRule::None && field.number)
                step.op = field.kind == FieldKind::Amount ? Op::Amount : Op::Postcode;
            break;
        case FieldKind::Date:
            if (field.rule == FieldRule::None && field.text && field.month && field.year)
                step.op = Op::Date;
            break;
        case FieldKind::Tfn:
            if (!fromPayee || !field.text)
                break;
            // A TFN field with any other rule keeps the Generic step and goes through writeField.
            if (field.rule == FieldRule::None)
                step.op = Op::Tfn;
            else if (field.rule == FieldRule::BusTfn)
                step.op = Op::BusTfn;
            break;
        default:
            break;
        }
        m_steps.push_back(step);
    }
}

std::optional<RecordProblem> RecordPlan::write(const CCards& payee, char* out, LodgedCuts* cuts) const
{
    // The template is copied first, so the steps only overwrite their own fields. A fault returns
    // with out partly written.
    std::memcpy(out, m_template.data(), m_template.size());
    for (const Step& step : m_steps) {
        char* at = out + step.offset;
        const FieldLayout& field = *step.field;
        FieldProblem problem;
        switch (step.op) {
        case Op::Text: {
            const QString& text = payee.*field.text;
            // Most values fit: only a longer one is looked at again.
            if (cuts && text.size() > step.limit)
                cuts->note(field, RecordSource{m_report, &payee}, text);
            problem = copyCut(text, step.limit, step.width, at);
            break;
        }
        case Op::Amount:
        case Op::Postcode: {
            const qint32 value = payee.*field.number;
            // These are the same ranges writeField checks for amounts and postcodes.
            const qint32 most = step.op == Op::Amount ? 99999999 : 9999;
            if (value < 0 || value > most)
                problem = {step.op == Op::Amount ? FieldFault::Amount : FieldFault::Postcode,
                           QString::number(value), {}};
            else
                zeroPadded(value, step.width, at);
            break;
        }
        case Op::Date:
            problem = writeDate(field, payee, at);
            break;
        case Op::BusTfn:
            // A voluntary agreement gets nine zeros; any other payment type falls through to the
            // plain TFN rule.
            if (payee.busPaymentType == kVoluntaryAgreement) {
                std::memset(at, '0', 9);
                break;
            }
            [[fallthrough]];
        case Op::Tfn:
            writeTfn(payee.*field.text, at);
            break;
        case Op::Generic:
            // This path is used for steps the constructor could not specialise, including fields
            // with rules and report text.
            problem = writeField(field, RecordSource{m_report, &payee}, at);
            break;
        }
        if (problem.fault != FieldFault::None)
            return RecordProblem{&field, std::move(problem)};
    }
    return std::nullopt;
}

std::optional<PayeeType> payeeTypeOf(const QString& code)
{
    // The codes in the order of PayeeType.
    static constexpr std::u16string_view kCodes[7] = {u"INB", u"ETP", u"BUS", u"FEI", u"PEN", u"SLS", u"DAS"};
    // The match is exact and case-sensitive: "BUS" gives PayeeType(2), while "bus" or "BUSX" gives
    // nullopt.
    if (code.size() != 3)
        return std::nullopt;
    const QChar* c = code.constData();
    for (size_t i = 0; i < std::size(kCodes); ++i) {
        if (c[0] == kCodes[i][0] && c[1] == kCodes[i][1] && c[2] == kCodes[i][2])
            return PayeeType(i);
    }
    return std::nullopt;
}

bool AsciiText::contains(QStringView text) const
{
    // The bytes are read as Latin-1 and searched as a QString, which builds a new string on each
    // call.
    return QString::fromLatin1(bytes).contains(text);
}

bool AsciiText::endsWith(QStringView text) const
{
    // Compares the last text.size() bytes as Latin-1. An empty text always matches, and a text
    // longer than bytes never does.
    return text.size() <= bytes.size()
        && QLatin1StringView(bytes.constData() + bytes.size() - text.size(), text.size()) == text;
}
