/*
 * Tests the local file layer against real folders: whole-file writes and reads, streamed writes
 * that take the target's name only when committed, exclusive creation, folder probing, the mapping
 * of system error numbers to kinds and texts, temporary-file naming, and telling local disks from
 * network or user-space file systems. Most tests use the LocalFiles fixture, a fresh temporary
 * folder with a default LocalFileSystem. Tests that need a call to fail build the layer with
 * playedNaming() and set the shared played answers, and sometimes playedWhileWriting, before the
 * call, then clear them so later layers meet no played failures. Tests on a tiny or exFAT mount
 * skip themselves when the mount cannot be made.
 */
#include "platform/FileSystem.h"
#include "support/ExfatDisk.h"
#include "support/PlayedCalls.h"
#include "support/ScriptedUi.h"
#include "support/ShortSequences.h"
#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>
#include <sys/stat.h>

namespace {

// Reads a file with QFile directly, not through the layer under test, so a check does not lean on
// the code it checks. A file that cannot be opened reads as "(missing)", and the tests compare
// against that text to show a file is gone.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Each test gets its own temporary folder, which QTemporaryDir deletes with its contents when the
// fixture is destroyed, and a LocalFileSystem built with no arguments.
class LocalFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    LocalFileSystem files;
    QString path(const QString& name) const { return dir.filePath(name); }
    // Lists plain files, hidden ones included, so temporary files whose names start with a dot are
    // counted. Subfolders are left out.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

// Saving twice over one name must leave the second contents and exactly one entry in the folder,
// so whatever the layer writes through on the way must be gone afterwards.
TEST_F(LocalFiles, WriteWholeReplacesTheFileAndLeavesNoTemporary)
{
    ASSERT_TRUE(files.writeWhole(path(QStringLiteral("a.txt")), "first").ok());
    ASSERT_TRUE(files.writeWhole(path(QStringLiteral("a.txt")), "second").ok());
    QByteArray read;
    ASSERT_TRUE(files.readAll(path(QStringLiteral("a.txt")), read).ok());
    EXPECT_EQ(read, QByteArray("second"));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("a.txt")});
}

// A name of 255 bytes leaves no room for a suffix on a temporary file: the
// file must still be saved over, again and again.
TEST_F(LocalFiles, ALongNameCanBeSavedOver)
{
    // The name is bytes - 4 letters plus ".txt", so it is exactly that many bytes long. For 255
    // that is 251 'n' plus 4, the usual largest name a file system allows. 249 leaves 6 bytes
    // spare.
    for (int bytes : {249, 255}) {
        const QString name = QString(bytes - 4, QLatin1Char('n')) + QStringLiteral(".txt");
        ASSERT_TRUE(files.writeWhole(path(name), "first").ok()) << bytes;
        const FileResult again = files.writeWhole(path(name), "second");
        // The detail is printed on failure because it holds the system's reason.
        ASSERT_TRUE(again.ok()) << bytes << again.detail.toStdString();
        QByteArray read;
        ASSERT_TRUE(files.readAll(path(name), read).ok());
        EXPECT_EQ(read, QByteArray("second"));
        // Two bytes of UTF-8 a character: the limit is in bytes.
        const QString wide = QString(bytes / 2 - 2, QChar(0x00E9)) + QStringLiteral(".txt");
        EXPECT_TRUE(files.writeWhole(path(wide), "x").ok()) << bytes;
        EXPECT_TRUE(files.writeWhole(path(wide), "y").ok()) << bytes;
        // Both names are removed so that the empty folder checked after the loop shows that no
        // save, repeated or not, left a temporary behind.
        ASSERT_TRUE(files.remove(path(name)).ok());
        ASSERT_TRUE(files.remove(path(wide)).ok());
    }
    EXPECT_TRUE(entries().isEmpty()) << entries().join(QLatin1Char(' ')).toStdString();
}

// A writer from startWrite gathers appended bytes away from the target. Until commit() a read of
// the target still gives the old contents, and after it the new ones.
TEST_F(LocalFiles, AStreamedWriteIsTheTargetOnlyOnceCommitted)
{
    ASSERT_TRUE(files.writeWhole(path(QStringLiteral("a.A01")), "old").ok());
    {
        const auto writer = files.startWrite(path(QStringLiteral("a.A01")));
        writer->append("new ");
        writer->append(QByteArray("content"));
        QByteArray read;
        // The results of these reads are not checked; the comparison of read that follows carries
        // the test.
        files.readAll(path(QStringLiteral("a.A01")), read);
        EXPECT_EQ(read, QByteArray("old"));
        ASSERT_TRUE(writer->commit().ok());
        files.readAll(path(QStringLiteral("a.A01")), read);
        EXPECT_EQ(read, QByteArray("new content"));
    }
    {
        // Dropped without commit: the target stays, nothing else is left.
        const auto writer = files.startWrite(path(QStringLiteral("a.A01")));
        // The writer goes out of scope at the closing brace without commit(). Its destruction must
        // discard the pending bytes and their file, which the listing below checks.
        writer->append("lost");
    }
    QByteArray read;
    files.readAll(path(QStringLiteral("a.A01")), read);
    EXPECT_EQ(read, QByteArray("new content"));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("a.A01")});
}

// Three writers finish(false) with their bytes still under temporary names. One flushFolder of the
// shared folder follows, then each commit() moves a file to its name. The test fixes this order
// for a batch.
TEST_F(LocalFiles, ABatchIsFlushedOnceAndThenRenamed)
{
    std::vector<std::unique_ptr<FileWriter>> batch;
    for (int i = 0; i < 3; ++i) {
        batch.push_back(files.startWrite(path(QStringLiteral("%1.pdf").arg(i))));
        batch.back()->append(QByteArray::number(i));
        ASSERT_TRUE(batch.back()->finish(false).ok());
    }
    // Three entries, yet no target name exists yet: all three are the writers' temporary files.
    EXPECT_EQ(entries().size(), 3); // temporary files only
    EXPECT_FALSE(files.exists(path(QStringLiteral("0.pdf"))));
    ASSERT_TRUE(files.flushFolder(dir.path()).ok());
    for (auto& writer : batch)
        ASSERT_TRUE(writer->commit().ok());
    // After the commits the folder holds exactly the three targets, so no temporary outlived its
    // commit.
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("0.pdf"), QStringLiteral("1.pdf"), QStringLiteral("2.pdf")}));
}

