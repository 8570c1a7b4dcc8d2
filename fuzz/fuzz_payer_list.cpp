// A Payer List file from anywhere (LivePayerList.mpl or an export): it is
// read whole, or every record that reads whole (no control character nor lone
// surrogate half in its texts) is kept, past the damage too; what was read
// writes and reads back as the same list, byte for byte; the Payer List
// dialog and the opening of a report hold those payers, and say of a damaged
// file that it is damaged and how many payers were read; a change keeps a
// file that does not read whole aside, every byte of it, and says how many
// records are left in it; kept aside with no list beside it, opening the
// list names it and counts its payers. And from
// the same bytes, a payer whose name holds the bytes of a whole record (its
// texts, their lengths and its date taken from the input) beside two others,
// one byte of the three records changed where and as the input says: the
// record in the name is never read, and every payer whose record was not
// changed is read as written, once. And an ordinary list of a few payers,
// damaged as the input says (bytes written over it up to three times, zeros
// put in, a second list written on after it and cut anywhere, the list cut
// anywhere, its count off): every record the damage leaves whole is carried
// once, none is invented, the counts said are true, and bytes written over
// before a whole record are never told as a file cut short.
#include "FuzzSupport.h"

#include "payers/AddPayerForm.h"
#include "payers/DamagedListTexts.h"
#include "payers/OrdinaryListDamage.h"
#include "payers/PayerListFile.h"
#include "payers/PayerListStore.h"
#include "report/AppContext.h"
#include "report/Archive.h"

