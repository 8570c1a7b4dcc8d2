/*
 * Runs the payee form shared by every payee type: setting it up, matching its lists, validating it
 * and saving one payee into the report. OnInitDialog fills the editable copy values and its number
 * texts from the current payee or a blank card. chooseListItem records lists whose stored value
 * matches no item. OnBnClickedSave copies values into a working card, and validate runs the ID
 * check, the unmatched lists and the type's rules over it; only a clean run with an accepted ID is
 * stored under its key. Findings from the last validate drive hasError and hasWarning, and the
 * Ignore Warnings flag lives on the current payee, not on values.
 */
#include "payees/PayeeFormFrame.h"

#include "payees/PayeeRuleGroups.h"
#include "platform/UserInterface.h"
#include "report/AppContext.h"
#include "report/FieldHelpers.h"
#include "report/PayeeIds.h"
#include "widgets/Scale.h"

#include <algorithm>
#include <exception>

namespace
{

const QString kCorrectAndSave = QStringLiteral("Please correct all highlighted entries and press Save again.");
const QString kIdRequired = QStringLiteral("You must provide a unique Payee ID number.");
const QString kIdTooLong = QStringLiteral("The unique Payee ID number must be less than 10 digits.");
const QString kIdTaken = QStringLiteral("This Unique Payee ID already exists - please choose another.");
const QString kInvalidDate = QStringLiteral("Invalid date - please check");

// The report's payeeMode value that opens the form to add a payee rather than edit one.
constexpr qint32 kAddingMode = 4;

QString padded(const QString& text, int width)
{
    // Left-pads with zeros to the width, so "7" at width 2 becomes "07"; longer text is returned
    // unchanged.
    return text.size() < width ? QString(width - text.size(), u'0') + text : text;
}

bool isWarning(FindingKind kind)
{
    // Any kind but Error counts as a warning.
    return kind != FindingKind::Error;
}

} // namespace

int MatchListItem(const QStringList& items, const QString& stored, ListMatch how)
{
    // An empty stored value matches nothing, and so it never marks its list as unchosen.
    if (stored.isEmpty())
        return -1;
    switch (how) {
    case ListMatch::Day:
    case ListMatch::Month:
        // Stored days and months may lack a leading zero: "3" is looked up as "03".
        return int(items.indexOf(padded(stored, 2)));
    case ListMatch::Year:
        return int(items.indexOf(padded(stored, 4)));
    case ListMatch::Text:
        // Returns the first item equal to stored, ignoring case, or -1 when there is none.
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (items.at(i).compare(stored, Qt::CaseInsensitive) == 0)
                return int(i);
        }
        return -1;
    }
    return -1;
}

QString PayeeFormTitle(PayeeType type, const QString& reportYear)
{
    return QStringLiteral("Payee Details - %1 Payment Summary - Year ended 30 June ").arg(payeeTypeCode(type))
        + reportYear;
}

QRect TallFormPlacement(QSize form, QSize screen, int dotsPerInch, int verticalBarWidth)
{
    // Height is the form's, cut to the screen. Past 135 percent scaling a further 100 is taken
    // off, but never below 100, or below the form's own height if that is less.
    int height = std::min(form.height(), screen.height());
    if (ScalePercent(dotsPerInch > 0 ? dotsPerInch : 96) > 135)
        height = std::max(height - 100, std::min(height, 100));
    int width = form.width();
    // A cut height means the form scrolls, so room for the vertical bar is added.
    if (height < form.height())
        width += verticalBarWidth;
    width = std::min(width, screen.width());
    const int x = std::max((screen.width() - width) / 2, 0);
    // Centred, then moved 25 lower, but kept on screen. Worked without the scaling cut: an
    // 800x1200 form on a 1920x1080 screen gets height 1080, width 800 plus the bar, x about 551,
    // and y min(25, 0) = 0.
    const int y = std::max(std::min((screen.height() - height) / 2 + 25, screen.height() - height), 0);
    return { x, y, width, height };
}

PayeeFormFrame::PayeeFormFrame(AppContext& context, const PayeeTypeRules& type)
    : m_context(context)
    , m_type(type)
{
}

bool PayeeFormFrame::hasError(PayeeField field) const
{
    return std::any_of(m_findings.begin(), m_findings.end(),
        [field](const Finding& f) { return f.field == field && f.kind == FindingKind::Error; });
}

