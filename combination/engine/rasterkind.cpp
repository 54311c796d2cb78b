/*
 * Gives the map and the chart one interface for axes, painting and the text of a cell.
 * PairStripKind holds the shared paths and asks its subclass for the strips, the level view, the
 * frame check and the lists of pairs. Painting admitted pairs checks the frame and hands those
 * strips to a painter; describing a cell collects its pairs, adds counts and levels where asked,
 * and ends in cellText(). An empty optional means no answer and is passed up at once. The kinds
 * hold no data of their own and are shared through spurMapKind() and spurChartKind().
 */
#include "combination/engine/rasterkind.h"

#include <QCoreApplication>
#include <QStringList>

#include "combination/engine/leftoutraster.h"
#include "combination/engine/spurchart.h"
#include "common/core/numbertext.h"

namespace volnoris::combination {
namespace {

using i64 = std::int64_t;

constexpr std::size_t kPairsListed = 12;  // pairs a tool tip names; the rest are counted

// Fout positions are whole kHz; the chart reaches as far as a raster axis spans.
constexpr i64 kChartReach = RasterAxis::kMaxPositions / 2;

QString megaHertz(double kHz) {
    return NumberText(kHz / 1000.0);
}

// "850.2 … 850.4 МГц", or one value.
QString spanText(const Sweep& scale, PositionRange positions) {
    // Both factors become double before the multiplication, so a far position cannot overflow an
    // integer. Start 850000, step 100 and position 2 give 850200 kHz, which megaHertz() words as
    // 850.2.
    const auto kHz = [&scale](i64 position) {
        return static_cast<double>(scale.start) +
               static_cast<double>(position) * static_cast<double>(scale.step);
    };
    const QString first = megaHertz(kHz(positions.first));
    // The positions are compared, not their texts, so a cell one position wide shows a single
    // value.
    if (positions.first == positions.last) {
        return QCoreApplication::translate("volnoris::RasterKind", "%1 МГц").arg(first);
    }
    return QCoreApplication::translate("volnoris::RasterKind", "%1 … %2 МГц")
        .arg(first, megaHertz(kHz(positions.last)));
}

// Of two cells' strongest levels the stronger; unknown is the strongest of all.
std::optional<std::optional<double>> strongerOf(const std::optional<std::optional<double>>& a,
                                                const std::optional<std::optional<double>>& b) {
    // The outer optional tells whether there is a level to speak of, the inner one whether it is
    // known. If one side is empty the other is returned as it is, and two empty sides give empty.
    if (!a || !b) {
        return a ? a : b;
    }
    // Both sides have a level here. An unknown one might exceed any number, so it wins: unknown
    // with -40 stays unknown, while -60 with -40 gives -40.
    if (!*a || !*b) {
        return std::optional<double>();
    }
    return std::optional<double>(std::max(**a, **b));
}

// What the map and the chart share: F1 across in frequency order, the orders of the
// harmonic pairs' strips, and a cell worded from the pairs that cross it.
class PairStripKind : public RasterKind {
public:
    // Both ends are inclusive, so a sweep of 5 values has the positions 0 to 4.
    PositionRange xLimits(const SearchGrid& grid) const override {
        return {0, grid.f1().count - 1};
    }
    // Positions count upward in frequency, which need not be the order the sweep runs in. Code
    // that needs the sweep's own indexes has to go through loopIndexes() first.
    Sweep xScale(const SearchGrid& grid) const override { return ascending(grid.f1()); }
    QString xName() const override { return QStringLiteral("F1"); }

    std::optional<CellReport> describe(const CombinationSearch& search, const RasterFrame& frame,
                                       int column, int row, std::optional<int> maxOrder,
                                       const std::atomic<bool>* stop) const override {
        // The subclass decides what lies in the cell, and its empty answer ends the call before
        // any text is built. No levels are handed to cellText() here, unlike in
        // describeAdmitted().
        const std::optional<CellContents> contents =
            pairsOf(search, frame, column, row, maxOrder, kPairsListed, stop);
        if (!contents) {
            return std::nullopt;
        }
        const SearchGrid& grid = search.grid();
        return CellReport{cellText(xName(), xScale(grid), frame.x.positionsOf(column), yName(),
                                   yScale(grid), frame.y.positionsOf(row), *contents),
                          contents->firstLine};
    }