// The mode is changed to 0640 between the two saves. The second save must not fall back to a new
// file's default mode.
TEST_F(LocalFiles, AReplacedFileKeepsItsPermissions)
{
    const QString target = path(QStringLiteral("mode.txt"));
    ASSERT_TRUE(files.writeWhole(target, "a").ok());
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    ASSERT_TRUE(files.writeWhole(target, "b").ok());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &info), 0);
    // Masking with 0777 keeps only the permission bits of st_mode and drops the file-type bits.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// The disk itself runs full: the old files stay byte for byte, no part of
// a file and no temporary file is left, and the reason is the system's.
TEST(FullDisk, AWriteThatDoesNotFitLeavesTheOldFileWhole)
{
    // A disk of 256 * 1024 = 262144 bytes. Where it cannot be mounted, the test skips and prints
    // why.
    SmallDisk disk(256 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << disk.reason().toStdString();
    const QByteArray oldSmall(700, 's');
    const QByteArray oldLarge(60 * 1024, 'l');
    ASSERT_TRUE(SmallDisk::put(disk.filePath(QStringLiteral("small.vkrd")), oldSmall));
    ASSERT_TRUE(SmallDisk::put(disk.filePath(QStringLiteral("large.A01")), oldLarge));
    // The old files go on before the disk is filled, so only the new writes meet a full disk. The
    // listing at the end expects a file named filler beside them.
    ASSERT_TRUE(disk.fill());

    LocalFileSystem files;
    // Under and over the size a save file would have buffered.
    const struct {
        const char* name;
        QByteArray contents;
        QByteArray old;
    } cases[] = {
        {"small.vkrd", QByteArray(7 * 1024, 'S'), oldSmall},
        {"large.A01", QByteArray(400 * 1024, 'L'), oldLarge},
    };
    for (const auto& c : cases) {
        const QString target = disk.filePath(QString::fromLatin1(c.name));
        const FileResult r = files.writeWhole(target, c.contents);
        EXPECT_FALSE(r.ok()) << c.name;
        // The detail must be the system's own text for the error, not a message of the layer's
        // making.
        EXPECT_EQ(r.detail, QStringLiteral("No space left on device")) << c.name;
        QByteArray read;
        ASSERT_TRUE(files.readAll(target, read).ok());
        // EXPECT_TRUE is used here rather than EXPECT_EQ, so that a failure prints only the size
        // and not up to 60 KiB of bytes.
        EXPECT_TRUE(read == c.old) << c.name << " now holds " << read.size() << " bytes";
    }
    // Exactly these three names must remain: no half-written new file and no temporary file.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("filler"), QStringLiteral("large.A01"), QStringLiteral("small.vkrd")}));
}

// A missing parent folder counts as NotFound, the same kind as a missing file.
TEST_F(LocalFiles, WriteIntoAMissingFolderIsNotFound)
{
    const FileResult r = files.writeWhole(path(QStringLiteral("none/a.txt")), "x");
    EXPECT_EQ(r.error, FileError::NotFound);
}

TEST_F(LocalFiles, WriteOverAFolderFailsAndKeepsIt)
{
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    // Writing over a folder must fail, and the check that follows requires that the folder is not
    // removed to make room.
    EXPECT_FALSE(files.writeWhole(path(QStringLiteral("sub")), "x").ok());
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("sub"))).isDir());
}

TEST_F(LocalFiles, ReadKinds)
{
    QByteArray read;
    EXPECT_EQ(files.readAll(path(QStringLiteral("missing")), read).error, FileError::NotFound);
    // A folder only has to fail here. Its kind, Other, is checked in the next test.
    EXPECT_FALSE(files.readAll(dir.path(), read).ok());
}

