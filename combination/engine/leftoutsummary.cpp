/*
 * Folds the rows that forEachLeftOutRow visits into one entry per pair of harmonics, widening
 * ranges and line counts as they come. Only the newest entry is compared, so one entry per pair
 * depends on a pair's rows arriving one after another. With filters, levels come by two routes:
 * pairs of both inputs are settled by LevelCells after the walk, the others during it.
 */
#include "combination/engine/leftoutsummary.h"

#include <algorithm>

#include "combination/engine/levelcells.h"

namespace volnoris::combination {

std::vector<LeftOutSummary> leftOutSummaries(const SearchGrid& grid, const LevelModel& model,
                                             bool withLevels, const std::atomic<bool>* stop) {
    constexpr std::int64_t kRowsBetweenChecks = 4096;
    std::vector<LeftOutSummary> rows;
    std::vector<std::int64_t> cuts;
    std::int64_t sinceCheck = 0;
    const Sweep& f2 = grid.f2();
    const bool filtered = !model.signalFilter.empty() || !model.outputFilter.empty();
    // A product of both inputs takes its strongest level in closed form, as the search's pairs
    // do, once its lines are counted; the others row by row.
    std::optional<LevelCells> cells;
    // Without filters every line of a pair has the table's level, so the cells are not built.
    if (withLevels && filtered) {
        cells.emplace(grid, model);
    }
    // False also when the filters' points are not finite and rising, since the cells are then not
    // valid; such pairs go row by row.
    const auto closedForm = [&cells](std::int32_t harm1, std::int32_t harm2) {
        return harm1 != 0 && harm2 != 0 && cells && cells->valid();
    };
    const bool complete = forEachLeftOutRow(grid, model, [&](const LeftOutRow& row) {
        if (++sinceCheck == kRowsBetweenChecks) {
            sinceCheck = 0;
            if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
                return false;
            }
        }
        const bool fresh = rows.empty() || rows.back().summary.span.harm1 != row.harm1 ||
                           rows.back().summary.span.harm2 != row.harm2;
        if (!fresh && row.harm1 == 0) {
            // F2's harmonic alone: every row holds the first one's lines and levels, at its
            // own F1. On wide sweeps there are tens of millions of them.
            PairSummary& sum = rows.back().summary;
            const auto freq1 = static_cast<std::int32_t>(grid.f1().at(row.f1Index));
            sum.span.lines += row.f2.size();
            sum.freq1Min = std::min(sum.freq1Min, freq1);
            sum.freq1Max = std::max(sum.freq1Max, freq1);
            return true;
        }
        // F1 is fixed along a row, so Fout moves one way with F2 and its extremes are at the two
        // ends. With harmonics 1 and -1, F1 = 100 and F2 from 10 to 20, Fout falls from 90 to 80,
        // hence both ends enter the minimum and the maximum.
        const Component first = row.at(grid, row.f2.first);
        const Component last = row.at(grid, row.f2.last);
        if (fresh) {
            LeftOutSummary added;
            // Lines start at 0 because the shared code below adds this first row's too.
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
        if (withLevels && s.level && filtered && !closedForm(row.harm1, row.harm2)) {
            // The strongest over the row's stretch, at its cuts, as the search's pairs.
            const ProductRow products{row.harm1, row.harm2, first.freq1,  0,
                                      f2.start,  f2.step,   row.f2.first, row.f2.last};
            const std::optional<double> strongest = strongestLevel(model, products, cuts);
            // The first row replaces the unfiltered table level, which would otherwise win every
            // maximum: from -40, rows of -55 and -52 must give -52.
            s.level = fresh ? strongest : std::max(*s.level, *strongest);
        }
        return true;
    });
    if (!complete) {
        return {};
    }
    for (LeftOutSummary& s : rows) {
        const PairSpan& span = s.summary.span;
        if (s.level && closedForm(span.harm1, span.harm2)) {
            // The level passed in is still the table's, as the walk left these pairs alone; an
            // unknown one stays unknown.
            s.level = cells->strongest(grid, model, span, *s.level);
        }
    }
    return rows;
}

}  // namespace volnoris::combination
