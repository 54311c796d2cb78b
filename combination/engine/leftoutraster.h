#pragma once

// «Все продукты» on the map and the chart: the products the search leaves out (the rows the
// summary adds, those the criterion admits) drawn over a view's raster, each pair's cells
// under its order or its level where nothing lower or stronger is drawn, and named in a
// cell's tool tip with its mark. A harmonic of one input alone is a band of whole columns
// or rows of positions; the other order-2 products are strips like the search's.

#include <QString>
#include <QStringList>
#include <atomic>
#include <optional>
#include <vector>

#include "combination/engine/leftoutsummary.h"
#include "combination/engine/levelmap.h"
#include "combination/engine/spurmap.h"
#include "combination/engine/stripraster.h"

namespace volnoris::combination {

// The rows of the order up to the criterion's and of a level at or above its threshold
// (an unknown one counts), in the order given.
std::vector<LeftOutSummary> admittedLeftOut(const std::vector<LeftOutSummary>& rows,
                                            const SpurCriterion& criterion);

// The lowest order among the rows; none when there are none.
std::optional<int> lowestLeftOutOrder(const std::vector<LeftOutSummary>& rows);

// Whether a strip holds a point of xs by ys, one with a coefficient 0 too: then it is a band
// of whole columns (b = 0) or rows (a = 0).
bool leftOutHoldsPoint(const Strip& strip, PositionRange xs, PositionRange ys);

// Each cell of the raster holding a point of a row's strip takes the row's order where it
// holds none or a higher one. Returns false when stopped.
bool addLeftOutOrders(OrderRaster& raster, const std::vector<LeftOutSummary>& rows,
                      const StripOfPair& stripOf, const std::atomic<bool>* stop = nullptr);
// The same by level: the rows' levels join the raster's, and a cell takes the strongest.
bool addLeftOutLevels(LevelRaster& raster, const std::vector<LeftOutSummary>& rows,
                      const StripOfPair& stripOf, const std::atomic<bool>* stop = nullptr);

// With filters a row's level varies along its lines: the level it gives a view's cell, from
// its own lines there as the search's pairs take theirs (levelmap.h states which); under the
// threshold only those at or above it count. A product of both inputs is a pair of the same
// model; a harmonic of one input alone takes the strongest over that input's values whose
// product is in the band. Without filters each row keeps its one level.
class LeftOutCellLevels {
public:
    // `pairs` gives the search, the model and the criterion; it must outlive this.
    LeftOutCellLevels(const AdmittedPairs& pairs, LevelView view, const RasterFrame& frame,
                      StripOfPair stripOf);

    const AdmittedPairs& pairs() const { return pairs_; }
    LevelView view() const { return view_; }
    const RasterFrame& frame() const { return frame_; }
    const StripOfPair& stripOf() const { return stripOf_; }
    // Whether a row's lines differ in level.
    bool varies() const { return pairs_.levelsVary(); }
    // The level the row gives cell (column, cellRow), unknown as +infinity; none when its
    // strip misses the cell or its lines there are all below the threshold.
    std::optional<double> levelIn(const LeftOutSummary& row, int column, int cellRow) const;

private:
    // A harmonic of one input alone: the strongest of its lines over that input's positions
    // (rising frequency) with Fout in `fout`; -infinity when there are none.
    double oneInputStrongest(const LeftOutSummary& row, PositionRange positions,
                             PositionRange fout) const;
    double oneInputLevel(const LeftOutSummary& row, PositionRange xs, PositionRange ys) const;

    const AdmittedPairs& pairs_;
    LevelView view_;
    RasterFrame frame_;
    StripOfPair stripOf_;
};

// addLeftOutLevels with each row's level per cell as `cells` gives it.
bool addLeftOutLevels(LevelRaster& raster, const std::vector<LeftOutSummary>& rows,
                      const LeftOutCellLevels& cells, const std::atomic<bool>* stop = nullptr);

// A line per row whose strip holds a point of xs by ys: "Гарм1= 0 | Гарм2= 2 | Порядок= 2 |
// гармоника гетеродина", then the level with levels.
QStringList leftOutCellLines(const std::vector<LeftOutSummary>& rows, const StripOfPair& stripOf,
                             PositionRange xs, PositionRange ys, bool withLevels);
// The strongest level among those rows, as the raster by level paints them (unknown: an empty
// level); none when no row's strip holds a point of xs by ys.
std::optional<std::optional<double>> leftOutStrongest(const std::vector<LeftOutSummary>& rows,
                                                      const StripOfPair& stripOf, PositionRange xs,
                                                      PositionRange ys);
// The same of the rows that give cell (column, row) a level, each with the level they give
// it, and their strongest.
QStringList leftOutCellLines(const std::vector<LeftOutSummary>& rows,
                             const LeftOutCellLevels& cells, int column, int row);
std::optional<std::optional<double>> leftOutStrongest(const std::vector<LeftOutSummary>& rows,
                                                      const LeftOutCellLevels& cells, int column,
                                                      int row);
// A cell's tool tip with those lines after the search's pairs.
QString withLeftOutLines(const QString& cellText, const QStringList& lines);

}  // namespace volnoris::combination
