// The spur chart against brute force: every band's extremes found by looping over F2, for
// the pairs with lines and for every pair the harmonics allow.

#include <QTest>
#include <atomic>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "combination/engine/combinationsearch.h"
#include "combination/engine/spurchart.h"
#include "tests/support/rastercells.h"

using namespace volnoris::combination;
using namespace volnoris::testing;

using i64 = std::int64_t;

// The two brute-force slots build the expected chart with plain loops, compare the engine's whole
// raster with it, and then compare the descriptions of single cells. The slots share no members,
// so each can run alone and in any order.
class SpurChartTest : public QObject {
    Q_OBJECT
private slots:
    void chartMatchesBruteForce();
    void productChartMatchesBruteForce();
    void stoppedOrMisfitComputesNothing();
};

void SpurChartTest::chartMatchesBruteForce() {
    SmallSearches random(2);
    // Sums the expected non-empty cells over all views. The check at the end needs it, because
    // comparing empty charts with empty charts would pass without testing anything.
    int coloured = 0;
    for (int set = 0; set < 600; ++set) {
        const SearchParameters p = random.next();
        const QByteArray where = whereOf(p);
        const CombinationSearch search = searched(p);
        const Sweep& f1 = search.grid().f1();
        const std::optional<RasterFrame> full = fullChartFrame(search.grid(), 1000, 700);
        // A chart needs F1 values for its columns, so a frame must exist exactly when the F1 sweep
        // has points. An empty F2 sweep does not prevent one.
        QVERIFY2(full.has_value() == (f1.count > 0), where.constData());
        if (!full) {
            continue;
        }
        const std::vector<Line> lines = listing(p);
        std::vector<i64> f2s;
        for (i64 j = 0; j < search.grid().f2().count; ++j) {
            f2s.push_back(search.grid().f2().at(j));
        }
        // The least and greatest m*F1 + n*F2 over the F2 loop.
        const auto extremes = [&](const PairSpan& span, i64 f1Value) {
            // Starting from the opposite limits lets the first F2 replace both values. Without an
            // F2 the result stays inverted, least above most, and overlaps no cell.
            i64 least = std::numeric_limits<i64>::max();
            i64 most = std::numeric_limits<i64>::min();
            for (const i64 f2 : f2s) {
                // A negative harm2 swaps the end of the F2 sweep that gives the least value;
                // taking both extremes over the loop needs no case for the sign. With harmonics 2
                // and -3, F1 = 100 and F2 from 10 to 14, the band is 200 - 42 = 158 to 200 - 30 =
                // 170.
                least = std::min(least, span.harm1 * f1Value + span.harm2 * f2);
                most = std::max(most, span.harm1 * f1Value + span.harm2 * f2);
            }
            return std::pair{least, most};
        };
        // QVERIFY2 leaves the enclosing function with a plain return, which does not fit a
        // callback that returns a bool. The callback therefore counts mismatches, and the check
        // follows outside it.
        int wrongBands = 0;
        search.forEachPairWithLines([&](const PairSpan& span) {
            const ChartBand band = chartBand(search.grid(), span);
            for (i64 i = 0; i < f1.count; ++i) {
                const auto [least, most] = extremes(span, f1.at(i));
                // The F2 part of the sum does not depend on F1, so one pair of offsets has to fit
                // at each F1 once harm1 * F1 is added. For harmonics 2 and -3 with F2 from 10 to
                // 14 the offsets are -42 and -30.
                const i64 product = span.harm1 * f1.at(i);
                wrongBands +=
                    product + band.lowOffset != least || product + band.highOffset != most;
            }
            return true;
        });
        QVERIFY2(wrongBands == 0, where.constData());
        for (int view = 0; view < 3; ++view) {
            // The first view covers the whole chart; the other two are random frames, which may
            // cut off part of the sweep or of the bands.
            const RasterFrame frame = view == 0 ? *full : random.chartFrame(f1.count);
            const std::optional<int> maxOrder = random.maxOrder();
            Grid expected = emptyGrid(frame);
            std::map<std::pair<int, int>, ExpectedCell> cells;
            search.forEachPairWithLines([&](const PairSpan& span) {
                if (!within(maxOrder, span.order)) {
                    return true;
                }
                const PairKey key = keyOf(span);
                for (i64 i = 0; i < f1.count; ++i) {
                    const auto column = binOf(frame.x, positionOf(f1, f1.at(i)));
                    if (!column) {
                        continue;
                    }
                    const auto [least, most] = extremes(span, f1.at(i));
                    for (int r = 0; r < frame.y.cells(); ++r) {
                        const PositionRange fouts = frame.y.positionsOf(r);
                        // Both intervals are closed, so touching at one value is enough: a band
                        // 158 to 170 still colours a cell that starts at 170. The band counts as
                        // solid, so a cell lying between two neighbouring products is coloured
                        // too.
                        if (most < fouts.first || least > fouts.last) {
                            continue;
                        }
                        lower(expected, *column, r, span.order);
                        // Several F1 values can fall in one column, and try_emplace keeps the
                        // entry that is already there. The zero matters: a pair whose band crosses
                        // the cell is expected there even if none of its lines has an F1 of this
                        // column.
                        cells[{*column, r}].lines.try_emplace(key, 0);
                    }
                }
                return true;
            });
            // Each pair of a cell counts its lines at the cell's F1 values, any F2.
            for (auto& [cell, contents] : cells) {
                const PositionRange ps = frame.x.positionsOf(cell.first);
                for (const Line& line : lines) {
                    const i64 position = positionOf(f1, line.c.freq1);
                    const auto it = contents.lines.find(
                        keyOf(PairSpan{line.c.harm1, line.c.harm2, line.c.order, 0, 0}));
                    // Only the F1 position is tested, not the row, so a line counts in each cell
                    // of its column that the pair's band crosses. The end() test has to precede
                    // the increment through the iterator.
                    if (position < ps.first || position > ps.last || it == contents.lines.end()) {
                        continue;
                    }
                    ++it->second;
                    contents.firstLine =
                        std::min(contents.firstLine.value_or(line.index), line.index);
                }
            }
            const std::optional<OrderRaster> chart = computeSpurChart(search, frame, maxOrder);
            QVERIFY2(chart.has_value(), where.constData());
            QVERIFY2(gridOf(*chart) == expected, where.constData());
            coloured += static_cast<int>(cells.size());
            for (const auto& [cell, contents] : cells) {
                const auto got =
                    describeChartCell(search, frame, cell.first, cell.second, maxOrder, 1000);
                QVERIFY2(got.has_value(), where.constData());
                compareCell(*got, contents, where);
                // A failed check inside compareCell returns from that helper alone, so the slot
                // has to ask for the failure and stop itself.
                if (QTest::currentTestFailed()) {
                    return;
                }
            }
        }
    }
    QVERIFY(coloured > 3000);
}

