#include "spurchart.h"

#include <algorithm>

namespace volnoris::combination {
namespace {

using i64 = std::int64_t;

// The band over positions (p, Fout): lowOffset <= Fout - m*(F1min + p*|step1|) <= highOffset.
Strip chartStrip(const SearchParameters& p, const ChartBand& band) {
    const Sweep f1 = ascending(f1Sweep(p));
    const i64 m = band.span.harm1;
    return makeStrip(-m * f1.step, 1, band.lowOffset + m * f1.start, band.highOffset + m * f1.start,
                     band.span.order);
}

}  // namespace

ChartBand chartBand(const SearchParameters& p, const PairSpan& span) {
    const Sweep f2 = f2Sweep(p);
    const i64 first = i64{span.harm2} * f2.start;
    const i64 last = i64{span.harm2} * f2.last();
    return {span, std::min(first, last), std::max(first, last)};
}

std::optional<RasterFrame> fullChartFrame(const SearchParameters& p, int columns, int rows) {
    const i64 count1 = f1Sweep(p).count;
    if (count1 == 0) {
        return std::nullopt;
    }
    const i64 low = std::min(p.foutMin, p.foutMax);
    const i64 high = std::max(p.foutMin, p.foutMax);
    const i64 margin = std::max<i64>(10 * (high - low), 1000);
    return RasterFrame{RasterAxis(0, count1 - 1, columns),
                       RasterAxis(low - margin, high + margin, rows)};
}

bool fitsChart(const SearchParameters& p, const RasterFrame& frame) {
    return frame.x.first() >= 0 && frame.x.last() < f1Sweep(p).count &&
           frame.y.first() >= -kChartFoutLimit && frame.y.last() <= kChartFoutLimit;
}

std::optional<OrderRaster> computeSpurChart(const CombinationSearch& search,
                                            const RasterFrame& frame, std::optional<int> maxOrder,
                                            const std::atomic<bool>* stop) {
    const SearchParameters& p = search.parameters();
    if (!fitsChart(p, frame)) {
        return std::nullopt;
    }
    return paintPairStrips(
        search, frame, maxOrder,
        [&p](const PairSpan& span) { return chartStrip(p, chartBand(p, span)); }, stop);
}

std::optional<CellContents> describeChartCell(const CombinationSearch& search,
                                              const RasterFrame& frame, int column, int row,
                                              std::optional<int> maxOrder, std::size_t listAtMost,
                                              const std::atomic<bool>* stop) {
    const SearchParameters& p = search.parameters();
    if (!fitsChart(p, frame)) {
        return std::nullopt;
    }
    const PositionRange xs = frame.x.positionsOf(column);
    // The chart's cell spans outputs, not F2 values: every F2 of the sweep may lie in it.
    return describeCrossingPairs(
        search, [&p](const PairSpan& span) { return chartStrip(p, chartBand(p, span)); }, xs,
        frame.y.positionsOf(row), loopIndexes(f1Sweep(p), xs), {0, f2Sweep(p).count - 1}, maxOrder,
        listAtMost, false, stop);
}

}  // namespace volnoris::combination
