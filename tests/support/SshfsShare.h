#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// One folder of the local disk shared over SSH, mounted twice with sshfs, as
// two machines see one network share: with its caches off, with sshfs's own
// defaults, as most users mount a share (names, sizes and times kept for a
// while, so one mount may give a file's old size after another machine
// wrote it), or with long caches (sshfs's and the kernel's kept a minute).
// The test starts an SSH server of its own on a free local port, with host
// and user keys in a temporary folder. It needs /dev/fuse, sshd, ssh-keygen and sshfs
// (packages openssh-server, sshfs); without any of them reason() says why
// and the test skips.
class SshfsShare
{
public:
    enum class Caches { Off, Default, Long };
    explicit SshfsShare(int mounts = 2, Caches caches = Caches::Off);
    ~SshfsShare();
    SshfsShare(const SshfsShare&) = delete;
    SshfsShare& operator=(const SshfsShare&) = delete;

    bool mounted() const { return m_mounted; }
    QString reason() const { return m_reason; }
    // The temporary folder that holds the share, the mounts and the keys.
    QString base() const { return m_dir.path(); }
    // The shared folder as the local disk has it.
    QString sharedPath() const;
    // The shared folder as mount number n (0, 1, ...) shows it.
    static QString mountPath(const QString& base, int n);
    // Unmounts mount n at once, in use or not, as when a share's connection
    // is lost and the mount goes: its mount point then shows the empty local
    // folder beneath it. False when it stays mounted.
    bool dropMount(int n);
    // Mounts a dropped mount n again, as when the share's connection is back.
    bool remount(int n);

private:
    bool run(const QString& tool, const QStringList& arguments);
    bool startServer();
    bool mount(const QString& point);
    static void unmount(const QString& point);

    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_server;
    QStringList m_mountPoints; // those mounted, to be unmounted
    QStringList m_mountArguments; // sshfs's, but the mount point
    bool m_mounted = false;
    QString m_reason;
};
