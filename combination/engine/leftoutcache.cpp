/*
 * Answers from the one stored entry when the key matches and walks the grid otherwise; two threads
 * that miss together both walk, and the later store stays.
 */
#include "combination/engine/leftoutcache.h"

namespace volnoris::combination {

LeftOutCache::Rows LeftOutCache::rows(const CombinationSearch& search, const LevelModel& model,
                                      bool withLevels, const std::atomic<bool>* stop) {
    Key key{search.parameters(), model, withLevels};
    {
        const std::lock_guard lock(mutex_);
        if (key_ == key) {
            return rows_;
        }
    }
    // Walked without the lock: it may take long.
    auto rows = std::make_shared<const std::vector<LeftOutSummary>>(
        leftOutSummaries(search.grid(), model, withLevels, stop));
    // A stop seen after a full walk also drops the rows, leaving the earlier entry.
    if (stop != nullptr && stop->load()) {
        return nullptr;
    }
    const std::lock_guard lock(mutex_);
    key_ = std::move(key);
    rows_ = rows;
    return rows;
}

}  // namespace volnoris::combination
