#pragma once

// What a stretch of typing into a date box keeps: the table the rule is
// tested over, and the date boxes of the dialogs are typed over.

#include "widgets/TypedDate.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The day the table is read on: the two-digit years below are of it.
inline const QDate kTableToday(2026, 6, 15);

struct DateTypingRow {
    const char* held; // the date the box showed
    DatePart from; // the part selected when typing began
    // "<" is Backspace, ">" Delete, "{" Left and "}" Right.
    const char* keys;
    const char* kept; // shown once the user leaves the box, and kept
    // "x" under each key refused, "." under each taken; empty when none is.
    const char* refused;
    // Shown before the user leaves, where a part shows typed digits that
    // make no whole value yet; null where it is `kept`.
    const char* shown = nullptr;
};

inline QDate tableDate(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd/MM/yyyy"));
}

// Boxes holding 11/02/2026, 12/12/2025, 29/02/2024 and 10/07/2026, typed
// from the day, the month and the year.
inline const std::vector<DateTypingRow>& dateTypingTable()
{
    constexpr DatePart Day = DatePart::Day;
    constexpr DatePart Month = DatePart::Month;
    constexpr DatePart Year = DatePart::Year;
    static const std::vector<DateTypingRow> rows {
        // A whole date, with two separators, one or none: that date.
        { "11/02/2026", Day, "30/06/2025", "30/06/2025", "" },
        { "11/02/2026", Day, "1/7/25", "01/07/2025", "" },
        { "11/02/2026", Day, "14-07-2025", "14/07/2025", "" },
        { "11/02/2026", Day, "14.7.85", "14/07/1985", "" },
        { "11/02/2026", Day, "14/07/85", "14/07/1985", "" },
        { "11/02/2026", Day, "14/072025", "14/07/2025", "" },
        { "11/02/2026", Day, "140725", "14/07/2025", "" },
        { "11/02/2026", Day, "14072025", "14/07/2025", "" },
        { "11/02/2026", Month, "14072025", "14/07/2025", "" },
        { "11/02/2026", Month, "30062025", "30/06/2025", "" },
        { "11/02/2026", Month, "30/06/2025", "30/06/2025", "" },
        { "11/02/2026", Month, "14/072025", "14/07/2025", "" },
        { "11/02/2026", Year, "14072025", "14/07/2025", "" },
        { "11/02/2026", Year, "30062025", "30/06/2025", "" },
        { "11/02/2026", Year, "1/7/2025", "01/07/2025", "" },
        { "12/12/2025", Day, "01072025", "01/07/2025", "" },
        { "12/12/2025", Day, "1.7.2025", "01/07/2025", "" },
        { "12/12/2025", Day, "29/02/2024", "29/02/2024", "" },
        { "12/12/2025", Month, "01072025", "01/07/2025", "" },
        { "12/12/2025", Month, "30062025", "30/06/2025", "" },
        { "12/12/2025", Year, "14/07/25", "14/07/2025", "" },
        { "29/02/2024", Month, "14072025", "14/07/2025", "" },
        { "29/02/2024", Year, "1/3/2025", "01/03/2025", "" },
        // A part alone, or a part and the next: the date held with them.
        { "11/02/2026", Day, "3", "03/02/2026", "" },
        { "11/02/2026", Day, "30/06", "30/06/2026", "" },
        { "11/02/2026", Day, "31/07", "31/07/2026", "" },
        { "11/02/2026", Month, "04", "11/04/2026", "" },
        { "11/02/2026", Month, "7/25", "11/07/2025", "" },
        { "11/02/2026", Month, "6/2024", "11/06/2024", "" },
        { "11/02/2026", Year, "2024", "11/02/2024", "" },
        { "11/02/2026", Year, "25", "11/02/2025", "" },
        { "12/12/2025", Day, "5", "05/12/2025", "" },
        { "12/12/2025", Month, "6", "12/06/2025", "" },
        { "12/12/2025", Month, "02", "12/02/2025", "" },
        { "12/12/2025", Year, "2024", "12/12/2024", "" },
        { "12/12/2025", Year, "85", "12/12/1985", "" },
        { "29/02/2024", Day, "28", "28/02/2024", "" },
        { "29/02/2024", Day, "31/03", "31/03/2024", "" },
        { "29/02/2024", Month, "03", "29/03/2024", "" },
        { "29/02/2024", Month, "04/2025", "29/04/2025", "" },
        { "29/02/2024", Year, "2028", "29/02/2028", "" },
        // A year left at one or three digits changes nothing; until the box
        // is left, it shows them.
        { "11/02/2026", Day, "30/06/202", "30/06/2026", "", "30/06/202" },
        { "11/02/2026", Day, "14/07/5", "14/07/2026", "", "14/07/5" },
        { "11/02/2026", Year, "202", "11/02/2026", "", "11/02/202" },
        { "12/12/2025", Day, "30/06/202", "30/06/2025", "", "30/06/202" },
        { "12/12/2025", Year, "2", "12/12/2025", "", "12/12/2" },
        // A day the month lacks before the month is typed, or a month the
        // box's day lacks: the date held is kept, keys typed on may still
        // make a date, and until the box is left it shows the numbers typed.
        { "11/02/2026", Day, "31", "11/02/2026", "", "31/02/2026" },
        { "11/02/2026", Month, "30/06", "11/02/2026", "", "11/30/2006" },
        { "11/02/2026", Day, "0", "11/02/2026", "", "0/02/2026" },
        { "29/07/2026", Day, "03<", "29/07/2026", "", "0/07/2026" },
        // Beside such digits, a number typed that the date held lacks shows
        // too, and so does a month 30 typed into the month, of keys that may
        // yet be a whole date.
        { "11/02/2026", Day, "31/0", "11/02/2026", "", "31/0/2026" },
        { "11/02/2026", Month, "30/0", "11/02/2026", "", "11/30/0" },
        { "29/02/2024", Day, "30", "29/02/2024", "", "30/02/2024" },
        { "29/02/2024", Year, "25", "29/02/2024", "", "29/02/2025" },
        // An impossible date: the key that makes it so is refused, and every
        // key after it; the date held is kept, and until the box is left it
        // shows what the keys before the refused one showed.
        { "11/02/2026", Day, "31/06/2025", "11/02/2026", "....xxxxxx", "31/0/2026" },
        { "11/02/2026", Day, "29/02/2025", "11/02/2026", ".........x", "29/02/202" },
        { "12/12/2025", Day, "31/06/2025", "12/12/2025", "....xxxxxx", "31/0/2025" },
        { "29/02/2024", Day, "29/02/2025", "29/02/2024", ".........x", "29/02/202" },
        { "29/02/2024", Year, "2025", "29/02/2024", "...x", "29/02/202" },
        // Month 13; "00" is no day or month: the second "0" leaves the first
        // as it is.
        { "11/02/2026", Day, "13/13/2025", "11/02/2026", "....xxxxxx", "13/01/2026" },
        { "11/02/2026", Month, "13/2025", "11/02/2026", "....xxx", "11/13/2" },
        { "12/12/2025", Month, "13/13/2025", "12/12/2025", "....xxxxxx", "12/13/1" },
        { "11/02/2026", Day, "00/08/2025", "11/02/2026", "..xxxxxxxx", "0/02/2026" },
        { "11/02/2026", Day, "00", "11/02/2026", "", "0/02/2026" },
        { "12/12/2025", Month, "00", "12/12/2025", "", "12/0/2025" },
        { "11/02/2026", Day, "008", "08/02/2026", "" },
        { "11/02/2026", Day, "30/007/2025", "30/07/2025", "" },
        // A digit past the year: the whole date the keys before it spell,
        // else the date held.
        { "11/02/2026", Day, "30/06/20266", "30/06/2026", "..........x" },
        { "11/02/2026", Year, "20255", "11/02/2026", "....x", "11/02/2025" },
        // Backspace in the middle takes back the last key taken; the keys
        // before it still count, on view where they make no whole value yet
        // ("30/06/202", a day or a month "0"), and the next key goes on
        // from them.
        { "11/02/2026", Day, "30/06/2024<5", "30/06/2025", "" },
        { "11/02/2026", Day, "14/07<<8/2025", "14/08/2025", "" },
        { "12/12/2025", Month, "14<<04", "12/04/2025", "" },
        { "12/12/2025", Day, "03<8", "08/12/2025", "" },
        { "11/02/2026", Day, "31/07<8", "31/08/2026", "" },
        { "12/12/2025", Year, "2027<<", "12/12/2020", "" },
        { "12/12/2025", Year, "2027<<<019", "12/12/2019", "" },
        // So a part typed whole after them is typed on from them; a day or
        // a month "0" typed again is still "0".
        { "12/12/2025", Day, "03<08", "08/12/2025", "" },
        { "11/02/2026", Day, "14/07<08", "14/08/2026", "" },
        { "13/12/2026", Day, "30/07<06/2026", "30/06/2026", "" },
        { "11/02/2026", Day, "30/06/2024<2025", "30/06/2022", "............xxx" },
        { "12/12/2025", Year, "2027<<<1985", "12/12/2025", "..........x", "12/12/2198" },
        // Backspace takes back the refused key, which the keys after it were
        // refused with: one Backspace for each key typed since the wrong one
        // and one for it, and the rest typed again, give the date meant.
        { "13/12/2026", Day, "14/17/1<<<<07/2025", "14/07/2025", "....xxx..........." },
        { "13/12/2026", Day, "01/13/2<<<<12/2025", "01/12/2025", "....xxx..........." },
        { "13/12/2026", Day, "14/17/1<", "13/12/2026", "....xxx.", "14/01/2026" },
        // Keys typed into the month that may yet be a whole date show as
        // typed: a month 13 is on view, and the keys refused after it.
        { "29/07/2026", Month, "130<2027", "29/07/2026", ".....xxx", "29/13/2" },
        { "29/07/2026", Month, "130<<}2027", "29/01/2027", ".........." },

        // Right after the refused key, Backspace takes it back alone: the box
        // shows again what it showed before it, and the next key goes on
        // from there.
        { "11/02/2026", Day, "31/06<7/2025", "31/07/2025", "....x......." },
        { "11/02/2026", Day, "30/06/20255<", "30/06/2025", "..........x." },
        { "11/02/2026", Day, "010720249<", "01/07/2024", "........x." },
        { "11/02/2026", Day, "15/13<2/2025", "15/12/2025", "....x......." },
        { "11/02/2026", Day, "15/13<", "15/01/2026", "....x." },
        { "11/02/2026", Day, "13/13/2025<", "11/02/2026", "....xxxxxx.", "13/01/2026" },
        { "11/02/2026", Day, "13/13/2025<<<<<<", "13/01/2026", "....xxxxxx......" },
        { "11/02/2026", Day, "13/13/2025<<<<<<<", "13/02/2026", "....xxxxxx......." },
        { "12/12/2026", Day, "35<", "03/12/2026", ".x." },
        { "12/12/2026", Day, "35<1", "31/12/2026", ".x.." },
        { "12/12/2025", Year, "20247<", "12/12/2024", "....x." },
        { "11/02/2026", Day, "31/13<", "31/01/2026", "....x." },
        // Delete takes back the digits typed into the part selected; Left
        // and Right keep the date on view and move to the part before or
        // after; no key leaves a part empty on view.
        { "11/02/2026", Day, "30/06/2025>", "30/06/2026", "" },
        { "11/02/2026", Day, "30/06/2025>2024", "30/06/2024", "" },
        { "11/02/2026", Day, "31/06>7", "31/07/2026", "....x.." },
        { "11/02/2026", Day, "15}}2025", "15/02/2025", "" },
        { "11/02/2026", Day, "15{3", "03/02/2026", "" },
        { "11/02/2026", Month, "{{<>3", "03/02/2026", "" },
        { "11/02/2026", Year, "202{}5", "11/02/2026", "", "11/02/5" },
        { "10/07/2026", Year, "{/00>", "10/07/2026", "" },
        { "10/07/2026", Year, "093<}{/>", "10/07/2009", "" },
        { "10/07/2026", Month, "{10}<}9>>", "10/07/2026", "" },
    };
    return rows;
}

