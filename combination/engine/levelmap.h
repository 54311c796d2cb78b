#pragma once

// The map and the chart by level, and under a level threshold: per cell the strongest level
// among the lines there that the criterion admits; unknown (the table holds none) is the
// strongest of all, never clean. Without filters a pair has one level: the pairs are painted
// strongest first, each under a code of its level, through the same exact strips as the
// views by order. With filters a pair's level varies along its lines: each cell its strip
// reaches takes the strongest of the pair's own lines in it, found in closed form per piece
// of the filters (or, in a chart's column whose lines in the band are few, line by line),
// and a cell already at a pair's strongest level is final.
//
// Which lines of a pair give a cell its level:
// - the map's cell (F1 by F2 positions): the pair's lines in it;
// - the chart's cell (F1 positions by Fout kHz), reached by the pair's band: the pair's
//   lines of the cell's F1 values with Fout in the cell; where the band holds none of them
//   (beyond the output band, or between two lines), the pair's lines of the cell's F1
//   values, any Fout; where there are none either, all the pair's lines.
// Under a threshold only those at or above it count; when the lines that give the cell its
// level are all below it, the pair leaves the cell clean.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "combination/engine/levelcells.h"
#include "combination/engine/spurcriterion.h"
#include "combination/engine/spurmap.h"
#include "combination/engine/stripraster.h"

namespace volnoris::combination {

// The pairs with lines the criterion admits (order and level), each with its strongest
// level: worked out once for a view, looked up by its cells.
class AdmittedPairs {
public:
    struct Pair {
        PairSpan span;
        std::optional<double> level;  // unknown: none
        std::optional<double> table;  // its table level, as tableLevel gives it
    };

    // A pair of the search as the queries below take it, one of these or not.
    Pair pairOf(const PairSpan& span, std::optional<double> level) const;

    // None when stopped.
    static std::optional<AdmittedPairs> of(const CombinationSearch& search,
                                           const PairLevels& levels, const SpurCriterion& criterion,
                                           const std::atomic<bool>* stop = nullptr);

