#pragma once

// The one way the program writes a file: every feature that saves something writes it
// through here, so a full disk, a stop or a pipe nobody reads is told alike everywhere.
//
// A file is written whole or not at all. The bytes go to a temporary file beside the
// target; each write, the flush to the disk (fsync) and the close are checked, and only
// then does the temporary file take the target's name. Any failure, a stop or a writer
// destroyed before commit() removes the temporary file and leaves an earlier file of that
// name as it was. A target that is a device or a named pipe is written in place (there
// is no file to keep, and a rename would put a plain file where the device was), and
// never blocks: a pipe without a reader, or a full one, is waited on in short steps that
// watch the stop flag.
//
//     FileWriter file(path, &stop);
//     file.open();                  // a failure here is remembered, and
//     file.write(header);           // every later call returns it at once
//     file.write(rows);
//     if (const FileFailure f = file.commit(); f != FileFailure::None) { ... }
//
// or, for bytes already in memory: writeWholeFile(path, bytes).

#include <sys/types.h>
#include <QByteArrayView>
#include <QString>
#include <atomic>
#include <cstddef>

namespace volnoris {

enum class FileFailure {
    None,      // written (or nothing failed yet)
    Open,      // the file could not be created: no folder, no right, a folder in its place
    DiskFull,  // no room on the disk (or quota), at any step
    Write,     // any other failed write, flush, close or rename
    Stopped,   // the stop flag was set
};

// The system calls the writer makes, each as its POSIX namesake (-1 and errno on
// failure); tests put failing ones in their place.
class FileCalls {
public:
    virtual ~FileCalls() = default;
    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t write(int fd, const char* data, std::size_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);

    static FileCalls& system();
};

class FileWriter {
public:
    // Without a stop flag a device or pipe that does not take the bytes within about a
    // second fails the write (the caller may be the user-interface thread).
    explicit FileWriter(QString path, const std::atomic<bool>* stop = nullptr,
                        FileCalls& calls = FileCalls::system());
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    ~FileWriter();

    FileFailure open();
    // Every byte or a failure; false once anything has failed.
    bool write(QByteArrayView bytes);
    // Flushes, closes and renames; None when the file now holds every byte written.
    FileFailure commit();

    FileFailure failure() const { return failure_; }
    // The errno behind the failure, 0 for none or a stop.
    int errorNumber() const { return error_; }
    const QString& path() const { return path_; }

private:
    bool fail(FileFailure failure, int error);
    bool stopRequested() const;
    bool waitUntilWritable();
    ssize_t writeOnce(const char* data, std::size_t size);
    FileFailure openInPlace();
    FileFailure openTemporary(mode_t earlierMode, bool earlierExists);
    void abandon();

    QString path_;
    QString target_;     // path_ with symbolic links followed
    QString temporary_;  // empty when written in place
    const std::atomic<bool>* stop_;
    FileCalls& calls_;
    int fd_ = -1;
    bool inPlace_ = false;
    bool committed_ = false;
    FileFailure failure_ = FileFailure::None;
    int error_ = 0;
};

// Opens, writes `bytes` and commits: the file as a whole, or a failure and any earlier
// file untouched.
FileFailure writeWholeFile(const QString& path, QByteArrayView bytes,
                           const std::atomic<bool>* stop = nullptr);

// What became of the file, as the program tells the user; empty for None. `existed`: a
// regular file of that name was there before (and is still there, unchanged).
QString fileFailureText(FileFailure failure, const QString& path, bool existed);

}  // namespace volnoris
