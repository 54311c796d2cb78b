/*
 * Writes a file through a descriptor, in one of two ways chosen by open. A regular or absent
 * target gets a temporary file beside it, which commit flushes, closes and renames over the
 * target, so the earlier content stays in place until then; other targets, such as devices and
 * pipes, are written directly. The first failure is remembered, closes the descriptor and removes
 * the temporary file, and the calls after it only report it. A stop flag, when given, is looked at
 * before each write and during waits.
 */
#include "common/core/filewriter.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>
#include <utility>

namespace volnoris {
namespace {

using Clock = std::chrono::steady_clock;

// How long a device or pipe may hold a writer that has no stop flag, and the step in
// which a writer that has one looks at it.
constexpr std::chrono::milliseconds kPatienceWithoutStop{1000};
constexpr std::chrono::milliseconds kWaitStep{50};

// A used-up disk quota counts as a full disk.
bool isNoRoom(int error) {
    return error == ENOSPC || error == EDQUOT;
}

FileFailure openFailureOf(int error) {
    return isNoRoom(error) ? FileFailure::DiskFull : FileFailure::Open;
}

FileFailure writeFailureOf(int error) {
    return isNoRoom(error) ? FileFailure::DiskFull : FileFailure::Write;
}

// The result owns the bytes, so a constData() pointer taken from it is good only until the end of
// the full expression that calls this.
QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

// A writer to a pipe whose reader has gone gets EPIPE, not a signal that ends the program.
class PipeSignalBlocked {
public:
    // Changes the mask of the calling thread only and remembers the earlier one for the
    // destructor.
    PipeSignalBlocked() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &before_);
    }
    PipeSignalBlocked(const PipeSignalBlocked&) = delete;
    PipeSignalBlocked& operator=(const PipeSignalBlocked&) = delete;
    // Takes the signal the failed write raised, so it does not arrive once unblocked.
    void discardRaised() {
        // A zero timeout makes sigtimedwait return at once when nothing is pending, which ends the
        // loop. This has to run while the signal is still blocked, before the destructor restores
        // the mask.
        const timespec now{};
        while (sigtimedwait(&pipe_, nullptr, &now) == SIGPIPE) {
        }
    }
    ~PipeSignalBlocked() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

private:
    sigset_t pipe_{};
    sigset_t before_{};
};

