#include "widgets/DigitsEntry.h"

#include <algorithm>
#include <vector>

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

// The text of an amount as the guard lets it in: digits and commas.
bool isAmountOnView(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return isDigit(c) || c == u','; });
}

// The outcome of a text that changed, if at all, by what went in place of
// the selection, or was written anew.
DigitsEntryOutcome outcomeOf(const DigitsEntryEdit& before, const DigitsEntryEdit& after, const QString& tip)
{
    DigitsEntryOutcome out;
    out.text = after.text;
    out.cents = after.cents;
    out.minus = after.minus;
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

// The commas of `before` that separate thousands and stay once `removed`
// characters from `from` on are replaced by `inserted` characters, where
// they stand afterwards. Every comma the one rule reads before the dollars
// end separates thousands, but the one awaiting its digits.
std::vector<qsizetype> commasSeparatingThousands(
    QStringView before, qsizetype from, qsizetype removed, qsizetype inserted)
{
    std::vector<qsizetype> commas;
    const AmountRead read = ReadAmount(before, AmountTyped::GoesOn);
    for (qsizetype i = 0; i < read.end; ++i) {
        if (before.at(i) != u',' || i == read.open || (i >= from && i < from + removed))
            continue;
        commas.push_back(i < from ? i : i - removed + inserted);
    }
    return commas;
}

// One stretch of typing into an amount, key by key: the text as it would
// stand, the cursor, and the refusals the keys so far have started. Its
// commas are read from the text by ReadAmount at every key.
class AmountTyping
{
public:
    AmountTyping(const DigitsEntryEdit& edit, int maxDigits, const QString& notDigitsTip)
        : m_edit(edit)
        , m_maxDigits(maxDigits)
        , m_notDigitsTip(notDigitsTip)
    {
    }

    void key(QChar c)
    {
        if (isDigit(c))
            digit(c);
        else if (c == u'.')
            endDollars(Ending::Point);
        else if (c == u',')
            comma();
        else if (isMinus(c))
            endDollars(Ending::Minus);
        else if (!isAmountFiller(c))
            m_tip = m_notDigitsTip;
    }

    // A paste goes in whole, as digits typed at once.
    void paste(const QString& digits)
    {
        m_edit.cents = false;
        m_edit.minus = false;
        if (digits.isEmpty())
            return;
        put(digits);
        settle();
    }

    // The edit changed its own text from `before`, one stretch of it
    // replaced: its longest common start and end with the text now.
    void edited(QStringView before)
    {
        m_edit.cents = false;
        m_edit.minus = false;
        const QStringView after = m_edit.text;
        const qsizetype shorter = std::min(before.size(), after.size());
        qsizetype start = 0;
        while (start < shorter && before.at(start) == after.at(start))
            ++start;
        qsizetype end = 0;
        while (end < shorter - start && before.at(before.size() - 1 - end) == after.at(after.size() - 1 - end))
            ++end;
        m_separated = commasSeparatingThousands(before, start, before.size() - start - end, after.size() - start - end);
        settle();
    }

    // The user leaves the field: it shows what it keeps.
    void leave()
    {
        m_edit.cents = false;
        m_edit.minus = false;
        showWhatLeavingKeeps();
    }

    void setTip(const QString& tip) { m_tip = tip; }
    DigitsEntryOutcome outcome(const DigitsEntryEdit& before) const { return outcomeOf(before, m_edit, m_tip); }

private:
    enum class Ending { Point, Minus };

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
        if (!fits(m_edit, 1, m_maxDigits)) {
            m_tip = DigitsEntryLimitTip(m_maxDigits);
            return;
        }
        put(QString(c));
        settle();
    }

    void comma()
    {
        // After the dollars have ended, a comma changes nothing, as a blank.
        if (m_edit.cents || m_edit.minus)
            return;
        if (!isAmountOnView(m_edit.text)) {
            endDollars(Ending::Point);
            return;
        }
        const DigitsEntryEdit before = m_edit;
        put(QStringLiteral(","));
        // A comma that is a decimal one, or leaves one on view, would make
        // the digits after it cents: it ends the dollars as a point does.
        if (ReadAmount(m_edit.text, AmountTyped::GoesOn).cents) {
            m_edit = before;
            endDollars(Ending::Point);
        }
    }

    void endDollars(Ending ending)
    {
        // The field shows what leaving keeps where that is every digit on
        // view; digits a decimal comma makes cents stay for leaving to read.
        if (ReadAmount(m_edit.text).dollars.size() == digitsCounted(m_edit.text))
            showWhatLeavingKeeps();
        if (ending == Ending::Minus) {
            m_edit.minus = true;
            m_tip = m_notDigitsTip;
        } else {
            m_edit.cents = true;
            m_tip = kCentsLeftOutTip;
        }
    }

    // `text` in place of the selection, the cursor after it.
    void put(const QString& text)
    {
        m_separated = commasSeparatingThousands(m_edit.text, m_edit.selectionStart, m_edit.selected, text.size());
        m_edit.text.replace(m_edit.selectionStart, m_edit.selected, text);
        m_edit.selectionStart += text.size();
        m_edit.selected = 0;
    }

    // Digits never become cents by a change: a comma it leaves separating
    // no thousands goes from view, and every digit stays ("10,0000" is
    // 100000, "55,000" less a zero 5500). A comma that separates thousands
    // stays, and so does the comma at the end whose digits are still to
    // come, unless it separated thousands before the change: no change
    // turns a thousands comma into a decimal one.
    void settle()
    {
        if (!isAmountOnView(m_edit.text))
            return;
        for (;;) {
            const AmountRead read = ReadAmount(m_edit.text, AmountTyped::GoesOn);
            if (read.cents)
                takeFromView(read.end);
            else if (std::find(m_separated.begin(), m_separated.end(), read.open) != m_separated.end())
                takeFromView(read.open);
            else
                return;
        }
    }

    // The character at `at` goes; the selection keeps the characters it held.
    void takeFromView(qsizetype at)
    {
        std::erase(m_separated, at);
        for (qsizetype& comma : m_separated)
            comma -= comma > at ? 1 : 0;
        m_edit.text.remove(at, 1);
        if (at < m_edit.selectionStart)
            --m_edit.selectionStart;
        else if (at < m_edit.selectionStart + m_edit.selected)
            --m_edit.selected;
    }

    // The text read as leaving reads it: the whole dollars, without commas.
    void showWhatLeavingKeeps()
    {
        if (!isAmountOnView(m_edit.text))
            return;
        const AmountRead read = ReadAmount(m_edit.text);
        if (read.dollars == m_edit.text)
            return;
        if (read.cents) {
            m_edit.selectionStart = read.dollars.size();
            m_edit.selected = 0;
            m_tip = kCentsLeftOutTip;
        } else {
            // Only commas went: the selection keeps its digits.
            const auto digitsBefore = [this](qsizetype at) { return digitsCounted(QStringView(m_edit.text).left(at)); };
            const qsizetype start = digitsBefore(m_edit.selectionStart);
            m_edit.selected = digitsBefore(m_edit.selectionStart + m_edit.selected) - start;
            m_edit.selectionStart = start;
        }
        m_edit.text = read.dollars;
    }

    DigitsEntryEdit m_edit;
    int m_maxDigits;
    QString m_notDigitsTip;
    QString m_tip;
    // The commas on view that separated thousands before the change under way.
    std::vector<qsizetype> m_separated;
};

