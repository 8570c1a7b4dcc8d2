/*
 * Makes a blank image of the given size in a temporary folder, formats it as exFAT, attaches it to
 * a loop device and mounts that through the FUSE driver; at the first step that fails, m_reason
 * says why and construction stops there. m_attached marks that the mount command ran, so the
 * destructor unmounts, and m_mounted marks that the mount really went through FUSE.
 */
#include "support/ExfatDisk.h"

#include "support/SystemTools.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <sys/mount.h>
#include <unistd.h>

bool ExfatDisk::run(const QString& tool, const QStringList& arguments, QString* output)
{
    return RunSystemTool(tool, arguments, QStringLiteral("exfat-fuse, exfatprogs"), m_reason, output);
}

ExfatDisk::ExfatDisk(qint64 bytes)
{
    // The checks that need no tools come first, so a machine without root or /dev/fuse gets its
    // reason before any file is made.
    if (::geteuid() != 0) {
        m_reason = QStringLiteral("mounting a FUSE file system on a loop device needs root");
        return;
    }
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
        m_reason = QStringLiteral("there is no /dev/fuse here");
        return;
    }
    if (!m_dir.isValid()) {
        m_reason = QStringLiteral("no temporary folder");
        return;
    }
    const QString image = m_dir.filePath(QStringLiteral("stick.img"));
    m_mountPoint = m_dir.filePath(QStringLiteral("stick"));
    QFile file(image);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(bytes) || !QDir().mkpath(m_mountPoint)) {
        m_reason = QStringLiteral("cannot make the disk image");
        return;
    }
    file.close();
    if (!run(QStringLiteral("mkfs.exfat"), {image}))
        return;
    // As root the FUSE driver wants a block device, as a real stick is.
    if (!run(QStringLiteral("losetup"), {QStringLiteral("--find"), QStringLiteral("--show"), image}, &m_device))
        return;
    if (!run(QStringLiteral("mount.exfat-fuse"), {m_device, m_mountPoint}))
        return;
    // Set before the FUSE check so the destructor still unmounts what was mounted when that check
    // fails.
    m_attached = true;
    if (!IsOnFuse(m_mountPoint)) {
        m_reason = QStringLiteral("the exFAT disk did not mount through FUSE");
        return;
    }
    m_mounted = true;
}

ExfatDisk::~ExfatDisk()
{
    if (m_attached)
        ::umount2(QFile::encodeName(m_mountPoint).constData(), 0);
    if (!m_device.isEmpty()) {
        // A device still held by the driver is freed when it lets go.
        QProcess::execute(FindSystemTool(QStringLiteral("losetup")), {QStringLiteral("--detach"), m_device});
    }
}
