// A payer is read only out of bytes of its own. A payer whose name holds,
// as text, the bytes of a whole record (an import took it so) never gives
// that record as a payer, whatever is damaged around it: its own start, the
// lengths of its texts, the records before and after it. Every record read
// whole is carried once, and the counts said are the records the file
// holds. And any bytes are read in time that grows with their size alone.
#include "payers/AddPayerForm.h"
#include "payers/PayerListFile.h"
#include "payers/PayerListStore.h"
#include "payers/PayerTestKit.h"
#include "report/Archive.h"
#include "support/ShortSequences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <limits>
#include <map>
#include <tuple>
#include <vector>

namespace
{

const QString kPhantomKey = QStringLiteral("99999999999001");
const QString kBetaKey = QStringLiteral("51824753556002");

QString keyOf(int n)
{
    return QStringLiteral("200000000") + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) + QStringLiteral("001");
}
CPayers payerOf(int n)
{
    CPayers p = wpnEntry();
    p.ref = QStringLiteral("R%1").arg(n);
    p.name = QStringLiteral("A PAYER %1 PTY LTD").arg(n);
    p.abn = keyOf(n).left(11);
    p.branch = QStringLiteral("001");
    return p;
}

// The bytes of one record as a Payer List file holds it.
QByteArray recordBytes(const QString& key, const CPayers& entry)
{
    return WritePayerList({ { key, entry } }).mid(4);
}

// The record a name holds as text: a whole record of its own, its date one
// that may be a record's, and every unit of it a letter an import takes.
QByteArray phantomRecord()
{
    CPayers p = wpnEntry();
    p.name = QStringLiteral("PHANTOM FROM NAME BYTES");
    p.date = -1;
    return recordBytes(kPhantomKey, p);
}
QString asUnits(const QByteArray& bytes)
{
    QString text;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text += QChar(char16_t(uchar(bytes[i]) | uchar(bytes[i + 1]) << 8));
    return text;
}
// Payer n, whose name holds the phantom record's bytes, with `around` on
// both sides of them.
CPayers holderOf(int n, const QString& around = QString())
{
    CPayers p = payerOf(n);
    p.name = around + asUnits(phantomRecord()) + around;
    return p;
}

// Where, in the bytes of a record of payer n, each of its texts' lengths is.
qsizetype lengthOfText(const QString& key, const CPayers& entry, int text)
{
    qsizetype at = ArchiveWriter::textSize(key.size());
    int n = 1;
    visitPayerTexts(entry, [&](const QString& t) {
        if (n++ < text)
            at += ArchiveWriter::textSize(t.size());
    });
    return (text == 0 ? 0 : at) + 3;
}
constexpr int kKeyText = 0;
constexpr int kRefText = 1;
constexpr int kNameText = 2;
constexpr int kTradingNameText = 3;

QByteArray withByte(QByteArray bytes, qsizetype at, char value)
{
    bytes[at] = value;
    return bytes;
}
QByteArray flipped(QByteArray bytes, qsizetype at, int count)
{
    for (int i = 0; i < count; ++i)
        bytes[at + i] = char(~bytes[at + i]);
    return bytes;
}

// What may befall a record in the file.
enum class Befalls {
    Nothing,
    StartFlipped, // its first eight bytes, over the key's FF FE FF and length
    NameLonger, // its name's length one more
    NameControl, // a control character in its name, its frame as written
    CutOff, // the file ends half way through it
};
QByteArray befallen(const QString& key, const CPayers& entry, Befalls befalls)
{
    const QByteArray bytes = recordBytes(key, entry);
    const qsizetype nameLength = lengthOfText(key, entry, kNameText);
    switch (befalls) {
    case Befalls::Nothing:
        return bytes;
    case Befalls::StartFlipped:
        return flipped(bytes, 0, 8);
    case Befalls::NameLonger:
        return withByte(bytes, nameLength, char(bytes[nameLength] + 1));
    case Befalls::NameControl:
        return withByte(bytes, nameLength + 1, char(0x14));
    case Befalls::CutOff:
        return bytes.left(bytes.size() / 2);
    }
    return bytes;
}
bool breaksFrame(Befalls befalls)
{
    return befalls == Befalls::StartFlipped || befalls == Befalls::NameLonger || befalls == Befalls::CutOff;
}

