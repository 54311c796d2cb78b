/*
 * Turns the known levels of a raster into a short run of equally wide buckets, strongest first,
 * then finds a level's bucket and its shade. Unknown levels only set a flag and have no part in
 * the width. The constructor and bucketOf both round through roundedLevel, so a level is looked up
 * by the same value that set the scale's ends.
 */
#include "combination/engine/levelscale.h"

#include <algorithm>
#include <cmath>

#include "combination/engine/spurcriterion.h"
#include "common/core/numbertext.h"

namespace volnoris::combination {
namespace {

// The least width of 1, 2 or 5 dB times a power of ten that puts [weakest, strongest] into
// kMaxBuckets buckets aligned to its multiples.
double bucketWidth(double weakest, double strongest) {
    const auto buckets = [&](double width) {
        return std::floor(strongest / width) - std::floor(weakest / width) + 1;
    };
    // From -47 to -12 dBc, widths 1 and 2 give 36 and 19 buckets; 5 gives 8, from -50 to -10, and
    // is taken.
    for (double decade = 1;; decade *= 10) {
        for (const double factor : {1.0, 2.0, 5.0}) {
            const double width = decade * factor;
            // The finite test ends the search when no width fits, as with an infinite level.
            if (buckets(width) <= LevelScale::kMaxBuckets || !std::isfinite(width * 10)) {
                return width;
            }
        }
    }
}

}  // namespace

QString LevelScale::Bucket::label() const {
    return QStringLiteral("%1 … %2").arg(NumberText(low), NumberText(high));
}

LevelScale::LevelScale(const std::vector<std::optional<double>>& levels) {
    std::optional<double> weakest;
    std::optional<double> strongest;
    for (const std::optional<double>& level : levels) {
        if (!level) {
            unknown_ = true;
            continue;
        }
        const double shown = roundedLevel(*level);
        weakest = std::min(weakest.value_or(shown), shown);
        strongest = std::max(strongest.value_or(shown), shown);
    }
    if (!weakest) {
        return;
    }
    const double width = bucketWidth(*weakest, *strongest);
    for (double k = std::floor(*strongest / width); k >= std::floor(*weakest / width); --k) {
        buckets_.push_back({k * width, (k + 1) * width});
        // Bounds the loop even for an infinite k, which --k leaves unchanged.
        if (static_cast<int>(buckets_.size()) == kMaxBuckets) {
            break;
        }
    }
}

std::optional<int> LevelScale::bucketOf(double level) const {
    const double shown = roundedLevel(level);
    for (std::size_t k = 0; k < buckets_.size(); ++k) {
        if (shown >= buckets_[k].low && shown < buckets_[k].high) {
            return static_cast<int>(k);
        }
    }
    return std::nullopt;
}

double LevelScale::shade(int bucket) const {
    // At least 1, so a lone bucket gets shade 0 instead of 0 / 0.
    const auto last = static_cast<double>(std::max<std::size_t>(buckets_.size(), 2) - 1);
    return static_cast<double>(bucket) / last;
}

}  // namespace volnoris::combination
