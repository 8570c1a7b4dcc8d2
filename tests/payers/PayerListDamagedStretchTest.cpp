// A damaged stretch of a Payer List file costs only the records it touches.
// Ordinary lists of 20 and 60 payers, written over by bad sectors of zeros,
// noise or FF anywhere, with zeros put in, two lists one after the other,
// cut short anywhere, or with a wrong count: every record the damage leaves
// whole is carried once and none is invented (OrdinaryListDamage.h says
// exactly what is asked of each file), the counts said are true, and bytes
// written over are never told as a file cut short.
#include "payers/OrdinaryListDamage.h"
#include "payers/PayerListFile.h"
#include "payers/PayerTestKit.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace ordinary_list;

const ListFile& listOf(int payers)
{
    static const ListFile twenty = ordinaryList(20);
    static const ListFile sixty = ordinaryList(60);
    return payers == 20 ? twenty : sixty;
}

QByteArray noise(qsizetype size)
{
    QRandomGenerator random(91);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

struct Fill {
    const char* name;
    QByteArray block; // 4096 bytes; a smaller block is its start
};
const std::vector<Fill>& fills()
{
    static const std::vector<Fill> all = {
        { "zeros", QByteArray(4096, '\0') },
        { "noise", noise(4096) },
        { "FF", QByteArray(4096, '\xFF') },
    };
    return all;
}

// Reads each file made and judges it; the first few faults are told with
// the file that shows them, and how many files were at fault.
class Judge
{
public:
    explicit Judge(std::string kind)
        : m_kind(std::move(kind))
    {
    }
    ~Judge()
    {
        EXPECT_EQ(m_faults, 0) << m_faults << " of " << m_files << " files: " << m_kind;
        EXPECT_GT(m_files, 0);
    }

    void operator()(const std::string& what, const Damaged& damaged)
    {
        ++m_files;
        const std::string fault = judged(damaged);
        if (!fault.empty() && m_faults++ < 5)
            ADD_FAILURE() << m_kind << ", " << what << ": " << fault;
    }

private:
    std::string m_kind;
    int m_files = 0;
    int m_faults = 0;
};

std::string at(const char* what, int payers, qsizetype offset)
{
    return std::string(what) + ", " + std::to_string(payers) + " payers, at " + std::to_string(offset);
}

TEST(DamagedStretch, ABadSectorAnywhereCostsOnlyTheRecordsItTouches)
{
    Judge judge("a bad sector written over the file");
    for (const int payers : { 20, 60 }) {
        const ListFile& list = listOf(payers);
        for (const qsizetype size : { 512, 4096 }) {
            for (const Fill& fill : fills()) {
                for (qsizetype offset = 0; offset < list.bytes.size(); offset += 16)
                    judge(at(fill.name, payers, offset) + ", " + std::to_string(size) + " bytes",
                        writtenOver(list, offset, fill.block.left(size)));
            }
        }
    }
}

TEST(DamagedStretch, ZerosPutInCostOnlyTheRecordTheyFallIn)
{
    Judge judge("512 zeros put in");
    for (const int payers : { 20, 60 }) {
        const ListFile& list = listOf(payers);
        for (qsizetype offset = 0; offset <= list.bytes.size(); offset += 16)
            judge(at("zeros", payers, offset), putIn(list, offset, QByteArray(512, '\0')));
    }
}

// Bad sectors 2048 and 2560 bytes apart: the records between them are
// carried.
TEST(DamagedStretch, RecordsBetweenTwoOrThreeBadSectorsAreCarried)
{
    Judge judge("two and three bad sectors");
    for (const int payers : { 20, 60 }) {
        const ListFile& list = listOf(payers);
        for (const Fill& fill : fills()) {
            const QByteArray block = fill.block.left(512);
            for (qsizetype offset = 0; offset + 2048 + 512 <= list.bytes.size(); offset += 16) {
                const Damaged two = writtenOver(writtenOver(list, offset, block), offset + 2048, block);
                judge(at(fill.name, payers, offset) + ", two", two);
                if (offset + 4608 + 512 <= list.bytes.size())
                    judge(at(fill.name, payers, offset) + ", three", writtenOver(two, offset + 4608, block));
            }
        }
    }
}

TEST(DamagedStretch, ASecondWholeListWrittenOnAfterTheFirstLosesNothing)
{
    Judge judge("a second whole list after the first");
    for (const int first : { 20, 60 }) {
        for (const int second : { 20, 60 }) {
            // Another list, and the same list again.
            for (const ListFile& after : { ordinaryList(second, 1), listOf(second) }) {
                judge(std::to_string(first) + " then " + std::to_string(second) + " payers",
                    withSecond(listOf(first), after, after.bytes.size()));
            }
        }
    }
}

TEST(DamagedStretch, ASecondListCutShortLosesOnlyTheRecordItIsCutIn)
{
    Judge judge("a second list after the first, cut short");
    for (const auto& [first, second] : { std::pair { 20, 30 }, std::pair { 60, 20 } }) {
        const ListFile after = ordinaryList(second, 1);
        for (qsizetype size = 0; size <= after.bytes.size(); ++size)
            judge(std::to_string(first) + " then " + std::to_string(second) + " cut to " + std::to_string(size),
                withSecond(listOf(first), after, size));
    }
}

TEST(DamagedStretch, AFileCutShortAnywhereKeepsEveryRecordBeforeTheCut)
{
    Judge judge("the file cut short");
    for (const int payers : { 20, 60 }) {
        const ListFile& list = listOf(payers);
        for (qsizetype size = 0; size <= list.bytes.size(); ++size)
            judge(at("cut", payers, size), cutAt(list, size));
    }
}

// A list cut short, as an interrupted copy leaves it, at every record's end
// and at every 16th byte past a bad sector written over it before the cut:
// the payers the count gives that the cut took off are said not to be in
// the file, and only the records the sector and the cut touched are said
// to be left. (Cut where no sector was written, at every byte, above.)
TEST(DamagedStretch, ACutAfterABadSectorTellsThePayersTheFileDoesNotHold)
{
    Judge judge("a bad sector, then the file cut short");
    for (const int payers : { 20, 60 }) {
        const ListFile& list = listOf(payers);
        for (const qsizetype sector : { list.records[1].start + 100, list.bytes.size() / 3 }) {
            for (const Fill& fill : fills()) {
                const Damaged damaged = writtenOver(list, sector, fill.block.left(512));
                std::vector<qsizetype> cuts;
                for (const Record& record : list.records)
                    cuts.push_back(record.start + record.bytes.size());
                for (qsizetype size = sector + 512; size < list.bytes.size(); size += 16)
                    cuts.push_back(size);
                for (const qsizetype size : cuts) {
                    if (size > sector + 512)
                        judge(at(fill.name, payers, sector) + ", cut to " + std::to_string(size), cutAt(damaged, size));
                }
            }
        }
    }
}

// An older copy of the list written on after it, whole or cut anywhere, as
// a copy tool or a second writer leaves it. Since that copy one payer was
// edited, one removed and one added. No payer of the list's own records
// takes the older copy's details; the payers only the older copy holds are
// carried as any whole record found past a damage is (the one removed among
// them: nothing in the bytes tells it from one added), and the older
// version of the edited one is counted as left aside.
struct Copies {
    ListFile newer;
    ListFile older;
    QString edited;
    QString removed;
    QString added;
};
Copies copiesOf(int payers)
{
    const PayerMap older = ordinaryPayers(payers);
    PayerMap newer = older;
    Copies c { {}, listFileOf(older), keyOf(0, 3), keyOf(0, 7), keyOf(0, 10).left(11) + QStringLiteral("002") };
    newer.at(c.edited).address1 = QStringLiteral("EDITED 5 New Road");
    newer.erase(c.removed);
    CPayers added = payerOf(0, 10);
    added.branch = QStringLiteral("002");
    added.name = QStringLiteral("Added Since Pty Ltd");
    newer.emplace(c.added, added);
    c.newer = listFileOf(newer);
    return c;
}

TEST(OlderCopyAfterTheList, NoPayerOfTheListsOwnRecordsTakesTheOlderCopysDetails)
{
    Judge judge("an older copy written on after the list");
    for (const int payers : { 20, 60 }) {
        const Copies c = copiesOf(payers);
        std::vector<qsizetype> sizes;
        for (qsizetype size = 0; size < c.older.bytes.size(); size += 16)
            sizes.push_back(size);
        sizes.push_back(c.older.bytes.size());
        for (const qsizetype size : sizes) {
            const Damaged damaged = withSecond(c.newer, c.older, size);
            const std::string what = std::to_string(payers) + " payers, the older copy cut to " + std::to_string(size);
            judge(what, damaged);
            // As the Payer List holds them.
            PayerMap read;
            PayerListCounts counts;
            ReadPayerListBytes(
                damaged.bytes,
                [&read](const QString& key, CPayers entry) { read.insert_or_assign(key, std::move(entry)); }, &counts);
            for (const Record& own : c.newer.records)
                EXPECT_EQ(read.at(own.key), own.entry) << what;
            if (size == c.older.bytes.size()) {
                EXPECT_EQ(read.size(), c.newer.records.size() + 1) << what;
                EXPECT_EQ(read.at(c.removed), payerOf(0, 7)) << what;
                EXPECT_EQ(counts.leftAside, 1) << what;
            }
        }
    }
}

TEST(DamagedStretch, ACountOffByAFewLosesNothing)
{
    Judge judge("the count off");
    for (const int payers : { 20, 60 }) {
        for (qint32 by = -3; by <= 10; ++by)
            judge(std::to_string(payers) + " payers, off by " + std::to_string(by), countOffBy(listOf(payers), by));
    }
}

// Where each of a record's texts begins in its file, as an ordinary list
// writes them (lengths below 255 units).
std::vector<qsizetype> textStarts(const Record& record)
{
    std::vector<qsizetype> starts;
    for (qsizetype at = 0; at < record.bytes.size() - 8; at += 4 + 2 * qsizetype(uchar(record.bytes[at + 3])))
        starts.push_back(record.start + at);
    return starts;
}

// The fifth record's fax length made to read on to the sixth record's tenth
// text, the sixth's first texts spoilt, as noise over the fifth's end and
// the sixth's start leaves them: eighteen texts and the sixth's date frame a
// record no payer wrote, from the fifth's first text, or, its first texts
// spoilt too, from its first address line (its tenth text).
Damaged faxReadOnToTheNextRecordsTexts(const ListFile& list, bool fifthsFirstTextsSpoilt)
{
    const std::vector<qsizetype> fifth = textStarts(list.records[4]);
    const std::vector<qsizetype> sixth = textStarts(list.records[5]);
    const qsizetype faxUnits = fifth[17] + 4;
    Damaged damaged = unchanged(list, Damage::InPlace);
    if (fifthsFirstTextsSpoilt)
        damaged = writtenOver(std::move(damaged), fifth[0], QByteArray(fifth[9] - fifth[0], '\0'));
    // Letters over the fax, the fifth's date and the sixth's first text
    // header, so the frame's texts read whole.
    return writtenOver(std::move(damaged), fifth[17] + 3,
        char((sixth[9] - faxUnits) / 2) + QByteArray(sixth[0] + 4 - faxUnits, 'A'));
}

// Damage that leaves a record's frame to read on into blank bytes, or
// spoils the count: the record read out of its frame is left, the payers
// past it carried, and the counts said stay true.
TEST(DamagedStretch, ARecordReadOnIntoBlankBytesIsLeftAndTheCountsStayTrue)
{
    const ListFile& list = listOf(20);
    const Record& fifth = list.records[4];
    // The length of the fifth record's fax: zeroed, its frame ends in the
    // zeros after it, a date of zeros.
    const qsizetype faxLength = fifth.start + fifth.bytes.size() - 8 - 2 * fifth.entry.fax.size() - 1;
    const struct {
        const char* name;
        Damaged damaged;
    } cases[] = {
        { "zeros from a record's last length on", writtenOver(list, faxLength, QByteArray(1024, '\0')) },
        { "FF from a record's last length on", writtenOver(list, faxLength, QByteArray(1024, '\xFF')) },
        { "zeros from the count to the second record", writtenOver(list, 0, QByteArray(513, '\0')) },
        { "the count's first byte zeroed, zeros inside the first record",
            writtenOver(writtenOver(list, 40, QByteArray(33, '\0')), 0, QByteArray(1, '\0')) },
        { "the count's first byte written over", writtenOver(list, 0, QByteArray(1, '\xCD')) },
        { "the count written over with a likely number, zeros after it",
            writtenOver(writtenOver(list, 0, QByteArray(258, '\0')), 0, QByteArray(1, '\x19')) },
        { "a byte put in before the count", putIn(list, 0, QByteArray(1, '\0')) },
        { "letters put in inside the count", putIn(list, 1, QByteArray(195, 'x')) },
        { "a bad sector, and letters over the last record's end, its last length running on past it",
            writtenOver(writtenOver(list, fifth.start + 100, QByteArray(512, '\0')), list.bytes.size() - 33,
                QByteArray(1, '\x40') + QByteArray(32, 'A')) },
        { "a record's last length made to run on into the next record",
            writtenOver(list, faxLength, QByteArray(35, '\xC5')) },
        { "a record's last length made shorter, zeros after it: a date of seconds",
            writtenOver(writtenOver(list, faxLength + 8, QByteArray(300, '\0')), faxLength, QByteArray(1, '\x03')) },
        { "a byte put in between two records", putIn(list, list.records[3].start, QByteArray(1, '\0')) },
        { "the whole file erased", writtenOver(list, 1, QByteArray(list.bytes.size(), '\xFF')) },
        { "a text's length zeroed, zeros after it", writtenOver(list, fifth.start + 33, QByteArray(300, '\0')) },
        { "zeros over the count and a record's first texts, and from inside a text's FF FE FF",
            writtenOver(writtenOver(list, 141, QByteArray(41, '\0')), 0, QByteArray(98, '\0')) },
        { "a record's last length read on to one of the next record's texts, the next one's first texts spoilt",
            faxReadOnToTheNextRecordsTexts(list, false) },
        { "a control character in the second record, so the records after it are a run of frames, and a record's "
          "last length in that run read on to one of the next record's texts, the next one's first texts spoilt",
            writtenOver(faxReadOnToTheNextRecordsTexts(list, false), list.records[1].start + 40, QByteArray(1, '\0')) },
        { "a record's last length read on to one of the next record's texts, the first texts of both spoilt",
            faxReadOnToTheNextRecordsTexts(list, true) },
    };
    Judge judge("damage that reads on into blank bytes");
    for (const auto& c : cases)
        judge(c.name, c.damaged);
}

// What the user meets with such files: the Payer List shows every payer
// the damage left whole, a change carries them all into the new list and
// says how many records are only in the file kept aside, and Import of that
// file brings back the same payers and says the same.
TEST(DamagedStretchKeptAside, AChangeCarriesEveryWholePayerAndImportOfTheKeptFileBringsBackTheSame)
{
    const ListFile list = ordinaryList(22);
    const QByteArray sector = noise(512);
    const ListFile second = ordinaryList(30, 1);
    const struct {
        const char* name;
        Damaged damaged;
    } cases[] = {
        { "512 bytes of noise at 4096, the file at full size", writtenOver(list, 4096, sector) },
        { "FF at 4096", writtenOver(list, 4096, QByteArray(512, '\xFF')) },
        { "bad sectors at 512, 2560 and 5120",
            writtenOver(writtenOver(writtenOver(list, 512, sector), 2560, sector), 5120, sector) },
        { "512 zeros from the start of a record", writtenOver(list, list.records[8].start, QByteArray(512, '\0')) },
        { "two whole lists one after the other", withSecond(listOf(20), second, second.bytes.size()) },
        { "a second list cut short", withSecond(listOf(20), second, second.records[9].start + 100) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PayerMap expected;
        int left = 0;
        for (const Placed& placed : c.damaged.records) {
            if (untouched(c.damaged, placed))
                expected.emplace(placed.record->key, placed.record->entry);
            else if (placed.start >= 0)
                ++left;
        }
        ASSERT_FALSE(expected.empty());
        CheckDamagedListFlows(c.damaged.bytes, expected, left);
    }
}

// A list cut short, and a list with an older copy written on after it, as
// the user meets them: opening the list, a change, and Import of the file
// kept aside each say how many payers the file's count gives that it does
// not hold, and how many other versions of payers it holds were left aside.
TEST(DamagedStretchKeptAside, EachMessageTellsThePayersNotInTheFileAndTheVersionsLeftAside)
{
    const ListFile& list = listOf(20);
    const Copies copies = copiesOf(20);
    const Damaged sector = writtenOver(list, list.records[1].start + 100, QByteArray(512, '\xFF'));
    const struct {
        const char* name;
        Damaged damaged;
    } cases[] = {
        { "cut after the 10th record", cutAt(list, list.records[10].start) },
        { "cut inside the 5th record", cutAt(list, list.records[4].start + 100) },
        { "cut after the 19th record", cutAt(list, list.records[19].start) },
        { "a bad sector, then cut after the 10th record", cutAt(sector, list.records[10].start) },
        { "a bad sector, then cut inside the 12th record", cutAt(sector, list.records[11].start + 200) },
        { "an older copy written on after the list",
            withSecond(copies.newer, copies.older, copies.older.bytes.size()) },
        { "4,000 bytes of an older copy written on after the list", withSecond(copies.newer, copies.older, 4000) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PayerMap expected;
        PayerListCounts said;
        said.count = c.damaged.count;
        for (size_t i = 0; i < c.damaged.records.size(); ++i) {
            const Placed& placed = c.damaged.records[i];
            if (untouched(c.damaged, placed)) {
                const auto [held, added] = expected.emplace(placed.record->key, placed.record->entry);
                said.leftAside += !added && held->second != placed.record->entry ? 1 : 0;
            } else if (placed.start >= 0) {
                ++said.recordsLeft;
            } else if (i < size_t(c.damaged.count)) {
                ++said.notInFile;
            }
        }
        CheckDamagedListFlows(c.damaged.bytes, expected, said);
    }
}

} // namespace
