/*
 * Keeps the points of the two sweeps that can reach the band and walks the Harm1 rows with a
 * linked list of points per row. start() files each point under its first row with a Harm2,
 * nextHarm1() passes over rows whose list is empty, and visitRow() drains one list and files its
 * points again further on. start() must come first, since it sizes the list heads, and the grid
 * must outlive the object, which holds a reference to it.
 */
#include "combination/engine/pointhits.h"

#include <algorithm>
#include <cstdlib>

#include "combination/engine/floorsum.h"
#include "combination/engine/pointrows.h"

namespace volnoris::combination {
namespace {

using i64 = std::int64_t;

// The rows h in [-harm1Max, harm1Max] with h*f1 in [low, high].
std::pair<i64, i64> rowsWithProductIn(i64 f1, i64 low, i64 high, i64 harm1Max) {
    // With F1 = 0 the product is 0 on every row, so the band takes all rows or none.
    if (f1 == 0) {
        return low <= 0 && 0 <= high ? std::pair{-harm1Max, harm1Max} : std::pair{i64{0}, i64{-1}};
    }
    // A negative F1 turns the inequality round, so the bounds swap: F1 = -3 with [5, 10] gives
    // rows -3 to -2, whose products are 9 and 6.
    const i64 first = f1 > 0 ? ceilDiv64(low, f1) : ceilDiv64(high, f1);
    const i64 last = f1 > 0 ? floorDiv64(high, f1) : floorDiv64(low, f1);
    return {std::max(first, -harm1Max), std::min(last, harm1Max)};
}

}  // namespace

// A point's Harm2 interval meets [-H, H] exactly when harm1*F1 lies in
// [low - H*|F2|, high + H*|F2|] and holds a Harm2 at all; with F2 = 0 it is all of
// [-H, H] when harm1*F1 lies in the band.
PointHits::PointHits(const SearchGrid& grid) : grid_(grid) {
    const i64 h2Max = grid.harm2Max();
    for (i64 i = 0; i < grid.f1().count; ++i) {
        for (i64 j = 0; j < grid.f2().count; ++j) {
            Point point;
            point.f1 = grid.f1().at(i);
            const i64 f2 = grid.f2().at(j);
            point.divisor = std::abs(f2);
            point.negative = f2 < 0;
            const i64 reach = h2Max * point.divisor;
            const auto [first, last] = rowsWithProductIn(point.f1, grid.low() - reach,
                                                         grid.high() + reach, grid.harm1Max());
            if (first <= last) {
                point.f1Index = static_cast<std::int32_t>(i);
                point.f2Index = static_cast<std::int32_t>(j);
                point.firstHarm1 = first;
                point.lastHarm1 = last;
                points_.push_back(point);
            }
        }
    }
    nextInBucket_.assign(points_.size(), -1);
}

// Links from an earlier walk need no reset, as schedule() writes a point's link before the point
// becomes reachable.
void PointHits::start(i64 harm1) {
    bucketHead_.assign(static_cast<std::size_t>(2 * grid_.harm1Max() + 1), -1);
    row_ = harm1;
    for (std::size_t p = 0; p < points_.size(); ++p) {
        schedule(static_cast<std::int32_t>(p), harm1);
    }
}

i64 PointHits::nextHarm1() {
    const i64 h1Max = grid_.harm1Max();
    while (row_ <= h1Max && bucketHead_[static_cast<std::size_t>(row_ + h1Max)] < 0) {
        ++row_;
    }
    return row_ <= h1Max ? row_ : kNone;
}

// The interval [ceil((low - h*F1)/|F2|), floor((high - h*F1)/|F2|)] holds an integer
// exactly when (high - h*F1) mod |F2| <= high - low.
i64 PointHits::nextRow(const Point& point, i64 harm1) const {
    const i64 from = std::max(harm1, point.firstHarm1);
    if (from > point.lastHarm1) {
        return kNone;
    }
    const i64 width = grid_.high() - grid_.low();
    // The residue is below |F2|, so a band at least that wide passes every row.
    if (point.divisor == 0 || width >= point.divisor) {
        return from;
    }
    // The search runs over k = row - from, each step lowering high - h*F1 by F1.
    const Int128 offset = firstResidueBelow(-point.f1, grid_.high() - from * point.f1,
                                            point.divisor, width, point.lastHarm1 - from + 1);
    return offset < 0 ? kNone : from + static_cast<i64>(offset);
}

std::pair<i64, i64> PointHits::interval(const Point& point, i64 harm1) const {
    const i64 h2Max = grid_.harm2Max();
    if (point.divisor == 0) {
        return {-h2Max, h2Max};
    }
    const IndexRange harm2 = harm2OfScaled(
        scaledHarm2Interval(harm1 * point.f1, point.divisor, grid_.low(), grid_.high()),
        point.negative);
    return {std::max(harm2.first, -h2Max), std::min(harm2.last, h2Max)};
}

// A point without a further row is filed nowhere and stays out until the next start().
void PointHits::schedule(std::int32_t point, i64 harm1) {
    const i64 row = nextRow(points_[static_cast<std::size_t>(point)], harm1);
    if (row == kNone) {
        return;
    }
    std::int32_t& head = bucketHead_[static_cast<std::size_t>(row + grid_.harm1Max())];
    nextInBucket_[static_cast<std::size_t>(point)] = head;
    head = point;
}

// Only the head is cleared; the caller walks on by the links and must read each before schedule()
// overwrites it.
std::int32_t PointHits::takeBucket(i64 harm1) {
    std::int32_t& head = bucketHead_[static_cast<std::size_t>(harm1 + grid_.harm1Max())];
    const std::int32_t first = head;
    head = -1;
    return first;
}

void PointHits::passRowsBefore(i64 harm1) {
    for (; row_ < harm1; ++row_) {
        for (std::int32_t p = takeBucket(row_); p >= 0;) {
            const std::int32_t next = nextInBucket_[static_cast<std::size_t>(p)];
            schedule(p, harm1);
            p = next;
        }
    }
}

}  // namespace volnoris::combination
