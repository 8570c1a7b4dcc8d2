#include "widgets/NumberListTypeAhead.h"

#include "report/FieldRules.h"

#include <algorithm>

namespace
{

bool standsForNone(const QString& item)
{
    const QString trimmed = item.trimmed();
    return trimmed.isEmpty() || trimmed == u'-';
}

bool allZeros(const QString& digits)
{
    return std::all_of(digits.begin(), digits.end(), [](QChar c) { return c == u'0'; });
}

// The digits without their leading zeros.
QStringView significant(const QString& digits)
{
    qsizetype first = 0;
    while (first < digits.size() && digits.at(first) == u'0')
        ++first;
    return QStringView(digits).mid(first);
}

// The most digits an item has: a run of typing holds that many.
qsizetype runLength(const QStringList& items)
{
    qsizetype longest = 0;
    for (const QString& item : items)
        if (IsDigits(item))
            longest = std::max(longest, item.size());
    return longest;
}

bool isYearList(const QStringList& items)
{
    return std::all_of(
        items.begin(), items.end(), [](const QString& item) { return !IsDigits(item) || item.size() == 4; });
}

// Whether digits typed after `typed` can still make an item of the list.
bool canMakeItem(const QStringList& items, const QString& typed)
{
    if (NumberListItem(items, typed) >= 0)
        return true;
    const bool years = isYearList(items);
    for (const QString& item : items) {
        if (!IsDigits(item))
            continue;
        if (item.startsWith(typed))
            return true;
        // The first digit of a year's last two.
        if (years && typed.size() == 1 && !allZeros(item) && item.at(2) == typed.front())
            return true;
    }
    return false;
}

} // namespace

bool IsNumberList(const QStringList& items)
{
    bool number = false;
    for (const QString& item : items) {
        if (IsDigits(item))
            number = true;
        else if (!standsForNone(item))
            return false;
    }
    return number;
}

int NumberListItem(const QStringList& items, const QString& typed)
{
    if (typed.isEmpty() || !IsDigits(typed))
        return -1;
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i) == typed)
            return i;
    // Only typed whole is a number of zeros an item: "0" may yet be "07".
    for (int i = 0; i < items.size() && !allZeros(typed); ++i)
        if (IsDigits(items.at(i)) && items.at(i).size() > typed.size()
            && significant(items.at(i)) == significant(typed))
            return i;
    if (typed.size() != 2 || !isYearList(items))
        return -1;
    int latest = -1;
    for (int i = 0; i < items.size(); ++i) {
        const QString& item = items.at(i);
        if (IsDigits(item) && !allZeros(item) && item.endsWith(typed)
            && (latest < 0 || item.toInt() > items.at(latest).toInt()))
            latest = i;
    }
    return latest;
}

NumberListTypeAhead NumberListTyped(const QStringList& items, const QString& typedBefore, QChar digit)
{
    if (digit < u'0' || digit > u'9')
        return {};
    if (typedBefore.size() >= runLength(items))
        return { NumberListKey::Full, typedBefore, NumberListItem(items, typedBefore) };
    // "00" is no day or month of a list without it: a "0" after a lone "0"
    // leaves it as it is, so "0", "8" still gives "08" however often the "0"
    // was typed.
    if (digit == u'0' && typedBefore == QStringLiteral("0") && runLength(items) == 2
        && !canMakeItem(items, QStringLiteral("00")))
        return { NumberListKey::Taken, typedBefore, -1 };
    const QString typed = typedBefore + digit;
    // Once refused, a run stays refused: its number is one the list lacks.
    for (qsizetype length = 1; length <= typed.size(); ++length)
        if (!canMakeItem(items, typed.left(length)))
            return { NumberListKey::Refused, typed, -1 };
    return { NumberListKey::Taken, typed, NumberListItem(items, typed) };
}
