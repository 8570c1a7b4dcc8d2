#include "payers/PayerListFile.h"

#include "report/Archive.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>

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
bool isDamagedText(const QString& text)
{
    return !text.isValidUtf16()
        || std::any_of(text.cbegin(), text.cend(), [](QChar c) { return isControlCharacter(c.unicode()); });
}

// A key and its 17 texts: how many texts a record holds before its date.
constexpr int kRecordTexts = 18;
constexpr qsizetype kDateBytes = 8;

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

QString wideTextOf(const QByteArray& bytes, const WideText& text)
{
    const qsizetype length = (text.end - text.units) / 2;
    if (length == 0)
        return QString();
    QString decoded(length, Qt::Uninitialized);
    const char* units = bytes.constData() + text.units;
    QChar* out = decoded.data();
    for (qsizetype i = 0; i < length; ++i)
        out[i] = QChar(qFromLittleEndian<quint16>(units + 2 * i));
    return decoded;
}

struct Record {
    QString key;
    CPayers entry;
    qsizetype end = 0;
};

// The record that begins at `at` written as the program writes one, every
// text of it behind FF FE FF, when it reads whole.
std::optional<Record> wideRecordAt(const QByteArray& bytes, qsizetype at)
{
    WideText texts[kRecordTexts];
    qsizetype pos = at;
    for (WideText& text : texts) {
        const std::optional<WideText> read = wideTextAt(bytes, pos);
        if (!read)
            return std::nullopt;
        text = *read;
        pos = read->end;
    }
    if (bytes.size() - pos < kDateBytes)
        return std::nullopt;
    Record record;
    record.key = wideTextOf(bytes, texts[0]);
    int next = 1;
    visitPayerTexts(record.entry, [&](QString& text) { text = wideTextOf(bytes, texts[next++]); });
    if (!IsWholePayerRecord(record.key, record.entry))
        return std::nullopt;
    record.entry.date = qFromLittleEndian<qint64>(bytes.constData() + pos);
    record.end = pos + kDateBytes;
    return record;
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
// one at least between two whole records, and at the end of the file one
// begun and cut off.
int recordsIn(const QByteArray& bytes, qsizetype from, qsizetype to)
{
    std::set<qsizetype> ends;
    for (qsizetype at = from; at < to; ++at) {
        const std::optional<WideText> text = wideTextAt(bytes, at);
        if (text && text->end + kDateBytes <= to && !wideAt(bytes, text->end) && dateAt(bytes, text->end))
            ends.insert(text->end + kDateBytes);
    }
    int records = int(ends.size());
    if (to < bytes.size())
        return std::max(records, 1);
    const qsizetype last = ends.empty() ? from : *ends.rbegin();
    const qsizetype rest = std::min<qsizetype>(3, to - last);
    if (rest > 0 && std::memcmp(bytes.constData() + last, "\xFF\xFE\xFF", size_t(rest)) == 0)
        ++records;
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
    // A record is handed over once the next one is read where it ends, or
    // nothing contradicts it: one the next record found overlaps was read
    // out of its frame (a length damaged), and is no record read whole.
    std::optional<Record> pending;
    qsizetype pendingStart = 0;
    const auto handOver = [&] {
        if (pending)
            take(pending->key, std::move(pending->entry));
        pending.reset();
    };
    const auto read = [&](Record record, qsizetype start) {
        handOver();
        pending = std::move(record);
        pendingStart = start;
    };
    const auto ended = [&](PayerListBytes end) {
        handOver();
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

    // The records the count gives, one after the other, as the file is read
    // when it is whole: the archive's every kind of text.
    PayerListBytes end = count < 0 ? PayerListBytes::Damaged : PayerListBytes::Whole;
    qsizetype at = archive.position();
    for (qint32 n = 0; n < count; ++n) {
        Record record;
        try {
            record.key = archive.readText();
            visitPayerTexts(record.entry, archive);
            record.entry.date = archive.readTime();
        } catch (const ArchiveError&) {
            // The archive throws only where the bytes run out before what
            // they announce.
            end = PayerListBytes::CutShort;
            break;
        }
        if (!IsWholePayerRecord(record.key, record.entry)) {
            end = PayerListBytes::Damaged;
            break;
        }
        record.end = archive.position();
        const qsizetype start = at;
        at = record.end;
        read(std::move(record), start);
    }
    if (end == PayerListBytes::Whole) {
        if (archive.atEnd())
            return ended(PayerListBytes::Whole);
        // Bytes past the last record: the count is wrong or the file is not
        // a Payer List, and records there would be lost on the next rewrite.
        end = PayerListBytes::Damaged;
    }

    // Past the damage, the records written whole, wherever one begins.
    while (at < bytes.size()) {
        if (std::optional<Record> record = wideRecordAt(bytes, at)) {
            const qsizetype start = at;
            at = record->end;
            read(std::move(*record), start);
            continue;
        }
        qsizetype next = pending ? pendingStart + 1 : at + 1;
        std::optional<Record> found;
        for (; next < bytes.size(); ++next) {
            if (wideAt(bytes, next) && (found = wideRecordAt(bytes, next)))
                break;
        }
        if (found && next < at) {
            left += recordsIn(bytes, pendingStart, next);
            pending.reset();
        } else {
            left += recordsIn(bytes, at, next);
        }
        if (!found)
            break;
        // Bytes cut short by a share end in one place: whole records past
        // that place are damage on the disk.
        end = PayerListBytes::Damaged;
        at = found->end;
        read(std::move(*found), next);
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
