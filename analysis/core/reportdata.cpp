/*
 * Collects a report's figures in two passes that can be stopped: one over the pairs, one over the
 * listed lines for their checksum. The pairs take the first 0.3 of the progress and the checksum
 * the rest. After a stop the data is only partly filled.
 */
#include "analysis/core/reportdata.h"

#include <algorithm>

#include "combination/engine/linechecksum.h"
#include "combination/engine/linewriter.h"
#include "combination/setup/searchsetup.h"

namespace volnoris::analysis {
namespace {

using combination::PairSpan;

// Order first, then the most lines, then loop order (the line each pair starts at).
bool summaryOrder(const PairSpan& a, const PairSpan& b) {
    if (a.order != b.order) {
        return a.order < b.order;
    }
    if (a.lines != b.lines) {
        return a.lines > b.lines;
    }
    return a.firstLine < b.firstLine;
}

// Cuts the list to its best entries; a pair dropped here has `count` better ones ahead of it and
// could not return later.
void keepFirst(std::vector<PairSpan>& spans, std::size_t count) {
    std::sort(spans.begin(), spans.end(), summaryOrder);
    if (spans.size() > count) {
        spans.resize(count);
    }
}

}  // namespace

bool gatherReport(const combination::CombinationSearch& search, std::optional<int> maxOrder,
                  ReportData& data, const std::atomic<bool>* stop,
                  const std::function<void(double)>& progress) {
    data.parameters = search.parameters();
    data.maxOrder = maxOrder;
    data.completed = search.completed();
    data.lines = search.hitCount();
    data.lowestOrder = search.lowestOrder();
    data.command = combination::spursCommand(search.parameters(), maxOrder);

    // The pairs: a bounded heap of the first ones, every pair counted.
    std::vector<PairSpan> first;
    data.pairsInAll = 0;
    const bool walked = combination::forEachPairByOrder(
        search, maxOrder,
        [&](const PairSpan& span) {
            ++data.pairsInAll;
            first.push_back(span);
            // Sorting only at 400 entries, then keeping 100, bounds the memory and spares a sort
            // for each pair.
            if (first.size() >= 4 * ReportData::kPairs) {
                keepFirst(first, ReportData::kPairs);
            }
            return true;
        },
        stop,
        [&](int, double share) {
            if (progress) {
                progress(0.3 * share);
            }
        });
    if (!walked) {
        return false;
    }
    // The last batch may be unsorted or longer than 100, so it is cut once more before the
    // costlier summaries are made.
    keepFirst(first, ReportData::kPairs);
    data.pairs.clear();
    for (const PairSpan& span : first) {
        data.pairs.push_back(combination::summarizePair(search, span));
    }

    const std::vector<combination::IndexRange> ranges =
        maxOrder ? combination::linesUpToOrder(search, *maxOrder, stop)
                 : combination::allLines(search);
    // The ranges carry no sign of a stop, so the flag is checked before they are counted.
    if (stop != nullptr && stop->load()) {
        return false;
    }
    data.listedLines = combination::lineCount(ranges);
    const std::optional<QString> checksum =
        combination::csvChecksum(search, ranges, stop, [&](double share) {
            if (progress) {
                // Half of the checksum pass reports 0.3 + 0.7 × 0.5 = 0.65.
                progress(0.3 + 0.7 * share);
            }
        });
    if (!checksum) {
        return false;
    }
    data.checksum = *checksum;
    return true;
}

}  // namespace volnoris::analysis