#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace
{

PayerMap readEntries(const QByteArray& bytes, bool& whole)
{
    PayerMap payers;
    whole = true;
    try {
        ReadPayerList(
            bytes, [&payers](const QString& key, CPayers entry) { payers.insert_or_assign(key, std::move(entry)); });
    } catch (const ArchiveError&) {
        whole = false;
    }
    return payers;
}

// A record written as the program writes one.
QByteArray recordBytes(const QString& key, const CPayers& entry)
{
    return WritePayerList({ { key, entry } }).mid(4);
}

CPayers payerNamed(const QString& name, const QString& abn)
{
    CPayers p;
    p.ref = QStringLiteral("R");
    p.name = name;
    p.abn = abn;
    p.branch = QStringLiteral("001");
    p.state = QStringLiteral("NT");
    p.date = 1561939200;
    return p;
}

void checkRecordInAName(const QByteArray& input)
{
    const auto byteAt = [&input](qsizetype i) { return input.isEmpty() ? uchar(0) : uchar(input[i % input.size()]); };
    // The record in the name: texts of letters, their lengths from the
    // input, and a date whose units are letters an import takes too.
    QString texts[18];
    for (int n = 0; n < 18; ++n)
        texts[n] = QString(byteAt(n) % 23 + 1, QChar(u'A' + n));
    CPayers inner;
    int next = 1;
    visitPayerTexts(inner, [&](QString& text) { text = texts[next++]; });
    inner.date = byteAt(18) % 2 ? -1 : qint64(0x4142434445464748);
    const QByteArray innerBytes = recordBytes(texts[0], inner);
    QString name;
    for (qsizetype i = 0; i + 1 < innerBytes.size(); i += 2)
        name += QChar(char16_t(uchar(innerBytes[i]) | uchar(innerBytes[i + 1]) << 8));
    if (byteAt(19) % 2)
        name = QStringLiteral("Copy of ") + name + QStringLiteral(" held");

    const QString keys[]
        = { QStringLiteral("53004085616001"), QStringLiteral("53004085616002"), QStringLiteral("53004085616003") };
    const CPayers written[] = { payerNamed(QStringLiteral("Acme Pty Ltd"), keys[0].left(11)),
        payerNamed(name, keys[1].left(11)), payerNamed(QStringLiteral("Beta Co"), keys[2].left(11)) };
    if (!IsWholePayerRecord(keys[1], written[1]))
        return;
    QByteArray bytes = WritePayerList({ { keys[0], written[0] }, { keys[1], written[1] }, { keys[2], written[2] } });
    const qsizetype at = 4 + qsizetype((byteAt(20) | byteAt(21) << 8) % quint32(bytes.size() - 4));
    bytes[at] = char(bytes[at] ^ (byteAt(22) == 0 ? 0xFF : byteAt(22)));
    const qsizetype secondStart = 4 + recordBytes(keys[0], written[0]).size();
    const qsizetype thirdStart = secondStart + recordBytes(keys[1], written[1]).size();
    const int changed = at < secondStart ? 0 : at < thirdStart ? 1 : 2;

    std::vector<std::pair<QString, CPayers>> read;
    ReadPayerListBytes(bytes, [&read](const QString& key, CPayers entry) { read.emplace_back(key, std::move(entry)); });
    for (const auto& [key, entry] : read) {
        FUZZ_CHECK(key != texts[0] && entry.name != texts[2],
            QStringLiteral("the record a name holds was read, byte %1").arg(at));
    }
    for (int n = 0; n < 3; ++n) {
        FUZZ_CHECK(n == changed || std::count(read.begin(), read.end(), std::pair { keys[n], written[n] }) == 1,
            QStringLiteral("payer %1 not read once, byte %2 changed").arg(n).arg(at));
    }
}

// The bytes a damage writes over a list: zeros, FF as an erased flash page
// leaves, or noise as a bad sector reads. The noise comes from a generator
// the input seeds, not from the input: bytes chosen to spell a record are a
// record, and no reader can tell them from one.
QByteArray damageBytes(FuzzInput& in, qsizetype size)
{
    switch (in.takeByte() % 3) {
    case 0:
        return QByteArray(size, '\0');
    case 1:
        return QByteArray(size, '\xFF');
    default: {
        QRandomGenerator random(quint32(in.takeByte()) | quint32(in.takeByte()) << 8);
        QByteArray bytes(size, '\0');
        for (char& byte : bytes)
            byte = char(random.bounded(256));
        return bytes;
    }
    }
}

void checkOrdinaryListDamaged(const QByteArray& input)
{
    using namespace ordinary_list;
    static const std::vector<ListFile> lists = [] {
        std::vector<ListFile> made;
        for (int payers = 2; payers <= 9; ++payers)
            made.push_back(ordinaryList(payers));
        return made;
    }();
    static const ListFile second = ordinaryList(4, 1);
    FuzzInput in(input);
    const ListFile& list = lists[in.takeByte() % lists.size()];
    const auto place = [&in](qsizetype size) {
        const quint32 at = quint32(in.takeByte()) | quint32(in.takeByte()) << 8;
        return qsizetype(at % quint32(size + 1));
    };
    const auto length = [&in] { return qsizetype(1 + (quint32(in.takeByte()) | quint32(in.takeByte()) << 8) % 1024); };
    Damaged damaged = unchanged(list, Damage::InPlace);
    switch (in.takeByte() % 5) {
    case 0: {
        const int times = 1 + in.takeByte() % 3;
        for (int n = 0; n < times; ++n) {
            const qsizetype at = place(list.bytes.size() - 1);
            damaged = writtenOver(std::move(damaged), at, damageBytes(in, length()));
        }
        break;
    }
    case 1: {
        // Zeros, as a tool that pads a file puts in: other bytes put in
        // may spell a length and letters that make a record of their own.
        const qsizetype at = place(list.bytes.size());
        damaged = putIn(list, at, QByteArray(length(), '\0'));
        break;
    }
    case 2:
        damaged = withSecond(list, second, place(second.bytes.size()));
        break;
    case 3:
        damaged = cutAt(list, place(list.bytes.size()));
        break;
    default:
        damaged = countOffBy(list, qint32(in.takeByte() % 14) - 3);
        break;
    }
    const std::string fault = judged(damaged);
    FUZZ_CHECK(fault.empty(), QString::fromStdString(fault));
}

// A change of a list that does not read whole: the file is kept aside,
// every byte of it, the list is written with the payers read from it and
// the change, and the message says how many records are only in the file
// kept aside, and how many payers its count gives that it does not hold.
void checkChange(const QByteArray& bytes, const PayerMap& payers, const PayerListCounts& counts)
{
    const QString added = QStringLiteral("51824753556002");
    if (payers.contains(added))
        return;
    MemoryFileSystem files;
    FuzzUi ui;
    AppContext context(ui, files);
    context.payerListRereadWait = std::chrono::milliseconds(0);
    const QString live = LivePayerListPath(context);
    files.files[live] = bytes;
    AddPayerForm add(context);
    add.fields.name = QStringLiteral("Beta Pty Ltd");
    add.fields.abn = QStringLiteral("51 824 753 556");
    add.fields.branch = QStringLiteral("002");
    add.fields.address1 = QStringLiteral("1 Main St");
    add.fields.suburb = QStringLiteral("Darwin");
    add.fields.state = QStringLiteral("NT");
    add.fields.postcode = QStringLiteral("0800");
    add.fields.contact = QStringLiteral("Jo Smith");
    add.fields.phone = QStringLiteral("08 8999 1234");
    FUZZ_CHECK(add.save(), ui.texts.join(u'|'));

    QString aside;
    for (const auto& [path, contents] : files.files) {
        if (path != live)
            aside = path;
    }
    FUZZ_CHECK(files.files.size() == 2 && files.files.at(aside) == bytes,
        QStringLiteral("the damaged file was not kept aside as it was"));
    PayerMap written = payers;
    written.emplace(added, context.payers.at(added));
    FUZZ_CHECK(files.files.at(live) == WritePayerList(written), QStringLiteral("the list written holds other payers"));
    const QString leftText = damaged_list_texts::notCarried(
        counts, QStringLiteral("is only in the damaged file."), QStringLiteral("are only in the damaged file."));
    FUZZ_CHECK(ui.texts.size() == 1
            && ui.texts.front().startsWith(
                QStringLiteral("The Payer List file\n\n") + live + QStringLiteral("\n\nis damaged. "))
            && ui.texts.front().endsWith(
                leftText + QStringLiteral(" The damaged file, with all it held, has been kept as\n\n") + aside),
        ui.texts.join(u'|'));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Reading the Payer List notes its folder in the profile: keep it out of
    // the real one.
    static QTemporaryDir profile;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, profile.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, profile.path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    bool whole = false;
    const PayerMap payers = readEntries(bytes, whole);
    FUZZ_CHECK(IsWholePayerList(bytes) == whole, QString());
    // The store's reader, which tells a read cut short from a damaged file,
    // hands over the same records and calls whole what the other does.
    PayerMap told;
    PayerListCounts counts;
    counts.recordsLeft = -1;
    const PayerListBytes end = ReadPayerListBytes(
        bytes,
        [&told](const QString& key, CPayers entry) {
            FUZZ_CHECK(IsWholePayerRecord(key, entry),
                QStringLiteral("a record with a control character or a lone surrogate is kept"));
            told.insert_or_assign(key, std::move(entry));
        },
        &counts);
    FUZZ_CHECK((end == PayerListBytes::Whole) == whole && told == payers, QString());
    FUZZ_CHECK(counts.recordsLeft >= 0 && counts.leftAside >= 0 && counts.notInFile >= 0
            && (!whole || counts.recordsLeft + counts.leftAside + counts.notInFile == 0),
        QStringLiteral("%1 %2 %3").arg(counts.recordsLeft).arg(counts.leftAside).arg(counts.notInFile));
    // The payers the count gives that the file does not hold are among
    // those it gives that were not read whole.
    FUZZ_CHECK(
        counts.notInFile <= qint64(counts.count) - qint64(told.size()) - counts.recordsLeft || counts.notInFile == 0,
        QString::number(counts.notInFile));
    // A change writes the profile, which takes a while: one input in eight.
    if (!whole && qHash(bytes) % 8 == 0)
        checkChange(bytes, payers, counts);

    // What was read, whole or in part, writes and reads back unchanged.
    const QByteArray written = WritePayerList(payers);
    bool rereadWhole = false;
    const PayerMap reread = readEntries(written, rereadWhole);
    FUZZ_CHECK(rereadWhole, QStringLiteral("a written Payer List does not read whole"));
    FUZZ_CHECK(reread == payers, QStringLiteral("the written Payer List reads back different"));
    FUZZ_CHECK(WritePayerList(reread) == written, QStringLiteral("the second write differs from the first"));

    // The Payer List dialog's reader and that of an opened report: on a
    // local disk the file is judged at once; a damaged one is told naming
    // it, and both hold the payers that read whole.
    MemoryFileSystem files;
    for (const PayerListReader reader : { PayerListReader::Dialog, PayerListReader::ReportOpened }) {
        FuzzUi ui;
        AppContext context(ui, files);
        context.payers[QStringLiteral("held before")] = CPayers();
        files.files[LivePayerListPath(context)] = bytes;
        const PayerListLoad opened = OpenLivePayerList(context, reader);
        FUZZ_CHECK(context.payers == payers, QStringLiteral("the reader holds other payers"));
        if (whole) {
            FUZZ_CHECK(opened == PayerListLoad::Loaded && ui.texts.isEmpty(), ui.texts.join(u'|'));
            continue;
        }
        const QString damaged = QStringLiteral("The Payer List file\n\n") + LivePayerListPath(context)
            + QStringLiteral("\n\nis damaged.");
        FUZZ_CHECK(opened == PayerListLoad::Damaged && ui.texts.size() == 1 && ui.texts.front().startsWith(damaged),
            ui.texts.join(u'|'));
        // The payers said to be read are those held.
        const QString count = payers.empty() ? QStringLiteral("No Payer could be read from it whole.")
            : payers.size() == 1
            ? (reader == PayerListReader::Dialog
                    ? QStringLiteral("Only the 1 Payer that could be read from it whole is shown.")
                    : QStringLiteral("Only the 1 Payer that could be read from it whole has been read."))
            : (reader == PayerListReader::Dialog
                    ? QStringLiteral("Only the %1 Payers that could be read from it whole are shown.")
                    : QStringLiteral("Only the %1 Payers that could be read from it whole have been read."))
                  .arg(payers.size());
        FUZZ_CHECK(end != PayerListBytes::Damaged
                || ui.texts.front().startsWith(damaged + u' ' + count + damaged_list_texts::notInFile(counts) + u' '),
            ui.texts.join(u'|'));
    }

    // Kept aside, with no list beside it: opening the list names it, counts
    // the payers it holds whole and changes nothing.
    {
        MemoryFileSystem aside;
        FuzzUi ui;
        AppContext context(ui, aside);
        const QString kept = joinPath(
            folderOf(LivePayerListPath(context)), QStringLiteral("LivePayerList-unreadable-20240630-101500.mpl"));
        aside.files[kept] = bytes;
        const QString holds = payers.empty() ? QStringLiteral("It holds no Payer that can be read whole.")
            : payers.size() == 1
            ? QStringLiteral("It holds 1 Payer that can be read whole: Import in the Payer List brings it back.")
            : QStringLiteral("It holds %1 Payers that can be read whole: Import in the Payer List brings them back.")
                  .arg(payers.size());
        FUZZ_CHECK(OpenLivePayerList(context) == PayerListLoad::NotOpened
                && ui.texts
                    == QStringList { kPayerListMissingKeptAside.arg(
                        context.prefs.payerListFolder(), kPayerListKeptAside.arg(kept, holds)) }
                && aside.files.size() == 1 && aside.files.at(kept) == bytes,
            ui.texts.join(u'|'));
    }

    checkRecordInAName(bytes);
    checkOrdinaryListDamaged(bytes);
    return 0;
}
