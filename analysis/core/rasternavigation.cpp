/*
 * Converts between pixels, raster cells and positions, and turns pointer input into new views.
 * PlotGesture reduces presses, moves and releases to steps, and PlotMapping works out the ranges
 * that a zoom, a pan or a wheel turn leads to. Vertical pixels count downwards but positions
 * upwards, so each y conversion is flipped. Ranges changed by these moves pass through within(),
 * which keeps them inside the limits.
 */
#include "analysis/core/rasternavigation.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace volnoris {

using namespace combination;
using i64 = std::int64_t;

namespace {

constexpr double kWheelZoom = 0.8;  // the view's width per wheel notch towards you

}  // namespace

RasterAxis pixelAxis(int pixels, int cells) {
    return RasterAxis(0, std::max(pixels, 1) - 1, cells);
}

PositionRange within(PositionRange limits, i64 first, i64 size) {
    // The size is limited first, so that the upper bound for the start cannot fall below the lower
    // one, as std::clamp requires. In limits 0 to 99, a start of 95 with size 10 becomes 90 to 99.
    size = std::clamp<i64>(size, 1, limits.size());
    first = std::clamp(first, limits.first, limits.last - size + 1);
    return {first, first + size - 1};
}

RasterFrame framed(const AxisRanges& ranges, QSize area) {
    return {RasterAxis(ranges.x.first, ranges.x.last, area.width()),
            RasterAxis(ranges.y.first, ranges.y.last, area.height())};
}

QRect PlotMapping::cellRect(RasterCell cell) const {
    const PositionRange xs = pixelAxis(area_.width(), frame_.x.cells()).positionsOf(cell.column);
    const PositionRange ys = pixelAxis(area_.height(), frame_.y.cells()).positionsOf(cell.row);
    // Row 0 lies at the bottom, so the lowest position gives the largest pixel row. Both corners
    // belong to the rectangle, hence the - 1.
    const auto bottom = static_cast<int>(area_.top() + area_.height() - 1 - ys.first);
    const auto top = static_cast<int>(area_.top() + area_.height() - 1 - ys.last);
    return QRect(QPoint(area_.left() + static_cast<int>(xs.first), top),
                 QPoint(area_.left() + static_cast<int>(xs.last), bottom));
}

std::optional<RasterCell> PlotMapping::cellAt(QPoint point) const {
    if (!area_.contains(point)) {
        return std::nullopt;
    }
    return RasterCell{
        pixelAxis(area_.width(), frame_.x.cells()).cellOf(point.x() - area_.left()),
        pixelAxis(area_.height(), frame_.y.cells()).cellOf(area_.bottom() - point.y())};
}

double PlotMapping::yPixel(double position) const {
    const RasterAxis& y = frame_.y;
    // The half puts a position at the middle of its band: with 10 positions from 0 over 100 pixels
    // and top 0, position 0 lands at 95.
    return area_.top() + area_.height() -
           (position - static_cast<double>(y.first()) + 0.5) * area_.height() /
               static_cast<double>(y.positions());
}

AxisRanges PlotMapping::zoomedInto(const QRect& pixels, int wobble,
                                   const AxisRanges& limits) const {
    // Takes whole positions whose centres lie inside: 2.3 to 5.7 gives 3 to 5. If there are none,
    // as from 2.2 to 2.7, the position nearest the middle is used, here 2.
    const auto covered = [](double from, double to, PositionRange bounds) {
        const double first = std::ceil(from);
        const double last = std::floor(to);
        if (first > last) {
            return within(bounds, std::llround((from + to) / 2), 1);
        }
        return within(bounds, static_cast<i64>(first), static_cast<i64>(last - first) + 1);
    };
    const auto xAt = [this](double px) {
        return static_cast<double>(frame_.x.first()) - 0.5 +
               (px - area_.left()) * static_cast<double>(frame_.x.positions()) / area_.width();
    };
    const auto yAt = [this](double py) {
        return static_cast<double>(frame_.y.first()) - 0.5 +
               (area_.top() + area_.height() - py) * static_cast<double>(frame_.y.positions()) /
                   area_.height();
    };
    // Each axis is decided alone, so a flat drag zooms only x. QRect's right and bottom are the
    // last pixels inside, so + 1 reaches the outer edge.
    return {
        pixels.width() <= wobble ? frame_.x.range()
                                 : covered(xAt(pixels.left()), xAt(pixels.right() + 1), limits.x),
        pixels.height() <= wobble ? frame_.y.range()
                                  : covered(yAt(pixels.bottom() + 1), yAt(pixels.top()), limits.y)};
}

