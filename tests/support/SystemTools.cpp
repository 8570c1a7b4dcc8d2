/*
 * Finds and runs the system programs the mount helpers need, and tells whether a path is served
 * through FUSE. RunSystemTool finds its tool through FindSystemTool and turns a missing or failing
 * tool into a reason for the test's skip.
 */
#include "support/SystemTools.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <sys/vfs.h>

QString FindSystemTool(const QString& name)
{
    QString found = QStandardPaths::findExecutable(name);
    // Searches PATH first, then the sbin folders, where root's tools live.
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(name, { QStringLiteral("/usr/sbin"), QStringLiteral("/sbin") });
    return found;
}

bool RunSystemTool(const QString& tool, const QStringList& arguments, const QString& packages, QString& reason,
    QString* output)
{
    const QString program = FindSystemTool(tool);
    if (program.isEmpty()) {
        reason = tool + QStringLiteral(" is not installed (packages ") + packages + u')';
        return false;
    }
    QProcess process;
    process.start(program, arguments);
    // A FUSE daemon the tool leaves running keeps its output open: wait for
    // the tool's exit, not for the end of its output.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // Reached after 30 seconds, a crash or a non-zero exit; reason takes stderr, while output
        // is read only on success.
        reason = tool + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    return true;
}

bool IsOnFuse(const QString& path)
{
    constexpr long kFuseMagic = 0x65735546;
    struct statfs info {};
    // False also when statfs fails, as for a path that does not exist.
    return ::statfs(QFile::encodeName(path).constData(), &info) == 0 && info.f_type == kFuseMagic;
}
