#pragma once

// «Все продукты» in the map and the chart: the left-out rows depend on the search and the
// level model alone, not on the frame, and walking them can take long on wide sweeps. A view
// keeps the last rows it was given, so that a zoom or a pan reuses them; they are made anew
// when the search's parameters, the model or whether levels are asked for change.

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "combination/engine/combinationsearch.h"
#include "combination/engine/leftoutsummary.h"
#include "combination/engine/searchparameters.h"

namespace volnoris::combination {

class LeftOutCache {
public:
    using Rows = std::shared_ptr<const std::vector<LeftOutSummary>>;

    // The rows leftOutSummaries gives the search's grid; nullptr when stopped, and then
    // nothing is kept. Safe to call from any thread.
    Rows rows(const CombinationSearch& search, const LevelModel& model, bool withLevels,
              const std::atomic<bool>* stop = nullptr);

private:
    struct Key {
        SearchParameters parameters;
        LevelModel model;
        bool withLevels = false;
        friend bool operator==(const Key&, const Key&) = default;
    };
    std::mutex mutex_;
    std::optional<Key> key_;
    Rows rows_;
};

}  // namespace volnoris::combination