// Backspace, Delete, Left or Right for a row's "<", ">", "{" and "}"; 0 for
// a key that types.
inline int editingKeyOf(QChar key)
{
    switch (key.unicode()) {
    case u'<':
        return Qt::Key_Backspace;
    case u'>':
        return Qt::Key_Delete;
    case u'{':
        return Qt::Key_Left;
    case u'}':
        return Qt::Key_Right;
    default:
        return 0;
    }
}

// The keys refused in a row as its `refused` gives them, "." for none.
inline std::string refusedIn(const DateTypingRow& row)
{
    return *row.refused ? std::string(row.refused) : std::string(qstrlen(row.keys), '.');
}

// What a box of the program's dates shows for the typing: the date's parts,
// or the digits typed in their place.
inline std::string shownText(const DateTyping& typing)
{
    const QDate date = typing.date();
    const int values[] = { date.day(), date.month(), date.year() };
    QStringList parts;
    for (const DatePart part : { DatePart::Day, DatePart::Month, DatePart::Year }) {
        const QString digits = typing.digitsOnView(part);
        parts << (digits.isEmpty()
                ? QStringLiteral("%1").arg(values[int(part)], part == DatePart::Year ? 4 : 2, 10, QLatin1Char('0'))
                : digits);
    }
    return parts.join(u'/').toStdString();
}

