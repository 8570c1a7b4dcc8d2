#pragma once

// Ordinary Payer Lists (accented names, every field a user fills full) and
// what disks, sync tools and a second writer do to their files, with what
// the reader must make of each: every record the damage leaves whole is
// carried once, in file order, none is invented, and the counts said are
// true. Shared by the tests and the fuzz target.
#include "payers/PayerListFile.h"

#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ordinary_list
{

// Payer n of list `list` (lists differ in their keys).
inline QString keyOf(int list, int n)
{
    return QString::number(list + 1) + QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0')) + QStringLiteral("001");
}
inline CPayers payerOf(int list, int n)
{
    CPayers p;
    p.ref = QStringLiteral("PAY-%1-%2").arg(list).arg(n, 4, 10, QLatin1Char('0'));
    p.name = QStringLiteral("\u00c9tablissements M\u00fcller & S\u00f8n %1 Pty Ltd").arg(n);
    p.tradingName = QStringLiteral("Caf\u00e9 Zo\u00eb %1").arg(n);
    p.abn = keyOf(list, n).left(11);
    p.branch = QStringLiteral("001");
    p.address1 = QStringLiteral("Level %1, 123 \u014ccean Parade").arg(n % 40 + 1);
    p.address2 = QStringLiteral("Suite \u00d1 4");
    p.suburb = QStringLiteral("Mooloolaba Beach");
    p.state = QStringLiteral("QLD");
    p.postcode = QStringLiteral("4557");
    p.country = QStringLiteral("AUSTRALIA");
    p.contact = QStringLiteral("Zo\u00eb \u00c5ngstr\u00f6m-N\u00fa\u00f1ez");
    p.phone = QStringLiteral("07 5444 1234");
    p.fax = QStringLiteral("07 5444 5678");
    p.date = 1561939200 + qint64(n) * 86400;
    return p;
}

struct Record {
    QString key;
    CPayers entry;
    QByteArray bytes; // as a Payer List file holds it
    qsizetype start = 0; // in its file
};

// A Payer List file and the records written in it, in file order.
struct ListFile {
    QByteArray bytes;
    std::vector<Record> records;
    qint32 count = 0; // the count as written
};

inline QByteArray countBytes(qint32 count)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(count, bytes.data());
    return bytes;
}

inline ListFile listFileOf(const PayerMap& map)
{
    ListFile file { countBytes(qint32(map.size())), {}, qint32(map.size()) };
    for (const auto& [key, entry] : map) {
        Record record { key, entry, WritePayerList({ { key, entry } }).mid(4), file.bytes.size() };
        file.bytes += record.bytes;
        file.records.push_back(std::move(record));
    }
    return file;
}

inline PayerMap ordinaryPayers(int payers, int list = 0)
{
    PayerMap map;
    for (int n = 1; n <= payers; ++n)
        map.emplace(keyOf(list, n), payerOf(list, n));
    return map;
}

inline ListFile ordinaryList(int payers, int list = 0)
{
    return listFileOf(ordinaryPayers(payers, list));
}

// What was done to the file.
enum class Damage {
    InPlace, // bytes written over or put in: the file's count tells how many records it was written with
    Cut, // the file ends early, as a share gives part of a file
    SecondListAppended, // a second whole file written on after the first, perhaps cut short
    CountChanged, // only the count is wrong
};

// A record written, where the damaged file holds it.
struct Placed {
    const Record* record;
    qsizetype start; // -1 where the file does not hold it
    bool firstOfSecondList = false;
};

struct Damaged {
    Damage damage;
    QByteArray bytes;
    std::vector<Placed> records;
    qint32 count = 0; // records written in the first list
    qsizetype written = 0; // the size of the first list's file
    bool countIntact = true; // the first list's count stands as written
};

inline Damaged unchanged(const ListFile& file, Damage damage)
{
    Damaged d { damage, file.bytes, {}, file.count, file.bytes.size(), true };
    d.records.reserve(file.records.size());
    for (const Record& record : file.records)
        d.records.push_back({ &record, record.start });
    return d;
}

