#include "combination/engine/levelmap.h"

#include <algorithm>
#include <limits>
#include <map>

#include "combination/engine/spurmap.h"

namespace volnoris::combination {

std::optional<LevelRaster> computeLevelMap(const CombinationSearch& search,
                                           const RasterFrame& frame, const PairLevels& levels,
                                           const SpurCriterion& criterion,
                                           const std::atomic<bool>* stop) {
    const SearchGrid& grid = search.grid();
    if (!fitsMap(grid, frame)) {
        return std::nullopt;
    }
    // The admitted pairs with their levels; unknown sorts as +infinity, the strongest.
    constexpr double kUnknown = std::numeric_limits<double>::infinity();
    std::vector<std::pair<double, PairSpan>> pairs;
    search.forEachPairWithLines([&](const PairSpan& span) {
        if (criterion.admitsOrder(span.order) && levels.admittedLines(span, criterion) > 0) {
            pairs.emplace_back(levels.worst(span).value_or(kUnknown), span);
        }
        return stop == nullptr || !stop->load(std::memory_order_relaxed);
    });
    if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
        return std::nullopt;
    }
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    LevelRaster raster{OrderRaster(frame), {}};
    for (const auto& [level, span] : pairs) {
        if (raster.levels.empty() || raster.levels.back().value_or(kUnknown) != level) {
            if (raster.levels.size() >= std::numeric_limits<std::uint16_t>::max()) {
                break;  // weaker levels than 65535 others: their cells are painted already
            }
            raster.levels.push_back(level == kUnknown ? std::nullopt
                                                      : std::optional<double>(level));
        }
        Strip strip = mapStrip(grid, span);
        strip.order = static_cast<int>(raster.levels.size());
        if (!raster.codes.paint(strip, stop)) {
            return std::nullopt;
        }
        if (raster.codes.full()) {
            break;
        }
    }
    raster.codes.finishPainting();
    return raster;
}

}  // namespace volnoris::combination
