/*
 * Checks the combination search against independent answers: hand-worked lines, fixed counts, a
 * plain loop nest and a pair-by-pair sum. The usual path builds parameters, lists the expected
 * lines once, then runs the search under a chosen way of counting and indexing and compares count,
 * lowest order, lines, pairs and cursor. The ways may change how the answer is found but not the
 * answer, so one expected listing serves them all. Where a sweep is too large to list, sampled
 * neighbouring lines are tested for band, order and sequence instead. Counting and index limits
 * are set before a search runs, and results are read after it.
 */
#include <QTest>
#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>

#include "combination/engine/combinationsearch.h"
#include "combination/engine/linecursor.h"
#include "combination/engine/parameterreading.h"
#include "tests/support/loopnest.h"
#include "tests/support/randomparameters.h"
#include "tests/support/startchanges.h"

using namespace volnoris::combination;
using volnoris::testing::describe;
using volnoris::testing::Generator;
using volnoris::testing::Shape;
using volnoris::testing::startParametersWith;
using volnoris::testing::startTextsWith;

namespace {

// A way of counting and of indexing the lines: by pairs or by points, on this thread or on
// three; the index as the list of pairs with lines (the pair side's when they are few),
// as blocks with one mask bit a pair, or as a few long blocks with sub-blocks of many
// pairs, the next pair often sought through the index.
struct Way {
    // Side and thread count of the counting pass; by itself it must not affect any result.
    CountingChoice counting;
    // Limits that select the form of the index, in the order listedPairs, blocks, maskBits,
    // jumpSubBlocks used by the constants below.
    IndexLimits index;
};

// Default limits throughout. The three others set listedPairs to 0, which keeps them off the list
// of pairs and on blocks.
const IndexLimits kListed;
// Takes the other defaults by name, not by number, so that it follows them if they change.
const IndexLimits kBlocks{0, IndexLimits{}.blocks, IndexLimits{}.maskBits,
                          IndexLimits{}.jumpSubBlocks};
// Few blocks on purpose, so that even small test cases put many pairs in one sub-block.
const IndexLimits kCoarse{0, 5, 7, 2};
const IndexLimits kJumping{0, 200, 50, 1};

// Eight of the sixteen side, thread and index combinations. Each index form comes twice: kListed
// on the pair side with one and with three threads, the others once on each side. The position
// matters, since matchesBruteForce picks by set number modulo the size: set 11 takes entry 3,
// points on three threads with kJumping. The constants above must stay defined before this list,
// which copies them.
const std::vector<Way> kWays = {
    {{CountingChoice::Side::Pairs, 1}, kListed},  {{CountingChoice::Side::Points, 1}, kBlocks},
    {{CountingChoice::Side::Pairs, 3}, kCoarse},  {{CountingChoice::Side::Points, 3}, kJumping},
    {{CountingChoice::Side::Pairs, 1}, kBlocks},  {{CountingChoice::Side::Pairs, 3}, kListed},
    {{CountingChoice::Side::Points, 1}, kCoarse}, {{CountingChoice::Side::Pairs, 1}, kJumping}};

// Runs a search to its end with no stop flag or progress callback. The result of run() is dropped,
// so a caller that needs to know whether it finished asks completed() on the returned search.
// Without a way, the default counting and index limits apply.
CombinationSearch searched(const SearchParameters& p, const Way& way = {}) {
    CombinationSearch search(p);
    search.setCounting(way.counting);
    search.setIndexLimits(way.index);
    search.run();
    return search;
}

// Serves both as part of a failure message and as a data row name, so the text has to tell the
// entries of kWays apart. The side appears as its enum number.
QString describeWay(const Way& way) {
    return QStringLiteral("side %1, %2 threads, index of %3 listed pairs, %4 blocks, %5 mask bits")
        .arg(static_cast<int>(way.counting.side))
        .arg(way.counting.threads)
        .arg(way.index.listedPairs)
        .arg(way.index.blocks)
        .arg(way.index.maskBits);
}

// The four nested loops, written plainly in 64-bit arithmetic: the oracle.
struct Listing {
    // In loop order, so an index here is the line number the search must use.
    std::vector<Component> lines;
    // Stays at the sum of the highest harmonics when there are no lines.
    std::int64_t lowestOrder = 0;
};

Listing bruteForce(const SearchParameters& p) {
    Listing out;
    // Starting from the sum gives the value expected of a search that finds nothing, such as 10 +
    // 10 = 20. The first operand is widened before the addition, so the sum itself is formed in 64
    // bits.
    out.lowestOrder = std::int64_t{p.harm1Max} + p.harm2Max;
    volnoris::testing::forEachLoopNestComponent(p, [&out](const Component& c) {
        out.lines.push_back(c);
        out.lowestOrder = std::min(out.lowestOrder, std::int64_t{c.order});
    });
    return out;
}

// The lines grouped by harmonic pair, in list order.
std::vector<PairSpan> pairsOf(const std::vector<Component>& lines) {
    std::vector<PairSpan> pairs;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Component& c = lines[i];
        if (pairs.empty() || pairs.back().harm1 != c.harm1 || pairs.back().harm2 != c.harm2) {
            // The span opens with 0 lines because the increment below counts its first line too.
            pairs.push_back({c.harm1, c.harm2, c.order, static_cast<std::int64_t>(i), 0});
        }
        ++pairs.back().lines;
    }
    return pairs;
}

