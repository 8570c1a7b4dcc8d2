#include "platform/FileSystem.h"

#include "platform/UserInterface.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <new>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

FileError errorFromErrno(int err)
{
    switch (err) {
    case 0:
        return FileError::None;
    case EACCES:
    case EPERM:
    case EROFS:
        return FileError::AccessDenied;
    case ENOENT:
    case ENOTDIR:
        return FileError::NotFound;
    case EEXIST:
        return FileError::AlreadyExists;
    // The disk, its medium, or the share and the way to its server failed:
    // the folder does not answer, whatever file was asked for.
    case ENOTCONN:
    case EIO:
    case ESTALE:
    case ENOMEDIUM:
    case EREMOTEIO:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ENETRESET:
    case ENONET:
    case ETIMEDOUT:
    case ECONNABORTED:
    case ECONNRESET:
    case ECONNREFUSED:
    case ESHUTDOWN:
    case EPROTO:
    case ECOMM:
    case ENOLINK:
        return FileError::Unreachable;
    default:
        return FileError::Other;
    }
}

FileResult fromErrno(int err)
{
    return fileFailure(err);
}

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// Closes the descriptor however the read ends.
struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
};

FileResult readOpenFile(int fd, QByteArray& contents)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return fromErrno(errno);
    if (S_ISDIR(info.st_mode))
        return {FileError::Other, QStringLiteral("It is a folder.")};
    if (!S_ISREG(info.st_mode))
        return {FileError::Other, QStringLiteral("It is a device or a pipe, not a file.")};
    if (info.st_size > kLargestReadableFile)
        return {FileError::Other, QStringLiteral("It is larger than any file this program reads (1 GB).")};

    // One pass: the size the file has now, and whatever it grows by while
    // it is read, up to the limit.
    QByteArray bytes(qsizetype(info.st_size) + 1, Qt::Uninitialized);
    qsizetype done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (done > kLargestReadableFile)
                return {FileError::Other, QStringLiteral("It is larger than any file this program reads (1 GB).")};
            bytes.resize(std::min<qsizetype>(2 * done + 4096, kLargestReadableFile + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fromErrno(errno);
        }
        if (n == 0)
            break;
        done += n;
    }
    bytes.truncate(done);
    contents = std::move(bytes);
    return {};
}

} // namespace

NamingCalls systemNamingCalls()
{
    return {
        [](const char* from, const char* to) { return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE); },
        [](const char* from, const char* to) { return ::link(from, to); },
        [](const char* from, const char* to) { return ::rename(from, to); },
        [](const char* path) { return ::unlink(path); },
        [](int fd) { return ::fsync(fd); },
        [](int fd, const void* data, size_t size) { return ::write(fd, data, size); },
    };
}

LocalFileSystem::LocalFileSystem(const NamingCalls& naming)
    : m_naming(naming)
{
    const NamingCalls system = systemNamingCalls();
    if (!m_naming.unlink)
        m_naming.unlink = system.unlink;
    if (!m_naming.fsync)
        m_naming.fsync = system.fsync;
    if (!m_naming.write)
        m_naming.write = system.write;
}

FileResult fileFailure(int err)
{
    FileResult result;
    result.error = errorFromErrno(err);
    if (!result.ok()) {
        result.detail = QString::fromLocal8Bit(std::strerror(err));
        result.code = err;
    }
    return result;
}

FileResult LocalFileSystem::readAll(const QString& path, QByteArray& contents)
{
    contents.clear();
    // Opened without blocking, so a pipe with no writer is refused rather
    // than waited on.
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return fromErrno(errno);
    FdCloser closer{fd};
    // A network share may answer with the size a file had when it last
    // looked (sshfs, NFS and CIFS keep sizes a while), and a read stops
    // there, short of what was added since: the size is asked of the share
    // itself through the open file. Where that cannot be asked, fstat below
    // says what it can.
    struct statx fresh {};
    ::statx(fd, "", AT_EMPTY_PATH | AT_STATX_FORCE_SYNC, STATX_SIZE, &fresh);
    try {
        return readOpenFile(fd, contents);
    } catch (const std::bad_alloc&) {
        contents.clear();
        return {FileError::OutOfMemory, QStringLiteral("There is not enough memory to read it.")};
    }
}

