// A Payer List file from anywhere (LivePayerList.mpl or an export): it is
// read whole, or every record that reads whole (no control character nor lone
// surrogate half in its texts) is kept, past the damage too; what was read
// writes and reads back as the same list, byte for byte; the Payer List
// dialog and the opening of a report hold those payers, and say of a damaged
// file that it is damaged.
#include "FuzzSupport.h"

#include "payers/PayerListFile.h"
#include "payers/PayerListStore.h"
#include "report/AppContext.h"
#include "report/Archive.h"

#include <QSettings>
#include <QTemporaryDir>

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
    int left = -1;
    const PayerListBytes end = ReadPayerListBytes(
        bytes,
        [&told](const QString& key, CPayers entry) {
            FUZZ_CHECK(IsWholePayerRecord(key, entry), QStringLiteral("a record with a control character or a lone surrogate is kept"));
            told.insert_or_assign(key, std::move(entry));
        },
        &left);
    FUZZ_CHECK((end == PayerListBytes::Whole) == whole && told == payers, QString());
    FUZZ_CHECK(left >= 0 && (!whole || left == 0), QString::number(left));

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
    }
    return 0;
}