struct Read {
    std::vector<std::pair<QString, CPayers>> records;
    int left = -1;
    PayerListBytes end = PayerListBytes::Whole;

    PayerMap payers() const { return PayerMap(records.begin(), records.end()); }
};
Read readOf(const QByteArray& bytes)
{
    Read read;
    PayerListCounts counts;
    read.end = ReadPayerListBytes(
        bytes, [&read](const QString& key, CPayers entry) { read.records.emplace_back(key, std::move(entry)); },
        &counts);
    read.left = counts.recordsLeft;
    return read;
}

QByteArray countOf(qint32 count)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(count, bytes.data());
    return bytes;
}

// A list of eight payers, payer 4 the one whose name holds a whole record.
constexpr int kHolder = 4;
constexpr int kPayers = 8;
CPayers payerIn(int n, const QString& around = QString())
{
    return n == kHolder ? holderOf(n, around) : payerOf(n);
}
PayerMap eightPayers(const QString& around = QString())
{
    PayerMap payers;
    for (int n = 1; n <= kPayers; ++n)
        payers.emplace(keyOf(n), payerIn(n, around));
    return payers;
}

// The list of eight with the bytes of payer n's record changed by change.
QByteArray eightWith(
    const std::map<int, std::function<QByteArray(const QByteArray&)>>& changes, const QString& around = QString())
{
    QByteArray bytes = countOf(kPayers);
    for (int n = 1; n <= kPayers; ++n) {
        const QByteArray record = recordBytes(keyOf(n), payerIn(n, around));
        const auto change = changes.find(n);
        bytes += change == changes.end() ? record : change->second(record);
    }
    return bytes;
}
std::function<QByteArray(const QByteArray&)> lengthSet(int text, std::function<int(int)> length, int n = kHolder)
{
    return [=](const QByteArray& record) {
        const qsizetype at = lengthOfText(keyOf(n), payerIn(n), text);
        return withByte(record, at, char(length(uchar(record[at]))));
    };
}
std::function<QByteArray(const QByteArray&)> startFlipped()
{
    return [](const QByteArray& record) { return flipped(record, 0, 8); };
}

struct Case {
    const char* name;
    QByteArray bytes;
    std::vector<int> lost; // the payers whose records do not read whole
    QString around = QString();
};
std::vector<Case> holderCases()
{
    const auto plus = [](int by) { return [by](int length) { return length + by; }; };
    const auto xored = [](int mask) { return [mask](int length) { return length ^ mask; }; };
    const QString around = QStringLiteral("Copy: ");
    return {
        { "the holder flipped at its start", eightWith({ { kHolder, startFlipped() } }), { kHolder } },
        { "the holder, with letters around the record, flipped at its start",
            eightWith({ { kHolder, startFlipped() } }, around), { kHolder }, around },
        { "the holder's key one longer", eightWith({ { kHolder, lengthSet(kKeyText, plus(1)) } }), { kHolder } },
        { "the holder's key far longer", eightWith({ { kHolder, lengthSet(kKeyText, xored(0x80)) } }), { kHolder } },
        { "the holder's Ref shorter", eightWith({ { kHolder, lengthSet(kRefText, plus(-1)) } }), { kHolder } },
        // Its key, Ref and the start of its name, then the key the record in
        // the name begins with: read in order, the record's other texts
        // would follow it as the holder's own.
        { "the holder's key running on over the key of the record in its name",
            eightWith({ { kHolder, lengthSet(kKeyText, [](int) { return 36; }) } }), { kHolder } },
        { "the holder's name one longer", eightWith({ { kHolder, lengthSet(kNameText, plus(1)) } }), { kHolder } },
        // Read in order, the texts of the record in the name follow as the
        // holder's own.
        { "the holder's name emptied", eightWith({ { kHolder, lengthSet(kNameText, [](int) { return 0; }) } }),
            { kHolder } },
        { "the holder's name one shorter", eightWith({ { kHolder, lengthSet(kNameText, plus(-1)) } }), { kHolder } },
        { "the holder's name half as long", eightWith({ { kHolder, lengthSet(kNameText, plus(-77)) } }), { kHolder } },
        { "the holder's name far longer", eightWith({ { kHolder, lengthSet(kNameText, xored(0x40)) } }), { kHolder } },
        { "the holder's name, with letters around the record, three shorter",
            eightWith({ { kHolder, lengthSet(kNameText, plus(-3)) } }, around), { kHolder }, around },
        { "the holder's name two units past the record",
            eightWith({ { kHolder, lengthSet(kNameText, plus(2)) } }, around), { kHolder }, around },
        { "the holder's trading name longer", eightWith({ { kHolder, lengthSet(kTradingNameText, plus(5)) } }),
            { kHolder } },
        { "the record before the holder flipped at its start", eightWith({ { kHolder - 1, startFlipped() } }),
            { kHolder - 1 } },
        { "the record before the holder with a name one longer",
            eightWith({ { kHolder - 1, lengthSet(kNameText, plus(1), kHolder - 1) } }), { kHolder - 1 } },
        { "the record after the holder flipped at its start", eightWith({ { kHolder + 1, startFlipped() } }),
            { kHolder + 1 } },
        { "the record after the holder with a name one longer",
            eightWith({ { kHolder + 1, lengthSet(kNameText, plus(1), kHolder + 1) } }), { kHolder + 1 } },
        { "a later record flipped at its start", eightWith({ { 7, startFlipped() } }), { 7 } },
        { "the holder and the record after it flipped at their start",
            eightWith({ { kHolder, startFlipped() }, { kHolder + 1, startFlipped() } }), { kHolder, kHolder + 1 } },
        { "the holder whole, the file's count one short", countOf(kPayers - 1) + WritePayerList(eightPayers()).mid(4),
            {} },
    };
}

