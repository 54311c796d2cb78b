#pragma once

// Spur-free windows by brute force: every setting of the tuned input, every point of the
// other input and every harmonic pair, looped plainly. The oracle of the windows' tests.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <vector>

#include "combination/engine/combinationsearch.h"
#include "combination/engine/spurlevels.h"
#include "combination/engine/spurwindows.h"
#include "tests/support/randomparameters.h"

namespace volnoris::testing {

// The sweep's values from the lowest up, by looping it.
inline std::vector<std::int64_t> sweepValues(std::int64_t start, std::int64_t limit,
                                             std::int64_t step) {
    std::vector<std::int64_t> values;
    for (std::int64_t v = start; step > 0 ? v <= limit : v >= limit; v += step) {
        values.push_back(v);
    }
    std::sort(values.begin(), values.end());
    return values;
}

// Per setting (tuned values ascending) the lowest blocking pair, first in loop order.
struct OracleProfile {
    std::vector<std::int64_t> settings;
    std::vector<combination::Blocker> blockers;
};

// Whether pair (h1, h2) may block: a listed one (both harmonics, order 3 up), or with «Все
// продукты» one input's harmonic alone or an order-2 product other than the wanted one.
inline bool oracleCounts(const combination::SearchParameters& p,
                         const combination::WindowsRequest& r, std::int64_t h1, std::int64_t h2) {
    const std::int64_t order = std::abs(h1) + std::abs(h2);
    if (h1 != 0 && h2 != 0 && order != 2) {
        return std::abs(h1) <= p.harm1Max && std::abs(h2) <= p.harm2Max;
    }
    if (!r.allProducts || order == 0) {
        return false;
    }
    std::int64_t wanted1 = 1, wanted2 = 1;  // F1 + F2
    if (r.allProducts->wanted == combination::WantedProduct::F1MinusF2) {
        wanted2 = -1;
    } else if (r.allProducts->wanted == combination::WantedProduct::F2MinusF1) {
        wanted1 = -1;
    }
    return h1 != wanted1 || h2 != wanted2;
}

inline OracleProfile oracleProfile(const combination::SearchParameters& p,
                                   const combination::WindowsRequest& r) {
    using std::int64_t;
    const bool f1 = r.tuned == combination::TunedInput::F1;
    const std::vector<int64_t> one = sweepValues(p.freq1Min, p.freq1Max, p.freq1Step);
    const std::vector<int64_t> two = sweepValues(p.freq2Min, p.freq2Max, p.freq2Step);
    OracleProfile profile{f1 ? one : two, {}};
    const std::vector<int64_t>& others = f1 ? two : one;
    for (const int64_t tuned : profile.settings) {
        combination::Blocker best;
        const int64_t h1Max = std::abs(int64_t{p.harm1Max});
        const int64_t h2Max = std::abs(int64_t{p.harm2Max});
        for (int64_t h1 = -h1Max; h1 <= h1Max; ++h1) {
            for (int64_t h2 = -h2Max; h2 <= h2Max; ++h2) {
                const int64_t order = std::abs(h1) + std::abs(h2);
                if (!oracleCounts(p, r, h1, h2) || (r.maxOrder && order > *r.maxOrder) ||
                    (best.blocks() && order >= best.order())) {
                    continue;
                }
                for (const int64_t other : others) {
                    if (r.linked &&
                        std::abs(2 * (other - tuned - r.linked->offset)) > r.linked->width) {
                        continue;
                    }
                    const int64_t fout = f1 ? h1 * tuned + h2 * other : h1 * other + h2 * tuned;
                    const combination::Component c{fout,
                                                   static_cast<std::int32_t>(f1 ? tuned : other),
                                                   static_cast<std::int32_t>(f1 ? other : tuned),
                                                   static_cast<std::int32_t>(h1),
                                                   static_cast<std::int32_t>(h2),
                                                   static_cast<std::int32_t>(order)};
                    const std::optional<double> level =
                        r.levels ? combination::componentLevel(r.levels->model, c) : std::nullopt;
                    if (fout >= p.foutMin && fout <= p.foutMax &&
                        (!level || *level >= r.levels->threshold)) {
                        best = {static_cast<std::int16_t>(h1), static_cast<std::int16_t>(h2)};
                        break;
                    }
                }
            }
        }
        profile.blockers.push_back(best);
    }
    return profile;
}

// A window as plain values: from, to, points and the blockers outside it.
struct OracleWindow {
    std::int64_t from, to, points;
    std::optional<combination::Blocker> left, right;
};

// The runs of settings clean under maxOrder, widest first, ties from the lowest.
inline std::vector<OracleWindow> oracleWindows(const OracleProfile& profile,
                                               std::optional<int> maxOrder) {
    const auto clean = [&](std::size_t i) {
        const combination::Blocker& b = profile.blockers[i];
        return !b.blocks() || (maxOrder && b.order() > *maxOrder);
    };
    std::vector<OracleWindow> windows;
    const std::size_t n = profile.settings.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!clean(i) || (i > 0 && clean(i - 1))) {
            continue;
        }
        std::size_t end = i;
        while (end + 1 < n && clean(end + 1)) {
            ++end;
        }
        OracleWindow w{profile.settings[i], profile.settings[end],
                       static_cast<std::int64_t>(end - i + 1), std::nullopt, std::nullopt};
        if (i > 0) {
            w.left = profile.blockers[i - 1];
        }
        if (end + 1 < n) {
            w.right = profile.blockers[end + 1];
        }
        windows.push_back(w);
    }
    std::stable_sort(
        windows.begin(), windows.end(),
        [](const OracleWindow& a, const OracleWindow& b) { return a.to - a.from > b.to - b.from; });
    return windows;
}

// The highest criterion K under which some setting is clean, from the profile of every
// order, when every setting is blocked: K >= 3, or K >= 1 with «Все продукты».
inline std::optional<int> oracleBestOrder(const OracleProfile& unlimited, int lowest = 3) {
    for (int k = 200; k >= lowest; --k) {
        if (!oracleWindows(unlimited, k).empty()) {
            return k;
        }
    }
    return std::nullopt;
}

// Random windows-sized searches of the shared families, and requests for them: on either
// input, linked with offsets of both signs and channels down to narrower than a step.
class WindowRequests {
public:
    explicit WindowRequests(std::uint64_t seed) : random_(seed), searches_(seed, kWindowsSized) {}

    std::int64_t uniform(std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random_);
    }

    combination::SearchParameters search() { return searches_.next(); }

    combination::WindowsRequest request(const combination::SearchParameters& p) {
        combination::WindowsRequest r;
        r.tuned = uniform(0, 1) == 0 ? combination::TunedInput::F1 : combination::TunedInput::F2;
        if (uniform(0, 1) == 0) {
            const std::int64_t step = std::max(std::abs(p.freq1Step), std::abs(p.freq2Step));
            const std::int64_t offset =
                (p.freq2Min - p.freq1Min) * (r.tuned == combination::TunedInput::F1 ? 1 : -1) +
                uniform(-2 * step, 2 * step);
            // From no width through less than a step to several steps.
            const std::int64_t width = uniform(0, 2) == 0 ? uniform(0, 3) : uniform(0, 6 * step);
            r.linked = combination::LinkedChannel{offset, width};
        }
        if (uniform(0, 2) != 0) {
            r.maxOrder = static_cast<int>(uniform(0, 7) == 0 ? 2 : uniform(3, 8));
        }
        return r;
    }

private:
    std::mt19937_64 random_;
    Generator searches_;
};

}  // namespace volnoris::testing
