#pragma once

// The four nested loops of the combination search, written plainly in 64-bit
// arithmetic: the oracle for the engine's tests and the baseline of its benchmark.

#include <cstdint>
#include <cstdlib>

#include "combinationsearch.h"

namespace volnoris::testing {

// Calls visit(component) for every listed component, in list order.
template <typename Visit>
void forEachLoopNestComponent(const combination::SearchParameters& p, Visit&& visit) {
    const auto passes = [](std::int64_t value, std::int64_t limit, std::int64_t step) {
        return step > 0 ? value <= limit : value >= limit;
    };
    for (std::int64_t h1 = -std::int64_t{p.harm1Max}; h1 <= p.harm1Max; ++h1) {
        for (std::int64_t h2 = -std::int64_t{p.harm2Max}; h2 <= p.harm2Max; ++h2) {
            if (h1 == 0 || h2 == 0) {
                continue;
            }
            const std::int64_t order = std::abs(h1) + std::abs(h2);
            for (std::int64_t f1 = p.freq1Min; passes(f1, p.freq1Max, p.freq1Step);
                 f1 += p.freq1Step) {
                for (std::int64_t f2 = p.freq2Min; passes(f2, p.freq2Max, p.freq2Step);
                     f2 += p.freq2Step) {
                    const std::int64_t fout = h1 * f1 + h2 * f2;
                    if (fout > p.foutMax || fout < p.foutMin || order == 2) {
                        continue;
                    }
                    visit(combination::Component{
                        fout, static_cast<std::int32_t>(f1), static_cast<std::int32_t>(f2),
                        static_cast<std::int32_t>(h1), static_cast<std::int32_t>(h2),
                        static_cast<std::int32_t>(order)});
                }
            }
        }
    }
}

}  // namespace volnoris::testing