FileSystemKind FileSystemKindOf(quint64 magic)
{
    // Each of these fetches a file's attributes from a server, or from the
    // program that serves the mount, and may keep them for a while.
    constexpr quint64 kVirtualBoxSharedFolder = 0x786f4256; // vboxsf, not in linux/magic.h
    switch (magic) {
    case NFS_SUPER_MAGIC:
    case SMB_SUPER_MAGIC:
    case CIFS_SUPER_MAGIC:
    case SMB2_SUPER_MAGIC:
    case FUSE_SUPER_MAGIC: // sshfs, and every other FUSE mount
    case V9FS_MAGIC: // 9P: shared folders of virtual machines and WSL
    case CEPH_SUPER_MAGIC:
    case AFS_SUPER_MAGIC:
    case AFS_FS_MAGIC:
    case CODA_SUPER_MAGIC:
    case kVirtualBoxSharedFolder:
        return FileSystemKind::NetworkOrUserSpace;
    default:
        return FileSystemKind::Local;
    }
}

FileSystemKind FileSystemKindOfMountType(QStringView type)
{
    // A block device is read by this machine's kernel alone, whatever
    // program serves it; every other FUSE mount is served by a program that
    // may fetch a file's size from elsewhere.
    if (type == u"fuseblk")
        return FileSystemKind::Local;
    if (type == u"fuse" || type.startsWith(u"fuse."))
        return FileSystemKind::NetworkOrUserSpace;
    static const QStringView kShares[] = {u"nfs", u"nfs4", u"cifs", u"smb3", u"smbfs", u"9p", u"ceph", u"afs",
        u"coda", u"vboxsf", u"virtiofs"};
    return std::find(std::begin(kShares), std::end(kShares), type) != std::end(kShares)
        ? FileSystemKind::NetworkOrUserSpace
        : FileSystemKind::Local;
}

std::optional<MountLine> ParseMountLine(const QByteArray& line)
{
    // "36 35 98:0 /mnt1 /mnt2 rw,noatime master:1 - ext3 /dev/root rw": the
    // device is the third field; the type follows the lone "-" that ends the
    // optional fields.
    const QList<QByteArray> fields = line.trimmed().split(' ');
    if (fields.size() < 9)
        return std::nullopt;
    const QList<QByteArray> device = fields[2].split(':');
    if (device.size() != 2)
        return std::nullopt;
    bool majorOk = false;
    bool minorOk = false;
    MountLine mount;
    mount.major = device[0].toUInt(&majorOk);
    mount.minor = device[1].toUInt(&minorOk);
    if (!majorOk || !minorOk)
        return std::nullopt;
    for (qsizetype i = 6; i + 1 < fields.size(); ++i) {
        if (fields[i] == "-") {
            if (fields[i + 1].isEmpty())
                return std::nullopt;
            mount.type = QString::fromUtf8(fields[i + 1]);
            return mount;
        }
    }
    return std::nullopt;
}

FileSystemKind FileSystem::fileSystemKind(const QString&)
{
    return FileSystemKind::Local;
}

namespace {

// The mount table's line for a device; nothing where the table cannot be
// read or has none (a btrfs subvolume gives its files a device of its own).
std::optional<MountLine> mountLineOf(quint32 major, quint32 minor)
{
    FILE* table = std::fopen("/proc/self/mountinfo", "re");
    if (!table)
        return std::nullopt;
    std::optional<MountLine> found;
    char* line = nullptr;
    size_t capacity = 0;
    for (ssize_t length; !found && (length = ::getline(&line, &capacity, table)) > 0;) {
        std::optional<MountLine> mount = ParseMountLine(QByteArray(line, qsizetype(length)));
        if (mount && mount->major == major && mount->minor == minor)
            found = std::move(mount);
    }
    std::free(line);
    std::fclose(table);
    return found;
}

} // namespace

FileSystemKind LocalFileSystem::fileSystemKind(const QString& path)
{
    struct statfs info {
    };
    const QByteArray name = encoded(path);
    if (::statfs(name.constData(), &info) != 0)
        return FileSystemKind::NetworkOrUserSpace;
    struct stat file {};
    if (::stat(name.constData(), &file) == 0) {
        if (const std::optional<MountLine> mount = mountLineOf(major(file.st_dev), minor(file.st_dev)))
            return FileSystemKindOfMountType(mount->type);
    }
    return FileSystemKindOf(quint64(info.f_type));
}

