// Writing lines: the order-limited lines and both formats against the plain loop nest, the
// ranges an export takes, and the export file's failures.

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <random>
#include <string>

#include "combination/engine/linewriter.h"
#include "combination/engine/searchparameters.h"
#include "tests/support/loopnest.h"
#include "tests/support/randomparameters.h"

using namespace volnoris::combination;
using volnoris::FileFailure;
using volnoris::testing::describe;
using volnoris::testing::Generator;
using volnoris::testing::Shape;

namespace {

// The reference list, in the order the loop nest visits its lines; the tests compare order as well
// as content.
std::vector<Component> bruteForce(const SearchParameters& p) {
    std::vector<Component> lines;
    volnoris::testing::forEachLoopNestComponent(
        p, [&lines](const Component& c) { lines.push_back(c); });
    return lines;
}

// Gathers the output in memory and accepts every write, so the formats can be compared byte for
// byte without a file.
class StringSink : public ByteSink {
public:
    bool write(std::string_view bytes) override {
        text.append(bytes);
        return true;
    }
    std::string text;
};

std::string written(const CombinationSearch& search, const std::vector<IndexRange>& ranges,
                    LineFormat format) {
    StringSink sink;
    writeLines(search, ranges, format, sink);
    return sink.text;
}

// "-4890.003" as -4890003 kHz, digit by digit.
std::int64_t kiloHertzOf(const QString& mhz) {
    const QStringList parts = mhz.split(u'.');
    // The sign is read from the text because "-0.07" has a whole part of "-0", which becomes plain
    // 0 as an integer.
    const bool negative = mhz.startsWith(u'-');
    // Pads on the right to three digits, since the decimals are thousandths: "07" becomes "070",
    // so -0.07 gives -70 kHz.
    const QString fraction =
        parts.size() > 1 ? parts[1].leftJustified(3, u'0') : QStringLiteral("000");
    const std::int64_t whole = std::llabs(parts[0].toLongLong());
    const std::int64_t kHz = whole * 1000 + fraction.toLongLong();
    return negative ? -kHz : kHz;
}

// A CSV row read back.
Component componentOf(const QString& row) {
    // The row runs Fout, F1, m, F2, n, order, so cell 3 is taken before cell 2 to suit Component.
    // A row without six cells gives a blank Component instead of an index past the end.
    const QStringList cells = row.split(u',');
    if (cells.size() != 6) {
        return {};
    }
    return {kiloHertzOf(cells[0]),
            static_cast<std::int32_t>(kiloHertzOf(cells[1])),
            static_cast<std::int32_t>(kiloHertzOf(cells[3])),
            cells[2].toInt(),
            cells[4].toInt(),
            cells[5].toInt()};
}

// A file that cannot be opened gives a marker text, so a comparison can tell it from an empty
// file.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// A short write counts as failure. The file closes when the function returns, so its content is in
// place for the test that follows.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Shared by the tests and const; a test that needs other steps changes a copy.
const SearchParameters kDefault = volnoris::combination::startParameters();

// The limits are set before run(), so that the search works under them.
CombinationSearch searched(const SearchParameters& p, const IndexLimits& index = {}) {
    CombinationSearch search(p);
    search.setIndexLimits(index);
    search.run();
    return search;
}

}  // namespace

class LineWriterTest : public QObject {
    Q_OBJECT
private slots:
    void againstTheLoopNest_data();
    void againstTheLoopNest();
    void rangesJoin();
    void fileReplacedOnlyWhenComplete();
    void fileFailures_data();
    void fileFailures();
    void fullDisk();
};

void LineWriterTest::againstTheLoopNest_data() {
    volnoris::testing::addShapeTable(21, 0.5, 100);
}