PayerMap wholeOf(const Case& c)
{
    PayerMap payers = eightPayers(c.around);
    for (const int n : c.lost)
        payers.erase(keyOf(n));
    return payers;
}

TEST(PayerFromItsOwnBytes, ARecordHeldInANameIsNeverReadAsAPayer)
{
    // Whole, the holder is read as it was written.
    const Read whole = readOf(WritePayerList(eightPayers()));
    EXPECT_EQ(whole.end, PayerListBytes::Whole);
    EXPECT_EQ(whole.payers(), eightPayers());
    EXPECT_TRUE(IsWholePayerRecord(keyOf(kHolder), holderOf(kHolder)));

    for (const Case& c : holderCases()) {
        SCOPED_TRACE(c.name);
        const Read read = readOf(c.bytes);
        EXPECT_EQ(read.end, PayerListBytes::Damaged);
        for (const auto& [key, entry] : read.records)
            EXPECT_NE(entry.name, QStringLiteral("PHANTOM FROM NAME BYTES")) << key.toStdString();
        EXPECT_EQ(read.payers(), wholeOf(c));
        EXPECT_EQ(read.records.size(), wholeOf(c).size()) << "a record carried twice";
        EXPECT_EQ(read.left, int(c.lost.size()));
    }
}

// Every file of up to four records, each whole, holding a record in its
// name, damaged in its frame or in its texts, the last perhaps cut off,
// behind its count or a negative one: a record is carried where it is read
// in order before any damage, or where a run of frames holds it, two or
// more between damaged frames or one that goes on to the end of the file;
// every other record is counted as left, and no record held in a name is
// ever read.
TEST(PayerFromItsOwnBytes, EveryShortFileOfRecordsCarriesWhatItHoldsAsItsOwn)
{
    struct Kind {
        bool holder;
        Befalls befalls;
    };
    const Kind kinds[] = {
        { false, Befalls::Nothing },
        { true, Befalls::Nothing },
        { false, Befalls::StartFlipped },
        { true, Befalls::StartFlipped },
        { false, Befalls::NameLonger },
        { true, Befalls::NameLonger },
        { false, Befalls::NameControl },
    };
    // The bytes of payer n's record of each kind, made once.
    std::map<std::tuple<int, bool, Befalls>, QByteArray> made;
    const auto recordOf = [&made](int n, const Kind& kind) -> const QByteArray& {
        QByteArray& bytes = made[{ n, kind.holder, kind.befalls }];
        if (bytes.isEmpty())
            bytes = befallen(keyOf(n), kind.holder ? holderOf(n) : payerOf(n), kind.befalls);
        return bytes;
    };
    ForEachShortSequence(int(std::size(kinds)), 4, [&](const std::vector<int>& picks) {
        for (const bool cutOff : { false, true }) {
            for (const bool counted : { true, false }) {
                std::vector<Kind> records;
                for (const int pick : picks)
                    records.push_back(kinds[pick]);
                if (cutOff)
                    records.push_back({ false, Befalls::CutOff });
                QByteArray bytes = countOf(counted ? qint32(records.size()) : -1);
                std::vector<bool> frameBroken;
                for (size_t i = 0; i < records.size(); ++i) {
                    bytes += recordOf(int(i) + 1, records[i]);
                    frameBroken.push_back(breaksFrame(records[i].befalls));
                }
                // Read in order up to the first damage of any kind; past
                // it, a run of frames between frames damaged: two or more,
                // or one that goes on to the end of the file.
                const size_t firstDamaged = size_t(std::find_if(records.begin(), records.end(), [](const Kind& k) {
                    return k.befalls != Befalls::Nothing;
                }) - records.begin());
                std::vector<bool> joined(records.size(), false);
                std::fill(joined.begin(), joined.begin() + std::ptrdiff_t(firstDamaged), true);
                for (size_t i = firstDamaged, run = i; i < records.size(); i = run) {
                    while (run < records.size() && !frameBroken[run])
                        ++run;
                    if (run - i >= 2 || run == records.size())
                        std::fill(joined.begin() + std::ptrdiff_t(i), joined.begin() + std::ptrdiff_t(run), true);
                    run = std::max(run, i + 1);
                }
                PayerMap expected;
                int left = 0;
                for (size_t i = 0; i < records.size(); ++i) {
                    const int n = int(i) + 1;
                    if (joined[i] && records[i].befalls == Befalls::Nothing)
                        expected.emplace(keyOf(n), records[i].holder ? holderOf(n) : payerOf(n));
                    else
                        ++left;
                }
                const Read read = readOf(bytes);
                const bool whole = counted && left == 0;
                ASSERT_EQ(read.payers(), expected) << QByteArray(bytes.toHex()).toStdString();
                ASSERT_EQ(read.records.size(), expected.size());
                ASSERT_EQ(read.left, left) << QByteArray(bytes.toHex()).toStdString();
                ASSERT_EQ(read.end == PayerListBytes::Whole, whole);
            }
        }
    });
}