// Not one of these may be read, nor waited on: a pipe with no writer would
// block, a device never ends.
TEST_F(LocalFiles, ReadRefusesWhatIsNotARegularFile)
{
    // The pipe is made with no writer. Opening it for reading would block, so the layer has to
    // refuse it before opening it.
    const QString fifo = path(QStringLiteral("pipe.vkrd"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& notAFile : {QStringLiteral("/dev/zero"), fifo, dir.path()}) {
        // The buffer starts non-empty so the test can show that a refused read leaves it empty
        // rather than keeping old bytes.
        QByteArray read("left over");
        const FileResult r = files.readAll(notAFile, read);
        EXPECT_EQ(r.error, FileError::Other) << notAFile.toStdString();
        EXPECT_FALSE(r.detail.isEmpty()) << notAFile.toStdString();
        EXPECT_TRUE(read.isEmpty()) << notAFile.toStdString();
    }
}

TEST_F(LocalFiles, ReadRefusesAFileLargerThanTheLimitUnread)
{
    QFile big(path(QStringLiteral("big.vkrd")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // resize extends the file without writing its bytes, so a file one byte over
    // kLargestReadableFile costs almost no disk space. The layer must refuse it by its size,
    // before reading anything.
    ASSERT_TRUE(big.resize(kLargestReadableFile + 1)); // sparse: takes no disk
    big.close();
    QByteArray read;
    const FileResult r = files.readAll(big.fileName(), read);
    EXPECT_EQ(r.error, FileError::Other);
    // The refusal's detail must name the limit in words.
    EXPECT_TRUE(r.detail.contains(QStringLiteral("1 GB")));
    EXPECT_TRUE(read.isEmpty());
}

TEST_F(LocalFiles, ReadTakesTheWholeFile)
{
    QByteArray bytes;
    // char(i * 7) cycles through all 256 byte values, zero included, because 7 and 256 share no
    // factor. A read that stopped at a zero byte or converted the bytes as text would therefore
    // show here.
    for (int i = 0; i < 200000; ++i)
        bytes.append(char(i * 7));
    ASSERT_TRUE(files.writeWhole(path(QStringLiteral("a.bin")), bytes).ok());
    QByteArray read;
    ASSERT_TRUE(files.readAll(path(QStringLiteral("a.bin")), read).ok());
    EXPECT_EQ(read, bytes);
    ASSERT_TRUE(files.writeWhole(path(QStringLiteral("empty")), QByteArray()).ok());
    // read still holds 200000 bytes from the read before, so an empty result proves that readAll
    // replaces the buffer rather than appending to it.
    ASSERT_TRUE(files.readAll(path(QStringLiteral("empty")), read).ok());
    EXPECT_TRUE(read.isEmpty());
}

TEST(FileFailures, CarryTheSystemsReason)
{
    // fileFailure turns an errno into a FileResult. A full disk is not given a kind of its own.
    const FileResult full = fileFailure(ENOSPC);
    EXPECT_EQ(full.error, FileError::Other);
    EXPECT_EQ(fileFailure(EACCES).error, FileError::AccessDenied);
    // WithReason puts a blank line between the message and the detail and ends the detail with a
    // full stop. "No space left on device" gains one, while a detail that already ends with a full
    // stop, like "It is a folder.", gets no second one. An empty detail leaves the message
    // unchanged.
    EXPECT_EQ(WithReason(QStringLiteral("Failed to save document."), full),
              QStringLiteral("Failed to save document.\n\nNo space left on device."));
    EXPECT_EQ(WithReason(QStringLiteral("Failed."), FileResult{FileError::Other, QStringLiteral("It is a folder.")}),
              QStringLiteral("Failed.\n\nIt is a folder."));
    EXPECT_EQ(WithReason(QStringLiteral("Failed."), FileResult{FileError::Other, QString()}), QStringLiteral("Failed."));
}

// A disk or share that does not answer is a kind of its own: what is in the
// folder cannot be known. The kinds the messages depend on stay as they were.
TEST(FileFailures, AFolderThatDoesNotAnswerIsUnreachable)
{
    // Each errno must map to its kind, keep the number in code, and carry the system's text in
    // detail. The last three rows show that a full disk, an exceeded quota and a busy resource all
    // stay Other.
    const struct {
        int err;
        FileError kind;
    } cases[] = {
        {ENOTCONN, FileError::Unreachable},
        {EIO, FileError::Unreachable},
        {ESTALE, FileError::Unreachable},
        {EHOSTDOWN, FileError::Unreachable},
        {EHOSTUNREACH, FileError::Unreachable},
        {ENETDOWN, FileError::Unreachable},
        {ENETUNREACH, FileError::Unreachable},
        {ETIMEDOUT, FileError::Unreachable},
        {ECONNABORTED, FileError::Unreachable},
        {ECONNRESET, FileError::Unreachable},
        {ENOLINK, FileError::Unreachable},
        {ENOMEDIUM, FileError::Unreachable},
        {ECONNREFUSED, FileError::Unreachable},
        {EREMOTEIO, FileError::Unreachable},
        {ESHUTDOWN, FileError::Unreachable},
        {EPROTO, FileError::Unreachable},
        {ECOMM, FileError::Unreachable},
        {ENETRESET, FileError::Unreachable},
        {ENONET, FileError::Unreachable},
        {EACCES, FileError::AccessDenied},
        {EPERM, FileError::AccessDenied},
        {EROFS, FileError::AccessDenied},
        {ENOENT, FileError::NotFound},
        {ENOTDIR, FileError::NotFound},
        {EEXIST, FileError::AlreadyExists},
        {ENOSPC, FileError::Other},
        {EDQUOT, FileError::Other},
        {EBUSY, FileError::Other},
    };
    for (const auto& c : cases) {
        const FileResult failure = fileFailure(c.err);
        EXPECT_EQ(failure.error, c.kind) << c.err;
        EXPECT_EQ(failure.code, c.err);
        // The detail is exactly strerror's text, read in the local 8-bit encoding.
        EXPECT_EQ(failure.detail, QString::fromLocal8Bit(std::strerror(c.err)));
    }
}

// A file made exclusively whose bytes cannot be written is taken back, and
// only that file: never one another copy made under the name since.
TEST(ExclusiveFiles, AFileWhoseBytesCannotBeWrittenIsTakenBackOnlyWhileItIsTheOneMade)
{
    // In both cases the played write fails with EIO. In the second, playedWhileWriting runs during
    // that write, and another layer removes the lock and creates its own under the same path.
    const struct {
        const char* what;
        bool takenOver; // another copy took the still-empty file over meanwhile
    } cases[] = {
        {"the file made", false},
        {"another copy's file, made since", true},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list.mpl.lock"));
        // The layer is built with playedNaming(), so the error set in played.write is what its
        // write returns, as the check of made.code shows.
        LocalFileSystem files(playedNaming());
        played.write = EIO;
        if (c.takenOver) {
            // An ASSERT inside this lambda returns only from the lambda, so a failure here is
            // recorded but the test goes on to its own checks.
            playedWhileWriting = [&path] {
                LocalFileSystem other;
                ASSERT_TRUE(other.remove(path).ok());
                ASSERT_TRUE(other.createExclusive(path, "the other copy's lock").ok());
            };
        }
        const FileResult made = files.createExclusive(path, "this copy's lock");
        // The played answers are cleared right after the one call, before the checks and before
        // the next case builds a layer.
        played = {};
        playedWhileWriting = nullptr;
        EXPECT_EQ(made.code, EIO) << c.what;
        // Without the takeover the failed file must be gone. With it, the other copy's lock must
        // survive untouched, so the layer may delete only the file it made itself.
        EXPECT_EQ(contentsOf(path), c.takenOver ? QByteArray("the other copy's lock") : QByteArray("(missing)"))
            << c.what;
    }
}

TEST_F(LocalFiles, CreateExclusiveNeverTruncates)
{
    ASSERT_TRUE(files.writeWhole(path(QStringLiteral("mine.foo")), "precious").ok());
    // An existing file gives AlreadyExists, even with empty contents to write, and its bytes must
    // be left as they were.
    EXPECT_EQ(files.createExclusive(path(QStringLiteral("mine.foo")), QByteArray()).error, FileError::AlreadyExists);
    QByteArray read;
    files.readAll(path(QStringLiteral("mine.foo")), read);
    EXPECT_EQ(read, QByteArray("precious"));
}

TEST_F(LocalFiles, ProbeLeavesTheFolderAsItWas)
{
    // A user's file is in the folder beforehand. The probe must neither change nor remove it, and
    // must leave no file of its own.
    ASSERT_TRUE(files.writeWhole(path(QStringLiteral("mytemp.foo")), "user data").ok());
    EXPECT_TRUE(probeFolderWritable(files, dir.path()).ok());
    EXPECT_EQ(entries(), QStringList{QStringLiteral("mytemp.foo")});
    QByteArray read;
    files.readAll(path(QStringLiteral("mytemp.foo")), read);
    EXPECT_EQ(read, QByteArray("user data"));
}

TEST_F(LocalFiles, ProbeOfAMissingFolderFails)
{
    EXPECT_EQ(probeFolderWritable(files, path(QStringLiteral("nope"))).error, FileError::NotFound);
    // An empty path is treated like a missing folder.
    EXPECT_EQ(probeFolderWritable(files, QString()).error, FileError::NotFound);
}

// ---- A new file's name, on file systems that lack a no-replace rename or
// hard links ----

TEST(NewFileNames, EveryFileSystemGivesAFreeNameAndNeverReplacesAFile)
{
    // Each row stands for one file system. Its answers go to the no-replace rename, then the hard
    // link, then the plain rename, in that order. An error number makes that call fail with it,
    // and zero lets the call through. For example, {EINVAL, EPERM, 0} refuses the first two and
    // leaves only the rename.
    const struct {
        const char* fileSystem;
        PlayedCalls answers;
    } cases[] = {
        {"with both", {}},
        {"exFAT through FUSE", {EINVAL, EPERM, 0}},
        {"neither call known", {ENOSYS, ENOSYS, 0}},
        {"neither supported", {EOPNOTSUPP, EOPNOTSUPP, 0}},
        {"one link only", {EINVAL, EMLINK, 0}},
        {"hard links only", {EINVAL, 0, 0}},
    };
    for (const auto& c : cases) {
        played = c.answers;
        QTemporaryDir dir;
        LocalFileSystem files(playedNaming());
        const QString ann = dir.filePath(QStringLiteral("Ann.pdf"));
        ASSERT_TRUE(files.writeWhole(ann, "the user's own").ok()) << c.fileSystem;

        const auto first = files.startWrite(dir.filePath(QStringLiteral("Ann.pdf")));
        first->append("%PDF first");
        // Committing to a taken name must fail as AlreadyExists on every row, and the user's file
        // must keep its bytes.
        EXPECT_EQ(first->commitNew(ann).error, FileError::AlreadyExists) << c.fileSystem;
        EXPECT_EQ(contentsOf(ann), QByteArray("the user's own")) << c.fileSystem;
        // The same writer then commits to a free name. A refused commitNew leaves the writer
        // usable for another name.
        EXPECT_TRUE(first->commitNew(dir.filePath(QStringLiteral("Ann00.pdf"))).ok()) << c.fileSystem;

        const auto second = files.startWrite(dir.filePath(QStringLiteral("Bob.pdf")));
        second->append("%PDF second");
        const FileResult named = second->commitNew(dir.filePath(QStringLiteral("Bob.pdf")));
        EXPECT_TRUE(named.ok()) << c.fileSystem << ": " << named.detail.toStdString();

        EXPECT_EQ(contentsOf(dir.filePath(QStringLiteral("Ann00.pdf"))), QByteArray("%PDF first")) << c.fileSystem;
        EXPECT_EQ(contentsOf(dir.filePath(QStringLiteral("Bob.pdf"))), QByteArray("%PDF second")) << c.fileSystem;
        // Exactly three files, so no temporary file and no claim on a name is left, on any row.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral("Ann.pdf"), QStringLiteral("Ann00.pdf"), QStringLiteral("Bob.pdf")}))
            << c.fileSystem;
    }
    // Cleared so that later tests meet no played answers.
    played = {};
}

// A failure of the naming leaves neither the new file nor a claim on its
// name, and says why.
TEST(NewFileNames, AFailedNamingLeavesNothingAndGivesTheReason)
{
    // Rows reach one step further each: the no-replace rename fails outright, the link fails, then
    // the rename over the claim fails, the last time because the disk is full.
    const struct {
        const char* failing;
        PlayedCalls answers;
    } cases[] = {
        {"the no-replace rename", {EIO, 0, 0}},
        {"the hard link", {EINVAL, EIO, 0}},
        {"the rename over the claim", {EINVAL, EPERM, EIO}},
        {"the rename over the claim, a full disk", {EOPNOTSUPP, ENOSYS, ENOSPC}},
    };
    for (const auto& c : cases) {
        played = c.answers;
        QTemporaryDir dir;
        LocalFileSystem files(playedNaming());
        const auto writer = files.startWrite(dir.filePath(QStringLiteral("Ann.pdf")));
        writer->append("%PDF");
        const FileResult named = writer->commitNew(dir.filePath(QStringLiteral("Ann.pdf")));
        EXPECT_FALSE(named.ok()) << c.failing;
        // AlreadyExists is what a taken name gives, so a failure of the calls themselves must not
        // pass for one.
        EXPECT_NE(named.error, FileError::AlreadyExists) << c.failing;
        // The expected reason comes from the last call that was made. The check looks at rename,
        // then link, then the no-replace rename. For {EINVAL, EPERM, EIO} that is rename's EIO;
        // for {EIO, 0, 0} it is the no-replace rename's EIO.
        EXPECT_EQ(named.detail, fileFailure(c.answers.rename ? c.answers.rename
                                            : c.answers.link  ? c.answers.link
                                                              : c.answers.renameNoReplace)
                                    .detail)
            << c.failing;
        // Nothing may remain: not the new file, not its temporary, not a claim on the name.
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << c.failing;
    }
    played = {};
}

// ---- What went wrong after a file took its name ----

// The temporary files left in a folder, by path.
QStringList temporariesIn(const QTemporaryDir& dir)
{
    QStringList left;
    for (const QString& name : QDir(dir.path()).entryList({ QStringLiteral(".qls-*") }, QDir::Files | QDir::Hidden))
        left << dir.filePath(name);
    return left;
}

// A file that has its name is saved whatever the disk says after: a flush
// of its folder that fails, or a temporary name that cannot be removed, is
// told beside the success, never as a failure, and never left unsaid.
TEST(SavedWithWarning, AFailureAfterTheNamingLeavesTheFileSavedAndSaysWhatHappened)
{
    // The answers are, in order: no-replace rename, link, rename, unlink, fsync. So {EINVAL, 0, 0,
    // EIO, 0} names the file by hard link, then fails to remove the temporary name, and { 0, 0, 0,
    // 0, EIO } names the file and then fails to flush the folder.
    const struct {
        const char* what;
        bool replacing; // commit() over a file, else commitNew()
        PlayedCalls answers;
    } cases[] = {
        { "saved over a file, the folder's flush fails", true, { 0, 0, 0, 0, EIO } },
        { "a new file, the folder's flush fails", false, { 0, 0, 0, 0, EIO } },
        { "a new file by hard link, its temporary name stays", false, { EINVAL, 0, 0, EIO, 0 } },
        { "a new file by hard link, both", false, { EINVAL, 0, 0, EBUSY, EIO } },
        { "a new file over a claim, the folder's flush fails", false, { EINVAL, EPERM, 0, 0, EIO } },
        { "a new file by hard link, all well", false, { EINVAL, 0, 0, 0, 0 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("Payroll.vkrd"));
        if (c.replacing) {
            // The old file is written by a default layer before played is set, so its write meets
            // no played failure.
            ASSERT_TRUE(LocalFileSystem().writeWhole(target, "old").ok());
        }
        played = c.answers;
        LocalFileSystem files(playedNaming());
        const auto writer = files.startWrite(target);
        writer->append("whole");
        const FileResult saved = c.replacing ? writer->commit() : writer->commitNew(target);

        ASSERT_TRUE(saved.ok()) << saved.detail.toStdString();
        EXPECT_EQ(contentsOf(target), QByteArray("whole"));
        // A failed folder flush is reported in notLasting with the system's text. With no failure,
        // notLasting stays empty.
        EXPECT_EQ(saved.notLasting, c.answers.fsync ? fileFailure(c.answers.fsync).detail : QString());
        const QStringList left = temporariesIn(dir);
        // temporariesLeft must list exactly the temporary files really on disk, no more and no
        // fewer.
        EXPECT_EQ(saved.temporariesLeft, left);
        if (c.answers.unlink) {
            ASSERT_EQ(left.size(), 1);
            // The temporary left behind holds the same bytes as the saved file.
            EXPECT_EQ(contentsOf(left.front()), QByteArray("whole"));
            EXPECT_EQ(saved.temporaryReason, fileFailure(c.answers.unlink).detail);
        } else {
            EXPECT_TRUE(left.isEmpty());
        }
        // hasWarning must be true exactly when the flush or the removal failed, and false for the
        // row where all went well.
        EXPECT_EQ(saved.hasWarning(), c.answers.fsync != 0 || c.answers.unlink != 0);
        // Asked again, the writer says the same.
        const FileResult again = c.replacing ? writer->commit() : writer->commitNew(target);
        EXPECT_TRUE(again.ok());
        EXPECT_EQ(again.notLasting, saved.notLasting);
        EXPECT_EQ(again.temporariesLeft, saved.temporariesLeft);
        played = {};
    }

    // The folder's flush of a batch's names is a failure of its own; the
    // batch decides what it means.
    QTemporaryDir dir;
    played.fsync = EIO;
    // flushNames, used for a batch's names, reports the flush failure as its own error code rather
    // than as a warning beside a success.
    EXPECT_EQ(LocalFileSystem(playedNaming()).flushNames(dir.path()).code, EIO);
    played = {};
}

TEST(SavedWithWarning, TheUserIsToldTheFileIsSavedAndWhatWentWrong)
{
    FileResult notLasting;
    notLasting.notLasting = QStringLiteral("Input/output error");
    FileResult left;
    // These paths are only text to format; nothing on disk is touched.
    left.temporariesLeft = QStringList { QStringLiteral("/r/.qls-1.tmp") };
    left.temporaryReason = QStringLiteral("Device or resource busy");
    FileResult both = notLasting;
    both.temporariesLeft = left.temporariesLeft;
    both.temporaryReason = left.temporaryReason;
    // The copy of left has two more paths added, three in all. The messages then give the count
    // and only the first path.
    FileResult many = left;
    many.temporariesLeft << QStringLiteral("/r/.qls-2.tmp") << QStringLiteral("/r/.qls-3.tmp");

    const struct {
        FileResult saved;
        QString text;
        QString run;
    } cases[] = {
        { notLasting,
            "The file is saved as /r/a.vkrd.\n\nThe disk reported an error while making it last: "
            "Input/output error.",
            "The disk reported an error while making them last: Input/output error." },
        { left,
            "The file is saved as /r/a.vkrd.\n\nIts temporary file /r/.qls-1.tmp could not be removed: "
            "Device or resource busy.",
            "The temporary file /r/.qls-1.tmp could not be removed: Device or resource busy." },
        { both,
            "The file is saved as /r/a.vkrd.\n\nThe disk reported an error while making it last: "
            "Input/output error.\n\nIts temporary file /r/.qls-1.tmp could not be removed: Device or resource "
            "busy.",
            "The disk reported an error while making them last: Input/output error.\n\nThe temporary file "
            "/r/.qls-1.tmp could not be removed: Device or resource busy." },
        { many,
            "The file is saved as /r/a.vkrd.\n\n3 temporary files could not be removed, among them /r/.qls-1.tmp: "
            "Device or resource busy.",
            "3 temporary files could not be removed, among them /r/.qls-1.tmp: Device or resource busy." },
    };
    for (const auto& c : cases) {
        ScriptedUi ui;
        // TellSaved must show a single warning. It starts with the saved path and adds one
        // paragraph for each problem. The success text passed in is not used when there is a
        // warning.
        TellSaved(ui, QStringLiteral("/r/a.vkrd"), c.saved, QStringLiteral("Saved."));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, c.text);
        EXPECT_EQ(ui.messages[0].icon, MessageIcon::Warning);
        // With true, the text speaks of "them", drops the "saved as" line, and names a single
        // temporary without "Its".
        EXPECT_EQ(SavedWarningText(c.saved, true), c.run);
    }

    // All well: the usual message, or none.
    ScriptedUi ui;
    // With no problems, the success text is shown as it is. Without a text, nothing is shown, so
    // only one message is collected.
    TellSaved(ui, QStringLiteral("/r/a.vkrd"), FileResult::success(), QStringLiteral("Saved."));
    TellSaved(ui, QStringLiteral("/r/a.vkrd"), FileResult::success());
    EXPECT_EQ(ui.texts(), QStringList { QStringLiteral("Saved.") });
    EXPECT_TRUE(SavedWarningText(FileResult::success()).isEmpty());
}

// An exFAT stick as a desktop mounts it: no no-replace rename, no hard links.
TEST(ExfatStick, FilesAreSavedOverAndNewFilesTakeFreeNames)
{
    // Uses a real exFAT mount with no played answers. Without the mount, the test skips.
    ExfatDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.reason().toStdString();
    LocalFileSystem files;
    const QString report = disk.filePath(QStringLiteral("Payroll 2018.vkrd"));
    ASSERT_TRUE(files.writeWhole(report, "first").ok());
    const FileResult again = files.writeWhole(report, "second");
    ASSERT_TRUE(again.ok()) << again.detail.toStdString();

    const QString ann = disk.filePath(QStringLiteral("Ann.pdf"));
    ASSERT_TRUE(files.writeWhole(ann, "the user's own").ok());
    const auto writer = files.startWrite(ann);
    writer->append("%PDF new");
    // On this file system too, a commit to a taken name must be refused, and a free name then
    // taken.
    EXPECT_EQ(writer->commitNew(ann).error, FileError::AlreadyExists);
    const FileResult named = writer->commitNew(disk.filePath(QStringLiteral("Ann00.pdf")));
    EXPECT_TRUE(named.ok()) << named.detail.toStdString();

    EXPECT_EQ(contentsOf(report), QByteArray("second"));
    EXPECT_EQ(contentsOf(ann), QByteArray("the user's own"));
    EXPECT_EQ(contentsOf(disk.filePath(QStringLiteral("Ann00.pdf"))), QByteArray("%PDF new"));
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("Ann.pdf"), QStringLiteral("Ann00.pdf"), QStringLiteral("Payroll 2018.vkrd")}));
}

