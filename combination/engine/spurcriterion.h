#pragma once

// What counts as a spur for every view at once (summary, map, chart, windows, export and the
// command line): an order limit and a level threshold. And the levels of a search's pairs,
// exact over their lines: without filters a pair has one level; with filters each row of
// F1 splits into the stretches of F2 where both rejections are linear, and within one the
// level is monotone, so its extremes and its crossings of the threshold are found at their
// ends or by bisection, never by sampling.

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "combination/engine/combinationsearch.h"
#include "combination/engine/component.h"
#include "combination/engine/levelcells.h"
#include "combination/engine/linetext.h"
#include "combination/engine/linewriter.h"
#include "combination/engine/spurlevels.h"

namespace volnoris::combination {

struct SpurCriterion {
    std::optional<int> maxOrder;      // none: every listed order
    std::optional<double> threshold;  // dBc; none: every level
    bool admitsOrder(int order) const { return !maxOrder || order <= *maxOrder; }
    // An unknown level is never clean: it counts wherever a threshold applies.
    bool admitsLevel(std::optional<double> level) const {
        return !threshold || !level || *level >= *threshold;
    }
    friend bool operator==(const SpurCriterion&, const SpurCriterion&) = default;
};

// The level of a listed component as the views show it: one decimal of a dB.
double roundedLevel(double level);
// " | Уровень=-62 дБн" (a blank in the sign place when not negative, "—" when unknown), the
// end of a list line with levels, in UTF-8.
void appendLevelText(std::string& out, std::optional<double> level,
                     const LineLabels& labels = LineLabels::source());
// "Уровень=-62 дБн", as the ending writes it.
QString levelText(std::optional<double> level, const LineLabels& labels = LineLabels::source());
// ",-62.5": the CSV's level_dBc field, empty when unknown.
void appendLevelCsv(std::string& out, std::optional<double> level);
inline constexpr std::string_view kLevelCsvColumn = "level_dBc";

// A row of one pair's products: F1 = f1Start + j * f1Step, F2 = f2Start + j * f2Step (kHz),
// j in [first, last]. A row of the search holds F1; a setting of a tuned input holds it.
struct ProductRow {
    std::int32_t harm1 = 0, harm2 = 0;
    std::int64_t f1Start = 0, f1Step = 0;
    std::int64_t f2Start = 0, f2Step = 0;
    std::int64_t first = 0, last = -1;
    std::int64_t f1At(std::int64_t j) const { return f1Start + j * f1Step; }
    std::int64_t f2At(std::int64_t j) const { return f2Start + j * f2Step; }
    std::int64_t foutAt(std::int64_t j) const { return harm1 * f1At(j) + harm2 * f2At(j); }
    Component at(std::int64_t j) const;
};
// The j of the row where the level may change its slope, both ends included, ascending:
// between two of them the level is linear in j, so monotone.
void levelCuts(const LevelModel& model, const ProductRow& row, std::vector<std::int64_t>& cuts);
// The strongest level over the row, searched along the filters' pieces between its cuts. Unknown
// when the table has none; none for an empty row. `cuts` is room to work in.
std::optional<double> strongestLevel(const LevelModel& model, const ProductRow& row,
                                     std::vector<std::int64_t>& cuts);

// The levels of the pairs of one search under one model.
class PairLevels {
public:
    PairLevels(const CombinationSearch& search, const LevelModel& model);

    const CombinationSearch& search() const { return search_; }
    const LevelModel& model() const { return model_; }
    // The filters' pieces, for the views that bound levels per cell.
    const LevelCells& cells() const { return cells_; }
    // Whether a pair's lines all share its table level.
    bool filtered() const;