// A row's keys typed one by one into DateTyping, over a box of the toolkit's
// own range, on `today`.
struct RowTyped {
    std::string refused; // as a row gives it
    QDate kept;
    std::string shown; // before the user leaves

    bool operator==(const RowTyped&) const = default;
};

// What a row's box shows before the user leaves it.
inline std::string shownIn(const DateTypingRow& row)
{
    return row.shown ? row.shown : row.kept;
}

inline RowTyped typeRow(const DateTypingRow& row, const QDate& today)
{
    DateTyping typing(tableDate(row.held), row.from, QDate(1752, 9, 14), QDate(9999, 12, 31), today);
    RowTyped typed;
    for (const QChar key : QString::fromLatin1(row.keys)) {
        switch (key.unicode()) {
        case u'<':
            typing.takeBack();
            break;
        case u'>':
            typing.clearPart();
            break;
        case u'{':
            typing.movePart(-1);
            break;
        case u'}':
            typing.movePart(+1);
            break;
        default:
            if (!typing.type(key)) {
                typed.refused += 'x';
                continue;
            }
        }
        typed.refused += '.';
    }
    typed.kept = typing.date();
    typed.shown = shownText(typing);
    return typed;
}

// A wrong digit of a date corrected as users correct one: noticed at once,
// the keys up to it, one Backspace, then the rest of the date from the right
// digit; noticed at the end, the whole date with it, Backspace back to it,
// then the rest. Every digit of each date of the table wrong in every way,
// the date typed with "/" and without.
struct DateCorrection {
    std::string wrong; // the keys typed before the Backspace keys
    int backspaces;
    std::string rest;
    QDate meant;
    // Tried whatever the keys on the way did; else only where they were all
    // taken (noticed at the end, of a digit typed long before).
    bool alwaysTried;

