// A tab-delimited payee file from anywhere, imported into a report that
// already holds a payee. The first byte picks the payee type and how the
// rest is saved: as it stands, with its line ends made LF alone, or as
// UTF-16 (little- or big-endian) behind its byte order mark. Payees already
// there never change, every added payee sits under its own ID within the
// bounds, and the count returned is what was added. Imported again with one
// place too few left, the file adds nothing. A file with NUL bytes and no
// mark is refused and adds nothing. Saved with LF alone, a file reads as its
// twin with CR LF; saved as UTF-16, as the 8-bit text it came from: the same
// payees and the same messages.
#include "FuzzSupport.h"

#include "report/AppContext.h"
#include "report/Report.h"
#include "support/Utf16Bytes.h"
#include "transfer/TabDelimitedImport.h"
#include "transfer/TabDelimitedText.h"
#include "transfer/TabLayout.h"

namespace
{

const QString kFileName = QStringLiteral("payees.txt");

enum class Saved { AsItStands, LfAlone, Utf16Le, Utf16Be };

struct Imported {
    int added = 0;
    Report report;
    QStringList texts;
    bool modified = false;
};

Imported import(const Report& before, const TabLayout& layout, const QByteArray& bytes,
    qint64 payeeLimit = kMaxPayeesInAReport)
{
    FuzzUi ui;
    MemoryFileSystem files;
    AppContext context(ui, files);
    context.report() = before;
    Imported result;
    result.added = ImportTabDelimitedBytes(context, layout, kFileName, bytes, payeeLimit);
    result.report = context.report();
    result.texts = ui.texts;
    result.modified = context.document.IsModified();
    return result;
}

bool hasUtf16Mark(const QByteArray& bytes)
{
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

QByteArray withLfAlone(QByteArray bytes)
{
    return bytes.replace("\r\n", "\n");
}

// Every LF given the CR it lacks.
QByteArray withCrLf(const QByteArray& bytes)
{
    QByteArray out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            out += '\r';
        out += bytes[i];
    }
    return out;
}

// The text the import reads from the bytes, saved as UTF-16 with its mark.
QByteArray asUtf16(const QByteArray& bytes, bool bigEndian)
{
    return utf16Bytes(DecodeLine(bytes, DetectTextEncoding(bytes)), bigEndian);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const PayeeType type = PayeeType(data[0] % 7);
    const Saved saved = Saved((data[0] / 7) % 4);
    const TabLayout& layout = tabLayout(type);
    const QByteArray given = fuzzBytes(data + 1, size - 1);

    // The bytes imported, and the file they must read as (null: none).
    QByteArray bytes;
    QByteArray twin;
    switch (saved) {
    case Saved::AsItStands:
        bytes = given;
        break;
    case Saved::LfAlone:
        bytes = withLfAlone(given);
        twin = withCrLf(bytes);
        break;
    case Saved::Utf16Le:
    case Saved::Utf16Be:
        bytes = asUtf16(given, saved == Saved::Utf16Be);
        twin = given;
        break;
    }

    Report before;
    before.reportYear = QStringLiteral("2019");
    before.reportYearNumber = 2019;
    CCards held;
    held.payeeId = 5;
    held.payeeType = QStringLiteral("INB");
    held.surname = QStringLiteral("HELD");
    before.payees[5] = held;

    const Imported once = import(before, layout, bytes);
    const int added = once.added;
    if (added > 0) {
        const Imported full = import(before, layout, bytes, added);
        FUZZ_CHECK(full.added == 0 && full.report == before && !full.modified,
            QStringLiteral("%1 payees were added with room for one less").arg(added));
    }
    FUZZ_CHECK(once.report.payees.at(5) == held, QStringLiteral("the import changed a payee already there"));
    FUZZ_CHECK(added >= 0 && size_t(added) + 1 == once.report.payees.size(),
        QStringLiteral("%1 added, %2 held").arg(added).arg(once.report.payees.size()));
    for (const auto& [id, payee] : once.report.payees) {
        FUZZ_CHECK(payee.payeeId == id, QStringLiteral("payee %1 stored under %2").arg(payee.payeeId).arg(id));
        FUZZ_CHECK(id <= 999'999'999, QString::number(id));
    }
    if (!hasUtf16Mark(bytes) && bytes.contains('\0')) {
        FUZZ_CHECK(once.texts == QStringList { NotATextFileMessage(kFileName) } && once.report == before
                && !once.modified,
            once.texts.join(u'|'));
    }
    // A file that begins with a mark of its own is UTF-16 already: saving it
    // again is no longer the same text.
    if (!twin.isNull() && !hasUtf16Mark(given)) {
        const Imported expected = import(before, layout, twin);
        FUZZ_CHECK(once.added == expected.added && once.report == expected.report && once.texts == expected.texts
                && once.modified == expected.modified,
            QStringLiteral("%1 added with %2 against %3 with %4")
                .arg(once.added)
                .arg(once.texts.join(u'|'))
                .arg(expected.added)
                .arg(expected.texts.join(u'|')));
    }
    return 0;
}
