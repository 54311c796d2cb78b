#pragma once

// The sweep points' Harm2 intervals row after row, visiting only the points that hold one
// at a row: each point waits in the bucket of its next such row, found with a residue
// search. A walk over many rows then costs per interval, not per point and row, which
// matters when the rows are many and each point meets the band in few of them.

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "combination/engine/searchgrid.h"

namespace volnoris::combination {

class PointHits {
public:
    static constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();

    explicit PointHits(const SearchGrid& grid);

    // The rows from harm1 on.
    void start(std::int64_t harm1);
    // The first row, from the one start() or the last visitRow() left at, where some
    // point may hold an interval; kNone when no row does.
    std::int64_t nextHarm1();
    // Calls visit(first, last, f1Index, f2Index) for each point whose Harm2 interval at row
    // harm1 meets [-harm2Max, harm2Max], cut to it, and moves on to the next row. Rows before the
    // one start() or the last visitRow() left at are passed: none of them is visited twice.
    template <typename Visit>
    void visitRow(std::int64_t harm1, Visit&& visit);

private:
    struct Point {
        std::int64_t f1 = 0;
        std::int64_t divisor = 0;  // |F2|; 0 when F2 = 0
        bool negative = false;     // F2 < 0
        std::int64_t lastHarm1 = -1;
        std::int64_t firstHarm1 = 0;  // rows [firstHarm1, lastHarm1] may reach Harm2 bounds
        std::int32_t f1Index = 0, f2Index = 0;
    };
    // The first row from harm1 on where the point holds an interval; kNone when none.
    std::int64_t nextRow(const Point& point, std::int64_t harm1) const;
    std::pair<std::int64_t, std::int64_t> interval(const Point& point, std::int64_t harm1) const;
    // Puts the point in the bucket of its first row with an interval from harm1 on.
    void schedule(std::int32_t point, std::int64_t harm1);
    // Takes the points out of the bucket of row harm1: the first, -1 when none.
    std::int32_t takeBucket(std::int64_t harm1);
    // Moves the points of the rows [row_, harm1) on to their rows from harm1 on.
    void passRowsBefore(std::int64_t harm1);

    const SearchGrid& grid_;
    std::vector<Point> points_;
    // Per row (Harm1 + harm1Max) its first point, per point the next in the same bucket.
    std::vector<std::int32_t> bucketHead_, nextInBucket_;
    std::int64_t row_ = 0;  // the Harm1 the buckets stand at
};

template <typename Visit>
void PointHits::visitRow(std::int64_t harm1, Visit&& visit) {
    if (harm1 < row_) {
        return;
    }
    passRowsBefore(harm1);
    for (std::int32_t p = takeBucket(harm1); p >= 0;) {
        const std::int32_t next = nextInBucket_[static_cast<std::size_t>(p)];
        const Point& point = points_[static_cast<std::size_t>(p)];
        const auto [first, last] = interval(point, harm1);
        visit(first, last, point.f1Index, point.f2Index);
        schedule(p, harm1 + 1);
        p = next;
    }
    row_ = harm1 + 1;
}

}  // namespace volnoris::combination