// `block` written over the file at `at`, as far as the file goes.
inline Damaged writtenOver(Damaged d, qsizetype at, const QByteArray& block)
{
    const qsizetype length = std::min(block.size(), d.bytes.size() - at);
    d.bytes.replace(at, length, block.left(length));
    d.countIntact = d.countIntact && at >= 4;
    return d;
}
inline Damaged writtenOver(const ListFile& file, qsizetype at, const QByteArray& block)
{
    return writtenOver(unchanged(file, Damage::InPlace), at, block);
}
inline Damaged putIn(const ListFile& file, qsizetype at, const QByteArray& block)
{
    Damaged d = unchanged(file, Damage::InPlace);
    d.bytes.insert(at, block);
    for (Placed& placed : d.records) {
        if (placed.start >= at)
            placed.start += block.size();
    }
    d.countIntact = at >= 4;
    return d;
}
// The file cut short at size, as an interrupted copy leaves it; already
// damaged, it stays damaged in place.
inline Damaged cutAt(Damaged d, qsizetype size)
{
    d.bytes.truncate(size);
    for (Placed& placed : d.records) {
        if (placed.start >= size)
            placed.start = -1;
    }
    return d;
}
inline Damaged cutAt(const ListFile& file, qsizetype size)
{
    return cutAt(unchanged(file, Damage::Cut), size);
}
inline Damaged withSecond(const ListFile& first, const ListFile& second, qsizetype secondSize)
{
    Damaged d = unchanged(first, Damage::SecondListAppended);
    d.bytes += second.bytes.left(secondSize);
    for (const Record& record : second.records) {
        const qsizetype start = first.bytes.size() + record.start;
        d.records.push_back({ &record, start < d.bytes.size() ? start : -1, &record == &second.records.front() });
    }
    return d;
}
inline Damaged countOffBy(const ListFile& file, qint32 by)
{
    Damaged d = unchanged(file, Damage::CountChanged);
    d.bytes.replace(0, 4, countBytes(file.count + by));
    d.countIntact = by == 0;
    return d;
}

// Whether a record is in the damaged file as written.
inline bool untouched(const Damaged& d, const Placed& placed)
{
    const QByteArray& bytes = placed.record->bytes;
    return placed.start >= 0 && placed.start + bytes.size() <= d.bytes.size()
        && std::memcmp(d.bytes.constData() + placed.start, bytes.constData(), size_t(bytes.size())) == 0;
}

// What a record whose bytes were changed reads as where it still stands
// framed as one record in its own place: its texts and date as they now are.
inline std::optional<std::pair<QString, CPayers>> readInPlace(const Damaged& d, const Placed& placed)
{
    const qsizetype size = placed.record->bytes.size();
    if (placed.start < 0 || placed.start + size > d.bytes.size())
        return std::nullopt;
    std::optional<std::pair<QString, CPayers>> read;
    const QByteArray alone = countBytes(1) + d.bytes.mid(placed.start, size);
    if (ReadPayerListBytes(alone, [&read](const QString& key, CPayers entry) { read.emplace(key, std::move(entry)); })
        != PayerListBytes::Whole)
        return std::nullopt;
    return read;
}

