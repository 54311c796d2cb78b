#pragma once

// What a report of a search says, gathered off the user-interface thread: the set-up as
// typed and as the search took it, the exact counts, the first pairs of the summary and the
// checksum of the listed lines, so a reader can re-run the command and compare.

#include <QDateTime>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "combination/engine/combinationsearch.h"
#include "combination/engine/pairsummary.h"

namespace volnoris::analysis {

struct ReportData {
    QDateTime made;
    combination::SearchTexts texts;  // as typed for the search
    combination::SearchParameters parameters;
    std::optional<int> maxOrder;  // the analysis window's limit
    bool completed = false;       // false: a stopped search, counts of its part only
    std::int64_t lines = 0;       // every line of the search
    std::int32_t lowestOrder = 0;
    std::int64_t listedLines = 0;  // the lines up to maxOrder (all when none)
    // The first kPairs pairs by order, then lines (most first), then loop order.
    std::vector<combination::PairSummary> pairs;
    std::int64_t pairsInAll = 0;  // the pairs with lines up to maxOrder
    QString command;              // the volnoris-spurs command that lists the same lines
    QString checksum;             // SHA-256 of those lines as --csv writes them

    static constexpr std::size_t kPairs = 100;
};

// Fills everything but `made` and `texts`; false when stopped.
bool gatherReport(const combination::CombinationSearch& search, std::optional<int> maxOrder,
                  ReportData& data, const std::atomic<bool>* stop = nullptr,
                  const std::function<void(double)>& progress = {});

}  // namespace volnoris::analysis
