// The spur map and the spur chart against brute force: every grid point of every listed
// line binned into its cell, and every band's extremes found by looping over F2.

#include <QTest>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <tuple>

#include "combination/engine/combinationsearch.h"
#include "combination/engine/rasterkind.h"
#include "combination/engine/spurchart.h"
#include "combination/engine/spurmap.h"
#include "combination/engine/stripraster.h"
#include "tests/support/loopnest.h"
#include "tests/support/randomparameters.h"

using namespace volnoris::combination;

namespace {

using i64 = std::int64_t;

// Random raster-sized searches of the shared families, and random frames and order limits
// for them.
class SmallSearches {
public:
    // The frames and the searches draw from separate generators started with the same seed, so
    // drawing more frames or order limits does not shift the sequence of parameter sets.
    explicit SmallSearches(std::uint64_t seed)
        : random_(seed), searches_(seed, volnoris::testing::kRasterSized) {}

    // Both ends are included, and low must not exceed high, as the standard distribution requires.
    i64 uniform(i64 low, i64 high) {
        return std::uniform_int_distribution<i64>(low, high)(random_);
    }

    SearchParameters next() { return searches_.next(); }

    // A random part of the positions [0, count - 1] in a random number of cells.
    RasterAxis axis(i64 count, int maxCells) {
        // The two ends are drawn independently and put in order afterwards; equal draws give an
        // axis of one position. The count must be at least 1, otherwise the range passed to
        // uniform is inverted.
        const i64 a = uniform(0, count - 1);
        const i64 b = uniform(0, count - 1);
        return RasterAxis(std::min(a, b), std::max(a, b), static_cast<int>(uniform(1, maxCells)));
    }

