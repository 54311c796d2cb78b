/*
 * Turns harmonic pairs into bands of Fout over the F1 sweep and paints or queries them on a
 * raster. A pair goes from PairSpan to ChartBand, the reach of n*F2, and then to Strip, the same
 * band as one linear inequality over positions. Painting and cell lookup both work on that strip,
 * so they judge a band's reach by the same rule. Pairs come either from a CombinationSearch or
 * from forEachProductPair, which generates them from the harmonic limits alone. The entry points
 * that take a frame refuse one that fails fitsChart before they use its positions.
 */
#include "combination/engine/spurchart.h"

#include <algorithm>

namespace volnoris::combination {
namespace {

using i64 = std::int64_t;

// The band over positions (p, Fout): lowOffset <= Fout - m*(F1min + p*|step1|) <= highOffset.
Strip chartStrip(const SearchGrid& grid, const ChartBand& band) {
    // With F1 = start + p*step put in, m*start moves into the bounds and only -m*step*p + Fout is
    // left between them. For start 1000, step 10, m = 2 and offsets -500..-300 the strip is 1500
    // <= Fout - 20p <= 1700; at p = 5 (F1 = 1050) that gives Fout 1600..1800.
    const Sweep f1 = ascending(grid.f1());
    const i64 m = band.span.harm1;
    return makeStrip(-m * f1.step, 1, band.lowOffset + m * f1.start, band.highOffset + m * f1.start,
                     band.span.order);
}

// Calls visit(span) for every pair of the harmonics, lowest order first, whose band over
// the F1 positions xs reaches Fout [low, high]; stops when visit returns false or `stop`
// is set. Returns false when it stopped early.
template <typename Visit>
bool forEachProductPair(const SearchGrid& grid, PositionRange xs, i64 low, i64 high,
                        std::optional<int> maxOrder, const std::atomic<bool>* stop,
                        const Visit& visit) {
    // Positions count in frequency order, so a falling sweep has to be turned round before at() is
    // asked for one.
    const Sweep f1 = ascending(grid.f1());
    const i64 h1 = grid.harm1Max();
    const i64 h2 = grid.harm2Max();
    // Nothing to visit is a finished walk, not a stopped one, hence true. Below this point
    // xs.first and xs.last must be real positions of the sweep.
    if (grid.f2().count == 0 || xs.empty() || h1 < 1 || h2 < 1) {
        return true;
    }
    const i64 f1Low = f1.at(xs.first);
    const i64 f1High = f1.at(xs.last);
    // A maxOrder below 3 leaves the loop without a single pass, and the walk still counts as
    // finished.
    const i64 highest = std::min<i64>(h1 + h2, maxOrder.value_or(static_cast<int>(h1 + h2)));
    // Order 2, (±1, ±1), is never listed; with neither harmonic 0 the lowest order is 3.
    for (i64 order = 3; order <= highest; ++order) {
        // Polled once per order only; a visitor that has to react sooner must return false itself.
        if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
            return false;
        }
        // Within an order in loop order: m up, then n up.
        const i64 widest = std::min(order - 1, h1);
        // Both bounds keep |n| = order - |m| between 1 and h2. With h1 = 3, h2 = 2 and order 4,
        // |m| runs from 2 to 3, giving |n| of 2 and 1.
        const i64 narrowest = std::max<i64>(1, order - h2);
        for (i64 m = -widest; m <= widest; ++m) {
            const i64 a = m < 0 ? -m : m;
            if (a < narrowest) {
                continue;
            }
            // The negative n comes first, which keeps n rising within one m.
            for (const i64 n : {a - order, order - a}) {
                const PairSpan span{static_cast<std::int32_t>(m), static_cast<std::int32_t>(n),
                                    static_cast<std::int32_t>(order), 0, 0};
                const ChartBand band = chartBand(grid, span);
                // The extremes of m*F1 lie at the ends of the range, swapped when m is negative:
                // F1 100..110, m = -2 and offsets 300..320 reach 80..120. This is a test of the
                // whole range at once, so a band that passes may still miss the wanted cell; a
                // visitor that needs certainty tests the strip.
                const i64 least = std::min(m * f1Low, m * f1High) + band.lowOffset;
                const i64 most = std::max(m * f1Low, m * f1High) + band.highOffset;
                if (most >= low && least <= high && !visit(span, band)) {
                    return false;
                }
            }
        }
    }
    return true;
}

}  // namespace

// n*F2 is linear in F2, so its extremes are at the two ends of the sweep. Taking min and max
// covers a negative n as well as a falling sweep: n = -1 over 100..200 gives -200..-100.
ChartBand chartBand(const SearchGrid& grid, const PairSpan& span) {
    const Sweep& f2 = grid.f2();
    const i64 first = i64{span.harm2} * f2.start;
    const i64 last = i64{span.harm2} * f2.last();
    return {span, std::min(first, last), std::max(first, last)};
}

Strip chartPairStrip(const SearchGrid& grid, const PairSpan& span) {
    return chartStrip(grid, chartBand(grid, span));
}

std::optional<RasterFrame> fullChartFrame(const SearchGrid& grid, int columns, int rows) {
    // An empty sweep would make the last position -1, so there is no frame to build.
    const i64 count1 = grid.f1().count;
    if (count1 == 0) {
        return std::nullopt;
    }
    // The band may be given reversed; the frame needs just its extent, so the limits are put in
    // order first.
    const i64 low = std::min(grid.low(), grid.high());
    const i64 high = std::max(grid.low(), grid.high());
    // A band of 100..300 kHz gets a margin of 2000 and a y axis of -1900..2300; a band of zero
    // width still gets 1000 either side.
    const i64 margin = std::max<i64>(10 * (high - low), 1000);
    return RasterFrame{RasterAxis(0, count1 - 1, columns),
                       RasterAxis(low - margin, high + margin, rows)};
}

