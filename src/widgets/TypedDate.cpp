#include "widgets/TypedDate.h"

#include <QString>

#include <algorithm>
#include <array>
#include <utility>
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

bool isDigit(QChar key)
{
    return key >= u'0' && key <= u'9';
}

// The keys of a stretch of typing read from one part on: the digits each
// part was given.
struct KeysRead {
    std::array<QString, 3> digits; // of the day, the month and the year
    DatePart next = DatePart::Day; // the part the next digit goes to
    int separators = 0; // typed right after a digit
    int digitCount = 0;
    bool overrun = false; // a digit past the year, or a key neither digit nor separator

    bool ended(DatePart part) const { return int(part) < int(next); }
};

KeysRead readFrom(DatePart from, QStringView keys)
{
    KeysRead read;
    read.next = from;
    QChar last;
    for (const QChar key : keys) {
        if (isDigit(key)) {
            ++read.digitCount;
            if (read.next == DatePart::Past) {
                read.overrun = true;
            } else {
                QString& digits = read.digits[int(read.next)];
                digits += key;
                if (digits.size() == width(read.next))
                    read.next = after(read.next);
            }
        } else if (IsDateSeparator(key)) {
            if (isDigit(last)) {
                ++read.separators;
                // A part that ended with its last digit is not ended again.
                if (read.next != DatePart::Past && !read.digits[int(read.next)].isEmpty())
                    read.next = after(read.next);
            }
        } else {
            read.overrun = true;
        }
        last = key;
    }
    return read;
}

constexpr int kNoChange = -1;

// The value a part's digits give once typing ends: kNoChange for a part not
// typed or left unfinished (a day or a month "0" still open, a year of one or
// three digits), 0 for none (a day or a month 0, the year 0000).
int typedValue(DatePart part, const QString& digits, bool ended, const QDate& today)
{
    if (digits.isEmpty())
        return kNoChange;
    const int n = digits.toInt();
    if (part != DatePart::Year)
        return n == 0 && !ended ? kNoChange : n;
    switch (digits.size()) {
    case 2:
        return YearOfTwoDigits(n, today);
    case 4:
        return n;
    default:
        return kNoChange;
    }
}

QDate dateOf(int year, int month, int day)
{
    // QDate takes a year 0 or below as before Christ: none is typed here.
    return year >= 1 ? QDate(year, month, day) : QDate();
}

// The date held with the parts typed changed; invalid when that is none.
QDate partsTyped(const QDate& held, const KeysRead& read, const QDate& today)
{
    if (read.overrun)
        return {};
    std::array<int, 3> value { held.day(), held.month(), held.year() };
    for (const DatePart part : { DatePart::Day, DatePart::Month, DatePart::Year })
        if (const int typed = typedValue(part, read.digits[int(part)], read.ended(part), today); typed != kNoChange)
            value[int(part)] = typed;
    return dateOf(value[2], value[1], value[0]);
}

// The whole date keys read from the day spell: a year of two or four digits
// after a day and a month, with two separators or six or eight digits.
QDate wholeDate(const KeysRead& read, const QDate& today)
{
    const qsizetype yearDigits = read.digits[int(DatePart::Year)].size();
    if (read.overrun || (yearDigits != 2 && yearDigits != 4))
        return {};
    if (read.separators < 2 && read.digitCount != 6 && read.digitCount != 8)
        return {};
    return dateOf(
        typedValue(DatePart::Year, read.digits[2], true, today), read.digits[1].toInt(), read.digits[0].toInt());
}

struct Span {
    int first;
    int last;
};
using Values = std::vector<Span>;

