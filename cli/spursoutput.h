#pragma once

// What volnoris-spurs writes, each through the engine: the selected lines (as the list or
// as CSV, through the line writer), the count and the summary by harmonic pair.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "combination/engine/combinationsearch.h"
#include "combination/engine/linewriter.h"
#include "combination/engine/spurcriterion.h"
#include "combination/engine/spurwindows.h"

namespace volnoris::cli {

// The lines of the pairs of order maxOrder or less (all when none), in list order; of those,
// `limit` lines (all when none) from line `from` on. The line writer takes `batchRanges`
// line ranges at a time, so memory stays bounded for any harmonics.
struct LineSelection {
    std::optional<int> maxOrder;
    std::int64_t from = 0;
    std::optional<std::int64_t> limit;
};
combination::WriteEnding writeSelectedLines(const combination::CombinationSearch& search,
                                            const LineSelection& selection,
                                            combination::LineFormat format,
                                            combination::ByteSink& sink,
                                            std::size_t batchRanges = 4096);

// The first lines of a selection while the search is still counting. The lines come in
// loop order, so they can be written from the pairs' geometry alone, row after row, before
// the count knows how many there are: streamFirstLines writes them until counted(lines
// written) says the count is complete (asked after each pair and every few thousand lines),
// the selection ends or the sink fails; writeLinesAfter writes the rest through the counted
// search, as writeSelectedLines would have.
struct StreamedLines {
    std::int64_t lines = 0;  // of the selection
    bool header = false;     // the CSV header among them
    bool sinkFailed = false;
};
StreamedLines streamFirstLines(const combination::SearchGrid& grid, const LineSelection& selection,
                               combination::LineFormat format, combination::ByteSink& sink,
                               const std::function<bool(std::int64_t)>& counted);
combination::WriteEnding writeLinesAfter(const combination::CombinationSearch& search,
                                         const LineSelection& selection,
                                         combination::LineFormat format,
                                         combination::ByteSink& sink,
                                         const StreamedLines& streamed);

// "lines,lowest_order" and one row. The lowest order is Harm1Max + Harm2Max when no line
// is of order maxOrder or less, as the panel's counter shows it.
bool writeCount(const combination::CombinationSearch& search, std::optional<int> maxOrder,
                combination::ByteSink& sink);

// A header and one row per pair with lines of order maxOrder or less, by order and, within
// an order, by lines (most first, ties in list order): m, n, order, lines, then the least
// and greatest Fout, F1 and F2 in MHz.
bool writeSummary(const combination::CombinationSearch& search, std::optional<int> maxOrder,
                  combination::ByteSink& sink);

// With levels (the lines themselves: combination::writeLevelLines).
// The count of the admitted lines; levels may be null when no threshold applies.
bool writeCount(const combination::CombinationSearch& search, const combination::PairLevels* levels,
                const combination::SpurCriterion& criterion, combination::ByteSink& sink);
// The summary of the admitted lines with the strongest level of each pair (level_dBc).
bool writeLevelSummary(const combination::CombinationSearch& search,
                       const combination::PairLevels& levels,
                       const combination::SpurCriterion& criterion, combination::ByteSink& sink);

// The windows' CSV: a header and one row per window, as listed (widest first).
bool writeWindows(const std::vector<combination::SpurWindow>& windows, combination::ByteSink& sink);
// The profile's CSV: a header and one row per setting, lowest frequency first.
bool writeProfile(const combination::SettingsProfile& profile, combination::ByteSink& sink);

}  // namespace volnoris::cli
