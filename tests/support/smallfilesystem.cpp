/*
 * Mounts a size-limited tmpfs on a fresh temporary folder and can fill it to a chosen remainder.
 * The constructor records either a mounted state or a reason for failure, so callers check
 * mounted() before using paths from filePath(). The destructor undoes whatever part of the setup
 * succeeded.
 */
#include "tests/support/smallfilesystem.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>
#include <QByteArray>
#include <QDir>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace volnoris::testing {
namespace {

QString errorText(const char* step) {
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(step),
                                        QString::fromLocal8Bit(std::strerror(errno)));
}

long pageBytes() {
    return ::sysconf(_SC_PAGESIZE);
}

}  // namespace

SmallFileSystem::SmallFileSystem(int pages) {
    QByteArray folder = QDir::tempPath().toLocal8Bit() + "/volnoris-small-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) {
        whyNot_ = errorText("mkdtemp");
        return;
    }
    path_ = QString::fromLocal8Bit(folder);
    // With 4096-byte pages, 32 pages give "size=131072".
    const QByteArray size = "size=" + QByteArray::number(static_cast<qint64>(pages) * pageBytes());
    const auto mountHere = [&] {
        return ::mount("tmpfs", folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                       size.constData()) == 0;
    };
    // The test's own namespace, private, so the mount never reaches the machine's.
    const bool ownNamespace = ::unshare(CLONE_NEWNS) == 0 &&
                              ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    mounted_ = mountHere();
    if (!mounted_) {
        whyNot_ = QStringLiteral(
                      "cannot mount a small tmpfs (%1%2); the test needs root "
                      "with the right to mount")
                      .arg(errorText("mount"),
                           ownNamespace ? QString() : QStringLiteral(", no mount namespace"));
    }
}

SmallFileSystem::~SmallFileSystem() {
    // Detaching comes first, so that the removal below finds the bare mount point; an empty path_
    // means mkdtemp failed and nothing needs removing.
    if (mounted_) {
        ::umount2(path_.toLocal8Bit().constData(), MNT_DETACH);
    }
    if (!path_.isEmpty()) {
        QDir(path_).removeRecursively();
    }
}

QString SmallFileSystem::filePath(const QString& name) const {
    return path_ + u'/' + name;
}

bool SmallFileSystem::leaveFree(int pages) {
    const QByteArray filler = filePath(QStringLiteral("filler")).toLocal8Bit();
    // O_APPEND lets a repeated call grow the existing filler until the space runs out again, then
    // cut it anew.
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    const std::vector<char> page(static_cast<std::size_t>(pageBytes()), 'x');
    while (::write(fd, page.data(), page.size()) > 0) {
    }
    // errno is read before lseek and ftruncate can overwrite it; only a full disk counts as
    // success, not another write error.
    const bool full = errno == ENOSPC;
    const off_t end = ::lseek(fd, 0, SEEK_END);
    // A 30-page filler with pages = 2 is cut to 28; asking for more than the filler holds makes
    // kept negative and returns false.
    const off_t kept = end - static_cast<off_t>(pages) * pageBytes();
    const bool freed = kept >= 0 && ::ftruncate(fd, kept) == 0;
    ::close(fd);
    return full && freed;
}

}  // namespace volnoris::testing