// The values a part may still come to as typing goes on. A whole date has
// every part typed: it keeps no held value.
Values stillPossible(DatePart part, const KeysRead& read, int heldValue, bool whole, const QDate& today)
{
    const QString& digits = read.digits[int(part)];
    Values values;
    const auto orHeld = [&] {
        if (!whole)
            values.push_back({ heldValue, heldValue });
    };
    if (digits.isEmpty()) {
        if (read.ended(part))
            orHeld(); // before the part typing began in
        else
            values.push_back({ 0, 9999 }); // still to be typed, or not
        return values;
    }
    if (read.ended(part)) {
        if (const int value = typedValue(part, digits, true, today); value == kNoChange)
            orHeld();
        else
            values.push_back({ value, value });
        return values;
    }
    // Still open: ended by a separator as it is, or given more digits.
    const int n = digits.toInt();
    if (part != DatePart::Year) {
        values.push_back({ n * 10, n * 10 + 9 });
        if (n > 0)
            values.push_back({ n, n });
        else
            orHeld();
        return values;
    }
    switch (digits.size()) {
    case 1:
        for (int d = 0; d < 10; ++d) {
            const int year = YearOfTwoDigits(n * 10 + d, today);
            values.push_back({ year, year });
        }
        values.push_back({ n * 1000, n * 1000 + 999 });
        break;
    case 2: {
        const int year = YearOfTwoDigits(n, today);
        values.push_back({ year, year });
        values.push_back({ n * 100, n * 100 + 99 });
        break;
    }
    default:
        values.push_back({ n * 10, n * 10 + 9 });
        break;
    }
    orHeld(); // a year left at one or three digits
    return values;
}

// Whether keys typed on after those read could give a date from `earliest`
// to `latest`: the whole date, or the date held with the parts typed changed.
bool canStillGive(
    const KeysRead& read, const QDate& held, bool whole, const QDate& earliest, const QDate& latest, const QDate& today)
{
    if (read.overrun)
        return false;
    const std::array<int, 3> heldValue { held.day(), held.month(), held.year() };
    std::array<Values, 3> values;
    for (const DatePart part : { DatePart::Day, DatePart::Month, DatePart::Year })
        values[int(part)] = stillPossible(part, read, heldValue[int(part)], whole, today);
    for (const Span& days : values[0])
        for (int day = std::max(days.first, 1); day <= std::min(days.last, 31); ++day)
            for (const Span& months : values[1])
                for (int month = std::max(months.first, 1); month <= std::min(months.last, 12); ++month) {
                    // 2000 had a 29th of February: a day no year has is passed over at once.
                    if (!QDate::isValid(2000, month, day))
                        continue;
                    for (const Span& years : values[2])
                        for (int year = std::max(years.first, earliest.year());
                             year <= std::min(years.last, latest.year()); ++year) {
                            if (!QDate::isValid(year, month, day))
                                continue;
                            const QDate date(year, month, day);
                            if (date > latest)
                                break;
                            if (date >= earliest)
                                return true;
                        }
                }
    return false;
}

// What the keys typed so far come to, from that one reading.
struct Outcome {
    QDate whole; // the whole date they spell, if any
    QDate date; // the date they keep; invalid for the date held
    DatePart next = DatePart::Day;
    std::array<QString, 3> digitsOnView; // in place of the date's; see DateTyping
    bool open = false; // keys typed on could still give a date
};

// While a part still open holds digits that make no whole value yet, what
// each part typed shows: those digits, and the numbers typed into the
// others, which the date on view may lack (31/0 over February); none when no
// part does, or a number typed is no day, month or year at all (month 30,
// read from the month, of keys that may yet be a whole date).
std::array<QString, 3> digitsOnView(const KeysRead& read, const QDate& today)
{
    std::array<QString, 3> shown;
    bool unfinished = false;
    for (const DatePart part : { DatePart::Day, DatePart::Month, DatePart::Year }) {
        const QString& digits = read.digits[int(part)];
        if (digits.isEmpty())
            continue;
        const bool ended = read.ended(part);
        const int value = typedValue(part, digits, ended, today);
        if (value == kNoChange) {
            // Ended unfinished, a year counts for nothing: the date's shows.
            if (!ended) {
                shown[int(part)] = digits;
                unfinished = true;
            }
            continue;
        }
        const int most = part == DatePart::Day ? 31 : part == DatePart::Month ? 12 : 9999;
        if (value < 1 || value > most)
            return {};
        shown[int(part)] = QStringLiteral("%1").arg(value, width(part), 10, QLatin1Char('0'));
    }
    return unfinished ? shown : std::array<QString, 3> {};
}

enum class Open { Decided, NotAsked };