// The cursor from line `first` gives lines [first, last) of the listing, then (at the
// end of the listing) reports its end.
bool cursorAgrees(const CombinationSearch& search, const Listing& expected, std::int64_t first,
                  std::int64_t last) {
    const auto count = static_cast<std::int64_t>(expected.lines.size());
    LineCursor cursor(search, first);
    // An empty listing is probed with first = -1, from count - 1. The loop then starts at 0 and
    // makes no pass, leaving only the check that the cursor is at its end.
    for (std::int64_t i = std::max<std::int64_t>(0, first); i < last; ++i, cursor.next()) {
        if (cursor.atEnd() || cursor.index() != i ||
            !(cursor.component() == expected.lines[static_cast<std::size_t>(i)])) {
            return false;
        }
    }
    // A range that stops short of the listing says nothing about the end, so atEnd() is required
    // only when last reaches count.
    return last < count || cursor.atEnd();
}

// The pairs, and a cursor from a few starting lines and across pair boundaries, agree
// with the listing.
bool pairsAndCursorAgree(const CombinationSearch& search, const Listing& expected) {
    std::vector<PairSpan> visited;
    // Returning true asks for the next pair, so the whole sequence is gathered before it is
    // compared.
    search.forEachPairWithLines([&visited](const PairSpan& span) {
        visited.push_back(span);
        return true;
    });
    const std::vector<PairSpan> pairs = pairsOf(expected.lines);
    if (visited != pairs) {
        return false;
    }
    const auto count = static_cast<std::int64_t>(expected.lines.size());
    // Starts at the beginning, inside, on the last line and just past it; the last start must give
    // a cursor already at its end.
    for (const std::int64_t first : {std::int64_t{0}, count / 3, count - 1, count}) {
        if (!cursorAgrees(search, expected, first, count)) {
            return false;
        }
    }
    // From the last line of a pair into the next ones.
    for (std::size_t k = 0; k < std::min<std::size_t>(pairs.size(), 300); ++k) {
        const std::int64_t last = pairs[k].firstLine + pairs[k].lines - 1;
        if (!cursorAgrees(search, expected, last, std::min(count, last + 3))) {
            return false;
        }
    }
    return true;
}

// Count, lowest order, every line, the pairs and the cursor against the loop nest; an
// empty text when all agree.
QByteArray disagreement(const SearchParameters& p, const Way& way, const Listing& expected) {
    // The listing comes from the caller, so the slow loop nest runs once even when many ways are
    // tried. The checks go from coarse to fine: the count is compared before any line is fetched,
    // which keeps every index below within both listings.
    const CombinationSearch search = searched(p, way);
    const QString where = describe(p) + QStringLiteral(", ") + describeWay(way);
    // Adds parameters and way to the reason, so that a failing random set can be rebuilt from the
    // message alone. The result is a byte array because QVERIFY2 wants a char pointer, which the
    // caller takes while the array is alive.
    const auto fail = [&where](const char* what) {
        return (QString::fromUtf8(what) + QStringLiteral(": ") + where).toUtf8();
    };
    if (!search.completed()) {
        return fail("not completed");
    }
    if (search.hitCount() != static_cast<std::int64_t>(expected.lines.size())) {
        return fail("count");
    }
    if (search.lowestOrder() != expected.lowestOrder) {
        return fail("lowest order");
    }
    for (std::size_t i = 0; i < expected.lines.size(); ++i) {
        if (!(search.component(static_cast<std::int64_t>(i)) == expected.lines[i])) {
            return fail("line");
        }
    }
    if (!pairsAndCursorAgree(search, expected)) {
        return fail("pairs or cursor");
    }
    return {};
}

}  // namespace

