/*
 * Builds an SSH share on this machine: the constructor checks for FUSE and the tools, makes host
 * and user keys in a temporary folder, starts a private sshd on a loopback port with a config it
 * writes, then mounts the share with sshfs at mount0, mount1 and so on. Any step that fails leaves
 * reason set and mounted false. Every sshfs mount uses the same saved arguments, so dropMount and
 * remount can cut and restore one mount later; the destructor unmounts what m_mountPoints lists
 * and then stops the server.
 */
#include "support/SshfsShare.h"

#include "support/SystemTools.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// A local port no one listens on now, or 0.
quint16 freePort()
{
    // Binding to port 0 lets the kernel pick a free loopback port, read back with getsockname; the
    // socket is closed before sshd binds it, so the port is only free at the time of this look.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    quint16 port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

bool answers(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    // A completed connection means something listens there, for startServer the sign that sshd is
    // ready.
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

} // namespace

QString SshfsShare::sharedPath() const
{
    return m_dir.filePath(QStringLiteral("share"));
}

QString SshfsShare::mountPath(const QString& base, int n)
{
    return base + QStringLiteral("/mount%1").arg(n);
}

bool SshfsShare::run(const QString& tool, const QStringList& arguments)
{
    return RunSystemTool(tool, arguments, QStringLiteral("sshfs, openssh-server"), m_reason);
}

bool SshfsShare::startServer()
{
    const QString sshd = FindSystemTool(QStringLiteral("sshd"));
    if (sshd.isEmpty()) {
        m_reason = QStringLiteral("sshd is not installed (package openssh-server)");
        return false;
    }
    // As root the server keeps its unprivileged part in this folder, which
    // the system's own service would make.
    if (::geteuid() == 0 && !QDir(QStringLiteral("/run/sshd")).exists()
        && ::mkdir("/run/sshd", 0755) != 0) {
        m_reason = QStringLiteral("sshd has no folder /run/sshd for its unprivileged part");
        return false;
    }
    // Up to three ports are tried; each failed try kills that server and leaves its log in reason,
    // so a skip reports the last try's log.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const quint16 port = freePort();
        if (port == 0) {
            m_reason = QStringLiteral("no free local port");
            return false;
        }
        const QString config = m_dir.filePath(QStringLiteral("sshd_config"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) {
            m_reason = QStringLiteral("cannot write the server's settings");
            return false;
        }
        // sshd listens on loopback only and takes only key logins against the generated user key;
        // sftp runs inside sshd, and that is what sshfs talks to.
        file.write(QStringLiteral("Port %1\n"
                                  "ListenAddress 127.0.0.1\n"
                                  "HostKey %2\n"
                                  "AuthorizedKeysFile %3\n"
                                  "PidFile none\n"
                                  "StrictModes no\n"
                                  "UsePAM no\n"
                                  "PasswordAuthentication no\n"
                                  "KbdInteractiveAuthentication no\n"
                                  "PubkeyAuthentication yes\n"
                                  "PermitRootLogin prohibit-password\n"
                                  "MaxStartups 100\n"
                                  "MaxSessions 100\n"
                                  "Subsystem sftp internal-sftp\n")
                       .arg(port)
                       .arg(m_dir.filePath(QStringLiteral("host_key")), m_dir.filePath(QStringLiteral("user_key.pub")))
                       .toUtf8());
        file.close();

        m_server = std::make_unique<QProcess>();
        m_server->setProcessChannelMode(QProcess::MergedChannels);
        // -D keeps sshd in the foreground as this process and -e sends its log to stderr, merged
        // into the output read when it does not answer.
        m_server->start(sshd, { QStringLiteral("-D"), QStringLiteral("-e"), QStringLiteral("-f"), config });
        if (!m_server->waitForStarted(10000)) {
            m_reason = QStringLiteral("sshd did not start");
            return false;
        }
        // Up to 200 looks 25 ms apart, about 5 seconds, stopping early if sshd exits; the port is
        // kept as a property of the process for the constructor to read back.
        for (int look = 0; look < 200 && m_server->state() == QProcess::Running; ++look) {
            if (answers(port)) {
                m_server->setProperty("port", port);
                return true;
            }
            QThread::msleep(25);
        }
        m_server->kill();
        m_server->waitForFinished(5000);
        m_reason = QStringLiteral("sshd did not answer: ") + QString::fromLocal8Bit(m_server->readAll()).trimmed();
    }
    return false;
}

SshfsShare::SshfsShare(int mounts, Caches caches)
{
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
        m_reason = QStringLiteral("there is no /dev/fuse here");
        return;
    }
    if (!m_dir.isValid() || !QDir().mkpath(sharedPath())) {
        m_reason = QStringLiteral("no temporary folder");
        return;
    }
    if (FindSystemTool(QStringLiteral("sshfs")).isEmpty()) {
        m_reason = QStringLiteral("sshfs is not installed (package sshfs)");
        return;
    }
    const passwd* user = ::getpwuid(::geteuid());
    if (!user) {
        m_reason = QStringLiteral("this user has no name");
        return;
    }
    for (const QString& key : { QStringLiteral("host_key"), QStringLiteral("user_key") }) {
        if (!run(QStringLiteral("ssh-keygen"),
                { QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"), QStringLiteral("-N"),
                    QString(), QStringLiteral("-f"), m_dir.filePath(key) }))
            return;
    }
    if (!startServer())
        return;
    const QString port = QString::number(m_server->property("port").toUInt());
    const QString remote = QString::fromLocal8Bit(user->pw_name) + QStringLiteral("@127.0.0.1:") + sharedPath();
    // Host key checks and known hosts are off for the freshly made host key, and BatchMode makes
    // ssh fail rather than prompt.
    QString options = QStringLiteral("IdentityFile=%1,StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,"
                                     "BatchMode=yes,LogLevel=ERROR")
                          .arg(m_dir.filePath(QStringLiteral("user_key")));
    // Caches off: every look goes to the server, as a second machine's
    // changes reach this one: no names, attributes or contents kept between
    // looks.
    if (caches == Caches::Off)
        options += QStringLiteral(",dir_cache=no,entry_timeout=0,attr_timeout=0,negative_timeout=0");
    // Long caches: what sshfs looked up, and the sizes and times the kernel
    // was given, are kept a minute.
    if (caches == Caches::Long)
        options += QStringLiteral(",dcache_timeout=60,attr_timeout=60");
    // Saved without the mount point, which mount appends, so remount repeats the same command.
    m_mountArguments = QStringList { QStringLiteral("-p"), port, QStringLiteral("-o"), options, remote };
    for (int n = 0; n < mounts; ++n) {
        const QString point = mountPath(base(), n);
        if (!QDir().mkpath(point)) {
            m_reason = QStringLiteral("cannot make the mount point");
            return;
        }
        if (!mount(point))
            return;
    }
    // Set only when every requested mount came up; with zero mounts the loop is skipped and this
    // is still set.
    m_mounted = true;
}

