// The file writer under failing system calls: every way a disk can run full or a write
// can fail is reported as such, and the earlier file stays as it was. A named pipe
// nobody reads holds the writer only until its stop.

#include <fcntl.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <thread>

#include "common/core/filewriter.h"

using namespace volnoris;

namespace {

enum class Step { Open, Write, Fsync, Close, Rename };

// The real calls, but for the step chosen: it fails with `error`, or on Write takes only
// half the bytes first and fails the call after.
class FailingCalls : public FileCalls {
public:
    FailingCalls(Step step, int error, bool shortFirst = false)
        : step_(step), error_(error), shortFirst_(shortFirst) {}

    int open(const char* path, int flags, mode_t mode) override {
        return step_ == Step::Open ? failed() : FileCalls::open(path, flags, mode);
    }
    ssize_t write(int fd, const char* data, std::size_t size) override {
        if (step_ != Step::Write) {
            return FileCalls::write(fd, data, size);
        }
        if (shortFirst_ && writes_++ == 0) {
            return FileCalls::write(fd, data, size / 2);
        }
        return error_ == 0 ? 0 : failed();
    }
    int fsync(int fd) override { return step_ == Step::Fsync ? failed() : FileCalls::fsync(fd); }
    int close(int fd) override {
        if (step_ != Step::Close) {
            return FileCalls::close(fd);
        }
        FileCalls::close(fd);  // closed even so, as the kernel does
        return failed();
    }
    int rename(const char* from, const char* to) override {
        return step_ == Step::Rename ? failed() : FileCalls::rename(from, to);
    }

private:
    int failed() const {
        errno = error_;
        return -1;
    }
    Step step_;
    int error_;
    bool shortFirst_;
    int writes_ = 0;
};

// Takes at most a few bytes a call and is interrupted now and then, as pipes and slow
// devices do to any writer.
class DribblingCalls : public FileCalls {
public:
    ssize_t write(int fd, const char* data, std::size_t size) override {
        if (++calls_ % 3 == 0) {
            errno = EINTR;
            return -1;
        }
        return FileCalls::write(fd, data, std::min<std::size_t>(size, 7));
    }

private:
    int calls_ = 0;
};

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

const QByteArray kEarlier("earlier\n");
const QByteArray kNew = QByteArray("Fout_MHz,F1_MHz,m,F2_MHz,n,order\n").repeated(1000);

}  // namespace

class FileWriterTest : public QObject {
    Q_OBJECT

private slots:
    void failureKeepsTheEarlierFile_data();
    void failureKeepsTheEarlierFile();
    void shortAndInterruptedWritesComplete();
    void replacementKeepsTheRights();
    void stopKeepsTheEarlierFile();
    void pipeWithoutReaderEndsAtTheStop();
    void pipeWithReaderGetsTheBytes();
};

void FileWriterTest::failureKeepsTheEarlierFile_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("shortFirst");
    QTest::addColumn<FileFailure>("failure");
    const auto row = [](const char* name, Step step, int error, bool shortFirst,
                        FileFailure failure) {
        QTest::newRow(name) << static_cast<int>(step) << error << shortFirst << failure;
    };
    row("no room for a new file", Step::Open, ENOSPC, false, FileFailure::DiskFull);
    row("no right to create it", Step::Open, EACCES, false, FileFailure::Open);
    row("no room on the first write", Step::Write, ENOSPC, false, FileFailure::DiskFull);
    row("a short write, then no room", Step::Write, ENOSPC, true, FileFailure::DiskFull);
    row("a short write, then nothing taken", Step::Write, 0, true, FileFailure::DiskFull);
    row("over quota", Step::Write, EDQUOT, false, FileFailure::DiskFull);
    row("an input/output error", Step::Write, EIO, true, FileFailure::Write);
    row("no room at the flush", Step::Fsync, ENOSPC, false, FileFailure::DiskFull);
    row("the flush fails", Step::Fsync, EIO, false, FileFailure::Write);
    row("no room at the close", Step::Close, ENOSPC, false, FileFailure::DiskFull);
    row("the rename fails", Step::Rename, EXDEV, false, FileFailure::Write);
}

