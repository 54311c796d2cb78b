/*
 * Reduces the band condition to two rising lines over a row index t and answers each query from
 * them. The constructor fixes the window and the four row limits, and no later call changes them.
 * Counting and locating rest on floor sums, while the searches for a row with lines test residues
 * modulo divisor_. Callers speak of F1 indexes, which run against t when reversed_ is set, so the
 * public methods convert on the way in and out.
 */
#include "combination/engine/pairgeometry.h"

#include <algorithm>

namespace volnoris::combination {
namespace {

using i64 = std::int64_t;

Int128 clampTo(Int128 v, Int128 low, Int128 high) {
    return v < low ? low : (v > high ? high : v);
}

}  // namespace

PairGeometry::PairGeometry(const Sweep& f1, const Sweep& f2, i64 harm1, i64 harm2, i64 low,
                           i64 high)
    : count1_(f1.count), count2_(f2.count) {
    // Has to run first: the limits below divide by slope_ and rely on it being positive.
    setWindow(f1, f2, harm1, harm2, low, high);
    const Int128 rowsTimesDivisor = Int128{count2_} * divisor_;
    // hi(t) >= 0 just when hiTop_ + slope_*t >= 0, hence the ceiling: hiTop_ = -5 and slope_ = 3
    // give row 2, where the sum is 1 after -2 in row 1. Clamping end_ from first_ up turns a
    // missed band into an empty interval.
    first_ = clampTo(ceilDiv(-hiTop_, slope_), 0, count1_);
    end_ = clampTo(ceilDiv(rowsTimesDivisor - loTop_, slope_), first_, count1_);
    // These two stay unclamped and may lie outside [first_, end_]; their users cut them to the
    // rows at hand.
    hiCapFrom_ = ceilDiv(rowsTimesDivisor - hiTop_, slope_);
    loCapUntil_ = ceilDiv(-loTop_, slope_);
}

// countBefore(end_) with both floor sums run together.
Int128 PairGeometry::count() const {
    const Int128 from = first_;
    const Int128 to = end_;
    const Int128 hiCut = clampTo(hiCapFrom_, from, to);
    const Int128 loCut = clampTo(loCapUntil_, from, to);
    const Int128 sums = floorSumDifference(divisor_, slope_, hiCut - from, hiTop_ + slope_ * from,
                                           to - loCut, loTop_ + slope_ * loCut);
    // A row adds last - first + 1, so an empty row (hi = lo - 1) adds 0 without a test. With
    // count2_ = 4, divisor_ = 2, slope_ = 1, loTop_ = 2, hiTop_ = 3 and rows 0 to 4, the sums are
    // 11 and 9, giving 11 - 9 + 5 = 7 lines.
    return sums + (count2_ - 1) * (to - hiCut) + (to - from);
}

std::pair<i64, i64> PairGeometry::locate(i64 rank) const {
    const Int128 total = count();
    // Reversed rows list from the top of t: search the rank counted from the end.
    const Int128 target = reversed_ ? total - 1 - rank : rank;
    Int128 lowT = first_;
    Int128 highT = end_ - 1;
    // Empty rows repeat the same count, so the last such t lies past them, on the row that holds
    // the target.
    while (lowT < highT) {  // the last t with countBefore(t) <= target
        // Rounded up so that lowT = mid advances: from 3 and 4, rounding down would give 3
        // forever.
        const Int128 mid = lowT + (highT - lowT + 1) / 2;
        if (countBefore(mid) <= target) {
            lowT = mid;
        } else {
            highT = mid - 1;
        }
    }
    const Int128 t = lowT;
    // When reversed, the rows listed earlier are those above t. F2 still runs forward inside a
    // row, so the offset comes from rank, not target.
    const Int128 linesBefore = reversed_ ? total - countBefore(t + 1) : countBefore(t);
    const Int128 f2Index = firstF2(t) + (rank - linesBefore);
    const Int128 f1Index = reversed_ ? count1_ - 1 - t : t;
    return {static_cast<i64>(f1Index), static_cast<i64>(f2Index)};
}

IndexRange PairGeometry::f2Range(i64 f1Index) const {
    const Int128 t = reversed_ ? count1_ - 1 - f1Index : f1Index;
    if (t < first_ || t >= end_) {
        return {0, -1};
    }
    return {static_cast<i64>(firstF2(t)), static_cast<i64>(lastF2(t))};
}

IndexRange PairGeometry::f1Range() const {
    if (reversed_) {
        return {static_cast<i64>(count1_ - end_), static_cast<i64>(count1_ - 1 - first_)};
    }
    return {static_cast<i64>(first_), static_cast<i64>(end_ - 1)};
}

std::pair<i64, i64> PairGeometry::firstLine() const {
    const i64 row = nextF1WithLines(f1Range().first);
    return {row, f2Range(row).first};
}

i64 PairGeometry::nextF1WithLines(i64 f1Index) const {
    const Int128 t = reversed_ ? count1_ - 1 - Int128{f1Index} : Int128{f1Index};
    // In a reversed pair a rising F1 index is a falling t, so the direction flips.
    const Int128 row = nearestRowWithLines(t, !reversed_);
    if (row < 0) {
        return count1_;
    }
    return static_cast<i64>(reversed_ ? count1_ - 1 - row : row);
}

i64 PairGeometry::previousF1WithLines(i64 f1Index) const {
    const Int128 t = reversed_ ? count1_ - 1 - Int128{f1Index} : Int128{f1Index};
    const Int128 row = nearestRowWithLines(t, reversed_);
    if (row < 0) {
        return -1;
    }
    return static_cast<i64>(reversed_ ? count1_ - 1 - row : row);
}

// Rows below loCapUntil_ start at F2 index 0 and hold lines from first_ on; rows from
// hiCapFrom_ end at the last F2 index and hold lines up to end_. Between them a row t
// holds lines when some multiple of divisor_ lies in [L + slope_*t, hiTop_ + slope_*t],
// L = loTop_ - divisor_ + 1: when (hiTop_ + slope_*t) mod divisor_ <= hiTop_ - L.
std::pair<Int128, Int128> PairGeometry::middleRows() const {
    const Int128 from = std::max(first_, loCapUntil_);
    return {from, std::max(from, std::min(end_, hiCapFrom_))};
}

bool PairGeometry::hasLines() const {
    if (first_ >= end_) {
        return false;
    }
    const auto [middleFrom, middleTo] = middleRows();
    // A capped row in [first_, end_) surely holds F2 index 0 or count2_ - 1, so the residue search
    // is needed only when there is none.
    if (first_ < middleFrom || middleTo < end_) {
        return true;
    }
    // Equals high - low, so it is negative only for an inverted band.
    const Int128 width = windowWidth();
    return width >= 0 && hasResidueBelow(slope_, hiTop_ + slope_ * middleFrom, divisor_, width,
                                         middleTo - middleFrom);
}

Int128 PairGeometry::nearestRowWithLines(Int128 t, bool up) const {
    const auto [middleFrom, middleTo] = middleRows();
    const Int128 width = windowWidth();
    if (up) {
        t = std::max(t, first_);
        if (t >= end_) {
            return -1;
        }
        if (t < middleFrom || t >= middleTo) {
            return t;
        }
        const Int128 u = width < 0 ? -1
                                   : firstResidueBelow(slope_, hiTop_ + slope_ * t, divisor_, width,
                                                       middleTo - t);
        if (u >= 0) {
            return t + u;
        }
        // No middle row from t on has lines; middleTo, if still below end_, is the first row
        // capped at the last F2 index and so has one.
        return middleTo < end_ ? middleTo : -1;
    }
    t = std::min(t, end_ - 1);
    if (t < first_) {
        return -1;
    }
    if (t < middleFrom || t >= middleTo) {
        return t;
    }
    // The negated slope makes u count rows downwards, and the + 1 includes middleFrom itself.
    const Int128 u = width < 0 ? -1
                               : firstResidueBelow(-slope_, hiTop_ + slope_ * t, divisor_, width,
                                                   t - middleFrom + 1);
    if (u >= 0) {
        return t - u;
    }
    return middleFrom > first_ ? middleFrom - 1 : -1;
}

// lo(t) = floor((loTop_ + slope_*t)/divisor_), hi(t) likewise with hiTop_.
void PairGeometry::setWindow(const Sweep& f1, const Sweep& f2, i64 harm1, i64 harm2, i64 low,
                             i64 high) {
    const Int128 slope2 = Int128{harm2} * f2.step;  // never 0
    const Int128 base = Int128{harm1} * f1.start + Int128{harm2} * f2.start;
    const Int128 slope1 = Int128{harm1} * f1.step;
    // slope2*j in [low - base - slope1*i, high - base - slope1*i]; divide by |slope2|.
    divisor_ = slope2 > 0 ? slope2 : -slope2;
    slope_ = slope2 > 0 ? -slope1 : slope1;
    loTop_ = (slope2 > 0 ? low - base : base - high) + divisor_ - 1;  // ceiling as floor
    // Dividing by a negative slope2 swaps the bounds, so high gives the lower end and low the
    // upper.
    hiTop_ = slope2 > 0 ? high - base : base - low;
    reversed_ = slope_ < 0;
    if (reversed_) {
        // Substituting i = count1_ - 1 - t moves slope_*(count1_ - 1) into the constants, which
        // needs the slope before its sign is flipped: a top of 6 with slope -1 and 5 rows becomes
        // 2.
        loTop_ += slope_ * (count1_ - 1);
        hiTop_ += slope_ * (count1_ - 1);
        slope_ = -slope_;
    }
}

Int128 PairGeometry::lo(Int128 t) const {
    return floorDiv(loTop_ + slope_ * t, divisor_);
}

Int128 PairGeometry::hi(Int128 t) const {
    return floorDiv(hiTop_ + slope_ * t, divisor_);
}

Int128 PairGeometry::firstF2(Int128 t) const {
    return t < loCapUntil_ ? 0 : lo(t);
}

Int128 PairGeometry::lastF2(Int128 t) const {
    return t >= hiCapFrom_ ? count2_ - 1 : hi(t);
}

Int128 PairGeometry::floorSumOver(Int128 top, Int128 from, Int128 to) const {
    return floorSum(to - from, divisor_, slope_, top + slope_ * from);
}

Int128 PairGeometry::countBefore(Int128 k) const {
    const Int128 from = first_;
    // Rows outside [first_, end_) hold nothing, so k = end_ yields the full count.
    const Int128 to = clampTo(k, first_, end_);
    const Int128 hiCut = clampTo(hiCapFrom_, from, to);
    const Int128 loCut = clampTo(loCapUntil_, from, to);
    const Int128 sumLast = floorSumOver(hiTop_, from, hiCut) + (count2_ - 1) * (to - hiCut);
    const Int128 sumFirst = floorSumOver(loTop_, loCut, to);
    return sumLast - sumFirst + (to - from);
}

}  // namespace volnoris::combination