// The order-limited lines are the listed lines of those orders, in list order, in both
// formats; the size estimate is exact for a few lines.
void LineWriterTest::againstTheLoopNest() {
    QFETCH(quint64, seed);
    QFETCH(int, sets);
    QFETCH(Shape, shape);
    Generator generator(seed, shape);
    // A separate generator for the order limits, so drawing them does not shift the sequence of
    // searches.
    std::mt19937_64 random(seed);
    for (int set = 0; set < sets; ++set) {
        const SearchParameters p = generator.next();
        const QByteArray where = describe(p).toUtf8();
        const std::vector<Component> lines = bruteForce(p);
        const CombinationSearch search = searched(p);
        QVERIFY2(search.hitCount() == static_cast<std::int64_t>(lines.size()), where.constData());
        // Limits run from 2 to one past the sum of the harmonic maxima: maxima of 3 and 4 give 2
        // to 8. Both tight and loose limits are drawn.
        const int maxOrder =
            std::uniform_int_distribution<int>(2, p.harm1Max + p.harm2Max + 1)(random);

        // The order-limited lines are the listed lines of those orders, in list order.
        std::string wantText;
        // The header is expected even when no line is within the limit.
        std::string wantCsv(csvHeader());
        wantCsv += '\n';
        for (const Component& c : lines) {
            if (c.order <= maxOrder) {
                appendLine(wantText, c);
                wantText += '\n';
                appendCsvRow(wantCsv, c);
                wantCsv += '\n';
            }
        }
        const std::vector<IndexRange> ranges = linesUpToOrder(search, maxOrder);
        QVERIFY2(written(search, ranges, LineFormat::Text) == wantText, where.constData());
        QVERIFY2(written(search, ranges, LineFormat::Csv) == wantCsv, where.constData());
        // The estimate must be exact only up to 256 lines, and it includes the header. A larger
        // export is held to a tolerance in fileReplacedOnlyWhenComplete.
        if (lineCount(ranges) <= 256) {
            QVERIFY2(estimatedBytes(search, ranges, LineFormat::Csv) ==
                         static_cast<std::int64_t>(wantCsv.size()),
                     where.constData());
        }
    }
}

void LineWriterTest::rangesJoin() {
    const auto r = [](std::int64_t first, std::int64_t count) {
        return IndexRange::ofCount(first, count);
    };
    // Ranges 0–2 and 3–4 touch and become five lines from 0. Range 10–14 swallows 12 and overlaps
    // 14–17, giving eight lines from 10. The empty range at 20 disappears.
    QCOMPARE(normalizedRanges({r(10, 5), r(0, 3), r(3, 2), r(12, 1), r(20, 0), r(14, 4)}),
             (std::vector<IndexRange>{r(0, 5), r(10, 8)}));
    const CombinationSearch search = searched(kDefault);
    QCOMPARE(allLines(search), (std::vector<IndexRange>{r(0, 21)}));
    std::vector<PairSpan> pairs;
    search.forEachPairWithLines([&pairs](const PairSpan& span) {
        if ((span.harm1 == 9 && span.harm2 == -10) || (span.harm1 == -9 && span.harm2 == 10)) {
            pairs.push_back(span);
        }
        return true;
    });
    // Puts the pair with harmonic 9 first, although the pair with -9 holds the list's first line.
    // The ranges must still come out in list order.
    std::sort(pairs.begin(), pairs.end(),
              [](const PairSpan& a, const PairSpan& b) { return a.harm1 > b.harm1; });
    // Seven lines of other pairs, 11 to 17, lie between the two ranges, so these stay apart.
    QCOMPARE(linesOfPairs(pairs), (std::vector<IndexRange>{r(0, 11), r(18, 3)}));
    // The first line of the worked example, as the list shows it and as a CSV row.
    const std::string text = written(search, {r(0, 1)}, LineFormat::Text);
    // -9 * 860 + 10 * 781 = -7740 + 7810 = 70, and the order is 9 + 10 = 19. In the list text a
    // space stands where a minus would be; the CSV has none.
    QCOMPARE(QString::fromStdString(text),
             QStringLiteral("Fвых= 70 | F1= 860 | Гарм1=-9 | F2= 781 | Гарм2= 10 | Порядок= 19\n"));
    QCOMPARE(written(search, {r(0, 1)}, LineFormat::Csv),
             std::string("Fout_MHz,F1_MHz,m,F2_MHz,n,order\n70,860,-9,781,10,19\n"));
}