// After a rename the folder's entry is what must reach the disk; nothing to report if
// the folder cannot be flushed, the file itself already is.
void flushFolderOf(const QString& path) {
    const int fd = ::open(native(QFileInfo(path).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

// FileWriter opens, writes, flushes, closes and renames its file through this class; stat, fchmod,
// poll and unlink are called directly.
int FileCalls::open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

ssize_t FileCalls::write(int fd, const char* data, std::size_t size) {
    return ::write(fd, data, size);
}

int FileCalls::fsync(int fd) {
    return ::fsync(fd);
}

int FileCalls::close(int fd) {
    return ::close(fd);
}

int FileCalls::rename(const char* from, const char* to) {
    return ::rename(from, to);
}

FileCalls& FileCalls::system() {
    static FileCalls calls;
    return calls;
}

// target_ is copied from path_, so path_ must be declared before it. The stop flag is read for as
// long as the writer works and must outlive it.
FileWriter::FileWriter(QString path, const std::atomic<bool>* stop, FileCalls& calls)
    : path_(std::move(path)), target_(path_), stop_(stop), calls_(calls) {}

FileWriter::~FileWriter() {
    if (!committed_) {
        abandon();
    }
}

// Calling it again while the file is open, or after a failure, changes nothing and returns the
// state so far.
FileFailure FileWriter::open() {
    if (fd_ >= 0 || failure_ != FileFailure::None) {
        return failure_;
    }
    const QFileInfo info(path_);
    // A link that leads nowhere is not followed: the target stays the link's own path, and the
    // rename then replaces the link.
    if (info.isSymLink() && info.exists()) {
        target_ = info.canonicalFilePath();  // the file the link names is replaced
    }
    struct stat earlier {};
    if (::stat(native(target_).constData(), &earlier) != 0) {
        // errno is copied at once, since later calls may overwrite it. ENOENT only means that
        // there is no earlier file to replace.
        const int error = errno;
        return error == ENOENT ? openTemporary(0, false)
                               : (fail(openFailureOf(error), error), failure_);
    }
    if (S_ISDIR(earlier.st_mode)) {
        fail(FileFailure::Open, EISDIR);
        return failure_;
    }
    // The mask drops the file type and keeps the permission, set-id and sticky bits: 0100644
    // becomes 0644.
    return S_ISREG(earlier.st_mode) ? openTemporary(earlier.st_mode & 07777, true) : openInPlace();
}

// The temporary name is the target's with a random suffix, so both lie in one folder; rename
// cannot move a file to another file system.
FileFailure FileWriter::openTemporary(mode_t earlierMode, bool earlierExists) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name =
            target_ + u'.' + QString::number(QRandomGenerator::global()->generate(), 36);
        // O_EXCL refuses a name that already exists, so no other file is overwritten; the loop
        // then tries another name, at most 100 times. The umask narrows 0666 for a new file.
        const int fd =
            calls_.open(native(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            fd_ = fd;
            temporary_ = name;
            if (earlierExists) {
                ::fchmod(fd, earlierMode);  // the replacement keeps the earlier file's rights
            }
            return FileFailure::None;
        }
        const int error = errno;
        if (error != EEXIST && error != EINTR) {
            fail(openFailureOf(error), error);
            return failure_;
        }
    }
    fail(FileFailure::Open, EEXIST);
    return failure_;
}

FileFailure FileWriter::openInPlace() {
    for (;;) {
        // O_NONBLOCK keeps both the open and later writes from hanging, so the stop flag can be
        // seen. O_NOCTTY keeps a terminal from becoming the program's controlling one.
        const int fd = calls_.open(native(target_).constData(),
                                   O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
        if (fd >= 0) {
            fd_ = fd;
            inPlace_ = true;
            return FileFailure::None;
        }
        const int error = errno;
        if (error == EINTR) {
            continue;
        }
        // ENXIO: a named pipe that nobody reads yet. With a stop flag wait for a reader
        // (or the stop); without one, there is no reader to write to.
        if (error != ENXIO || stop_ == nullptr) {
            fail(openFailureOf(error), error);
            return failure_;
        }
        std::this_thread::sleep_for(kWaitStep);
        if (stopRequested()) {
            fail(FileFailure::Stopped, 0);
            return failure_;
        }
    }
}

bool FileWriter::write(QByteArrayView bytes) {
    if (failure_ != FileFailure::None) {
        return false;
    }
    // Reached when nothing has been opened yet.
    if (fd_ < 0) {
        return fail(FileFailure::Write, EBADF);
    }
    const char* data = bytes.data();
    auto left = static_cast<std::size_t>(bytes.size());
    while (left > 0) {
        if (stopRequested()) {
            return fail(FileFailure::Stopped, 0);
        }
        // May take fewer bytes than offered: if 4 of 10 are taken, the loop goes round with the
        // remaining 6.
        const ssize_t written = writeOnce(data, left);
        if (written > 0) {
            // A short write goes on with the rest; a full disk tells on the next one.
            data += written;
            left -= static_cast<std::size_t>(written);
            continue;
        }
        if (written == 0) {
            return fail(FileFailure::DiskFull, ENOSPC);  // no byte taken: no room left
        }
        const int error = errno;
        if (error == EINTR) {
            continue;
        }
        if (error == EAGAIN || error == EWOULDBLOCK) {
            // The wait has already recorded its own failure, so there is nothing to add here.
            if (!waitUntilWritable()) {
                return false;
            }
            continue;
        }
        return fail(writeFailureOf(error), error);
    }
    return true;
}

ssize_t FileWriter::writeOnce(const char* data, std::size_t size) {
    // Writing to a regular file raises no SIGPIPE, so the signal mask is left alone.
    if (!inPlace_) {
        return calls_.write(fd_, data, size);
    }
    PipeSignalBlocked blocked;
    const ssize_t written = calls_.write(fd_, data, size);
    const int error = errno;
    if (written < 0 && error == EPIPE) {
        blocked.discardRaised();
    }
    // write() decides by errno, and sigtimedwait leaves EAGAIN there when it runs dry. Without
    // this line a pipe with no reader would look like one that is merely full.
    errno = error;
    return written;
}

// A device or pipe that takes no more for now: wait in steps, watching the stop flag.
bool FileWriter::waitUntilWritable() {
    // The clock starts anew with each wait, so the patience limits a single stall and not the
    // whole write.
    const Clock::time_point since = Clock::now();
    for (;;) {
        pollfd ready{fd_, POLLOUT, 0};
        const int step = static_cast<int>(kWaitStep.count());
        if (::poll(&ready, 1, step) > 0) {
            return true;  // writable, or an error the next write reports
        }
        if (stopRequested()) {
            return fail(FileFailure::Stopped, 0);
        }
        // Only a writer without a stop flag gives up by itself, after about a second; one with a
        // flag waits until it is set. An interrupted poll counts as one more step.
        if (stop_ == nullptr && Clock::now() - since > kPatienceWithoutStop) {
            return fail(FileFailure::Write, ETIMEDOUT);
        }
    }
}

// The order matters: the data is flushed before the rename, so the final name never leads to
// content that has not reached the disk.
FileFailure FileWriter::commit() {
    if (failure_ != FileFailure::None) {
        return failure_;
    }
    if (fd_ < 0) {
        fail(FileFailure::Write, EBADF);
        return failure_;
    }
    // Devices and pipes have nothing to flush (fsync refuses them).
    if (!inPlace_ && calls_.fsync(fd_) != 0) {
        const int error = errno;
        fail(writeFailureOf(error), error);
        return failure_;
    }
    // fd_ is cleared before the result is known, so abandon cannot close the same number a second
    // time after a failure. An interrupted close counts as done.
    if (calls_.close(std::exchange(fd_, -1)) != 0 && errno != EINTR) {
        const int error = errno;
        fail(writeFailureOf(error), error);
        return failure_;
    }
    if (!inPlace_) {
        if (calls_.rename(native(temporary_).constData(), native(target_).constData()) != 0) {
            const int error = errno;
            fail(writeFailureOf(error), error);
            return failure_;
        }
        // The temporary name no longer exists after the rename, so there is nothing left for
        // abandon to remove.
        temporary_.clear();
        flushFolderOf(target_);
    }
    committed_ = true;
    return FileFailure::None;
}

// Returns false so that write and waitUntilWritable can record a failure and leave in one
// statement. The callers pass the error by value, because the clean-up may change errno.
bool FileWriter::fail(FileFailure failure, int error) {
    failure_ = failure;
    error_ = error;
    abandon();
    return false;
}

// Can be called repeatedly: the descriptor and the name are cleared as they are used. For a target
// written in place it only closes, and the bytes already sent stay sent.
void FileWriter::abandon() {
    if (fd_ >= 0) {
        calls_.close(std::exchange(fd_, -1));
    }
    if (!temporary_.isEmpty()) {
        ::unlink(native(temporary_).constData());
        temporary_.clear();
    }
}

bool FileWriter::stopRequested() const {
    return stop_ != nullptr && stop_->load(std::memory_order_relaxed);
}

FileFailure writeWholeFile(const QString& path, QByteArrayView bytes,
                           const std::atomic<bool>* stop) {
    FileWriter file(path, stop);
    // The results need no check here: after a failed open, write does nothing and commit returns
    // the same failure.
    file.open();
    file.write(bytes);
    return file.commit();
}

// `existed` says whether a file of that name was there before, and so whether the text adds that
// it is unchanged.
QString fileFailureText(FileFailure failure, const QString& path, bool existed) {
    // A path that ends in a slash has no file name, so the whole path is shown instead.
    const QString name = QFileInfo(path).fileName().isEmpty() ? path : QFileInfo(path).fileName();
    const QString kept =
        existed ? QCoreApplication::translate("volnoris::FileWriter",
                                              " Прежний файл с этим именем остался без изменений.")
                : QString();
    switch (failure) {
        case FileFailure::None:
            return {};
        case FileFailure::Stopped:
            return existed
                       ? QCoreApplication::translate(
                             "volnoris::FileWriter",
                             "Сохранение остановлено. Прежний файл «%1» остался "
                             "без изменений.")
                             .arg(name)
                       : QCoreApplication::translate("volnoris::FileWriter",
                                                     "Сохранение остановлено. Файл «%1» не создан.")
                             .arg(name);
        case FileFailure::Open:
            // Shows the full path rather than the name, because here the folder is what the user
            // has to look at.
            return QCoreApplication::translate(
                       "volnoris::FileWriter",
                       "Не удалось создать файл «%1»: папки нет или в неё нельзя "
                       "записывать.")
                .arg(path);
        case FileFailure::DiskFull:
            return QCoreApplication::translate("volnoris::FileWriter",
                                               "На диске не хватило места: файл «%1» не записан.")
                       .arg(name) +
                   kept;
        case FileFailure::Write:
            // Leaves the switch for the general text below, so the function returns a text for any
            // other value as well.
            break;
    }
    return QCoreApplication::translate("volnoris::FileWriter",
                                       "Ошибка записи: файл «%1» не записан.")
               .arg(name) +
           kept;
}

}  // namespace volnoris
