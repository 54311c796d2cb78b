#pragma once

// The loop nest of a search as geometry: harmonic pair k in loop order is
// (k / rowLength() - harm1Max, k % rowLength() - harm2Max), and for each Harm1 the Harm2
// whose products can reach the band at all follow from the sweep bounds directly, so no
// pair outside them is ever visited.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "combination/engine/component.h"
#include "combination/engine/floorsum.h"
#include "combination/engine/listing.h"
#include "combination/engine/pairgeometry.h"
#include "combination/engine/range.h"
#include "combination/engine/sweep.h"

namespace volnoris::combination {

struct SearchParameters;

// Built once per search: whatever draws or walks a search takes its sweeps from here.
class SearchGrid {
public:
    explicit SearchGrid(const SearchParameters& p);

    const Sweep& f1() const { return f1_; }
    const Sweep& f2() const { return f2_; }
    std::int64_t low() const { return low_; }
    std::int64_t high() const { return high_; }
    std::int64_t harm1Max() const { return harm1Max_; }
    std::int64_t harm2Max() const { return harm2Max_; }

    // Pairs in loop order, zero harmonics included; 0 when nothing can be listed.
    std::int64_t pairCount() const { return pairCount_; }
    // Rows of one Harm1 each; 0 when nothing can be listed.
    std::int64_t rowCount() const { return pairCount_ == 0 ? 0 : 2 * harm1Max_ + 1; }
    std::int64_t rowLength() const { return row_; }
    std::int64_t harm1OfRow(std::int64_t row) const { return row - harm1Max_; }
    std::int64_t firstPairOfRow(std::int64_t row) const { return row * row_; }
    std::int64_t harm1(std::int64_t k) const { return k / row_ - harm1Max_; }
    std::int64_t harm2(std::int64_t k) const { return k % row_ - harm2Max_; }
    std::int64_t pairOf(std::int64_t harm1, std::int64_t harm2) const {
        return (harm1 + harm1Max_) * row_ + harm2 + harm2Max_;
    }

    // The Harm2 of row harm1 whose products can reach the band, zero and the pairs of
    // order 2 left out: the negative range, then the positive one.
    std::array<IndexRange, 2> reachable(std::int64_t harm1) const;
    // The same by row, worked out once.
    std::array<IndexRange, 2> reachableInRow(std::int64_t row) const {
        const std::array<std::int32_t, 4>& r = reachable_[static_cast<std::size_t>(row)];
        return {IndexRange{r[0], r[1]}, IndexRange{r[2], r[3]}};
    }

    // The point side keeps a few words per sweep point.
    static constexpr std::int64_t kMaxPoints = std::int64_t{1} << 14;
    // A pair's floor sums cost about as much as this many points of a row.
    static constexpr std::int64_t kPairCostInPoints = 24;
    // Whether going through the sweep points is cheaper than through the pairs: few
    // points, and far fewer than the reachable pairs of a row.
    bool walkByPoints() const { return walkByPoints_; }

    // Calls visit(harm1, harm2, k) for every reachable pair k in [from, to), in loop
    // order, until it returns false. Returns false when visit stopped it.
    template <typename Visit>
    bool forEachReachable(std::int64_t from, std::int64_t to, Visit&& visit) const;

    // The lines of a reachable pair.
    Int128 lines(std::int64_t harm1, std::int64_t harm2) const {
        return geometry(harm1, harm2).count();
    }
    PairGeometry geometry(std::int64_t harm1, std::int64_t harm2) const {
        return PairGeometry(f1_, f2_, harm1, harm2, low_, high_);
    }
    Component component(std::int64_t harm1, std::int64_t harm2, std::int64_t f1Index,
                        std::int64_t f2Index) const;

private:
    Sweep f1_, f2_;
    std::int64_t harm1Max_, harm2Max_, low_, high_;
    std::int64_t row_;
    std::int64_t pairCount_ = 0;
    std::int64_t f2Min_ = 0, f2Max_ = 0;  // the F2 sweep's extreme values
    // By row: first and last of the negative range, then of the positive one (harmonics
    // fit in 32 bits; a MiB at most).
    std::vector<std::array<std::int32_t, 4>> reachable_;
    std::int64_t reachablePairs_ = 0;
    bool walkByPoints_ = false;
};

template <typename Visit>
bool SearchGrid::forEachReachable(std::int64_t from, std::int64_t to, Visit&& visit) const {
    if (from >= to || row_ == 0) {
        return true;
    }
    for (std::int64_t row = from / row_; row * row_ < to; ++row) {
        const std::int64_t h1 = harm1OfRow(row);
        const std::int64_t base = firstPairOfRow(row) + harm2Max_;  // pair of Harm2 = 0
        for (const IndexRange& range : reachableInRow(row)) {
            const std::int64_t first = std::max(range.first, from - base);
            const std::int64_t last = std::min(range.last, to - 1 - base);
            for (std::int64_t h2 = first; h2 <= last; ++h2) {
                if (!visit(h1, h2, base + h2)) {
                    return false;
                }
            }
        }
    }
    return true;
}

}  // namespace volnoris::combination