// Flushing an existing folder's names succeeds. A missing folder gives NotFound.
TEST_F(LocalFiles, FlushNamesOfAFolder)
{
    EXPECT_TRUE(files.flushNames(dir.path()).ok());
    EXPECT_EQ(files.flushNames(path(QStringLiteral("gone"))).error, FileError::NotFound);
}

// A write's temporary file takes the names it is given; the names hold that
// file and no name of any other shape, nor another write's.
TEST_F(LocalFiles, AWriteNamesItsTemporaryFileAsItIsToldAndOnlySuchNamesAreHeld)
{
    // startWriteNamed takes the temporary file's start and end from names. Each writer already has
    // its temporary file before anything is appended, which is why two entries are counted right
    // away.
    const TemporaryNames names { QStringLiteral(".list.dat-"), QStringLiteral(".tmp") };
    const auto namedWriter = files.startWriteNamed(path(QStringLiteral("list.dat")), names);
    const auto otherWriter = files.startWrite(path(QStringLiteral("other.dat")));
    ASSERT_TRUE(namedWriter->status().ok());
    ASSERT_TRUE(otherWriter->status().ok());
    const QStringList temporaries = entries();
    ASSERT_EQ(temporaries.size(), 2);
    QStringList held;
    for (const QString& name : temporaries) {
        // names.holds must pick out the named writer's temporary and not the default writer's, so
        // one of the two entries is held.
        if (names.holds(name))
            held << name;
    }
    ASSERT_EQ(held.size(), 1);
    EXPECT_TRUE(held.front().startsWith(names.start));
    namedWriter->append("list");
    ASSERT_TRUE(namedWriter->commit().ok());
    // cancel() drops the other writer's temporary, so only the committed file remains.
    otherWriter->cancel();
    EXPECT_EQ(entries(), QStringList { QStringLiteral("list.dat") });
    EXPECT_EQ(contentsOf(path(QStringLiteral("list.dat"))), QByteArray("list"));
}