// Needed for Way to be a test data column and to be fetched again; the macro specialises a
// template and so stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Way)

class CombinationSearchTest : public QObject {
    Q_OBJECT
private slots:
    void workedExample();
    void searchFromTexts_data();
    void searchFromTexts();
    void largeSweepCounts_data();
    void largeSweepCounts();
    void matchesBruteForce_data();
    void matchesBruteForce();
    void fixedCasesMatchBruteForce_data();
    void fixedCasesMatchBruteForce();
    void stopKeepsPrefix_data();
    void stopKeepsPrefix();
    void countBeyond64Bits_data();
    void countBeyond64Bits();
};

void CombinationSearchTest::workedExample() {
    const CombinationSearch search = searched(startParameters());
    QVERIFY(search.completed());
    QCOMPARE(search.hitCount(), 21);
    QCOMPARE(search.lowestOrder(), 17);
    QCOMPARE(search.line(0), QStringLiteral("Fвых= 70 | F1= 860 | Гарм1=-9 | F2= 781 | Гарм2= 10 "
                                            "| Порядок= 19"));
    QCOMPARE(search.line(1), QStringLiteral("Fвых= 70 | F1= 862 | Гарм1=-9 | F2= 782.8 | Гарм2= "
                                            "10 | Порядок= 19"));
    QCOMPARE(search.line(2), QStringLiteral("Fвых= 70 | F1= 864 | Гарм1=-9 | F2= 784.6 | Гарм2= "
                                            "10 | Порядок= 19"));
    QCOMPARE(search.line(11), QStringLiteral("Fвых= 70 | F1= 869.2 | Гарм1=-8 | F2= 780.4 | "
                                             "Гарм2= 9 | Порядок= 17"));
    QCOMPARE(search.line(20), QStringLiteral("Fвых= 70 | F1= 880 | Гарм1= 9 | F2= 785 | Гарм2=-10 "
                                             "| Порядок= 19"));
    const Component first{70000, 860000, 781000, -9, 10, 19};
    QVERIFY(search.component(0) == first);
}

