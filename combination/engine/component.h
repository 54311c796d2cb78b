#pragma once

// One line of the list: a component m*F1 + n*F2 with its harmonics and order.

#include <cstdint>

namespace volnoris::combination {

// kHz values; order = |harm1| + |harm2|.
struct Component {
    std::int64_t fout = 0;
    std::int32_t freq1 = 0;
    std::int32_t freq2 = 0;
    std::int32_t harm1 = 0;
    std::int32_t harm2 = 0;
    std::int32_t order = 0;
    friend bool operator==(const Component&, const Component&) = default;
};

}  // namespace volnoris::combination
