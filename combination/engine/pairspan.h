#pragma once

// One harmonic pair of the loop nest with its lines: the unit the summary, the rasters and
// the export's pair ranges speak of.

#include <cstdint>

namespace volnoris::combination {

// The pair (harm1, harm2) of that order; its lines are lines [firstLine, firstLine + lines)
// of the list.
struct PairSpan {
    std::int32_t harm1 = 0;
    std::int32_t harm2 = 0;
    std::int32_t order = 0;
    std::int64_t firstLine = 0;
    std::int64_t lines = 0;
    friend bool operator==(const PairSpan&, const PairSpan&) = default;
};

}  // namespace volnoris::combination
