/*
 * Draws the left-out products into an order raster or a level raster, and words them as text lines
 * for one cell. A product covers the cells its strip reaches, either as a band of whole columns or
 * rows or as a slanted strip. Cells hold codes: 0 for empty, otherwise an order, or a rank in a
 * list of levels sorted strongest first, so in both the lower code wins. Adding levels therefore
 * rebuilds that list and moves the cells already filled to their new ranks. Where levels vary over
 * the frame, LeftOutCellLevels works them out per cell and the strongest are gathered before codes
 * are given.
 */
#include "combination/engine/leftoutraster.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

#include "combination/engine/floorsum.h"
#include "combination/engine/piecelevels.h"
#include "combination/engine/rasterkind.h"
#include "common/core/numbertext.h"

namespace volnoris::combination {
namespace {

using i64 = std::int64_t;

// Unknown sorts as +infinity: the strongest.
constexpr double kUnknown = std::numeric_limits<double>::infinity();
// Code 0 marks an empty cell, so the levels have the codes 1 to 65535.
constexpr std::size_t kMostCodes = std::numeric_limits<std::uint16_t>::max();

// The flag guards no other data, so a relaxed load is enough; a null pointer means that the work
// cannot be stopped.
bool stopped(const std::atomic<bool>* stop) {
    return stop != nullptr && stop->load(std::memory_order_relaxed);
}

// Ranges that do not overlap give first > last, which is an empty range: {0, 3} and {5, 9} give
// {5, 3}.
PositionRange meet(PositionRange a, PositionRange b) {
    return {std::max(a.first, b.first), std::min(a.last, b.last)};
}

// A strip with a coefficient 0 as the positions it takes along each axis (the whole axis
// where its coefficient is 0); empty when it takes none.
std::pair<PositionRange, PositionRange> bandOf(const Strip& s, PositionRange xs, PositionRange ys) {
    // With both coefficients 0 the strip's value is 0 at every point, so it takes the whole frame
    // when 0 lies in [low, high] and nothing otherwise.
    if (s.a == 0 && s.b == 0) {
        return s.low <= 0 && 0 <= s.high ? std::pair{xs, ys} : std::pair{PositionRange{0, -1}, ys};
    }
    // With a = 3 and the bounds 4 to 11, x runs from ceil(4/3) = 2 to floor(11/3) = 3; with a = -3
    // the bounds swap and x runs from -3 to -2.
    if (s.b == 0) {
        return {meet(xs, multiplesWithin(s.a, s.low, s.high)), ys};
    }
    return {xs, meet(ys, multiplesWithin(s.b, s.low, s.high))};
}

// An empty cell takes any code and a filled one just a lower code, so the result does not depend
// on the order in which rows are drawn.
void lowerCell(OrderRaster& raster, int column, int row, int code) {
    const int held = raster.order(column, row);
    if (held == 0 || code < held) {
        raster.setOrder(column, row, code);
    }
}

using CodeOf = std::function<int(const LeftOutSummary&)>;

// Every cell holding a point of a row's strip lowered to the row's code.
bool lowerCells(OrderRaster& raster, const std::vector<LeftOutSummary>& rows,
                const StripOfPair& stripOf, const CodeOf& codeOf, const std::atomic<bool>* stop) {
    const RasterFrame& frame = raster.frame();
    std::vector<Strip> strips;
    for (const LeftOutSummary& row : rows) {
        Strip strip = stripOf(row.summary.span);
        // From here on the strip's order field carries the code, which may be the rank of a level;
        // the sort and the painter go by it.
        strip.order = codeOf(row);
        if (strip.a != 0 && strip.b != 0) {
            strips.push_back(strip);
            continue;
        }
        const auto [xs, ys] = bandOf(strip, frame.x.range(), frame.y.range());
        if (xs.empty() || ys.empty()) {
            continue;
        }
        // A band takes every position between its ends, so the cells of the first and the last
        // position bound a full rectangle.
        for (int c = frame.x.cellOf(xs.first); c <= frame.x.cellOf(xs.last); ++c) {
            for (int r = frame.y.cellOf(ys.first); r <= frame.y.cellOf(ys.last); ++r) {
                lowerCell(raster, c, r, strip.order);
            }
        }
    }
    if (strips.empty()) {
        return !stopped(stop);
    }
    // The strips through the painter, lowest code first as it takes them.
    std::stable_sort(strips.begin(), strips.end(),
                     [](const Strip& a, const Strip& b) { return a.order < b.order; });
    // Painted apart because the given raster already holds codes, in no order that fits the
    // painter's ascending one; the merge below then keeps the lower code of the two.
    OrderRaster painted(frame);
    // A stop here leaves the bands drawn in the given raster and the slanted strips out of it,
    // since the merge comes later.
    for (const Strip& strip : strips) {
        if (!painted.paint(strip, stop)) {
            return false;
        }
    }
    painted.finishPainting();
    for (int c = 0; c < frame.x.cells(); ++c) {
        for (int r = 0; r < frame.y.cells(); ++r) {
            if (const int code = painted.order(c, r); code != 0) {
                lowerCell(raster, c, r, code);
            }
        }
    }
    return true;
}

// Sorting with this puts the strongest first, an unknown level ahead of every finite one. Two
// unknown levels compare as equal, as a strict order needs.
bool stronger(const std::optional<double>& a, const std::optional<double>& b) {
    return a.value_or(kUnknown) > b.value_or(kUnknown);
}

// Undoes the infinity that stands for unknown while levels are compared. isinf takes either sign,
// so the -infinity meaning "no line" has to be filtered out before the call.
std::optional<double> knownOrNot(double level) {
    return std::isinf(level) ? std::nullopt : std::optional<double>(level);
}

// "Гарм1= 0 | Гарм2= 2 | Порядок= 2 | гармоника гетеродина", then the level when given one.
QString leftOutLine(const LeftOutSummary& row, std::optional<std::optional<double>> level) {
    const PairSpan& span = row.summary.span;
    QString what =
        row.mark != ProductMark::None
            ? productMarkText(row.mark)
            : QCoreApplication::translate("volnoris::LeftOutRaster", "продукт 2-го порядка");
    // The outer optional says whether a level is written at all, the inner one whether it is
    // known: an unknown level is still handed to levelText.
    if (level) {
        what += QStringLiteral(" | ") + levelText(*level, LineLabels::translated());
    }
    return QCoreApplication::translate("volnoris::RasterKind",
                                       "Гарм1=%1 | Гарм2=%2 | Порядок=%3 | %4")
        .arg(SignedNumberText(span.harm1), SignedNumberText(span.harm2),
             SignedNumberText(span.order), what);
}

// Exactly one harmonic is 0: (2, 0) and (0, -1) pass, (1, 1) and (0, 0) do not.
bool oneInput(const PairSpan& span) {
    return (span.harm1 == 0) != (span.harm2 == 0);
}

// The values of one input taken before the closed form by filter pieces.
constexpr std::int64_t kValuesScanned = 64;

}  // namespace

std::vector<LeftOutSummary> admittedLeftOut(const std::vector<LeftOutSummary>& rows,
                                            const SpurCriterion& criterion) {
    std::vector<LeftOutSummary> admitted;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(admitted),
                 [&criterion](const LeftOutSummary& row) {
                     // The level tested is the row's single one, not what the product reaches in
                     // some cell; the admitted rows keep their order.
                     return criterion.admitsOrder(row.summary.span.order) &&
                            criterion.admitsLevel(row.level);
                 });
    return admitted;
}

