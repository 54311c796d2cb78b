#pragma once

// The lines of a search with their levels, as the panel's export and volnoris-spurs write
// them, byte for byte: the CSV gains a level_dBc column (empty when unknown) and, with the
// left-out products, a `product` column of their marks; a list line ends in
// " | Уровень=-62 дБн" and the product's mark.

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "combination/engine/combinationsearch.h"
#include "combination/engine/linetext.h"
#include "combination/engine/linewriter.h"
#include "combination/engine/spurcriterion.h"
#include "combination/engine/spurlevels.h"

namespace volnoris::combination {

struct LevelColumns {
    bool levels = true;  // the level column or ending
    bool marks = false;  // the `product` column (the list's lines end in a mark anyway)
};

// The CSV header with the columns and its "\n"; nothing for the list.
std::string levelLinesHeader(LineFormat format, LevelColumns columns);
// One line and its "\n"; a list line in the labels' words.
void appendLevelLine(std::string& out, LineFormat format, LevelColumns columns,
                     const Component& component, std::optional<double> level,
                     ProductMark mark = ProductMark::None,
                     const LineLabels& labels = LineLabels::source());

// The levels of lines met in list order: one table look-up per pair without filters.
class LineLevels {
public:
    explicit LineLevels(const LevelModel& model);
    std::optional<double> of(const Component& component);

private:
    const LevelModel& model_;
    bool filtered_ = false;
    bool known_ = false;  // whether level_ is the pair's (harm1_, harm2_)
    std::int32_t harm1_ = 0, harm2_ = 0;
    std::optional<double> level_;
};

// The panel's export: the lines of the ranges with their levels, as writeLines writes
// them otherwise (the list's lines in the words the list shows), and as a file through the
// program's file writer.
WriteEnding writeLevelRanges(const CombinationSearch& search, const LevelModel& model,
                             const std::vector<IndexRange>& ranges, LineFormat format,
                             ByteSink& sink, const std::atomic<bool>* stop = nullptr,
                             const std::function<void(double)>& progress = {});
FileFailure saveLevelRanges(const CombinationSearch& search, const LevelModel& model,
                            const std::vector<IndexRange>& ranges, LineFormat format,
                            const QString& path, const std::atomic<bool>* stop = nullptr,
                            const std::function<void(double)>& progress = {});

// The command line's: the lines the criterion admits, from the `from`-th of them on, at most
// `limit`; with allProducts the products the search leaves out follow, each with its mark.
struct LevelLines {
    bool levels = true;
    bool allProducts = false;
    std::int64_t from = 0;
    std::optional<std::int64_t> limit;
};
WriteEnding writeLevelLines(const CombinationSearch& search, const PairLevels& levels,
                            const SpurCriterion& criterion, const LevelLines& what,
                            LineFormat format, ByteSink& sink);

}  // namespace volnoris::combination