    const SpurCriterion& criterion() const { return criterion_; }
    // Whether a pair's lines differ in level (with filters): a cell then takes its own lines'.
    bool levelsVary() const;
    // Whether this pair's own lines differ in level, found in closed form: else one level is
    // all of its lines'.
    bool linesVary(const Pair& pair) const;
    // The pair's lines of F1 positions f1 and F2 positions f2 (rising frequency) with Fout in
    // `fout`, as LevelCells::strongestWithin tells them; +infinity when unknown. A pair of
    // one level is taken to have lines there.
    LevelCells::Within strongestIn(const Pair& pair, PositionRange f1, PositionRange f2,
                                   PositionRange fout, double floor, bool knowLines) const;
    // An upper bound of those lines' levels, as LevelCells::boundWithin gives it; none when
    // the pair has no line there.
    std::optional<double> boundIn(const Pair& pair, PositionRange f1, PositionRange f2,
                                  PositionRange fout) const;
    // The pair's lines of F1 positions f1 and F2 positions f2 that the threshold admits (all
    // of them without one); unknown levels count as admitted.
    std::int64_t admittedIn(const Pair& pair, PositionRange f1, PositionRange f2) const;
    // The lowest level a line of the criterion may have: just below its threshold.
    double floor() const;
    // Strongest first, unknown first of all; pairs of one level in list order.
    const std::vector<Pair>& byStrength() const { return pairs_; }
    // The pair when admitted; nullptr otherwise.
    const Pair* find(std::int32_t harm1, std::int32_t harm2) const;
    // The levels the pairs were admitted by: the search and the model.
    const PairLevels& levels() const { return *levels_; }

private:
    SpurCriterion criterion_;
    std::shared_ptr<const PairLevels> levels_;
    std::vector<Pair> pairs_;
    std::vector<std::size_t> byHarmonics_;  // indexes of pairs_ sorted by (harm1, harm2)
};

struct LevelRaster {
    OrderRaster codes;                          // 0: no pair; k >= 1: levels[k - 1]
    std::vector<std::optional<double>> levels;  // strongest first; unknown first of all
    bool holdsPair(int column, int row) const { return codes.order(column, row) != 0; }
    // The cell's strongest level; none when unknown or when the cell holds no pair.
    std::optional<double> level(int column, int row) const {
        const int code = codes.order(column, row);
        return code == 0 ? std::nullopt : levels[static_cast<std::size_t>(code - 1)];
    }
};

// The code of a level among the levels of a raster, strongest first (unknown as +infinity):
// the first not stronger than it, the last at worst; codes count from 1.
int levelCode(const std::vector<double>& strongestFirst, double level);

// Whose cells a raster holds: the map's (F1 by F2) or the chart's (F1 by Fout).
enum class LevelView { Map, Chart };

// The admitted pairs' strips painted strongest first. None when stopped.
std::optional<LevelRaster> paintStripsByLevel(const SearchGrid& grid, LevelView view,
                                              const RasterFrame& frame, const AdmittedPairs& pairs,
                                              const StripOfPair& stripOf,
                                              const std::atomic<bool>* stop = nullptr);
// The admitted pairs' strips painted by order, lowest first. None when stopped.
std::optional<OrderRaster> paintAdmittedStrips(const CombinationSearch& search, LevelView view,
                                               const RasterFrame& frame, const AdmittedPairs& pairs,
                                               const StripOfPair& stripOf,
                                               const std::atomic<bool>* stop = nullptr);
// The strip of an admitted pair, one that holds no point for any other.
StripOfPair admittedStrips(const AdmittedPairs& pairs, const StripOfPair& stripOf);

// The cell's strongest level, as the raster by level paints it (unknown: an empty level);
// none when no admitted pair gives the cell one.
std::optional<std::optional<double>> cellStrongest(const SearchGrid& grid, LevelView view,
                                                   const RasterFrame& frame,
                                                   const AdmittedPairs& pairs,
                                                   const StripOfPair& stripOf, int column, int row);

// The level one admitted pair gives the cell, by the same lines (unknown: an empty level);
// none when its strip misses the cell or those lines are all below the threshold.
std::optional<std::optional<double>> pairLevelIn(const SearchGrid& grid, LevelView view,
                                                 const RasterFrame& frame,
                                                 const AdmittedPairs& pairs,
                                                 const AdmittedPairs::Pair& pair,
                                                 const StripOfPair& stripOf, int column, int row);
// Each cell of the view that `pair` gives a level by its own lines, as pairLevelIn, a pair
// of the same model beside the search's (a product the search leaves out): visit(column, row,
// level) with unknown as +infinity, for the cells where `above(column, row)` (a level already
// there) is below its strongest. Returns false when stopped.
bool visitPairCellLevels(const SearchGrid& grid, LevelView view, const RasterFrame& frame,
                         const AdmittedPairs& pairs, const AdmittedPairs::Pair& pair,
                         const StripOfPair& stripOf, const std::function<double(int, int)>& above,
                         const std::function<void(int, int, double)>& visit,
                         const std::atomic<bool>* stop = nullptr);
// The strip of an admitted pair that gives the cell (column, row) a level; one that holds no
// point for any other pair. It refers to its arguments: use it while they live.
StripOfPair cellAdmittedStrips(const SearchGrid& grid, LevelView view, const RasterFrame& frame,
                               const AdmittedPairs& pairs, const StripOfPair& stripOf, int column,
                               int row);

// The map by level. None when stopped or when the frame does not fit the sweeps.
std::optional<LevelRaster> computeLevelMap(const CombinationSearch& search,
                                           const RasterFrame& frame, const PairLevels& levels,
                                           const SpurCriterion& criterion,
                                           const std::atomic<bool>* stop = nullptr);
// The chart by level: each pair's band under its strongest level. None when stopped or when
// the frame does not fit.
std::optional<LevelRaster> computeLevelChart(const CombinationSearch& search,
                                             const RasterFrame& frame, const PairLevels& levels,
                                             const SpurCriterion& criterion,
                                             const std::atomic<bool>* stop = nullptr);

}  // namespace volnoris::combination
