#pragma once

// The spur map by level: per cell the strongest level among the pairs with lines there that
// the criterion admits; unknown (the table holds none) is the strongest of all, never clean.
// The pairs are painted strongest first, each under a code of its level, through the same
// exact strips as the map by order. A pair's level is its strongest over its lines: exact
// per cell without filters, where a pair has one level.

#include <atomic>
#include <optional>
#include <vector>

#include "combination/engine/spurcriterion.h"
#include "combination/engine/stripraster.h"

namespace volnoris::combination {

struct LevelRaster {
    OrderRaster codes;                          // 0: no pair; k >= 1: levels[k - 1]
    std::vector<std::optional<double>> levels;  // strongest first; unknown first of all
    bool holdsPair(int column, int row) const { return codes.order(column, row) != 0; }
    // The cell's strongest level; none when unknown or when the cell holds no pair.
    std::optional<double> level(int column, int row) const {
        const int code = codes.order(column, row);
        return code == 0 ? std::nullopt : levels[static_cast<std::size_t>(code - 1)];
    }
};

// None when stopped or when the frame does not fit the sweeps.
std::optional<LevelRaster> computeLevelMap(const CombinationSearch& search,
                                           const RasterFrame& frame, const PairLevels& levels,
                                           const SpurCriterion& criterion,
                                           const std::atomic<bool>* stop = nullptr);

}  // namespace volnoris::combination
