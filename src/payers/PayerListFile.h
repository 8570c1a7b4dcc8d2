#pragma once

#include "report/CPayers.h"

#include <QByteArray>
#include <QString>

#include <functional>

// The Payer List file format (LivePayerList.mpl and every export): the
// number of entries, then each entry in ascending key order as its key,
// its 17 texts and its date.
QByteArray WritePayerList(const PayerMap& payers);

// Whether a record read from a Payer List file holds what the program could
// have stored there (by Add, Edit or an import): no text with a control
// character or a lone half of a surrogate pair, which only damage on the
// disk or another program puts in a text. Any other letter, accented ones
// among them, and any key.
bool IsWholePayerRecord(const QString& key, const CPayers& entry);

// How the bytes of a Payer List file end.
enum class PayerListBytes {
    Whole, // the count, then as many records, each read whole, and nothing after
    CutShort, // they end inside a record or short of the count the file gives: a read may have stopped early
    Damaged, // a negative count, a record that reads but not whole, bytes past the last record
};
// Hands every record of the file that reads whole (IsWholePayerRecord) to
// take, in file order, and tells how the bytes end. The records the count
// gives are read one after the other; past one that does not read whole,
// and past the count, every record written as the program writes one (each
// text behind FF FE FF) is read where one begins, so a damaged record loses
// no record after it. recordsLeft, when given, is how many records the bytes
// hold that did not read whole: each one whose end is found there, one at
// least between two whole records, and one cut off by the end of the file.
PayerListBytes ReadPayerListBytes(const QByteArray& bytes,
    const std::function<void(const QString& key, CPayers entry)>& take, int* recordsLeft = nullptr);

// As ReadPayerListBytes, but throws ArchiveError when the file is not
// whole, once every record that reads whole has been handed over.
void ReadPayerList(const QByteArray& bytes, const std::function<void(const QString& key, CPayers entry)>& take);

// True when the bytes are a whole Payer List file.
bool IsWholePayerList(const QByteArray& bytes);
