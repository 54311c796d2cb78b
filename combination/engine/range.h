#pragma once

// The range type of the engine: consecutive integers [first, last], such as sweep
// positions, sweep indexes, harmonics or rows; empty when last < first.

#include <cstdint>

namespace volnoris::combination {

struct IndexRange {
    std::int64_t first = 0;
    std::int64_t last = -1;
    // The `count` integers from `first` on.
    static IndexRange ofCount(std::int64_t first, std::int64_t count) {
        return {first, first + count - 1};
    }
    bool empty() const { return last < first; }
    std::int64_t size() const { return empty() ? 0 : last - first + 1; }
    friend bool operator==(const IndexRange&, const IndexRange&) = default;
};

}  // namespace volnoris::combination
