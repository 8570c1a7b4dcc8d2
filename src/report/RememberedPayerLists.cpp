#include "report/RememberedPayerLists.h"

#include "platform/FileSystem.h"
#include "platform/Profile.h"

#include <QUrl>

#include <algorithm>

namespace
{

const QString kPayerListsGroup = QStringLiteral("Payer Lists");

} // namespace

QString RememberedPayerLists::keyAsSpelt(const QString& folder)
{
    // A profile key holds no separator of its own: the folder is kept encoded.
    return QString::fromLatin1(QUrl::toPercentEncoding(folder));
}

QString RememberedPayerLists::keyOf(const QString& folder) const
{
    return keyAsSpelt(m_files.resolvedPath(folder));
}

void RememberedPayerLists::remember(const QString& folder, qsizetype payers)
{
    const QString key = keyOf(folder);
    m_noted[key] = payers;
    const auto profile = openProfile();
    profile->beginGroup(kPayerListsGroup);
    profile->setValue(key, qlonglong(payers));
    profile->endGroup();
    // On disk at once: a copy stopped later still remembers.
    profile->sync();
}

std::optional<qsizetype> RememberedPayerLists::heldInProfile(const QString& key) const
{
    const auto profile = openProfile();
    profile->beginGroup(kPayerListsGroup);
    const QVariant held = profile->value(key);
    profile->endGroup();
    if (!held.isValid())
        return std::nullopt;
    // A count that does not read still says a list was there.
    return qsizetype(std::max<qlonglong>(held.toLongLong(), 0));
}

std::optional<qsizetype> RememberedPayerLists::held(const QString& folder) const
{
    const QString key = keyOf(folder);
    if (const auto noted = m_noted.find(key); noted != m_noted.end())
        return noted->second;
    if (const std::optional<qsizetype> held = heldInProfile(key))
        return held;
    return heldInProfile(keyAsSpelt(folder));
}