DigitsEntryOutcome unchanged(const DigitsEntryEdit& edit, const QString& tip)
{
    return outcomeOf(edit, edit, tip);
}

} // namespace

AmountRead ReadAmount(QStringView text, AmountTyped typed)
{
    AmountRead read;
    read.end = text.size();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (read.cents) {
            read.centsDigits = read.centsDigits && isDigit(c);
            read.amount = read.amount && (isDigit(c) || isAmountFiller(c) || c == u'.' || c == u',');
            continue;
        }
        if (isAmountFiller(c))
            continue;
        if (isDigit(c)) {
            read.dollars += c;
            continue;
        }
        if (c == u',' && !read.dollars.isEmpty()) {
            qsizetype digits = 0;
            qsizetype next = i + 1;
            for (; next < text.size() && (isDigit(text.at(next)) || isAmountFiller(text.at(next))); ++next)
                digits += isDigit(text.at(next)) ? 1 : 0;
            if (digits == 3)
                continue;
            if (typed == AmountTyped::GoesOn && digits < 3 && next == text.size()) {
                read.open = i;
                continue;
            }
        } else if (c != u',' && c != u'.') {
            read.amount = false;
            continue;
        }
        read.cents = true;
        read.end = i;
    }
    return read;
}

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

DigitsEntryOutcome DigitsEntryEdited(const DigitsEntryEdit& before, const DigitsEntryEdit& after)
{
    AmountTyping typing(after, 0, {});
    typing.edited(before.text);
    return typing.outcome(after);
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
    // An amount as people write it ("$1,200.50"), its cents digits alone;
    // any other number digits alone.
    const AmountRead read = amount
        ? ReadAmount(whole)
        : AmountRead { whole, whole.size(), false, std::all_of(whole.begin(), whole.end(), isDigit) };
    if (!read.amount || !read.centsDigits)
        return unchanged(edit, notDigitsTip);
    if (!fits(edit, read.dollars.size(), maxDigits))
        return unchanged(edit, DigitsEntryLimitTip(maxDigits));
    // A paste is a move of the cursor: the cents of earlier typing are over.
    AmountTyping typing(edit, maxDigits, notDigitsTip);
    typing.paste(read.dollars);
    if (read.cents)
        typing.setTip(kCentsLeftOutTip);
    return typing.outcome(edit);
}