    std::optional<int> maxOrder() {
        // One draw in three sets a limit from 2 to 6; the others leave the order unlimited.
        return uniform(0, 2) == 0 ? std::optional<int>(static_cast<int>(uniform(2, 6)))
                                  : std::nullopt;
    }

private:
    std::mt19937_64 random_;
    volnoris::testing::Generator searches_;
};

CombinationSearch searched(const SearchParameters& p) {
    CombinationSearch search(p);
    // The search is handed out after run(), so the tests can walk its pairs and describe cells
    // straight away.
    search.run();
    return search;
}

QByteArray describe(const SearchParameters& p) {
    // The result is a byte array because QVERIFY2 takes a char pointer. Callers keep it in a named
    // variable, so that constData() stays valid through their checks.
    return volnoris::testing::describe(p).toUtf8();
}

// The cell of a position, by the centre rule stated independently of RasterAxis.
std::optional<int> binOf(const RasterAxis& axis, i64 position) {
    if (position < axis.first() || position > axis.last()) {
        return std::nullopt;
    }
    // With k = position - first, the centre of the position lies at (2k + 1) / 2, and scaling it
    // by cells / positions gives the cell. For ten positions in four cells, k = 1 gives 3 * 4 / 20
    // = 0 and k = 2 gives 5 * 4 / 20 = 1, so the second cell starts at 2. Doubling keeps the half
    // in integers, and the last position stays below cells().
    return static_cast<int>((2 * (position - axis.first()) + 1) * axis.cells() /
                            (2 * axis.positions()));
}

i64 positionOf(const Sweep& s, i64 value) {
    // Positions count upwards from the lowest frequency, whichever way the sweep itself runs. The
    // value must be a grid point, since the division would silently round others: from 850000 in
    // steps of 200, 850400 is position 2.
    const Sweep up = ascending(s);
    return (value - up.start) / up.step;
}

bool within(const std::optional<int>& maxOrder, int order) {
    // No limit admits each order, and a limit includes its own value.
    return !maxOrder || order <= *maxOrder;
}

// A component together with its zero-based place in the listing, which is the number the engine
// reports as a cell's first line.
struct Line {
    Component c;
    i64 index;
};

std::vector<Line> listing(const SearchParameters& p) {
    std::vector<Line> lines;
    volnoris::testing::forEachLoopNestComponent(p, [&](const Component& c) {
        // The size is read before the element is appended, so the first line gets index 0 and the
        // numbers follow the order of the loop nest.
        lines.push_back({c, static_cast<i64>(lines.size())});
    });
    return lines;
}

using Grid = std::vector<std::vector<int>>;  // [column][row], 0 for none

Grid gridOf(const OrderRaster& raster) {
    const RasterFrame& f = raster.frame();
    // The inner vectors start as zeros and have the frame's shape, so comparing two grids checks
    // their dimensions as well as their orders.
    Grid grid(static_cast<std::size_t>(f.x.cells()),
              std::vector<int>(static_cast<std::size_t>(f.y.cells())));
    for (int c = 0; c < f.x.cells(); ++c) {
        for (int r = 0; r < f.y.cells(); ++r) {
            grid[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = raster.order(c, r);
        }
    }
    return grid;
}

void lower(Grid& grid, int column, int row, int order) {
    int& cell = grid[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
    // Zero stands for an empty cell and would win a plain minimum, so it is handled first: orders
    // 5, 3 and 7 arriving in turn leave 5, 3 and 3.
    cell = cell == 0 ? order : std::min(cell, order);
}

// The pairs of a cell as the engine lists them: lowest order first, then in loop order.
using PairKey = std::tuple<int, int, int>;  // order, harm1, harm2
PairKey keyOf(const PairSpan& s) {
    // The order comes first because tuples compare from the left. The remaining two fields of the
    // span stay out of the key, so a span built with zeros there still finds its pair.
    return {s.order, s.harm1, s.harm2};
}

// A default-constructed value describes an empty cell: no pairs, no first line and no Fout range.
// The chart tests leave fout unset, so the engine must leave it unset for chart cells too.
struct ExpectedCell {
    std::map<PairKey, i64> lines;
    std::optional<i64> firstLine;
    std::optional<std::pair<i64, i64>> fout;  // the map's: the least and greatest Fout
};

// A failing check returns from this helper only, so callers test QTest::currentTestFailed()
// afterwards. The comparison expects the cell's full list of pairs, not a shortened one.
void compareCell(const CellContents& got, const ExpectedCell& expected, const QByteArray& where) {
    std::map<PairKey, i64> lines;
    for (const CellPair& pair : got.pairs) {
        lines[keyOf(pair.span)] = pair.lines;
    }
    QVERIFY2(lines == expected.lines, where.constData());
    // The map above sorts its keys by itself and so hides the order in which the engine listed
    // them; that order is checked on the original vector.
    QVERIFY2(std::is_sorted(got.pairs.begin(), got.pairs.end(),
                            [](const CellPair& a, const CellPair& b) {
                                return keyOf(a.span) < keyOf(b.span);
                            }),
             where.constData());
    // The count is a separate field because a description may list fewer pairs than the cell
    // holds, as the cell text test does with two of five.
    QVERIFY2(got.pairCount == static_cast<i64>(expected.lines.size()), where.constData());
    QVERIFY2(got.firstLine == expected.firstLine, where.constData());
    QVERIFY2(got.fout == expected.fout, where.constData());
}

}  // namespace

// Needed for the test data table to store an axis and for QFETCH to read it back. The macro has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(RasterAxis)

class SpurChartsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test ties this slot to axisCells by the _data suffix and runs it first to fill the table,
    // so the two have to be renamed together.
    void axisCells_data();
    void axisCells();
    void holdsPointMatchesBruteForce();
    void mapMatchesBruteForce();
    void chartMatchesBruteForce();
    void productChartMatchesBruteForce();
    void stoppedOrMisfitComputesNothing();
    void cellTextNamesTheFirstPairsAndCountsTheRest();
};

void SpurChartsTest::axisCells_data() {
    QTest::addColumn<RasterAxis>("axis");
    QTest::addColumn<QList<qint64>>("firsts");  // the first position of every cell
    QTest::newRow("ten positions in four cells, centred")
        << RasterAxis(0, 9, 4) << QList<qint64>{0, 2, 5, 7};
    QTest::newRow("as many cells as positions") << RasterAxis(5, 7, 3) << QList<qint64>{5, 6, 7};
    // The number of cells is capped at the number of positions: nine asked for three positions
    // gives three cells of one position each.
    QTest::newRow("more cells asked than positions")
        << RasterAxis(5, 7, 9) << QList<qint64>{5, 6, 7};
    QTest::newRow("one position") << RasterAxis(-4, -4, 1000) << QList<qint64>{-4};
    // Cells are counted from the first position, so the sign of a position has no influence. Here
    // -5 has k = 2 and gives 5 * 3 / 20 = 0, -4 has k = 3 and gives 7 * 3 / 20 = 1, and 0 has k =
    // 7 and gives 15 * 3 / 20 = 2.
    QTest::newRow("negative positions (kHz of a chart)")
        << RasterAxis(-7, 2, 3) << QList<qint64>{-7, -4, 0};
    QTest::newRow("a wide span") << RasterAxis(0, 29999999, 3)
                                 << QList<qint64>{0, 10000000, 20000000};
}

void SpurChartsTest::axisCells() {
    QFETCH(RasterAxis, axis);
    QFETCH(QList<qint64>, firsts);
    // The sizes must agree before the loop, which uses the cell number as an index into the
    // expected list.
    QCOMPARE(axis.cells(), firsts.size());
    for (int c = 0; c < axis.cells(); ++c) {
        const PositionRange range = axis.positionsOf(c);
        QCOMPARE(range.first, firsts[c]);
        // Each cell ends one position before the next begins, and the last ends with the axis, so
        // the cells cover it without gaps or overlaps. cellOf must then lead both ends of the
        // range back to the same cell.
        QCOMPARE(range.last, c + 1 < axis.cells() ? firsts[c + 1] - 1 : axis.last());
        QCOMPARE(axis.cellOf(range.first), c);
        QCOMPARE(axis.cellOf(range.last), c);
    }
}

// The exact test on strips of every shape: dense either way, sparse both ways, thin bands.
void SpurChartsTest::holdsPointMatchesBruteForce() {
    SmallSearches random(11);
    int held = 0;
    for (int k = 0; k < 50000; ++k) {
        // The first coefficient gets a magnitude of at least 1 and then a sign, so it cannot be
        // zero; a zero second coefficient is skipped below. Both signs matter because they tilt
        // the strip either way.
        const i64 a = random.uniform(1, 40) * (random.uniform(0, 1) == 1 ? -1 : 1);
        const i64 b = random.uniform(-40, 40);
        if (b == 0) {
            continue;
        }
        const i64 low = random.uniform(-400, 400);
        // The width -1 puts high below low, a band that holds nothing; 0 leaves a single value.
        // The other two give thin and wide bands.
        const i64 widths[] = {-1, 0, random.uniform(1, 3), random.uniform(4, 60)};
        const i64 high = low + widths[random.uniform(0, 3)];
        const Strip strip = makeStrip(a, b, low, high, 3);
        // Mostly small rectangles: where both directions reach the band and still no point
        // lies inside.
        const auto range = [&] {
            const i64 first = random.uniform(-20, 20);
            // The length added runs from -1 to 8, so a range has between zero and nine positions.
            // At -1 the last position lies before the first, and the loops below then find no
            // point, which the engine has to confirm.
            return PositionRange{first, first + random.uniform(-1, 1) + random.uniform(0, 7)};
        };
        const PositionRange rows = range();
        const PositionRange columns = range();
        bool expected = false;
        for (i64 p = rows.first; p <= rows.last; ++p) {
            for (i64 q = columns.first; q <= columns.last; ++q) {
                expected = expected || (low <= a * p + b * q && a * p + b * q <= high);
            }
        }
        held += expected ? 1 : 0;
        QVERIFY2(holdsPoint(strip, rows, columns) == expected,
                 qPrintable(QStringLiteral("%1 <= %2p + %3q <= %4 on [%5, %6] x [%7, %8]")
                                .arg(low)
                                .arg(a)
                                .arg(b)
                                .arg(high)
                                .arg(rows.first)
                                .arg(rows.last)
                                .arg(columns.first)
                                .arg(columns.last)));
    }
    // Makes sure that enough strips really hold a point; otherwise an answer of false throughout
    // could come close to passing.
    QVERIFY(held > 1500);
}

void SpurChartsTest::mapMatchesBruteForce() {
    SmallSearches random(1);
    int coloured = 0;
    for (int set = 0; set < 600; ++set) {
        const SearchParameters p = random.next();
        const QByteArray where = describe(p);
        const CombinationSearch search = searched(p);
        const Sweep& f1 = search.grid().f1();
        const Sweep& f2 = search.grid().f2();
        const std::optional<RasterFrame> full = fullMapFrame(search.grid(), 1000, 700);
        // Unlike the chart, the map has F2 on its second axis, so a frame exists exactly when both
        // sweeps have points.
        QVERIFY2(full.has_value() == (f1.count > 0 && f2.count > 0), where.constData());
        if (!full) {
            continue;
        }
        QVERIFY2(full->x.positions() == f1.count && full->y.positions() == f2.count,
                 where.constData());
        const std::vector<Line> lines = listing(p);
        for (int view = 0; view < 3; ++view) {
            // The first view shows the whole map, the next two a random section of each axis in at
            // most 30 cells.
            const RasterFrame frame =
                view == 0 ? *full
                          : RasterFrame{random.axis(f1.count, 30), random.axis(f2.count, 30)};
            const std::optional<int> maxOrder = random.maxOrder();
            Grid expected(static_cast<std::size_t>(frame.x.cells()),
                          std::vector<int>(static_cast<std::size_t>(frame.y.cells())));
            std::map<std::pair<int, int>, ExpectedCell> cells;
            for (const Line& line : lines) {
                const auto column = binOf(frame.x, positionOf(f1, line.c.freq1));
                const auto row = binOf(frame.y, positionOf(f2, line.c.freq2));
                // A line outside the frame on either axis, or above the order limit, adds nothing:
                // no colour, no count and no candidate for the first line.
                if (!column || !row || !within(maxOrder, line.c.order)) {
                    continue;
                }
                lower(expected, *column, *row, line.c.order);
                ExpectedCell& cell = cells[{*column, *row}];
                ++cell.lines[{line.c.order, line.c.harm1, line.c.harm2}];
                cell.firstLine = std::min(cell.firstLine.value_or(line.index), line.index);
                // The bindings hold copies, so assigning to cell.fout afterwards is harmless. The
                // first line supplies both ends; a line at 70000 followed by one at 69800 leaves
                // 69800 to 70000.
                const auto [low, high] = cell.fout.value_or(std::pair{line.c.fout, line.c.fout});
                cell.fout = {std::min(low, line.c.fout), std::max(high, line.c.fout)};
            }
            const std::optional<OrderRaster> map = computeSpurMap(search, frame, maxOrder);
            QVERIFY2(map.has_value(), where.constData());
            QVERIFY2(gridOf(*map) == expected, where.constData());
            coloured += static_cast<int>(cells.size());
            // Every coloured cell in detail, and one more anywhere.
            std::vector<std::pair<int, int>> probes;
            for (const auto& [cell, contents] : cells) {
                probes.push_back(cell);
            }
            // The extra probe can land on an empty cell, which the loop over the expected cells
            // would not reach.
            probes.push_back({static_cast<int>(random.uniform(0, frame.x.cells() - 1)),
                              static_cast<int>(random.uniform(0, frame.y.cells() - 1))});
            for (const auto& [column, row] : probes) {
                const auto got = describeMapCell(search, frame, column, row, maxOrder, 1000);
                QVERIFY2(got.has_value(), where.constData());
                // For a probe without lines the lookup inserts a default entry, so the engine has
                // to describe that cell as empty.
                compareCell(*got, cells[{column, row}], where);
                if (QTest::currentTestFailed()) {
                    return;
                }
            }
        }
    }
    // Keeps the test meaningful: if the random searches or views produced hardly any lines, the
    // comparisons above would pass on empty maps.
    QVERIFY(coloured > 3000);
}

void SpurChartsTest::chartMatchesBruteForce() {
    SmallSearches random(2);
    int coloured = 0;
    for (int set = 0; set < 600; ++set) {
        const SearchParameters p = random.next();
        const QByteArray where = describe(p);
        const CombinationSearch search = searched(p);
        const Sweep& f1 = search.grid().f1();
        const std::optional<RasterFrame> full = fullChartFrame(search.grid(), 1000, 700);
        QVERIFY2(full.has_value() == (f1.count > 0), where.constData());
        if (!full) {
            continue;
        }
        const std::vector<Line> lines = listing(p);
        // The F2 values are collected once per search because the lambda below walks them again
        // for each pair and each F1 value.
        std::vector<i64> f2s;
        for (i64 j = 0; j < search.grid().f2().count; ++j) {
            f2s.push_back(search.grid().f2().at(j));
        }
        // The least and greatest m*F1 + n*F2 over the F2 loop.
        const auto extremes = [&](const PairSpan& span, i64 f1Value) {
            i64 least = std::numeric_limits<i64>::max();
            i64 most = std::numeric_limits<i64>::min();
            for (const i64 f2 : f2s) {
                least = std::min(least, span.harm1 * f1Value + span.harm2 * f2);
                most = std::max(most, span.harm1 * f1Value + span.harm2 * f2);
            }
            return std::pair{least, most};
        };
        // Mismatches are summed in the callback and checked after it, since QVERIFY2 contains a
        // plain return that a callback returning bool cannot use.
        int wrongBands = 0;
        search.forEachPairWithLines([&](const PairSpan& span) {
            const ChartBand band = chartBand(search.grid(), span);
            for (i64 i = 0; i < f1.count; ++i) {
                const auto [least, most] = extremes(span, f1.at(i));
                const i64 product = span.harm1 * f1.at(i);
                wrongBands +=
                    product + band.lowOffset != least || product + band.highOffset != most;
            }
            return true;
        });
        QVERIFY2(wrongBands == 0, where.constData());
        for (int view = 0; view < 3; ++view) {
            RasterFrame frame = *full;
            if (view > 0) {
                // The positions on the Fout axis are the product values themselves, not indices
                // into a sweep. They may be negative, because m * F1 + n * F2 can be, so the
                // random window of up to 401 values starts on either side of zero.
                const i64 low = random.uniform(-3000, 3000);
                frame = {random.axis(f1.count, 30),
                         RasterAxis(low, low + random.uniform(0, 400),
                                    static_cast<int>(random.uniform(1, 40)))};
            }
            const std::optional<int> maxOrder = random.maxOrder();
            Grid expected(static_cast<std::size_t>(frame.x.cells()),
                          std::vector<int>(static_cast<std::size_t>(frame.y.cells())));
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
                        // Skips a cell lying wholly above or below the band. With a band from -42
                        // to -30, a cell from -30 to -21 is kept because the ends belong to both.
                        if (most < fouts.first || least > fouts.last) {
                            continue;
                        }
                        lower(expected, *column, r, span.order);
                        // The count starts at 0 and is filled in below. A pair that stays at 0
                        // remains expected, as its band crosses the cell even without a line at
                        // these F1 values.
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
                    // The Fout row plays no part here, so one line can be counted in several cells
                    // of its column. Pairs that the order limit removed have no entry and are
                    // passed over.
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
            // Cells are described one by one after the whole raster has matched, so a failure here
            // points to the description and not to the colouring.
            for (const auto& [cell, contents] : cells) {
                const auto got =
                    describeChartCell(search, frame, cell.first, cell.second, maxOrder, 1000);
                QVERIFY2(got.has_value(), where.constData());
                compareCell(*got, contents, where);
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
void SpurChartsTest::productChartMatchesBruteForce() {
    SmallSearches random(3);
    int coloured = 0;
    int lineless = 0;  // cells with pairs without lines
    for (int set = 0; set < 400; ++set) {
        const SearchParameters p = random.next();
        const QByteArray where = describe(p);
        const CombinationSearch search = searched(p);
        const Sweep& f1 = search.grid().f1();
        const Sweep& f2 = search.grid().f2();
        const std::optional<RasterFrame> full = fullChartFrame(search.grid(), 1000, 700);
        if (!full) {
            continue;
        }
        std::set<std::pair<int, int>> withLines;
        // The pairs with lines come from the independent loop nest, not from the engine whose
        // split into pairs with and without lines is being tested.
        for (const Line& line : listing(p)) {
            withLines.insert({line.c.harm1, line.c.harm2});
        }
        for (int view = 0; view < 3; ++view) {
            RasterFrame frame = *full;
            if (view > 0) {
                const i64 low = random.uniform(-3000, 3000);
                frame = {random.axis(f1.count, 30),
                         RasterAxis(low, low + random.uniform(0, 400),
                                    static_cast<int>(random.uniform(1, 40)))};
            }
            const std::optional<int> maxOrder = random.maxOrder();
            Grid expected(static_cast<std::size_t>(frame.x.cells()),
                          std::vector<int>(static_cast<std::size_t>(frame.y.cells())));
            std::map<std::pair<int, int>, std::map<PairKey, i64>> without;
            for (int m = -p.harm1Max; m <= p.harm1Max; ++m) {
                for (int n = -p.harm2Max; n <= p.harm2Max; ++n) {
                    const int order = std::abs(m) + std::abs(n);
                    // Drops pairs with a zero harmonic and the four pairs of order 2. For harmonic
                    // limits of 2 and 1 this leaves m = -2 and 2 with n = -1 and 1, each of order
                    // 3.
                    if (m == 0 || n == 0 || order == 2 || !within(maxOrder, order)) {
                        continue;
                    }
                    for (i64 i = 0; i < f1.count; ++i) {
                        const auto column = binOf(frame.x, positionOf(f1, f1.at(i)));
                        // Without F2 values there is no band, so the expected chart stays empty
                        // although the frame exists.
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
                            // The chart takes its colour from pairs of both sorts, while the
                            // description tested below lists only those without lines; hence the
                            // raster is updated before this test.
                            if (!withLines.contains({m, n})) {
                                without[{*column, r}][{order, m, n}] = 0;
                            }
                        }
                    }
                }
            }
            // Takes the grid and not the search, because this chart depends on the sweeps and
            // harmonic limits and not on which pairs have lines.
            const std::optional<OrderRaster> chart =
                computeProductChart(search.grid(), frame, maxOrder);
            QVERIFY2(chart.has_value(), where.constData());
            QVERIFY2(gridOf(*chart) == expected, where.constData());
            for (int c = 0; c < frame.x.cells(); ++c) {
                const int r = static_cast<int>(random.uniform(0, frame.y.cells() - 1));
                coloured += expected[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] > 0;
                const auto got = describeProductsWithoutLines(search, frame, c, r, maxOrder, 1000);
                QVERIFY2(got.has_value(), where.constData());
                lineless += got->pairCount > 0;
                // Counts the probed cells that list at least one such pair, so the final check can
                // tell that the descriptions were tested on more than empty cells.
                compareCell(*got, {without[{c, r}], std::nullopt, std::nullopt}, where);
                if (QTest::currentTestFailed()) {
                    return;
                }
            }
        }
    }
    // Both totals must be large enough, and the message prints them in that order, which shows
    // which of the two fell short.
    QVERIFY2(coloured > 500 && lineless > 200,
             qPrintable(QStringLiteral("%1 %2").arg(coloured).arg(lineless)));
}

void SpurChartsTest::stoppedOrMisfitComputesNothing() {
    const SearchParameters p = startParameters();
    const CombinationSearch search = searched(p);
    // The frame is dereferenced without a check, so this test relies on the start parameters
    // giving two non-empty sweeps.
    const RasterFrame full = *fullMapFrame(search.grid(), 1000, 700);
    // Establishes that the search and frame are accepted without a stop flag, so the next refusal
    // of the map is due to the flag alone.
    QVERIFY(computeSpurMap(search, full, std::nullopt).has_value());
    const std::atomic<bool> stop{true};
    QVERIFY(!computeSpurMap(search, full, std::nullopt, &stop));
    QVERIFY(!computeSpurChart(search, *fullChartFrame(search.grid(), 10, 10), std::nullopt, &stop));
    QVERIFY(!describeMapCell(search, full, 0, 0, std::nullopt, 10, &stop));
    // Positions past the sweep are no grid points: such a frame is refused.
    const RasterFrame beyond{RasterAxis(0, 151, 10), full.y};
    QVERIFY(!computeSpurMap(search, beyond, std::nullopt));
    QVERIFY(!describeMapCell(search, beyond, 0, 0, std::nullopt, 10));
    // The map and the chart both have F1 positions on their X axis, so the same overlong axis must
    // be refused by the chart too.
    QVERIFY(!computeSpurChart(search, beyond, std::nullopt));
}

void SpurChartsTest::cellTextNamesTheFirstPairsAndCountsTheRest() {
    CellContents contents;
    // Two pairs are listed while the count says five, so the text must end with the remaining 5 -
    // 2 = 3.
    contents.pairs = {{{-9, 10, 19, 0, 3}, 2}, {{10, -11, 21, 5, 1}, 1}};
    contents.pairCount = 5;
    // Positions 0 and 1 of a sweep from 850000 in steps of 200 are 850000 and 850200 kHz, printed
    // as 850 … 850.2 МГц. The second sweep starts at 0 with step 1, so its position 70000 is the
    // frequency itself, and a range of one position prints a single value.
    QCOMPARE(cellText(QStringLiteral("F1"), {850000, 200, 151}, {0, 1}, QStringLiteral("Fвых"),
                      {0, 1, 0}, {70000, 70000}, contents),
             QStringLiteral("F1: 850 … 850.2 МГц\nFвых: 70 МГц\n"
                            "Гарм1=-9 | Гарм2= 10 | Порядок= 19 | Строк: 2\n"
                            "Гарм1= 10 | Гарм2=-11 | Порядок= 21 | Строк: 1\n"
                            "… и ещё пар: 3"));
    // The kinds word the engine's cell: the first line a click selects comes with it.
    const SearchParameters p = startParameters();
    const CombinationSearch search = searched(p);
    // A single cell covers the whole map, so its report has to span both sweeps and its first line
    // has to be the first of the listing, index 0.
    const RasterFrame whole = *fullMapFrame(search.grid(), 1, 1);
    const std::optional<CellReport> report =
        spurMapKind().describe(search, whole, 0, 0, std::nullopt, nullptr);
    QVERIFY(report.has_value());
    QCOMPARE(report->firstLine, std::optional<std::int64_t>(0));
    // Compares only the opening lines with the two ranges; the pairs that follow are left free.
    QVERIFY(report->text.startsWith(QStringLiteral("F1: 850 … 880 МГц\nF2: 780 … 810 МГц\n")));
}

QTEST_APPLESS_MAIN(SpurChartsTest)
#include "test_spurcharts.moc"
