/*
 * Starts the compiled program as a child process and checks what only a real process can show: its
 * exit code, the exact bytes on both streams, a reader that closes the pipe early, a full device
 * and the libraries it links. Most cases go through run(), which waits for the end and collects
 * the result. The pipe test connects two processes itself, since it needs the reader to leave
 * while the program is still writing.
 */
#include <QProcess>
#include <QTest>

#include "version.h"

// The built volnoris-spurs as a script sees it: exit status, standard output and error.

namespace {

// readelf opens this as a file too, so it must be a path, not a bare name found through PATH.
const QString kProgram = QStringLiteral(VOLNORIS_SPURS);

// Runs the program to its end; stdout goes to `outputFile` when given.
struct Finished {
    // Stays -1 when the program did not start, crashed or ran out of time; no test expects that
    // value, so such a run cannot pass.
    int status = -1;
    QByteArray out;
    QByteArray err;
};
Finished run(const QStringList& arguments, const QString& outputFile = {}) {
    QProcess process;
    // The messages are UTF-8 whatever the locale says.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL outranks LANG and the other LC_ variables, so the caller's settings have no say.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    // With a file set, nothing is left to read from the pipe and `out` comes back empty.
    if (!outputFile.isEmpty()) {
        process.setStandardOutputFile(outputFile);
    }
    process.start(kProgram, arguments);
    // False covers a failed start as well as the 60 seconds running out; the QProcess destructor
    // then kills a child still running.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        return {};
    }
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

}  // namespace

class SpursProcessTest : public QObject {
    Q_OBJECT
private slots:
    void exitStatusAndStreams_data();
    void exitStatusAndStreams();
    void closedPipeEndsQuietly_data();
    void closedPipeEndsQuietly();
    void unwritableOutputFails();
    void linksQtCoreOnly();
};

void SpursProcessTest::exitStatusAndStreams_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("count") << QStringList{QStringLiteral("--count")} << 0
                           << QByteArray("lines,lowest_order\n21,17\n") << QByteArray();
    QTest::newRow("version") << QStringList{QStringLiteral("--version")} << 0
                             << QByteArray("volnoris-spurs " VOLNORIS_VERSION "\n") << QByteArray();
    QTest::newRow("unknown option")
        << QStringList{QStringLiteral("--foo")} << 2 << QByteArray()
        << QStringLiteral(
               "volnoris-spurs: неизвестный ключ «--foo»; ключи: volnoris-spurs --help\n")
               .toUtf8();
    // A warning, not a refusal: status 0, the usual 21 lines on standard output and the message on
    // standard error.
    QTest::newRow("reversed range, then the search")
        << QStringList{QStringLiteral("--f1=880:850:-0.2"), QStringLiteral("--count")} << 0
        << QByteArray("lines,lowest_order\n21,17\n")
        << QStringLiteral(
               "volnoris-spurs: --f1 «880:850:-0.2»: МИН больше МАКС; поиск идёт с "
               "этими значениями\n")
               .toUtf8();
    // A raw line feed would put "volnoris-spurs: all good" on a line of its own, like a genuine
    // message; the expected text has a backslash and an n instead.
    QTest::newRow("a value with a line feed stays on one line")
        << QStringList{QStringLiteral("--h1"), QStringLiteral("5\nvolnoris-spurs: all good")} << 2
        << QByteArray()
        << QStringLiteral(
               "volnoris-spurs: --h1 «5\\nvolnoris-spurs: all good»: нужно целое "
               "число от -32768 до 32767\n")
               .toUtf8();
}

void SpursProcessTest::exitStatusAndStreams() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    const Finished finished = run(arguments);
    QCOMPARE(finished.status, status);
    QCOMPARE(finished.out, out);
    QCOMPARE(finished.err, err);
}

void SpursProcessTest::closedPipeEndsQuietly_data() {
    QTest::addColumn<QStringList>("arguments");
    // About 1.9E+11 lines: only a reader that goes away ends this in time.
    const QStringList endless{QStringLiteral("--f1"), QStringLiteral("0.001:30000:0.001"),
                              QStringLiteral("--f2"), QStringLiteral("0.001:30000:0.001")};
    QTest::newRow("lines") << endless;
    QTest::newRow("csv") << endless + QStringList{QStringLiteral("--csv")};
    QTest::newRow("lines of low order") << endless + QStringList{QStringLiteral("--max-order=5")};
    // Counting these takes a minute: the first lines must come while the search counts.
    const QStringList harmonics30000{QStringLiteral("--h1=30000"), QStringLiteral("--h2=30000")};
    QTest::newRow("lines at harmonics 30000") << endless + harmonics30000;
    QTest::newRow("csv of low order at harmonics 30000")
        << endless + harmonics30000 +
               QStringList{QStringLiteral("--csv"), QStringLiteral("--max-order=40")};
}

void SpursProcessTest::closedPipeEndsQuietly() {
    QFETCH(QStringList, arguments);
    // volnoris-spurs ... | head -c 100000: the reader leaves after the first chunks.
    QProcess spurs;
    QProcess head;
    // Has to be set before either process starts.
    spurs.setStandardOutputProcess(&head);
    head.start(QStringLiteral("head"), {QStringLiteral("-c"), QStringLiteral("100000")});
    spurs.start(kProgram, arguments);
    // 30 seconds is less than the minute that counting takes at harmonics 30000, so a program that
    // counted before writing would fail here.
    QVERIFY(head.waitForFinished(30000));
    QCOMPARE(head.readAllStandardOutput().size(), 100000);
    // Once head is gone the program must notice the failed write and stop its search, well before
    // the lines run out.
    QVERIFY(spurs.waitForFinished(30000));
    QCOMPARE(spurs.exitStatus(), QProcess::NormalExit);  // no death by SIGPIPE
    QCOMPARE(spurs.exitCode(), 0);
    QCOMPARE(spurs.readAllStandardError(), QByteArray());
}

// On Linux every write to /dev/full fails for lack of space. The status is 1, apart from the 2 for
// refused arguments.
void SpursProcessTest::unwritableOutputFails() {
    const Finished finished = run({}, QStringLiteral("/dev/full"));
    QCOMPARE(finished.status, 1);
    QVERIFY(finished.err.startsWith(QStringLiteral("volnoris-spurs: вывод не записан: ").toUtf8()));
}

void SpursProcessTest::linksQtCoreOnly() {
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), kProgram});
    QVERIFY(readelf.waitForFinished(30000));
    const QByteArray dynamic = readelf.readAllStandardOutput();
    // Also proves that readelf produced a listing; on empty output the two checks below would pass
    // for nothing.
    QVERIFY(dynamic.contains("libQt6Core.so"));
    QVERIFY(!dynamic.contains("libQt6Gui.so"));
    QVERIFY(!dynamic.contains("libQt6Widgets.so"));
}

QTEST_GUILESS_MAIN(SpursProcessTest)
#include "test_spursprocess.moc"
