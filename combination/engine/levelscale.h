#pragma once

// The scale of levels the map and the chart are coloured by: buckets of dBc of one width
// (1, 2 or 5 times a power of ten, the least that keeps them to kMaxBuckets), strongest
// first, so the views share the order scale's sequence of shades, darkest for the strongest.
// A level falls in its bucket as it is shown, to a tenth of a dB. An unknown level has no
// bucket: the views draw it apart, hatched, and never as clean.

#include <QString>
#include <optional>
#include <vector>

namespace volnoris::combination {

class LevelScale {
public:
    static constexpr int kMaxBuckets = 10;

    struct Bucket {
        double low = 0;         // dBc, included
        double high = 0;        // dBc, excluded
        QString label() const;  // "-40 … -30"
    };

    // No buckets, no unknown.
    LevelScale() = default;
    // The scale of the levels a raster holds, none of them or unknown among them.
    explicit LevelScale(const std::vector<std::optional<double>>& levels);

    // Strongest first.
    const std::vector<Bucket>& buckets() const { return buckets_; }
    // Whether some level is unknown: the legend shows the hatch then.
    bool hasUnknown() const { return unknown_; }
    // The bucket of a known level within the scale; none outside it.
    std::optional<int> bucketOf(double level) const;
    // Where a bucket lies along the shades, 0 (the strongest) to 1.
    double shade(int bucket) const;

private:
    std::vector<Bucket> buckets_;
    bool unknown_ = false;
};

}  // namespace volnoris::combination