// Every pair the harmonics allow, with lines or without: its band at each F1 of the view
// by a loop over F2; the cells' pairs without lines are those no listed line has.
void SpurChartTest::productChartMatchesBruteForce() {
    SmallSearches random(3);
    int coloured = 0;
    int lineless = 0;  // cells with pairs without lines
    for (int set = 0; set < 400; ++set) {
        const SearchParameters p = random.next();
        const QByteArray where = whereOf(p);
        const CombinationSearch search = searched(p);
        const Sweep& f1 = search.grid().f1();
        const Sweep& f2 = search.grid().f2();
        const std::optional<RasterFrame> full = fullChartFrame(search.grid(), 1000, 700);
        if (!full) {
            continue;
        }
        std::set<std::pair<int, int>> withLines;
        for (const Line& line : listing(p)) {
            withLines.insert({line.c.harm1, line.c.harm2});
        }
        for (int view = 0; view < 3; ++view) {
            const RasterFrame frame = view == 0 ? *full : random.chartFrame(f1.count);
            const std::optional<int> maxOrder = random.maxOrder();
            Grid expected = emptyGrid(frame);
            std::map<std::pair<int, int>, std::map<PairKey, i64>> without;
            for (int m = -p.harm1Max; m <= p.harm1Max; ++m) {
                for (int n = -p.harm2Max; n <= p.harm2Max; ++n) {
                    const int order = std::abs(m) + std::abs(n);
                    // Both harmonics must be non-zero, and order 2, the four combinations of plus
                    // or minus F1 with plus or minus F2, is left out. So m = -1, n = 1 is skipped,
                    // while m = 2, n = -1 has order 3 and stays.
                    if (m == 0 || n == 0 || order == 2 || !within(maxOrder, order)) {
                        continue;
                    }
                    for (i64 i = 0; i < f1.count; ++i) {
                        const auto column = binOf(frame.x, positionOf(f1, f1.at(i)));
                        if (!column || f2.count == 0) {
                            continue;
                        }
                        i64 least = std::numeric_limits<i64>::max();
                        i64 most = std::numeric_limits<i64>::min();
                        for (i64 j = 0; j < f2.count; ++j) {
                            least = std::min(least, m * f1.at(i) + n * f2.at(j));
                            most = std::max(most, m * f1.at(i) + n * f2.at(j));
                        }
                        for (int r = 0; r < frame.y.cells(); ++r) {
                            const PositionRange fouts = frame.y.positionsOf(r);
                            if (most < fouts.first || least > fouts.last) {
                                continue;
                            }
                            lower(expected, *column, r, order);
                            // A pair with lines still colours the cell, but it must not appear in
                            // the list of pairs without lines. The stored 0 is the line count
                            // expected for the others.
                            if (!withLines.contains({m, n})) {
                                without[{*column, r}][{order, m, n}] = 0;
                            }
                        }
                    }
                }
            }
            const std::optional<OrderRaster> chart =
                computeProductChart(search.grid(), frame, maxOrder);
            QVERIFY2(chart.has_value(), where.constData());
            QVERIFY2(gridOf(*chart) == expected, where.constData());
            for (int c = 0; c < frame.x.cells(); ++c) {
                // One random row per column is probed, coloured or not, so empty cells get
                // described as well.
                const int r = static_cast<int>(random.uniform(0, frame.y.cells() - 1));
                coloured += expected[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] > 0;
                const auto got = describeProductsWithoutLines(search, frame, c, r, maxOrder, 1000);
                QVERIFY2(got.has_value(), where.constData());
                lineless += got->pairCount > 0;
                // The lookup creates an empty entry for a cell without such pairs, which then has
                // to be described as empty. With no lines involved, neither a first line nor an
                // Fout range may be reported.
                compareCell(*got, {without[{c, r}], std::nullopt, std::nullopt}, where);
                if (QTest::currentTestFailed()) {
                    return;
                }
            }
        }
    }
    QVERIFY2(coloured > 500 && lineless > 200,
             qPrintable(QStringLiteral("%1 %2").arg(coloured).arg(lineless)));
}

void SpurChartTest::stoppedOrMisfitComputesNothing() {
    const CombinationSearch search = searched(startParameters());
    const RasterFrame full = *fullChartFrame(search.grid(), 10, 10);
    // The same search and frame succeed here first, so the refusal below can come only from the
    // stop flag, which is already set when the call begins.
    QVERIFY(computeSpurChart(search, full, std::nullopt).has_value());
    const std::atomic<bool> stop{true};
    QVERIFY(!computeSpurChart(search, full, std::nullopt, &stop));
    // Positions past the F1 sweep are no grid points: such a frame is refused.
    const RasterFrame beyond{RasterAxis(0, 151, 10), full.y};
    // The Fout axis is taken from the accepted frame, which leaves the F1 axis as the only reason
    // for the refusal.
    QVERIFY(!computeSpurChart(search, beyond, std::nullopt));
}

QTEST_APPLESS_MAIN(SpurChartTest)
#include "test_spurchart.moc"
