#pragma once

// Where each sweep point's Harm2 interval lies, row after row of Harm1: for fixed F1 and F2
// the Harm2 whose products lie in the band form one interval, whose ends move by a fixed
// quotient and remainder from one Harm1 to the next. The interval of one point is written
// here once, for the point rows and the point hits.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "combination/engine/floorsum.h"
#include "combination/engine/searchgrid.h"

namespace volnoris::combination {

// The products harm1*F1 + Harm2*F2 in [low, high] of a point with F2 != 0, as
// u = Harm2*sign(F2) in [ceil((low - harm1*F1)/|F2|), floor((high - harm1*F1)/|F2|)]
// (product = harm1*F1, divisor = |F2|).
inline IndexRange scaledHarm2Interval(std::int64_t product, std::int64_t divisor, std::int64_t low,
                                      std::int64_t high) {
    return {ceilDiv64(low - product, divisor), floorDiv64(high - product, divisor)};
}
// The Harm2 of those u: the same for F2 > 0, mirrored for F2 < 0.
inline IndexRange harm2OfScaled(const IndexRange& u, bool negative) {
    return negative ? IndexRange{-u.last, -u.first} : u;
}

// Where each sweep point's Harm2 interval lies, row after row.
class PointRows {
public:
    explicit PointRows(const SearchGrid& grid);
    // Puts every point at row harm1.
    void seek(std::int64_t harm1);
    // Calls visit(first, last) for each point whose Harm2 interval at the current row
    // meets [-harm2Max, harm2Max], cut to it, then moves on to the next row.
    template <typename Visit>
    void nextRow(Visit&& visit);
    void skipRow() { step(); }

private:
    void step();

    const SearchGrid& grid_;
    std::int64_t harm1_ = 0;
    // Per point with F2 != 0: Harm2 * sign(F2) lies in [floor(lowTop/|F2|),
    // floor(highTop/|F2|)], both tops falling by F1 per row; kept as quotient and
    // remainder, with F1 = stepQuotient*|F2| + stepRemainder.
    std::vector<std::int64_t> divisor_, stepQuotient_, stepRemainder_;
    std::vector<std::int64_t> lowQuotient_, lowRemainder_, highQuotient_, highRemainder_;
    std::vector<std::int8_t> negative_;
    std::vector<std::int64_t> zeroF2F1_;  // F1 of the points with F2 = 0
};

template <typename Visit>
void PointRows::nextRow(Visit&& visit) {
    const std::int64_t h2Max = grid_.harm2Max();
    const std::size_t n = divisor_.size();
    for (std::size_t p = 0; p < n; ++p) {
        const IndexRange harm2 =
            harm2OfScaled({lowQuotient_[p], highQuotient_[p]}, negative_[p] != 0);
        if (harm2.empty() || harm2.last < -h2Max || harm2.first > h2Max) {
            continue;
        }
        visit(std::max(harm2.first, -h2Max), std::min(harm2.last, h2Max));
    }
    for (const std::int64_t f1 : zeroF2F1_) {
        const std::int64_t product = harm1_ * f1;
        if (product >= grid_.low() && product <= grid_.high()) {
            visit(-h2Max, h2Max);
        }
    }
    step();
}

// Inline beside nextRow: a row of the point side is this loop and that one.
inline void PointRows::step() {
    ++harm1_;
    const std::size_t n = divisor_.size();
    for (std::size_t p = 0; p < n; ++p) {
        const std::int64_t d = divisor_[p];
        std::int64_t r = lowRemainder_[p] - stepRemainder_[p];
        std::int64_t borrow = r < 0 ? 1 : 0;
        lowRemainder_[p] = r + borrow * d;
        lowQuotient_[p] -= stepQuotient_[p] + borrow;
        r = highRemainder_[p] - stepRemainder_[p];
        borrow = r < 0 ? 1 : 0;
        highRemainder_[p] = r + borrow * d;
        highQuotient_[p] -= stepQuotient_[p] + borrow;
    }
}

}  // namespace volnoris::combination
