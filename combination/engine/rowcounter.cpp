/*
 * Counts the lines of each row either by harmonic pair or by sweep point, both filling the same
 * block entries, pair marks and tally. countRows() picks the way by side_ and takes the rows in
 * order, which the point side relies on because points_ moves on by one row per call. Only the
 * pair side hands its pairs to the collector, which several counters may share and which bounds
 * them with atomics.
 */
#include "combination/engine/rowcounter.h"

#include <algorithm>
#include <cstdlib>

namespace volnoris::combination {
namespace {

using i64 = std::int64_t;

constexpr i64 kI64Max = std::numeric_limits<i64>::max();

i64 saturated(Int128 v) {
    return v > kI64Max ? kI64Max : static_cast<i64>(v);
}

// The listed Harm2 of [first, last] in row harm1: zero and order 2 left out.
struct Listed {
    IndexRange negative, positive;
    // The cut at nearest leaves a hole around zero: with harm1 1 and nearest 2, [-3, 4] becomes
    // [-3, -2] and [2, 4], five Harm2. A range on one side of zero leaves the other part with
    // first above last, hence empty.
    Listed(i64 harm1, i64 first, i64 last) {
        const i64 nearest = nearestListedHarm2(harm1);
        negative = {first, std::min(last, -nearest)};
        positive = {std::max(first, nearest), last};
    }
    i64 count() const { return negative.size() + positive.size(); }
    // The smallest |Harm2|, or max when none.
    i64 nearestToZero() const {
        i64 best = kI64Max;
        if (!negative.empty()) {
            best = -negative.last;
        }
        if (!positive.empty()) {
            best = std::min(best, positive.first);
        }
        return best;
    }
};

}  // namespace

void PairCollector::keep(i64 row, std::vector<CountedPair>&& pairs) {
    const auto count = static_cast<i64>(pairs.size());
    // fetch_add returns the total before this row, so count is added again: with cap_ 10, 8 kept
    // and 3 more give 11 and the row is dropped. kept_ never goes down, so later rows are refused
    // too.
    if (kept_.fetch_add(count, std::memory_order_relaxed) + count > cap_) {
        over_.store(true, std::memory_order_relaxed);
        return;
    }
    rows_[static_cast<std::size_t>(row)] = std::move(pairs);
}

RowCounter::RowCounter(const SearchGrid& grid, CountingSide side, i64 blockSize, i64* blockEntries,
                       PairMask& mask, PairCollector* collector)
    : grid_(grid),
      side_(side),
      blockSize_(blockSize),
      entries_(blockEntries),
      marks_(mask),
      collector_(collector) {
    if (side_ == CountingSide::Points) {
        points_.emplace_back(grid_);
    }
}

RowTally RowCounter::countPairs(i64 row) {
    RowTally tally;
    const i64 base = grid_.firstPairOfRow(row);
    const i64 end = base + grid_.rowLength();
    // Rounds base up to a block start: base 21 with blocks of 8 gives 24, as the block from 16
    // starts in the row before.
    i64 nextBlock = (base + blockSize_ - 1) / blockSize_ * blockSize_;
    marks_.start(base, end);
    const bool collecting = collector_ != nullptr && collector_->open();
    rowPairs_.clear();
    grid_.forEachReachable(base, end, [&](i64 h1, i64 h2, i64 k) {
        // Settles the blocks starting at or before k ahead of adding k's lines, so blocks lying in
        // a gap of unreachable pairs get the same running total.
        for (; nextBlock <= k; nextBlock += blockSize_) {
            entries_[nextBlock / blockSize_] = saturated(tally.lines);
        }
        const PairGeometry geometry = grid_.geometry(h1, h2);
        const Int128 lines = geometry.count();
        if (lines > 0) {
            marks_.mark(k);
            if (collecting) {
                const auto [i, j] = geometry.firstLine();
                rowPairs_.push_back({k, saturated(lines), static_cast<std::uint32_t>(i),
                                     static_cast<std::uint32_t>(j)});
            }
            tally.lines += lines;
            tally.lowestOrder =
                std::min(tally.lowestOrder, static_cast<std::int32_t>(std::abs(h1) + std::abs(h2)));
        }
        return true;
    });
    for (; nextBlock < end; nextBlock += blockSize_) {
        entries_[nextBlock / blockSize_] = saturated(tally.lines);
    }
    marks_.merge();
    if (collecting) {
        collector_->keep(row, std::move(rowPairs_));
        rowPairs_ = {};
    }
    return tally;
}

RowTally RowCounter::countPoints(i64 row) {
    RowTally tally;
    PointRows& points = points_.front();
    const i64 h1 = grid_.harm1OfRow(row);
    if (h1 == 0) {
        // points keeps its own place in the rows, so a row that lists nothing must still be
        // passed.
        points.skipRow();
        return tally;
    }
    const i64 base = grid_.firstPairOfRow(row);
    const i64 end = base + grid_.rowLength();
    const i64 zero = base + grid_.harm2Max();  // the pair of Harm2 = 0
    const i64 firstBlock = base / blockSize_;
    // One slot per block touching the row, even one begun in an earlier row: pairs 21 to 41 in
    // blocks of 8 touch blocks 2 to 5, four slots.
    blockLines_.assign(static_cast<std::size_t>((end - 1) / blockSize_ - firstBlock + 1), 0);
    i64 nearest = kI64Max;
    marks_.start(base, end);
    points.nextRow([&](i64 first, i64 last) {
        const Listed listed(h1, first, last);
        nearest = std::min(nearest, listed.nearestToZero());
        for (const IndexRange& part : {listed.negative, listed.positive}) {
            if (!part.empty()) {
                marks_.markRange(zero + part.first, zero + part.last);
            }
        }
        const i64 firstOfRange = (zero + first) / blockSize_;
        const i64 lastOfRange = (zero + last) / blockSize_;
        if (firstOfRange == lastOfRange) {
            blockLines_[static_cast<std::size_t>(firstOfRange - firstBlock)] += listed.count();
            return;
        }
        // Splits the range at block borders; each piece leaves out its own unlisted Harm2, so the
        // pieces add up to listed.count().
        for (i64 b = firstOfRange; b <= lastOfRange; ++b) {
            const i64 from = std::max(first, b * blockSize_ - zero);
            const i64 to = std::min(last, (b + 1) * blockSize_ - 1 - zero);
            blockLines_[static_cast<std::size_t>(b - firstBlock)] += Listed(h1, from, to).count();
        }
    });
    i64 lines = 0;
    for (i64 b = firstBlock; b * blockSize_ < end; ++b) {
        // A block begun in an earlier row gets no entry here, but its lines still count towards
        // the entries that follow.
        if (b * blockSize_ >= base) {
            entries_[b] = lines;
        }
        lines += blockLines_[static_cast<std::size_t>(b - firstBlock)];
    }
    marks_.merge();
    tally.lines = lines;
    if (nearest != kI64Max) {
        tally.lowestOrder = static_cast<std::int32_t>(std::abs(h1) + nearest);
    }
    return tally;
}

}  // namespace volnoris::combination
