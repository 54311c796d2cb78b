#pragma once

// Walks the lines of a finished (or stopped) search in list order from any line on. The
// list view, the export and the command line read consecutive lines through it.

#include <cstdint>

#include "combinationsearch.h"

namespace volnoris::combination {

class LineCursor {
public:
    // At line `first`, clamped to [0, hitCount()]. The search must outlive the cursor.
    LineCursor(const CombinationSearch& search, std::int64_t first = 0);

    bool atEnd() const { return index_ >= end_; }
    std::int64_t index() const { return index_; }
    // The current line; only while !atEnd().
    const Component& component() const { return current_; }
    void next();

private:
    const CombinationSearch& search_;
    std::int64_t index_ = 0;
    std::int64_t end_ = 0;
    Component current_;
};

}  // namespace volnoris::combination
