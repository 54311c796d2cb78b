// The summary by harmonic pair, the order-limited lines and the export formats against
// the plain loop nest; the export file's failures.

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <map>
#include <random>
#include <string>

#include "linewriter.h"
#include "loopnest.h"
#include "pairsummary.h"
#include "randomparameters.h"

using namespace volnoris::combination;
using volnoris::FileFailure;
using volnoris::testing::describe;
using volnoris::testing::Generator;
using volnoris::testing::Shape;

namespace {

std::vector<Component> bruteForce(const SearchParameters& p) {
    std::vector<Component> lines;
    volnoris::testing::forEachLoopNestComponent(
        p, [&lines](const Component& c) { lines.push_back(c); });
    return lines;
}

// The summaries of the listed lines' pairs, in list order, by walking every line.
std::vector<PairSummary> summariesOf(const std::vector<Component>& lines) {
    std::vector<PairSummary> pairs;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Component& c = lines[i];
        if (pairs.empty() || pairs.back().span.harm1 != c.harm1 ||
            pairs.back().span.harm2 != c.harm2) {
            pairs.push_back({{c.harm1, c.harm2, c.order, static_cast<std::int64_t>(i), 0},
                             c.fout,
                             c.fout,
                             c.freq1,
                             c.freq1,
                             c.freq2,
                             c.freq2});
        }
        PairSummary& s = pairs.back();
        ++s.span.lines;
        s.foutMin = std::min(s.foutMin, c.fout);
        s.foutMax = std::max(s.foutMax, c.fout);
        s.freq1Min = std::min(s.freq1Min, c.freq1);
        s.freq1Max = std::max(s.freq1Max, c.freq1);
        s.freq2Min = std::min(s.freq2Min, c.freq2);
        s.freq2Max = std::max(s.freq2Max, c.freq2);
    }
    return pairs;
}

class StringSink : public ByteSink {
public:
    bool write(std::string_view bytes) override {
        text.append(bytes);
        return true;
    }
    std::string text;
};

std::string written(const CombinationSearch& search, const std::vector<LineRange>& ranges,
                    LineFormat format) {
    StringSink sink;
    writeLines(search, ranges, format, sink);
    return sink.text;
}

// "-4890.003" as -4890003 kHz, digit by digit.
std::int64_t kiloHertzOf(const QString& mhz) {
    const QStringList parts = mhz.split(u'.');
    const bool negative = mhz.startsWith(u'-');
    const QString fraction =
        parts.size() > 1 ? parts[1].leftJustified(3, u'0') : QStringLiteral("000");
    const std::int64_t whole = std::llabs(parts[0].toLongLong());
    const std::int64_t kHz = whole * 1000 + fraction.toLongLong();
    return negative ? -kHz : kHz;
}

// A CSV row read back.
Component componentOf(const QString& row) {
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

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

const SearchParameters kDefault = volnoris::combination::startParameters();

CombinationSearch searched(const SearchParameters& p, const IndexLimits& index = {}) {
    CombinationSearch search(p);
    search.setIndexLimits(index);
    search.run();
    return search;
}

// Few long blocks and sub-blocks of many pairs instead of the list of pairs.
const IndexLimits kCoarseBlocks{0, 5, 7, 2};

// The pairs by order up to maxOrder against the expected ones; at each report of progress
// every pair of a lower order has been visited, and the reports grow.
bool byOrderAgrees(const CombinationSearch& search, int maxOrder, const ByOrderWalk& walk,
                   const std::vector<PairSpan>& expected) {
    std::vector<PairSpan> visited;
    bool reportsHold = true;
    int lastOrder = 0;
    double lastShare = 0;
    const auto report = [&](int order, double share) {
        const auto below = std::count_if(expected.begin(), expected.end(),
                                         [order](const PairSpan& s) { return s.order < order; });
        const auto seen = std::count_if(visited.begin(), visited.end(),
                                        [order](const PairSpan& s) { return s.order < order; });
        reportsHold = reportsHold && below == seen && order >= lastOrder && share >= lastShare &&
                      share <= 1.0;
        lastOrder = order;
        lastShare = share;
    };
    const bool done = forEachPairByOrder(
        search, maxOrder,
        [&visited](const PairSpan& span) {
            visited.push_back(span);
            return true;
        },
        nullptr, report, walk);
    return done && reportsHold && visited == expected;
}

}  // namespace

class ResultsTest : public QObject {
    Q_OBJECT
private slots:
    void againstTheLoopNest_data();
    void againstTheLoopNest();
    void stoppedSearchSummary();
    void rangesJoin();
    void fileReplacedOnlyWhenComplete();
    void fileFailures_data();
    void fileFailures();
    void fullDisk();
};