    std::string keys() const { return wrong + std::string(size_t(backspaces), '<') + rest; }
    // Noticed at the end, the date of the wrong digit, as "dd/mm/yyyy".
    std::string wrongDate() const
    {
        std::string digits = wrong;
        std::erase(digits, '/');
        return digits.substr(0, 2) + '/' + digits.substr(2, 2) + '/' + digits.substr(4);
    }
};

// Types a correction's keys up to its Backspace keys; false where the
// correction is not tried: noticed at the end past a refused key, which
// takes a Backspace of its own.
inline bool typeUpToTheCorrection(DateTyping& typing, const DateCorrection& correction)
{
    bool refused = false;
    for (const char key : correction.wrong)
        refused = !typing.type(QChar::fromLatin1(key)) || refused;
    return correction.alwaysTried || !refused;
}

// The dates and the ways of typing them the corrections are made over.
inline void forEachDateTyped(const std::function<void(const std::string& right, const QDate& meant)>& visit)
{
    for (const char* date : { "30/06/2024", "01/07/2025", "29/02/2024", "15/08/1980", "31/12/2026", "10/10/2010" })
        for (const bool slashes : { true, false }) {
            std::string right = date;
            if (!slashes)
                std::erase(right, '/');
            visit(right, tableDate(date));
        }
}

