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

// The digits that follow the comma at `at`, up to the next sign that is none.
qsizetype digitsAfter(QStringView text, qsizetype at)
{
    qsizetype next = at + 1;
    while (next < text.size() && isDigit(text.at(next)))
        ++next;
    return next - at - 1;
}

bool digitBefore(QStringView text, qsizetype at)
{
    return std::any_of(text.begin(), text.begin() + at, isDigit);
}

// Read from an amount's digits and commas alone: the comma at `at`
// separates thousands.
bool separatesThousands(QStringView text, qsizetype at)
{
    return digitBefore(text, at) && digitsAfter(text, at) == 3;
}

// ... or, while typing goes on, it stands at the end awaiting its digits.
bool awaitsDigits(QStringView text, qsizetype at)
{
    const qsizetype digits = digitsAfter(text, at);
    return digitBefore(text, at) && digits < 3 && at + 1 + digits == text.size();
}

// The one stretch of a text a change replaced: `removed` characters from
// `from` on replaced by `inserted` ones.
struct Stretch {
    qsizetype from = 0;
    qsizetype removed = 0;
    qsizetype inserted = 0;

    // Where the character at `at` stands afterwards; -1 where it went.
    qsizetype carry(qsizetype at) const
    {
        if (at < from)
            return at;
        return at < from + removed ? -1 : at - removed + inserted;
    }
    std::vector<qsizetype> carry(const std::vector<qsizetype>& places) const
    {
        std::vector<qsizetype> carried;
        for (const qsizetype at : places) {
            if (const qsizetype to = carry(at); to >= 0)
                carried.push_back(to);
        }
        return carried;
    }
};

// The stretch that turned `before` into `after`: what lies between their
// longest common start, no longer than `startsBy`, and end. Where the edit
// says where the change began (a deletion leaves the cursor there), that
// tells which of two like characters went ("10,,00" less its first comma).
Stretch changedStretch(QStringView before, QStringView after, qsizetype startsBy)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype start = 0;
    while (start < std::min(shorter, startsBy) && before.at(start) == after.at(start))
        ++start;
    qsizetype end = 0;
    while (end < shorter - start && before.at(before.size() - 1 - end) == after.at(after.size() - 1 - end))
        ++end;
    return { start, before.size() - start - end, after.size() - start - end };
}

