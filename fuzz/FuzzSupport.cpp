/*
 * Implements the shared fuzz pieces: a failure report that aborts, a message answerer that records
 * texts, and a file system kept in a map from path to bytes. Every write through the file system
 * ends in put, which stores the bytes and gives the path a fresh inode number, so a rewritten file
 * looks like a new file to stamp; rename carries the inode along with the bytes. FuzzInput hands
 * out leading bytes one at a time.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>

void fuzzFailure(const char* file, int line, const char* what, const QString& detail)
{
    // Prints the check's place, condition and detail, flushes, then aborts so the run ends with a
    // finding.
    std::fprintf(stderr, "\n%s:%d: behaviour check failed: %s\n%s\n", file, line, what, detail.toUtf8().constData());
    std::fflush(stderr);
    std::abort();
}

Answer FuzzUi::message(const QString& text, MessageButtons buttons, MessageIcon)
{
    texts.append(text);
    // Messages with only an Ok button are answered Ok; any question gets the configured answer.
    return buttons == MessageButtons::Ok ? Answer::Ok : answer;
}

FileResult MemoryFileSystem::readAll(const QString& path, QByteArray& contents)
{
    const auto found = files.find(path);
    if (found == files.end())
        return { FileError::NotFound, QStringLiteral("No such file or directory") };
    contents = found->second;
    return {};
}

namespace {

// Buffers appended bytes; nothing reaches the map until commit or commitNew, and cancel discards
// the buffer.
class MemoryWriter : public FileWriter
{
public:
    MemoryWriter(MemoryFileSystem& files, QString path)
        : m_files(files)
        , m_path(std::move(path))
    {
    }
    void append(const char* data, qsizetype size) override { m_bytes.append(data, size); }
    FileResult status() const override { return {}; }
    FileResult finish(bool) override { return {}; }
    FileResult commit() override
    {
        m_files.put(m_path, m_bytes);
        return {};
    }
    FileResult commitNew(const QString& target) override
    {
        // Fails with AlreadyExists rather than replace a file at target.
        if (m_files.exists(target))
            return { FileError::AlreadyExists, QStringLiteral("File exists") };
        m_files.put(target, m_bytes);
        return {};
    }
    void cancel() override { m_bytes.clear(); }

private:
    MemoryFileSystem& m_files;
    QString m_path;
    QByteArray m_bytes;
};

} // namespace

std::unique_ptr<FileWriter> MemoryFileSystem::startWrite(const QString& path)
{
    return std::make_unique<MemoryWriter>(*this, path);
}

FileResult MemoryFileSystem::createExclusive(const QString& path, const QByteArray& contents)
{
    if (exists(path))
        return { FileError::AlreadyExists, QStringLiteral("File exists") };
    put(path, contents);
    return {};
}

FileResult MemoryFileSystem::remove(const QString& path)
{
    if (files.erase(path) == 0)
        return { FileError::NotFound, QStringLiteral("No such file or directory") };
    return {};
}

FileResult MemoryFileSystem::makeFolder(const QString&)
{
    return {};
}

FileResult MemoryFileSystem::rename(const QString& from, const QString& to)
{
    const auto found = files.find(from);
    if (found == files.end())
        return { FileError::NotFound, QStringLiteral("No such file or directory") };
    files[to] = found->second;
    files.erase(from);
    // The inode moves with the bytes, so the renamed file stays the same file to stamp.
    m_inodes[to] = m_inodes[from];
    m_inodes.erase(from);
    return {};
}

FileResult MemoryFileSystem::namesIn(const QString& folder, QStringList& names)
{
    names.clear();
    for (const auto& [path, bytes] : files) {
        if (folderOf(path) == folder)
            names << fileNameOf(path);
    }
    return {};
}

FileResult MemoryFileSystem::stamp(const QString& path, FileStamp& stamp)
{
    const auto found = files.find(path);
    if (found == files.end())
        return { FileError::NotFound, QStringLiteral("No such file or directory") };
    // Other stamp fields stay at their defaults; only inode and size are filled.
    stamp = {};
    stamp.inode = m_inodes[path];
    stamp.size = found->second.size();
    return {};
}

void MemoryFileSystem::put(const QString& path, const QByteArray& bytes)
{
    files[path] = bytes;
    // The counter starts at 0, so the first file gets inode 1 and every later put a higher number.
    m_inodes[path] = ++m_lastInode;
}

quint8 FuzzInput::takeByte()
{
    // Past the end it returns 0 without advancing, so a short input steers with zeros.
    return m_pos < m_bytes.size() ? quint8(m_bytes.at(m_pos++)) : 0;
}
