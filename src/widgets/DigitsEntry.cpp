#include "widgets/DigitsEntry.h"

#include <algorithm>
#include <optional>

namespace
{

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// What an Australian writes into an amount that never changes its whole dollars.
bool isAmountFiller(QChar c)
{
    return c == u'$' || c.isSpace();
}

// What would make an amount negative: a minus, a dash or the minus sign,
// and the bracket that opens a negative amount in accounts.
bool isMinus(QChar c)
{
    return c == u'-' || c == QChar(0x2212) || c.category() == QChar::Punctuation_Dash || c == u'(';
}

// Where a spreadsheet's copy ends one cell and starts the next: a tab in a
// row, a line break between rows.
bool isCellBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x0085: // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default:
        return false;
    }
}

// The digits a text counts towards the limit: a comma on view is none.
qsizetype digitsCounted(QStringView text)
{
    return text.size() - text.count(u',');
}

// True when `digits` more may go in place of the selection.
bool fits(const DigitsEntryEdit& edit, qsizetype digits, int maxDigits)
{
    const qsizetype current = digitsCounted(edit.text);
    const qsizetype after
        = current - digitsCounted(QStringView(edit.text).mid(edit.selectionStart, edit.selected)) + digits;
    return maxDigits <= 0 || after <= maxDigits || after <= current;
}

// The outcome of a text that changed, if at all, by what went in place of
// the selection, or was written anew.
DigitsEntryOutcome outcomeOf(const DigitsEntryEdit& before, const DigitsEntryEdit& after, const QString& tip)
{
    DigitsEntryOutcome out;
    out.text = after.text;
    out.cents = after.cents;
    out.minus = after.minus;
    out.comma = after.comma;
    out.tip = tip;
    out.selectionStart = after.selectionStart;
    out.selected = after.selected;
    if (after.text == before.text && after.selectionStart == before.selectionStart && after.selected == before.selected)
        return out;
    const QStringView head = QStringView(before.text).left(before.selectionStart);
    const QStringView tail = QStringView(before.text).mid(before.selectionStart + before.selected);
    const qsizetype middle = after.text.size() - head.size() - tail.size();
    if (middle >= 0 && after.text.startsWith(head) && after.text.endsWith(tail))
        out.inserted = after.text.mid(head.size(), middle);
    else
        out.rewritten = true;
    return out;
}

// One stretch of typing into an amount, key by key: the text as it would
// stand, the cursor, and what the keys so far have decided.
class AmountTyping
{
public:
    AmountTyping(const DigitsEntryEdit& edit, int maxDigits, const QString& notDigitsTip)
        : m_edit(edit)
        , m_maxDigits(maxDigits)
        , m_notDigitsTip(notDigitsTip)
    {
        if (!commaShown() && !groupTyped())
            m_edit.comma = -1;
    }

    void key(QChar c)
    {
        if (isDigit(c))
            digit(c);
        else if (c == u'.')
            endDollars();
        else if (c == u',')
            comma();
        else if (isMinus(c))
            minus();
        else if (!isAmountFiller(c))
            m_tip = m_notDigitsTip;
    }

    // A paste goes in whole, as digits typed at once.
    void paste(const QString& digits)
    {
        m_edit.cents = false;
        m_edit.minus = false;
        if (groupTyped())
            m_edit.comma = -1;
        if (digits.isEmpty())
            return;
        for (const QChar c : digits)
            put(c);
        settleComma();
    }

    // The user leaves the field: a comma on view is read by its digits.
    void leave()
    {
        m_edit.cents = false;
        m_edit.minus = false;
        if (commaShown()) {
            if (digitsAfterComma() == 3 && m_edit.comma + 4 == m_edit.text.size())
                takeCommaFromView();
            else
                cutAtComma();
            m_edit.cents = false;
            m_edit.selectionStart = m_edit.text.size();
            m_edit.selected = 0;
        }
        m_edit.comma = -1;
    }

    void setTip(const QString& tip) { m_tip = tip; }
    DigitsEntryOutcome outcome(const DigitsEntryEdit& before) const { return outcomeOf(before, m_edit, m_tip); }

private:
    bool commaShown() const
    {
        const qsizetype at = m_edit.comma;
        return at >= 0 && at < m_edit.text.size() && m_edit.text.at(at) == u',';
    }
    // Three digits typed after a comma that went from view.
    bool groupTyped() const { return m_edit.comma >= 0 && m_edit.comma + 3 <= m_edit.text.size() && !commaShown(); }
    // The cursor stands right after the three digits of a comma gone from view.
    bool afterGroup() const
    {
        return groupTyped() && m_edit.selected == 0 && m_edit.selectionStart == m_edit.comma + 3;
    }

