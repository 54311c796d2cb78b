// The summary by harmonic pair and the pairs by order against the plain loop nest.

#include <QTest>
#include <algorithm>
#include <atomic>
#include <random>

#include "combination/engine/linewriter.h"
#include "combination/engine/pairsummary.h"
#include "combination/engine/searchparameters.h"
#include "tests/support/loopnest.h"
#include "tests/support/randomparameters.h"

using namespace volnoris::combination;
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

class PairSummaryTest : public QObject {
    Q_OBJECT
private slots:
    void againstTheLoopNest_data();
    void againstTheLoopNest();
    void stoppedSearchSummary();
};

void PairSummaryTest::againstTheLoopNest_data() {
    // The summaries need pairs with lines, which the families of the highest harmonics
    // seldom hold.
    volnoris::testing::addShapeTable(11, 0.5, 100);
}

// The summaries and the pairs by order.
void PairSummaryTest::againstTheLoopNest() {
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
    }
    QVERIFY2(pairsSeen > sets / 4, qPrintable(QString::number(pairsSeen)));
}

// A stopped search summarizes the pairs it kept; the pairs it did not reach have none.
void PairSummaryTest::stoppedSearchSummary() {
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

QTEST_GUILESS_MAIN(PairSummaryTest)
#include "test_pairsummary.moc"
