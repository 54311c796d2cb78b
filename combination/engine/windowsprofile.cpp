/*
 * Finds the lowest order that blocks each setting of the tuned input, and turns the answer into
 * coloured cells or into words. compute() and describe() each copy the request, put the caller's
 * maxOrder into the copy and run computeProfile over a range of tuned positions. The first folds
 * the blockers of a column into one order, the second picks one setting, words it and looks up its
 * line in the search. The axis methods read the stored request at each call, so limits, scales and
 * names follow the tuned input set last.
 */
#include "combination/engine/windowsprofile.h"

#include <QCoreApplication>
#include <algorithm>

#include "combination/engine/pairsummary.h"
#include "combination/engine/spurcriterion.h"
#include "combination/engine/spurmap.h"
#include "common/core/numbertext.h"

namespace volnoris::combination {
namespace {

using i64 = std::int64_t;

// Orders from the lowest that can block up: 3 for the listed components alone.
i64 highestOrder(const SearchGrid& grid, const WindowsRequest& request) {
    // Either harmonic limit may be negative: limits of -3 and 5 reach order 8 with absolute
    // values, but only 2 as a plain sum.
    const i64 all = request.allProducts ? std::abs(grid.harm1Max()) + std::abs(grid.harm2Max())
                                        : grid.harm1Max() + grid.harm2Max();
    // The upper end never falls below the lowest blocking order, so the order axis has at least
    // one position: limits 1 and 1 sum to 2, yet 3 is returned for the listed components.
    return std::max<i64>(lowestBlockingOrder(request), all);
}

// 780200 kHz reads 780.2.
QString megaHertz(i64 kHz) {
    return NumberText(static_cast<double>(kHz) / 1000.0);
}

QString inputName(TunedInput tuned) {
    return tuned == TunedInput::F1 ? QStringLiteral("F1") : QStringLiteral("F2");
}

// The other input's positions within the channel of a tuned frequency (all without one).
PositionRange otherPositions(const Sweep& other, i64 tunedKHz,
                             const std::optional<LinkedChannel>& linked) {
    if (!linked) {
        // An empty sweep gives {0, -1}, which is an empty range.
        return {0, other.count - 1};
    }
    // 2*(F_other - F_tuned - offset) within [-width, width].
    const i64 centre = 2 * (tunedKHz + linked->offset - other.start);
    // Doubling keeps half of an odd width in whole numbers. With the other input from 1000 by 10,
    // tuned 1000, offset 45 and width 25, centre is 90 and step 20: positions run from ceil(65/20)
    // = 4 to floor(115/20) = 5, that is 1040 and 1050, both within 12.5 of 1045. Clamping to the
    // sweep leaves an empty range when the channel lies outside it.
    const i64 step = 2 * other.step;
    return {std::max<i64>(0, ceilDiv64(centre - linked->width, step)),
            std::min(other.count - 1, floorDiv64(centre + linked->width, step))};
}

}  // namespace

void WindowsProfileKind::setRequest(const WindowsRequest& request) {
    std::lock_guard lock(mutex_);
    request_ = request;
}

// Hands out a copy, so a caller works on one consistent request without holding the mutex while it
// computes.
WindowsRequest WindowsProfileKind::request() const {
    std::lock_guard lock(mutex_);
    return request_;
}

std::optional<RasterFrame> WindowsProfileKind::fullFrame(const SearchGrid& grid, int columns,
                                                         int rows) const {
    const PositionRange x = xLimits(grid);
    // Only the settings can be missing; the order range always holds at least one order.
    if (x.empty()) {
        return std::nullopt;
    }
    const PositionRange y = yLimits(grid);
    return RasterFrame{RasterAxis(x.first, x.last, columns), RasterAxis(y.first, y.last, rows)};
}

PositionRange WindowsProfileKind::xLimits(const SearchGrid& grid) const {
    return {0, tunedSweep(grid, request().tuned).count - 1};
}

PositionRange WindowsProfileKind::yLimits(const SearchGrid& grid) const {
    // One copy serves both ends, so they cannot come from two different requests.
    const WindowsRequest r = request();
    return {lowestBlockingOrder(r), highestOrder(grid, r)};
}

Sweep WindowsProfileKind::xScale(const SearchGrid& grid) const {
    return tunedSweep(grid, request().tuned);
}

// An order per position, labelled as its number.
Sweep WindowsProfileKind::yScale(const SearchGrid& grid) const {
    // Sweeps are in kHz, so order 17 stands at 17000 and reads 17 in MHz. The extra position is
    // order 0, which keeps position and order equal.
    return {0, 1000, highestOrder(grid, request()) + 1};
}

QString WindowsProfileKind::xName() const {
    return inputName(request().tuned);
}

QString WindowsProfileKind::yName() const {
    return QCoreApplication::translate("volnoris::WindowsProfile", "Порядок");
}

QString WindowsProfileKind::yTitle() const {
    return QCoreApplication::translate("volnoris::WindowsProfile", "Мешающий порядок");
}

std::optional<int> WindowsProfileKind::lowestExtraOrder() const {
    const WindowsRequest r = request();
    return r.allProducts ? std::optional<int>(lowestBlockingOrder(r)) : std::nullopt;
}

std::optional<OrderRaster> WindowsProfileKind::compute(const CombinationSearch& search,
                                                       const RasterFrame& frame,
                                                       std::optional<int> maxOrder,
                                                       const std::atomic<bool>* stop) const {
    WindowsRequest r = request();
    // The criterion goes into the local copy only; the stored request stays as set.
    r.maxOrder = maxOrder;
    const SearchGrid& grid = search.grid();
    // A frame made for a longer sweep would ask for settings that this one does not have.
    if (frame.x.first() < 0 || frame.x.last() >= tunedSweep(grid, r.tuned).count) {
        return std::nullopt;
    }
    const std::optional<SettingsProfile> profile = computeProfile(grid, r, frame.x.range(), stop);
    if (!profile) {
        return std::nullopt;
    }
    OrderRaster raster(frame);
    for (int c = 0; c < frame.x.cells(); ++c) {
        const PositionRange xs = frame.x.positionsOf(c);
        // 0 stands for "no blocker yet", and a column that keeps it stays blank.
        int lowest = 0;
        for (i64 s = xs.first; s <= xs.last; ++s) {
            // The blockers are stored from profile->first on: with first 200, position 205 is
            // entry 5.
            const Blocker& b = profile->blockers[static_cast<std::size_t>(s - profile->first)];
            if (b.blocks() && (lowest == 0 || b.order() < lowest)) {
                lowest = b.order();
            }
        }
        for (int row = 0; lowest != 0 && row < frame.y.cells(); ++row) {
            // A row is painted once its highest order reaches the blocker. With lowest 7 and rows
            // of orders 3-5, 6-8 and 9-11, the last two are painted.
            if (frame.y.positionsOf(row).last >= lowest) {
                raster.setOrder(c, row, lowest);
            }
        }
    }
    raster.finishPainting();
    return raster;
}

// The row is not used: the report is the same at any height of a column.
std::optional<CellReport> WindowsProfileKind::describe(const CombinationSearch& search,
                                                       const RasterFrame& frame, int column, int,
                                                       std::optional<int> maxOrder,
                                                       const std::atomic<bool>* stop) const {
    WindowsRequest r = request();
    r.maxOrder = maxOrder;
    const PositionRange xs = frame.x.positionsOf(column);
    const std::optional<SettingsProfile> profile = computeProfile(search.grid(), r, xs, stop);
    if (!profile || profile->size() == 0) {
        return std::nullopt;
    }
    // The setting of the column blocked at the lowest order, the first one when none is.
    i64 chosen = 0;
    for (i64 i = 0; i < profile->size(); ++i) {
        const Blocker& b = profile->blockers[static_cast<std::size_t>(i)];
        const Blocker& best = profile->blockers[static_cast<std::size_t>(chosen)];
        // The strict comparison keeps the first of equals: for settings with none, 9, 7 and 7,
        // chosen goes 0, 1, 2 and stays there.
        if (b.blocks() && (!best.blocks() || b.order() < best.order())) {
            chosen = i;
        }
    }
    const Blocker& blocker = profile->blockers[static_cast<std::size_t>(chosen)];
    QString text =
        settingText(*profile, chosen, r.tuned, r.allProducts ? &*r.allProducts : nullptr);
    // A column of several settings also gets their whole range, on a line above the chosen one.
    if (xs.size() > 1) {
        text = QCoreApplication::translate("volnoris::WindowsProfile", "%1: %2 … %3 МГц\n")
                   .arg(inputName(r.tuned), megaHertz(profile->frequency(0)),
                        megaHertz(profile->frequency(profile->size() - 1))) +
               text;
    }
    std::optional<i64> line;
    if (blocker.blocks()) {
        // chosen counts from the start of the profile, while the search is asked by sweep
        // position, hence the added first.
        line = firstBlockingLine(search, r, profile->first + chosen, blocker);
    }
    return CellReport{text, line};
}

std::optional<i64> firstBlockingLine(const CombinationSearch& search, const WindowsRequest& request,
                                     i64 position, const Blocker& blocker) {
    const SearchGrid& grid = search.grid();
    std::optional<PairSpan> span;
    // The walk covers the blocker's order and stops at the pair with the same harmonics.
    forEachPairByOrder(search, blocker.order(), [&](const PairSpan& s) {
        if (s.harm1 == blocker.harm1 && s.harm2 == blocker.harm2) {
            span = s;
            return false;
        }
        return true;
    });
    if (!span) {
        return std::nullopt;
    }
    const bool f1 = request.tuned == TunedInput::F1;
    const Sweep tuned = tunedSweep(grid, request.tuned);
    const PositionRange others =
        otherPositions(otherSweep(grid, request.tuned), tuned.at(position), request.linked);
    if (others.empty()) {
        return std::nullopt;
    }
    // The tuned input is held at one position and the other runs over its channel; f1 decides
    // which of the grid's loops gets which range.
    const PositionRange at{position, position};
    const PositionRange f1Indexes = loopIndexes(grid.f1(), f1 ? at : others);
    const PositionRange f2Indexes = loopIndexes(grid.f2(), f1 ? others : at);
    // The first line is asked for only after the count shows that there is one.
    if (linesWithin(grid, *span, f1Indexes, f2Indexes) == 0) {
        return std::nullopt;
    }
    return firstLineWithin(grid, *span, f1Indexes, f2Indexes);
}

ProductMark blockerMark(const Blocker& blocker, const LevelModel* allProducts) {
    // The null test has to come first, as productMark needs the model.
    return allProducts != nullptr && isLeftOut(blocker.harm1, blocker.harm2)
               ? productMark(*allProducts, blocker.harm1, blocker.harm2)
               : ProductMark::None;
}

QString settingText(const SettingsProfile& profile, i64 index, TunedInput tuned,
                    const LevelModel* allProducts) {
    // index counts from the first setting of the profile, not of the sweep, and must lie below
    // profile.size().
    const Blocker& b = profile.blockers[static_cast<std::size_t>(index)];
    const QString setting = QCoreApplication::translate("volnoris::WindowsProfile", "%1= %2 МГц: ")
                                .arg(inputName(tuned), megaHertz(profile.frequency(index)));
    if (!b.blocks()) {
        return setting + QCoreApplication::translate("volnoris::WindowsProfile", "помех нет");
    }
    const ProductMark mark = blockerMark(b, allProducts);
    if (mark != ProductMark::None) {
        return setting +
               QCoreApplication::translate("volnoris::WindowsProfile", "порядок %1, m=%2, n=%3, %4")
                   .arg(NumberText(b.order()), NumberText(b.harm1), NumberText(b.harm2),
                        productMarkText(mark));
    }
    return setting +
           QCoreApplication::translate("volnoris::WindowsProfile", "порядок %1, m=%2, n=%3")
               .arg(NumberText(b.order()), NumberText(b.harm1), NumberText(b.harm2));
}

}  // namespace volnoris::combination
