#pragma once

// Random level models for the tests that check the levels against a direct evaluation.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <random>

#include "combination/engine/searchparameters.h"
#include "combination/engine/spurlevels.h"

namespace volnoris::testing {

// The greatest output, kHz, the products of a search's highest harmonics reach (1 at least):
// the span of a random model's filters for it.
inline std::int64_t reachOf(const combination::SearchParameters& p) {
    const std::int64_t f =
        std::max({std::abs(std::int64_t{p.freq1Min}), std::abs(std::int64_t{p.freq1Max}),
                  std::abs(std::int64_t{p.freq2Min}), std::abs(std::int64_t{p.freq2Max})});
    return std::max<std::int64_t>(1, f * (std::abs(p.harm1Max) + std::abs(p.harm2Max)));
}

class RandomModel {
public:
    explicit RandomModel(std::uint64_t seed) : random_(seed) {}

    // A table with holes, sometimes a level outside it, filters of a few points over the
    // range the products reach (kHz up to `reach`), either input the signal.
    combination::LevelModel next(std::int64_t reach) {
        combination::LevelModel model;
        model.signal =
            uniform(0, 1) == 0 ? combination::SignalInput::F1 : combination::SignalInput::F2;
        model.wanted = static_cast<combination::WantedProduct>(uniform(0, 2));
        const int rows = static_cast<int>(uniform(0, 5));
        const int columns = static_cast<int>(uniform(0, 5));
        for (int m = 0; m < rows; ++m) {
            for (int n = 0; n < columns; ++n) {
                if (uniform(0, 4) != 0) {
                    model.table.set(m, n, static_cast<double>(uniform(0, 900)) / 10.0);
                }
            }
        }
        if (uniform(0, 2) == 0) {
            model.outsideTable = static_cast<double>(uniform(200, 900)) / 10.0;
        }
        model.referenceDbm = static_cast<double>(uniform(-20, 20));
        model.signalDbm = static_cast<double>(uniform(-20, 20));
        if (uniform(0, 2) != 0) {
            model.signalFilter = filter(reach, true);
        }
        if (uniform(0, 2) != 0) {
            model.outputFilter = filter(reach, false);
        }
        return model;
    }

    // A filter whose points fall mostly within [low, high] kHz, some beyond it; now and then
    // two neighbours of one rejection, a flat stretch between them.
    combination::RejectionTable filterWithin(std::int64_t low, std::int64_t high) {
        const std::int64_t margin = (high - low) / 4 + 1;
        std::map<std::int64_t, double> points;
        const std::int64_t count = uniform(1, 8);
        double decibels = 0;
        for (std::int64_t k = 0; k < count; ++k) {
            if (uniform(0, 3) != 0) {
                decibels = static_cast<double>(uniform(0, 600)) / 10.0;
            }
            points[uniform(low - margin, high + margin)] = decibels;
        }
        combination::RejectionTable table;
        for (const auto& [khz, value] : points) {
            table.points.push_back({static_cast<double>(khz) / 1000.0, value});
        }
        return table;
    }

private:
    std::int64_t uniform(std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random_);
    }

    combination::RejectionTable filter(std::int64_t reach, bool anySign) {
        std::map<std::int64_t, double> points;
        const std::int64_t count = uniform(1, 6);
        for (std::int64_t k = 0; k < count; ++k) {
            points[uniform(anySign ? -reach : 0, reach)] =
                static_cast<double>(uniform(0, 600)) / 10.0;
        }
        combination::RejectionTable table;
        for (const auto& [khz, decibels] : points) {
            table.points.push_back({static_cast<double>(khz) / 1000.0, decibels});
        }
        return table;
    }

    std::mt19937_64 random_;
};

}  // namespace volnoris::testing