// value_or gives the first row its own order to compare with, so no start value is needed; without
// rows the result is nullopt.
std::optional<int> lowestLeftOutOrder(const std::vector<LeftOutSummary>& rows) {
    std::optional<int> lowest;
    for (const LeftOutSummary& row : rows) {
        lowest = std::min(lowest.value_or(row.summary.span.order), row.summary.span.order);
    }
    return lowest;
}

bool leftOutHoldsPoint(const Strip& strip, PositionRange xs, PositionRange ys) {
    if (strip.a != 0 && strip.b != 0) {
        return holdsPoint(strip, xs, ys);
    }
    // With a coefficient 0 the conditions on x and y are independent, so two ranges that are not
    // empty are enough for a common point.
    const auto [x, y] = bandOf(strip, xs, ys);
    return !x.empty() && !y.empty();
}

// An order serves as its own code, so a cell ends with the lowest among the order it held and
// those of the rows reaching it.
bool addLeftOutOrders(OrderRaster& raster, const std::vector<LeftOutSummary>& rows,
                      const StripOfPair& stripOf, const std::atomic<bool>* stop) {
    return lowerCells(
        raster, rows, stripOf, [](const LeftOutSummary& row) { return row.summary.span.order; },
        stop);
}

// For rows with one level each over the whole frame: merge both sets of levels, move the filled
// cells to the new ranks, then draw the rows by rank.
bool addLeftOutLevels(LevelRaster& raster, const std::vector<LeftOutSummary>& rows,
                      const StripOfPair& stripOf, const std::atomic<bool>* stop) {
    if (rows.empty()) {
        return true;
    }
    std::vector<std::optional<double>> merged = raster.levels;
    for (const LeftOutSummary& row : rows) {
        merged.push_back(row.level);
    }
    std::stable_sort(merged.begin(), merged.end(), stronger);
    // unique drops equal neighbours alone, so it relies on the sort just before.
    merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
    // Beyond the codes a cell holds, the weakest levels share the last one.
    const auto codeOf = [&merged](const std::optional<double>& level) {
        // Every level looked up was merged above, so the search lands on its own entry; the index
        // plus 1 keeps code 0 free for empty cells.
        const auto at = std::lower_bound(merged.begin(), merged.end(), level, stronger);
        return static_cast<int>(
            std::min<std::size_t>(static_cast<std::size_t>(at - merged.begin()) + 1, kMostCodes));
    };
    // Maps an old code to its new one, with 0 staying 0. Raster levels {-20, -50} and a row at -30
    // merge into {-20, -30, -50}, so recode is {0, 1, 3}; a cell of code 2 becomes 3, and the
    // row's code 2 then lowers it.
    std::vector<int> recode{0};
    for (const std::optional<double>& level : raster.levels) {
        recode.push_back(codeOf(level));
    }
    // This has to come before the rows are drawn: lowering compares codes, and two codes compare
    // rightly just when they are ranks in the same list.
    const RasterFrame& frame = raster.codes.frame();
    for (int c = 0; c < frame.x.cells(); ++c) {
        for (int r = 0; r < frame.y.cells(); ++r) {
            raster.codes.setOrder(c, r, recode[static_cast<std::size_t>(raster.codes.order(c, r))]);
        }
    }
    const bool complete = lowerCells(
        raster.codes, rows, stripOf,
        [&codeOf](const LeftOutSummary& row) { return codeOf(row.level); }, stop);
    // Done even after a stop, since the cells already carry ranks of the new list. The move has to
    // follow lowerCells, whose codeOf still searches merged.
    merged.resize(std::min(merged.size(), kMostCodes));
    raster.levels = std::move(merged);
    return complete;
}