// Any one byte of the holder's record, or of the records before and after
// it, changed in any of a few ways: the record the holder's name holds is
// never read, every payer but the one changed is read as it was written,
// once, and no more than one record is counted as left.
TEST(PayerFromItsOwnBytes, AnyOneByteChangedAroundTheHolderReadsNoRecordFromItsName)
{
    const QByteArray whole = WritePayerList(eightPayers());
    const auto startOf = [](int n) {
        PayerMap before = eightPayers();
        for (int later = n; later <= kPayers; ++later)
            before.erase(keyOf(later));
        return WritePayerList(before).size();
    };
    for (int hit = kHolder - 1; hit <= kHolder + 1; ++hit) {
        for (qsizetype at = startOf(hit); at < startOf(hit + 1); ++at) {
            for (const char mask : { char(0x01), char(0x20), char(0x80), char(0xFF) }) {
                QByteArray bytes = whole;
                bytes[at] = char(bytes[at] ^ mask);
                const Read read = readOf(bytes);
                const auto where = [&] { return "byte " + std::to_string(at) + " ^ " + std::to_string(uchar(mask)); };
                for (const auto& [key, entry] : read.records) {
                    EXPECT_NE(key, kPhantomKey) << where();
                    EXPECT_TRUE(IsWholePayerRecord(key, entry)) << where();
                }
                for (int n = 1; n <= kPayers; ++n) {
                    const std::pair<QString, CPayers> written { keyOf(n), payerIn(n) };
                    EXPECT_TRUE(n == hit || std::count(read.records.begin(), read.records.end(), written) == 1)
                        << "payer " << n << ", " << where();
                }
                EXPECT_LE(read.left, 1) << where();
                EXPECT_LE(read.records.size(), size_t(kPayers)) << where();
            }
        }
    }
}