// Rows change the default texts one point at a time. Where nothing is found, the lowest order
// keeps its start value, the sum of the two highest harmonics, so it is 20 unless a harmonic is
// changed; a highest harmonic of -3 gives -3 + 10 = 7.
void CombinationSearchTest::searchFromTexts_data() {
    QTest::addColumn<SearchTexts>("input");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<int>("lowestOrder");
    QTest::addColumn<QStringList>("firstLines");

    QTest::newRow("F1 reversed, positive step: nothing, sum of harmonics")
        << startTextsWith([](SearchTexts& t) { std::swap(t.freq1Min, t.freq1Max); }) << qint64{0}
        << 20 << QStringList();
    QTest::newRow("F1 880 to 850 by -0.2: the default lines, F1 descending")
        << startTextsWith([](SearchTexts& t) {
               // Limits and step are reversed together: F1 then runs downward over the same
               // values, so the count stays 21 and only the sequence within a pair changes.
               std::swap(t.freq1Min, t.freq1Max);
               t.freq1Step = QStringLiteral("-0.2");
           })
        << qint64{21} << 17
        << QStringList{
               QStringLiteral("Fвых= 70 | F1= 880 | Гарм1=-9 | F2= 799 | Гарм2= 10 | Порядок= 19")};
    QTest::newRow("F1 850 to 880 by -0.2: nothing")
        << startTextsWith([](SearchTexts& t) { t.freq1Step = QStringLiteral("-0.2"); }) << qint64{0}
        << 20 << QStringList();
    QTest::newRow("harmonics 1 and 1: order 2 only") << startTextsWith([](SearchTexts& t) {
        t.harm1Max = QStringLiteral("1");
        t.harm2Max = QStringLiteral("1");
    }) << qint64{0} << 2 << QStringList();
    QTest::newRow("F1 harmonic 0: F2's highest harmonic")
        << startTextsWith([](SearchTexts& t) { t.harm1Max = QStringLiteral("0"); }) << qint64{0}
        << 10 << QStringList();
    QTest::newRow("negative highest harmonic: no pass")
        << startTextsWith([](SearchTexts& t) { t.harm1Max = QStringLiteral("-3"); }) << qint64{0}
        << 7 << QStringList();
    QTest::newRow("highest harmonics 32767, F1 reversed: start order 65534 unwrapped")
        << startTextsWith([](SearchTexts& t) {
               std::swap(t.freq1Min, t.freq1Max);
               t.harm1Max = t.harm2Max = QStringLiteral("32767");
           })
        << qint64{0} << 65534 << QStringList();
    QTest::newRow("band 70 to 70: all default lines") << startTextsWith([](SearchTexts& t) {
        t.foutMin = QStringLiteral("70");
        t.foutMax = QStringLiteral("70");
    }) << qint64{21} << 17 << QStringList();
    QTest::newRow("band 69.9 to 69.99: nothing")
        << startTextsWith([](SearchTexts& t) { t.foutMax = QStringLiteral("69.99"); }) << qint64{0}
        << 20 << QStringList();
    QTest::newRow("band reversed: nothing")
        << startTextsWith([](SearchTexts& t) { std::swap(t.foutMin, t.foutMax); }) << qint64{0}
        << 20 << QStringList();
    QTest::newRow("negative products, step 0 visits every kHz")
        << startTextsWith([](SearchTexts& t) {
               // Four F1 values, 850 to 850.003, and a single F2. Harmonics of -3 to 3 without 0
               // give 6 * 6 = 36 pairs, less the four of order 2, hence 32 pairs of 4 lines each
               // in a band wide enough for all. The lowest order left is 1 + 2 = 3.
               t.freq1Max = QStringLiteral("850.003");
               t.freq1Step = QStringLiteral("0");
               t.freq2Max = QStringLiteral("780");
               t.harm1Max = QStringLiteral("3");
               t.harm2Max = QStringLiteral("3");
               t.foutMin = QStringLiteral("-10000");
               t.foutMax = QStringLiteral("10000");
           })
        << qint64{4 * 32} << 3
        << QStringList{
               QStringLiteral("Fвых=-4890 | F1= 850 | Гарм1=-3 | F2= 780 | Гарм2=-3 | Порядок= 6"),
               QStringLiteral(
                   "Fвых=-4890.003 | F1= 850.001 | Гарм1=-3 | F2= 780 | Гарм2=-3 | Порядок= 6")};
}

void CombinationSearchTest::searchFromTexts() {
    QFETCH(SearchTexts, input);
    QFETCH(qint64, count);
    QFETCH(int, lowestOrder);
    QFETCH(QStringList, firstLines);
    // The texts of every row have to read as valid parameters, since the result is used directly;
    // a row for refused texts would not fit here.
    const CombinationSearch search = searched(*readParameters(input).parameters);
    QCOMPARE(search.hitCount(), count);
    QCOMPARE(search.lowestOrder(), lowestOrder);
    // Only as many leading lines as the row gives are compared; an empty list leaves the count and
    // the lowest order as the whole check.
    for (qsizetype i = 0; i < firstLines.size(); ++i) {
        QCOMPARE(search.line(i), firstLines[i]);
    }
}

// Counts are fixed numbers here because the sweeps grow too large for the loop nest. Steps are in
// kHz, so 10 is 0.01 MHz. The last row passes 194 thousand million lines, so its lines must be
// located by number and not stored.
void CombinationSearchTest::largeSweepCounts_data() {
    QTest::addColumn<SearchParameters>("input");
    QTest::addColumn<qint64>("count");
    QTest::newRow("steps 0.01 MHz")
        << startParametersWith([](SearchParameters& p) { p.freq1Step = p.freq2Step = 10; })
        << qint64{8234};
    QTest::newRow("steps 0.001 MHz")
        << startParametersWith([](SearchParameters& p) { p.freq1Step = p.freq2Step = 1; })
        << qint64{787318};
    QTest::newRow("F1 and F2 0.001 to 30000 MHz by 0.001")
        << startParametersWith([](SearchParameters& p) {
               p.freq1Min = p.freq2Min = 1;
               p.freq1Max = p.freq2Max = 30000000;
               p.freq1Step = p.freq2Step = 1;
           })
        << qint64{194246489214};
}