    qsizetype digitsAfterComma() const
    {
        qsizetype n = 0;
        for (qsizetype i = m_edit.comma + 1; i < m_edit.text.size() && isDigit(m_edit.text.at(i)); ++i)
            ++n;
        return n;
    }

    void digit(QChar c)
    {
        if (m_edit.minus) {
            m_tip = m_notDigitsTip;
            return;
        }
        if (m_edit.cents) {
            m_tip = kCentsLeftOutTip;
            return;
        }
        if (afterGroup()) {
            // A fourth digit: the comma before them was a decimal one.
            cutAtComma();
            return;
        }
        if (groupTyped())
            m_edit.comma = -1;
        if (!fits(m_edit, 1, m_maxDigits)) {
            m_tip = DigitsEntryLimitTip(m_maxDigits);
            return;
        }
        put(c);
        settleComma();
    }

    void comma()
    {
        // After the dollars have ended, a comma changes nothing, as a blank.
        if (m_edit.cents || m_edit.minus)
            return;
        // Fewer than three digits after the comma before: cents came after it.
        if (commaShown()) {
            cutAtComma();
            return;
        }
        m_edit.comma = -1;
        // Only a comma between digits may separate thousands.
        QString rest = m_edit.text;
        rest.remove(m_edit.selectionStart, m_edit.selected);
        const qsizetype at = m_edit.selectionStart;
        if (at == 0 || !std::all_of(rest.begin(), rest.end(), isDigit)) {
            m_edit.cents = true;
            m_tip = kCentsLeftOutTip;
            return;
        }
        put(u',');
        m_edit.comma = at;
        settleComma();
    }

    void endDollars()
    {
        closeComma();
        m_edit.cents = true;
        m_tip = kCentsLeftOutTip;
    }

    void minus()
    {
        closeComma();
        m_edit.minus = true;
        m_tip = m_notDigitsTip;
    }

    // The dollars end here: a comma still on view had too few digits after
    // it; one gone from view stays a thousands separator.
    void closeComma()
    {
        if (commaShown())
            cutAtComma();
        m_edit.comma = -1;
    }

    // `c` in place of the selection, at the cursor.
    void put(QChar c)
    {
        DigitsEntryEdit& e = m_edit;
        if (e.selected > 0) {
            if (commaShown() && e.comma >= e.selectionStart)
                e.comma = e.comma < e.selectionStart + e.selected ? -1 : e.comma - e.selected;
            e.text.remove(e.selectionStart, e.selected);
            e.selected = 0;
        }
        if (commaShown() && e.comma >= e.selectionStart)
            ++e.comma;
        e.text.insert(e.selectionStart, c);
        ++e.selectionStart;
    }

    // With three digits after it the comma goes from view; with more, it
    // was a decimal comma.
    void settleComma()
    {
        if (!commaShown())
            return;
        const qsizetype digits = digitsAfterComma();
        if (digits > 3)
            cutAtComma();
        else if (digits == 3 && m_edit.comma + 4 == m_edit.text.size())
            takeCommaFromView();
    }

    void takeCommaFromView()
    {
        m_edit.text.remove(m_edit.comma, 1);
        if (m_edit.selectionStart > m_edit.comma)
            --m_edit.selectionStart;
    }

    // The whole dollars before the comma; what followed it were cents.
    void cutAtComma()
    {
        m_edit.text.truncate(m_edit.comma);
        m_edit.selectionStart = m_edit.text.size();
        m_edit.selected = 0;
        m_edit.comma = -1;
        m_edit.cents = true;
        m_tip = kCentsLeftOutTip;
    }

    DigitsEntryEdit m_edit;
    int m_maxDigits;
    QString m_notDigitsTip;
    QString m_tip;
};

// True when the comma at `at` of a pasted amount separates thousands:
// digits before it, and exactly three after it (blanks and "$" aside)
// before the end, a point or another comma.
bool separatesThousands(const QString& text, qsizetype at, bool digitsBefore)
{
    qsizetype digits = 0;
    qsizetype i = at + 1;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isDigit(c))
            ++digits;
        else if (!isAmountFiller(c))
            break;
    }
    return digitsBefore && digits == 3 && (i == text.size() || text.at(i) == u'.' || text.at(i) == u',');
}

struct PastedAmount {
    QString dollars;
    bool cents = false;
};

// A pasted amount as people write it; nothing when it is none.
std::optional<PastedAmount> readPastedAmount(const QString& text)
{
    PastedAmount read;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (read.cents) {
            if (!isDigit(c))
                return std::nullopt;
        } else if (isDigit(c)) {
            read.dollars += c;
        } else if (c == u'.') {
            read.cents = true;
        } else if (c == u',') {
            read.cents = !separatesThousands(text, i, !read.dollars.isEmpty());
        } else if (!isAmountFiller(c)) {
            return std::nullopt;
        }
    }
    return read;
}