QStringList leftOutCellLines(const std::vector<LeftOutSummary>& rows, const StripOfPair& stripOf,
                             PositionRange xs, PositionRange ys, bool withLevels) {
    QStringList lines;
    for (const LeftOutSummary& row : rows) {
        if (leftOutHoldsPoint(stripOf(row.summary.span), xs, ys)) {
            lines.append(leftOutLine(row, withLevels ? std::optional(row.level) : std::nullopt));
        }
    }
    return lines;
}

QStringList leftOutCellLines(const std::vector<LeftOutSummary>& rows,
                             const LeftOutCellLevels& cells, int column, int row) {
    QStringList lines;
    for (const LeftOutSummary& product : rows) {
        if (const std::optional<double> level = cells.levelIn(product, column, row)) {
            lines.append(leftOutLine(product, knownOrNot(*level)));
        }
    }
    return lines;
}

std::optional<std::optional<double>> leftOutStrongest(const std::vector<LeftOutSummary>& rows,
                                                      const LeftOutCellLevels& cells, int column,
                                                      int row) {
    std::optional<double> strongest;
    for (const LeftOutSummary& product : rows) {
        if (const std::optional<double> level = cells.levelIn(product, column, row)) {
            // Infinity stands for unknown here, so one product of unknown level makes the cell's
            // strongest unknown.
            strongest = std::max(*level, strongest.value_or(*level));
        }
    }
    // The outer nullopt means that no row has a level in the cell; a cell whose strongest level is
    // unknown returns a filled outer optional with an empty inner one.
    if (!strongest) {
        return std::nullopt;
    }
    return knownOrNot(*strongest);
}

