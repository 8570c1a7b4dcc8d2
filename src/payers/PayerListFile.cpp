#include "payers/PayerListFile.h"

#include "report/Archive.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

QByteArray WritePayerList(const PayerMap& payers)
{
    ArchiveWriter archive;
    archive.writeInt(qint32(payers.size()));
    for (const auto& [key, entry] : payers) {
        archive.writeText(key);
        visitPayerTexts(entry, archive);
        archive.writeTime(entry.date);
    }
    return archive.take();
}

namespace
{

bool isControlCharacter(char16_t unit)
{
    return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F);
}

// A control character, or half of a surrogate pair standing alone: neither
// is typed, pasted or imported into a Payer, only flipped bytes give them.
// Judged unit by unit, the first such unit ending the look.
template <class UnitAt> bool isDamagedUnits(qsizetype length, UnitAt unitAt)
{
    bool afterHigh = false;
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t unit = unitAt(i);
        if (isControlCharacter(unit) || QChar::isLowSurrogate(unit) != afterHigh)
            return true;
        afterHigh = QChar::isHighSurrogate(unit);
    }
    return afterHigh;
}

bool isDamagedText(const QString& text)
{
    return isDamagedUnits(text.size(), [&text](qsizetype i) { return text[i].unicode(); });
}

// A key and its 17 texts: how many texts a record holds before its date.
constexpr int kRecordTexts = 18;
constexpr qsizetype kDateBytes = 8;
// A record of empty texts: FF FE FF and a length of 0 each, and its date.
constexpr qsizetype kSmallestRecord = kRecordTexts * 4 + kDateBytes;

// Every text the program writes begins so (FF, then the word FFFE).
bool wideAt(const QByteArray& bytes, qsizetype at)
{
    static constexpr char kWide[] = { '\xFF', '\xFE', '\xFF' };
    return bytes.size() - at >= 3 && std::memcmp(bytes.constData() + at, kWide, 3) == 0;
}

// Where the UTF-16 units of a text written as the program writes every text
// begin and end.
struct WideText {
    qsizetype units;
    qsizetype end;
};
// The text that begins at `at`, written so and whole within bytes.
std::optional<WideText> wideTextAt(const QByteArray& bytes, qsizetype at)
{
    if (!wideAt(bytes, at))
        return std::nullopt;
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype pos = at + 3;
    // The length as the archive gives it: a byte, then wider as it grows.
    const auto take = [&](qsizetype n, quint64& length) {
        if (size - pos < n)
            return false;
        length = n == 1 ? data[pos]
            : n == 2    ? qFromLittleEndian<quint16>(data + pos)
            : n == 4    ? qFromLittleEndian<quint32>(data + pos)
                        : qFromLittleEndian<quint64>(data + pos);
        pos += n;
        return true;
    };
    quint64 length = 0;
    if (!take(1, length))
        return std::nullopt;
    if (length == 0xFF && !take(2, length))
        return std::nullopt;
    if (length == 0xFFFF && !take(4, length))
        return std::nullopt;
    if (length == 0xFFFFFFFF && !take(8, length))
        return std::nullopt;
    if (length > quint64(size - pos) / 2)
        return std::nullopt;
    return WideText { pos, pos + qsizetype(length) * 2 };
}

// The record written as the program writes one (each of its texts behind
// FF FE FF, then eight bytes of date) that begins at `at`, framed whole
// within bytes: its texts, each judged by `keep` as it is framed, the first
// it refuses ending the look, and where its date begins.
using RecordTexts = std::array<WideText, kRecordTexts>;
template <class Keep>
std::optional<qsizetype> framedAt(const QByteArray& bytes, qsizetype at, RecordTexts& texts, Keep keep)
{
    qsizetype pos = at;
    for (WideText& text : texts) {
        const std::optional<WideText> framed = wideTextAt(bytes, pos);
        if (!framed || !keep(*framed))
            return std::nullopt;
        text = *framed;
        pos = framed->end;
    }
    if (bytes.size() - pos < kDateBytes)
        return std::nullopt;
    return pos;
}

// Where the record framed at `at` ends; what its texts hold is not looked at.
std::optional<qsizetype> frameEndAt(const QByteArray& bytes, qsizetype at)
{
    RecordTexts texts;
    const std::optional<qsizetype> date = framedAt(bytes, at, texts, [](const WideText&) { return true; });
    return date ? std::optional(*date + kDateBytes) : std::nullopt;
}

// The units of a text, as they are in the bytes, little-endian.
char16_t unitOf(const QByteArray& bytes, const WideText& text, qsizetype i)
{
    return qFromLittleEndian<quint16>(bytes.constData() + text.units + 2 * i);
}

