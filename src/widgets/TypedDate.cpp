#include "widgets/TypedDate.h"

#include <QString>

#include <algorithm>
#include <array>
#include <vector>

namespace
{

int width(DatePart part)
{
    return part == DatePart::Year ? 4 : 2;
}

DatePart after(DatePart part)
{
    return DatePart(int(part) + 1);
}

// The number a part's digits stand for; -1 for none. A year goes by four
// digits or by two of this century.
int partValue(DatePart part, const QString& digits)
{
    if (part != DatePart::Year)
        return digits.toInt();
    if (digits.size() == 4)
        return digits.toInt();
    if (digits.size() == 2)
        return 2000 + digits.toInt();
    return -1;
}

} // namespace

bool IsDateSeparator(QChar key)
{
    return key == u'/' || key == u'-' || key == u'.';
}

TypedDate DateTyped(const QDate& held, DatePart from, QStringView keys)
{
    // Day, month and year as typed; -1 where nothing was typed.
    std::array<int, 3> typed { -1, -1, -1 };
    DatePart part = from;
    QString digits;
    bool madeNone = false;
    const auto takeDigits = [&] {
        const int value = partValue(part, digits);
        if (value < 0)
            madeNone = true;
        typed[int(part)] = value;
        digits.clear();
    };
    const auto endPart = [&] {
        takeDigits();
        part = after(part);
    };
    for (const QChar key : keys) {
        if (key >= u'0' && key <= u'9') {
            if (part == DatePart::Past) {
                madeNone = true;
                continue;
            }
            digits += key;
            if (digits.size() == width(part))
                endPart();
        } else if (IsDateSeparator(key)) {
            if (!digits.isEmpty())
                endPart();
        } else {
            madeNone = true;
        }
    }
    TypedDate out;
    out.next = part;
    if (!digits.isEmpty())
        takeDigits();
    if (madeNone || !held.isValid())
        return out;
    const auto value = [&](DatePart p, int heldValue) { return typed[int(p)] < 0 ? heldValue : typed[int(p)]; };
    // QDate takes a year 0 or below as before Christ: none is typed here.
    const int year = value(DatePart::Year, held.year());
    if (year < 1)
        return out;
    out.date = QDate(year, value(DatePart::Month, held.month()), value(DatePart::Day, held.day()));
    return out;
}

namespace
{

bool isDigit(QChar key)
{
    return key >= u'0' && key <= u'9';
}

// Separators typed right after a digit: two make the keys a whole date.
int separatorsAfterDigits(QStringView keys)
{
    int count = 0;
    for (qsizetype i = 1; i < keys.size(); ++i)
        if (IsDateSeparator(keys[i]) && isDigit(keys[i - 1]))
            ++count;
    return count;
}

struct Span {
    int first;
    int last;
};

// The values a part begun with `digits` may still end in: a day or a month
// ended by a separator or by one more digit, a year of two digits or four.
std::vector<Span> stillPossible(DatePart part, const QString& digits)
{
    const int n = digits.toInt();
    if (part != DatePart::Year)
        return { { n, n }, { n * 10, n * 10 + 9 } };
    switch (digits.size()) {
    case 1:
        return { { 2000 + n * 10, 2000 + n * 10 + 9 }, { n * 1000, n * 1000 + 999 } };
    case 2:
        return { { 2000 + n, 2000 + n }, { n * 100, n * 100 + 99 } };
    default:
        return { { n * 10, n * 10 + 9 } };
    }
}

} // namespace

DateTyping::DateTyping(const QDate& held, DatePart from, const QDate& earliest, const QDate& latest)
    : m_held(held)
    , m_from(from)
    , m_earliest(earliest)
    , m_latest(latest)
{
}

bool DateTyping::type(QChar key)
{
    if (m_refusing)
        return false;
    const QString keys = m_keys + key;
    // Keys that could still become a whole date are taken, wherever typing began.
    if (!canMakeADate(m_from, keys) && !canMakeADate(DatePart::Day, keys)) {
        m_refusing = true;
        return false;
    }
    m_keys = keys;
    return true;
}

bool DateTyping::takeBack()
{
    m_refusing = false;
    if (m_keys.isEmpty())
        return false;
    m_keys.chop(1);
    return true;
}

QDate DateTyping::date() const
{
    for (qsizetype n = m_keys.size(); n > 0; --n)
        if (const QDate date = made(QStringView(m_keys).left(n)); date.isValid())
            return date;
    return m_held;
}

DatePart DateTyping::next() const
{
    return DateTyped(m_held, readFrom(m_keys), m_keys).next;
}

DatePart DateTyping::readFrom(QStringView keys) const
{
    return m_from != DatePart::Day && separatorsAfterDigits(keys) >= 2 ? DatePart::Day : m_from;
}

QDate DateTyping::made(QStringView keys) const
{
    const QDate date = DateTyped(m_held, readFrom(keys), keys).date;
    return date.isValid() && date >= m_earliest && date <= m_latest ? date : QDate();
}

// Whether some keys typed on after `keys`, read from part `from`, make a
// date the box can hold.
bool DateTyping::canMakeADate(DatePart from, QStringView keys) const
{
    std::array<std::vector<Span>, 3> values;
    const std::array<int, 3> held { m_held.day(), m_held.month(), m_held.year() };
    for (int p = 0; p < int(from); ++p)
        values[p] = { { held[p], held[p] } };
    DatePart part = from;
    QString digits;
    const auto endPart = [&] {
        const int value = partValue(part, digits);
        if (value < 0)
            return false;
        values[int(part)] = { { value, value } };
        digits.clear();
        part = after(part);
        return true;
    };
    for (const QChar key : keys) {
        if (isDigit(key)) {
            if (part == DatePart::Past)
                return false;
            digits += key;
            if (digits.size() == width(part) && !endPart())
                return false;
        } else if (!IsDateSeparator(key)) {
            return false;
        } else if (!digits.isEmpty() && !endPart()) {
            return false;
        }
    }
    if (part != DatePart::Past && !digits.isEmpty())
        values[int(part)] = stillPossible(part, digits);
    const std::array<Span, 3> any { Span { 1, 31 }, Span { 1, 12 },
        Span { m_earliest.year(), m_latest.year() } };
    for (int p = 0; p < 3; ++p)
        if (values[p].empty())
            values[p] = { any[p] };
    for (const Span& days : values[0])
        for (int day = std::max(days.first, 1); day <= std::min(days.last, 31); ++day)
            for (const Span& months : values[1])
                for (int month = std::max(months.first, 1); month <= std::min(months.last, 12); ++month)
                    for (const Span& years : values[2])
                        for (int year = std::max(years.first, m_earliest.year());
                             year <= std::min(years.last, m_latest.year()); ++year)
                            if (QDate::isValid(year, month, day)) {
                                const QDate date(year, month, day);
                                if (date >= m_earliest && date <= m_latest)
                                    return true;
                            }
    return false;
}
