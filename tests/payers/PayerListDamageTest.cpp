// A Payer List file damaged on the disk loses no payer the program wrote:
// every record that reads whole is carried into the new list, those past
// the damage too, accented letters and all; a record whose texts hold
// control characters is damaged; the messages count truly what was carried
// and what is left in the file kept aside, which can be imported again; and
// an opened report finds its payer in the payers read whole.
#include "payers/AddPayerForm.h"
#include "payers/PayerListFile.h"
#include "payers/PayerListStore.h"
#include "payers/PayerTestKit.h"
#include "report/Archive.h"
#include "support/ShortSequences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace
{

const QString kBetaKey = QStringLiteral("51824753556002");

// Payer n of a list of twenty, 1 to 20 in key order; the third is one an
// import took with its accented letters, which the Add form would refuse.
QString keyOf(int n)
{
    return QStringLiteral("100000000") + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) + QStringLiteral("001");
}
CPayers payerOf(int n)
{
    CPayers p = wpnEntry();
    p.ref = QStringLiteral("R%1").arg(n);
    p.name = n == 3 ? QStringLiteral("Acme Caf\u00e9 Pty Ltd") : QStringLiteral("A PAYER %1 PTY LTD").arg(n);
    p.abn = keyOf(n).left(11);
    p.branch = QStringLiteral("001");
    return p;
}
PayerMap payersUpTo(int last)
{
    PayerMap payers;
    for (int n = 1; n <= last; ++n)
        payers.emplace(keyOf(n), payerOf(n));
    return payers;
}
PayerMap twentyPayers()
{
    return payersUpTo(20);
}
// Where payer n's record begins in the file of twenty.
qsizetype recordStart(int n)
{
    return WritePayerList(payersUpTo(n - 1)).size();
}
// Where the UTF-16 units of payer n's name begin: past its key and Ref.
qsizetype nameUnits(int n)
{
    return recordStart(n) + ArchiveWriter::textSize(keyOf(n).size()) + ArchiveWriter::textSize(payerOf(n).ref.size())
        + 4;
}

QByteArray flipped(QByteArray bytes, qsizetype at, int count, char mask = char(0xFF), int step = 1)
{
    for (int i = 0; i < count; ++i)
        bytes[at + i * step] = char(bytes[at + i * step] ^ mask);
    return bytes;
}

// What a disk or a share may do to the file of twenty, and what of it reads
// whole.
struct Damage {
    const char* name;
    QByteArray bytes;
    std::vector<int> lost; // the payers whose records do not read whole
};
std::vector<Damage> damages()
{
    const QByteArray whole = WritePayerList(twentyPayers());
    return {
        { "eight bytes flipped at the start of payer 10", flipped(whole, recordStart(10), 8), { 10 } },
        // The low bytes of four letters: control characters in the name.
        { "four bytes flipped inside payer 10's name", flipped(whole, nameUnits(10), 4, char(0x55), 2), { 10 } },
        // The high byte of the name's first letter: half of a surrogate pair alone.
        { "one byte flipped inside payer 10's name", flipped(whole, nameUnits(10) + 1, 1, char(0xD8)), { 10 } },
        { "payers 10 and 11 flipped at their start", flipped(flipped(whole, recordStart(10), 8), recordStart(11), 8),
            { 10, 11 } },
        { "cut short inside the last payer", whole.chopped(10), { 20 } },
        { "cut short inside payer 4, past the accented payer", whole.left(recordStart(4) + 30),
            { 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 } },
        { "bytes after the last payer", whole + QByteArray("\x00\x01 bytes of another program", 27), {} },
    };
}

PayerMap wholeOf(const Damage& damage)
{
    PayerMap payers = twentyPayers();
    for (const int n : damage.lost)
        payers.erase(keyOf(n));
    return payers;
}

// How many records of the damage the file holds that do not read whole: a
// file cut short holds only the start of the payer it is cut in.
int recordsLeftOf(const Damage& damage)
{
    return QString::fromLatin1(damage.name).startsWith(QStringLiteral("cut short")) ? 1 : int(damage.lost.size());
}
// What the messages say of the payers the file's count gives that it does
// not hold: those a cut took off whole.
QString notInFileOf(const Damage& damage)
{
    const int cutOff = int(damage.lost.size()) - recordsLeftOf(damage);
    return cutOff == 0
        ? QString()
        : QStringLiteral(" The damaged file says it holds 20 Payers: %1 of them are not in it.").arg(cutOff);
}

