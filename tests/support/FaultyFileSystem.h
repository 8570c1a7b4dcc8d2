#pragma once

#include "platform/FileSystem.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

// The real file system, except that chosen operations on chosen paths fail
// with a chosen kind. Tests run as root, where permissions deny nothing.
// Faults may be chosen while another thread works through it.
class FaultyFileSystem : public LocalFileSystem {
public:
    enum class Op { Read, Write, Create, Remove, MakeFolder, Rename, FlushNames, Stamp };

    FaultyFileSystem() = default;
    // The system calls of naming a file and flushing its folder as played.
    explicit FaultyFileSystem(const NamingCalls& naming)
        : LocalFileSystem(naming)
    {
    }

    // Every op on a path that starts with prefix fails with error.
    void fail(Op op, const QString& prefix, FileError error) { fail(op, prefix, {error, QStringLiteral("injected")}); }
    // The same with the system's reason, e.g. fileFailure(ENOSPC).
    void fail(Op op, const QString& prefix, const FileResult& failure)
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        m_faults[{op, prefix}] = failure;
    }
    // Every op of every kind on the paths prefix starts, as a folder on a
    // share that has dropped answers: e.g. fileFailure(ENOTCONN).
    void failEvery(const QString& prefix, const FileResult& failure)
    {
        for (const Op op : {Op::Read, Op::Write, Op::Create, Op::Remove, Op::MakeFolder, Op::Rename, Op::FlushNames,
                 Op::Stamp})
            fail(op, prefix, failure);
    }
    // Only op on path itself fails, not on the paths it starts.
    void failOnly(Op op, const QString& path, FileError error)
    {
        failOnly(op, path, {error, QStringLiteral("injected")});
    }
    void failOnly(Op op, const QString& path, const FileResult& failure)
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        m_exactFaults[{op, path}] = failure;
    }
    // Every path is reported to be on a file system of that kind, as a
    // network share is (NetworkOrUserSpace), whatever disk holds it.
    void reportKind(FileSystemKind kind)
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        m_kind = kind;
    }
    void clear()
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        m_faults.clear();
        m_exactFaults.clear();
    }
    // Runs action once, right before the nth call of op on path itself from
    // now on: a share that drops at a chosen moment.
    void beforeCall(Op op, const QString& path, std::function<void()> action, int nth = 1)
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        m_before[{ op, path }] = { nth, std::move(action) };
    }

    FileResult readAll(const QString& path, QByteArray& contents) override;
    std::unique_ptr<FileWriter> startWrite(const QString& path) override;
    std::unique_ptr<FileWriter> startWriteNamed(const QString& path, const TemporaryNames& names) override;
    FileResult createExclusive(const QString& path, const QByteArray& contents) override;
    FileResult remove(const QString& path) override;
    FileResult makeFolder(const QString& path) override;
    FileResult rename(const QString& from, const QString& to) override;
    FileResult flushNames(const QString& folder) override;
    FileResult stamp(const QString& path, FileStamp& stamp) override;
    FileSystemKind fileSystemKind(const QString& path) override;

private:
    FileResult faultFor(Op op, const QString& path);
    mutable std::mutex m_mutex;
    std::map<std::pair<Op, QString>, FileResult> m_faults;
    std::map<std::pair<Op, QString>, FileResult> m_exactFaults;
    std::map<std::pair<Op, QString>, std::pair<int, std::function<void()>>> m_before;
    std::optional<FileSystemKind> m_kind;
};

// Makes an empty file at path last written ago before now, as a write that
// an earlier run left: false when it cannot.
inline bool MakeFileWrittenAgo(const QString& path, std::chrono::seconds ago)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly)
        && file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-ago.count()), QFileDevice::FileModificationTime);
}

// A share's folder whose mount goes and comes back, played on the local
// disk: while dropped, the files are aside (onShare()) and the folder's
// name holds an empty folder of its own, as the mount point beneath a share
// shows, or nothing at all; once the share answers, that folder goes aside
// with whatever was written into it, and the share's files are back.
class DroppingFolder
{
public:
    explicit DroppingFolder(QString folder)
        : m_folder(std::move(folder))
    {
    }
    QString onShare() const { return m_folder + QStringLiteral("-share"); }
    QString beneath() const { return m_folder + QStringLiteral("-beneath"); }
    bool drop(bool emptyFolderBeneath = true) const
    {
        return QDir().rename(m_folder, onShare()) && (!emptyFolderBeneath || QDir().mkdir(m_folder));
    }
    bool answer() const
    {
        return (!QDir(m_folder).exists() || QDir().rename(m_folder, beneath())) && QDir().rename(onShare(), m_folder);
    }

private:
    QString m_folder;
};
