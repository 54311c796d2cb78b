/*
 * Splits F1 and the ends of each Harm2 interval into quotient and remainder by |F2|, so that
 * moving on a row needs subtraction and no division. The constructor works out the parts that do
 * not depend on the row; seek() must then set the ends before rows are read.
 */
#include "combination/engine/pointrows.h"

#include <cstdlib>

namespace volnoris::combination {

using i64 = std::int64_t;

PointRows::PointRows(const SearchGrid& grid) : grid_(grid) {
    const Sweep& f1 = grid.f1();
    const Sweep& f2 = grid.f2();
    for (i64 j = 0; j < f2.count; ++j) {
        const i64 y = f2.at(j);
        for (i64 i = 0; i < f1.count; ++i) {
            const i64 x = f1.at(i);
            if (y == 0) {
                zeroF2F1_.push_back(x);
                continue;
            }
            const i64 d = std::abs(y);
            divisor_.push_back(d);
            negative_.push_back(y < 0 ? 1 : 0);
            // Flooring keeps the remainder in [0, d), also for negative F1, so step() borrows at
            // most once: F1 = -7 with d = 3 gives -3 and 2.
            const i64 q = floorDiv64(x, d);
            stepQuotient_.push_back(q);
            stepRemainder_.push_back(x - q * d);
        }
    }
    const std::size_t n = divisor_.size();
    lowQuotient_.resize(n);
    lowRemainder_.resize(n);
    highQuotient_.resize(n);
    highRemainder_.resize(n);
}

// Each point's interval of u, and the remainders of its ends' divisions: the low end's as
// the floor of (low - harm1*F1 + d - 1)/d, d = |F2|.
void PointRows::seek(i64 harm1) {
    harm1_ = harm1;
    const Sweep& f1 = grid_.f1();
    const Sweep& f2 = grid_.f2();
    std::size_t p = 0;
    for (i64 j = 0; j < f2.count; ++j) {
        if (f2.at(j) == 0) {
            continue;
        }
        for (i64 i = 0; i < f1.count; ++i, ++p) {
            const i64 d = divisor_[p];
            const i64 product = harm1 * f1.at(i);
            const IndexRange u = scaledHarm2Interval(product, d, grid_.low(), grid_.high());
            lowQuotient_[p] = u.first;
            // With low - product = 7 and d = 3 the low end is 3 and the remainder 7 + 2 - 9 = 0.
            lowRemainder_[p] = grid_.low() - product + d - 1 - u.first * d;
            highQuotient_[p] = u.last;
            highRemainder_[p] = grid_.high() - product - u.last * d;
        }
    }
}

}  // namespace volnoris::combination