// The precondition of the chart functions below: each column must map to an F1 of this sweep, and
// Fout must stay within a range that the 64-bit strip arithmetic can hold. A frame kept from
// another, longer sweep fails here.
bool fitsChart(const SearchGrid& grid, const RasterFrame& frame) {
    return frame.x.first() >= 0 && frame.x.last() < grid.f1().count &&
           frame.y.first() >= -kChartFoutLimit && frame.y.last() <= kChartFoutLimit;
}

std::optional<OrderRaster> computeSpurChart(const CombinationSearch& search,
                                            const RasterFrame& frame, std::optional<int> maxOrder,
                                            const std::atomic<bool>* stop) {
    // The grid is captured by reference in the strip builder below, which works because the search
    // outlives the call.
    const SearchGrid& grid = search.grid();
    if (!fitsChart(grid, frame)) {
        return std::nullopt;
    }
    return paintPairStrips(
        search, frame, maxOrder,
        [&grid](const PairSpan& span) { return chartStrip(grid, chartBand(grid, span)); }, stop);
}

std::optional<CellContents> describeChartCell(const CombinationSearch& search,
                                              const RasterFrame& frame, int column, int row,
                                              std::optional<int> maxOrder, std::size_t listAtMost,
                                              const std::atomic<bool>* stop) {
    const SearchGrid& grid = search.grid();
    if (!fitsChart(grid, frame)) {
        return std::nullopt;
    }
    // xs counts F1 in frequency order, while a pair's lines are found by F1 index in loop order.
    // That is why the call below gets both xs, for the strip, and loopIndexes of it, for the
    // lines.
    const PositionRange xs = frame.x.positionsOf(column);
    // The chart's cell spans outputs, not F2 values: every F2 of the sweep may lie in it.
    return describeCrossingPairs(
        search, [&grid](const PairSpan& span) { return chartStrip(grid, chartBand(grid, span)); },
        xs, frame.y.positionsOf(row), loopIndexes(grid.f1(), xs), {0, grid.f2().count - 1},
        maxOrder, listAtMost, false, stop);
}

std::optional<OrderRaster> computeProductChart(const SearchGrid& grid, const RasterFrame& frame,
                                               std::optional<int> maxOrder,
                                               const std::atomic<bool>* stop) {
    if (!fitsChart(grid, frame)) {
        return std::nullopt;
    }
    OrderRaster raster(frame);
    // Kept apart from the walk's own result, because that is false both for a stop and for a
    // raster that is already full.
    bool stopped = false;
    forEachProductPair(grid, frame.x.range(), frame.y.first(), frame.y.last(), maxOrder, stop,
                       [&](const PairSpan&, const ChartBand& band) {
                           stopped = !raster.paint(chartStrip(grid, band), stop);
                           // Pairs come lowest order first and a cell holds its lowest order, so
                           // once every cell is painted no later pair can change the picture.
                           return !stopped && !raster.full();
                       });
    // A full raster is complete even if a stop arrived meanwhile, so it is still returned; a
    // partly painted one is dropped.
    if ((stopped || (stop != nullptr && stop->load())) && !raster.full()) {
        return std::nullopt;
    }
    raster.finishPainting();
    return raster;
}

std::optional<CellContents> describeProductsWithoutLines(const CombinationSearch& search,
                                                         const RasterFrame& frame, int column,
                                                         int row, std::optional<int> maxOrder,
                                                         std::size_t listAtMost,
                                                         const std::atomic<bool>* stop) {
    const SearchGrid& grid = search.grid();
    if (!fitsChart(grid, frame)) {
        return std::nullopt;
    }
    const PositionRange xs = frame.x.positionsOf(column);
    const PositionRange ys = frame.y.positionsOf(row);
    // With reversed limits no pair can have lines, so the geometry is not consulted and each band
    // that reaches the cell counts.
    const bool anyLines = grid.low() <= grid.high();
    CellContents contents;
    const bool done =
        forEachProductPair(grid, xs, ys.first, ys.last, maxOrder, stop,
                           [&](const PairSpan& span, const ChartBand& band) {
                               // The walk has compared only the outer reach of the band over the
                               // column; holdsPoint decides whether a position of this cell really
                               // lies in the strip. Pairs with lines are skipped here, as
                               // describeChartCell covers them.
                               if (!holdsPoint(chartStrip(grid, band), xs, ys) ||
                                   (anyLines && grid.geometry(span.harm1, span.harm2).hasLines())) {
                                   return true;
                               }
                               // Only the list is capped: with listAtMost 10 and 25 matching
                               // pairs, 10 are listed and pairCount ends at 25. Returning true
                               // after the cap is what keeps the count going.
                               if (contents.pairs.size() < listAtMost) {
                                   contents.pairs.push_back({span, 0});
                               }
                               ++contents.pairCount;
                               return true;
                           });
    // The visitor never returns false, so an unfinished walk can only mean a stop, and its partial
    // count is discarded.
    if (!done) {
        return std::nullopt;
    }
    return contents;
}

}  // namespace volnoris::combination
