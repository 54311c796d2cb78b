#pragma once

// Counting the lines of one row of the loop nest (one Harm1, every Harm2) in either of two
// ways, with the same result:
// - per harmonic pair: each reachable pair counted by its floor sums;
// - per sweep point: for fixed F1 and F2 the Harm2 whose products lie in the band form
//   one interval for each Harm1, and its ends move by a fixed quotient and remainder
//   from one Harm1 to the next, so a row costs a few additions per point. Far cheaper
//   when the sweeps hold few points and the harmonics are high.
// A row also fills the line index entries of the blocks of pairs that start in it, and
// marks its pairs with lines in the pair mask.

#include <atomic>
#include <cstdint>
#include <limits>
#include <vector>

#include "combination/engine/floorsum.h"
#include "combination/engine/pairmask.h"
#include "combination/engine/pointrows.h"
#include "combination/engine/searchgrid.h"

namespace volnoris::combination {

enum class CountingSide { Pairs, Points };

// A pair with lines as the pair side counted it: its loop index, lines (saturated) and the
// sweep indexes of its first line.
struct CountedPair {
    std::int64_t pair = 0;
    std::int64_t lines = 0;
    std::uint32_t firstF1 = 0, firstF2 = 0;  // sweeps hold at most 2^32 points
};

// The pairs with lines of the counted rows, kept while they number at most `cap` in all.
// Rows are counted on any thread, so each row's pairs are kept apart.
class PairCollector {
public:
    PairCollector(std::int64_t rows, std::int64_t cap)
        : cap_(cap), rows_(static_cast<std::size_t>(rows)) {}

    // False once the pairs passed the cap: none is kept from then on.
    bool open() const { return !over_.load(std::memory_order_relaxed); }
    // The pairs of one row, once.
    void keep(std::int64_t row, std::vector<CountedPair>&& pairs);
    const std::vector<CountedPair>& row(std::int64_t row) const {
        return rows_[static_cast<std::size_t>(row)];
    }

private:
    std::int64_t cap_;
    std::atomic<std::int64_t> kept_{0};
    std::atomic<bool> over_{false};
    std::vector<std::vector<CountedPair>> rows_;
};

struct RowTally {
    Int128 lines = 0;
    std::int32_t lowestOrder = std::numeric_limits<std::int32_t>::max();  // max: no line
};

// Counts rows for one worker; blockEntries[b] receives, for each block b of pairs that
// starts in a counted row, the row's lines before the block's first pair (saturated), the
// mask the pairs with lines of each counted row, and the collector (when given, on the
// pair side) those pairs themselves.
class RowCounter {
public:
    RowCounter(const SearchGrid& grid, CountingSide side, std::int64_t blockSize,
               std::int64_t* blockEntries, PairMask& mask, PairCollector* collector = nullptr);

    // Counts rows [first, end) in order, calling done(row, tally) after each; stops
    // when it returns false.
    template <typename Done>
    void countRows(std::int64_t first, std::int64_t end, Done&& done);

private:
    RowTally countPairs(std::int64_t row);
    RowTally countPoints(std::int64_t row);

    const SearchGrid& grid_;
    CountingSide side_;
    std::int64_t blockSize_;
    std::int64_t* entries_;
    std::vector<PointRows> points_;  // one, for the point side
    std::vector<std::int64_t> blockLines_;
    PairMaskRow marks_;
    PairCollector* collector_;
    std::vector<CountedPair> rowPairs_;
};

template <typename Done>
void RowCounter::countRows(std::int64_t first, std::int64_t end, Done&& done) {
    if (side_ == CountingSide::Points) {
        points_.front().seek(grid_.harm1OfRow(first));
    }
    for (std::int64_t row = first; row < end; ++row) {
        const RowTally tally = side_ == CountingSide::Points ? countPoints(row) : countPairs(row);
        if (!done(row, tally)) {
            return;
        }
    }
}

}  // namespace volnoris::combination