std::optional<std::optional<double>> leftOutStrongest(const std::vector<LeftOutSummary>& rows,
                                                      const StripOfPair& stripOf, PositionRange xs,
                                                      PositionRange ys) {
    std::optional<std::optional<double>> strongest;
    for (const LeftOutSummary& row : rows) {
        // The first test looks at the outer optional, so a row of unknown level counts as found,
        // and nothing later replaces it. Between equal levels the earlier row stays.
        if (leftOutHoldsPoint(stripOf(row.summary.span), xs, ys) &&
            (!strongest || stronger(row.level, *strongest))) {
            strongest = row.level;
        }
    }
    return strongest;
}

LeftOutCellLevels::LeftOutCellLevels(const AdmittedPairs& pairs, LevelView view,
                                     const RasterFrame& frame, StripOfPair stripOf)
    : pairs_(pairs), view_(view), frame_(frame), stripOf_(std::move(stripOf)) {}

// The strongest level among the product's lines at the given positions of its own input whose
// output falls in fout. The result has three kinds: -infinity for no line, +infinity for unknown,
// otherwise the level.
double LeftOutCellLevels::oneInputStrongest(const LeftOutSummary& row, PositionRange positions,
                                            PositionRange fout) const {
    const SearchGrid& grid = pairs_.levels().search().grid();
    const LevelModel& model = pairs_.levels().model();
    const PairSpan& span = row.summary.span;
    const bool ofF1 = span.harm2 == 0;
    const Sweep sweep = ascending(ofF1 ? grid.f1() : grid.f2());
    const i64 h = ofF1 ? span.harm1 : span.harm2;
    fout = meet(fout, {grid.low(), grid.high()});
    // Solves fout.first <= h * (start + p * step) <= fout.last for p. With h = 2, start 100, step
    // 10 and fout 230 to 270, 20p lies in 30 to 70, so p is 2 or 3 and the outputs are 240 and
    // 260.
    positions = meet(
        meet(positions, {0, sweep.count - 1}),
        multiplesWithin(h * sweep.step, fout.first - h * sweep.start, fout.last - h * sweep.start));
    if (fout.empty() || positions.empty()) {
        return -kUnknown;
    }
    // Tested after the ranges, so that a product of unknown level still reports no line where none
    // falls.
    if (!row.level) {
        return kUnknown;  // the table holds none for it: every line unknown
    }
    // A line comes from one input alone, so the other input's frequency is given as 0.
    const auto levelAt = [&](i64 p) {
        const auto freq = static_cast<std::int32_t>(sweep.at(p));
        const Component line{h * freq,   ofF1 ? freq : 0, ofF1 ? 0 : freq,
                             span.harm1, span.harm2,      span.order};
        return componentLevel(model, line).value_or(kUnknown);
    };
    double strongest = -kUnknown;
    if (positions.size() <= kValuesScanned) {
        for (i64 p = positions.first; p <= positions.last; ++p) {
            strongest = std::max(strongest, levelAt(p));
        }
        return strongest;
    }
    // Beyond a few values, in closed form by the filters' pieces.
    const int m = mixerHarmonics(model.signal, span.harm1, span.harm2).m;
    const double table = tableLevel(model, span.harm1, span.harm2).value_or(kUnknown);
    // The input frequency and the output, h times it, are both linear in p. The start value is
    // still -infinity, as nothing was scanned.
    return strongestAlong(
        model, m, table, positions.first, positions.last, [&](i64 p) { return sweep.at(p); },
        [&](i64 p) { return h * sweep.at(p); }, strongest);
}

