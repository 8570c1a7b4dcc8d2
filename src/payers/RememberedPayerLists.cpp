#include "payers/RememberedPayerLists.h"

#include "platform/Profile.h"

#include <QUrl>

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

namespace
{

const QString kPayerListsGroup = QStringLiteral("Payer Lists");

// A profile key holds no separator of its own: the folder is kept encoded.
QString keyOf(const QString& folder)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(folder));
}

// What this process has noted, by profile file and folder: a profile that
// cannot be written keeps nothing, and this run must still remember.
std::mutex notedMutex;
std::map<std::pair<QString, QString>, qsizetype>& notedInThisRun()
{
    static std::map<std::pair<QString, QString>, qsizetype> noted;
    return noted;
}

} // namespace

void RememberPayerList(const QString& folder, qsizetype payers)
{
    const auto profile = openProfile();
    {
        const std::lock_guard<std::mutex> hold(notedMutex);
        notedInThisRun()[{ profile->fileName(), folder }] = payers;
    }
    profile->beginGroup(kPayerListsGroup);
    profile->setValue(keyOf(folder), qlonglong(payers));
    profile->endGroup();
    // On disk at once: a copy stopped later still remembers.
    profile->sync();
}

std::optional<qsizetype> RememberedPayerList(const QString& folder)
{
    const auto profile = openProfile();
    {
        const std::lock_guard<std::mutex> hold(notedMutex);
        const auto noted = notedInThisRun().find({ profile->fileName(), folder });
        if (noted != notedInThisRun().end())
            return noted->second;
    }
    profile->beginGroup(kPayerListsGroup);
    const QVariant held = profile->value(keyOf(folder));
    profile->endGroup();
    if (!held.isValid())
        return std::nullopt;
    // A count that does not read still says a list was there.
    return qsizetype(std::max<qlonglong>(held.toLongLong(), 0));
}
