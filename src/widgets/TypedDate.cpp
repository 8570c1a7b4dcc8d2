#include "widgets/TypedDate.h"

#include <QString>

#include <array>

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
