#pragma once

#include <QDate>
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
    // of one or three digits): the box then keeps the date it held.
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
