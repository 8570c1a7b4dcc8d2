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
// gives are read one after the other, and past the count each record
// written as the program writes one (each text behind FF FE FF) that begins
// where the last ended, up to the first that is damaged: one that does not
// read whole, or mixes the archive's two kinds of text. Past that damage a
// record is taken only from a run of such frames, each beginning where the
// last ended, that goes on to the end of the file: what follows a record
// confirms its frame, and none is read out of the damage or out of another
// record's texts (a frame in the run whose texts do not read whole is
// left). The run is taken back from the end of the file, of frames that
// end in one place the one that begins last. No record is taken from inside
// one read in order; the last of those gives way only where it was plainly
// read out of its frame: the run begins inside it and goes on past its end,
// the record ending where the run begins chains its texts back into it, too
// few bytes for a record lie between, or it holds the frame of a record
// from one of its texts on (one its text holds, taken for its own texts).
// Where the bytes run out short of the count, the end of the file confirms
// a run only as far as the count agrees. A file that reads whole is read
// as written. Every byte is looked at a bounded number of times.
// recordsLeft, when given, is how many records the bytes hold that did not
// read whole: those of the run whose texts are damaged, and in the bytes
// between, each one whose end is found there (a whole frame only where it
// stands as a record, not inside another's texts), one at least before a
// run, and one cut off by the end of the file.
PayerListBytes ReadPayerListBytes(const QByteArray& bytes,
    const std::function<void(const QString& key, CPayers entry)>& take, int* recordsLeft = nullptr);

// As ReadPayerListBytes, but throws ArchiveError when the file is not
// whole, once every record that reads whole has been handed over.
void ReadPayerList(const QByteArray& bytes, const std::function<void(const QString& key, CPayers entry)>& take);

// True when the bytes are a whole Payer List file.
bool IsWholePayerList(const QByteArray& bytes);