// What is wrong with how the reader reads a damaged file; empty where
// nothing is. Records the damage leaves whole are carried where they hold
// records of their own: read in order from the file's own count before any
// damage, two or more one after the other, one that ends where the file
// does, or the first of a second list behind its count; a lone one between
// damaged bytes may be carried or left. A record whose bytes were changed is
// carried only as its own bytes now read in its place. No other record is
// carried, and each once, in file order. A record whose key a record
// carried before it holds is not carried: with the same details it is that
// payer again, with others it is left aside, and counted so. The counts said
// are true: the records not read whole, and the payers the count gives that
// the file does not hold at all.
inline std::string judged(const Damaged& d)
{
    const std::vector<Placed>& records = d.records;
    const auto endOf = [](const Placed& placed) { return placed.start + placed.record->bytes.size(); };
    std::vector<bool> whole(records.size());
    std::vector<bool> must(records.size(), false);
    for (size_t i = 0; i < records.size(); ++i)
        whole[i] = untouched(d, records[i]);
    for (size_t i = 0; i < records.size();) {
        if (!whole[i]) {
            ++i;
            continue;
        }
        size_t run = i + 1;
        while (run < records.size() && whole[run] && records[run].start == endOf(records[run - 1]))
            ++run;
        const bool inOrder = records[i].start == 4 && d.countIntact;
        const bool behindItsCount
            = records[i].firstOfSecondList && i > 0 && whole[i - 1] && records[i].start == endOf(records[i - 1]) + 4;
        if (run - i >= 2 || endOf(records[run - 1]) == d.bytes.size() || inOrder || behindItsCount)
            std::fill(must.begin() + std::ptrdiff_t(i), must.begin() + std::ptrdiff_t(run), true);
        i = run;
    }

    // Each record carried is the next one in the file that reads so, of a
    // key not carried before.
    std::string fault;
    std::vector<bool> carriedHere(records.size(), false);
    std::map<QString, CPayers> carriedKeys;
    size_t next = 0;
    qint64 carried = 0;
    // Whole records passed over as of a key carried before: those that must
    // be carried, with other details and with the same, and those that may.
    qint64 asideMust = 0;
    qint64 againMust = 0;
    qint64 asideMay = 0;
    const auto passOver = [&](size_t i) {
        const auto held = carriedKeys.find(records[i].record->key);
        if (held == carriedKeys.end()) {
            if (must[i])
                fault = "left the whole record " + records[i].record->key.toStdString();
            return;
        }
        const bool same = held->second == records[i].record->entry;
        if (must[i])
            (same ? againMust : asideMust) += 1;
        else if (whole[i] && !same)
            ++asideMay;
    };
    const auto readsAs = [&](size_t i, const QString& key, const CPayers& entry) {
        const Placed& placed = records[i];
        if (whole[i])
            return placed.record->key == key && placed.record->entry == entry;
        const auto now = readInPlace(d, placed);
        return now && now->first == key && now->second == entry;
    };
    PayerListCounts counts;
    counts.recordsLeft = -1;
    const PayerListBytes end = ReadPayerListBytes(
        d.bytes,
        [&](const QString& key, const CPayers& entry) {
            ++carried;
            if (!fault.empty())
                return;
            if (carriedKeys.contains(key)) {
                fault = "carried a second record of " + key.toStdString();
                return;
            }
            size_t found = next;
            while (found < records.size() && !readsAs(found, key, entry))
                ++found;
            if (found == records.size()) {
                fault = "carried a record the file does not hold in its own place, or twice, or out of order: "
                    + key.toStdString();
                return;
            }
            for (; next < found && fault.empty(); ++next)
                passOver(next);
            carriedHere[found] = true;
            carriedKeys.emplace(key, entry);
            next = found + 1;
        },
        &counts);
    for (; fault.empty() && next < records.size(); ++next)
        passOver(next);
    if (!fault.empty())
        return fault;
    if (counts.leftAside < asideMust || counts.leftAside > asideMust + asideMay)
        return "said " + std::to_string(counts.leftAside) + " records left aside, not " + std::to_string(asideMust)
            + (asideMay > 0 ? " to " + std::to_string(asideMust + asideMay) : "");
    const int left = counts.recordsLeft;
    // Records the file was written with that it does not hold at all: those
    // a cut took off whole.
    const int missing = int(std::count_if(records.begin(),
        records.begin() + std::min<std::ptrdiff_t>(d.count, std::ptrdiff_t(records.size())),
        [](const Placed& placed) { return placed.start < 0; }));

    // The counts said and how the bytes end.
    const bool cutInside = std::any_of(records.begin(), records.end(), [&](const Placed& placed) {
        return placed.start >= 0 && placed.start < d.bytes.size() && endOf(placed) > d.bytes.size();
    });
    const auto said = [&](PayerListBytes told, int records, int notInFile) -> std::string {
        if (end != told)
            return "told the file as " + std::to_string(int(end)) + ", not " + std::to_string(int(told));
        if (left != records)
            return "said " + std::to_string(left) + " records left, not " + std::to_string(records);
        if (counts.notInFile != notInFile)
            return "said " + std::to_string(counts.notInFile) + " payers not in the file, not "
                + std::to_string(notInFile);
        return {};
    };
    switch (d.damage) {
    case Damage::InPlace: {
        const qint64 lost = qint64(records.size()) - carried - counts.leftAside - againMust;
        // Bytes written over before a whole record are never a file cut
        // short. Where the count itself was written over, the file may read
        // as one a share gave in part (the count says more records than
        // follow), and so may a last record whose last texts read on to the
        // end of the file.
        const auto firstTouched = std::find(whole.begin(), whole.end(), false);
        if (end == PayerListBytes::CutShort && d.countIntact
            && std::find(firstTouched, whole.end(), true) != whole.end())
            return "told bytes written over as cut short";
        if (end == PayerListBytes::Whole && lost != 0)
            return "told the file as whole";
        // Where the count was written over, what the bytes show: never more
        // than were lost (or than the count as it now reads leaves), and
        // something where a text of a record lost is still there.
        const auto textsLeft = [&] {
            for (size_t i = 0; i < records.size(); ++i) {
                const QByteArray& written = records[i].record->bytes;
                for (qsizetype text = written.indexOf("\xFF\xFE\xFF"); !carriedHere[i] && text >= 0;
                     text = written.indexOf("\xFF\xFE\xFF", text + 1)) {
                    if (records[i].start >= 0 && d.bytes.mid(records[i].start + text, 3) == "\xFF\xFE\xFF")
                        return true;
                }
            }
            return false;
        };
        const qint64 byCount = d.bytes.size() < 4 ? 0 : qFromLittleEndian<qint32>(d.bytes.constData()) - carried;
        // Told cut short (above, only where no whole record follows the
        // damage), the bytes read as those of a file a share gave in part,
        // and as for such a file the record they end in is the one left:
        // together with the payers said not to be in the file, as many as
        // were lost.
        const bool readsAsCut = end == PayerListBytes::CutShort && left == 1;
        if (d.countIntact && readsAsCut)
            return left + counts.notInFile == lost
                ? std::string()
                : "said " + std::to_string(left) + " records left and " + std::to_string(counts.notInFile)
                    + " payers not in the file, " + std::to_string(lost) + " were not carried";
        if (d.countIntact ? left != lost - missing || counts.notInFile != missing
                          : left > std::max(lost, byCount) || (left == 0 && textsLeft()))
            return "said " + std::to_string(left) + " records left and " + std::to_string(counts.notInFile)
                + " payers not in the file, " + std::to_string(lost) + " were not carried, " + std::to_string(missing)
                + " of them cut off";
        return {};
    }
    case Damage::Cut:
        // A file cut inside its count gives no count to tell of.
        return said(d.bytes.size() == d.written ? PayerListBytes::Whole : PayerListBytes::CutShort, cutInside ? 1 : 0,
            d.bytes.size() < 4 ? 0 : missing);
    case Damage::SecondListAppended:
        return said(
            d.bytes.size() == d.written ? PayerListBytes::Whole : PayerListBytes::Damaged, cutInside ? 1 : 0, 0);
    case Damage::CountChanged: {
        const qint32 count = qFromLittleEndian<qint32>(d.bytes.constData());
        return said(count == d.count ? PayerListBytes::Whole
                : count < d.count    ? PayerListBytes::Damaged
                                     : PayerListBytes::CutShort,
            0, std::max(0, count - d.count));
    }
    }
    return {};
}

} // namespace ordinary_list
