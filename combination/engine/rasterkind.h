#pragma once

// One kind of raster the analysis window draws (the spur map, the spur chart, ...): the
// frames it may show and the scales of its axes (of the search's own grid), the raster of
// a frame and what one cell holds, worded for its tool tip. Plain functions of the engine,
// so that the work off the user-interface thread touches no widget; a new kind of view
// implements this interface.

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "combination/engine/combinationsearch.h"
#include "combination/engine/leftoutsummary.h"
#include "combination/engine/levelmap.h"
#include "combination/engine/spurmap.h"
#include "combination/engine/stripraster.h"
#include "combination/engine/sweep.h"

namespace volnoris::combination {

// What a cell holds, as its tool tip says it, and the line a click on it selects.
struct CellReport {
    QString text;
    std::optional<std::int64_t> firstLine;
};

// "F1, МГц": an axis's name and its unit.
QString axisTitle(const QString& name);

class RasterKind {
public:
    virtual ~RasterKind() = default;

    // The whole range in at most columns x rows cells; none when there is nothing to draw.
    virtual std::optional<RasterFrame> fullFrame(const SearchGrid& grid, int columns,
                                                 int rows) const = 0;
    // The positions a view may reach along each axis.
    virtual PositionRange xLimits(const SearchGrid& grid) const = 0;
    virtual PositionRange yLimits(const SearchGrid& grid) const = 0;
    // The kHz of position 0 and per position along each axis.
    virtual Sweep xScale(const SearchGrid& grid) const = 0;
    virtual Sweep yScale(const SearchGrid& grid) const = 0;
    // What each axis shows: "F1", "F2", "Fвых".
    virtual QString xName() const = 0;
    virtual QString yName() const = 0;
    // The captions of the axes: the name and its unit.
    virtual QString xTitle() const { return axisTitle(xName()); }
    virtual QString yTitle() const { return axisTitle(yName()); }

    // The orders of order up to maxOrder (all when none). None when stopped or when the
    // frame does not fit the search.
    virtual std::optional<OrderRaster> compute(const CombinationSearch& search,
                                               const RasterFrame& frame,
                                               std::optional<int> maxOrder,
                                               const std::atomic<bool>* stop) const = 0;
    // The lowest order the kind draws below the listed ones (the windows' profile with the
    // left-out products); none when it draws the listed orders alone.
    virtual std::optional<int> lowestExtraOrder() const { return std::nullopt; }
    // Whether the kind draws more than the lines, paler: the chart draws every product
    // whose output falls in the view, the lines or not.
    virtual bool drawsProducts() const { return false; }
    // Per cell the lowest order of all it draws, lines or not. None when stopped or when
    // the frame does not fit, and for a kind that draws its lines alone.
    virtual std::optional<OrderRaster> computeProducts(const CombinationSearch& search,
                                                       const RasterFrame& frame,
                                                       std::optional<int> maxOrder,
                                                       const std::atomic<bool>* stop) const {
        Q_UNUSED(search);
        Q_UNUSED(frame);
        Q_UNUSED(maxOrder);
        Q_UNUSED(stop);
        return std::nullopt;
    }
    // A pair's strip over the raster's positions; none for a kind not drawn by strips.
    virtual StripOfPair stripsOf(const SearchGrid& grid) const {
        Q_UNUSED(grid);
        return {};
    }
    // The cell (column, row) of the frame. None when stopped or when the frame does not fit.
    virtual std::optional<CellReport> describe(const CombinationSearch& search,
                                               const RasterFrame& frame, int column, int row,
                                               std::optional<int> maxOrder,
                                               const std::atomic<bool>* stop) const = 0;

    // Whether the kind draws levels: the admitted pairs alone, by order or by level.
    virtual bool drawsLevels() const { return false; }
    // Whose cells its levels are, for a kind that draws them.
    virtual LevelView levelView() const { return LevelView::Map; }
    // The admitted pairs by order, lowest first, or by level, strongest first. None when
    // stopped, when the frame does not fit, and for a kind that does not draw levels.
    virtual std::optional<OrderRaster> computeAdmitted(const CombinationSearch& search,
                                                       const RasterFrame& frame,
                                                       const AdmittedPairs& pairs,
                                                       const std::atomic<bool>* stop) const;
    virtual std::optional<LevelRaster> computeByLevel(const CombinationSearch& search,
                                                      const RasterFrame& frame,
                                                      const AdmittedPairs& pairs,
                                                      const std::atomic<bool>* stop) const;
    // The cell as describe() words it, of the pairs that give it a level alone, each with
    // the level it gives the cell, as the raster has them; then the left-out rows drawn there
    // («Все продукты»), each with its level. With byLevel the cell's strongest level first.
    virtual std::optional<CellReport> describeAdmitted(const CombinationSearch& search,
                                                       const RasterFrame& frame, int column,
                                                       int row, const AdmittedPairs& pairs,
                                                       const std::vector<LeftOutSummary>& leftOut,
                                                       bool byLevel,
                                                       const std::atomic<bool>* stop) const;
};

// «Карта F1 × F2» and «Fвых(F1)».
const RasterKind& spurMapKind();
const RasterKind& spurChartKind();

// What a tool tip says of levels: the level a listed pair gives the cell (none: no level
// said; unknown: an empty level), and the cell's strongest first when `strongest` holds it.
struct CellLevels {
    std::function<std::optional<std::optional<double>>(const PairSpan&)> pairLevel;
    std::optional<std::optional<double>> strongest;
};

// "Комбинационных компонентов нет": a cell's tool tip with no pair.
QString noComponentsText();

// The tool tip of a cell spanning positions xs by ys of the two scales, holding `contents`:
// "F1: 850.2 … 850.4 МГц", the y span likewise, then a line per listed pair.
QString cellText(const QString& xName, const Sweep& xScale, PositionRange xs, const QString& yName,
                 const Sweep& yScale, PositionRange ys, const CellContents& contents,
                 const CellLevels& levels = {});

}  // namespace volnoris::combination