void ResultsTest::againstTheLoopNest_data() {
    // The summaries need pairs with lines, which the families of the highest harmonics
    // seldom hold.
    volnoris::testing::addShapeTable(11, 0.5, 100);
}

// Summary, order of the pairs, order-limited lines, both formats and the size estimate.
void ResultsTest::againstTheLoopNest() {
    QFETCH(quint64, seed);
    QFETCH(int, sets);
    QFETCH(Shape, shape);
    Generator generator(seed, shape);
    std::mt19937_64 random(seed);
    int pairsSeen = 0;
    for (int set = 0; set < sets; ++set) {
        const SearchParameters p = generator.next();
        const QByteArray where = describe(p).toUtf8();
        const std::vector<Component> lines = bruteForce(p);
        const CombinationSearch search = searched(p);
        QVERIFY2(search.hitCount() == static_cast<std::int64_t>(lines.size()), where.constData());

        std::vector<PairSummary> expected = summariesOf(lines);
        for (const PairSummary& pair : expected) {
            QVERIFY2(summarizePair(search, pair.span) == pair, where.constData());
        }
        pairsSeen += static_cast<int>(expected.size());

        // By order: lowest first, loop order within an order, nothing above the limit; from
        // the list of pairs and from blocks, in one pass and in passes of a few pairs.
        const int maxOrder =
            std::uniform_int_distribution<int>(2, p.harm1Max + p.harm2Max + 1)(random);
        std::erase_if(expected,
                      [maxOrder](const PairSummary& s) { return s.span.order > maxOrder; });
        std::stable_sort(
            expected.begin(), expected.end(),
            [](const PairSummary& a, const PairSummary& b) { return a.span.order < b.span.order; });
        std::vector<PairSpan> byOrder;
        for (const PairSummary& pair : expected) {
            byOrder.push_back(pair.span);
        }
        // Threads take the pairs in chunks of rows, each from the lines before it (on some
        // sets only: starting threads costs more than these small walks).
        QVERIFY2(byOrderAgrees(search, maxOrder, {kGatheredPairs, 1}, byOrder), where.constData());
        const CombinationSearch blocks = searched(p, kCoarseBlocks);
        QVERIFY2(byOrderAgrees(blocks, maxOrder, {3, 1}, byOrder), where.constData());
        if (set % 8 == 0) {
            QVERIFY2(byOrderAgrees(search, maxOrder, {5, 3}, byOrder), where.constData());
            QVERIFY2(byOrderAgrees(blocks, maxOrder, {3, 4}, byOrder), where.constData());
            std::vector<PairSummary> summaries;
            QVERIFY2(forEachSummaryByOrder(blocks, maxOrder,
                                           [&summaries](const PairSummary& s) {
                                               summaries.push_back(s);
                                               return true;
                                           },
                                           nullptr, {}, {4, 3}) &&
                         summaries == expected,
                     where.constData());
        }

        // The order-limited lines are the listed lines of those orders, in list order.
        std::string wantText;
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
        const std::vector<LineRange> ranges = linesUpToOrder(search, maxOrder);
        QVERIFY2(written(search, ranges, LineFormat::Text) == wantText, where.constData());
        QVERIFY2(written(search, ranges, LineFormat::Csv) == wantCsv, where.constData());
        if (lineCount(ranges) <= 256) {
            QVERIFY2(estimatedBytes(search, ranges, LineFormat::Csv) ==
                         static_cast<std::int64_t>(wantCsv.size()),
                     where.constData());
        }
    }
    QVERIFY2(pairsSeen > sets / 4, qPrintable(QString::number(pairsSeen)));
}

// A stopped search summarizes the pairs it kept; the pairs it did not reach have none.
void ResultsTest::stoppedSearchSummary() {
    SearchParameters p = kDefault;
    p.foutMin = -200000;
    p.foutMax = 200000;
    CombinationSearch search(p);
    std::atomic<bool> stop{false};
    search.run(&stop, [&stop](double share) { stop = share >= 0.4; });
    QVERIFY(!search.completed() && search.hitCount() > 0);
    std::vector<Component> kept = bruteForce(p);
    kept.resize(static_cast<std::size_t>(search.hitCount()));
    std::int64_t upTo12 = 0;
    for (const PairSummary& pair : summariesOf(kept)) {
        QCOMPARE(summarizePair(search, pair.span), pair);
        upTo12 += pair.span.order <= 12 ? pair.span.lines : 0;
    }
    QCOMPARE(lineCount(linesUpToOrder(search, 12)), upTo12);
    QCOMPARE(lineCount(linesUpToOrder(search, 20)), search.hitCount());
}

