#include "combination/engine/leftoutsummary.h"

#include <algorithm>

namespace volnoris::combination {

std::vector<LeftOutSummary> leftOutSummaries(const SearchGrid& grid, const LevelModel& model,
                                             bool withLevels, const std::atomic<bool>* stop) {
    constexpr std::int64_t kRowsBetweenChecks = 4096;
    std::vector<LeftOutSummary> rows;
    std::vector<std::int64_t> cuts;
    std::int64_t sinceCheck = 0;
    const Sweep& f2 = grid.f2();
    const bool complete = forEachLeftOutRow(grid, model, [&](const LeftOutRow& row) {
        if (++sinceCheck == kRowsBetweenChecks) {
            sinceCheck = 0;
            if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
                return false;
            }
        }
        const Component first = row.at(grid, row.f2.first);
        const Component last = row.at(grid, row.f2.last);
        const bool fresh = rows.empty() || rows.back().summary.span.harm1 != row.harm1 ||
                           rows.back().summary.span.harm2 != row.harm2;
        if (fresh) {
            LeftOutSummary added;
            added.summary.span = {row.harm1, row.harm2, first.order, -1, 0};
            added.summary.foutMin = added.summary.foutMax = first.fout;
            added.summary.freq1Min = added.summary.freq1Max = first.freq1;
            added.summary.freq2Min = added.summary.freq2Max = first.freq2;
            added.mark = row.mark;
            if (withLevels) {
                added.level = tableLevel(model, row.harm1, row.harm2);
            }
            rows.push_back(added);
        }
        LeftOutSummary& s = rows.back();
        PairSummary& sum = s.summary;
        sum.span.lines += row.f2.size();
        sum.foutMin = std::min({sum.foutMin, first.fout, last.fout});
        sum.foutMax = std::max({sum.foutMax, first.fout, last.fout});
        sum.freq1Min = std::min(sum.freq1Min, first.freq1);
        sum.freq1Max = std::max(sum.freq1Max, first.freq1);
        sum.freq2Min = std::min({sum.freq2Min, first.freq2, last.freq2});
        sum.freq2Max = std::max({sum.freq2Max, first.freq2, last.freq2});
        const bool filtered = !model.signalFilter.empty() || !model.outputFilter.empty();
        if (withLevels && s.level && filtered) {
            // The strongest over the row's stretch, at its cuts, as the search's pairs.
            const ProductRow products{row.harm1, row.harm2, first.freq1,  0,
                                      f2.start,  f2.step,   row.f2.first, row.f2.last};
            const std::optional<double> strongest = strongestLevel(model, products, cuts);
            s.level = fresh ? strongest : std::max(*s.level, *strongest);
        }
        return true;
    });
    return complete ? rows : std::vector<LeftOutSummary>{};
}

}  // namespace volnoris::combination
