#include "spurchart.h"

#include <algorithm>

#include "pairsummary.h"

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
    OrderRaster raster(frame);
    const bool done = forEachPairByOrder(
        search, maxOrder,
        [&](const PairSpan& span) { return raster.paint(chartStrip(p, chartBand(p, span)), stop); },
        stop);
    if (!done) {
        return std::nullopt;
    }
    raster.finishPainting();
    return raster;
}

std::optional<CellContents> describeChartCell(const CombinationSearch& search,
                                              const RasterFrame& frame, int column, int row,
                                              std::optional<int> maxOrder, std::size_t listAtMost,
                                              const std::atomic<bool>* stop) {
    const SearchParameters& p = search.parameters();
    if (!fitsChart(p, frame)) {
        return std::nullopt;
    }
    const PositionRange ps = frame.x.positionsOf(column);
    const PositionRange fouts = frame.y.positionsOf(row);
    const PositionRange f1 = loopIndexes(f1Sweep(p), ps);
    const PositionRange f2{0, f2Sweep(p).count - 1};
    CellContents contents;
    std::optional<PairSpan> earliest;
    const bool done = forEachPairByOrder(
        search, maxOrder,
        [&](const PairSpan& span) {
            if (!holdsPoint(chartStrip(p, chartBand(p, span)), ps, fouts)) {
                return true;
            }
            const i64 lines = linesWithin(p, span, f1, f2);
            if (contents.pairs.size() < listAtMost) {
                contents.pairs.push_back({span, lines});
            }
            ++contents.pairCount;
            if (lines > 0 && (!earliest || span.firstLine < earliest->firstLine)) {
                earliest = span;
            }
            return true;
        },
        stop);
    if (!done) {
        return std::nullopt;
    }
    if (earliest) {
        contents.firstLine = firstLineWithin(p, *earliest, f1, f2);
    }
    return contents;
}

}  // namespace volnoris::combination
