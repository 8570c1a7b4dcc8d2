#include "payers/PayerListFile.h"

#include "platform/FileSystem.h"
#include "report/Archive.h"

#include <QHash>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <map>
#include <numeric>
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

// A record without a key, or with nothing but its key, is no payer: the
// archive reads zeros on the disk so, each zero an empty text.
bool holdsAPayer(const QString& key, const CPayers& entry)
{
    bool texts = false;
    visitPayerTexts(entry, [&texts](const QString& text) { texts = texts || !text.isEmpty(); });
    return !key.isEmpty() && texts;
}

// A key and its 17 texts: how many texts a record holds before its date.
constexpr int kRecordTexts = 18;
constexpr qsizetype kDateBytes = 8;
// A record of empty texts: FF FE FF and a length of 0 each, and its date.
constexpr qsizetype kSmallestRecord = kRecordTexts * 4 + kDateBytes;

// Every text the program writes begins so (FF, then the word FFFE).
constexpr char kWide[] = { '\xFF', '\xFE', '\xFF' };

bool wideAt(const QByteArray& bytes, qsizetype at)
{
    return bytes.size() - at >= 3 && std::memcmp(bytes.constData() + at, kWide, 3) == 0;
}

// Where the UTF-16 units of a text written as the program writes every text
// begin and end.
struct WideText {
    qsizetype units;
    qsizetype end;
};
// The text that begins at `at` written so, as far as the file holds it:
// where the file ends inside it (its FF FE FF, its length or its units), it
// ends past the end of the file, its units as far as the file goes.
std::optional<WideText> wideTextFrom(const QByteArray& bytes, qsizetype at)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype size = bytes.size();
    const qsizetype prefix = std::min<qsizetype>(3, size - at);
    if (std::memcmp(data + at, kWide, size_t(prefix)) != 0)
        return std::nullopt;
    qsizetype pos = at + prefix;
    const WideText cutOff { size, size + 1 };
    if (prefix < 3)
        return cutOff;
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
    if (!take(1, length) || (length == 0xFF && !take(2, length)) || (length == 0xFFFF && !take(4, length))
        || (length == 0xFFFFFFFF && !take(8, length)))
        return cutOff;
    if (length > quint64(size - pos) / 2)
        return WideText { pos, size + 1 };
    return WideText { pos, pos + qsizetype(length) * 2 };
}

// The text that begins at `at`, written so and whole within bytes.
std::optional<WideText> wideTextAt(const QByteArray& bytes, qsizetype at)
{
    if (!wideAt(bytes, at))
        return std::nullopt;
    const std::optional<WideText> text = wideTextFrom(bytes, at);
    return text && text->end <= bytes.size() ? text : std::nullopt;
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

// The record framed at `at`, whatever its texts hold.
std::optional<qsizetype> framedAt(const QByteArray& bytes, qsizetype at, RecordTexts& texts)
{
    return framedAt(bytes, at, texts, [](const WideText&) { return true; });
}

// Where the record framed at `at` ends; what its texts hold is not looked at.
std::optional<qsizetype> frameEndAt(const QByteArray& bytes, qsizetype at)
{
    RecordTexts texts;
    const std::optional<qsizetype> date = framedAt(bytes, at, texts);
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
    const std::optional<qsizetype> date = framedAt(bytes, at, texts);
    if (!date || !wideAt(bytes, *date))
        return false;
    // Each text from the second on begins where the one before it ends.
    return std::any_of(texts.begin(), texts.end() - 1,
        [&bytes](const WideText& before) { return frameEndAt(bytes, before.end).has_value(); });
}

// Whether a text of the record framed at `at` holds among its units the
// beginning of another text that ends where it does: a length damaged read
// on over the next record's first texts, and the frame took that record's
// last texts and date for its own.
bool readsOnOverTexts(const QByteArray& bytes, qsizetype at)
{
    RecordTexts texts;
    if (!framedAt(bytes, at, texts))
        return false;
    for (const WideText& text : texts) {
        const char* units = bytes.constData() + text.units;
        const char* end = bytes.constData() + text.end;
        for (const char* inner = std::search(units, end, kWide, kWide + 3); inner != end;
             inner = std::search(inner + 1, end, kWide, kWide + 3)) {
            const std::optional<WideText> held = wideTextAt(bytes, inner - bytes.constData());
            if (held && held->end == text.end)
                return true;
        }
    }
    return false;
}

struct Record {
    QString key;
    CPayers entry;
};

// The record the archive reads next, each text read by readText.
template <class ReadText> Record recordFrom(ArchiveReader& archive, ReadText readText)
{
    Record record;
    readText(record.key);
    visitPayerTexts(record.entry, readText);
    record.entry.date = archive.readTime();
    return record;
}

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
    if (!holdsAPayer(record.key, record.entry))
        return std::nullopt;
    return record;
}