    bool drawsLevels() const override { return true; }
    std::optional<OrderRaster> computeAdmitted(const CombinationSearch& search,
                                               const RasterFrame& frame, const AdmittedPairs& pairs,
                                               const std::atomic<bool>* stop) const override {
        // The check comes before any strip is computed, so a frame that does not fit the grid
        // yields no raster at all. The other paths over admitted pairs start with the same check.
        if (!fits(search.grid(), frame)) {
            return std::nullopt;
        }
        // The strips and the level view are what set the map apart from the chart here; the
        // painter is the same for both. Both come from virtual calls, so a new subclass gets this
        // painting by supplying them.
        return paintAdmittedStrips(search, levelView(), frame, pairs, stripsOf(search.grid()),
                                   stop);
    }
    std::optional<LevelRaster> computeByLevel(const CombinationSearch& search,
                                              const RasterFrame& frame, const AdmittedPairs& pairs,
                                              const std::atomic<bool>* stop) const override {
        if (!fits(search.grid(), frame)) {
            return std::nullopt;
        }
        return paintStripsByLevel(search.grid(), levelView(), frame, pairs, stripsOf(search.grid()),
                                  stop);
    }
    // Builds the text in three steps: the pairs admitted in this cell, then their levels, then the
    // lines of the left-out summaries. Every step uses the same frame, strips and level view as
    // the painting methods above, which keeps the text in agreement with the raster.
    std::optional<CellReport> describeAdmitted(const CombinationSearch& search,
                                               const RasterFrame& frame, int column, int row,
                                               const AdmittedPairs& pairs,
                                               const std::vector<LeftOutSummary>& leftOut,
                                               bool byLevel,
                                               const std::atomic<bool>* stop) const override {
        const SearchGrid& grid = search.grid();
        if (!fits(grid, frame)) {
            return std::nullopt;
        }
        const PositionRange xs = frame.x.positionsOf(column);
        const PositionRange ys = frame.y.positionsOf(row);
        // The strips refer to the grid inside `search` and do not own it, so they must not be kept
        // beyond the life of the search. The calls below share this one object.
        const StripOfPair strips = stripsOf(grid);
        // The list is built from strips made for this one cell, while `strips` itself stays in use
        // for the levels further down. The order limit comes from the criterion of the admitted
        // pairs, not from a separate argument as in describe().
        std::optional<CellContents> contents = admittedPairsOf(
            search, frame, column, row,
            cellAdmittedStrips(grid, levelView(), frame, pairs, strips, column, row),
            pairs.criterion().maxOrder, kPairsListed, stop);
        if (!contents) {
            return std::nullopt;
        }
        if (pairs.criterion().threshold) {
            // Under a threshold a pair's count is of its admitted lines there alone.
            for (CellPair& listed : contents->pairs) {
                // A pair that find() does not know keeps the count it came with. One marked as
                // outside the band is skipped too, since its text names no count.
                const AdmittedPairs::Pair* pair = pairs.find(listed.span.harm1, listed.span.harm2);
                if (listed.inBand && pair != nullptr) {
                    listed.lines = pairs.admittedIn(*pair, xs, countedF2(grid, ys));
                }
            }
        }
        const LeftOutCellLevels leftOutLevels(pairs, levelView(), frame, strips);
        CellLevels levels;
        // Each pair's level of its own lines that give the cell one, as the raster has it.
        levels.pairLevel = [&](const PairSpan& span) -> std::optional<std::optional<double>> {
            const AdmittedPairs::Pair* pair = pairs.find(span.harm1, span.harm2);
            if (pair == nullptr) {
                // The outer empty value makes cellText() leave the level out of the pair's line.
                // An unknown level is the inner empty value instead and does get worded.
                return std::nullopt;
            }
            return pairLevelIn(grid, levelView(), frame, pairs, *pair, strips, column, row);
        };
        // Without this step `strongest` stays unset and the text has no level line, though the
        // pairs still show their own levels. Left-out lines take part in the comparison, so a cell
        // can owe its level to a line that is not in the list of pairs.
        if (byLevel) {
            // The cell's own lines' strongest, as the raster paints it, not the pairs'.
            levels.strongest =
                strongerOf(cellStrongest(grid, levelView(), frame, pairs, strips, column, row),
                           leftOutStrongest(leftOut, leftOutLevels, column, row));
        }
        const QString text =
            cellText(xName(), xScale(grid), xs, yName(), yScale(grid), ys, *contents, levels);
        // The left-out lines are added to the finished text. They change neither the pair count
        // nor `firstLine`, which stays that of the admitted pairs.
        return CellReport{
            withLeftOutLines(text, leftOutCellLines(leftOut, leftOutLevels, column, row)),
            contents->firstLine};
    }

protected:
    virtual std::optional<CellContents> pairsOf(const CombinationSearch& search,
                                                const RasterFrame& frame, int column, int row,
                                                std::optional<int> maxOrder, std::size_t listAtMost,
                                                const std::atomic<bool>* stop) const = 0;
    // The same of the pairs whose strips `admitted` gives.
    virtual std::optional<CellContents> admittedPairsOf(const CombinationSearch& search,
                                                        const RasterFrame& frame, int column,
                                                        int row, const StripOfPair& admitted,
                                                        std::optional<int> maxOrder,
                                                        std::size_t listAtMost,
                                                        const std::atomic<bool>* stop) const = 0;
    // Whether a frame fits the search.
    virtual bool fits(const SearchGrid& grid, const RasterFrame& frame) const = 0;
    // The F2 positions of the lines a cell of y positions ys counts.
    virtual PositionRange countedF2(const SearchGrid& grid, PositionRange ys) const = 0;
};

class SpurMapKind final : public PairStripKind {
public:
    std::optional<RasterFrame> fullFrame(const SearchGrid& grid, int columns,
                                         int rows) const override {
        return fullMapFrame(grid, columns, rows);
    }
    PositionRange yLimits(const SearchGrid& grid) const override {
        return {0, grid.f2().count - 1};
    }
    Sweep yScale(const SearchGrid& grid) const override { return ascending(grid.f2()); }
    QString yName() const override { return QStringLiteral("F2"); }
    std::optional<OrderRaster> compute(const CombinationSearch& search, const RasterFrame& frame,
                                       std::optional<int> maxOrder,
                                       const std::atomic<bool>* stop) const override {
        return computeSpurMap(search, frame, maxOrder, stop);
    }

protected:
    std::optional<CellContents> pairsOf(const CombinationSearch& search, const RasterFrame& frame,
                                        int column, int row, std::optional<int> maxOrder,
                                        std::size_t listAtMost,
                                        const std::atomic<bool>* stop) const override {
        return describeMapCell(search, frame, column, row, maxOrder, listAtMost, stop);
    }
    std::optional<CellContents> admittedPairsOf(const CombinationSearch& search,
                                                const RasterFrame& frame, int column, int row,
                                                const StripOfPair& admitted,
                                                std::optional<int> maxOrder, std::size_t listAtMost,
                                                const std::atomic<bool>* stop) const override {
        // Both axes of the map are sweep positions, so the cell narrows F1 and F2 alike. The
        // positions go in as they are to meet the strips, and once more as sweep indexes to pick
        // the lines.
        const SearchGrid& grid = search.grid();
        const PositionRange xs = frame.x.positionsOf(column);
        const PositionRange ys = frame.y.positionsOf(row);
        return describeCrossingPairs(search, admitted, xs, ys, loopIndexes(grid.f1(), xs),
                                     loopIndexes(grid.f2(), ys), maxOrder, listAtMost, true, stop);
    }
    StripOfPair stripsOf(const SearchGrid& grid) const override {
        // The grid is captured by reference, so the returned function is valid only as long as the
        // grid is. The chart's stripsOf() has the same limit.
        return [&grid](const PairSpan& span) { return mapStrip(grid, span); };
    }
    bool fits(const SearchGrid& grid, const RasterFrame& frame) const override {
        return fitsMap(grid, frame);
    }
    // A map row is itself a range of F2 positions, so it passes unchanged; the chart has to widen
    // it to the whole sweep.
    PositionRange countedF2(const SearchGrid&, PositionRange ys) const override { return ys; }
    LevelView levelView() const override { return LevelView::Map; }
};

class SpurChartKind final : public PairStripKind {
public:
    std::optional<RasterFrame> fullFrame(const SearchGrid& grid, int columns,
                                         int rows) const override {
        return fullChartFrame(grid, columns, rows);
    }
    PositionRange yLimits(const SearchGrid&) const override {
        // The last position is one short of the reach because both ends count. A reach of 50 gives
        // -50 to 49, which is 100 positions and not 101.
        return {-kChartReach, kChartReach - 1};
    }
    // Start 0 and step 1 make a position its own value in kHz, so position 850200 reads as 850.2
    // MHz. The count stays 0, as the limits come from yLimits() and spanText() does not read it.
    Sweep yScale(const SearchGrid&) const override { return {0, 1, 0}; }
    QString yName() const override {
        return QCoreApplication::translate("volnoris::RasterKind", "Fвых");
    }
    std::optional<OrderRaster> compute(const CombinationSearch& search, const RasterFrame& frame,
                                       std::optional<int> maxOrder,
                                       const std::atomic<bool>* stop) const override {
        return computeSpurChart(search, frame, maxOrder, stop);
    }
    bool drawsProducts() const override { return true; }
    std::optional<OrderRaster> computeProducts(const CombinationSearch& search,
                                               const RasterFrame& frame,
                                               std::optional<int> maxOrder,
                                               const std::atomic<bool>* stop) const override {
        return computeProductChart(search.grid(), frame, maxOrder, stop);
    }

protected:
    // The pairs with lines first, then those without.
    std::optional<CellContents> pairsOf(const CombinationSearch& search, const RasterFrame& frame,
                                        int column, int row, std::optional<int> maxOrder,
                                        std::size_t listAtMost,
                                        const std::atomic<bool>* stop) const override {
        // The pairs with lines are described first, as an argument, because withProducts() needs
        // to know how many places of the list they have used. If that description is empty,
        // withProducts() passes the emptiness on.
        return withProducts(
            search, frame, column, row, maxOrder, listAtMost,
            describeChartCell(search, frame, column, row, maxOrder, listAtMost, stop), stop);
    }
    std::optional<CellContents> admittedPairsOf(const CombinationSearch& search,
                                                const RasterFrame& frame, int column, int row,
                                                const StripOfPair& admitted,
                                                std::optional<int> maxOrder, std::size_t listAtMost,
                                                const std::atomic<bool>* stop) const override {
        const SearchGrid& grid = search.grid();
        const PositionRange xs = frame.x.positionsOf(column);
        // The chart's cell spans outputs, not F2 values: every F2 of the sweep may lie in it.
        return withProducts(
            search, frame, column, row, maxOrder, listAtMost,
            describeCrossingPairs(search, admitted, xs, frame.y.positionsOf(row),
                                  loopIndexes(grid.f1(), xs), {0, grid.f2().count - 1}, maxOrder,
                                  listAtMost, false, stop),
            stop);
    }
    StripOfPair stripsOf(const SearchGrid& grid) const override {
        return [&grid](const PairSpan& span) { return chartPairStrip(grid, span); };
    }
    bool fits(const SearchGrid& grid, const RasterFrame& frame) const override {
        return fitsChart(grid, frame);
    }
    // A cell's lines are those of its F1 values, any F2, as without levels.
    PositionRange countedF2(const SearchGrid& grid, PositionRange) const override {
        return {0, grid.f2().count - 1};
    }
    LevelView levelView() const override { return LevelView::Chart; }

private:
    // The products without lines after the pairs with lines of `contents`.
    std::optional<CellContents> withProducts(const CombinationSearch& search,
                                             const RasterFrame& frame, int column, int row,
                                             std::optional<int> maxOrder, std::size_t listAtMost,
                                             std::optional<CellContents> contents,
                                             const std::atomic<bool>* stop) const {
        // This test has to precede the next call, which reads the size of the list to work out the
        // places left.
        if (!contents) {
            return std::nullopt;
        }
        // Products get the places that the pairs with lines left free: of 12, with 9 taken, 3
        // remain. With none left the call is still made, since its count is needed below. The
        // subtraction is unsigned, so `contents` must not list more than listAtMost pairs.
        const std::optional<CellContents> outside = describeProductsWithoutLines(
            search, frame, column, row, maxOrder, listAtMost - contents->pairs.size(), stop);
        if (!outside) {
            return std::nullopt;
        }
        // Each pair is copied because `outside` is const. Clearing inBand makes cellText() word
        // the pair as outside the band and ask for no level.
        for (CellPair pair : outside->pairs) {
            pair.inBand = false;
            contents->pairs.push_back(pair);
        }
        // The count covers pairs that found no place in the list as well. With 20 pairs of which
        // 12 are listed, 5 further products make 25, and the text then reports 13 more.
        contents->pairCount += outside->pairCount;
        return contents;
    }
};

}  // namespace

// The base answers for a kind that does not paint admitted pairs; PairStripKind replaces this and
// the two defaults below and reports true from drawsLevels().
std::optional<OrderRaster> RasterKind::computeAdmitted(const CombinationSearch&, const RasterFrame&,
                                                       const AdmittedPairs&,
                                                       const std::atomic<bool>*) const {
    return std::nullopt;
}

std::optional<LevelRaster> RasterKind::computeByLevel(const CombinationSearch&, const RasterFrame&,
                                                      const AdmittedPairs&,
                                                      const std::atomic<bool>*) const {
    return std::nullopt;
}

// An override gives the same empty answer for a frame that does not fit, so the result alone does
// not tell a caller that the kind lacks this description.
std::optional<CellReport> RasterKind::describeAdmitted(const CombinationSearch&, const RasterFrame&,
                                                       int, int, const AdmittedPairs&,
                                                       const std::vector<LeftOutSummary>&, bool,
                                                       const std::atomic<bool>*) const {
    return std::nullopt;
}

// The unit in the title has to match spanText(), which divides kHz by 1000 before it words a
// value.
QString axisTitle(const QString& name) {
    return QCoreApplication::translate("volnoris::RasterKind", "%1, МГц").arg(name);
}

// The object is built on the first call, which C++ guarantees to happen once even with several
// threads, and lives until the program ends. Callers may keep the reference and must not delete
// it. Sharing works because the kind has no fields and its methods are const.
const RasterKind& spurMapKind() {
    static const SpurMapKind kind;
    return kind;
}

const RasterKind& spurChartKind() {
    static const SpurChartKind kind;
    return kind;
}

QString noComponentsText() {
    return QCoreApplication::translate("volnoris::RasterKind", "Комбинационных компонентов нет");
}

// Puts the text together line by line: the two axis spans, then the output span and the strongest
// level if given, then the pairs and a count of those not listed. The scales must belong to the
// same axes as the position ranges, since positions gain their meaning from them alone.
QString cellText(const QString& xName, const Sweep& xScale, PositionRange xs, const QString& yName,
                 const Sweep& yScale, PositionRange ys, const CellContents& contents,
                 const CellLevels& levels) {
    QStringList lines{xName + QStringLiteral(": ") + spanText(xScale, xs),
                      yName + QStringLiteral(": ") + spanText(yScale, ys)};
    // The output span is already in kHz, so the scale with start 0 and step 1 lets spanText() word
    // it like an axis span. Equal ends give one value here too.
    if (contents.fout) {
        lines.append(QCoreApplication::translate("volnoris::RasterKind", "Fвых: %1")
                         .arg(spanText({0, 1, 0}, {contents.fout->first, contents.fout->second})));
    }
    // Testing the outer optional first makes the dereference valid. What remains may still be
    // empty, and then the line says that the level is unknown instead of being left out.
    if (levels.strongest) {
        const std::optional<double> level = *levels.strongest;
        lines.append(
            QCoreApplication::translate("volnoris::RasterKind", "Уровень: %1")
                .arg(level ? QCoreApplication::translate("volnoris::RasterKind", "%1 дБн")
                                 .arg(NumberText(roundedLevel(*level)))
                           : QCoreApplication::translate("volnoris::RasterKind", "неизвестен")));
    }
    // The total is tested and not the list, which may be shorter. A level line can still stand
    // above this one when the strongest level came from left-out lines.
    if (contents.pairCount == 0) {
        lines.append(noComponentsText());
    }
    for (const CellPair& pair : contents.pairs) {
        QString what = pair.inBand
                           ? QCoreApplication::translate("volnoris::RasterKind", "Строк: %1")
                                 .arg(NumberText(pair.lines))
                           : QCoreApplication::translate("volnoris::RasterKind", "вне полосы");
        // pairLevel is tested before the call because describe() hands over no levels and leaves
        // it unset. A pair outside the band is not asked for either, having no lines there whose
        // level could be shown.
        const std::optional<std::optional<double>> level =
            levels.pairLevel && pair.inBand ? levels.pairLevel(pair.span) : std::nullopt;
        if (level) {
            what += QStringLiteral(" | ") + levelText(*level, LineLabels::translated());
        }
        // Passing the four values in one arg() call fills the places in a single pass. Chained
        // calls would search the text already filled in, so a place marker within a value would be
        // replaced as well.
        lines.append(QCoreApplication::translate("volnoris::RasterKind",
                                                 "Гарм1=%1 | Гарм2=%2 | Порядок=%3 | %4")
                         .arg(SignedNumberText(pair.span.harm1), SignedNumberText(pair.span.harm2),
                              SignedNumberText(pair.span.order), what));
    }
    // The size is cast to the signed type of the count, so the difference is taken in signed
    // arithmetic. With 30 pairs and 12 listed it is 18; with every pair listed it is 0 and no line
    // is added.
    const i64 more = contents.pairCount - static_cast<i64>(contents.pairs.size());
    if (more > 0) {
        lines.append(QCoreApplication::translate("volnoris::RasterKind", "… и ещё пар: %1")
                         .arg(NumberText(more)));
    }
    return lines.join(u'\n');
}

}  // namespace volnoris::combination
