/*
 * Turns one row at a time into the sorted Harm2 ranges that the walking templates step through,
 * and keeps that row's point intervals so a pair's lines can be counted afterwards. The counting
 * and interval queries answer for the row last prepared, so they have to come before the walk
 * moves on. Rows are cheapest in ascending order, since both point sources step forward from where
 * they stand.
 */
#include "combination/engine/pairwalker.h"

#include <algorithm>

namespace volnoris::combination {

// The grid is held by reference and must outlive the walker.
PairWalker::PairWalker(const SearchGrid& grid, bool byPoints) : grid_(grid) {
    if (byPoints) {
        points_.emplace(grid_);
    }
}

const std::vector<IndexRange>& PairWalker::candidates(std::int64_t row) {
    // A walk resumed in mid-row gets the same ranges again, without moving the point sources,
    // which already stand past this row.
    if (row == rangesRow_) {
        return ranges_;
    }
    rangesRow_ = row;
    ranges_.clear();
    const std::int64_t h1 = grid_.harm1OfRow(row);
    if (!points_) {
        for (const IndexRange& range : grid_.reachableInRow(row)) {
            ranges_.push_back(range);
        }
        return ranges_;
    }
    const auto keep = [this](std::int64_t first, std::int64_t last) {
        ranges_.push_back({first, last});
    };
    const auto keepPoint = [this, &keep](std::int64_t first, std::int64_t last,
                                         std::int32_t f1Index, std::int32_t f2Index) {
        keep(first, last);
        intervals_.push_back({first, last, f1Index, f2Index});
    };
    intervals_.clear();
    intervalsRow_ = -1;
    // The hits can go on to this row or a later one; for an earlier row they have to be started
    // anew.
    if (hitsRow_ >= 0 && row >= hitsRow_) {
        hits_->visitRow(h1, keepPoint);
        hitsRow_ = row + 1;
        intervalsRow_ = row;
    } else if (longWalks_) {
        if (!hits_) {
            hits_.emplace(grid_);
        }
        hits_->start(h1);
        hits_->visitRow(h1, keepPoint);
        hitsRow_ = row + 1;
        intervalsRow_ = row;
    } else {
        hitsRow_ = -1;
        // nextRow leaves the points one row on, so consecutive rows need no seek, only a jump
        // does.
        if (pointsRow_ != row) {
            points_->seek(h1);
        }
        points_->nextRow(keep);
        pointsRow_ = row + 1;
    }
    // Copied before the union below, which loses how many intervals cover a pair.
    firsts_.clear();
    lasts_.clear();
    for (const IndexRange& range : ranges_) {
        firsts_.push_back(range.first);
        lasts_.push_back(range.last);
    }
    // Few intervals are counted pair by pair; many through the sorted ends.
    countsSorted_ = firsts_.size() > kIntervalsCountedInOrder;
    if (countsSorted_) {
        std::sort(firsts_.begin(), firsts_.end());
        std::sort(lasts_.begin(), lasts_.end());
    }
    // The union of the points' intervals, in order.
    std::sort(ranges_.begin(), ranges_.end(),
              [](const IndexRange& a, const IndexRange& b) { return a.first < b.first; });
    std::size_t kept = 0;
    for (const IndexRange& range : ranges_) {
        // Touching ranges join too: [2,5], [4,9] and [10,12] become [2,12]. Left overlapping, they
        // would have a pair visited twice.
        if (kept > 0 && range.first <= ranges_[kept - 1].last + 1) {
            ranges_[kept - 1].last = std::max(ranges_[kept - 1].last, range.last);
        } else {
            ranges_[kept++] = range;
        }
    }
    ranges_.resize(kept);
    return ranges_;
}

const std::vector<PairWalker::PointInterval>* PairWalker::pointIntervals(std::int64_t harm1) const {
    if (intervalsRow_ < 0 || grid_.harm1OfRow(intervalsRow_) != harm1) {
        return nullptr;
    }
    return &intervals_;
}

std::optional<std::int64_t> PairWalker::linesByPoints(std::int64_t harm1,
                                                      std::int64_t harm2) const {
    if (!points_ || rangesRow_ < 0 || grid_.harm1OfRow(rangesRow_) != harm1) {
        return std::nullopt;
    }
    if (!countsSorted_) {
        std::int64_t lines = 0;
        for (std::size_t k = 0; k < firsts_.size(); ++k) {
            lines += firsts_[k] <= harm2 && harm2 <= lasts_[k] ? 1 : 0;
        }
        return lines;
    }
    // With [1,4], [3,8] and [6,9], Harm2 5 has two begun and one ended, so one line.
    const auto begun = std::upper_bound(firsts_.begin(), firsts_.end(), harm2) - firsts_.begin();
    const auto ended = std::lower_bound(lasts_.begin(), lasts_.end(), harm2) - lasts_.begin();
    return begun - ended;
}

std::int64_t PairWalker::nextRowWithCandidates(std::int64_t row) {
    if (hitsRow_ < 0 || row < hitsRow_) {
        return row;
    }
    const std::int64_t harm1 = hits_->nextHarm1();
    if (harm1 == PointHits::kNone) {
        return grid_.rowCount();
    }
    // The walk passes over Harm1 0 without visiting it, so the hits may still name that earlier
    // row; going back to it would loop forever.
    return std::max(row, harm1 + grid_.harm1Max());
}

}  // namespace volnoris::combination
