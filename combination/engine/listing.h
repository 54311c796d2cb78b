#pragma once

// Which harmonic pairs the loop nest lists: both harmonics non-zero and the order
// |Harm1| + |Harm2| at least kLowestListedOrder, so the pairs of order 2 never are.

#include <cstdint>

namespace volnoris::combination {

constexpr int kLowestListedOrder = 3;

// The least |Harm2| listed in row harm1 (harm1 != 0).
constexpr std::int64_t nearestListedHarm2(std::int64_t harm1) {
    const std::int64_t magnitude = harm1 < 0 ? -harm1 : harm1;
    return magnitude + 1 >= kLowestListedOrder ? 1 : kLowestListedOrder - magnitude;
}

}  // namespace volnoris::combination
