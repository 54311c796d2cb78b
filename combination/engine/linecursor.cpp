#include "linecursor.h"

#include <algorithm>

namespace volnoris::combination {

LineCursor::LineCursor(const CombinationSearch& search, std::int64_t first)
    : search_(search),
      index_(std::clamp<std::int64_t>(first, 0, search.hitCount())),
      end_(search.hitCount()) {
    if (!atEnd()) {
        current_ = search_.component(index_);
    }
}

void LineCursor::next() {
    if (atEnd()) {
        return;
    }
    ++index_;
    if (!atEnd()) {
        current_ = search_.component(index_);
    }
}

}  // namespace volnoris::combination
