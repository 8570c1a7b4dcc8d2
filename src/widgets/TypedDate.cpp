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
            // "00" is no day or month: a "0" typed after a day's or a month's
            // lone "0" leaves it as it is, so a part retyped after Backspace
            // reads as meant.
            if (key == u'0' && read.next < DatePart::Year && read.digits[int(read.next)] == QStringLiteral("0")) {
                last = key;
                continue;
            }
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
struct Outcome : DateKeysRead {
    bool open = false; // keys typed on could still give a date
};

// What each part typed shows where the date on view cannot tell what the
// keys go on from: a part still open that holds digits making no whole value
// yet shows those digits, and every other part typed the number typed into
// it, which the date on view may lack (31/0 over February) or no date has
// (a month 13 typed into the month, of keys that may yet be a whole date);
// so too where the keys make no date yet at all (`dateShown` false). None
// where the date on view is what the keys make.
std::array<QString, 3> digitsOnView(const KeysRead& read, bool dateShown, const QDate& today)
{
    std::array<QString, 3> shown;
    bool needed = !dateShown;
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
                needed = true;
            }
            continue;
        }
        shown[int(part)] = QStringLiteral("%1").arg(value, width(part), 10, QLatin1Char('0'));
    }
    return needed ? shown : std::array<QString, 3> {};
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
    out.digitsOnView = digitsOnView(readFromDay ? fromDay : fromPart, out.date.isValid(), today);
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
    , m_start(from)
    , m_earliest(earliest)
    , m_latest(latest)
    , m_today(today)
{
    read();
}

bool DateTyping::type(QChar key)
{
    if (refusing()) {
        m_typed.push_back({ key, Did::Refused });
        return false;
    }
    if (m_keys.isEmpty() && IsDateSeparator(key)) {
        m_typed.push_back({ key, Did::MovedOn });
        read();
        return true;
    }
    if (!outcomeOf(m_held, m_from, m_keys + key, m_earliest, m_latest, m_today).open) {
        m_typed.push_back({ key, Did::Refused });
        return false;
    }
    m_typed.push_back({ key, Did::Taken });
    read();
    return true;
}

bool DateTyping::takeBack()
{
    if (m_typed.empty())
        return false;
    m_typed.pop_back();
    read();
    return true;
}

void DateTyping::clearPart()
{
    while (refusing())
        m_typed.pop_back();
    const DatePart part = selected();
    qsizetype kept = m_keys.size();
    while (kept > 0 && isDigit(m_keys.at(kept - 1)) && m_keys.size() - kept < width(part)
        && outcomeOf(m_held, m_from, QStringView(m_keys).left(kept - 1), m_earliest, m_latest, m_today, Open::NotAsked)
                .next
            == part)
        --kept;
    // The keys taken are the last entries: as many go as digits.
    m_typed.resize(m_typed.size() - size_t(m_keys.size() - kept));
    read();
}

void DateTyping::movePart(int step)
{
    m_held = date();
    m_start = DatePart(std::clamp(int(selected()) + step, int(DatePart::Day), int(DatePart::Year)));
    m_typed.clear();
    read();
}

bool DateTyping::refusing() const
{
    return !m_typed.empty() && m_typed.back().did == Did::Refused;
}

QDate DateTyping::date() const
{
    if (refusing())
        return m_out.whole.isValid() ? m_out.whole : m_held;
    return m_out.date.isValid() ? m_out.date : m_held;
}

QString DateTyping::digitsOnView(DatePart part) const
{
    if (part == DatePart::Past)
        return {};
    const QString& digits = m_out.digitsOnView.at(size_t(part));
    if (!refusing() || !digits.isEmpty())
        return digits;
    // What the keys before the refused one show, where the box keeps
    // another date: every part, as those keys left it.
    const QDate shown = m_out.date.isValid() ? m_out.date : m_held;
    if (shown == date() && std::all_of(m_out.digitsOnView.begin(), m_out.digitsOnView.end(), [](const QString& d) {
            return d.isEmpty();
        }))
        return {};
    const int value = part == DatePart::Day ? shown.day() : part == DatePart::Month ? shown.month() : shown.year();
    return QStringLiteral("%1").arg(value, width(part), 10, QLatin1Char('0'));
}

// The keys taken, and the part they are read from, as the keys typed leave
// them: separators typed before any digit move on, keys refused count for
// nothing until taken back.
void DateTyping::read()
{
    m_from = m_start;
    m_keys.clear();
    for (const Typed& typed : m_typed) {
        if (typed.did == Did::MovedOn)
            m_from = std::min(after(m_from), DatePart::Year);
        else if (typed.did == Did::Taken)
            m_keys += typed.key;
    }
    m_out = outcomeOf(m_held, m_from, m_keys, m_earliest, m_latest, m_today, Open::NotAsked);
}
