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

// What keys typed into a date box come to, read once.
struct DateKeysRead {
    QDate whole; // the whole date they spell, if any
    QDate date; // the date they keep; invalid for the date held
    DatePart next = DatePart::Day; // the part the next digit goes to
    std::array<QString, 3> digitsOnView; // in place of the date's; see DateTyping
};

// What the box says of a key refused, for as long as it stands: the keys
// go on from it only once Backspace takes it back.
inline const QString kDateKeyRefusedTip = QStringLiteral("This key makes no date: Backspace takes it back.");

// The typing into a date box that held `held` and can hold the dates from
// `earliest` to `latest`, from its first key until the user leaves it: one
// list of the keys typed, each with what it did (moved on to the next part,
// was taken into a part, or was refused). What the box shows, the part
// selected and the date leaving keeps are read from that list alone.
//
// A stretch of typing begins in the part selected and keeps the date of the
// keys taken, read by DateTyped. A key after which no keys could give the
// whole date or the held date with parts changed (a digit past the year, a
// month 13, a day 0 or one its month never has, 29/02 of a common year, a
// date out of range) is refused, and so is every key after it, each until
// Backspace takes it back. While a refused key stands, the box shows what
// the keys taken before it showed, the part they go on in selected, and
// says the key is refused; leaving then keeps the whole date those keys
// spell, or else the date held. Backspace takes back exactly one key, the
// last typed, refused or not: counting the keys back from a mistake and
// typing again gives the date meant, however late the beep was heard. A
// separator typed before any digit moves on to the next part, and Backspace
// takes it back to the part it moved from.
//
// While a part holds typed digits that make no whole value yet (a day or a
// month "0", a year of one or three digits), the box shows them in that part
// ("30/06/202"), each other part typed showing the number typed into it, so
// no key goes on from digits out of view; leaving keeps the held value of
// such a part, which the box then shows. So too where the numbers typed make
// no date yet ("31/02/2026" of a 31 typed over February, "29/13/2026" of a
// 13 typed into the month of keys that may yet be a whole date): leaving
// then keeps the date held. "00" is no day or month: a "0" typed after a
// day's or a month's lone "0" leaves the "0" as it is.
//
// Delete takes back the keys refused and the digits typed into the part
// selected, which then shows what the stretch began with. Left and Right end
// the stretch, the date kept then held, and select the part before or after.
class DateTyping
{
public:
    DateTyping(const QDate& held, DatePart from, const QDate& earliest, const QDate& latest,
        const QDate& today = QDate::currentDate());

    // False when the key is refused.
    bool type(QChar key);
    // Backspace: takes back the last key typed; false when none is left.
    bool takeBack();
    // Delete: takes back the keys refused and the digits of the part selected.
    void clearPart();
    // Left (-1) or Right (+1).
    void movePart(int step);

    // No key typed in this stretch stands.
    bool empty() const { return m_typed.empty(); }
    // The keys taken in this stretch, those refused and the separators that
    // moved on before any digit left out.
    const QString& keys() const { return m_keys; }
    // The keys typed in this stretch that stand, refused or not: as many as
    // Backspace takes back.
    int keysTyped() const { return int(m_typed.size()); }
    // The part the keys taken are read from.
    DatePart from() const { return m_from; }
    // A refused key stands.
    bool refusing() const;
    // The date kept when the user leaves the box, which it holds meanwhile.
    QDate date() const;
    // What `part` shows in place of the date's: while a part holds typed
    // digits that make no whole value yet, those digits as typed, or the
    // number typed into another part, in as many digits as the date shows
    // ("30", "06", "202"); while a refused key stands and the date kept is
    // not what the keys before it show, what they show; else empty.
    QString digitsOnView(DatePart part) const;
    // The part the next digit goes to, Past once the year has ended: the box
    // then shows no part selected, its cursor after the year.
    DatePart next() const { return m_out.next; }
    // The part Delete clears and Left and Right move from.
    DatePart selected() const { return std::min(m_out.next, DatePart::Year); }

private:
    enum class Did { MovedOn, Taken, Refused };
    struct Typed {
        QChar key;
        Did did;
    };
    void read();

    QDate m_held; // the date on view when the stretch began
    DatePart m_start; // the part it began in
    QDate m_earliest;
    QDate m_latest;
    QDate m_today;
    std::vector<Typed> m_typed;
    // Read from m_typed.
    DatePart m_from = DatePart::Day;
    QString m_keys;
    DateKeysRead m_out; // what the keys taken come to
};
