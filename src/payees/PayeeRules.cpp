/*
 * Runs a payee type's rule list over a record and turns a check into a stored result. RuleSettings
 * fixes the year bounds and lodgement layout once per Save or Check All. RuleRun routes what each
 * rule reports either into a findings list (form mode) or into a failure flag (check mode).
 * RunPayeeRules walks the list and skips the other mode's rules. CheckPayeeRecord runs the rules
 * on a copy, then either rewrites the record through StorePayeeRecord or marks it "Error";
 * RunPayeeCheck is its per-ID entry.
 */
#include "payees/PayeeRules.h"

#include "report/AppContext.h"

#include <exception>

RuleSettings::RuleSettings(RuleMode mode, PayeeType type, int reportYear, bool a01FileOnly)
    : mode(mode)
    , type(type)
    , reportYear(reportYear)
    , a01FileOnly(a01FileOnly)
    , yearStart(reportYear - 1, 7, 1)
    , yearEnd(reportYear, 6, 30)
    , layout(payeeRecordLayout(type, reportYear))
{
}

void RuleRun::report(PayeeField field, FindingKind kind, QStringView message)
{
    // A check keeps no findings, only the flag, so findings() stays empty there. A form run
    // appends each finding in report order, and repeats of the same finding are kept.
    if (settings.mode == RuleMode::Check)
        m_failed = true;
    else
        m_findings.push_back({ field, kind, message });
}

void RuleRun::error(PayeeField field)
{
    report(field, FindingKind::Error);
}

void RuleRun::error(PayeeField field, QStringView message)
{
    report(field, FindingKind::Error, message);
}

void RuleRun::warning(PayeeField field)
{
    // The flag silences field warnings in check mode only; a form run still collects them so their
    // markers show.
    if (checkMode() && m_ignoreWarnings)
        return;
    report(field, FindingKind::FieldWarning);
}

void RuleRun::amountWarning(QStringView message, PayeeField field)
{
    // Unlike field warnings, these are dropped in both modes while the flag is set or a form
    // number was unreadable.
    if (!amountWarningsActive())
        return;
    report(field, FindingKind::AmountWarning, message);
}

void RuleRun::placeholder()
{
    // Never filtered by the flag, so a check fails on a 999999 amount even when warnings are
    // ignored.
    report(PayeeField::Check999999, FindingKind::Placeholder);
}

void RunPayeeRules(std::span<const PayeeRule> rules, RuleRun& run)
{
    // Form mode skips CheckOnly rules and check mode skips FormOnly ones; rules of scope Both run
    // in either mode.
    const RuleScope skipped = run.formMode() ? RuleScope::CheckOnly : RuleScope::FormOnly;
    for (const PayeeRule& rule : rules) {
        if (rule.scope == skipped)
            continue;
        rule.run(run);
        // report() sets the flag only in check mode, so a form run always walks every rule.
        if (run.failed())
            return;
    }
}

CCards StorePayeeRecord(const PayeeTypeRules& type, const CCards& working, qint32 id, const QString& ignoreWarnings)
{
    CCards stored;
    // Only the members the type keeps are copied; all others keep what a default-built CCards
    // holds.
    for (const CardMember& m : type.stored) {
        // An entry with neither pointer set is a programming error; with both set, only the text
        // one would be copied.
        Q_ASSERT(m.text || m.number);
        if (m.text)
            stored.*m.text = working.*m.text;
        else
            stored.*m.number = working.*m.number;
    }
    stored.payeeId = id;
    stored.payeeType = payeeTypeCode(type.type);
    stored.SetIgnoreWarnings(ignoreWarnings);
    stored.checked = QStringLiteral("Yes");
    // spare6 and the spare ints stay empty and 0: no type keeps them.
    return stored;
}

bool CheckPayeeRecord(const PayeeTypeRules& type, qint32 id, CCards& record, const RuleSettings& settings)
{
    // The rules normalise a copy, so a failing record keeps its values and only Checked changes.
    CCards working = record;
    // The flag counts as set only when it is exactly "Yes"; any other text, empty included, leaves
    // warnings active.
    RuleRun run(settings, working, record.ignoreWarnings == QLatin1String("Yes"));
    bool passed = false;
    try {
        RunPayeeRules(type.rules, run);
        passed = !run.failed();
    } catch (const std::exception&) {
        // A date that could not be built fails the record; the walk goes on.
        passed = false;
    }
    if (!passed) {
        record.checked = QStringLiteral("Error");
        return false;
    }
    // The record's own flag is passed back, so a pass keeps it unchanged.
    record = StorePayeeRecord(type, working, id, record.ignoreWarnings);
    return true;
}

void RunPayeeCheck(AppContext& context, const PayeeTypeRules& type, qint32 id)
{
    Report& report = context.report();
    const auto found = report.payees.find(id);
    // An unknown ID changes nothing: no count and no modified flag.
    if (found == report.payees.end())
        return;
    RuleSettings settings(RuleMode::Check, type.type, report.reportYearNumber, report.a01FileOnly != 0);
    settings.ui = &context.ui;
    if (!CheckPayeeRecord(type, id, found->second, settings))
        ++context.checkErrorCount;
    // Set after a pass and after a failure alike, since both rewrite Checked.
    context.document.SetModifiedFlag(true);
}

std::optional<PayeeType> PayeeTypeFromCode(const QString& code)
{
    // Linear, case-sensitive search over kPayeeTypes; the first type whose code matches is
    // returned.
    for (const PayeeType type : kPayeeTypes) {
        if (code == payeeTypeCode(type))
            return type;
    }
    return std::nullopt;
}
