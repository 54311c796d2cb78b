#pragma once

// The spur map over both swept inputs: F1 across, F2 up, each cell holding the lowest order
// among the listed components whose grid point (F1, F2) lies in it, 0 for a spur-free cell.
// The axes run over sweep positions in frequency order (position 0 is the lowest
// frequency), so a sweep that runs downward is drawn the same way up as one that runs up.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "combination/engine/combinationsearch.h"
#include "combination/engine/stripraster.h"
#include "combination/engine/sweep.h"

namespace volnoris::combination {

// The sweep in frequency order: the same values from the lowest up, by a positive step.
inline Sweep ascending(const Sweep& s) {
    if (s.step > 0 || s.count == 0) {
        return {s.start, s.step < 0 ? -s.step : s.step, s.count};
    }
    return {s.last(), -s.step, s.count};
}
// The loop index of frequency position `position` of the sweep.
std::int64_t loopIndex(const Sweep& sweep, std::int64_t position);
// The loop indexes of a range of frequency positions, as a range.
PositionRange loopIndexes(const Sweep& sweep, PositionRange positions);

// The pair's products in the band over frequency positions (p, q), under its order.
Strip mapStrip(const SearchGrid& grid, const PairSpan& span);

// Every position of both sweeps in at most columns x rows cells; none when a sweep is empty.
std::optional<RasterFrame> fullMapFrame(const SearchGrid& grid, int columns, int rows);
// Whether a frame lies within the sweeps of the search.
bool fitsMap(const SearchGrid& grid, const RasterFrame& frame);

// The map of the pairs with lines of order up to maxOrder (all when none). None when
// stopped or when the frame does not fit the sweeps. Memory: a few bytes per cell.
std::optional<OrderRaster> computeSpurMap(const CombinationSearch& search, const RasterFrame& frame,
                                          std::optional<int> maxOrder,
                                          const std::atomic<bool>* stop = nullptr);

// One harmonic pair of a cell and its lines there.
struct CellPair {
    PairSpan span;
    std::int64_t lines = 0;
    bool inBand = true;  // false: a product the chart draws that has no line in the band
    friend bool operator==(const CellPair&, const CellPair&) = default;
};

// What one cell holds.
struct CellContents {
    std::vector<CellPair> pairs;  // the first ones, lowest order first, then in loop order
    std::int64_t pairCount = 0;   // all pairs of the cell
    std::optional<std::int64_t> firstLine;  // the lowest line index among the cell's lines
    // The least and the greatest Fout of the cell's lines, kHz, where the cell is a set of
    // grid points (the map's) and holds lines.
    std::optional<std::pair<std::int64_t, std::int64_t>> fout;
};

// The cell (column, row) of a map: its pairs (the first `listAtMost` of them) with their
// lines in the cell. None when stopped or when the frame does not fit the sweeps.
std::optional<CellContents> describeMapCell(const CombinationSearch& search,
                                            const RasterFrame& frame, int column, int row,
                                            std::optional<int> maxOrder, std::size_t listAtMost,
                                            const std::atomic<bool>* stop = nullptr);

// What the map and the chart share: a pair's lines as a strip over the raster's positions,
// painted lowest order first, and the pairs whose strip crosses one cell.
using StripOfPair = std::function<Strip(const PairSpan&)>;

// None when stopped.
std::optional<OrderRaster> paintPairStrips(const CombinationSearch& search,
                                           const RasterFrame& frame, std::optional<int> maxOrder,
                                           const StripOfPair& stripOf,
                                           const std::atomic<bool>* stop);

// The pairs whose strip holds a point of the positions xs by ys, each with its lines at
// F1 loop indexes f1 and F2 loop indexes f2; the first line is that of the earliest pair
// with lines there, and with `withFout` the span of Fout over those lines. None when
// stopped.
std::optional<CellContents> describeCrossingPairs(const CombinationSearch& search,
                                                  const StripOfPair& stripOf, PositionRange xs,
                                                  PositionRange ys, PositionRange f1,
                                                  PositionRange f2, std::optional<int> maxOrder,
                                                  std::size_t listAtMost, bool withFout,
                                                  const std::atomic<bool>* stop);

// The lines of a pair (span.lines > 0) with F1 loop index in f1Indexes and F2 loop index in
// f2Indexes: how many, and the lowest line index among them (when there are some).
std::int64_t linesWithin(const SearchGrid& grid, const PairSpan& span, PositionRange f1Indexes,
                         PositionRange f2Indexes);
std::int64_t firstLineWithin(const SearchGrid& grid, const PairSpan& span, PositionRange f1Indexes,
                             PositionRange f2Indexes);

}  // namespace volnoris::combination