bool SshfsShare::mount(const QString& point)
{
    if (!run(QStringLiteral("sshfs"), m_mountArguments + QStringList { point }))
        return false;
    // Listed before the FUSE check, so a point sshfs returned from is unmounted by the destructor
    // even when the check fails.
    m_mountPoints << point;
    if (!IsOnFuse(point)) {
        m_reason = QStringLiteral("the share did not mount through FUSE");
        return false;
    }
    return true;
}

bool SshfsShare::remount(int n)
{
    const QString point = mountPath(base(), n);
    // False while mount n is still listed, never dropped or not dropped successfully, so a live
    // mount is not mounted over again.
    return !m_mountPoints.contains(point) && mount(point);
}

void SshfsShare::unmount(const QString& point)
{
    const QString fusermount = FindSystemTool(QStringLiteral("fusermount3"));
    // fusermount3 -u -z detaches lazily, even while files are open; without it or when it fails,
    // umount2 with MNT_DETACH is tried, and its result is not checked.
    const bool unmounted = !fusermount.isEmpty()
        && QProcess::execute(fusermount, { QStringLiteral("-u"), QStringLiteral("-z"), point }) == 0;
    if (!unmounted)
        ::umount2(QFile::encodeName(point).constData(), MNT_DETACH);
}

bool SshfsShare::dropMount(int n)
{
    const QString point = mountPath(base(), n);
    if (!m_mountPoints.contains(point))
        return false;
    unmount(point);
    // Still on FUSE means the detach did not take, so the point stays listed for the destructor.
    if (IsOnFuse(point))
        return false;
    m_mountPoints.removeAll(point);
    return true;
}

SshfsShare::~SshfsShare()
{
    for (const QString& point : m_mountPoints)
        unmount(point);
    if (m_server) {
        // Terminate first, then kill if sshd has not ended within 5 seconds.
        m_server->terminate();
        if (!m_server->waitForFinished(5000)) {
            m_server->kill();
            m_server->waitForFinished(5000);
        }
    }
}