void CombinationSearchTest::largeSweepCounts() {
    QFETCH(SearchParameters, input);
    QFETCH(qint64, count);
    const CombinationSearch search = searched(input);
    QCOMPARE(search.hitCount(), count);
    // Every located line is a listed product, and the lines run in loop order.
    std::mt19937_64 random(7);
    // The fixed seed makes the picks repeatable. The upper bound count - 2 is inclusive, which
    // leaves i + 1 as a valid line.
    for (int k = 0; k < 200; ++k) {
        const auto i = std::uniform_int_distribution<std::int64_t>(0, count - 2)(random);
        const Component a = search.component(i);
        const Component b = search.component(i + 1);
        QVERIFY(a.fout >= input.foutMin && a.fout <= input.foutMax && a.order != 2);
        // Strictly less, so a line given twice fails as well as one out of place. Comparing
        // frequencies this way holds only because both steps are positive in each row.
        QVERIFY(std::tie(a.harm1, a.harm2, a.freq1, a.freq2) <
                std::tie(b.harm1, b.harm2, b.freq1, b.freq2));
    }
}

void CombinationSearchTest::matchesBruteForce_data() {
    volnoris::testing::addShapeTable(1, 1.0);
}

// Each set is counted in one of the ways in turn, so every way meets every shape.
void CombinationSearchTest::matchesBruteForce() {
    QFETCH(quint64, seed);
    QFETCH(int, sets);
    QFETCH(Shape, shape);
    Generator generator(seed, shape);
    // Lines over all sets, which must exceed the number of sets at the end: more than one line a
    // set on average.
    std::int64_t listed = 0;
    for (int set = 0; set < sets; ++set) {
        const SearchParameters p = generator.next();
        const Listing expected = bruteForce(p);
        const QByteArray failure =
            disagreement(p, kWays[static_cast<std::size_t>(set) % kWays.size()], expected);
        QVERIFY2(failure.isEmpty(), failure.constData());
        listed += static_cast<std::int64_t>(expected.lines.size());
    }
    // The generator must really produce listings, not only empty ones.
    QVERIFY(listed > sets);
}

void CombinationSearchTest::fixedCasesMatchBruteForce_data() {
    // Values run F1 minimum, maximum, step, the same for F2, then the two highest harmonics and
    // the band. For the first row, pair (5, 100) shows the gap: 5 * 2980 + 100 * 1 and 5 * 3000 +
    // 100 * 0 both make 15000, 20 rows apart.
    QTest::addColumn<SearchParameters>("input");
    // h1*F1 + h2*F2 = 15000 with F2 in {0, 1}: a pair's two lines lie h2/h1 (up to 20)
    // F1 rows apart, the rows between them empty.
    QTest::newRow("lines of a pair many F1 rows apart")
        << SearchParameters{0, 3000, 1, 0, 1, 1, 7, 100, 15000, 15000};
    QTest::newRow("empty rows between lines, both sweeps downward")
        << SearchParameters{3000, 0, -1, 1, 0, -1, 7, 100, 15000, 15000};
    // F2 = 0 puts every Harm2 in band for the F1 whose product lies in it.
    QTest::newRow("F2 sweeps through zero")
        << SearchParameters{-30, 30, 7, -2, 2, 1, 6, 20, -20, 20};
    // At F1 = F2 = 0 the product is 0 for every pair, so all 24 * 24 - 4 = 572 pairs have a line.
    QTest::newRow("both sweeps through zero, band around zero")
        << SearchParameters{-3, 3, 1, -3, 3, 1, 12, 12, -2, 2};
    // Few points and many rows: a walk goes on by each point's next row with an interval.
    QTest::newRow("tiny sweeps through zero, high harmonics")
        << SearchParameters{-3, 3, 1, -2, 3, 1, 60, 60, 5, 6};
    // The band holds only 0, so a line needs exact cancelling, such as 2 * 3 - 3 * 2, or both
    // frequencies at 0.
    QTest::newRow("tiny sweeps through zero, high harmonics, band at zero")
        << SearchParameters{-3, 3, 1, -2, 3, 1, 40, 40, 0, 0};
}