// A change of such a damaged list carries only the payers it holds, says
// how many and how many records are left, and the file kept aside imports
// back the same payers; the list opened says as many.
TEST(PayerFromItsOwnBytes, AChangeOpeningAndImportOfTheKeptFileCarryOnlyTheFilesOwnPayers)
{
    for (const Case& c : holderCases()) {
        SCOPED_TRACE(c.name);
        CheckDamagedListFlows(c.bytes, wholeOf(c), int(c.lost.size()));
    }
}

// A record whose length was damaged so that it reads whole still, taking
// the start of the next record into its last text and date: the next
// record, which a run of records joins to the end of the file, is carried,
// and the record read out of its frame is left.
TEST(PayerFromItsOwnBytes, ARecordReadOutOfItsFrameGivesWayToTheRecordsItOverlaps)
{
    const QByteArray bytes = eightWith({ { 3,
        lengthSet(
            17, [](int length) { return length + 1; }, 3) } });
    const Read read = readOf(bytes);
    PayerMap expected = eightPayers();
    expected.erase(keyOf(3));
    EXPECT_EQ(read.payers(), expected);
    EXPECT_EQ(read.left, 1);
}

// A file of frames: behind two bytes that frame no record, blocks of
// seventeen empty texts and one whose length runs on to near the end of the
// file, where a control character stands before eight bytes of date and two
// more, so that no frame is confirmed and every place is looked at.
QByteArray blocksOf(qsizetype size)
{
    QByteArray bytes = countOf(1) + QByteArray("\x01\x01", 2);
    const QByteArray empties = QByteArray("\xFF\xFE\xFF\x00", 4).repeated(17);
    const QByteArray longPrefix("\xFF\xFE\xFF\xFF\xFF\xFF", 6);
    const qsizetype unitsEnd = size - 10;
    while (bytes.size() + empties.size() + longPrefix.size() + 4 + 2 <= unitsEnd) {
        bytes += empties + longPrefix;
        QByteArray length(4, '\0');
        qToLittleEndian(quint32((unitsEnd - (bytes.size() + 4)) / 2), length.data());
        bytes += length;
    }
    bytes += QByteArray(unitsEnd - 2 - bytes.size(), 'A');
    bytes += QByteArray("\x01\x00", 2);
    bytes += QByteArray(10, '\0');
    return bytes;
}

TEST(PayerListReadTime, AFileOfFramesIsReadInTimeThatGrowsWithItsSize)
{
    const QByteArray small = blocksOf(1 << 20);
    const QByteArray large = blocksOf(4 << 20);
    ASSERT_EQ(large.size(), 4 * small.size());
    // The processor time of this thread, so that other work on the machine
    // does not count, the best of a few reads of each size taken in turn,
    // as many as fit in a few seconds.
    const auto threadTime = [] {
        timespec now {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
    };
    const auto timeOf = [&threadTime](const QByteArray& bytes) {
        const double start = threadTime();
        const Read read = readOf(bytes);
        const double taken = threadTime() - start;
        EXPECT_TRUE(read.records.empty());
        EXPECT_EQ(read.end, PayerListBytes::Damaged);
        return taken;
    };
    using Clock = std::chrono::steady_clock;
    const Clock::time_point first = Clock::now();
    double smallTime = std::numeric_limits<double>::max();
    double largeTime = std::numeric_limits<double>::max();
    for (int run = 0; run < 5 && (run < 2 || Clock::now() - first < std::chrono::seconds(6)); ++run) {
        smallTime = std::min(smallTime, timeOf(small));
        largeTime = std::min(largeTime, timeOf(large));
    }
    // Four times the bytes: about four times the time, never the sixteen of
    // a reader that tries the same bytes again and again.
    EXPECT_LE(largeTime, 6 * smallTime + 0.005) << smallTime << " s for 1 MB, " << largeTime << " s for 4 MB";
}

} // namespace
