#include "payers/PayerListFile.h"

#include "report/Archive.h"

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

PayerListBytes ReadPayerListBytes(
    const QByteArray& bytes, const std::function<void(const QString& key, CPayers entry)>& take)
{
    ArchiveReader archive(bytes);
    try {
        const qint32 count = archive.readInt();
        if (count < 0)
            return PayerListBytes::Damaged;
        for (qint32 i = 0; i < count; ++i) {
            const QString key = archive.readText();
            CPayers entry;
            visitPayerTexts(entry, archive);
            entry.date = archive.readTime();
            take(key, std::move(entry));
        }
    } catch (const ArchiveError&) {
        // The reader throws only where the bytes run out before what they
        // announce.
        return PayerListBytes::CutShort;
    }
    // Bytes past the last entry mean the count is wrong or the file is not
    // a Payer List: entries there would be lost on the next rewrite.
    return archive.atEnd() ? PayerListBytes::Whole : PayerListBytes::Damaged;
}

void ReadPayerList(const QByteArray& bytes, const std::function<void(const QString& key, CPayers entry)>& take)
{
    switch (ReadPayerListBytes(bytes, take)) {
    case PayerListBytes::Whole:
        return;
    case PayerListBytes::CutShort:
        throw ArchiveError("the file ends early");
    case PayerListBytes::Damaged:
        throw ArchiveError("the file holds a negative count or more than its entries");
    }
}

bool IsWholePayerList(const QByteArray& bytes)
{
    try {
        ReadPayerList(bytes, [](const QString&, CPayers) {});
        return true;
    } catch (const ArchiveError&) {
        return false;
    }
}