// The file takes its name whole, from a complete export only; the CSV reads back line
// for line.
void LineWriterTest::fileReplacedOnlyWhenComplete() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines.csv"));
    // Earlier content in place shows whether a stopped export touches the file.
    QVERIFY(writeFile(path, "earlier"));
    SearchParameters p = kDefault;
    // The coarser steps given here turn the 21 lines of the start search into thousands, enough
    // for a stop partway through.
    p.freq1Step = p.freq2Step = 10;
    const CombinationSearch search = searched(p);
    QCOMPARE(search.hitCount(), 8234);

    std::atomic<bool> stop{false};
    // The progress callback raises the same flag that the export is given to watch, so the stop
    // comes from within the run, after half of it is reported done.
    const auto stopHalfway = [&stop](double share) { stop = share > 0.5; };
    QCOMPARE(saveLines(search, allLines(search), LineFormat::Csv, path, &stop, stopHalfway),
             FileFailure::Stopped);
    QCOMPARE(fileBytes(path), QByteArray("earlier"));
    // The folder must hold the old file alone: a stopped export leaves no partial file beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("lines.csv")});

    QCOMPARE(saveLines(search, allLines(search), LineFormat::Csv, path), FileFailure::None);
    const QStringList rows = QString::fromUtf8(fileBytes(path)).split(u'\n');
    QCOMPARE(rows.size(), 8234 + 2);  // the header, the rows, and the empty text after the last
    QCOMPARE(rows.first(), QStringLiteral("Fout_MHz,F1_MHz,m,F2_MHz,n,order"));
    QVERIFY(rows.last().isEmpty());
    // Row 0 is the header, so line i is found at row i + 1.
    for (std::int64_t i = 0; i < search.hitCount(); ++i) {
        QVERIFY2(componentOf(rows[static_cast<int>(i) + 1]) == search.component(i),
                 qPrintable(rows[static_cast<int>(i) + 1]));
    }
    const std::int64_t estimate = estimatedBytes(search, allLines(search), LineFormat::Csv);
    // The estimate may miss by less than a twentieth of the real size: under 10,000 bytes for a
    // file of 200,000.
    QVERIFY(std::abs(estimate - QFileInfo(path).size()) < QFileInfo(path).size() / 20);
}

void LineWriterTest::fileFailures_data() {
    QTest::addColumn<QString>("name");
    // Root may write anywhere, so the failures are ones no permission lifts.
    QTest::newRow("a folder that does not exist") << QStringLiteral("missing/lines.csv");
    QTest::newRow("a file in the place of the folder") << QStringLiteral("plain/lines.csv");
    QTest::newRow("a folder in the place of the file") << QStringLiteral("folder");
}

void LineWriterTest::fileFailures() {
    QFETCH(QString, name);
    QTemporaryDir dir;
    // Sets up what the rows need: "plain" is a file where a path wants a folder, and "folder" is a
    // folder where it wants a file. "missing" is left uncreated.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("plain")), "plain"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const CombinationSearch search = searched(kDefault);
    QCOMPARE(saveLines(search, allLines(search), LineFormat::Text, dir.filePath(name)),
             FileFailure::Open);
    QCOMPARE(fileBytes(dir.filePath(QStringLiteral("plain"))), QByteArray("plain"));
    // Nothing may be added or lost by the failed export. The entries come sorted by name, so
    // "folder" precedes "plain".
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("folder"), QStringLiteral("plain")}));
}

// A device is written in place, never renamed over: /dev/full stays the device it was.
void LineWriterTest::fullDisk() {
    struct stat before {};
    // Writes to this device fail as if the disk were full. Systems without it, or with something
    // else at that path, skip the test.
    if (::stat("/dev/full", &before) != 0 || !S_ISCHR(before.st_mode)) {
        QSKIP("no /dev/full here");
    }
    const CombinationSearch search = searched(kDefault);
    QCOMPARE(saveLines(search, allLines(search), LineFormat::Csv, QStringLiteral("/dev/full")),
             FileFailure::DiskFull);
    struct stat after {};
    QCOMPARE(::stat("/dev/full", &after), 0);
    QVERIFY(S_ISCHR(after.st_mode));
    // Had the export renamed a finished file over the path, a regular file would stand there. The
    // matching device number shows it is the same device, not just another character device.
    QCOMPARE(after.st_rdev, before.st_rdev);
}

QTEST_GUILESS_MAIN(LineWriterTest)
#include "test_linewriter.moc"