void CombinationSearchTest::fixedCasesMatchBruteForce() {
    QFETCH(SearchParameters, input);
    const Listing expected = bruteForce(input);
    // Keeps a mistyped case from passing on an empty or nearly empty listing.
    QVERIFY(expected.lines.size() > 10);
    for (const Way& way : kWays) {
        const QByteArray failure = disagreement(input, way, expected);
        QVERIFY2(failure.isEmpty(), failure.constData());
    }
}

void CombinationSearchTest::stopKeepsPrefix_data() {
    QTest::addColumn<Way>("way");
    QTest::addColumn<double>("stopAt");
    // Progress ends at 1, so a threshold of 2.0 is never reached and the search runs through.
    for (const Way& way : kWays) {
        const QByteArray name = describeWay(way).toUtf8();
        QTest::newRow(("stopped at 40 %, " + name).constData()) << way << 0.4;
        QTest::newRow(("not stopped, " + name).constData()) << way << 2.0;
    }
}

// Stopped, the search keeps whole rows of the loop nest in order, whatever the order in
// which its threads finished them, and knows nothing of the pairs past them; progress
// grows and, when it is not stopped, ends at 1.
void CombinationSearchTest::stopKeepsPrefix() {
    QFETCH(Way, way);
    QFETCH(double, stopAt);
    // Steps of 1 MHz keep the full listing small enough for the loop nest, while the wide band and
    // harmonics up to 20 leave plenty of rows to stop between.
    const SearchParameters p = startParametersWith([](SearchParameters& q) {
        q.freq1Step = q.freq2Step = 1000;
        q.harm1Max = q.harm2Max = 20;
        q.foutMin = -200000;
        q.foutMax = 200000;
    });
    const Listing full = bruteForce(p);
    CombinationSearch search(p);
    search.setCounting(way.counting);
    search.setIndexLimits(way.index);
    // Atomic because the callback sets it while counting threads may be reading it. The list of
    // fractions has no lock, so the test counts on the callback not being entered by two threads
    // at once.
    std::atomic<bool> stop{false};
    std::vector<double> reported;
    const bool done = search.run(&stop, [&](double fraction) {
        reported.push_back(fraction);
        if (fraction >= stopAt) {
            stop = true;
        }
    });
    // Fractions may repeat but not fall. The upper limit on their number makes sure progress is
    // reported in portions and not without bound.
    QVERIFY(std::is_sorted(reported.begin(), reported.end()));
    QVERIFY(reported.size() >= 2 && reported.size() < 300);
    if (stopAt > 1.0) {
        QVERIFY(done && search.completed());
        QCOMPARE(reported.back(), 1.0);
        QCOMPARE(search.hitCount(), static_cast<std::int64_t>(full.lines.size()));
        return;
    }
    QVERIFY(!done);
    QVERIFY(!search.completed());
    // The bounds checked next are also what makes kept - 1 and kept valid indices into the full
    // listing further down.
    const auto kept = static_cast<std::size_t>(search.hitCount());
    QVERIFY(kept > 0 && kept < full.lines.size());
    // Worked out from the kept lines alone, so an order found by a thread in a row past the kept
    // part would show as a difference.
    std::int32_t lowest = p.harm1Max + p.harm2Max;
    for (std::size_t i = 0; i < kept; ++i) {
        QVERIFY(search.component(static_cast<std::int64_t>(i)) == full.lines[i]);
        lowest = std::min(lowest, full.lines[i].order);
    }
    QCOMPARE(search.lowestOrder(), lowest);
    // The shortened listing makes kept the expected end, so a pair or cursor that goes on past the
    // stop fails.
    QVERIFY(pairsAndCursorAgree(
        search,
        Listing{{full.lines.begin(), full.lines.begin() + static_cast<std::ptrdiff_t>(kept)},
                lowest}));
    // The kept lines end with a whole row of one Harm1.
    QVERIFY(full.lines[kept - 1].harm1 != full.lines[kept].harm1);
}

