#pragma once

// What the messages of a damaged Payer List file say, after the payers
// carried, of what they could not carry: the records that did not read
// whole, other versions of payers found further on, and the payers the
// file's count gives that it does not hold. Shared by the tests and the
// fuzz targets.
#include "payers/PayerListFile.h"

#include <QString>

namespace damaged_list_texts
{

// The payers the count gives that the file does not hold.
inline QString notInFile(const PayerListCounts& counts)
{
    if (counts.notInFile == 0)
        return QString();
    if (counts.notInFile == counts.count)
        return counts.count == 1
            ? QStringLiteral(" The damaged file says it holds 1 Payer, which is not in it.")
            : QStringLiteral(" The damaged file says it holds %1 Payers, none of which is in it.").arg(counts.count);
    return QStringLiteral(" The damaged file says it holds %1 Payers: %2 of them %3 not in it.")
        .arg(counts.count)
        .arg(counts.notInFile)
        .arg(counts.notInFile == 1 ? QStringLiteral("is") : QStringLiteral("are"));
}

// All of it, each kind of record ended by one or more: "is only in the
// damaged file." and "are only in the damaged file." after a change,
// "has not been imported." and "have not been imported." after an Import.
inline QString notCarried(const PayerListCounts& counts, const QString& one, const QString& more)
{
    QString said;
    if (counts.recordsLeft == 1)
        said += QStringLiteral(" 1 record that could not be read whole ") + one;
    else if (counts.recordsLeft > 1)
        said += QStringLiteral(" The %1 records that could not be read whole ").arg(counts.recordsLeft) + more;
    if (counts.leftAside == 1)
        said += QStringLiteral(" 1 other version of a Payer read from it, found further on in the file, ") + one;
    else if (counts.leftAside > 1)
        said += QStringLiteral(" The %1 other versions of Payers read from it, found further on in the file, ")
                    .arg(counts.leftAside)
            + more;
    return said + notInFile(counts);
}

} // namespace damaged_list_texts