// The content follows the pointer: with 50 positions over 500 pixels, a drag of 30 to the right
// lowers the first x position by 3. The number of positions stays the same, and the limits stop
// the shift.
AxisRanges PlotMapping::panned(QPoint by, const AxisRanges& limits) const {
    const auto shift = [](const RasterAxis& axis, double pixels, int span, PositionRange bounds) {
        const auto positions = std::llround(pixels * static_cast<double>(axis.positions()) / span);
        return within(bounds, axis.first() + positions, axis.positions());
    };
    return {shift(frame_.x, -by.x(), area_.width(), limits.x),
            shift(frame_.y, by.y(), area_.height(), limits.y)};
}

AxisRanges PlotMapping::wheeled(QPointF at, double notches, const AxisRanges& limits) const {
    const double factor = std::pow(kWheelZoom, notches);
    const auto zoom = [factor](const RasterAxis& axis, double share, PositionRange bounds) {
        const auto n = static_cast<double>(axis.positions());
        // With positions 0 to 99 and the pointer a quarter along, this is 24.5. One notch leaves
        // 80 positions starting at 5, and 5 - 0.5 + 20 is 24.5 again.
        const double under = static_cast<double>(axis.first()) - 0.5 + share * n;
        i64 size = std::max<i64>(1, std::llround(n * factor));
        // Rounding could stall a small view: 2 × 0.8 rounds back to 2, so one position is taken
        // off.
        if (size == axis.positions() && factor < 1 && size > 1) {
            --size;
        }
        return within(bounds, std::llround(under - share * static_cast<double>(size) + 0.5), size);
    };
    const double xShare = std::clamp((at.x() - area_.left()) / area_.width(), 0.0, 1.0);
    const double yShare =
        std::clamp((area_.top() + area_.height() - at.y()) / area_.height(), 0.0, 1.0);
    return {zoom(frame_.x, xShare, limits.x), zoom(frame_.y, yShare, limits.y)};
}

void PlotGesture::press(Button button, QPoint at) {
    pressAt_ = dragAt_ = at;
    if (button == Button::Left) {
        drag_ = Drag::Pending;
    } else if (button == Button::Pan) {
        drag_ = Drag::Pan;
    }
}

PlotGesture::Step PlotGesture::move(QPoint at) {
    switch (drag_) {
        case Drag::None:
            return {Step::Kind::Hover, at, {}, {}};
        case Drag::Pending:
            // With a distance of 10, a move by (4, 5) is still a click and (4, 6) starts the
            // rectangle. After that, returning to the start does not make it a click again.
            if ((at - pressAt_).manhattanLength() < dragDistance_) {
                return {};
            }
            drag_ = Drag::Zoom;
            [[fallthrough]];
        case Drag::Zoom:
            return {Step::Kind::ZoomBand, at, {}, QRect(pressAt_, at).normalized()};
        case Drag::Pan: {
            const QPoint by = at - dragAt_;
            // Each pan step holds only the movement since the last one, so the steps are to be
            // applied one after another.
            dragAt_ = at;
            return {Step::Kind::Pan, at, by, {}};
        }
    }
    return {};
}

PlotGesture::Step PlotGesture::release(QPoint at) {
    // The state is reset before the result is chosen, so every release ends the gesture. A pan
    // returns nothing, as its moves have already reported the shift.
    switch (std::exchange(drag_, Drag::None)) {
        case Drag::Pending:
            return {Step::Kind::Click, at, {}, {}};
        case Drag::Zoom:
            return {Step::Kind::Zoom, at, {}, QRect(pressAt_, at).normalized()};
        case Drag::None:
        case Drag::Pan:
            break;
    }
    return {};
}

}  // namespace volnoris
