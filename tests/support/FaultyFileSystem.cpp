/*
 * Each overridden operation asks faultFor whether a failure was chosen for its op and path and, if
 * so, returns it instead of calling LocalFileSystem; the write starters wrap it in a failed
 * writer, as they return no FileResult. faultFor first runs a hook armed by beforeCall, then looks
 * for an exact fault, then for a prefix fault.
 */
#include "support/FaultyFileSystem.h"

FileResult FaultyFileSystem::faultFor(Op op, const QString& path)
{
    std::function<void()> before;
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        // The count goes down on each call of this op on this exact path, and the hook fires when
        // it reaches zero: armed with nth 3, the first two calls leave 2 and 1, and the third runs
        // it.
        if (const auto hook = m_before.find({ op, path }); hook != m_before.end() && --hook->second.first == 0) {
            before = std::move(hook->second.second);
            m_before.erase(hook);
        }
    }
    // Run outside the lock: the action may itself call fail or beforeCall, which take the same
    // non-recursive mutex.
    if (before)
        before();
    const std::lock_guard<std::mutex> hold(m_mutex);
    if (const auto exact = m_exactFaults.find({op, path}); exact != m_exactFaults.end())
        return exact->second;
    // Prefixes of one op come in QString order, so where both /a and /a/b match a path, the
    // shorter /a wins.
    for (const auto& [key, failure] : m_faults) {
        if (key.first == op && path.startsWith(key.second))
            return failure;
    }
    return {};
}

#define QLS_INJECT(op, path)                                                                                           \
    if (const FileResult failure = faultFor(op, path); !failure.ok())                                                 \
        return failure;

FileResult FaultyFileSystem::readAll(const QString& path, QByteArray& contents)
{
    QLS_INJECT(Op::Read, path)
    return LocalFileSystem::readAll(path, contents);
}

std::unique_ptr<FileWriter> FaultyFileSystem::startWrite(const QString& path)
{
    if (const FileResult failure = faultFor(Op::Write, path); !failure.ok())
        return failedWriter(failure);
    return LocalFileSystem::startWrite(path);
}

std::unique_ptr<FileWriter> FaultyFileSystem::startWriteNamed(const QString& path, const TemporaryNames& names)
{
    if (const FileResult failure = faultFor(Op::Write, path); !failure.ok())
        return failedWriter(failure);
    return LocalFileSystem::startWriteNamed(path, names);
}

FileResult FaultyFileSystem::createExclusive(const QString& path, const QByteArray& contents)
{
    QLS_INJECT(Op::Create, path)
    return LocalFileSystem::createExclusive(path, contents);
}

FileResult FaultyFileSystem::remove(const QString& path)
{
    QLS_INJECT(Op::Remove, path)
    return LocalFileSystem::remove(path);
}

FileResult FaultyFileSystem::makeFolder(const QString& path)
{
    QLS_INJECT(Op::MakeFolder, path)
    return LocalFileSystem::makeFolder(path);
}

FileResult FaultyFileSystem::rename(const QString& from, const QString& to)
{
    // Only the source path is matched; a fault chosen for the destination does not apply.
    QLS_INJECT(Op::Rename, from)
    return LocalFileSystem::rename(from, to);
}

FileResult FaultyFileSystem::flushNames(const QString& folder)
{
    QLS_INJECT(Op::FlushNames, folder)
    return LocalFileSystem::flushNames(folder);
}

FileResult FaultyFileSystem::stamp(const QString& path, FileStamp& stamp)
{
    QLS_INJECT(Op::Stamp, path)
    return LocalFileSystem::stamp(path, stamp);
}

FileSystemKind FaultyFileSystem::fileSystemKind(const QString& path)
{
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        if (m_kind)
            return *m_kind;
    }
    return LocalFileSystem::fileSystemKind(path);
}