DigitsEntryOutcome unchanged(const DigitsEntryEdit& edit, const QString& tip)
{
    return outcomeOf(edit, edit, tip);
}

} // namespace

QString DigitsEntryLimitTip(int maxDigits)
{
    return QStringLiteral("No more than %1 digits fit in this field.").arg(maxDigits);
}

DigitsEntryOutcome DigitsEntryTyped(
    const DigitsEntryEdit& edit, const QString& typed, DigitsEntryKind kind, int maxDigits, const QString& notDigitsTip)
{
    if (kind == DigitsEntryKind::Amount) {
        AmountTyping typing(edit, maxDigits, notDigitsTip);
        for (const QChar c : typed)
            typing.key(c);
        return typing.outcome(edit);
    }
    DigitsEntryEdit after = edit;
    after.cents = after.minus = false;
    after.comma = -1;
    QString inserted;
    QString tip;
    for (const QChar c : typed) {
        if (!isDigit(c))
            tip = notDigitsTip;
        else if (!fits(edit, inserted.size() + 1, maxDigits))
            tip = DigitsEntryLimitTip(maxDigits);
        else
            inserted += c;
    }
    // Nothing typed leaves a selection where it is.
    if (!inserted.isEmpty()) {
        after.text.replace(edit.selectionStart, edit.selected, inserted);
        after.selectionStart = edit.selectionStart + inserted.size();
        after.selected = 0;
    }
    return outcomeOf(edit, after, tip);
}

DigitsEntryOutcome DigitsEntryLeft(const DigitsEntryEdit& edit)
{
    AmountTyping typing(edit, 0, {});
    typing.leave();
    return typing.outcome(edit);
}

QString DigitsEntryKeyText(const QString& text, bool keypadDecimalKey, DigitsEntryKind kind)
{
    return keypadDecimalKey && kind == DigitsEntryKind::Amount ? QStringLiteral(".") : text;
}

DigitsEntryEdit DigitsEntryReplacing(const DigitsEntryEdit& edit, int start, int length)
{
    // Removing a selection leaves the cursor where it began.
    const qsizetype cursor = edit.selectionStart;
    const qsizetype rest = edit.text.size() - edit.selected;
    const qsizetype from = std::clamp<qsizetype>(cursor + start, 0, rest);
    const qsizetype count = length > 0 && from + length <= rest ? length : 0;
    DigitsEntryEdit replaced = edit;
    if (edit.selected == 0) {
        replaced.selectionStart = from;
        replaced.selected = count;
    } else if (from <= cursor && cursor <= from + count) {
        replaced.selectionStart = from;
        replaced.selected = edit.selected + count;
    } else {
        replaced.text.remove(edit.selectionStart, edit.selected);
        replaced.selectionStart = from;
        replaced.selected = count;
    }
    // A comma on view is found again in what is left; three digits typed
    // after one are no longer where the typing goes on.
    const qsizetype comma = edit.comma >= 0 && edit.comma < edit.text.size() && edit.text.at(edit.comma) == u','
        ? replaced.text.indexOf(u',')
        : -1;
    replaced.comma
        = comma >= replaced.selectionStart && comma < replaced.selectionStart + replaced.selected ? -1 : comma;
    return replaced;
}

DigitsEntryOutcome DigitsEntryPasted(const DigitsEntryEdit& edit, const QString& pasted, DigitsEntryKind kind,
    int maxDigits, const QString& notDigitsTip)
{
    const bool amount = kind == DigitsEntryKind::Amount;
    const QString whole = pasted.trimmed();
    // Two cells run together would be one wrong number.
    if (std::any_of(whole.begin(), whole.end(), isCellBreak))
        return unchanged(edit, amount ? kOneAmountTip : kOneNumberTip);
    std::optional<PastedAmount> read;
    if (amount)
        read = readPastedAmount(whole);
    else if (std::all_of(whole.begin(), whole.end(), isDigit))
        read = PastedAmount { whole, false };
    if (!read)
        return unchanged(edit, notDigitsTip);
    if (!fits(edit, read->dollars.size(), maxDigits))
        return unchanged(edit, DigitsEntryLimitTip(maxDigits));
    // A paste is a move of the cursor: the cents of earlier typing are over.
    AmountTyping typing(edit, maxDigits, notDigitsTip);
    typing.paste(read->dollars);
    if (read->cents)
        typing.setTip(kCentsLeftOutTip);
    return typing.outcome(edit);
}