// Where the texts of the record that ends at `to` begin, as far back as
// they chain (each ending where the next begins) from its date, among texts
// that begin at `from` or later: of texts that end in one place, the one
// that begins first. `to` where no text ends at its date.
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
    return start == to - kDateBytes ? to : start;
}

// Whether eight bytes at `at` may be a payer's date: the moment the payer
// was added, in seconds since 1970, from 1990 on and within 32 bits. Bytes
// blanked or erased on the disk, or a record's last texts read on into
// them, give no such date.
bool dateAt(const QByteArray& bytes, qsizetype at)
{
    constexpr qint64 kFirstDate = 631152000; // 1 January 1990
    const qint64 date = qFromLittleEndian<qint64>(bytes.constData() + at);
    return date >= kFirstDate && date < (qint64(1) << 32);
}

// The records whose ends are found in the bytes from..to, which did not
// read whole: a text written as the program writes one, followed not by
// another text (its FF) but by eight bytes that may be a date. The end of a whole
// frame there counts only where the frame stands as a record: it begins
// where a record counted ended, or a frame begins where it ends; one framed
// inside another record's texts is no record, nor is an end too close to
// the one before it for a record between, nor one after a record's first
// texts alone (a text with other bytes written after it reads so). misread,
// when not -1, is where a record read out of its frame from `from` ended,
// which is no record's end.
struct RecordEnds {
    int records = 0;
    qsizetype last = -1; // the last of them
    bool texts = false; // a text written as the program writes one is there at all
};
RecordEnds recordEndsIn(const QByteArray& bytes, qsizetype from, qsizetype to, qsizetype misread)
{
    // Each end found, and where the text before its date begins.
    std::map<qsizetype, qsizetype> ends;
    // The first frame found ending at each place.
    std::map<qsizetype, qsizetype> framed;
    bool texts = false;
    for (qsizetype at = from; at < to; ++at) {
        const std::optional<WideText> text = wideTextAt(bytes, at);
        if (!text)
            continue;
        texts = true;
        // Followed by eight bytes that may be a date, and not by the FF
        // that begins a text, though damaged after it.
        if (text->end + kDateBytes <= to && bytes[text->end] != '\xFF' && dateAt(bytes, text->end))
            ends.emplace(text->end + kDateBytes, at);
        if (const std::optional<qsizetype> end = frameEndAt(bytes, at); end && *end <= to)
            framed.emplace(*end, at);
    }
    std::set<qsizetype> counted;
    // The first texts of a record that begins where the bytes do or where a
    // counted one ended, one after the other, fewer than a record holds: a
    // date after one of them ends no record.
    std::set<qsizetype> firstTexts;
    const auto recordBegins = [&](qsizetype at) {
        for (int n = 1; n < kRecordTexts; ++n) {
            const std::optional<WideText> text = wideTextAt(bytes, at);
            if (!text)
                return;
            firstTexts.insert(at);
            at = text->end;
        }
    };
    recordBegins(from);
    for (const auto& [end, lastText] : ends) {
        // A record begins where the bytes do or where the last counted one
        // ended, so no two ends are closer than the smallest record.
        if (end == misread || end - (counted.empty() ? from : *counted.rbegin()) < kSmallestRecord
            || firstTexts.contains(lastText))
            continue;
        if (const auto frame = framed.find(end); frame != framed.end()) {
            const qsizetype start = frame->second;
            const std::optional<qsizetype> next = end < to ? frameEndAt(bytes, end) : std::nullopt;
            if (start != from && !counted.contains(start) && !(next && *next <= to))
                continue;
        }
        counted.insert(end);
        recordBegins(end);
    }
    return { int(counted.size()), counted.empty() ? -1 : *counted.rbegin(), texts };
}

// Whether the bytes at `at` begin a text as the program writes one, as far
// as the file holds them: a record begun there.
bool begunAt(const QByteArray& bytes, qsizetype at)
{
    return at < bytes.size() && wideTextFrom(bytes, at).has_value();
}

