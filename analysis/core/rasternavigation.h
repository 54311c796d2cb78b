#pragma once

// How the pointer moves a raster view, without widgets: the cells under the pixels of a
// plot area, zoom into a dragged rectangle, the wheel's zoom about the pointer, panning,
// and the gesture a press, moves and a release make.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <optional>

#include "combination/engine/stripraster.h"

namespace volnoris {

// The positions along both axes of a view, or the limits a view may reach.
struct AxisRanges {
    combination::PositionRange x, y;
    friend bool operator==(const AxisRanges&, const AxisRanges&) = default;
};

// Positions [first, first + size) moved as little as needed into the limits (and no
// larger than they are).
combination::PositionRange within(combination::PositionRange limits, std::int64_t first,
                                  std::int64_t size);

// The ranges drawn in a plot area of `area` pixels: a cell per pixel at most.
combination::RasterFrame framed(const AxisRanges& ranges, QSize area);

// The pixels of a plot area, along one axis, as positions binned into the raster's cells.
combination::RasterAxis pixelAxis(int pixels, int cells);

struct RasterCell {
    int column = 0;
    int row = 0;
    friend bool operator==(const RasterCell&, const RasterCell&) = default;
};

// A frame drawn in the pixels `area`, row 0 at the bottom.
class PlotMapping {
public:
    PlotMapping(const combination::RasterFrame& frame, const QRect& area)
        : frame_(frame), area_(area) {}

    // The pixels of a cell, and the cell at a pixel (none outside the area).
    QRect cellRect(RasterCell cell) const;
    std::optional<RasterCell> cellAt(QPoint point) const;
    // The pixel row of a continuous y position.
    double yPixel(double position) const;

    // The view of the positions whose centres the rectangle covers (the one nearest its
    // middle at least); a side no longer than `wobble` pixels leaves its axis as it is.
    AxisRanges zoomedInto(const QRect& pixels, int wobble, const AxisRanges& limits) const;
    // The view dragged along by `by` pixels.
    AxisRanges panned(QPoint by, const AxisRanges& limits) const;
    // The view after `notches` of the wheel at `at` (towards you zooms in), keeping the
    // position under the pointer where it is.
    AxisRanges wheeled(QPointF at, double notches, const AxisRanges& limits) const;

private:
    combination::RasterFrame frame_;
    QRect area_;
};

// The left button clicks or drags a zoom rectangle; the right or the middle button pans.
class PlotGesture {
public:
    enum class Button { Left, Pan, Other };
    struct Step {
        enum class Kind {
            None,
            Hover,     // no button down: the pointer is at `at`
            ZoomBand,  // the zoom rectangle is now `band`
            Pan,       // drag the view by `by`
            Click,     // a click at `at`
            Zoom,      // zoom into `band`
        };
        Kind kind = Kind::None;
        QPoint at;
        QPoint by;
        QRect band;
    };

    // A press travels `dragDistance` pixels before it drags a rectangle.
    explicit PlotGesture(int dragDistance) : dragDistance_(dragDistance) {}

    void press(Button button, QPoint at);
    Step move(QPoint at);
    Step release(QPoint at);
    // No button is held.
    bool idle() const { return drag_ == Drag::None; }

private:
    enum class Drag { None, Pending, Zoom, Pan };

    int dragDistance_;
    Drag drag_ = Drag::None;
    QPoint pressAt_;
    QPoint dragAt_;
};

}  // namespace volnoris