FileResult FileSystem::writeWhole(const QString& path, const QByteArray& contents)
{
    const std::unique_ptr<FileWriter> writer = startWrite(path);
    writer->append(contents);
    return writer->commit();
}

namespace {

// The answers of a file system that has no no-replace rename (exFAT or
// NTFS through FUSE, shared folders of virtual machines).
bool lacksNoReplaceRename(int err)
{
    return err == EINVAL || err == ENOSYS || err == EOPNOTSUPP; // ENOTSUP is EOPNOTSUPP here
}

// The answers of a file system that has no hard links.
bool lacksHardLinks(int err)
{
    return err == EPERM || err == ENOSYS || err == EOPNOTSUPP || err == EMLINK;
}

// Flushes a folder's entries. A folder this user may write but not read
// cannot be opened to be flushed, and a file system that cannot flush a
// folder says EINVAL: the file is saved all the same.
FileResult flushFolderEntries(const QByteArray& folder, int (*sync)(int))
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno == EACCES ? FileResult{} : fromErrno(errno);
    FdCloser closer{fd};
    if (sync(fd) != 0 && errno != EINVAL)
        return fromErrno(errno);
    return {};
}

class FailedWriter : public FileWriter {
public:
    explicit FailedWriter(FileResult failure) : m_failure(std::move(failure)) {}
    void append(const char*, qsizetype) override {}
    FileResult status() const override { return m_failure; }
    FileResult finish(bool) override { return m_failure; }
    FileResult commit() override { return m_failure; }
    FileResult commitNew(const QString&) override { return m_failure; }
    void cancel() override {}

private:
    FileResult m_failure;
};

const QString kTemporaryStart = QStringLiteral(".qls-");
const QString kTemporaryEnd = QStringLiteral(".tmp");
constexpr qsizetype kTemporaryUnique = 12;
const QString kProbeStart = QStringLiteral("mytemp-");
const QString kProbeEnd = QStringLiteral(".foo");