bool isDamagedText(const QByteArray& bytes, const WideText& text)
{
    return isDamagedUnits((text.end - text.units) / 2, [&](qsizetype i) { return unitOf(bytes, text, i); });
}

QString wideTextOf(const QByteArray& bytes, const WideText& text)
{
    const qsizetype length = (text.end - text.units) / 2;
    if (length == 0)
        return QString();
    QString decoded(length, Qt::Uninitialized);
    QChar* out = decoded.data();
    for (qsizetype i = 0; i < length; ++i)
        out[i] = QChar(unitOf(bytes, text, i));
    return decoded;
}

// Whether the record framed as the program writes one at `at` holds, from
// one of its texts on, the frame of a record: its date then begins as a
// text does. A record read in order so took a record that one of its texts
// holds for texts of its own (a length damaged).
bool holdsAFrame(const QByteArray& bytes, qsizetype at)
{
    RecordTexts texts;
    const std::optional<qsizetype> date = framedAt(bytes, at, texts, [](const WideText&) { return true; });
    if (!date || !wideAt(bytes, *date))
        return false;
    // Each text from the second on begins where the one before it ends.
    return std::any_of(texts.begin(), texts.end() - 1,
        [&bytes](const WideText& before) { return frameEndAt(bytes, before.end).has_value(); });
}

struct Record {
    QString key;
    CPayers entry;
};

// The record whose frame begins at `at` (frameEndAt), when its texts read
// whole by the rule of IsWholePayerRecord: each text is judged in the bytes
// as it is framed, and the first damaged one ends the record before any of
// it is taken.
std::optional<Record> wholeRecordAt(const QByteArray& bytes, qsizetype at)
{
    RecordTexts texts;
    const std::optional<qsizetype> date
        = framedAt(bytes, at, texts, [&bytes](const WideText& text) { return !isDamagedText(bytes, text); });
    if (!date)
        return std::nullopt;
    Record record;
    record.key = wideTextOf(bytes, texts[0]);
    int next = 1;
    visitPayerTexts(record.entry, [&](QString& text) { text = wideTextOf(bytes, texts[next++]); });
    record.entry.date = qFromLittleEndian<qint64>(bytes.constData() + *date);
    return record;
}

// Whether a run of frames, each beginning where the last ended, goes on
// from a place to the end of the file: a frame confirmed by what follows
// it. Each frame is looked at once, what a run comes to kept for every
// place of it, two bits a byte from `from` on.
class ConfirmedFrames
{
public:
    ConfirmedFrames(const QByteArray& bytes, qsizetype from)
        : m_bytes(bytes)
        , m_from(from)
        , m_known(size_t(bytes.size() - from), false)
        , m_confirmed(size_t(bytes.size() - from), false)
    {
    }

    bool at(qsizetype start)
    {
        std::vector<qsizetype> run;
        bool confirmed = false;
        for (qsizetype at = start; at < m_bytes.size();) {
            if (m_known[index(at)]) {
                confirmed = m_confirmed[index(at)];
                break;
            }
            run.push_back(at);
            const std::optional<qsizetype> end = frameEndAt(m_bytes, at);
            if (!end)
                break;
            confirmed = *end == m_bytes.size();
            at = *end;
        }
        for (const qsizetype at : run) {
            m_known[index(at)] = true;
            m_confirmed[index(at)] = confirmed;
        }
        return m_confirmed[index(start)];
    }

private:
    size_t index(qsizetype at) const { return size_t(at - m_from); }

    const QByteArray& m_bytes;
    qsizetype m_from;
    std::vector<bool> m_known;
    std::vector<bool> m_confirmed;
};

// Where the texts of the record that ends at `to` begin, as far back as
// they chain (each ending where the next begins) from its date, among texts
// that begin at `from` or later: of texts that end in one place, the one
// that begins first.
qsizetype tailStart(const QByteArray& bytes, qsizetype from, qsizetype to)
{
    std::unordered_map<qsizetype, qsizetype> endingAt;
    for (qsizetype at = from; at < to; ++at) {
        if (const std::optional<WideText> text = wideTextAt(bytes, at); text && text->end <= to - kDateBytes)
            endingAt.emplace(text->end, at);
    }
    qsizetype start = to - kDateBytes;
    for (int n = 0; n < kRecordTexts; ++n) {
        const auto text = endingAt.find(start);
        if (text == endingAt.end())
            break;
        start = text->second;
    }
    return start;
}