// An Add in a folder whose list is damaged: the path of the file kept aside.
QString keptAsideByAnAdd(PayerWorld& w, const Damage& damage)
{
    w.writeLive(damage.bytes);
    AddPayerForm add(w.context);
    add.fields = betaFields();
    EXPECT_TRUE(saveKeepingTyped(add));
    const QStringList aside = keptAsideFiles(w.dir.path());
    EXPECT_EQ(aside.size(), 1);
    return aside.isEmpty() ? QString() : w.path(aside.front());
}

TEST(DamagedPayerListRecords, EveryRecordThatReadsWholeIsReadPastTheDamageAndTheRestCounted)
{
    for (const Damage& damage : damages()) {
        SCOPED_TRACE(damage.name);
        PayerMap read;
        PayerListCounts counts;
        const PayerListBytes end = ReadPayerListBytes(
            damage.bytes, [&read](const QString& key, CPayers entry) { read.emplace(key, std::move(entry)); }, &counts);
        EXPECT_NE(end, PayerListBytes::Whole);
        EXPECT_EQ(read, wholeOf(damage));
        EXPECT_EQ(counts.recordsLeft, recordsLeftOf(damage));
    }
}

// A record whose texts hold control characters is damaged, though the file
// reads to its end as its count says.
TEST(DamagedPayerListRecords, ARecordWithControlCharactersMakesAWholeFileDamaged)
{
    PayerMap payers = payersUpTo(3);
    payers[keyOf(2)].name = QStringLiteral("\x14\x19\x05\x1d") + QStringLiteral("A PAYER 2 PTY LTD");
    const QByteArray bytes = WritePayerList(payers);
    PayerMap read;
    PayerListCounts counts;
    EXPECT_EQ(ReadPayerListBytes(
                  bytes, [&read](const QString& key, CPayers entry) { read.emplace(key, std::move(entry)); }, &counts),
        PayerListBytes::Damaged);
    EXPECT_EQ(read, (PayerMap { { keyOf(1), payerOf(1) }, { keyOf(3), payerOf(3) } }));
    EXPECT_EQ(counts.recordsLeft, 1);
    EXPECT_FALSE(IsWholePayerList(bytes));
}

// One byte of a file of three payers changed, anywhere, in any of a few
// ways: every other payer is read as it was, and nothing with a control
// character is.
TEST(DamagedPayerListRecords, AnyOneByteChangedLosesNoOtherPayer)
{
    const PayerMap payers = payersUpTo(3);
    const QByteArray whole = WritePayerList(payers);
    for (qsizetype at = 0; at < whole.size(); ++at) {
        const int hit = at < recordStart(2) ? 1 : at < recordStart(3) ? 2 : 3;
        for (const char mask : { char(0x01), char(0x20), char(0x80), char(0xFF) }) {
            std::vector<std::pair<QString, CPayers>> read;
            PayerListCounts counts;
            ReadPayerListBytes(
                flipped(whole, at, 1, mask),
                [&read](const QString& key, CPayers entry) {
                    EXPECT_TRUE(IsWholePayerRecord(key, entry)) << key.toStdString();
                    read.emplace_back(key, std::move(entry));
                },
                &counts);
            for (int n = 1; n <= 3; ++n) {
                if (n == hit && at >= 4)
                    continue;
                const auto found = std::find(read.begin(), read.end(), std::pair { keyOf(n), payerOf(n) });
                EXPECT_NE(found, read.end()) << "payer " << n << ", byte " << at << " ^ " << int(uchar(mask));
            }
            EXPECT_LE(counts.recordsLeft, 1) << "byte " << at;
        }
    }
}

