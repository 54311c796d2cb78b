#pragma once

// The lines of one harmonic pair: the grid points (F1 index i, F2 index j) whose product
// Fout = harm1*F1 + harm2*F2 lies within [low, high]. They are counted and located with
// floor sums, never visited one by one.

#include <cstdint>
#include <utility>

#include "combination/engine/floorsum.h"
#include "combination/engine/range.h"
#include "combination/engine/sweep.h"

namespace volnoris::combination {

// For F1 index i the band asks harm2*step2*j to lie in a window that moves linearly with
// i, so the in-band F2 indexes are j in [lo(i), hi(i)] with lo and hi of the form
// floor((c + q*i)/e), cut to [0, count2 - 1]. Counting runs through an index t that
// makes q positive (t = i, or t = count1 - 1 - i), so lo and hi never decrease in t: the
// rows holding lines are one interval of t, and inside it each cut to [0, count2 - 1]
// is active on a prefix or a suffix only. Each piece is a floor sum.
//
// Both sweeps must be non-empty and both harmonics non-zero.
class PairGeometry {
public:
    PairGeometry(const Sweep& f1, const Sweep& f2, std::int64_t harm1, std::int64_t harm2,
                 std::int64_t low, std::int64_t high);

    // All lines of the pair.
    Int128 count() const;
    // Whether the pair has a line at all: count() > 0, at a fraction of its cost.
    bool hasLines() const;

    // The F1 and F2 sweep indexes of the pair's line `rank` (0 <= rank < count()), in
    // loop order: F1 in sweep order, then F2 in sweep order.
    std::pair<std::int64_t, std::int64_t> locate(std::int64_t rank) const;

    // The in-band F2 indexes of F1 index i.
    IndexRange f2Range(std::int64_t f1Index) const;

    // The F1 indexes whose rows may hold lines: none outside, though a row inside may be
    // empty when the band is narrower than one F2 step.
    IndexRange f1Range() const;
    // The F1 and F2 indexes of the pair's first line in loop order; only when it has lines.
    // Cheaper than locate(0): one search for the first row with lines.
    std::pair<std::int64_t, std::int64_t> firstLine() const;
    // The first F1 index from f1Index on whose row holds lines; count1 when none does.
    // O(log): the empty rows between are not visited.
    std::int64_t nextF1WithLines(std::int64_t f1Index) const;
    // The last F1 index up to f1Index whose row holds lines; -1 when none does.
    std::int64_t previousF1WithLines(std::int64_t f1Index) const;

private:
    void setWindow(const Sweep& f1, const Sweep& f2, std::int64_t harm1, std::int64_t harm2,
                   std::int64_t low, std::int64_t high);

    Int128 lo(Int128 t) const;
    Int128 hi(Int128 t) const;
    Int128 firstF2(Int128 t) const;
    Int128 lastF2(Int128 t) const;
    // Sum of floor((top + slope*t)/divisor) over t in [from, to).
    Int128 floorSumOver(Int128 top, Int128 from, Int128 to) const;
    // Lines in the rows t < k.
    Int128 countBefore(Int128 k) const;

    // The nearest row to t in the direction of the F1 sweep (up when `up`) that holds
    // lines, or -1.
    Int128 nearestRowWithLines(Int128 t, bool up) const;
    // The rows [first, end) between the two capped stretches: there a row holds lines
    // only when a multiple of divisor_ falls in its window.
    std::pair<Int128, Int128> middleRows() const;
    Int128 windowWidth() const { return hiTop_ - (loTop_ - divisor_ + 1); }

    std::int64_t count1_, count2_;
    Int128 divisor_ = 1, slope_ = 1;  // both positive
    Int128 loTop_ = 0, hiTop_ = 0;
    bool reversed_ = false;
    Int128 first_ = 0, end_ = 0;  // rows [first_, end_) hold lines
    Int128 hiCapFrom_ = 0;        // from here hi(t) >= count2: cut to count2 - 1
    Int128 loCapUntil_ = 0;       // below here lo(t) < 0: cut to 0
};

}  // namespace volnoris::combination
