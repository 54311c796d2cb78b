#pragma once

// The classic spur chart, Fout against F1: for each harmonic pair with lines, the range of
// m*F1 + n*F2 over the F2 sweep at each F1 of the sweep, a band between two lines of slope
// m (one line when F2 is fixed). The raster's x axis runs over F1 sweep positions in
// frequency order, its y axis over whole kHz of Fout (position = kHz); each cell holds the
// lowest order among the bands that reach into it at one of its F1 values.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "combination/engine/combinationsearch.h"
#include "combination/engine/spurmap.h"
#include "combination/engine/stripraster.h"

namespace volnoris::combination {

// One pair's band: Fout from m*F1 + lowOffset to m*F1 + highOffset, kHz.
struct ChartBand {
    PairSpan span;
    std::int64_t lowOffset = 0;   // the least n*F2 of the F2 sweep
    std::int64_t highOffset = 0;  // the greatest
};
// The band of a pair with lines (the F2 sweep is not empty).
ChartBand chartBand(const SearchGrid& grid, const PairSpan& span);
// The band of a pair with lines as a strip over the chart's positions (F1, Fout).
Strip chartPairStrip(const SearchGrid& grid, const PairSpan& span);

// The Fout a chart reaches, kHz either way, so that every product of its raster fits.
constexpr std::int64_t kChartFoutLimit = std::int64_t{1} << 48;

// All of F1 across and up the output band with ten times its width (1 MHz at least)
// either side, in at most columns x rows cells; none when the F1 sweep is empty.
std::optional<RasterFrame> fullChartFrame(const SearchGrid& grid, int columns, int rows);
bool fitsChart(const SearchGrid& grid, const RasterFrame& frame);

// The chart of the pairs with lines of order up to maxOrder (all when none). None when
// stopped or when the frame does not fit.
std::optional<OrderRaster> computeSpurChart(const CombinationSearch& search,
                                            const RasterFrame& frame, std::optional<int> maxOrder,
                                            const std::atomic<bool>* stop = nullptr);

// The cell (column, row) of a chart: the pairs whose band reaches into it, each with its
// lines at the cell's F1 values (any F2), and the lowest line index among those lines.
std::optional<CellContents> describeChartCell(const CombinationSearch& search,
                                              const RasterFrame& frame, int column, int row,
                                              std::optional<int> maxOrder, std::size_t listAtMost,
                                              const std::atomic<bool>* stop = nullptr);

// Beyond the lines: the bands of every pair the harmonics allow, with lines in the band or
// not. The pairs are those the list is made of (m and n not 0, order 2 left out), of
// order up to maxOrder (all when none). None when stopped or when the frame does not fit.
std::optional<OrderRaster> computeProductChart(const SearchGrid& grid, const RasterFrame& frame,
                                               std::optional<int> maxOrder,
                                               const std::atomic<bool>* stop = nullptr);

// The pairs without lines whose band reaches into cell (column, row) of a chart, the first
// `listAtMost` of them lowest order first (their lines 0); pairCount counts them all.
std::optional<CellContents> describeProductsWithoutLines(const CombinationSearch& search,
                                                         const RasterFrame& frame, int column,
                                                         int row, std::optional<int> maxOrder,
                                                         std::size_t listAtMost,
                                                         const std::atomic<bool>* stop = nullptr);

}  // namespace volnoris::combination