// What a change of a damaged list carries into the new list: every payer
// read whole, none with a control character, and the message counts what it
// carried and what is left in the file kept aside.
TEST(DamagedPayerListChange, EveryPayerReadWholeIsCarriedAndTheMessageCountsTruly)
{
    for (const Damage& damage : damages()) {
        SCOPED_TRACE(damage.name);
        PayerWorld w;
        const QString asidePath = keptAsideByAnAdd(w, damage);

        PayerMap expected = wholeOf(damage);
        std::vector<std::pair<QString, CPayers>> written;
        EXPECT_EQ(ReadPayerListBytes(w.liveBytes(),
                      [&written](const QString& key, CPayers entry) { written.emplace_back(key, std::move(entry)); }),
            PayerListBytes::Whole);
        PayerMap carried(written.begin(), written.end());
        ASSERT_TRUE(carried.contains(kBetaKey));
        carried.erase(kBetaKey);
        EXPECT_EQ(carried, expected);

        EXPECT_EQ(PayerWorld::read(asidePath), damage.bytes);
        const QString left[]
            = { QString(), QStringLiteral(" 1 record that could not be read whole is only in the damaged file."),
                  QStringLiteral(" The 2 records that could not be read whole are only in the damaged file.") };
        EXPECT_EQ(w.ui.texts(),
            QStringList { QStringLiteral("The Payer List file\n\n") + w.livePath()
                + QStringLiteral("\n\nis damaged. The Payer List file has been written again with the %1 Payers "
                                 "that could be read from it whole and your change.")
                      .arg(expected.size())
                + left[recordsLeftOf(damage)] + notInFileOf(damage)
                + QStringLiteral(" The damaged file, with all it held, has been kept as\n\n") + asidePath });
    }
}

// The damaged file kept aside can be brought back: Import takes the payers
// it holds whole, says how many and that the file is damaged, and leaves the
// file as it is.
TEST(DamagedPayerListImport, TheFileKeptAsideImportsItsWholePayers)
{
    for (const Damage& damage : damages()) {
        SCOPED_TRACE(damage.name);
        PayerWorld w;
        const QString asidePath = keptAsideByAnAdd(w, damage);
        ASSERT_FALSE(asidePath.isEmpty());

        // Another folder's list, which holds none of them.
        PayerWorld other;
        other.writeLive(WritePayerList({ { kBetaKey, acmeEntry() } }));
        other.ui.answerFile(asidePath);
        ImportPayerList(other.context);

        PayerMap expected = wholeOf(damage);
        expected.emplace(kBetaKey, acmeEntry());
        EXPECT_EQ(other.context.payers, expected);
        EXPECT_EQ(other.liveBytes(), WritePayerList(expected));
        EXPECT_EQ(PayerWorld::read(asidePath), damage.bytes);
        const QString left[]
            = { QString(), QStringLiteral(" 1 record that could not be read whole has not been imported."),
                  QStringLiteral(" The 2 records that could not be read whole have not been imported.") };
        EXPECT_EQ(other.ui.texts(),
            QStringList { QStringLiteral("The file\n\n") + asidePath
                + QStringLiteral("\n\nis damaged: only the %1 Payers that could be read from it whole have been "
                                 "imported.")
                      .arg(expected.size() - 1)
                + left[recordsLeftOf(damage)] + notInFileOf(damage)
                + QStringLiteral(" The file itself has been left as it is.") });
    }
}

// An opened report looks its payer up in the payers read whole from a
// damaged list, past the damage too, and the damaged file is named.
TEST(DamagedPayerListReport, AnOpenedReportFindsItsPayerReadWholeFromADamagedList)
{
    for (const Damage& damage : damages()) {
        if (damage.lost.size() > 2)
            continue;
        SCOPED_TRACE(damage.name);
        PayerWorld w;
        w.writeLive(damage.bytes);
        w.report().payerKey = keyOf(15);
        w.report().payerAbn = payerOf(15).abn;
        w.report().payerNotInList = 2;
        LoadPayerListAndMatchPayer(w.context);
        EXPECT_EQ(w.report().payerNotInList, 0);
        EXPECT_EQ(w.context.payers, wholeOf(damage));
        EXPECT_EQ(w.ui.texts(),
            QStringList { kPayerListDamagedRead.arg(w.livePath(),
                QStringLiteral("Only the %1 Payers that could be read from it whole have been read.")
                    .arg(wholeOf(damage).size())) });
        EXPECT_EQ(w.liveBytes(), damage.bytes);
    }
}