// A name of its own, short enough beside any target name, that no other
// writer in the folder can take: created with O_EXCL.
int createTemporaryIn(const QString& folder, const TemporaryNames& names, QByteArray& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray unique = QUuid::createUuid().toRfc4122().toHex().left(kTemporaryUnique);
        name = encoded(joinPath(folder, names.start + QString::fromLatin1(unique) + names.end));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

class LocalFileWriter : public FileWriter {
public:
    LocalFileWriter(int fd, QByteArray temporary, QByteArray target, const NamingCalls& naming)
        : m_fd(fd), m_temporary(std::move(temporary)), m_target(std::move(target)), m_naming(naming)
    {
    }
    ~LocalFileWriter() override { cancel(); }

    void append(const char* data, qsizetype size) override
    {
        if (!m_failure.ok() || m_fd < 0)
            return;
        qsizetype done = 0;
        while (done < size) {
            const ssize_t n = ::write(m_fd, data + done, size_t(size - done));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                m_failure = fromErrno(errno);
                return;
            }
            done += n;
        }
    }

    FileResult status() const override { return m_failure; }

    FileResult finish(bool durable) override
    {
        if (m_fd < 0 || !m_failure.ok())
            return m_failure;
        m_durable = durable;
        // A full disk may only show here, when the data reaches it.
        if (durable && ::fdatasync(m_fd) != 0)
            m_failure = fromErrno(errno);
        if (::close(m_fd) != 0 && m_failure.ok())
            m_failure = fromErrno(errno);
        m_fd = -1;
        return m_failure;
    }

    FileResult commit() override
    {
        if (m_committed)
            return m_failure;
        finish(true);
        if (m_failure.ok() && m_naming.rename(m_temporary.constData(), m_target.constData()) != 0)
            m_failure = fromErrno(errno);
        if (!m_failure.ok()) {
            cancel();
            return m_failure;
        }
        m_committed = true;
        return flushNameIn(m_target);
    }

    FileResult commitNew(const QString& target) override
    {
        if (m_committed)
            return m_failure;
        finish(true);
        if (m_failure.ok()) {
            const QByteArray name = encoded(QFileInfo(target).absoluteFilePath());
            const int err = takeNewName(name);
            if (err == 0) {
                m_committed = true;
                return flushNameIn(name);
            }
            if (err == EEXIST)
                return fromErrno(err);
            m_failure = fromErrno(err);
        }
        cancel();
        return m_failure;
    }

    void cancel() override
    {
        if (m_fd >= 0) {
            ::close(m_fd);
            m_fd = -1;
        }
        FileResult left;
        if (!m_committed && !m_temporary.isEmpty()) {
            // A share that drops keeps the file: it is told, to be taken
            // away once the share answers.
            if (m_naming.unlink(m_temporary.constData()) != 0 && errno != ENOENT) {
                left.temporariesLeft = QStringList { QFile::decodeName(m_temporary) };
                left.temporaryReason = fromErrno(errno).detail;
            }
            m_temporary.clear();
        }
        if (m_failure.ok() && !m_committed)
            m_failure = {FileError::Other, QStringLiteral("The writing was cancelled.")};
        if (!left.temporariesLeft.isEmpty()) {
            m_failure.temporariesLeft = left.temporariesLeft;
            m_failure.temporaryReason = left.temporaryReason;
        }
    }

private:
    // Gives the temporary file the name, only while no file has it: 0, or
    // the errno of the failure (EEXIST when a file has the name).
    int takeNewName(const QByteArray& name)
    {
        const char* temporary = m_temporary.constData();
        if (m_naming.renameNoReplace(temporary, name.constData()) == 0)
            return 0;
        int err = errno;
        if (!lacksNoReplaceRename(err))
            return err;
        // A hard link refuses an existing name just the same.
        if (m_naming.link(temporary, name.constData()) == 0) {
            // The file has its name either way; a temporary name that stays
            // beside it is told, not left unsaid.
            if (m_naming.unlink(temporary) != 0) {
                m_failure.temporariesLeft = QStringList { QFile::decodeName(m_temporary) };
                m_failure.temporaryReason = fromErrno(errno).detail;
            }
            return 0;
        }
        err = errno;
        if (!lacksHardLinks(err))
            return err;
        // Neither: claim the name with a file only one can create, then
        // rename over that claim, which is ours alone.
        const int claim = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (claim < 0)
            return errno;
        ::close(claim);
        if (m_naming.rename(temporary, name.constData()) == 0)
            return 0;
        err = errno;
        ::unlink(name.constData());
        return err;
    }

    // A durable file's new name is flushed with its folder; a batch's
    // files (finished without flushing) wait for the batch to do it once.
    // The file has its name by now: a flush that fails leaves it saved, with
    // the disk's reason why its name may not last.
    FileResult flushNameIn(const QByteArray& path)
    {
        if (!m_durable)
            return m_failure;
        const qsizetype slash = path.lastIndexOf('/');
        const FileResult flushed = flushFolderEntries(
            slash < 0 ? QByteArray(".") : path.left(std::max<qsizetype>(slash, 1)), m_naming.fsync);
        if (!flushed.ok())
            m_failure.notLasting = flushed.detail;
        return m_failure;
    }

    int m_fd;
    QByteArray m_temporary;
    QByteArray m_target;
    NamingCalls m_naming;
    FileResult m_failure;
    bool m_committed = false;
    bool m_durable = true;
};

} // namespace

std::unique_ptr<FileWriter> failedWriter(const FileResult& failure)
{
    return std::make_unique<FailedWriter>(failure);
}

std::unique_ptr<FileWriter> FileSystem::startWriteNamed(const QString& path, const TemporaryNames&)
{
    return startWrite(path);
}

std::unique_ptr<FileWriter> LocalFileSystem::startWrite(const QString& path)
{
    return LocalFileSystem::startWriteNamed(path, { kTemporaryStart, kTemporaryEnd });
}