// Whether the text at `at` gives its length in eight bytes: 2^32 units or
// more, which no text of a Payer List holds. FF bytes, as an erased flash
// page leaves, read so.
bool eightByteLengthAt(const QByteArray& bytes, qsizetype at)
{
    return bytes.size() - at >= 10 && std::memcmp(bytes.constData() + at + 3, "\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 7) == 0;
}

// Whether the bytes from `at` to the end of the file are the beginning of a
// record as the program writes one, cut off by the end of the file: its
// texts, each behind FF FE FF and whole as far as the file holds it, one
// after the other up to the end, the end coming before the record's. So
// the bytes a share gives of a file it holds in part end; a length damaged
// on the disk that runs on over other bytes does not read so.
bool cutOffAt(const QByteArray& bytes, qsizetype at)
{
    const qsizetype size = bytes.size();
    qsizetype pos = at;
    for (int n = 0; n < kRecordTexts; ++n) {
        if (pos == size)
            return true;
        const std::optional<WideText> text = wideTextFrom(bytes, pos);
        if (!text || eightByteLengthAt(bytes, pos))
            return false;
        // The units the file holds; a high half of a pair last whose low
        // half the end of the file took is no damage.
        qsizetype units = (std::min(text->end, size) - text->units) / 2;
        if (text->end > size && units > 0 && QChar::isHighSurrogate(unitOf(bytes, *text, units - 1)))
            --units;
        if (isDamagedText(bytes, WideText { text->units, text->units + 2 * units }))
            return false;
        if (text->end > size)
            return true;
        pos = text->end;
    }
    return size - pos < kDateBytes;
}

// How damaged bytes from `from` to the end of the file end: with a record's
// date after its last text (a record ends where the file does), inside a
// record, or as nothing tells. Inside a record, where its texts begin, as
// far back as they chain (each ending where the next begins) from the
// first text that runs on past the end of the file or ends less than a
// date before it.
struct TailEnd {
    enum class Kind { Record, InsideOne, Unknown } kind;
    qsizetype texts = 0; // inside a record: where its texts begin
};
TailEnd tailEndOf(const QByteArray& bytes, qsizetype from)
{
    const qsizetype size = bytes.size();
    std::optional<qsizetype> last;
    bool recordEnds = false;
    for (qsizetype at = from; at < size; ++at) {
        const std::optional<WideText> text = wideTextFrom(bytes, at);
        if (!text)
            continue;
        if (text->end > size - kDateBytes && !last)
            last = at;
        recordEnds = recordEnds || text->end == size - kDateBytes;
    }
    if (!last)
        return { recordEnds ? TailEnd::Kind::Record : TailEnd::Kind::Unknown };
    // Only a record cut off needs the texts by where they end, and only
    // those before it: a file of texts that ends none is read once.
    std::unordered_map<qsizetype, qsizetype> endingAt;
    for (qsizetype at = from; at < *last; ++at)
        if (const std::optional<WideText> text = wideTextFrom(bytes, at))
            endingAt.emplace(std::min(text->end, size), at);
    qsizetype start = *last;
    for (int n = 1; n < kRecordTexts; ++n) {
        const auto text = endingAt.find(start);
        if (text == endingAt.end())
            break;
        start = text->second;
    }
    return { TailEnd::Kind::InsideOne, start };
}

// Damaged bytes that did not read whole, and the records they show.
struct LeftBytes {
    enum class Kind {
        Inside, // before records read whole, or a frame left: the bytes of whole records
        Before, // whole records, then the first bytes of the record cut off after them
        CutOff, // at the end of the file, the beginning of one record, cut off there
        AtTheEnd, // at the end of the file, damaged, ending with a record's date
        CutInside, // at the end of the file, damaged, ending inside a record
    };
    qsizetype start;
    qsizetype end;
    qint64 shown; // the records they show (recordEndsIn)
    Kind kind;
};

// The sizes of the records read whole, by which damaged bytes are measured:
// the shortest of each of their texts, the longest record, and how long
// they are on the whole.
class RecordSizes
{
public:
    void add(const Record& record, qsizetype size)
    {
        size_t n = 0;
        const auto text = [&](const QString& text) {
            const qsizetype bytes = ArchiveWriter::textSize(text.size());
            m_shortest[n] = m_records == 0 ? bytes : std::min(m_shortest[n], bytes);
            ++n;
        };
        text(record.key);
        visitPayerTexts(record.entry, text);
        m_largest = std::max(m_largest, size);
        m_bytes += size;
        ++m_records;
    }
    qint64 records() const { return m_records; }
    // The least a record of the list is taken to take: each of its texts as
    // short as the shortest of that text read whole, less a share for the
    // letters one list's records differ by, the larger the fewer records
    // tell it (a half for one, a sixteenth for fifteen or more).
    qsizetype least() const
    {
        const qsizetype shortest = std::accumulate(m_shortest.begin(), m_shortest.end(), qsizetype(0)) + kDateBytes;
        return shortest - shortest / std::min<qint64>(m_records + 1, 16);
    }
    qsizetype largest() const { return m_largest; }
    qsizetype mean() const { return qsizetype(m_bytes / m_records); }

private:
    std::array<qsizetype, kRecordTexts> m_shortest {};
    qsizetype m_largest = 0;
    qint64 m_bytes = 0;
    qint64 m_records = 0;
};

// How many records damaged bytes held, by the sizes of the records read
// whole: at most, and most likely. Bytes that follow one another are
// measured together. Those before a record read whole hold whole records:
// at most one for every least size (RecordSizes), likely one for every
// mean size; the first bytes of a record cut off after them make none. A
// record begun and cut off at the end of the file is one, unless its bytes
// are more than a record's. Damaged bytes at the end of the file hold at
// most one record for every least size and one for what is over; likely
// one for every mean size, and where they end inside a record, that one
// too. Never fewer than the records the bytes show.
struct RecordsHeld {
    qint64 most = std::numeric_limits<qint64>::max(); // without a record read whole, nothing tells
    qint64 likely = 0;
};
RecordsHeld recordsHeld(std::vector<LeftBytes> lefts, const RecordSizes& sizes)
{
    if (sizes.records() == 0)
        return {};
    const qsizetype least = sizes.least();
    const qsizetype mean = sizes.mean();
    const qsizetype largest = sizes.largest();
    const auto upTo = [](qsizetype bytes, qsizetype size) { return (bytes + size - 1) / size; };
    // Bytes that read as a record cut off but are longer than one (a
    // length damaged that runs on to the end of the file) held as many as
    // bytes at the end of the file do.
    const auto cutOffHeld = [&](const LeftBytes& left, qsizetype size) {
        const qsizetype bytes = left.end - left.start;
        return bytes <= largest + largest / 16 ? left.shown : upTo(bytes, size);
    };
    std::sort(lefts.begin(), lefts.end(), [](const LeftBytes& a, const LeftBytes& b) { return a.start < b.start; });
    RecordsHeld held { 0, 0 };
    for (size_t first = 0; first < lefts.size();) {
        qsizetype inside = 0;
        bool headCutOff = false;
        const LeftBytes* cutOff = nullptr;
        const LeftBytes* atTheEnd = nullptr;
        qint64 shown = 0;
        size_t next = first;
        do {
            const LeftBytes& left = lefts[next];
            shown += left.shown;
            if (left.kind == LeftBytes::Kind::Inside || left.kind == LeftBytes::Kind::Before)
                inside += left.end - left.start;
            headCutOff = headCutOff || left.kind == LeftBytes::Kind::Before;
            if (left.kind == LeftBytes::Kind::CutOff)
                cutOff = &left;
            else if (left.kind == LeftBytes::Kind::AtTheEnd || left.kind == LeftBytes::Kind::CutInside)
                atTheEnd = &left;
            ++next;
        } while (next < lefts.size() && lefts[next].start == lefts[next - 1].end);
        const qsizetype toTheEnd = atTheEnd ? inside + atTheEnd->end - atTheEnd->start : 0;
        const qint64 most = std::max(
            shown, atTheEnd ? upTo(toTheEnd, least) : inside / least + (cutOff ? cutOffHeld(*cutOff, least) : 0));
        const qsizetype wholeInside = headCutOff ? inside / mean : (inside + mean / 2) / mean;
        const qint64 likely = !atTheEnd                    ? wholeInside + (cutOff ? cutOffHeld(*cutOff, mean) : 0)
            : atTheEnd->kind == LeftBytes::Kind::CutInside ? toTheEnd / mean + 1
                                                           : std::max<qsizetype>(1, (toTheEnd + mean / 2) / mean);
        held.most += most;
        held.likely += std::clamp(likely, shown, most);
        first = next;
    }
    return held;
}

// Where the records of payers handed over lie in the file, by key.
struct HeldRecord {
    qsizetype start;
    qsizetype end;
};
using HeldRecords = QHash<QString, HeldRecord>;

// The record that lies at `at` in the file, read as the archive reads it.
Record recordIn(const QByteArray& bytes, qsizetype at, qsizetype end)
{
    const QByteArray lying = QByteArray::fromRawData(bytes.constData() + at, end - at);
    ArchiveReader archive(lying);
    return recordFrom(archive, [&archive](QString& text) { text = archive.readText(); });
}

// The file's own records, read in order from its count up to `end`: of
// two of one key, the later, as a list that reads whole is read.
HeldRecords ownRecords(const QByteArray& bytes, qsizetype end)
{
    HeldRecords own;
    const QByteArray records = QByteArray::fromRawData(bytes.constData() + 4, end - 4);
    ArchiveReader archive(records);
    while (!archive.atEnd()) {
        const qsizetype start = 4 + archive.position();
        const Record record = recordFrom(archive, [&archive](QString& text) { text = archive.readText(); });
        own.insert(record.key, { start, 4 + archive.position() });
    }
    return own;
}

// Whether the record that lies at `at` holds the same payer as the one
// held: the same bytes, or, written with the other kind of text, the same
// texts.
bool samePayer(const QByteArray& bytes, const HeldRecord& at, const Record& record, const HeldRecord& held)
{
    const qsizetype size = held.end - held.start;
    if (at.end - at.start == size
        && std::memcmp(bytes.constData() + at.start, bytes.constData() + held.start, size_t(size)) == 0)
        return true;
    return recordIn(bytes, held.start, held.end).entry == record.entry;
}

// The frames of records written as the program writes one (frameEndAt)
// that begin at `from` or later, in file order, and the runs they make:
// frames each beginning where the one before it ended. A frame read out of
// its frame takes no part in them: one that holds, in a text of its own,
// the first texts of another frame ending where it does (of frames that end
// in one place, the one that begins last takes part), and one inside which
// a confirmed run begins that goes on past its end (a length damaged, read
// on over the next record's start).
class Frames
{
public:
    Frames(const QByteArray& bytes, qsizetype from)
        : m_bytes(bytes)
    {
        const char* data = bytes.constData();
        const qsizetype size = bytes.size();
        // Where the texts after the first of each frame found begin, in
        // order, those passed taken off the front: no frame begins there
        // where that frame's date does not begin as a text does, for such a
        // frame's texts would run on into that date.
        std::vector<qsizetype> ownTexts;
        size_t passed = 0;
        for (qsizetype at = from; at < size; ++at) {
            // Every frame begins with FF.
            const void* found = std::memchr(data + at, 0xFF, size_t(size - at));
            if (!found)
                break;
            at = static_cast<const char*>(found) - data;
            while (passed < ownTexts.size() && ownTexts[passed] < at)
                ++passed;
            if (passed < ownTexts.size() && ownTexts[passed] == at)
                continue;
            RecordTexts texts;
            const std::optional<qsizetype> date = framedAt(bytes, at, texts);
            if (!date)
                continue;
            m_frames.push_back({ at, *date + kDateBytes });
            if (wideAt(bytes, *date))
                continue;
            ownTexts.erase(ownTexts.begin(), ownTexts.begin() + std::ptrdiff_t(passed));
            passed = 0;
            // A frame found inside another has its texts among the other's.
            const auto earlier = std::ptrdiff_t(ownTexts.size());
            for (auto text = texts.begin(); text + 1 != texts.end(); ++text)
                ownTexts.push_back(text->end);
            std::inplace_merge(ownTexts.begin(), ownTexts.begin() + earlier, ownTexts.end());
        }
        // Only frames that begin inside another can be read out of their
        // frame; where none does, as in a file damaged in one place, they
        // are not looked for.
        bool nested = false;
        for (int i = 0; i + 1 < count() && !nested; ++i)
            nested = start(i + 1) < end(i);
        if (nested) {
            std::vector<int> byEnd(m_frames.size());
            std::iota(byEnd.begin(), byEnd.end(), 0);
            std::stable_sort(byEnd.begin(), byEnd.end(), [this](int a, int b) { return end(a) < end(b); });
            for (size_t i = 0; i + 1 < byEnd.size(); ++i)
                m_frames[size_t(byEnd[i])].misread = end(byEnd[i]) == end(byEnd[i + 1]);
            m_leaves = 1;
            while (m_leaves < count())
                m_leaves *= 2;
            m_reaches.assign(size_t(2 * m_leaves), -1);
        }
        // From the last frame back, so that what follows a frame, and what
        // begins inside it, is known when it is judged. m_reaches holds,
        // for the frames judged, where each confirmed run ends.
        for (int i = count() - 1; i >= 0; --i) {
            Frame& frame = m_frames[size_t(i)];
            frame.reach = frame.end;
            if (const int next = frameAt(frame.end, i); next >= 0) {
                frame.next = next;
                frame.run = 1 + m_frames[size_t(next)].run;
                frame.reach = m_frames[size_t(next)].reach;
            }
            if (!nested)
                continue;
            frame.misread = frame.misread || farthestReach(i + 1, firstFrom(frame.end)) > frame.end;
            if (confirmed(i)) {
                for (size_t leaf = size_t(m_leaves + i); leaf > 0; leaf /= 2)
                    m_reaches[leaf] = std::max(m_reaches[leaf], frame.reach);
            }
        }
    }

    int count() const { return int(m_frames.size()); }
    qsizetype start(int i) const { return m_frames[size_t(i)].start; }
    qsizetype end(int i) const { return m_frames[size_t(i)].end; }
    // The frame that takes part and begins where frame i ends, or -1.
    int next(int i) const { return m_frames[size_t(i)].next; }
    // The first frame that begins at `at` or later.
    int firstFrom(qsizetype at) const
    {
        return int(std::lower_bound(m_frames.begin(), m_frames.end(), at, [](const Frame& frame, qsizetype at) {
            return frame.start < at;
        }) - m_frames.begin());
    }

    // Whether frame i takes part and its run holds records of their own:
    // two frames or more, one after the other, or one that ends where the
    // file does. A lone frame between damaged bytes may be the bytes of a
    // text.
    bool confirmed(int i) const
    {
        const Frame& frame = m_frames[size_t(i)];
        return !frame.misread && (frame.run >= 2 || frame.reach == m_bytes.size());
    }
    // Whether the four bytes at `at` are the count of a list whose records
    // follow them, as where a second file was written on after the first:
    // a count of as many records as the run after it holds to the end of
    // the file, or of more where the file cuts the list off (no frame
    // begins past the run, and the bytes there begin a record cut off).
    bool listAt(qsizetype at) const
    {
        if (m_bytes.size() - at < 4)
            return false;
        const qint32 records = qFromLittleEndian<qint32>(m_bytes.constData() + at);
        const int first = frameAt(at + 4);
        const int run = first >= 0 ? m_frames[size_t(first)].run : 0;
        const qsizetype reach = first >= 0 ? m_frames[size_t(first)].reach : at + 4;
        return (records == run && reach == m_bytes.size())
            || (run < records && firstFrom(reach) == count() && cutOffAt(m_bytes, reach));
    }
    // Whether the run from frame i takes its records where damaged bytes
    // end at `after`: confirmed, or the first of a list whose count stands
    // just before it.
    bool takes(int i, qsizetype after) const
    {
        return confirmed(i) || (!m_frames[size_t(i)].misread && start(i) - after == 4 && listAt(after));
    }
    // The first frame from i on whose run takes its records.
    int firstTaking(int i, qsizetype after) const
    {
        while (i < count() && !takes(i, after))
            ++i;
        return i;
    }
    // The first confirmed run that begins inside the bytes from..to and
    // goes on past `to`, or -1: a record read from `from` that ends at `to`
    // was read out of its frame. A run that begins where one of that
    // record's own texts does (ownTexts, in order) is read out of its texts.
    int overtaking(qsizetype from, qsizetype to, const std::vector<qsizetype>& ownTexts) const
    {
        for (int i = firstFrom(from + 1); i < count() && start(i) < to; ++i) {
            if (confirmed(i) && m_frames[size_t(i)].reach > to
                && !std::binary_search(ownTexts.begin(), ownTexts.end(), start(i)))
                return i;
        }
        return -1;
    }

private:
    // The frame that takes part and begins at `at`, or -1; the frame after
    // `before` is looked at first, as where frames follow one another.
    int frameAt(qsizetype at, int before = -1) const
    {
        const int i = before + 1 < count() && start(before + 1) == at ? before + 1 : firstFrom(at);
        return i < count() && start(i) == at && !m_frames[size_t(i)].misread ? i : -1;
    }
    // Where the confirmed run that goes farthest ends, of those of frames
    // first..last (not last) judged so far; -1 where there is none.
    qsizetype farthestReach(int first, int last) const
    {
        qsizetype farthest = -1;
        for (int lo = m_leaves + first, hi = m_leaves + last; lo < hi; lo /= 2, hi /= 2) {
            if (lo & 1)
                farthest = std::max(farthest, m_reaches[size_t(lo++)]);
            if (hi & 1)
                farthest = std::max(farthest, m_reaches[size_t(--hi)]);
        }
        return farthest;
    }

    struct Frame {
        qsizetype start;
        qsizetype end;
        bool misread = false; // read out of its frame: it takes part in no run
        int next = -1;
        int run = 1; // the frames from this one to where its run ends
        qsizetype reach = 0; // where its run ends
    };
    const QByteArray& m_bytes;
    std::vector<Frame> m_frames;
    int m_leaves = 0;
    std::vector<qsizetype> m_reaches; // a tree of the farthest reach of each span of frames
};

} // namespace

