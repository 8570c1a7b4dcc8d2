// A Payer List file from anywhere (LivePayerList.mpl or an export): it is
// read whole or refused at the damage with the entries before it kept, and
// what was read writes and reads back as the same list, byte for byte; the
// Payer List dialog shows of a damaged file only its payers.
#include "FuzzSupport.h"

#include "payers/PayerListFile.h"
#include "payers/PayerListStore.h"
#include "payers/PayerValidation.h"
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
    // hands over the same entries and calls whole what the other does.
    PayerMap told;
    const PayerListBytes end = ReadPayerListBytes(
        bytes, [&told](const QString& key, CPayers entry) { told.insert_or_assign(key, std::move(entry)); });
    FUZZ_CHECK((end == PayerListBytes::Whole) == whole && told == payers, QString());

    // What was read, whole or in part, writes and reads back unchanged.
    const QByteArray written = WritePayerList(payers);
    bool rereadWhole = false;
    const PayerMap reread = readEntries(written, rereadWhole);
    FUZZ_CHECK(rereadWhole, QStringLiteral("a written Payer List does not read whole"));
    FUZZ_CHECK(reread == payers, QStringLiteral("the written Payer List reads back different"));
    FUZZ_CHECK(WritePayerList(reread) == written, QStringLiteral("the second write differs from the first"));

    // The reader of an opened report: the same entries, and only its messages.
    FuzzUi ui;
    MemoryFileSystem files;
    AppContext context(ui, files);
    context.payers[QStringLiteral("held before")] = CPayers();
    files.files[LivePayerListPath(context)] = bytes;
    const QString standardFailure = QStringLiteral("standard failure");
    const PayerListLoad load = LoadLivePayerList(context, standardFailure);
    FUZZ_CHECK(context.payers == payers, QStringLiteral("the dialog's reader holds other entries"));
    if (whole) {
        FUZZ_CHECK(load == PayerListLoad::Loaded && ui.texts.isEmpty(), ui.texts.join(u'|'));
    } else {
        FUZZ_CHECK(load == PayerListLoad::Damaged, QString());
        FUZZ_CHECK(
            ui.texts == QStringList { QStringLiteral("Unable to load Payer data from file") }, ui.texts.join(u'|'));
    }

    // The Payer List dialog's reader: on a local disk the file is judged at
    // once; a damaged one is told naming it, and shows only payers.
    FuzzUi dialogUi;
    AppContext dialog(dialogUi, files);
    const PayerListLoad opened = OpenLivePayerList(dialog);
    if (whole) {
        FUZZ_CHECK(opened == PayerListLoad::Loaded && dialogUi.texts.isEmpty() && dialog.payers == payers,
            dialogUi.texts.join(u'|'));
    } else {
        const QString damaged = QStringLiteral("The Payer List file\n\n") + LivePayerListPath(dialog)
            + QStringLiteral("\n\nis damaged.");
        FUZZ_CHECK(opened == PayerListLoad::Damaged && dialogUi.texts.size() == 1
                && dialogUi.texts.front().startsWith(damaged),
            dialogUi.texts.join(u'|'));
        for (const auto& [key, entry] : dialog.payers) {
            FUZZ_CHECK(IsPayerListEntry(key, entry), QStringLiteral("a damaged file shows what is no payer"));
            const auto read = payers.find(key);
            FUZZ_CHECK(read != payers.end() && read->second == entry,
                QStringLiteral("a damaged file shows a payer it does not hold"));
        }
    }
    return 0;
}