double LeftOutCellLevels::oneInputLevel(const LeftOutSummary& row, PositionRange xs,
                                        PositionRange ys) const {
    const SearchGrid& grid = pairs_.levels().search().grid();
    const PositionRange band{grid.low(), grid.high()};
    const bool ofF1 = row.summary.span.harm2 == 0;
    // In the map x holds F1 positions and y F2 positions, so the axis of the product's own input
    // picks the lines, and any output within the grid's band counts.
    if (view_ == LevelView::Map) {
        return oneInputStrongest(row, ofF1 ? xs : ys, band);
    }
    // The chart: the lines of the cell's F1 values with Fout in it, else those of its F1
    // values, else all the product's lines.
    const PositionRange values = ofF1 ? xs : PositionRange{0, grid.f2().count - 1};
    if (const double own = oneInputStrongest(row, values, ys); own > -kUnknown) {
        return own;
    }
    // A product of F2 has no values tied to the column, so it goes straight on to the row's own
    // level.
    if (ofF1) {
        if (const double column = oneInputStrongest(row, xs, band); column > -kUnknown) {
            return column;
        }
    }
    return row.level.value_or(kUnknown);
}

// nullopt when the product has nothing to show in the cell. An unknown level comes back as
// +infinity, which callers can compare directly and turn back with knownOrNot.
std::optional<double> LeftOutCellLevels::levelIn(const LeftOutSummary& row, int column,
                                                 int cellRow) const {
    const PositionRange xs = frame_.x.positionsOf(column);
    const PositionRange ys = frame_.y.positionsOf(cellRow);
    const PairSpan& span = row.summary.span;
    if (!leftOutHoldsPoint(stripOf_(span), xs, ys)) {
        return std::nullopt;
    }
    if (!varies()) {
        return row.level.value_or(kUnknown);
    }
    if (!oneInput(span)) {
        const SearchGrid& grid = pairs_.levels().search().grid();
        // The outer optional tells whether the pair has a level in the cell, the inner one whether
        // it is known; they become nullopt and +infinity.
        const std::optional<std::optional<double>> level = pairLevelIn(
            grid, view_, frame_, pairs_, pairs_.pairOf(span, row.level), stripOf_, column, cellRow);
        return level ? std::optional<double>(level->value_or(kUnknown)) : std::nullopt;
    }
    const double level = oneInputLevel(row, xs, ys);
    // The comparison is strict, so the -infinity of a cell without lines is dropped whatever the
    // floor is, while an unknown level passes any finite floor.
    return level > pairs_.floor() ? std::optional<double>(level) : std::nullopt;
}