std::unique_ptr<FileWriter> LocalFileSystem::startWriteNamed(const QString& path, const TemporaryNames& names)
{
    QFileInfo info(path);
    if (info.exists() && info.isDir())
        return failedWriter({FileError::Other, QStringLiteral("It is a folder.")});
    if (info.exists() && !info.isWritable())
        return failedWriter({FileError::AccessDenied, QStringLiteral("The file is read-only.")});
    // A link stays a link: the file it points to is the one replaced.
    QString target = path;
    if (info.isSymLink()) {
        const QString resolved = info.canonicalFilePath();
        if (!resolved.isEmpty()) {
            target = resolved;
            info = QFileInfo(target);
        }
    }
    const QString folder = info.absolutePath();
    if (::access(encoded(folder).constData(), W_OK) != 0)
        return failedWriter(fromErrno(errno));

    QByteArray temporary;
    const int fd = createTemporaryIn(folder, names, temporary);
    if (fd < 0)
        return failedWriter(fromErrno(errno));
    // The new file keeps the permissions of the one it replaces.
    struct stat old {};
    if (::stat(encoded(target).constData(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);
    return std::make_unique<LocalFileWriter>(fd, temporary, encoded(target), m_naming);
}

FileResult LocalFileSystem::flushFolder(const QString& folder)
{
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return fromErrno(errno);
    FdCloser closer{fd};
    if (::syncfs(fd) != 0)
        return fromErrno(errno);
    return {};
}

FileResult LocalFileSystem::flushNames(const QString& folder)
{
    return flushFolderEntries(encoded(folder), m_naming.fsync);
}

namespace {

FileStamp stampOf(const struct stat& info)
{
    const auto nanoseconds = [](const timespec& time) { return qint64(time.tv_sec) * 1000000000 + time.tv_nsec; };
    return FileStamp{quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size), nanoseconds(info.st_mtim),
        nanoseconds(info.st_ctim)};
}

} // namespace

FileResult LocalFileSystem::createExclusive(const QString& path, const QByteArray& contents)
{
    const QByteArray name = encoded(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return fromErrno(errno);
    FileResult written;
    qsizetype done = 0;
    while (done < contents.size()) {
        const ssize_t n = m_naming.write(fd, contents.constData() + done, size_t(contents.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            written = fromErrno(errno);
            break;
        }
        done += n;
    }
    // The file as this call leaves it: on a slow share, by the time its
    // bytes fail, another copy may have taken the still-empty file over as
    // left by a copy that stopped, and made its own under the name.
    struct stat made {};
    const bool known = ::fstat(fd, &made) == 0;
    if (::close(fd) != 0 && written.ok())
        written = fromErrno(errno);
    if (!written.ok() && known) {
        struct stat now {};
        if (::lstat(name.constData(), &now) == 0 && stampOf(now) == stampOf(made))
            ::unlink(name.constData());
    }
    return written;
}

FileResult LocalFileSystem::stamp(const QString& path, FileStamp& stamp)
{
    struct stat info {};
    if (::lstat(encoded(path).constData(), &info) != 0)
        return fromErrno(errno);
    stamp = stampOf(info);
    return {};
}

FileResult FileSystem::namesIn(const QString&, QStringList& names)
{
    names.clear();
    return {};
}

FileResult LocalFileSystem::namesIn(const QString& folder, QStringList& names)
{
    names.clear();
    DIR* listing = ::opendir(encoded(folder).constData());
    if (!listing)
        return fromErrno(errno);
    errno = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names << QFile::decodeName(name);
    }
    const int err = errno;
    ::closedir(listing);
    return err == 0 ? FileResult {} : fromErrno(err);
}

FileResult LocalFileSystem::remove(const QString& path)
{
    if (::unlink(encoded(path).constData()) != 0)
        return fromErrno(errno);
    return {};
}

FileResult LocalFileSystem::makeFolder(const QString& path)
{
    if (::mkdir(encoded(path).constData(), 0755) != 0)
        return fromErrno(errno);
    return {};
}

FileResult LocalFileSystem::rename(const QString& from, const QString& to)
{
    if (::rename(encoded(from).constData(), encoded(to).constData()) != 0)
        return fromErrno(errno);
    return {};
}

bool LocalFileSystem::exists(const QString& path)
{
    return QFileInfo::exists(path);
}

bool LocalFileSystem::isFolder(const QString& path)
{
    return QFileInfo(path).isDir();
}

QString LocalFileSystem::resolvedPath(const QString& path)
{
    const QFileInfo info(path);
    if (const QString file = info.canonicalFilePath(); !file.isEmpty())
        return file;
    if (const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath(); !folder.isEmpty())
        return joinPath(folder, info.fileName());
    return QDir::cleanPath(info.absoluteFilePath());
}

bool LocalFileSystem::sameFile(const QString& a, const QString& b)
{
    if (resolvedPath(a) == resolvedPath(b))
        return true;
    // A second name of the file, or its folder bound to another place too.
    struct stat first {};
    struct stat second {};
    return ::stat(encoded(a).constData(), &first) == 0 && ::stat(encoded(b).constData(), &second) == 0
        && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

FileResult probeFolderWritable(FileSystem& files, const QString& folder)
{
    // No folder is no folder: never fall back to the working directory.
    if (folder.isEmpty())
        return {FileError::NotFound, QStringLiteral("no folder given")};
    const QString name = kProbeStart + QUuid::createUuid().toString(QUuid::Id128) + kProbeEnd;
    const QString probe = joinPath(folder, name);
    FileResult created = files.createExclusive(probe, QByteArray());
    if (!created.ok())
        return created;
    return files.remove(probe);
}

bool IsNameBetween(const QString& name, const QString& start, const QString& end)
{
    return name.size() > start.size() + end.size() && name.startsWith(start, Qt::CaseInsensitive)
        && name.endsWith(end, Qt::CaseInsensitive);
}

bool TemporaryNames::holds(QStringView name) const
{
    if (name.size() != start.size() + kTemporaryUnique + end.size() || !name.startsWith(start) || !name.endsWith(end))
        return false;
    const QStringView unique = name.sliced(start.size(), kTemporaryUnique);
    return std::all_of(
        unique.begin(), unique.end(), [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); });
}

bool IsTemporaryFileName(const QString& name)
{
    return IsNameBetween(name, kTemporaryStart, kTemporaryEnd) || IsNameBetween(name, kProbeStart, kProbeEnd);
}

QString SorryText(FileError error, const QString& rest)
{
    return (error == FileError::AccessDenied ? QStringLiteral("Sorry1 - ") : QStringLiteral("Sorry3 - ")) + rest;
}

QString WithReason(const QString& message, const FileResult& failure)
{
    if (failure.detail.isEmpty())
        return message;
    const bool stop = failure.detail.endsWith(QLatin1Char('.'));
    return message + QStringLiteral("\n\n") + failure.detail + (stop ? QString() : QStringLiteral("."));
}

QString SavedWarningText(const FileResult& saved, bool run)
{
    const auto sentence
        = [](const QString& text) { return text.endsWith(QLatin1Char('.')) ? text : text + QLatin1Char('.'); };
    QStringList paragraphs;
    if (!saved.notLasting.isEmpty()) {
        paragraphs << sentence((run ? QStringLiteral("The disk reported an error while making them last: %1")
                                    : QStringLiteral("The disk reported an error while making it last: %1"))
                                   .arg(saved.notLasting));
    }
    const QStringList& left = saved.temporariesLeft;
    if (left.size() == 1) {
        paragraphs << sentence((run ? QStringLiteral("The temporary file %1 could not be removed: %2")
                                    : QStringLiteral("Its temporary file %1 could not be removed: %2"))
                                   .arg(left.front(), saved.temporaryReason));
    } else if (left.size() > 1) {
        paragraphs << sentence(QStringLiteral("%1 temporary files could not be removed, among them %2: %3")
                                   .arg(left.size())
                                   .arg(left.front(), saved.temporaryReason));
    }
    return paragraphs.join(QStringLiteral("\n\n"));
}

void TellSaved(UserInterface& ui, const QString& path, const FileResult& saved, const QString& usual)
{
    if (!saved.hasWarning()) {
        if (!usual.isEmpty())
            ui.message(usual);
        return;
    }
    ui.message(QStringLiteral("The file is saved as %1.\n\n").arg(path) + SavedWarningText(saved), MessageButtons::Ok,
        MessageIcon::Warning);
}

QString folderOf(const QString& path)
{
    const qsizetype at = path.lastIndexOf(QLatin1Char('/'));
    return at < 0 ? QString() : path.left(at);
}

QString fileNameOf(const QString& path)
{
    const qsizetype at = path.lastIndexOf(QLatin1Char('/'));
    return at < 0 ? path : path.mid(at + 1);
}

QString joinPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

FileIdentity identityOf(const QByteArray& contents)
{
    // Fast enough to hash a report of hundreds of megabytes at each save.
    return {contents.size(), QCryptographicHash::hash(contents, QCryptographicHash::Blake2b_256)};
}

FileResult readIdentity(FileSystem& files, const QString& path, FileIdentity& identity)
{
    QByteArray contents;
    const FileResult read = files.readAll(path, contents);
    if (read.ok())
        identity = identityOf(contents);
    return read;
}