// Whether eight bytes at `at` may be a record's date: seconds since 1970
// that fit in 32 bits either way, as every date of a payer does.
bool dateAt(const QByteArray& bytes, qsizetype at)
{
    const qint64 date = qFromLittleEndian<qint64>(bytes.constData() + at);
    return date >= -(qint64(1) << 31) && date < (qint64(1) << 32);
}

// How many records the bytes from..to, which did not read whole, hold: one
// for each record's end found there (a text written as the program writes
// one, followed not by another text but by eight bytes that may be a date),
// one at least between two records read whole, and at the end of the file
// one begun and cut off. The end of a whole frame there counts only where
// the frame stands as a record: it begins where a record counted ended, or
// a frame begins where it ends; one framed inside another record's texts
// is no record. misread, when not -1, is where a record read out of its
// frame from `from` ended, which is no record's end.
int recordsIn(const QByteArray& bytes, qsizetype from, qsizetype to, qsizetype misread = -1)
{
    std::set<qsizetype> ends;
    // The first frame found ending at each place.
    std::map<qsizetype, qsizetype> framed;
    for (qsizetype at = from; at < to; ++at) {
        const std::optional<WideText> text = wideTextAt(bytes, at);
        if (!text)
            continue;
        if (text->end + kDateBytes <= to && !wideAt(bytes, text->end) && dateAt(bytes, text->end))
            ends.insert(text->end + kDateBytes);
        if (const std::optional<qsizetype> end = frameEndAt(bytes, at); end && *end <= to)
            framed.emplace(*end, at);
    }
    std::set<qsizetype> counted;
    for (const qsizetype end : ends) {
        if (end == misread)
            continue;
        if (const auto frame = framed.find(end); frame != framed.end()) {
            const qsizetype start = frame->second;
            const std::optional<qsizetype> next = end < to ? frameEndAt(bytes, end) : std::nullopt;
            if (start != from && !counted.contains(start) && !(next && *next <= to))
                continue;
        }
        counted.insert(end);
    }
    const int records = int(counted.size());
    if (to < bytes.size())
        return std::max(records, 1);
    const qsizetype last = counted.empty() ? from : *counted.rbegin();
    const qsizetype rest = std::min<qsizetype>(3, to - last);
    if (rest > 0 && std::memcmp(bytes.constData() + last, "\xFF\xFE\xFF", size_t(rest)) == 0)
        return records + 1;
    return records;
}

} // namespace

bool IsWholePayerRecord(const QString& key, const CPayers& entry)
{
    bool whole = !isDamagedText(key);
    visitPayerTexts(entry, [&whole](const QString& text) { whole = whole && !isDamagedText(text); });
    return whole;
}

