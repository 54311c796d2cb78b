#pragma once

// «Все продукты» in the summary: one row per product the search leaves out (the harmonics of
// one input alone, the order-2 products other than the wanted one), with its mark and, with a
// mixer's table, its strongest level over its lines. Row by row, as the command line lists
// the same products.

#include <atomic>
#include <optional>
#include <vector>

#include "combination/engine/pairsummary.h"
#include "combination/engine/searchgrid.h"
#include "combination/engine/spurcriterion.h"
#include "combination/engine/spurlevels.h"

namespace volnoris::combination {

struct LeftOutSummary {
    PairSummary summary;  // span.firstLine is -1: the list holds none of its lines
    ProductMark mark = ProductMark::None;
    std::optional<double> level;  // the strongest; unknown, or without levels
    friend bool operator==(const LeftOutSummary&, const LeftOutSummary&) = default;
};

// The pairs with lines in the band, in loop order; the roles and the wanted product from
// `model`, the levels too when withLevels. Empty when stopped.
std::vector<LeftOutSummary> leftOutSummaries(const SearchGrid& grid, const LevelModel& model,
                                             bool withLevels,
                                             const std::atomic<bool>* stop = nullptr);

}  // namespace volnoris::combination
