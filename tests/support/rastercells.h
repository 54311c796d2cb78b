#pragma once

// What the rasters' tests share: random raster-sized searches with random frames and order
// limits, and the cells of a raster worked out by brute force from the loop nest's lines,
// by a binning rule stated independently of RasterAxis.

#include <QByteArray>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

#include "combination/engine/combinationsearch.h"
#include "combination/engine/spurmap.h"
#include "combination/engine/stripraster.h"
#include "tests/support/loopnest.h"
#include "tests/support/randomparameters.h"

namespace volnoris::testing {

// Random raster-sized searches of the shared families, and random frames and order limits
// for them.
class SmallSearches {
public:
    explicit SmallSearches(std::uint64_t seed) : random_(seed), searches_(seed, kRasterSized) {}

    std::int64_t uniform(std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random_);
    }

    combination::SearchParameters next() { return searches_.next(); }

    // A random part of the positions [0, count - 1] in a random number of cells.
    combination::RasterAxis axis(std::int64_t count, int maxCells) {
        const std::int64_t a = uniform(0, count - 1);
        const std::int64_t b = uniform(0, count - 1);
        return combination::RasterAxis(std::min(a, b), std::max(a, b),
                                       static_cast<int>(uniform(1, maxCells)));
    }

    // A random part of a chart: F1 positions [0, count1 - 1] across, Fout about the origin.
    combination::RasterFrame chartFrame(std::int64_t count1) {
        const std::int64_t low = uniform(-3000, 3000);
        return {axis(count1, 30), combination::RasterAxis(low, low + uniform(0, 400),
                                                          static_cast<int>(uniform(1, 40)))};
    }

    std::optional<int> maxOrder() {
        return uniform(0, 2) == 0 ? std::optional<int>(static_cast<int>(uniform(2, 6)))
                                  : std::nullopt;
    }

private:
    std::mt19937_64 random_;
    Generator searches_;
};

inline combination::CombinationSearch searched(const combination::SearchParameters& p) {
    combination::CombinationSearch search(p);
    search.run();
    return search;
}

inline QByteArray whereOf(const combination::SearchParameters& p) {
    return describe(p).toUtf8();
}

// The cell of a position, by the centre rule.
inline std::optional<int> binOf(const combination::RasterAxis& axis, std::int64_t position) {
    if (position < axis.first() || position > axis.last()) {
        return std::nullopt;
    }
    return static_cast<int>((2 * (position - axis.first()) + 1) * axis.cells() /
                            (2 * axis.positions()));
}

inline std::int64_t positionOf(const combination::Sweep& s, std::int64_t value) {
    const combination::Sweep up = combination::ascending(s);
    return (value - up.start) / up.step;
}

inline bool within(const std::optional<int>& maxOrder, int order) {
    return !maxOrder || order <= *maxOrder;
}

struct Line {
    combination::Component c;
    std::int64_t index;
};

inline std::vector<Line> listing(const combination::SearchParameters& p) {
    std::vector<Line> lines;
    forEachLoopNestComponent(p, [&](const combination::Component& c) {
        lines.push_back({c, static_cast<std::int64_t>(lines.size())});
    });
    return lines;
}

using Grid = std::vector<std::vector<int>>;  // [column][row], 0 for none

inline Grid emptyGrid(const combination::RasterFrame& frame) {
    return Grid(static_cast<std::size_t>(frame.x.cells()),
                std::vector<int>(static_cast<std::size_t>(frame.y.cells())));
}

inline Grid gridOf(const combination::OrderRaster& raster) {
    const combination::RasterFrame& f = raster.frame();
    Grid grid = emptyGrid(f);
    for (int c = 0; c < f.x.cells(); ++c) {
        for (int r = 0; r < f.y.cells(); ++r) {
            grid[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = raster.order(c, r);
        }
    }
    return grid;
}

inline void lower(Grid& grid, int column, int row, int order) {
    int& cell = grid[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
    cell = cell == 0 ? order : std::min(cell, order);
}

// The pairs of a cell as the engine lists them: lowest order first, then in loop order.
using PairKey = std::tuple<int, int, int>;  // order, harm1, harm2
inline PairKey keyOf(const combination::PairSpan& s) {
    return {s.order, s.harm1, s.harm2};
}

struct ExpectedCell {
    std::map<PairKey, std::int64_t> lines;
    std::optional<std::int64_t> firstLine;
    std::optional<std::pair<std::int64_t, std::int64_t>> fout;  // the map's: least, greatest
};

inline void compareCell(const combination::CellContents& got, const ExpectedCell& expected,
                        const QByteArray& where) {
    std::map<PairKey, std::int64_t> lines;
    for (const combination::CellPair& pair : got.pairs) {
        lines[keyOf(pair.span)] = pair.lines;
    }
    QVERIFY2(lines == expected.lines, where.constData());
    QVERIFY2(std::is_sorted(got.pairs.begin(), got.pairs.end(),
                            [](const combination::CellPair& a, const combination::CellPair& b) {
                                return keyOf(a.span) < keyOf(b.span);
                            }),
             where.constData());
    QVERIFY2(got.pairCount == static_cast<std::int64_t>(expected.lines.size()), where.constData());
    QVERIFY2(got.firstLine == expected.firstLine, where.constData());
    QVERIFY2(got.fout == expected.fout, where.constData());
}

}  // namespace volnoris::testing
