/*
 * Draws the spur map and tells what one of its cells holds. A harmonic pair becomes a strip over
 * frequency positions of the two sweeps; painting lays these strips down lowest order first, and
 * the cell description walks the pairs in the same order and tests each strip against the cell.
 * Strips are tested in frequency positions, while lines are counted and numbered by loop index, so
 * a cell's ranges pass through loopIndexes before any counting.
 */
#include "combination/engine/spurmap.h"

#include <algorithm>

#include "combination/engine/pairgeometry.h"
#include "combination/engine/pairsummary.h"

namespace volnoris::combination {

using i64 = std::int64_t;

// low <= m*(F1min + p*|step1|) + n*(F2min + q*|step2|) <= high.
Strip mapStrip(const SearchGrid& grid, const PairSpan& span) {
    const Sweep f1 = ascending(grid.f1());
    const Sweep f2 = ascending(grid.f2());
    const i64 m = span.harm1;
    const i64 n = span.harm2;
    // The part of the sum that p and q don't change moves into the bounds. With m = 2, n = -1, F1
    // from 60 by 5, F2 from 10 by 10 and a band of 100 to 110, base is 110 and the strip is -10 <=
    // 10p - 10q <= 0.
    const i64 base = m * f1.start + n * f2.start;
    return makeStrip(m * f1.step, n * f2.step, grid.low() - base, grid.high() - base, span.order);
}

namespace {

Sweep part(const Sweep& s, PositionRange indexes) {
    // Takes loop indexes, not frequency positions: the step keeps its sign, so item k of the part
    // is item first + k of the sweep.
    return {s.at(indexes.first), s.step, indexes.size()};
}

PairGeometry geometryWithin(const SearchGrid& grid, const PairSpan& span, PositionRange f1,
                            PositionRange f2) {
    return PairGeometry(part(grid.f1(), f1), part(grid.f2(), f2), span.harm1, span.harm2,
                        grid.low(), grid.high());
}

}  // namespace

i64 loopIndex(const Sweep& s, i64 position) {
    return s.step > 0 ? position : s.count - 1 - position;
}

PositionRange loopIndexes(const Sweep& s, PositionRange positions) {
    // A downward sweep swaps the ends: with 10 values, positions 2 to 4 become 7 and 5, returned
    // as 5 to 7.
    const i64 a = loopIndex(s, positions.first);
    const i64 b = loopIndex(s, positions.last);
    return {std::min(a, b), std::max(a, b)};
}

std::optional<RasterFrame> fullMapFrame(const SearchGrid& grid, int columns, int rows) {
    const i64 count1 = grid.f1().count;
    const i64 count2 = grid.f2().count;
    if (count1 == 0 || count2 == 0) {
        return std::nullopt;
    }
    return RasterFrame{RasterAxis(0, count1 - 1, columns), RasterAxis(0, count2 - 1, rows)};
}

bool fitsMap(const SearchGrid& grid, const RasterFrame& frame) {
    return frame.x.first() >= 0 && frame.x.last() < grid.f1().count && frame.y.first() >= 0 &&
           frame.y.last() < grid.f2().count;
}

std::optional<OrderRaster> paintPairStrips(const CombinationSearch& search,
                                           const RasterFrame& frame, std::optional<int> maxOrder,
                                           const StripOfPair& stripOf,
                                           const std::atomic<bool>* stop) {
    OrderRaster raster(frame);
    const bool done = forEachPairByOrder(
        search, maxOrder,
        [&](const PairSpan& span) { return raster.paint(stripOf(span), stop) && !raster.full(); },
        stop);
    // The walk also returns false when the raster filled up, which is a finished map; only an
    // unfilled one means a stop.
    if (!done && !raster.full()) {
        return std::nullopt;
    }
    raster.finishPainting();
    return raster;
}

std::optional<CellContents> describeCrossingPairs(const CombinationSearch& search,
                                                  const StripOfPair& stripOf, PositionRange xs,
                                                  PositionRange ys, PositionRange f1,
                                                  PositionRange f2, std::optional<int> maxOrder,
                                                  std::size_t listAtMost, bool withFout,
                                                  const std::atomic<bool>* stop) {
    const SearchGrid& grid = search.grid();
    CellContents contents;
    const auto spanFout = [&](const PairSpan& span) {
        const PairSummary s =
            summarizeOver(part(grid.f1(), f1), part(grid.f2(), f2), span, grid.low(), grid.high());
        // The first pair with lines seeds both ends, so fout stays empty for a cell without lines.
        auto& [low, high] =
            contents.fout ? *contents.fout : contents.fout.emplace(s.foutMin, s.foutMax);
        low = std::min(low, s.foutMin);
        high = std::max(high, s.foutMax);
    };
    std::optional<PairSpan> earliest;  // pairs list their lines in loop order, one block each
    const bool done = forEachPairByOrder(
        search, maxOrder,
        [&](const PairSpan& span) {
            // Returning true here only skips the pair; the walk goes on.
            if (!holdsPoint(stripOf(span), xs, ys)) {
                return true;
            }
            const i64 lines = linesWithin(grid, span, f1, f2);
            // Past the limit pairs are still counted, and still feed the first line and the Fout
            // span.
            if (contents.pairs.size() < listAtMost) {
                contents.pairs.push_back({span, lines});
            }
            ++contents.pairCount;
            if (lines > 0 && (!earliest || span.firstLine < earliest->firstLine)) {
                earliest = span;
            }
            if (lines > 0 && withFout) {
                spanFout(span);
            }
            return true;
        },
        stop);
    // The visitor never ends the walk itself, so false means a stop, and partial totals are
    // dropped.
    if (!done) {
        return std::nullopt;
    }
    if (earliest) {
        contents.firstLine = firstLineWithin(grid, *earliest, f1, f2);
    }
    return contents;
}

std::optional<OrderRaster> computeSpurMap(const CombinationSearch& search, const RasterFrame& frame,
                                          std::optional<int> maxOrder,
                                          const std::atomic<bool>* stop) {
    const SearchGrid& grid = search.grid();
    if (!fitsMap(grid, frame)) {
        return std::nullopt;
    }
    return paintPairStrips(
        search, frame, maxOrder, [&grid](const PairSpan& span) { return mapStrip(grid, span); },
        stop);
}

std::optional<CellContents> describeMapCell(const CombinationSearch& search,
                                            const RasterFrame& frame, int column, int row,
                                            std::optional<int> maxOrder, std::size_t listAtMost,
                                            const std::atomic<bool>* stop) {
    const SearchGrid& grid = search.grid();
    if (!fitsMap(grid, frame)) {
        return std::nullopt;
    }
    const PositionRange xs = frame.x.positionsOf(column);
    const PositionRange ys = frame.y.positionsOf(row);
    // The same cell goes in twice, as positions for the strip test and as loop indexes for the
    // lines. On a downward F1 sweep of 100 values, positions 0 to 9 are indexes 90 to 99.
    return describeCrossingPairs(
        search, [&grid](const PairSpan& span) { return mapStrip(grid, span); }, xs, ys,
        loopIndexes(grid.f1(), xs), loopIndexes(grid.f2(), ys), maxOrder, listAtMost, true, stop);
}

i64 linesWithin(const SearchGrid& grid, const PairSpan& span, PositionRange f1Indexes,
                PositionRange f2Indexes) {
    if (f1Indexes.empty() || f2Indexes.empty()) {
        return 0;
    }
    return static_cast<i64>(geometryWithin(grid, span, f1Indexes, f2Indexes).count());
}

i64 firstLineWithin(const SearchGrid& grid, const PairSpan& span, PositionRange f1Indexes,
                    PositionRange f2Indexes) {
    // The first F1 row with a line in the F2 range, then its first line there.
    i64 low = f1Indexes.first;
    i64 high = f1Indexes.last;
    // The count over rows first to mid never falls as mid grows, so halving finds the first row
    // that has a line. For rows 4 to 7 with the first line in row 6, mid 5 gives none and low
    // becomes 6, then mid 6 gives some and high becomes 6. Without any line in the ranges the
    // result would be meaningless.
    while (low < high) {
        const i64 mid = low + (high - low) / 2;
        if (linesWithin(grid, span, {f1Indexes.first, mid}, f2Indexes) > 0) {
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    const PairGeometry whole = grid.geometry(span.harm1, span.harm2);
    const i64 rowFirst = whole.f2Range(low).first;
    // Lines are numbered row by row, so earlier rows count over the whole F2 sweep, not just the
    // cell's part.
    const i64 before =
        low == 0 ? 0 : linesWithin(grid, span, {0, low - 1}, {0, grid.f2().count - 1});
    // The last two terms skip the row's lines that lie before the F2 range. With firstLine 100, 7
    // lines before, a row starting at index 3 and a range starting at 5, the result is 100 + 7 + 5
    // - 3 = 109.
    return span.firstLine + before + std::max(rowFirst, f2Indexes.first) - rowFirst;
}

}  // namespace volnoris::combination
