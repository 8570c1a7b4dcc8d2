#pragma once

#include <QString>
#include <QStringList>

// The system tools the mount helpers of the tests start (mkfs, losetup,
// sshd, sshfs, ...), found also where root's tools live when the test's
// PATH leaves those folders out.
QString FindSystemTool(const QString& name);

// Runs tool to its end. When it is missing or fails, reason says so, naming
// the packages that bring it; output, when given, takes what it printed.
bool RunSystemTool(const QString& tool, const QStringList& arguments, const QString& packages, QString& reason,
    QString* output = nullptr);

// Whether path lies on a file system served through FUSE.
bool IsOnFuse(const QString& path);
