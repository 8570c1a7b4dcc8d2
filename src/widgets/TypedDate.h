#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

// Which date the keys typed into a date box make, decided without a window
// and without the month the box shows: the Qt part of the kit hands it the
// keys of one stretch of typing and shows what it answers. Stepping the
// toolkit's parts one by one judges a typed day against the month shown
// before the typed month arrives.

// The parts of a date in the order they are typed: day, month, year.
enum class DatePart { Day, Month, Year, Past };

struct TypedDate {
    // The date the keys make, each part not typed as the box held it;
    // invalid when they make none (a day the month lacks, a month 13, a year
    // of one or three digits).
    QDate date;
    DatePart next = DatePart::Day; // the part the next digit goes to
};

// `keys`, digits and the separators "/", "-" and ".", typed into a box that
// held `held`, starting in part `from`. A part ends at a separator or once
// it has all its digits (two for a day or a month, four for a year), so
// "14/07/2025", "1/7/2025", "14-07-2025", "14.7.2025" and "14072025" are
// one date; a separator that ends no digit (doubled, or typed after a part
// that ended by itself) changes nothing. A year of two digits is of this
// century: "25" is 2025. A digit typed past the year makes no date.
TypedDate DateTyped(const QDate& held, DatePart from, QStringView keys);

bool IsDateSeparator(QChar key);

// One stretch of typing into a date box that held `held` and can hold the
// dates from `earliest` to `latest`, from its first key. What the box shows
// is at every moment what leaving it keeps: the date the keys make, or while
// they make none yet (a day the shown month lacks before the month is
// typed, a year of one or three digits), the date the longest run of them
// from the first key made, the held date at the least. A key after which
// no keys could make a date (a digit past the year, a month 13, a day 0 or
// one its month never has, 29/02 of a common year) is refused, and so is
// every key after it until Backspace, so no later key is read out of the
// place it was typed for. Started in the month or the year, keys holding two
// separators typed after a digit are a whole date from the day on.
class DateTyping
{
public:
    DateTyping(const QDate& held, DatePart from, const QDate& earliest, const QDate& latest);

    // False when the key is refused.
    bool type(QChar key);
    // Takes back the last key taken, and takes keys again; false when none
    // was left.
    bool takeBack();

    bool empty() const { return m_keys.isEmpty(); }
    // The keys taken, those refused left out.
    const QString& keys() const { return m_keys; }
    const QDate& held() const { return m_held; }
    DatePart from() const { return m_from; }
    // The date shown, kept when the user leaves the box.
    QDate date() const;
    // The part the next digit goes to.
    DatePart next() const;

private:
    DatePart readFrom(QStringView keys) const;
    QDate made(QStringView keys) const;
    bool canMakeADate(DatePart from, QStringView keys) const;

    QDate m_held;
    DatePart m_from;
    QDate m_earliest;
    QDate m_latest;
    QString m_keys;
    bool m_refusing = false;
};