Outcome outcomeOf(const QDate& held, DatePart from, QStringView keys, const QDate& earliest, const QDate& latest,
    const QDate& today, Open open = Open::Decided)
{
    const KeysRead fromPart = readFrom(from, keys);
    const KeysRead fromDay = from == DatePart::Day ? fromPart : readFrom(DatePart::Day, keys);
    const auto inRange
        = [&](const QDate& date) { return date.isValid() && date >= earliest && date <= latest ? date : QDate(); };
    Outcome out;
    out.whole = inRange(wholeDate(fromDay, today));
    out.date = out.whole.isValid() ? out.whole : inRange(partsTyped(held, fromPart, today));
    out.open = open == Open::Decided
        && (canStillGive(fromPart, held, false, earliest, latest, today)
            || canStillGive(fromDay, held, true, earliest, latest, today));
    // The next digit goes on in the part typing began in, unless the keys are
    // a whole date or went past the year from there.
    const bool readFromDay = out.whole.isValid() || fromPart.overrun;
    out.next = readFromDay ? fromDay.next : fromPart.next;
    if (!readFromDay)
        out.digitsOnView = digitsOnView(fromPart, today);
    return out;
}

} // namespace

bool IsDateSeparator(QChar key)
{
    return key == u'/' || key == u'-' || key == u'.';
}

int YearOfTwoDigits(int digits, const QDate& today)
{
    const int earliest = today.year() - 50;
    const int year = earliest - (earliest % 100 + 100) % 100 + digits % 100;
    return year < earliest ? year + 100 : year;
}

TypedDate DateTyped(const QDate& held, DatePart from, QStringView keys, const QDate& today)
{
    const Outcome out = outcomeOf(held, from, keys, QDate(1, 1, 1), QDate(9999, 12, 31), today, Open::NotAsked);
    return { out.date, out.next };
}

DateTyping::DateTyping(const QDate& held, DatePart from, const QDate& earliest, const QDate& latest, const QDate& today)
    : m_held(held)
    , m_from(from)
    , m_earliest(earliest)
    , m_latest(latest)
    , m_today(today)
{
    read();
}

bool DateTyping::type(QChar key)
{
    if (m_refusing)
        return false;
    if (m_keys.isEmpty() && IsDateSeparator(key)) {
        m_movedFrom.push_back(m_from);
        m_from = std::min(after(m_from), DatePart::Year);
        read();
        return true;
    }
    const QString keys = m_keys + key;
    const Outcome out = outcomeOf(m_held, m_from, keys, m_earliest, m_latest, m_today);
    if (!out.open) {
        m_refusing = true;
        m_refusedOnView = true;
        return false;
    }
    m_keys = keys;
    m_refusedOnView = false;
    m_whole = out.whole;
    m_date = out.date;
    m_next = out.next;
    m_digitsOnView = out.digitsOnView;
    return true;
}

bool DateTyping::takeBack()
{
    // The refused key was never taken: the keys before it stay, and so does
    // what they showed before it.
    if (std::exchange(m_refusing, false)) {
        m_refusedOnView = false;
        return true;
    }
    if (!m_keys.isEmpty()) {
        m_keys.chop(1);
    } else if (!m_movedFrom.empty()) {
        m_from = m_movedFrom.back();
        m_movedFrom.pop_back();
    } else {
        return false;
    }
    read();
    return true;
}

void DateTyping::clearPart()
{
    m_refusing = false;
    const DatePart part = selected();
    qsizetype kept = m_keys.size();
    while (kept > 0 && isDigit(m_keys.at(kept - 1)) && m_keys.size() - kept < width(part)
        && outcomeOf(m_held, m_from, QStringView(m_keys).left(kept - 1), m_earliest, m_latest, m_today, Open::NotAsked)
                .next
            == part)
        --kept;
    m_keys.truncate(kept);
    read();
}

void DateTyping::movePart(int step)
{
    m_held = date();
    m_from = DatePart(std::clamp(int(selected()) + step, int(DatePart::Day), int(DatePart::Year)));
    m_keys.clear();
    m_movedFrom.clear();
    m_refusing = false;
    read();
}

QDate DateTyping::date() const
{
    if (m_refusedOnView)
        return m_whole.isValid() ? m_whole : m_held;
    return m_date.isValid() ? m_date : m_held;
}

QString DateTyping::digitsOnView(DatePart part) const
{
    // A refusal shows a whole date alone.
    return m_refusedOnView || part == DatePart::Past ? QString() : m_digitsOnView.at(size_t(part));
}

void DateTyping::read()
{
    const Outcome out = outcomeOf(m_held, m_from, m_keys, m_earliest, m_latest, m_today, Open::NotAsked);
    m_refusedOnView = false;
    m_whole = out.whole;
    m_date = out.date;
    m_next = out.next;
    m_digitsOnView = out.digitsOnView;
}