bool IsWholePayerRecord(const QString& key, const CPayers& entry)
{
    bool whole = !isDamagedText(key);
    visitPayerTexts(entry, [&whole](const QString& text) { whole = whole && !isDamagedText(text); });
    return whole && holdsAPayer(key, entry);
}

PayerListBytes ReadPayerListBytes(const QByteArray& bytes,
    const std::function<void(const QString& key, CPayers entry)>& take, PayerListCounts* counts)
{
    PayerListCounts said;
    const auto ended = [&](PayerListBytes end) {
        if (counts)
            *counts = said;
        return end;
    };

    ArchiveReader archive(bytes);
    qint32 count = 0;
    try {
        count = archive.readInt();
    } catch (const ArchiveError&) {
        return ended(PayerListBytes::CutShort);
    }

    // Every record read whole, handed over or left aside, and their sizes.
    qint64 readWhole = 0;
    RecordSizes sizes;
    // The file's own records, read in order within its count, end at
    // ownEnd. A record found after them is handed over only where no payer
    // handed over holds its key (held, made once one is found).
    qsizetype ownEnd = archive.position();
    std::optional<HeldRecords> held;
    const auto carry = [&](Record& record, qsizetype start, qsizetype end, bool own) {
        ++readWhole;
        sizes.add(record, end - start);
        if (own) {
            ownEnd = end;
            take(record.key, std::move(record.entry));
            return;
        }
        if (!held) {
            held = ownRecords(bytes, ownEnd);
            // As many as the rest of the file holds at this record's size.
            held->reserve(held->size() + qsizetype((bytes.size() - start) / std::max<qsizetype>(end - start, 1)));
        }
        const auto found = held->constFind(record.key);
        if (found == held->cend()) {
            held->insert(record.key, { start, end });
            take(record.key, std::move(record.entry));
        } else if (!samePayer(bytes, { start, end }, record, *found)) {
            ++said.leftAside;
        }
    };
    // The last record read in order is handed over once the next is read,
    // or once nothing past it shows it was read out of its frame.
    std::optional<Record> last;
    qsizetype lastStart = 0;
    qsizetype lastEnd = 0;
    bool lastOwn = false;
    const auto settle = [&] {
        if (last)
            carry(*last, lastStart, lastEnd, lastOwn);
        last.reset();
    };
    const auto readInOrder = [&](qsizetype start, qsizetype end, Record record, bool own) {
        settle();
        last.emplace(std::move(record));
        lastStart = start;
        lastEnd = end;
        lastOwn = own;
    };
    // How many payers the count gives that the file does not hold at all,
    // once the records it holds are known. A count of more payers than any
    // file the program reads could hold is no count: the bytes are another
    // file's, or damaged.
    const auto tellLeft = [&](qint64 left) {
        const bool aCount = count >= 0 && count <= kLargestReadableFile / kSmallestRecord;
        const qint64 missing = aCount ? qint64(count) - readWhole - left : 0;
        said.recordsLeft = int(std::min<qint64>(left, std::numeric_limits<int>::max()));
        said.notInFile = int(std::clamp<qint64>(missing, 0, std::numeric_limits<int>::max()));
        said.count = count;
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
        try {
            record = recordFrom(archive, [&](QString& text) {
                wide += wideAt(bytes, archive.position()) ? 1 : 0;
                text = archive.readText();
            });
        } catch (const ArchiveError&) {
            // The bytes run out before what the record announces: the file
            // ends inside it only where they are its beginning; else a
            // length damaged on the disk announced more than the file holds.
            end = cutOffAt(bytes, at) ? PayerListBytes::CutShort : PayerListBytes::Damaged;
            stopped = true;
            break;
        }
        stopped = (wide != 0 && wide != kRecordTexts) || !IsWholePayerRecord(record.key, record.entry);
        if (stopped) {
            end = PayerListBytes::Damaged;
            break;
        }
        readInOrder(at, archive.position(), std::move(record), true);
        at = archive.position();
    }
    if (end == PayerListBytes::Whole && archive.atEnd()) {
        settle();
        said.count = count;
        return ended(PayerListBytes::Whole);
    }

    // Past the count, each record written as the program writes one that
    // begins where the last ended, up to one that does not read whole.
    if (!stopped) {
        end = PayerListBytes::Damaged;
        while (std::optional<Record> record = wholeRecordAt(bytes, at)) {
            const qsizetype start = at;
            at = *frameEndAt(bytes, at);
            readInOrder(start, at, std::move(*record), false);
        }
    }
    if (at == bytes.size()) {
        settle();
        tellLeft(0);
        return ended(end);
    }
    if (end == PayerListBytes::CutShort) {
        // Every frame past `at` lies inside the record the file ends in.
        if (last && holdsAFrame(bytes, lastStart))
            last.reset();
        settle();
        tellLeft(1);
        return ended(end);
    }

    // Past the damage, records come only from runs of frames that hold
    // records of their own (Frames), the first such run from where the
    // damage begins, the next from where that one ends, and so on. Records
    // read in order are not searched again; the last of them is left with
    // the damage where it was itself read out of its frame (see the header).
    const Frames frames(bytes, last ? lastStart + 1 : at);
    // Whether the eight bytes before `end`, read as a record's date, end
    // one: they may be a payer's date, or a frame begins after them, or the
    // file ends there. Else a length damaged took bytes blanked or spoilt
    // for the record's last texts and date.
    const auto dateEndsARecordAt = [&](qsizetype end) {
        const int next = frames.firstFrom(end);
        return end == bytes.size() || dateAt(bytes, end - kDateBytes)
            || (next < frames.count() && frames.start(next) == end);
    };
    qsizetype damage = at; // where the damaged bytes begin
    qsizetype misread = -1; // where a record read out of its frame from `damage` ended
    qsizetype cursor = at; // where runs are looked for
    const auto leaveLast = [&](qsizetype from) {
        misread = at;
        damage = lastStart;
        cursor = from;
        last.reset();
    };
    if (last) {
        RecordTexts texts;
        std::vector<qsizetype> ownTexts;
        if (framedAt(bytes, lastStart, texts)) {
            for (auto text = texts.begin(); text + 1 != texts.end(); ++text)
                ownTexts.push_back(text->end);
        }
        if (const int run = frames.overtaking(lastStart, at, ownTexts); run >= 0)
            leaveLast(frames.start(run));
    }
    if (last) {
        const int first = frames.firstTaking(frames.firstFrom(at), at);
        const qsizetype runStart = first < frames.count() ? frames.start(first) : -1;
        const bool chainedInto = runStart > at && tailStart(bytes, lastStart, runStart) < at;
        if (chainedInto || !dateEndsARecordAt(at) || holdsAFrame(bytes, lastStart))
            leaveLast(at);
    }
    settle();

    // What the damaged bytes from..to show of the records they held: those
    // whose ends are found there, one where a record's texts begin them or
    // are there at all, and at the end of the file one begun and cut off,
    // behind a list's count too. And how many records such bytes could hold
    // at most.
    qint64 seen = 0;
    qint64 room = 0;
    std::vector<LeftBytes> lefts;
    const auto damaged = [&](qsizetype from, qsizetype to) {
        if (from >= to)
            return;
        room += (to - from) / kSmallestRecord;
        const RecordEnds ends = recordEndsIn(bytes, from, to, from == damage ? misread : -1);
        int shown = ends.records;
        if (to == bytes.size()) {
            qsizetype begun = ends.records > 0 ? ends.last : from;
            if (!begunAt(bytes, begun) && begun == from && frames.listAt(from))
                begun += 4;
            if (begun < bytes.size() && begunAt(bytes, begun))
                ++shown;
        }
        const int here = std::max(shown, ends.texts || begunAt(bytes, from) ? 1 : 0);
        seen += here;
        // At the end of the file, the record cut off there stands apart from
        // the records before it whose ends were found.
        if (to < bytes.size()) {
            lefts.push_back({ from, to, here, LeftBytes::Kind::Inside });
        } else if (cutOffAt(bytes, from)) {
            lefts.push_back({ from, to, here, LeftBytes::Kind::CutOff });
        } else if (ends.records > 0 && cutOffAt(bytes, ends.last)) {
            lefts.push_back({ from, ends.last, ends.records, LeftBytes::Kind::Inside });
            lefts.push_back({ ends.last, to, here - ends.records, LeftBytes::Kind::CutOff });
        } else if (const TailEnd tail = tailEndOf(bytes, from); tail.kind == TailEnd::Kind::Record) {
            lefts.push_back({ from, to, here, LeftBytes::Kind::Inside });
        } else if (tail.kind == TailEnd::Kind::InsideOne) {
            lefts.push_back({ from, tail.texts, std::max(here - 1, 0), LeftBytes::Kind::Before });
            lefts.push_back({ tail.texts, to, 1, LeftBytes::Kind::CutOff });
        } else {
            // The file ends with a record, or inside one: its last bytes are
            // no payer's date.
            const bool dated = to - from >= kDateBytes && dateAt(bytes, to - kDateBytes);
            lefts.push_back({ from, to, here, dated ? LeftBytes::Kind::AtTheEnd : LeftBytes::Kind::CutInside });
        }
    };

    qsizetype after = damage; // where the damaged bytes being passed over begin
    for (int first = frames.firstTaking(frames.firstFrom(cursor), after); first < frames.count();
         first = frames.firstTaking(frames.firstFrom(cursor), after)) {
        // The run from its first frame to where it ends, its last frame only
        // where its date ends a record: a frame whose texts do not read whole
        // links it all the same, and is left.
        qsizetype runEnd = frames.start(first);
        for (int frame = first; frame >= 0 && dateEndsARecordAt(frames.end(frame)); frame = frames.next(frame))
            runEnd = frames.end(frame);
        if (runEnd == frames.start(first)) {
            cursor = runEnd + 1;
            continue;
        }
        const QByteArray run
            = QByteArray::fromRawData(bytes.constData() + frames.start(first), runEnd - frames.start(first));
        // A frame that took the next record's last texts for its own is no
        // record, and the records it ran on over are among those it leaves.
        ArchiveReader records(run);
        while (!records.atEnd()) {
            const qsizetype begun = records.position();
            Record record = recordFrom(records, [&records](QString& text) { text = records.readText(); });
            const qsizetype start = frames.start(first) + begun;
            const qsizetype end = frames.start(first) + records.position();
            if (IsWholePayerRecord(record.key, record.entry) && !readsOnOverTexts(bytes, start)) {
                carry(record, start, end, false);
            } else {
                ++seen;
                room += (end - start) / kSmallestRecord;
                lefts.push_back({ start, end, 1, LeftBytes::Kind::Inside });
            }
        }
        damaged(after, frames.start(first));
        after = cursor = runEnd;
    }
    damaged(after, bytes.size());

    // The count tells how many records the file was written with, where it
    // can be so: the records the damaged bytes show are among those it
    // leaves, and those bytes could hold them all, at the size of the
    // records read whole. Where it gives more, the file was cut short (or
    // its count spoilt): the damaged bytes held as many as they could, and
    // the rest are not in the file.
    const RecordsHeld damagedHeld = recordsHeld(lefts, sizes);
    const qint64 fit = std::min(damagedHeld.most, room + seen);
    const qint64 notCarried = qint64(count) - readWhole;
    tellLeft(count >= 0 && seen <= notCarried && notCarried <= fit  ? notCarried
            : count >= 0 && notCarried > fit && sizes.records() > 0 ? std::clamp(damagedHeld.likely, seen, fit)
                                                                    : seen);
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
