#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <array>
#include <vector>

// Which date a stretch of typing into a date box keeps, decided without a
// window: the Qt part of the kit hands it the keys and shows what it answers.
//
// The keys are read once into the parts they spell, and that one reading
// gives both the date and whether a key is refused. A stretch of typing keeps
// one of three dates, never another:
// - the whole date the keys spell, read day, month, year wherever typing
//   began: keys with two separators ("30/06/2025", "1/7/25"), or six or eight
//   digits with at most one ("140725", "14072025", "14/072025");
// - the date held with the parts typed changed, read from the part typing
//   began in, each separator moving on to the next part ("30/06" over
//   11/02/2026 is 30/06/2026); a part left unfinished (a year of one or three
//   digits, a day or a month "0" still open) changes nothing;
// - the date held, when the keys spell neither (31/06, month 13, day 00).

// The parts of a date in the order they are typed: day, month, year.
enum class DatePart { Day, Month, Year, Past };

bool IsDateSeparator(QChar key);

// The year two typed digits stand for: the year ending in them nearest
// today's, from 50 years before it to 49 after ("25" is 2025 and "85" is 1985
// in 2026). Every two-digit year of a date box is read by it.
int YearOfTwoDigits(int digits, const QDate& today);

struct TypedDate {
    // The whole date the keys spell, or the date held with the parts typed
    // changed; invalid when they spell neither and the box keeps its date.
    QDate date;
    DatePart next = DatePart::Day; // the part the next digit goes to
};

// `keys`, digits and the separators "/", "-" and ".", typed into a box that
// held `held`, starting in part `from`. A part ends at a separator typed after
// its digits or once it has all its digits (two for a day or a month, four
// for a year); a separator that ends no digit changes nothing.
TypedDate DateTyped(const QDate& held, DatePart from, QStringView keys, const QDate& today = QDate::currentDate());

// The typing into a date box that held `held` and can hold the dates from
// `earliest` to `latest`, from its first key until the user leaves it. The
// date the box shows is at every moment what leaving it keeps, a part that
// shows typed digits making no whole value yet (below) keeping its held value.
//
// A stretch of typing begins in the part selected and keeps the date of the
// keys taken, read by DateTyped. A key after which no keys could give the
// whole date or the held date with parts changed (a digit past the year, a
// month 13, a day 0 or one its month never has, 29/02 of a common year, a
// date out of range) is refused, and so is every key after it until
// Backspace; from the refused key until Backspace, the box shows the whole
// date the keys taken spell, or else the date held, never a mix of typed and
// held parts. Backspace right after a refused key lifts the refusal and takes
// back nothing taken: the box shows again what it showed before the refused
// key, and the next key goes on from there. Backspace after a key taken
// shows again what the box showed before it, the part selected included (a
// separator typed before any digit is taken back to the part it moved from).
//
// While a part holds typed digits that make no whole value yet (a day or a
// month "0", a year of one or three digits), the box shows them in that part
// ("30/06/202"), each other part typed showing the number typed into it, so
// no key goes on from digits out of view; leaving keeps the held value of
// such a part, which the box then shows.
//
// Delete takes back the digits typed into the part selected, which then
// shows what the stretch began with. Left and Right end the stretch, the
// date on view then held, and select the part before or after; a separator
// typed before any digit moves on to the next part.
class DateTyping
{
public:
    DateTyping(const QDate& held, DatePart from, const QDate& earliest, const QDate& latest,
        const QDate& today = QDate::currentDate());

    // False when the key is refused.
    bool type(QChar key);
    // Backspace: lifts a refusal, else takes back the last key taken; false
    // when there was neither: the box shows again what it showed before.
    bool takeBack();
    // Delete: lifts a refusal and takes back the digits of the part selected.
    void clearPart();
    // Left (-1) or Right (+1).
    void movePart(int step);

    bool empty() const { return m_keys.isEmpty(); }
    // The keys taken in this stretch, those refused left out.
    const QString& keys() const { return m_keys; }
    // The part the stretch began in.
    DatePart from() const { return m_from; }
    bool refusing() const { return m_refusing; }
    // The date shown, kept when the user leaves the box.
    QDate date() const;
    // What `part` shows in place of the date's while a part holds typed
    // digits that make no whole value yet: those digits as typed, or the
    // number typed into another part, in as many digits as the date shows
    // ("30", "06", "202"); empty where the part shows the date's.
    QString digitsOnView(DatePart part) const;
    // The part the next digit goes to.
    DatePart next() const { return m_next; }
    // The part shown selected.
    DatePart selected() const { return std::min(m_next, DatePart::Year); }

private:
    void read();

    QDate m_held; // the date on view when the stretch began
    DatePart m_from;
    QDate m_earliest;
    QDate m_latest;
    QDate m_today;
    QString m_keys;
    // The parts a separator typed before any digit moved on from, in turn.
    std::vector<DatePart> m_movedFrom;
    bool m_refusing = false;
    // The last key typed was refused: the view is the whole date or the held.
    bool m_refusedOnView = false;
    QDate m_whole; // the whole date the keys taken spell, if any
    QDate m_date; // the date they keep, invalid for the date held
    std::array<QString, 3> m_digitsOnView;
    DatePart m_next = DatePart::Day;
};