// What the program could have stored in a record is whole: any letter, any
// key, fields the form would refuse; a control character or a lone half of a
// surrogate pair anywhere is not.
TEST(IsWholePayerRecord, OnlyAControlCharacterOrALoneSurrogateMakesARecordDamaged)
{
    const struct {
        const char* label;
        QString key;
        std::function<void(CPayers&)> change;
        bool whole;
    } cases[] = {
        { "an ABN payer", kAcmeKey, [](CPayers&) {}, true },
        { "accented letters an import took", kAcmeKey,
            [](CPayers& p) { p.name = QStringLiteral("Acme Caf\u00e9 \u00c6sir \u00fc\u00df Pty Ltd"); }, true },
        { "letters of another script", kAcmeKey, [](CPayers& p) { p.suburb = QStringLiteral("\u6771\u4eac"); }, true },
        { "a key that is no ABN and branch", QStringLiteral("5182475355600A"), [](CPayers&) {}, true },
        { "an empty name and a state in small letters", kAcmeKey,
            [](CPayers& p) {
                p.name.clear();
                p.state = QStringLiteral("nt");
            },
            true },
        { "a spare text of its own", kAcmeKey, [](CPayers& p) { p.reserved6 = QStringLiteral("x"); }, true },
        { "a key with a line break", QStringLiteral("1\n2"), [](CPayers&) {}, false },
        { "a name of another program's bytes", kAcmeKey,
            [](CPayers& p) { p.name = QStringLiteral("tack_begin_1 program_invocation_name\ngetxattr"); }, false },
        { "a name of flipped bytes", kAcmeKey,
            [](CPayers& p) { p.name = QStringLiteral("\x14\x19\x05\x1d") + QStringLiteral("A PAYER 10 PTY LTD"); },
            false },
        { "a Ref with a tab", kAcmeKey, [](CPayers& p) { p.ref = QStringLiteral("R\t1"); }, false },
        { "field 5 with a control character", kAcmeKey, [](CPayers& p) { p.reserved5 = QStringLiteral("a\x01"); },
            false },
        { "a NUL in the fax", kAcmeKey, [](CPayers& p) { p.fax = QString(QChar(0)); }, false },
        { "DEL in the suburb", kAcmeKey, [](CPayers& p) { p.suburb = QStringLiteral("Dar\x7fwin"); }, false },
        { "a control of the second block in the contact", kAcmeKey,
            [](CPayers& p) { p.contact = QStringLiteral("Jo\u0085Smith"); }, false },
        { "a letter written by a surrogate pair", kAcmeKey,
            [](CPayers& p) { p.name = QStringLiteral("Acme \U0001D49C Pty Ltd"); }, true },
        { "a lone high surrogate in the name", kAcmeKey,
            [](CPayers& p) { p.name = QStringLiteral("Acme ") + QChar(0xD835) + QStringLiteral(" Pty Ltd"); }, false },
        { "a lone low surrogate in the key", QStringLiteral("51824753556") + QChar(0xDC9C) + QStringLiteral("001"),
            [](CPayers&) {}, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CPayers entry = acmeEntry();
        c.change(entry);
        EXPECT_EQ(IsWholePayerRecord(c.key, entry), c.whole);
    }
}

// Every short text in the key or any of the 17 texts: the record is whole
// unless the text holds a control character or is an empty key, and a whole
// one reads back from a file as it was written.
TEST(IsWholePayerRecord, EveryShortTextIsWholeUnlessItHoldsAControlCharacter)
{
    const QChar alphabet[] = { u'A', u'\u00e9', u' ', u'\n', u'\t', QChar(0x7f), QChar(0x85), QChar(0xa0) };
    const auto control = [](QChar c) { return c.category() == QChar::Other_Control; };
    ForEachShortSequence(int(std::size(alphabet)), 3, [&](const std::vector<int>& picks) {
        QString text;
        for (const int pick : picks)
            text += alphabet[pick];
        for (int field = 0; field < 18; ++field) {
            // A record without a key is no payer.
            const bool whole = std::none_of(text.begin(), text.end(), control) && (field != 0 || !text.isEmpty());
            QString key = kAcmeKey;
            CPayers entry = acmeEntry();
            int at = 1;
            visitPayerTexts(entry, [&](QString& t) {
                if (at++ == field)
                    t = text;
            });
            if (field == 0)
                key = text;
            ASSERT_EQ(IsWholePayerRecord(key, entry), whole) << field << " " << text.toStdString();
            PayerMap read;
            const QByteArray bytes = WritePayerList({ { key, entry } });
            ASSERT_EQ(IsWholePayerList(bytes), whole);
            ReadPayerListBytes(bytes, [&read](const QString& k, CPayers e) { read.emplace(k, std::move(e)); });
            ASSERT_EQ(read, (whole ? PayerMap { { key, entry } } : PayerMap {}));
        }
    });
}

} // namespace