// The side is left to the search's own choice here, with one and four threads and three forms of
// index.
void CombinationSearchTest::countBeyond64Bits_data() {
    QTest::addColumn<Way>("way");
    const CountingChoice::Side cheaper = CountingChoice::Side::Cheaper;
    QTest::newRow("on the calling thread, pairs listed") << Way{{cheaper, 1}, kListed};
    QTest::newRow("on four threads, pairs listed") << Way{{cheaper, 4}, kListed};
    QTest::newRow("on the calling thread, blocks") << Way{{cheaper, 1}, kBlocks};
    QTest::newRow("on four threads, coarse blocks") << Way{{cheaper, 4}, kCoarse};
}

// The lines kept are exactly those of the pairs before the one that would pass 64 bits.
void CombinationSearchTest::countBeyond64Bits() {
    QFETCH(Way, way);
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    // Both frequencies sweep the whole 32-bit range by 1, so a single pair already has 2^64 points
    // before the band is applied.
    const SearchParameters p{lowest, highest, 1, lowest, highest, 1, 3, 3, lowest, highest};
    const SearchGrid grid(p);
    // The sum is wider than 64 bits so that it can pass the limit and be compared with it instead
    // of wrapping.
    Int128 before = 0;
    std::int32_t lowestOrder = p.harm1Max + p.harm2Max;
    for (std::int64_t k = 0; k < grid.pairCount(); ++k) {
        const std::int64_t h1 = grid.harm1(k);
        const std::int64_t h2 = grid.harm2(k);
        const std::int32_t order = static_cast<std::int32_t>(std::abs(h1) + std::abs(h2));
        // Such pairs give no lines, so they may neither add to the sum nor lower the order.
        if (h1 == 0 || h2 == 0 || order == 2) {
            continue;
        }
        const Int128 lines = grid.lines(h1, h2);
        // Pair (-3, -3) has about 5.6e18 lines and (-3, -2) about 6.1e18. Together they pass 2^63
        // - 1, about 9.2e18, so the second is left out whole and the walk ends there, even if a
        // later pair would still fit.
        if (before + lines > std::numeric_limits<std::int64_t>::max()) {
            break;
        }
        before += lines;
        lowestOrder = std::min(lowestOrder, order);
    }
    CombinationSearch search(p);
    search.setCounting(way.counting);
    search.setIndexLimits(way.index);
    QVERIFY(!search.run());
    QVERIFY(search.tooManyLines());
    QVERIFY(!search.completed());
    QCOMPARE(search.hitCount(), static_cast<std::int64_t>(before));
    QCOMPARE(search.lowestOrder(), lowestOrder);
    // The first line, worked out by hand: pair (-3, -3) at the lowest F1 and the lowest F2
    // that keeps -3*F1 - 3*F2 in the band.
    QCOMPARE(search.component(0), (Component{2147483646, lowest, 1431655766, -3, -3, 6}));
    // Lines across the kept range are real products of listed pairs, in loop order, and
    // the cursor lists the same.
    const std::int64_t count = search.hitCount();
    // The last start is count - 2, so that i + 1 is still a kept line.
    for (const std::int64_t i : {std::int64_t{0}, count / 3, count / 2, count - 2}) {
        const Component a = search.component(i);
        const Component b = search.component(i + 1);
        for (const Component& c : {a, b}) {
            // The product is recomputed with widened harmonics, since 3 * 2^31 no longer fits in
            // 32 bits.
            QVERIFY(c.harm1 != 0 && c.harm2 != 0 && std::abs(c.harm1) <= 3 &&
                    std::abs(c.harm2) <= 3 && c.order == std::abs(c.harm1) + std::abs(c.harm2) &&
                    c.order > 2 &&
                    c.fout == std::int64_t{c.harm1} * c.freq1 + std::int64_t{c.harm2} * c.freq2 &&
                    c.fout >= lowest && c.fout <= highest);
        }
        QVERIFY(std::tie(a.harm1, a.harm2, a.freq1, a.freq2) <
                std::tie(b.harm1, b.harm2, b.freq1, b.freq2));
        LineCursor cursor(search, i);
        QVERIFY(!cursor.atEnd() && cursor.component() == a);
        cursor.next();
        QVERIFY(!cursor.atEnd() && cursor.component() == b);
    }
    // The grid has further pairs, but the cursor must end with the last kept line.
    LineCursor last(search, count - 1);
    last.next();
    QVERIFY(last.atEnd());
}

// Runs the slots without a GUI application. The moc output is included below because the Q_OBJECT
// class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(CombinationSearchTest)
#include "test_combinationsearch.moc"