// The outcome of a text that changed, if at all, by what went in place of
// the selection, or was written anew.
DigitsEntryOutcome outcomeOf(const DigitsEntryEdit& before, const DigitsEntryEdit& after, const QString& tip)
{
    DigitsEntryOutcome out;
    out.text = after.text;
    out.cents = after.cents;
    out.minus = after.minus;
    out.thousands = after.thousands;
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

// A comma the dollars of an amount counted before a change, where it
// stands after it; `awaited`: it stood at the end awaiting its digits.
struct CountedComma {
    qsizetype at;
    bool awaited;
};

// The commas the dollars of `before` count while typing goes on (those that
// separate thousands, its thousands commas, the one awaiting its digits)
// that `change` leaves, where they stand afterwards.
std::vector<CountedComma> commasCounted(const DigitsEntryEdit& before, const Stretch& change)
{
    std::vector<CountedComma> commas;
    const AmountRead read = ReadAmount(before.text, AmountTyped::GoesOn, before.thousands);
    for (qsizetype i = 0; i < read.end; ++i) {
        if (before.text.at(i) != u',')
            continue;
        if (const qsizetype at = change.carry(i); at >= 0)
            commas.push_back({ at, i == read.open });
    }
    return commas;
}

// Of the thousands commas, those the text alone does not read as such.
std::vector<qsizetype> shortOfThousands(QStringView text, std::vector<qsizetype> thousands)
{
    std::erase_if(thousands, [text](qsizetype at) { return separatesThousands(text, at); });
    return thousands;
}

// One stretch of typing into an amount, key by key: the text as it would
// stand, the cursor, its thousands commas, and the refusals the keys so far
// have started. Its commas are read from the text by ReadAmount at every key.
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
        settle(Change::DigitsIn);
    }

    // The edit changed its own text from `before` to the text this holds,
    // one stretch of it replaced, from the cursor it left at most.
    void edited(const DigitsEntryEdit& before)
    {
        m_edit.cents = false;
        m_edit.minus = false;
        const Stretch change = changedStretch(before.text, m_edit.text, m_edit.selectionStart);
        m_counted = commasCounted(before, change);
        m_edit.thousands = change.carry(before.thousands);
        settle(change.inserted > 0 ? Change::DigitsIn : Change::Deletion);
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
    enum class Change { DigitsIn, Deletion };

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
        settle(Change::DigitsIn);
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
        if (ReadAmount(m_edit.text, AmountTyped::GoesOn, m_edit.thousands).cents) {
            m_edit = before;
            endDollars(Ending::Point);
            return;
        }
        m_edit.thousands = shortOfThousands(m_edit.text, std::move(m_edit.thousands));
    }

    void endDollars(Ending ending)
    {
        // The field shows what leaving keeps where that is every digit on
        // view; digits a decimal comma makes cents stay for leaving to read.
        if (ReadAmount(m_edit.text, AmountTyped::Ended, m_edit.thousands).dollars.size() == digitsCounted(m_edit.text))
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
        const Stretch change { m_edit.selectionStart, m_edit.selected, text.size() };
        m_counted = commasCounted(m_edit, change);
        m_edit.thousands = change.carry(m_edit.thousands);
        m_edit.text.replace(m_edit.selectionStart, m_edit.selected, text);
        m_edit.selectionStart += text.size();
        m_edit.selected = 0;
    }

    // Digits never become cents by a change. A comma the dollars counted
    // before it that the text alone no longer reads as a thousands comma
    // stays on view as one, read so whatever follows it ("260,000" less a
    // zero is "260,00", 26000), but for one still awaiting its digits as
    // typed ("12,34" less its 4 is "12,3"), and one that digits going in
    // leave with more than three digits after it, which goes, every digit
    // staying ("10,0000" is 100000). A decimal comma the dollars did not
    // count goes from view where digits go in; a deletion leaves it be.
    void settle(Change change)
    {
        if (!isAmountOnView(m_edit.text)) {
            m_edit.thousands.clear();
            return;
        }
        for (;;) {
            std::vector<qsizetype> thousands;
            qsizetype goes = -1;
            for (qsizetype i = 0; i < m_edit.text.size() && goes < 0; ++i) {
                if (m_edit.text.at(i) != u',' || separatesThousands(m_edit.text, i))
                    continue;
                const auto counted = std::find_if(
                    m_counted.begin(), m_counted.end(), [i](const CountedComma& comma) { return comma.at == i; });
                if (counted == m_counted.end()) {
                    if (change == Change::DigitsIn && !awaitsDigits(m_edit.text, i))
                        goes = i;
                } else if (change == Change::DigitsIn && digitsAfter(m_edit.text, i) > 3) {
                    goes = i;
                } else if (!counted->awaited || !awaitsDigits(m_edit.text, i)) {
                    thousands.push_back(i);
                }
            }
            if (goes < 0) {
                m_edit.thousands = std::move(thousands);
                return;
            }
            takeFromView(goes);
        }
    }

    // The character at `at` goes; the selection keeps the characters it held.
    void takeFromView(qsizetype at)
    {
        const Stretch gone { at, 1, 0 };
        std::erase_if(m_counted, [at](const CountedComma& comma) { return comma.at == at; });
        for (CountedComma& comma : m_counted)
            comma.at = gone.carry(comma.at);
        m_edit.thousands = gone.carry(m_edit.thousands);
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
        const AmountRead read = ReadAmount(m_edit.text, AmountTyped::Ended, m_edit.thousands);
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
        m_edit.thousands.clear();
    }

    DigitsEntryEdit m_edit;
    int m_maxDigits;
    QString m_notDigitsTip;
    QString m_tip;
    // The commas the dollars counted before the change under way.
    std::vector<CountedComma> m_counted;
};

DigitsEntryOutcome unchanged(const DigitsEntryEdit& edit, const QString& tip)
{
    return outcomeOf(edit, edit, tip);
}

} // namespace

AmountRead ReadAmount(QStringView text, AmountTyped typed, std::span<const qsizetype> thousands)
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
        if (c == u',' && std::find(thousands.begin(), thousands.end(), i) != thousands.end())
            continue;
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
    typing.edited(before);
    return typing.outcome(after);
}

DigitsEntryEdit DigitsEntryCarried(const DigitsEntryEdit& before, const DigitsEntryEdit& after)
{
    DigitsEntryEdit carried = after;
    carried.thousands = isAmountOnView(after.text)
        ? shortOfThousands(after.text, changedStretch(before.text, after.text, after.text.size()).carry(before.thousands))
        : std::vector<qsizetype> {};
    return carried;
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
        replaced.thousands = Stretch { edit.selectionStart, edit.selected, 0 }.carry(edit.thousands);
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