// Every wrong digit of each date typed: the date, where the digit is wrong,
// and what is typed in its place.
inline void forEachWrongDigit(
    const std::function<void(const std::string& right, size_t at, char digit, const QDate& meant)>& visit)
{
    forEachDateTyped([&](const std::string& right, const QDate& meant) {
        for (size_t at = 0; at < right.size(); ++at) {
            if (right[at] == '/')
                continue;
            for (char digit = '0'; digit <= '9'; ++digit)
                if (digit != right[at])
                    visit(right, at, digit, meant);
        }
    });
}

inline std::vector<DateCorrection> dateCorrections()
{
    std::vector<DateCorrection> corrections;
    forEachWrongDigit([&](const std::string& right, size_t at, char digit, const QDate& meant) {
        const std::string before = right.substr(0, at) + digit;
        const std::string rest = right.substr(at);
        corrections.push_back({ before, 1, rest, meant, true });
        corrections.push_back({ before + right.substr(at + 1), int(right.size() - at), rest, meant, false });
    });
    return corrections;
}

// The same wrong digits noticed one to three keys late, the beep of a
// refused one heard late: the keys up to the wrong digit and as many of the
// date after it, one Backspace for each key typed since the wrong one and
// one for it, then the rest of the date. Tried whatever the keys on the way
// did.
inline std::vector<DateCorrection> lateDateCorrections()
{
    std::vector<DateCorrection> corrections;
    forEachWrongDigit([&](const std::string& right, size_t at, char digit, const QDate& meant) {
        for (size_t late = 1; late <= 3 && at + late < right.size(); ++late)
            corrections.push_back({ right.substr(0, at) + digit + right.substr(at + 1, late), int(late) + 1,
                right.substr(at), meant, true });
    });
    return corrections;
}

// A day or a month written with a leading "0" typed with a wrong last digit,
// one Backspace, then the whole part again and the rest of the date:
// "03<08". Where "00" is no day or month, the "0" on view after the
// Backspace and the "0" typed again are one "0".
inline std::vector<DateCorrection> retypedPartCorrections()
{
    std::vector<DateCorrection> corrections;
    forEachDateTyped([&](const std::string& right, const QDate& meant) {
        const bool slashes = right.find('/') != std::string::npos;
        for (const size_t part : { size_t(0), slashes ? size_t(3) : size_t(2) }) {
            if (right[part] != '0')
                continue;
            for (char digit = '0'; digit <= '9'; ++digit)
                if (digit != right[part + 1])
                    corrections.push_back({ right.substr(0, part + 1) + digit, 1, right.substr(part), meant, true });
        }
    });
    return corrections;
}

// Every correction of the three kinds, with the kind's name.
inline std::vector<std::pair<const char*, DateCorrection>> everyDateCorrection()
{
    std::vector<std::pair<const char*, DateCorrection>> all;
    for (const DateCorrection& c : dateCorrections())
        all.emplace_back(c.alwaysTried ? "noticed at once" : "noticed at the end", c);
    for (const DateCorrection& c : lateDateCorrections())
        all.emplace_back("noticed late", c);
    for (const DateCorrection& c : retypedPartCorrections())
        all.emplace_back("a part typed again", c);
    return all;
}