void FileWriterTest::failureKeepsTheEarlierFile() {
    QFETCH(int, step);
    QFETCH(int, error);
    QFETCH(bool, shortFirst);
    QFETCH(FileFailure, failure);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("earlier.csv"));
    QCOMPARE(writeWholeFile(path, kEarlier), FileFailure::None);

    FailingCalls calls(static_cast<Step>(step), error, shortFirst);
    {
        FileWriter file(path, nullptr, calls);
        file.open();
        file.write(kNew.first(kNew.size() / 2));
        file.write(kNew.sliced(kNew.size() / 2));
        QCOMPARE(file.commit(), failure);
        QCOMPARE(file.failure(), failure);
        QCOMPARE(file.errorNumber(), error == 0 ? ENOSPC : error);
        QVERIFY(!file.write("more"));  // a failure sticks
    }
    QCOMPARE(fileBytes(path), kEarlier);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("earlier.csv")});
}

void FileWriterTest::shortAndInterruptedWritesComplete() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines.txt"));
    DribblingCalls calls;
    FileWriter file(path, nullptr, calls);
    QCOMPARE(file.open(), FileFailure::None);
    QVERIFY(file.write(kNew.first(100)));
    QVERIFY(file.write(kNew.sliced(100)));
    QCOMPARE(file.commit(), FileFailure::None);
    QCOMPARE(fileBytes(path), kNew);
}

void FileWriterTest::replacementKeepsTheRights() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("earlier.csv"));
    QCOMPARE(writeWholeFile(path, kEarlier), FileFailure::None);
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
    QCOMPARE(writeWholeFile(path, kNew), FileFailure::None);
    QCOMPARE(fileBytes(path), kNew);
    struct stat after {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &after), 0);
    QCOMPARE(after.st_mode & 07777, 0640u);
}

void FileWriterTest::stopKeepsTheEarlierFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("earlier.csv"));
    QCOMPARE(writeWholeFile(path, kEarlier), FileFailure::None);
    std::atomic<bool> stop{false};
    FileWriter file(path, &stop);
    QCOMPARE(file.open(), FileFailure::None);
    QVERIFY(file.write(kNew));
    stop = true;
    QVERIFY(!file.write(kNew));
    QCOMPARE(file.commit(), FileFailure::Stopped);
    QCOMPARE(fileBytes(path), kEarlier);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("earlier.csv")});
}

// Opened without a reader, and filled past what the pipe holds: the stop ends both waits
// at once, and without a stop flag the writer gives up rather than hang its caller.
void FileWriterTest::pipeWithoutReaderEndsAtTheStop() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    QCOMPARE(writeWholeFile(path, kNew), FileFailure::Open);

    std::atomic<bool> stop{false};
    const auto stopSoon = [&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds{200});
        stop = true;
    };
    std::thread stopper(stopSoon);
    const auto start = std::chrono::steady_clock::now();
    QCOMPARE(writeWholeFile(path, kNew, &stop), FileFailure::Stopped);
    stopper.join();
    QVERIFY(std::chrono::steady_clock::now() - start < std::chrono::seconds{1});

    // A reader that never reads: the pipe fills, and the stop ends the wait.
    const int reader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);
    stop = false;
    std::thread stopper2(stopSoon);
    const auto start2 = std::chrono::steady_clock::now();
    QCOMPARE(writeWholeFile(path, kNew.repeated(100), &stop), FileFailure::Stopped);
    stopper2.join();
    QVERIFY(std::chrono::steady_clock::now() - start2 < std::chrono::seconds{1});
    // The reader goes: the next write fails, with no signal that ends the program.
    FileWriter file(path);
    QCOMPARE(file.open(), FileFailure::None);
    ::close(reader);
    QVERIFY(!file.write(kNew));
    QCOMPARE(file.failure(), FileFailure::Write);
    QCOMPARE(file.errorNumber(), EPIPE);
    QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());  // still the pipe
}

void FileWriterTest::pipeWithReaderGetsTheBytes() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    QByteArray read;
    std::thread reader([&] {
        QFile pipe(path);
        if (pipe.open(QIODevice::ReadOnly)) {
            read = pipe.readAll();
        }
    });
    std::atomic<bool> stop{false};
    const QByteArray many = kNew.repeated(20);  // more than a pipe holds at once
    QCOMPARE(writeWholeFile(path, many, &stop), FileFailure::None);
    reader.join();
    QCOMPARE(read, many);
}

QTEST_GUILESS_MAIN(FileWriterTest)
#include "test_filewriter.moc"
