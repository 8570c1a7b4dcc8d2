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
// have stored there (by Add, Edit or an import): a key and a text besides,
// and no text with a control character or a lone half of a surrogate pair,
// which only damage on the disk or another program puts in a text (zeros
// read as a record of empty texts). Any other letter, accented ones among
// them, and any key.
bool IsWholePayerRecord(const QString& key, const CPayers& entry);

// How the bytes of a Payer List file end.
enum class PayerListBytes {
    Whole, // the count, then as many records, each read whole, and nothing after
    CutShort, // they end inside a record or short of the count the file gives: a read may have stopped early
    Damaged, // a negative count, a record that reads but not whole, bytes past the last record
};

// What a read counts besides the records it hands over.
struct PayerListCounts {
    // How many records the file was written with that did not read whole.
    // Where the count can tell it, the count less the records read whole:
    // no fewer than the records the damaged bytes show, and no more than
    // those bytes could hold, measured by the records read whole (one list's
    // records differ by a few letters). Where the count gives more than
    // that, the file was cut short: as many as the bytes likely held, at the
    // mean size of the records read whole, the rest being notInFile. Else
    // the records the bytes show: the frames of the runs whose texts are
    // damaged, and in the damaged bytes each record whose end is found there
    // (a whole frame only where it stands as a record, not inside another's
    // texts; no end closer to the one before than a record, nor after a
    // record's first texts alone), one at least where a record's texts are
    // there, and one cut off by the end of the file.
    int recordsLeft = 0;
    // Records read whole after the file's own, or past a damage, that hold
    // other details for a payer handed over already: left aside.
    int leftAside = 0;
    // How many payers the file's count gives that the file does not hold at
    // all: its count less the records read whole and recordsLeft. None
    // where the count is of more payers than any file the program reads
    // could hold: such bytes are no count.
    int notInFile = 0;
    qint32 count = 0; // the count the file gives
};

// Hands every record of the file that reads whole (IsWholePayerRecord) to
// take, in file order, and tells how the bytes end. The records the count
// gives are read one after the other, and past the count each record written
// as the program writes one (each text behind FF FE FF) that begins where
// the last ended, up to the first that is damaged: one that does not read
// whole, or mixes the archive's two kinds of text. Where the bytes run out
// before what a record announces, the file ends inside that record only
// where they are its beginning, each text whole as far as the file holds it;
// a length that announces more over other bytes is damage.
// Past the damage a record is taken only from a run of frames, each
// beginning where the last ended, that holds records of their own: two
// frames or more, one that ends where the file does, or the first of a
// second list behind that list's count. A lone frame between damaged bytes
// may be a text's bytes, and is left; so no record is read out of the damage
// or out of another record's texts. A frame of a run whose texts do not read
// whole links it all the same, and is left, as is one of whose texts holds
// the beginning of another text ending where it does (a length damaged read
// on over the next record's first texts); the last frame of a run ends it
// only where its date may be a payer's (the moment a payer was added, from
// 1990 on, within 32 bits) or a frame or the end of the file follows, else a
// length damaged took other bytes for its last texts and date. A frame read
// out of its frame takes part in no run: of frames that end in one place,
// all but the one that begins last (it holds that one's first texts in a
// text of its own), and one inside which a run begins that goes on past its
// end. No record is taken from inside one read in order; the last of those
// gives way only where it was plainly read out of its frame: a run begins
// inside it, not at one of its own texts, and goes on past its end, the
// record ending where the first run begins chains its texts back into it,
// its date is no payer's and no frame follows it (it ended short of its own
// end, or read on into blank bytes), or it holds the frame of a record from
// one of its texts on (one its text holds, taken for its own texts). A file
// that reads whole is read as written. The time taken grows with the size of
// the file alone.
// The file's own records, those read in order within its count, are handed
// over as read. A record found after them, or past a damage, is handed over
// only where no record handed over has its key (ABN and branch): a copy
// written on after the list, or a second writer's bytes, never takes the
// place of a payer the list holds. One of such a key with other details is
// left aside (counts->leftAside), one with the same details is that payer
// read again.
PayerListBytes ReadPayerListBytes(const QByteArray& bytes,
    const std::function<void(const QString& key, CPayers entry)>& take, PayerListCounts* counts = nullptr);

// As ReadPayerListBytes, but throws ArchiveError when the file is not
// whole, once every record that reads whole has been handed over.
void ReadPayerList(const QByteArray& bytes, const std::function<void(const QString& key, CPayers entry)>& take);

// True when the bytes are a whole Payer List file.
bool IsWholePayerList(const QByteArray& bytes);
