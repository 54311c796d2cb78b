#pragma once

// The four nested loops of the combination search, written plainly in 64-bit
// arithmetic: the oracle for the engine's tests and the baseline of its benchmark.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "combination/engine/combinationsearch.h"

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

// One harmonic pair of a listing: its first line, how many lines it has, the spans of
// Fout, F1 and F2 over them.
struct ListedPair {
    combination::Component first;
    std::int64_t lines = 0;
    std::int64_t foutMin, foutMax, f1Min, f1Max, f2Min, f2Max;
};

// The pairs of lines in list order, grouped, then ordered as the summary first shows them:
// by order, most lines first, ties in list order.
inline std::vector<ListedPair> pairsByOrder(const std::vector<combination::Component>& lines) {
    std::vector<ListedPair> pairs;
    for (const combination::Component& c : lines) {
        if (pairs.empty() || pairs.back().first.harm1 != c.harm1 ||
            pairs.back().first.harm2 != c.harm2) {
            pairs.push_back({c, 0, c.fout, c.fout, c.freq1, c.freq1, c.freq2, c.freq2});
        }
        ListedPair& pair = pairs.back();
        ++pair.lines;
        pair.foutMin = std::min(pair.foutMin, c.fout);
        pair.foutMax = std::max(pair.foutMax, c.fout);
        pair.f1Min = std::min<std::int64_t>(pair.f1Min, c.freq1);
        pair.f1Max = std::max<std::int64_t>(pair.f1Max, c.freq1);
        pair.f2Min = std::min<std::int64_t>(pair.f2Min, c.freq2);
        pair.f2Max = std::max<std::int64_t>(pair.f2Max, c.freq2);
    }
    std::stable_sort(pairs.begin(), pairs.end(), [](const ListedPair& a, const ListedPair& b) {
        return a.first.order != b.first.order ? a.first.order < b.first.order : a.lines > b.lines;
    });
    return pairs;
}

}  // namespace volnoris::testing