TEST(TemporaryNames, HoldOnlyTheirOwnShapeInTheirOwnLetters)
{
    // A held name is start, exactly twelve lowercase hexadecimal digits, then end, compared case
    // by case. The rows below turn down uppercase, eleven or thirteen digits, other text in the
    // middle, anything before or after, and the empty name.
    const TemporaryNames names { QStringLiteral(".list.dat-"), QStringLiteral(".tmp") };
    const struct {
        const char* name;
        bool held;
    } cases[] = {
        { ".list.dat-0123456789ab.tmp", true },
        { ".list.dat-ffffffffffff.tmp", true },
        { ".LIST.DAT-0123456789ab.tmp", false },
        { ".list.dat-0123456789AB.tmp", false },
        { ".list.dat-0123456789ab.TMP", false },
        { ".list.dat-0123456789a.tmp", false },
        { ".list.dat-0123456789abc.tmp", false },
        { ".list.dat-notes-backup.tmp", false },
        { ".list.dat-0123456789ab.tmp.bak", false },
        { "x.list.dat-0123456789ab.tmp", false },
        { ".qls-0123456789ab.tmp", false },
        { "mytemp-0123456789ab.foo", false },
        { "", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(names.holds(QString::fromLatin1(c.name)), c.held) << c.name;

    // Every name one key away from one held: a letter changed, dropped or
    // added is held only where it is another digit of the twelve.
    const QString name = QStringLiteral(".list.dat-0123456789ab.tmp");
    // The keys mix hexadecimal digits with letters just outside that range, uppercase,
    // punctuation, a blank and the 't' of ".tmp".
    const QString keys = QStringLiteral("0af9gAF.-_ t");
    // start is ".list.dat-", 10 characters, so the twelve digits are at positions 10 to 21.
    // Changing position 10 to 'f' stays held, 'g' does not, and position 22 is the dot of ".tmp".
    const qsizetype unique = names.start.size();
    for (qsizetype at = 0; at <= name.size(); ++at) {
        for (const QChar key : keys) {
            QString added = name;
            added.insert(at, key);
            // An added character either lengthens the digit run to thirteen or breaks the fixed
            // start or end, so it is never held.
            EXPECT_FALSE(names.holds(added)) << added.toStdString();
            // At the end position a character can only be added, not changed or removed.
            if (at == name.size())
                continue;
            QString changed = name;
            changed[at] = key;
            const bool digit = (key >= u'0' && key <= u'9') || (key >= u'a' && key <= u'f');
            const bool inUnique = at >= unique && at < unique + 12;
            // A change is held only when it leaves the name as it was, for example '0' over the
            // '0' at position 10, or when a lowercase hexadecimal digit lands inside the twelve.
            EXPECT_EQ(names.holds(changed), changed == name || (inUnique && digit)) << changed.toStdString();
        }
        if (at < name.size()) {
            // Dropping any character, from the fixed parts or the digits, must never be held.
            EXPECT_FALSE(names.holds(QString(name).remove(at, 1))) << at;
        }
    }
}

TEST(PathHelpers, SplitAndJoin)
{
    // folderOf drops the last part and the slash before it, and gives an empty string for a bare
    // name. joinPath adds one slash and does not double an existing one.
    EXPECT_EQ(folderOf(QStringLiteral("/a/b/c.txt")), QStringLiteral("/a/b"));
    EXPECT_EQ(folderOf(QStringLiteral("c.txt")), QString());
    EXPECT_EQ(fileNameOf(QStringLiteral("/a/b/c.txt")), QStringLiteral("c.txt"));
    EXPECT_EQ(joinPath(QStringLiteral("/a"), QStringLiteral("b")), QStringLiteral("/a/b"));
    EXPECT_EQ(joinPath(QStringLiteral("/a/"), QStringLiteral("b")), QStringLiteral("/a/b"));
}

// Which file systems may give a file's old size: those that fetch it from a
// server, or from a program serving the mount, by their statfs type.
TEST(FileSystemKinds, NetworkAndUserSpaceFileSystemsAreToldByTheirType)
{
    // FileSystemKindOf judges the statfs type number alone. Zero and any unlisted number count as
    // Local.
    const struct {
        const char* name;
        quint64 magic;
        FileSystemKind kind;
    } cases[] = {
        { "NFS", 0x6969, FileSystemKind::NetworkOrUserSpace },
        { "SMB", 0x517B, FileSystemKind::NetworkOrUserSpace },
        { "CIFS", 0xFF534D42, FileSystemKind::NetworkOrUserSpace },
        { "SMB2", 0xFE534D42, FileSystemKind::NetworkOrUserSpace },
        { "FUSE (sshfs)", 0x65735546, FileSystemKind::NetworkOrUserSpace },
        { "9P", 0x01021997, FileSystemKind::NetworkOrUserSpace },
        { "Ceph", 0x00C36400, FileSystemKind::NetworkOrUserSpace },
        { "AFS", 0x5346414F, FileSystemKind::NetworkOrUserSpace },
        { "kAFS", 0x6B414653, FileSystemKind::NetworkOrUserSpace },
        { "Coda", 0x73757245, FileSystemKind::NetworkOrUserSpace },
        { "VirtualBox shared folder", 0x786F4256, FileSystemKind::NetworkOrUserSpace },
        { "ext2/3/4", 0xEF53, FileSystemKind::Local },
        { "XFS", 0x58465342, FileSystemKind::Local },
        { "Btrfs", 0x9123683E, FileSystemKind::Local },
        { "F2FS", 0xF2F52010, FileSystemKind::Local },
        { "ZFS", 0x2FC12FC1, FileSystemKind::Local },
        { "tmpfs", 0x01021994, FileSystemKind::Local },
        { "overlay", 0x794C7630, FileSystemKind::Local },
        { "exFAT", 0x2011BAB0, FileSystemKind::Local },
        { "FAT", 0x4D44, FileSystemKind::Local },
        { "NTFS", 0x7366746E, FileSystemKind::Local },
        { "ISO 9660", 0x9660, FileSystemKind::Local },
        { "proc", 0x9FA0, FileSystemKind::Local },
        { "none", 0, FileSystemKind::Local },
        { "NFS's number in the high bits", 0x696900000000, FileSystemKind::Local },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileSystemKindOf(c.magic), c.kind);
    }
}

// statfs gives every FUSE mount one type; the mount table tells a USB stick
// (a FUSE mount of a block device) from a share a program serves.
TEST(FileSystemKinds, TheMountTableTellsAStickFromAShare)
{
    // Lines are in the mountinfo layout: six fields, optional tags, a lone "-", then the type, the
    // source and the options. The type after the separator decides the kind: fuseblk counts as
    // Local, while "fuse" and "fuse." types count as NetworkOrUserSpace.
    const struct {
        const char* name;
        const char* line;
        FileSystemKind kind;
    } cases[] = {
        { "ext4", "28 1 254:0 / / rw,relatime - ext4 /dev/vda rw,discard", FileSystemKind::Local },
        { "tmpfs", "26 24 0:24 / /dev/shm rw,nosuid,nodev shared:3 - tmpfs tmpfs rw,size=24682200k",
            FileSystemKind::Local },
        { "overlay",
            "1240 1129 0:118 / / rw,relatime master:452 - overlay overlay rw,lowerdir=/var/lib/docker/overlay2/l/"
            "QX3V:/var/lib/docker/overlay2/l/7RTE,upperdir=/var/lib/docker/overlay2/9f1/diff,workdir=/var/lib/docker/"
            "overlay2/9f1/work",
            FileSystemKind::Local },
        { "btrfs",
            "29 1 0:26 /@home /home rw,relatime shared:2 - btrfs /dev/nvme0n1p2 rw,ssd,space_cache=v2,subvolid=257,"
            "subvol=/@home",
            FileSystemKind::Local },
        { "exFAT through exfat-fuse",
            "46 28 7:0 / /media/jo/STICK rw,nosuid,nodev,relatime shared:401 - fuseblk /dev/sdb1 rw,user_id=0,"
            "group_id=0,default_permissions,allow_other,blksize=4096",
            FileSystemKind::Local },
        { "NTFS through ntfs-3g, a blank in the mount point",
            "512 30 8:17 / /media/jo/My\\040Backup rw,nosuid,nodev,relatime shared:310 - fuseblk /dev/sdb1 rw,"
            "user_id=0,group_id=0,default_permissions,allow_other,blksize=4096",
            FileSystemKind::Local },
        { "sshfs",
            "320 30 0:57 / /home/jo/office rw,nosuid,nodev,relatime shared:190 - fuse.sshfs jo@server:/srv/office rw,"
            "user_id=1000,group_id=1000",
            FileSystemKind::NetworkOrUserSpace },
        { "gvfs", "351 30 0:60 / /run/user/1000/gvfs rw,nosuid,nodev,relatime shared:203 - fuse.gvfsd-fuse gvfsd-fuse "
                  "rw,user_id=1000,group_id=1000",
            FileSystemKind::NetworkOrUserSpace },
        { "FUSE without a subtype", "77 28 0:45 / /mnt/cloud rw,nosuid,nodev - fuse rclone rw,user_id=0,group_id=0",
            FileSystemKind::NetworkOrUserSpace },
        { "nfs4",
            "87 28 0:50 / /mnt/office rw,relatime shared:44 - nfs4 server:/export/office rw,vers=4.2,rsize=1048576,"
            "wsize=1048576,hard,proto=tcp,timeo=600,sec=sys,clientaddr=192.168.1.20,addr=192.168.1.10",
            FileSystemKind::NetworkOrUserSpace },
        { "nfs", "88 28 0:51 / /mnt/old rw,relatime - nfs server:/export/old rw,vers=3,addr=192.168.1.10",
            FileSystemKind::NetworkOrUserSpace },
        { "cifs",
            "95 28 0:55 / /mnt/payroll rw,relatime shared:50 - cifs //server/payroll rw,vers=3.1.1,cache=strict,"
            "username=jo,uid=1000,noforceuid,gid=1000,addr=192.168.1.10",
            FileSystemKind::NetworkOrUserSpace },
        { "smb3", "96 28 0:56 / /mnt/accounts rw,relatime - smb3 //server/accounts rw,vers=3.1.1,cache=strict",
            FileSystemKind::NetworkOrUserSpace },
        { "9P (WSL)", "90 28 0:58 / /mnt/c rw,noatime - 9p drvfs rw,dirsync,aname=drvfs;path=C:\\;uid=1000",
            FileSystemKind::NetworkOrUserSpace },
        { "VirtualBox shared folder", "91 28 0:59 / /media/sf_office rw,nodev,relatime - vboxsf office rw",
            FileSystemKind::NetworkOrUserSpace },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The lines are parsed with a trailing newline here and without one below, and both must
        // be accepted.
        const std::optional<MountLine> mount = ParseMountLine(QByteArray(c.line) + '\n');
        ASSERT_TRUE(mount.has_value());
        EXPECT_EQ(FileSystemKindOfMountType(mount->type), c.kind);
    }
    const std::optional<MountLine> stick = ParseMountLine(cases[4].line);
    ASSERT_TRUE(stick.has_value());
    // major and minor come from the third field, "7:0".
    EXPECT_EQ(stick->major, 7u);
    EXPECT_EQ(stick->minor, 0u);
    EXPECT_EQ(stick->type, QStringLiteral("fuseblk"));

    // Each of these must be refused: empty input, no separator, nothing after it, a device field
    // without a colon or with a non-numeric major, or a separator reached before the mount point
    // and options.
    for (const char* notOne : { "", "\n", "28 1 254:0 / / rw,relatime", "28 1 254:0 / / rw,relatime - ",
             "28 1 254 / / rw,relatime - ext4 /dev/vda rw", "28 1 x:0 / / rw,relatime - ext4 /dev/vda rw",
             "28 1 254:0 / - ext4 /dev/vda rw" }) {
        SCOPED_TRACE(notOne);
        EXPECT_FALSE(ParseMountLine(notOne).has_value());
    }
}

// Every short line of a few bytes: a type is given only as the field after a
// lone "-" past the mount's own six fields, never empty, never with a blank.
TEST(FileSystemKinds, EveryShortLineGivesATypeOnlyAfterTheSeparator)
{
    const char alphabet[] = { '1', ':', ' ', '-', 'f' };
    // Six fields before the separator, so that short lines reach it.
    const QByteArray head = "1 2 3:4 / / rw ";
    // Each sequence of picks becomes a tail, which is tried alone and after head. Whenever the
    // parser accepts a line, the type must be non-empty, free of blanks, and found right after a "
    // - " in the line.
    ForEachShortSequence(int(sizeof alphabet), 7, [&](const std::vector<int>& picks) {
        QByteArray tail;
        for (const int pick : picks)
            tail += alphabet[pick];
        for (const QByteArray& line : { tail, head + tail }) {
            const std::optional<MountLine> mount = ParseMountLine(line);
            if (!mount)
                continue;
            ASSERT_FALSE(mount->type.isEmpty()) << line.constData();
            ASSERT_FALSE(mount->type.contains(u' ')) << line.constData();
            // This holds the type to the field right after a separator, not some other field the
            // parser picked.
            ASSERT_TRUE(line.contains(" - " + mount->type.toUtf8())) << line.constData();
        }
    });
}

// A real exFAT stick through FUSE is a disk of this machine.
TEST(ExfatStick, IsJudgedALocalDisk)
{
    ExfatDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.reason().toStdString();
    LocalFileSystem files;
    // fileSystemKind asks about a real path. A FUSE mount of a block device must come out Local.
    EXPECT_EQ(files.fileSystemKind(disk.path()), FileSystemKind::Local);
}

TEST(FileSystemKinds, TheLocalLayerAsksTheSystemAndTakesASilentOneForAShare)
{
    LocalFileSystem files;
    // /proc is a kernel file system and counts as Local.
    EXPECT_EQ(files.fileSystemKind(QStringLiteral("/proc")), FileSystemKind::Local);
    QTemporaryDir dir;
    // A folder that cannot be asked about is reported as NetworkOrUserSpace, so failing to learn
    // the kind falls on the network side.
    EXPECT_EQ(files.fileSystemKind(dir.filePath(QStringLiteral("no such folder"))), FileSystemKind::NetworkOrUserSpace);
}

} // namespace
