// The spur map against brute force: every grid point of every listed line binned into its
// cell.

#include <QTest>
#include <atomic>
#include <map>
#include <utility>
#include <vector>

#include "combination/engine/combinationsearch.h"
#include "combination/engine/spurmap.h"
#include "tests/support/rastercells.h"

using namespace volnoris::combination;
using namespace volnoris::testing;

using i64 = std::int64_t;

// Compares computeSpurMap and describeMapCell with a plain loop over listing(p) on random
// searches. Each non-empty search is seen through its full frame and two random ones, under a
// random order limit. The loop drops the lines into cells twice: into a grid of lowest orders,
// compared with the whole map, and into a keyed map of cell contents, compared with the cell
// descriptions. A second test expects empty results from both functions when the stop flag is set
// or the frame leaves the sweep.
class SpurMapTest : public QObject {
    Q_OBJECT
private slots:
    void mapMatchesBruteForce();
    void stoppedOrMisfitComputesNothing();
};

void SpurMapTest::mapMatchesBruteForce() {
    SmallSearches random(1);
    int coloured = 0;
    for (int set = 0; set < 600; ++set) {
        const SearchParameters p = random.next();
        const QByteArray where = whereOf(p);
        const CombinationSearch search = searched(p);
        const Sweep& f1 = search.grid().f1();
        const Sweep& f2 = search.grid().f2();
        const std::optional<RasterFrame> full = fullMapFrame(search.grid(), 1000, 700);
        // An empty sweep on either input leaves nothing to frame, so a missing frame is right in
        // exactly that case and the search is skipped.
        QVERIFY2(full.has_value() == (f1.count > 0 && f2.count > 0), where.constData());
        if (!full) {
            continue;
        }
        QVERIFY2(full->x.positions() == f1.count && full->y.positions() == f2.count,
                 where.constData());
        const std::vector<Line> lines = listing(p);
        for (int view = 0; view < 3; ++view) {
            const RasterFrame frame =
                view == 0 ? *full
                          : RasterFrame{random.axis(f1.count, 30), random.axis(f2.count, 30)};
            const std::optional<int> maxOrder = random.maxOrder();
            Grid expected = emptyGrid(frame);
            std::map<std::pair<int, int>, ExpectedCell> cells;
            for (const Line& line : lines) {
                const auto column = binOf(frame.x, positionOf(f1, line.c.freq1));
                const auto row = binOf(frame.y, positionOf(f2, line.c.freq2));
                // Random frames may cover part of the grid, so a line with no bin on one axis is
                // dropped just like a line over the order limit.
                if (!column || !row || !within(maxOrder, line.c.order)) {
                    continue;
                }
                lower(expected, *column, *row, line.c.order);
                ExpectedCell& cell = cells[{*column, *row}];
                ++cell.lines[{line.c.order, line.c.harm1, line.c.harm2}];
                // value_or seeds the minimum with the line's own index, so the first line in a
                // cell needs no special case. The output range below works alike: 5 gives {5, 5},
                // and 3 after it gives {3, 5}.
                cell.firstLine = std::min(cell.firstLine.value_or(line.index), line.index);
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
            // This cell may hold no lines. The lookup in cells then inserts a default entry, which
            // stands for the empty contents expected there; probes is a separate list, so that
            // insertion doesn't touch the loop.
            probes.push_back({static_cast<int>(random.uniform(0, frame.x.cells() - 1)),
                              static_cast<int>(random.uniform(0, frame.y.cells() - 1))});
            for (const auto& [column, row] : probes) {
                const auto got = describeMapCell(search, frame, column, row, maxOrder, 1000);
                QVERIFY2(got.has_value(), where.constData());
                compareCell(*got, cells[{column, row}], where);
                // A Qt check that fails inside a helper returns from that helper alone, so the
                // failure has to be asked for here to end the test.
                if (QTest::currentTestFailed()) {
                    return;
                }
            }
        }
    }
    // Keeps the comparison from passing on maps that are nearly all empty.
    QVERIFY(coloured > 3000);
}

void SpurMapTest::stoppedOrMisfitComputesNothing() {
    const CombinationSearch search = searched(startParameters());
    const RasterFrame full = *fullMapFrame(search.grid(), 1000, 700);
    // The same arguments succeed without a stop, so the empty results below come from the flag.
    QVERIFY(computeSpurMap(search, full, std::nullopt).has_value());
    const std::atomic<bool> stop{true};
    QVERIFY(!computeSpurMap(search, full, std::nullopt, &stop));
    QVERIFY(!describeMapCell(search, full, 0, 0, std::nullopt, 10, &stop));
    // Positions past the sweep are no grid points: such a frame is refused.
    const RasterFrame beyond{RasterAxis(0, 151, 10), full.y};
    // The y axis is taken from the full frame, so the x axis alone makes this frame unfit.
    QVERIFY(!computeSpurMap(search, beyond, std::nullopt));
    QVERIFY(!describeMapCell(search, beyond, 0, 0, std::nullopt, 10));
}

QTEST_APPLESS_MAIN(SpurMapTest)
#include "test_spurmap.moc"