bool PayeeFormFrame::hasWarning(PayeeField field) const
{
    return std::any_of(m_findings.begin(), m_findings.end(),
        [field](const Finding& f) { return f.field == field && isWarning(f.kind); });
}

void PayeeFormFrame::OnInitDialog()
{
    Report& report = m_context.report();
    m_adding = report.payeeMode == kAddingMode;
    const qint32 year = StringToInt(report.reportYear);
    // Only a four-digit year from 2012 to 2027 updates the year number and prior year; otherwise
    // the earlier values stand, while the title still shows the text.
    if (report.reportYear.size() == 4 && year >= 2012 && year <= 2027) {
        report.reportYearNumber = year;
        report.priorYear = IntToString(year - 1);
    }
    title = PayeeFormTitle(m_type.type, report.reportYear);
    // Texts, findings, unmatched lists and the ignore state left from an earlier open are cleared
    // before either branch runs.
    numberTexts = {};
    m_findings.clear();
    m_unchosen.clear();
    ignoreWarningsVisible = false;
    ignoreWarningsTicked = false;

    CCards& current = m_context.currentPayee;
    if (m_adding) {
        values = CCards {};
        values.dataSource = report.newPayeeDataSource;
        values.origAmended = QStringLiteral("O");
        // With no free ID left the field stays empty, and Save says so.
        const std::optional<qint32> proposed = ProposedPayeeId(report);
        payeeIdText = proposed ? IntToString(*proposed) : QString();
        payeeIdEnabled = true;
        // A new payee starts with its warnings not ignored.
        current.ignoreWarnings.clear();
        return;
    }
    // Edits go to a copy; the report's payee is replaced only when Save stores it.
    values = current;
    // A nine-character TFN is shown in groups, as "123 456 789".
    if (values.tfn.size() == 9)
        values.tfn = values.tfn.left(3) + u' ' + values.tfn.mid(3, 3) + u' ' + values.tfn.mid(6);
    for (std::size_t i = 0; i < kCardNumbers.size(); ++i)
        numberTexts[i] = IntToString(values.*kCardNumbers[i].member);
    numberText(&CCards::pCode) = PostcodeText(values.pCode);
    payeeIdText = IntToString(values.payeeId);
    payeeIdEnabled = false;
    // The checkbox is shown, and ticked, only when the payee already ignores warnings.
    ignoreWarningsTicked = ignoreWarningsVisible = current.ignoreWarnings == QLatin1String("Yes");
}

void PayeeFormFrame::OnBnClickedIgnoreWarnings()
{
    // Flips the flag held on the current payee between "Yes" and empty, and the tick follows it.
    QString& flag = m_context.currentPayee.ignoreWarnings;
    if (flag == QLatin1String("Yes"))
        flag.clear();
    else
        flag = QStringLiteral("Yes");
    ignoreWarningsTicked = flag == QLatin1String("Yes");
}

int PayeeFormFrame::chooseListItem(
    PayeeField field, QString CCards::*member, const QStringList& items, const QString& stored, ListMatch how)
{
    const int index = MatchListItem(items, stored, how);
    // Any earlier unmatched entry for this list is dropped first, so a list is recorded at most
    // once.
    listChosen(member);
    // A non-empty stored value that a visible list lacks is kept as unchosen, and it becomes an
    // error at the next Save until an item is chosen.
    if (index < 0 && !stored.isEmpty() && !listHidden(member))
        m_unchosen.push_back({ field, member });
    return index;
}

void PayeeFormFrame::listChosen(QString CCards::*member)
{
    std::erase_if(m_unchosen, [member](const UnchosenList& list) { return list.member == member; });
}

bool PayeeFormFrame::unchosen(PayeeField field) const
{
    return std::any_of(
        m_unchosen.begin(), m_unchosen.end(), [field](const UnchosenList& list) { return list.field == field; });
}

bool PayeeFormFrame::listHidden(QString CCards::*) const
{
    return false;
}