PayerListBytes ReadPayerListBytes(
    const QByteArray& bytes, const std::function<void(const QString& key, CPayers entry)>& take, int* recordsLeft)
{
    int left = 0;
    const auto ended = [&](PayerListBytes end) {
        if (recordsLeft)
            *recordsLeft = left;
        return end;
    };

    ArchiveReader archive(bytes);
    qint32 count = 0;
    try {
        count = archive.readInt();
    } catch (const ArchiveError&) {
        return ended(PayerListBytes::CutShort);
    }

    // The last record read in order is handed over once the next is read,
    // or once nothing past it shows it was read out of its frame.
    std::optional<Record> last;
    qsizetype lastStart = 0;
    qint64 inOrder = 0; // the records read in order, the last among them
    const auto settle = [&] {
        if (last)
            take(last->key, std::move(last->entry));
        last.reset();
    };
    const auto readInOrder = [&](qsizetype start, Record record) {
        settle();
        last = std::move(record);
        lastStart = start;
        ++inOrder;
    };

    // The records the count gives, one after the other, as the file is read
    // when it is whole: the archive's every kind of text.
    PayerListBytes end = count < 0 ? PayerListBytes::Damaged : PayerListBytes::Whole;
    qsizetype at = archive.position();
    bool stopped = false;
    for (qint32 n = 0; n < count; ++n) {
        Record record;
        // Texts written as the program writes them, behind FF FE FF: a
        // record of the archive's other kind of text holds no such text, and
        // one that mixes both was read out of its frame.
        int wide = 0;
        const auto readText = [&](QString& text) {
            wide += wideAt(bytes, archive.position()) ? 1 : 0;
            text = archive.readText();
        };
        try {
            readText(record.key);
            visitPayerTexts(record.entry, readText);
            record.entry.date = archive.readTime();
        } catch (const ArchiveError&) {
            // The archive throws only where the bytes run out before what
            // they announce.
            end = PayerListBytes::CutShort;
            stopped = true;
            break;
        }
        stopped = (wide != 0 && wide != kRecordTexts) || !IsWholePayerRecord(record.key, record.entry);
        if (stopped) {
            end = PayerListBytes::Damaged;
            break;
        }
        readInOrder(at, std::move(record));
        at = archive.position();
    }
    if (end == PayerListBytes::Whole && archive.atEnd()) {
        settle();
        return ended(PayerListBytes::Whole);
    }

    // Past the count, each record written as the program writes one that
    // begins where the last ended, up to one that does not read whole.
    if (!stopped) {
        end = PayerListBytes::Damaged;
        while (std::optional<Record> record = wholeRecordAt(bytes, at)) {
            const qsizetype start = at;
            at = *frameEndAt(bytes, at);
            readInOrder(start, std::move(*record));
        }
    }
    if (at == bytes.size()) {
        settle();
        return ended(end);
    }

    // Past the damage, a record is taken only where a run of frames, each
    // beginning where the last ended, goes on from it to the end of the
    // file: what follows it confirms its frame, and none is read out of the
    // damage or out of another record's texts. A frame whose texts do not
    // read whole is a link of such a run all the same, and is left. The run
    // is taken back from the end of the file: of frames that end in one
    // place, the one that begins last, for one that begins before it holds
    // its first texts in a text of its own (a length damaged, read on over
    // the next record's start). It goes back to the records read in order
    // and no further, and never takes a frame inside the last of them.
    const qsizetype from = last ? lastStart : at;
    ConfirmedFrames runs(bytes, from);
    std::unordered_map<qsizetype, qsizetype> lastEndingAt;
    for (qsizetype start = last ? from + 1 : from; start < bytes.size(); ++start) {
        if (runs.at(start))
            lastEndingAt[*frameEndAt(bytes, start)] = start;
    }
    qsizetype confirmed = bytes.size();
    qsizetype frames = 0;
    for (auto frame = lastEndingAt.find(confirmed); frame != lastEndingAt.end() && confirmed > at;
         frame = lastEndingAt.find(confirmed)) {
        confirmed = frame->second;
        ++frames;
    }
    // The last record read in order was itself read out of its frame, and
    // is left with the damage, where the run begins inside it (and so goes
    // on past its end), where the record that ends where the run begins
    // chains its texts back into it, where too few bytes for a record lie
    // between it and the run (it ended short of its own end), or where it
    // holds the frame of a record from one of its texts on (it took that
    // record, held in one of its texts, for texts of its own). A file that
    // reads whole is never judged so.
    const bool overlapped = last
        && (confirmed < at
            || (at < confirmed && confirmed < bytes.size()
                && (confirmed - at < kSmallestRecord || tailStart(bytes, lastStart, confirmed) < at))
            || holdsAFrame(bytes, lastStart));
    qsizetype damage = at;
    if (overlapped) {
        damage = lastStart;
        last.reset();
        --inOrder;
    }
    settle();
    const qsizetype misread = overlapped ? at : -1;
    int damaged = damage < confirmed ? recordsIn(bytes, damage, confirmed, misread) : 0;
    // Bytes that run out before the count's records end where a share or a
    // copy cut them, wherever that fell: there the end of the file confirms
    // a run only as far as the count agrees with what the file holds.
    if (end == PayerListBytes::CutShort && frames > 0 && inOrder + damaged + frames != count) {
        confirmed = bytes.size();
        damaged = recordsIn(bytes, damage, confirmed, misread);
    }
    left += damaged;
    if (confirmed < bytes.size()) {
        // Bytes cut short by a share end in one place: records past that
        // place are damage on the disk.
        end = PayerListBytes::Damaged;
        for (at = confirmed; at < bytes.size(); at = *frameEndAt(bytes, at)) {
            if (std::optional<Record> record = wholeRecordAt(bytes, at))
                take(record->key, std::move(record->entry));
            else
                ++left;
        }
    }
    return ended(end);
}

void ReadPayerList(const QByteArray& bytes, const std::function<void(const QString& key, CPayers entry)>& take)
{
    switch (ReadPayerListBytes(bytes, take)) {
    case PayerListBytes::Whole:
        return;
    case PayerListBytes::CutShort:
        throw ArchiveError("the file ends early");
    case PayerListBytes::Damaged:
        throw ArchiveError("the file holds a record that does not read whole, a negative count or more than its "
                           "records");
    }
}

bool IsWholePayerList(const QByteArray& bytes)
{
    return ReadPayerListBytes(bytes, [](const QString&, CPayers) {}) == PayerListBytes::Whole;
}