    std::optional<double> lineLevel(std::int32_t harm1, std::int32_t harm2, std::int64_t f1Index,
                                    std::int64_t f2Index) const;
    // The strongest level over the pair's lines (span.lines > 0); unknown when the table
    // has none for it.
    std::optional<double> worst(const PairSpan& span) const;
    // The pair's lines the criterion's threshold admits (its order is not looked at).
    std::int64_t admittedLines(const PairSpan& span, const SpurCriterion& criterion) const;
    // The admitted lines of the pair in list order, as runs [first, first + count) of its
    // ranks (0 is its first line); stops when visit returns false.
    bool forEachAdmittedRun(const PairSpan& span, const SpurCriterion& criterion,
                            const std::function<bool(std::int64_t, std::int64_t)>& visit) const;

private:
    // Calls visit(f1Index, first, last) for each row of the pair with lines, in loop order.
    template <typename Visit>
    bool forEachRow(const PairSpan& span, Visit&& visit) const;
    // The F2 indexes of row i in [first, last] where the level may change its slope, with
    // both ends, ascending, unique.
    ProductRow rowOf(const PairSpan& span, std::int64_t i, std::int64_t first,
                     std::int64_t last) const;
    void cutsOfRow(const PairSpan& span, std::int64_t i, std::int64_t first, std::int64_t last,
                   std::vector<std::int64_t>& cuts) const;
    // Admitted F2 indexes of row i in [first, last] as runs.
    template <typename Visit>
    bool forEachAdmittedInRow(const PairSpan& span, std::int64_t i, std::int64_t first,
                              std::int64_t last, double threshold, Visit&& visit) const;

    const CombinationSearch& search_;
    LevelModel model_;
    LevelCells cells_;
    mutable std::vector<std::int64_t> cuts_;
};

// The lines of the search the criterion admits, and the lowest order among them (the sum of
// the highest harmonics when none), as the panel's counters show them.
struct CriterionCount {
    std::int64_t lines = 0;
    std::int32_t lowestOrder = 0;
};
// levels may be null when no threshold applies. None when stopped.
std::optional<CriterionCount> countAdmitted(const CombinationSearch& search,
                                            const PairLevels* levels,
                                            const SpurCriterion& criterion,
                                            const std::atomic<bool>* stop = nullptr);

// The admitted lines as ranges of the list, in list order: what an export of them writes.
std::vector<IndexRange> admittedRanges(const CombinationSearch& search, const PairLevels& levels,
                                       const SpurCriterion& criterion);

// Calls visit(component, level) for each admitted line in list order until it returns false.
bool forEachAdmittedLine(const CombinationSearch& search, const PairLevels& levels,
                         const SpurCriterion& criterion,
                         const std::function<bool(const Component&, std::optional<double>)>& visit);

// «Все продукты»: what the search leaves out, each with its mark. The harmonics of one input
// alone (m = 0 or n = 0 of the mixer) and the order-2 products other than the wanted one; the
// negation of the wanted one is the image.
enum class ProductMark { None, SignalHarmonic, OscillatorHarmonic, Image };
// «гармоника сигнала», «гармоника гетеродина», «зеркальный»; empty for None.
QString productMarkText(ProductMark mark);
// The mark of a left-out pair, in the program's harmonics.
ProductMark productMark(const LevelModel& model, int harm1, int harm2);
// Whether the search leaves pair (harm1, harm2) out (never both zero).
inline bool isLeftOut(int harm1, int harm2) {
    return (harm1 == 0) != (harm2 == 0) ||
           (harm1 < 0 ? -harm1 : harm1) + (harm2 < 0 ? -harm2 : harm2) == 2;
}
// Whether «Все продукты» adds the pair: left out, and not the wanted product.
bool isAddedProduct(WantedProduct wanted, int harm1, int harm2);

// Calls visit(component, mark) for every left-out product in the band other than the wanted
// one, in the loop order of the search (Harm1, Harm2, F1, F2), until it returns false.
bool forEachLeftOutProduct(const SearchGrid& grid, const LevelModel& model,
                           const std::function<bool(const Component&, ProductMark)>& visit);
// The same by rows: the F2 indexes in band of one left-out pair at one F1, a stretch.
struct LeftOutRow {
    std::int32_t harm1 = 0, harm2 = 0;
    ProductMark mark = ProductMark::None;
    std::int64_t f1Index = 0;
    IndexRange f2;
    Component at(const SearchGrid& grid, std::int64_t f2Index) const;
};
bool forEachLeftOutRow(const SearchGrid& grid, const LevelModel& model,
                       const std::function<bool(const LeftOutRow&)>& visit);

}  // namespace volnoris::combination
