#pragma once

// One sweep of the loop rule: start, start + step, ... while not past the limit, in kHz.

#include <cstdint>

namespace volnoris::combination {

struct Sweep {
    std::int64_t start = 0;
    std::int64_t step = 1;  // never 0
    std::int64_t count = 0;
    std::int64_t at(std::int64_t index) const { return start + index * step; }
    std::int64_t last() const { return at(count - 1); }
};

// A step of 0 sweeps by 1 kHz.
inline Sweep sweepOf(std::int64_t start, std::int64_t limit, std::int64_t step) {
    Sweep s{start, step == 0 ? 1 : step, 0};
    if (s.step > 0 && start <= limit) {
        s.count = (limit - start) / s.step + 1;
    } else if (s.step < 0 && start >= limit) {
        s.count = (start - limit) / -s.step + 1;
    }
    return s;
}

}  // namespace volnoris::combination
