/*
 * Steps through a search's lines in list order, holding the current component and enough position
 * state to reach the next one without a new lookup. The constructor finds the pair of the starting
 * line. After that, next() tries the cheapest source first: a prepared row of lines, the next F2
 * index, the next F1 row, and then the search's next pair. Entering a pair fixes the harmonics,
 * and moves within it replace just the frequencies.
 */
#include "combination/engine/linecursor.h"

#include <algorithm>

namespace volnoris::combination {
LineCursor::LineCursor(const CombinationSearch& search, std::int64_t first)
    : search_(search),
      walker_(search.walker()),
      index_(std::clamp<std::int64_t>(first, 0, search.hitCount())),
      end_(search.hitCount()),
      first_(index_) {
    if (atEnd()) {
        return;
    }
    const PairSpan span = search_.pairOfLine(index_);
    pair_ = search_.grid().pairOf(span.harm1, span.harm2);
    pairEnd_ = span.firstLine + span.lines;
    geometry_.emplace(search_.grid().geometry(span.harm1, span.harm2));
    enterPair(index_ - span.firstLine);
}

// Rank 0, the usual case when coming from next(), needs no locate(): the first row with lines
// starts the pair. Other ranks arise when the cursor starts in the middle of a pair.
void LineCursor::enterPair(std::int64_t rank) {
    if (rank == 0) {
        const SearchGrid& grid = search_.grid();
        current_ = grid.component(grid.harm1(pair_), grid.harm2(pair_), 0, 0);
        // One before the first row, because nextRow() searches from f1Index_ + 1.
        f1Index_ = geometry_->f1Range().first - 1;
        nextRow();
        return;
    }
    const auto [i, j] = geometry_->locate(rank);
    enterPairAt(i, j);
}

void LineCursor::enterPairAt(std::int64_t f1Index, std::int64_t f2Index) {
    const SearchGrid& grid = search_.grid();
    // The sweep indexes 0, 0 are placeholders: setFrequencies() replaces both frequencies and
    // fout.
    current_ = grid.component(grid.harm1(pair_), grid.harm2(pair_), 0, 0);
    f1Index_ = f1Index;
    f2Index_ = f2Index;
    f2Last_ = geometry_ ? geometry_->f2Range(f1Index).last : f2Index;  // none: one line
    setFrequencies();
}

bool LineCursor::nextRow() {
    // A row equal to the F1 count means no row is left; the position is then unchanged.
    const std::int64_t row = geometry_->nextF1WithLines(f1Index_ + 1);
    if (row >= search_.grid().f1().count) {
        return false;
    }
    f1Index_ = row;
    const auto [first, last] = geometry_->f2Range(f1Index_);
    f2Index_ = first;
    f2Last_ = last;
    setFrequencies();
    return true;
}

void LineCursor::setFrequencies() {
    const SearchGrid& grid = search_.grid();
    current_.freq1 = static_cast<std::int32_t>(grid.f1().at(f1Index_));
    current_.freq2 = static_cast<std::int32_t>(grid.f2().at(f2Index_));
    // Widened before multiplying, since the products can exceed 32 bits. In kHz, -9 * 860000 + 10
    // * 781000 = 70000.
    current_.fout = std::int64_t{current_.harm1} * current_.freq1 +
                    std::int64_t{current_.harm2} * current_.freq2;
}

void LineCursor::next() {
    if (atEnd()) {
        return;
    }
    ++index_;
    if (atEnd()) {
        return;
    }
    if (onRowLines_) {
        if (++rowLine_ < rowLines_.size()) {
            setRowLine();
            return;
        }
        // pair_ is now the pair of the row's last line, so the search below continues from there.
        onRowLines_ = false;
    } else if (!pairEnd_ || index_ != *pairEnd_) {
        // Reached when the pair's end is unknown or still ahead; a known end skips the look for
        // another row.
        if (f2Index_ < f2Last_) {
            ++f2Index_;
            setFrequencies();
            return;
        }
        if (nextRow()) {
            return;
        }
    }
    if (index_ - first_ >= kLongWalk) {
        walker_.expectLongWalks();
    }
    const auto next = search_.nextPairAfter(pair_, index_, walker_, listPosition_);
    if (!next) {  // never for a consistent search: the lines would end here
        end_ = index_;
        return;
    }
    // Set before entering, because enterRowLines() and the enterNextPair() overloads read the
    // harmonics from pair_.
    pair_ = CombinationSearch::pairIndex(*next);
    if (enterRowLines()) {
        return;
    }
    std::visit([this](const auto& found) { enterNextPair(found); }, *next);
}

void LineCursor::enterNextPair(const CombinationSearch::ListedNextPair& next) {
    pairEnd_ = index_ + next.lines;
    geometry_.reset();
    // Without geometry, enterPairAt() ends the row at this line, and pairEnd_ makes next() leave
    // the pair before nextRow() could need it.
    if (next.lines > 1) {  // a pair of one line ends at once
        geometry_.emplace(
            search_.grid().geometry(search_.grid().harm1(pair_), search_.grid().harm2(pair_)));
    }
    enterPairAt(next.firstF1, next.firstF2);
}

void LineCursor::enterNextPair(const CombinationSearch::WalkedNextPair& next) {
    // The line count is unknown here, so an earlier pair's end must not remain; the pair ends when
    // nextRow() returns false.
    pairEnd_.reset();
    geometry_ = next.geometry;
    enterPair(0);
}

void LineCursor::enterNextPair(const CombinationSearch::CountedNextPair& next) {
    pairEnd_ = index_ + next.lines;
    geometry_ = next.geometry;
    enterPair(0);
}

bool LineCursor::enterRowLines() {
    if (!walker_.byPoints()) {
        return false;
    }
    const SearchGrid& grid = search_.grid();
    const std::int64_t h1 = grid.harm1(pair_);
    const std::vector<PairWalker::PointInterval>* intervals = walker_.pointIntervals(h1);
    if (intervals == nullptr) {
        return false;
    }
    const std::int64_t h2 = grid.harm2(pair_);
    const std::int64_t nearest = nearestListedHarm2(h1);
    rowLines_.clear();
    for (const PairWalker::PointInterval& interval : *intervals) {
        // Refuses a wide interval before expanding it: a difference of 65536 already means 65537
        // values of Harm2.
        if (interval.last - std::max(interval.first, h2) >= kMaxRowLines) {
            return false;
        }
        // Starts at the current pair's Harm2, as smaller values belong to pairs already passed.
        for (std::int64_t harm2 = std::max(interval.first, h2); harm2 <= interval.last; ++harm2) {
            if (harm2 > -nearest && harm2 < nearest) {
                continue;
            }
            rowLines_.push_back(
                {static_cast<std::int32_t>(harm2), interval.f1Index, interval.f2Index});
            // The limit also holds for the sum of the intervals. A partly filled list does no
            // harm, since onRowLines_ is still false.
            if (static_cast<std::int64_t>(rowLines_.size()) > kMaxRowLines) {
                return false;
            }
        }
    }
    // Lines of different intervals can interleave in Harm2, so sorting is what brings them into
    // list order.
    std::sort(rowLines_.begin(), rowLines_.end());
    if (rowLines_.empty() || rowLines_.front().harm2 != h2) {
        return false;  // never for a consistent search: the pair holds lines
    }
    rowLine_ = 0;
    onRowLines_ = true;
    setRowLine();
    return true;
}

// Harm2 can change from line to line, so both the pair and the whole component are set anew.
void LineCursor::setRowLine() {
    const SearchGrid& grid = search_.grid();
    const RowLine& line = rowLines_[rowLine_];
    const std::int64_t h1 = grid.harm1(pair_);
    pair_ = grid.pairOf(h1, line.harm2);
    current_ = grid.component(h1, line.harm2, line.f1Index, line.f2Index);
}

}  // namespace volnoris::combination