// Gathers levels per cell as numbers first and gives codes last. When levels vary, the raster is
// written after the final look at the stop flag, so a stopped call leaves it as it was.
bool addLeftOutLevels(LevelRaster& raster, const std::vector<LeftOutSummary>& rows,
                      const LeftOutCellLevels& cells, const std::atomic<bool>* stop) {
    if (!cells.varies()) {
        return addLeftOutLevels(raster, rows, cells.stripOf(), stop);
    }
    if (rows.empty()) {
        return true;
    }
    const RasterFrame& frame = raster.codes.frame();
    const auto count = static_cast<std::size_t>(frame.y.cells());
    const auto indexOf = [count](int c, int r) {
        return static_cast<std::size_t>(c) * count + static_cast<std::size_t>(r);
    };
    // Per cell the strongest of the rows' levels: -infinity for none.
    std::vector<double> strongest(static_cast<std::size_t>(frame.x.cells()) * count, -kUnknown);
    const auto held = [&raster](int c, int r) {
        return raster.holdsPair(c, r) ? raster.level(c, r).value_or(kUnknown) : -kUnknown;
    };
    // A further level changes the cell just when it exceeds this, the stronger of the raster's
    // level and what earlier rows raised.
    const auto above = [&](int c, int r) { return std::max(held(c, r), strongest[indexOf(c, r)]); };
    const auto raise = [&](int c, int r, double level) {
        double& left = strongest[indexOf(c, r)];
        left = std::max(left, level);
    };
    const SearchGrid& grid = cells.pairs().levels().search().grid();
    for (const LeftOutSummary& row : rows) {
        if (stopped(stop)) {
            return false;
        }
        const PairSpan& span = row.summary.span;
        const Strip strip = cells.stripOf()(span);
        if (!oneInput(span)) {
            const bool finished = visitPairCellLevels(grid, cells.view(), frame, cells.pairs(),
                                                      cells.pairs().pairOf(span, row.level),
                                                      cells.stripOf(), above, raise, stop);
            if (!finished) {
                return false;
            }
            continue;
        }
        // A slanted strip of a single input: its level can differ from cell to cell, so it is
        // worked out at each cell reached.
        if (strip.a != 0 && strip.b != 0) {
            const bool finished = visitReachedCells(
                frame, strip, stop, [&](int c, int r, PositionRange, PositionRange) {
                    if (const std::optional<double> level = cells.levelIn(row, c, r)) {
                        raise(c, r, *level);
                    }
                });
            if (!finished) {
                return false;
            }
            continue;
        }
        // A band of whole columns or rows: its level per column or per row alone.
        const auto [xs, ys] = bandOf(strip, frame.x.range(), frame.y.range());
        if (xs.empty() || ys.empty()) {
            continue;
        }
        const int c0 = frame.x.cellOf(xs.first), c1 = frame.x.cellOf(xs.last);
        const int r0 = frame.y.cellOf(ys.first), r1 = frame.y.cellOf(ys.last);
        // With b = 0 the strip limits x alone and fills whole columns; otherwise a is 0 and it
        // fills whole rows.
        const bool byColumn = strip.b == 0;
        for (int k = byColumn ? c0 : r0; k <= (byColumn ? c1 : r1); ++k) {
            // One cell answers for its whole column or row: a band of 3 columns and 200 rows asks
            // for 3 levels, not 600, and the loop below spreads them.
            const std::optional<double> level =
                byColumn ? cells.levelIn(row, k, r0) : cells.levelIn(row, c0, k);
            if (!level) {
                continue;
            }
            for (int j = byColumn ? r0 : c0; j <= (byColumn ? r1 : c1); ++j) {
                byColumn ? raise(k, j, *level) : raise(j, k, *level);
            }
        }
    }
    if (stopped(stop)) {
        return false;
    }
    // The codes: the raster's levels and those of the rows where they are the strongest.
    std::vector<double> met;
    for (const std::optional<double>& level : raster.levels) {
        met.push_back(level.value_or(kUnknown));
    }
    for (int c = 0; c < frame.x.cells(); ++c) {
        for (int r = 0; r < frame.y.cells(); ++r) {
            // A row's level gets an entry just where it beats what the raster holds, so levels
            // that show in no cell use up no codes.
            if (const double left = strongest[indexOf(c, r)]; left > held(c, r)) {
                met.push_back(left);
            }
        }
    }
    std::sort(met.begin(), met.end(), std::greater<>());
    met.erase(std::unique(met.begin(), met.end()), met.end());
    // Beyond the codes a cell holds, the weakest levels share the last one.
    met.resize(std::min(met.size(), kMostCodes));
    const auto codeOf = [&met](double level) { return levelCode(met, level); };
    // Old codes count from 1, so entry i of raster.levels lands at index i + 1, and the leading 0
    // keeps empty cells empty.
    std::vector<int> recode{0};
    for (const std::optional<double>& level : raster.levels) {
        recode.push_back(codeOf(level.value_or(kUnknown)));
    }
    for (int c = 0; c < frame.x.cells(); ++c) {
        for (int r = 0; r < frame.y.cells(); ++r) {
            const double left = strongest[indexOf(c, r)];
            // held reads the cell's old code and the old levels, so the comparison has to precede
            // this write, and raster.levels may be replaced after the loop but not before. On a
            // tie the cell keeps its level under the new code.
            raster.codes.setOrder(c, r,
                                  left > held(c, r)
                                      ? codeOf(left)
                                      : recode[static_cast<std::size_t>(raster.codes.order(c, r))]);
        }
    }
    raster.levels.clear();
    for (const double level : met) {
        raster.levels.push_back(knownOrNot(level));
    }
    return true;
}

QString withLeftOutLines(const QString& cellText, const QStringList& lines) {
    if (lines.isEmpty()) {
        return cellText;
    }
    // The text saying that there are no components no longer holds once there are lines to add, so
    // it is removed wherever it stands as a whole line.
    QStringList all = cellText.split(u'\n');
    all.removeAll(noComponentsText());
    return (all + lines).join(u'\n');
}

}  // namespace volnoris::combination
