#include "linecursor.h"

#include <algorithm>

namespace volnoris::combination {
LineCursor::LineCursor(const CombinationSearch& search, std::int64_t first)
    : search_(search),
      walker_(search.grid()),
      index_(std::clamp<std::int64_t>(first, 0, search.hitCount())),
      end_(search.hitCount()) {
    if (atEnd()) {
        return;
    }
    span_ = search_.pairOfLine(index_);
    rank_ = index_ - span_.firstLine;
    enterPair();
}

void LineCursor::enterPair() {
    const SearchGrid& grid = search_.grid();
    geometry_.emplace(grid.geometry(span_.harm1, span_.harm2));
    current_ = grid.component(span_.harm1, span_.harm2, 0, 0);
    if (rank_ == 0) {
        f1Index_ = geometry_->f1Range().first - 1;
        nextRow();
        return;
    }
    const auto [i, j] = geometry_->locate(rank_);
    f1Index_ = i;
    f2Index_ = j;
    f2Last_ = geometry_->f2Range(i).second;
    setFrequencies();
}

void LineCursor::nextRow() {
    f1Index_ = geometry_->nextF1WithLines(f1Index_ + 1);
    const auto [first, last] = geometry_->f2Range(f1Index_);
    f2Index_ = first;
    f2Last_ = last;
    setFrequencies();
}

void LineCursor::setFrequencies() {
    const SearchGrid& grid = search_.grid();
    current_.freq1 = static_cast<std::int32_t>(grid.f1().at(f1Index_));
    current_.freq2 = static_cast<std::int32_t>(grid.f2().at(f2Index_));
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
    ++rank_;
    if (rank_ < span_.lines) {
        if (f2Index_ < f2Last_) {
            ++f2Index_;
            setFrequencies();
        } else {
            nextRow();
        }
        return;
    }
    span_ = search_.nextPairWithLines(span_, walker_);
    rank_ = 0;
    enterPair();
}

}  // namespace volnoris::combination