// Runs the Payee ID rule, the list rule and the type's rules; false when
// Save must stop with the form open.
bool PayeeFormFrame::validate(qint32& id, CCards& working)
{
    const Report& report = m_context.report();
    UserInterface& ui = m_context.ui;
    m_findings.clear();
    ignoreWarningsVisible = false;

    const std::optional<rules::EditNumber> typedId = rules::readEditNumber(payeeIdText);
    // The ID is wrong when it does not read as a number, was clamped, or runs past nine
    // characters.
    if (!typedId || typedId->clamped || payeeIdText.size() > 9)
        m_findings.push_back({ PayeeField::PayeeId, FindingKind::Error });
    // When editing, the typed ID is ignored and the payee keeps its key.
    id = m_adding ? (typedId ? typedId->value : 0) : m_context.currentPayeeKey;
    for (const UnchosenList& list : m_unchosen) {
        // Adds one error per field, even when several unmatched lists share that field.
        if (!hasError(list.field))
            m_findings.push_back({ list.field, FindingKind::Error });
    }

    RuleSettings settings(RuleMode::Form, m_type.type, report.reportYearNumber, report.a01FileOnly != 0);
    settings.ui = &ui;
    RuleRun run(settings, working, m_context.currentPayee.ignoreWarnings == QLatin1String("Yes"), &numberTexts);
    // An exception from any rule ends validation with the date message; the ID and list findings
    // gathered so far stay for highlighting.
    try {
        RunPayeeRules(m_type.rules, run);
    } catch (const std::exception&) {
        ui.message(kInvalidDate, MessageButtons::Ok, MessageIcon::None);
        return false;
    }
    for (const Finding& f : run.findings()) {
        m_findings.push_back(f);
        // Each finding that carries a message shows it at once, in rule order.
        if (!f.message.isEmpty())
            ui.message(f.message.toString(), MessageButtons::Ok, MessageIcon::Warning);
    }

    const auto errors = std::count_if(
        m_findings.begin(), m_findings.end(), [](const Finding& f) { return f.kind == FindingKind::Error; });
    auto warnings = qsizetype(m_findings.size()) - errors;
    // A ticked box discards the warnings and records "Yes" on the payee; errors still stop Save.
    if (ignoreWarningsTicked) {
        warnings = 0;
        m_context.currentPayee.ignoreWarnings = QStringLiteral("Yes");
    }
    if (errors + warnings > 0) {
        // The box appears when warnings remain or the payee already ignores them, so it can be
        // unticked.
        if (warnings > 0 || m_context.currentPayee.ignoreWarnings == QLatin1String("Yes"))
            ignoreWarningsVisible = true;
        ui.message(kCorrectAndSave, MessageButtons::Ok, MessageIcon::Warning);
        return false;
    }
    return true;
}

bool PayeeFormFrame::acceptNewId(qint32 id)
{
    Report& report = m_context.report();
    UserInterface& ui = m_context.ui;
    // Runs after validate, which stops on an unreadable ID, so 0 here comes from a typed zero.
    // Zero is refused, as are values over nine digits and IDs already in the report.
    if (id == 0) {
        ui.message(kIdRequired, MessageButtons::Ok, MessageIcon::Information);
        return false;
    }
    if (id > 999999999) {
        ui.message(kIdTooLong, MessageButtons::Ok, MessageIcon::Information);
        return false;
    }
    if (report.payees.contains(id)) {
        ui.message(kIdTaken, MessageButtons::Ok, MessageIcon::None);
        return false;
    }
    // The ID is noted only once it passes every check.
    NotePayeeIdStored(report, id);
    return true;
}

PayeeSaveOutcome PayeeFormFrame::OnBnClickedSave(qint64 payeeLimit)
{
    // A full report takes no new payee, whatever the form holds.
    if (m_adding && PayeeRoomLeft(m_context.report(), payeeLimit) < 1) {
        m_context.ui.message(TooManyPayeesMessage(qint64(m_context.report().payees.size()), 1, payeeLimit));
        return PayeeSaveOutcome::StayOpen;
    }
    qint32 id = 0;
    // Rules work on a copy, so a failed Save leaves values as the user typed them.
    CCards working = values;
    if (!validate(id, working))
        return PayeeSaveOutcome::StayOpen;
    if (m_adding && !acceptNewId(id))
        return PayeeSaveOutcome::StayOpen;

    Report& report = m_context.report();
    const QString flag = ignoreWarningsTicked ? QStringLiteral("Yes") : QString();
    // Stores under the ID, replacing the entry of an edited payee.
    report.payees[id] = StorePayeeRecord(m_type, working, id, flag);
    m_context.document.SetModifiedFlag(true);
    report.payeesChanged = 1;
    return PayeeSaveOutcome::Stored;
}
