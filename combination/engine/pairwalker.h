#pragma once

// Walks the harmonic pairs with lines in loop order. Two routes, chosen by the grid: the
// pairs that can reach the band, each tested (most of those of high harmonics hold no
// line), or, when the sweeps hold few points, the union of the points' Harm2 intervals of
// each row, which holds exactly the pairs with lines. A search's pair mask spares the
// first route the pairs of sub-blocks without lines, and when it keeps one bit a pair,
// the test as well.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "combination/engine/pairgeometry.h"
#include "combination/engine/pairmask.h"
#include "combination/engine/pointhits.h"
#include "combination/engine/pointrows.h"
#include "combination/engine/searchgrid.h"

namespace volnoris::combination {

class PairWalker {
public:
    // Through the points when byPoints (which needs few points), else through the pairs.
    PairWalker(const SearchGrid& grid, bool byPoints);
    explicit PairWalker(const SearchGrid& grid) : PairWalker(grid, grid.walkByPoints()) {}

    bool byPoints() const { return points_.has_value(); }
    // For walks that go on over many rows: through the points by their hits from the next
    // row on, so that pointIntervals() knows the rows walked. Starting costs a residue
    // search per point, stepping a row costs one per interval instead of a step per point.
    void expectLongWalks() { longWalks_ = true; }

    // A sweep point's Harm2 interval in a row, zero and order 2 not left out.
    struct PointInterval {
        std::int64_t first, last;
        std::int32_t f1Index, f2Index;
    };
    // The point intervals of row harm1 when the walk last went through it by the point
    // hits; null otherwise.
    const std::vector<PointInterval>* pointIntervals(std::int64_t harm1) const;

    // Calls visit(harm1, harm2, k, geometry) for exactly the pairs k in [from, to) that hold
    // lines, in loop order, until it returns false; with a mask (of the pairs' search), only
    // those in its marked sub-blocks are looked at. Returns false when visit stopped it.
    template <typename Visit>
    bool forEach(std::int64_t from, std::int64_t to, const PairMask* mask, Visit&& visit);
    // The same, last pair first; on the route through the pairs only (the points' intervals
    // step forward), so only when !byPoints().
    template <typename Visit>
    bool forEachBackward(std::int64_t from, std::int64_t to, const PairMask* mask, Visit&& visit);

    // The lines of pair (harm1, harm2) of the row last walked, as its points' intervals
    // count them; none when the walk went through the pairs or another row.
    std::optional<std::int64_t> linesByPoints(std::int64_t harm1, std::int64_t harm2) const;

private:
    // The Harm2 ranges of the row to walk; zero and order 2 may lie inside them.
    const std::vector<IndexRange>& candidates(std::int64_t row);
    // The first row from `row` on that may hold candidates: past the rows the point hits
    // show empty when a walk goes on through them.
    std::int64_t nextRowWithCandidates(std::int64_t row);

    const SearchGrid& grid_;
    std::optional<PointRows> points_;
    std::int64_t pointsRow_ = -1;  // the row points_ stands at
    // Long walks go on by the point hits.
    std::optional<PointHits> hits_;
    std::int64_t hitsRow_ = -1;  // the row hits_ stands at; -1 when not in use
    bool longWalks_ = false;
    std::vector<PointInterval> intervals_;
    std::int64_t intervalsRow_ = -1;  // the row intervals_ belong to
    std::int64_t rangesRow_ = -1;     // the row ranges_ belong to
    std::vector<IndexRange> ranges_;
    // The row's point intervals' firsts and lasts: side by side, or each sorted when they
    // are many (countsSorted_), so that the lines of a pair are the intervals begun, less
    // those ended, before it.
    static constexpr std::size_t kIntervalsCountedInOrder = 32;
    std::vector<std::int64_t> firsts_, lasts_;
    bool countsSorted_ = false;
};

template <typename Visit>
bool PairWalker::forEach(std::int64_t from, std::int64_t to, const PairMask* mask, Visit&& visit) {
    const std::int64_t width = grid_.rowLength();
    if (from >= to || width == 0) {
        return true;
    }
    // The point route's candidates and an exact mask's marks all hold lines.
    const bool known = points_.has_value() || (mask != nullptr && mask->exact());
    for (std::int64_t row = from / width; row * width < to; row = nextRowWithCandidates(row + 1)) {
        const std::int64_t h1 = grid_.harm1OfRow(row);
        if (h1 == 0) {
            continue;
        }
        const std::int64_t zero = grid_.firstPairOfRow(row) + grid_.harm2Max();
        const std::int64_t nearest = nearestListedHarm2(h1);
        for (const IndexRange& range : candidates(row)) {
            std::int64_t k = zero + std::max(range.first, from - zero);
            const std::int64_t end = zero + std::min(range.last, to - 1 - zero) + 1;
            while (k < end) {
                std::int64_t stretchEnd = end;
                if (mask != nullptr) {
                    k = mask->nextMarked(k, end);
                    if (k == end) {
                        break;
                    }
                    stretchEnd = std::min(end, mask->subBlockEnd(k));
                }
                for (; k < stretchEnd; ++k) {
                    const std::int64_t h2 = k - zero;
                    if (h2 > -nearest && h2 < nearest) {
                        continue;
                    }
                    const PairGeometry geometry = grid_.geometry(h1, h2);
                    if ((known || geometry.hasLines()) && !visit(h1, h2, k, geometry)) {
                        return false;
                    }
                }
            }
        }
    }
    return true;
}

template <typename Visit>
bool PairWalker::forEachBackward(std::int64_t from, std::int64_t to, const PairMask* mask,
                                 Visit&& visit) {
    const std::int64_t width = grid_.rowLength();
    if (from >= to || width == 0) {
        return true;
    }
    const bool known = mask != nullptr && mask->exact();
    for (std::int64_t row = (to - 1) / width; row >= 0 && (row + 1) * width > from; --row) {
        const std::int64_t h1 = grid_.harm1OfRow(row);
        if (h1 == 0) {
            continue;
        }
        const std::int64_t zero = grid_.firstPairOfRow(row) + grid_.harm2Max();
        const auto ranges = grid_.reachableInRow(row);
        for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
            const std::int64_t first = zero + std::max(range->first, from - zero);
            std::int64_t k = zero + std::min(range->last, to - 1 - zero);
            while (k >= first) {
                std::int64_t stretchFirst = first;
                if (mask != nullptr) {
                    k = mask->previousMarked(k, first);
                    if (k < first) {
                        break;
                    }
                    stretchFirst = std::max(first, mask->subBlockStart(k));
                }
                for (; k >= stretchFirst; --k) {
                    const PairGeometry geometry = grid_.geometry(h1, k - zero);
                    if ((known || geometry.hasLines()) && !visit(h1, k - zero, k, geometry)) {
                        return false;
                    }
                }
            }
        }
    }
    return true;
}

}  // namespace volnoris::combination
