#include "combination/engine/levelmap.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "combination/engine/pairsummary.h"
#include "combination/engine/spurchart.h"

namespace volnoris::combination {
namespace {

// Unknown sorts as +infinity: the strongest.
constexpr double kUnknown = std::numeric_limits<double>::infinity();

bool stopped(const std::atomic<bool>* stop) {
    return stop != nullptr && stop->load(std::memory_order_relaxed);
}

// A strip beyond every raster's positions (they stay below 2^52): it holds no point.
Strip noPoints(int order) {
    constexpr std::int64_t kFar = std::int64_t{1} << 61;
    return makeStrip(1, 1, kFar, kFar, order);
}

}  // namespace

std::optional<AdmittedPairs> AdmittedPairs::of(const CombinationSearch& search,
                                               const PairLevels& levels,
                                               const SpurCriterion& criterion,
                                               const std::atomic<bool>* stop) {
    AdmittedPairs admitted;
    admitted.criterion_ = criterion;
    search.forEachPairWithLines([&](const PairSpan& span) {
        if (criterion.admitsOrder(span.order)) {
            // A pair holds an admitted line exactly when its strongest line is admitted.
            const std::optional<double> level = levels.worst(span);
            if (criterion.admitsLevel(level)) {
                admitted.pairs_.push_back({span, level});
            }
        }
        return !stopped(stop);
    });
    if (stopped(stop)) {
        return std::nullopt;
    }
    std::stable_sort(admitted.pairs_.begin(), admitted.pairs_.end(),
                     [](const Pair& a, const Pair& b) {
                         return a.level.value_or(kUnknown) > b.level.value_or(kUnknown);
                     });
    admitted.byHarmonics_.resize(admitted.pairs_.size());
    for (std::size_t k = 0; k < admitted.pairs_.size(); ++k) {
        admitted.byHarmonics_[k] = k;
    }
    const auto harmonics = [&admitted](std::size_t k) {
        const PairSpan& s = admitted.pairs_[k].span;
        return std::tuple(s.harm1, s.harm2);
    };
    std::sort(admitted.byHarmonics_.begin(), admitted.byHarmonics_.end(),
              [&](std::size_t a, std::size_t b) { return harmonics(a) < harmonics(b); });
    return admitted;
}

const AdmittedPairs::Pair* AdmittedPairs::find(std::int32_t harm1, std::int32_t harm2) const {
    const auto at =
        std::lower_bound(byHarmonics_.begin(), byHarmonics_.end(), std::tuple(harm1, harm2),
                         [this](std::size_t k, const std::tuple<std::int32_t, std::int32_t>& key) {
                             return std::tuple(pairs_[k].span.harm1, pairs_[k].span.harm2) < key;
                         });
    if (at == byHarmonics_.end()) {
        return nullptr;
    }
    const Pair& pair = pairs_[*at];
    return pair.span.harm1 == harm1 && pair.span.harm2 == harm2 ? &pair : nullptr;
}

std::optional<LevelRaster> paintStripsByLevel(const RasterFrame& frame, const AdmittedPairs& pairs,
                                              const StripOfPair& stripOf,
                                              const std::atomic<bool>* stop) {
    LevelRaster raster{OrderRaster(frame), {}};
    for (const AdmittedPairs::Pair& pair : pairs.byStrength()) {
        const double level = pair.level.value_or(kUnknown);
        if (raster.levels.empty() || raster.levels.back().value_or(kUnknown) != level) {
            if (raster.levels.size() >= std::numeric_limits<std::uint16_t>::max()) {
                break;  // weaker levels than 65535 others: their cells are painted already
            }
            raster.levels.push_back(pair.level);
        }
        Strip strip = stripOf(pair.span);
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

StripOfPair admittedStrips(const AdmittedPairs& pairs, const StripOfPair& stripOf) {
    return [&pairs, stripOf](const PairSpan& span) {
        return pairs.find(span.harm1, span.harm2) != nullptr ? stripOf(span) : noPoints(span.order);
    };
}

std::optional<OrderRaster> paintAdmittedStrips(const CombinationSearch& search,
                                               const RasterFrame& frame, const AdmittedPairs& pairs,
                                               const StripOfPair& stripOf,
                                               const std::atomic<bool>* stop) {
    return paintPairStrips(search, frame, std::nullopt, admittedStrips(pairs, stripOf), stop);
}

std::optional<LevelRaster> computeLevelMap(const CombinationSearch& search,
                                           const RasterFrame& frame, const PairLevels& levels,
                                           const SpurCriterion& criterion,
                                           const std::atomic<bool>* stop) {
    const SearchGrid& grid = search.grid();
    if (!fitsMap(grid, frame)) {
        return std::nullopt;
    }
    const std::optional<AdmittedPairs> pairs = AdmittedPairs::of(search, levels, criterion, stop);
    if (!pairs) {
        return std::nullopt;
    }
    return paintStripsByLevel(
        frame, *pairs, [&grid](const PairSpan& span) { return mapStrip(grid, span); }, stop);
}

std::optional<LevelRaster> computeLevelChart(const CombinationSearch& search,
                                             const RasterFrame& frame, const PairLevels& levels,
                                             const SpurCriterion& criterion,
                                             const std::atomic<bool>* stop) {
    const SearchGrid& grid = search.grid();
    if (!fitsChart(grid, frame)) {
        return std::nullopt;
    }
    const std::optional<AdmittedPairs> pairs = AdmittedPairs::of(search, levels, criterion, stop);
    if (!pairs) {
        return std::nullopt;
    }
    return paintStripsByLevel(
        frame, *pairs, [&grid](const PairSpan& span) { return chartPairStrip(grid, span); }, stop);
}

}  // namespace volnoris::combination