void ResultsTest::rangesJoin() {
    QCOMPARE(normalizedRanges({{10, 5}, {0, 3}, {3, 2}, {12, 1}, {20, 0}, {14, 4}}),
             (std::vector<LineRange>{{0, 5}, {10, 8}}));
    const CombinationSearch search = searched(kDefault);
    QCOMPARE(allLines(search), (std::vector<LineRange>{{0, 21}}));
    std::vector<PairSpan> pairs;
    search.forEachPairWithLines([&pairs](const PairSpan& span) {
        if ((span.harm1 == 9 && span.harm2 == -10) || (span.harm1 == -9 && span.harm2 == 10)) {
            pairs.push_back(span);
        }
        return true;
    });
    std::sort(pairs.begin(), pairs.end(),
              [](const PairSpan& a, const PairSpan& b) { return a.harm1 > b.harm1; });
    QCOMPARE(linesOfPairs(pairs), (std::vector<LineRange>{{0, 11}, {18, 3}}));
    // The first line of the worked example, as the list shows it and as a CSV row.
    const std::string text = written(search, {{0, 1}}, LineFormat::Text);
    QCOMPARE(QString::fromStdString(text),
             QStringLiteral("Fвых= 70 | F1= 860 | Гарм1=-9 | F2= 781 | Гарм2= 10 | Порядок= 19\n"));
    QCOMPARE(written(search, {{0, 1}}, LineFormat::Csv),
             std::string("Fout_MHz,F1_MHz,m,F2_MHz,n,order\n70,860,-9,781,10,19\n"));
}

// The file takes its name whole, from a complete export only; the CSV reads back line
// for line.
void ResultsTest::fileReplacedOnlyWhenComplete() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines.csv"));
    QVERIFY(writeFile(path, "earlier"));
    SearchParameters p = kDefault;
    p.freq1Step = p.freq2Step = 10;
    const CombinationSearch search = searched(p);
    QCOMPARE(search.hitCount(), 8234);

    std::atomic<bool> stop{false};
    const auto stopHalfway = [&stop](double share) { stop = share > 0.5; };
    QCOMPARE(saveLines(search, allLines(search), LineFormat::Csv, path, &stop, stopHalfway),
             FileFailure::Stopped);
    QCOMPARE(fileBytes(path), QByteArray("earlier"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("lines.csv")});

    QCOMPARE(saveLines(search, allLines(search), LineFormat::Csv, path), FileFailure::None);
    const QStringList rows = QString::fromUtf8(fileBytes(path)).split(u'\n');
    QCOMPARE(rows.size(), 8234 + 2);  // the header, the rows, and the empty text after the last
    QCOMPARE(rows.first(), QStringLiteral("Fout_MHz,F1_MHz,m,F2_MHz,n,order"));
    QVERIFY(rows.last().isEmpty());
    for (std::int64_t i = 0; i < search.hitCount(); ++i) {
        QVERIFY2(componentOf(rows[static_cast<int>(i) + 1]) == search.component(i),
                 qPrintable(rows[static_cast<int>(i) + 1]));
    }
    const std::int64_t estimate = estimatedBytes(search, allLines(search), LineFormat::Csv);
    QVERIFY(std::abs(estimate - QFileInfo(path).size()) < QFileInfo(path).size() / 20);
}

void ResultsTest::fileFailures_data() {
    QTest::addColumn<QString>("name");
    // Root may write anywhere, so the failures are ones no permission lifts.
    QTest::newRow("a folder that does not exist") << QStringLiteral("missing/lines.csv");
    QTest::newRow("a file in the place of the folder") << QStringLiteral("plain/lines.csv");
    QTest::newRow("a folder in the place of the file") << QStringLiteral("folder");
}

void ResultsTest::fileFailures() {
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(QStringLiteral("plain")), "plain"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const CombinationSearch search = searched(kDefault);
    QCOMPARE(saveLines(search, allLines(search), LineFormat::Text, dir.filePath(name)),
             FileFailure::Open);
    QCOMPARE(fileBytes(dir.filePath(QStringLiteral("plain"))), QByteArray("plain"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("folder"), QStringLiteral("plain")}));
}

// A device is written in place, never renamed over: /dev/full stays the device it was.
void ResultsTest::fullDisk() {
    struct stat before {};
    if (::stat("/dev/full", &before) != 0 || !S_ISCHR(before.st_mode)) {
        QSKIP("no /dev/full here");
    }
    const CombinationSearch search = searched(kDefault);
    QCOMPARE(saveLines(search, allLines(search), LineFormat::Csv, QStringLiteral("/dev/full")),
             FileFailure::DiskFull);
    struct stat after {};
    QCOMPARE(::stat("/dev/full", &after), 0);
    QVERIFY(S_ISCHR(after.st_mode));
    QCOMPARE(after.st_rdev, before.st_rdev);
}

QTEST_GUILESS_MAIN(ResultsTest)
#include "test_results.moc"
