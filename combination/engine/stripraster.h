#pragma once

// The exact raster behind the spur map and the spur chart. Both ask, for strips of lattice
// points taken lowest order first, which cells of a grid of lattice positions hold a point
// of a strip, and keep per cell the lowest order found. A strip is the set of points
// (p, q) with low <= a*p + b*q <= high: the products of one harmonic pair in the band.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "combination/engine/range.h"

namespace volnoris::combination {

// Lattice positions of a raster's axis, by the name the rasters use.
using PositionRange = IndexRange;

// One axis of a raster: the positions [first, last] split into cells of consecutive
// positions. The cells divide the span [first - 1/2, last + 1/2] evenly and each holds the
// positions whose centre lies in it: position p is in cell
// floor((2*(p - first) + 1) * cells / (2 * positions)). The cells are never more than the
// positions, so each holds one position at least, and their sizes differ by one at most.
class RasterAxis {
public:
    // Bounds that keep every product of the raster within 64 bits.
    static constexpr std::int64_t kMaxPositions = std::int64_t{1} << 40;
    static constexpr int kMaxCells = 1 << 16;

    RasterAxis() = default;
    // The span is cut to [1, kMaxPositions] positions and the cells to [1, positions].
    RasterAxis(std::int64_t first, std::int64_t last, int cells);

    std::int64_t first() const { return first_; }
    std::int64_t last() const { return first_ + positions_ - 1; }
    std::int64_t positions() const { return positions_; }
    int cells() const { return cells_; }
    PositionRange range() const { return {first(), last()}; }

    // The cell of a position in [first, last].
    int cellOf(std::int64_t position) const;
    // The positions of a cell in [0, cells).
    PositionRange positionsOf(int cell) const { return {firstIn(cell), firstIn(cell + 1) - 1}; }

    friend bool operator==(const RasterAxis&, const RasterAxis&) = default;

private:
    std::int64_t firstIn(int cell) const;

    std::int64_t first_ = 0;
    std::int64_t positions_ = 1;
    int cells_ = 1;
};

// The two axes of a raster: x across, y up.
struct RasterFrame {
    RasterAxis x, y;
    friend bool operator==(const RasterFrame&, const RasterFrame&) = default;
};

// The points (p, q) with low <= a*p + b*q <= high, listed under `order`. Built by
// makeStrip, which keeps b positive; a and b are never 0.
struct Strip {
    std::int64_t a = 1, b = 1;
    std::int64_t low = 0, high = -1;
    int order = 0;
};
Strip makeStrip(std::int64_t a, std::int64_t b, std::int64_t low, std::int64_t high, int order);

// The rows p of `rows` whose values a*p + b*q over q in `columns` reach into [low, high].
// Every point of the strip in rows x columns lies in these rows.
PositionRange rowsReaching(const Strip& strip, PositionRange rows, PositionRange columns);

// Whether the strip has a lattice point in rows x columns: exact, in a few divisions when
// one of the two directions is dense (any row that reaches the band has a point in it),
// otherwise counted with floor sums.
bool holdsPoint(const Strip& strip, PositionRange rows, PositionRange columns);

// Per cell the lowest order among the strips painted into it, 0 for none. Strips must come
// in order of non-decreasing order: a painted cell is final and is never looked at again.
class OrderRaster {
public:
    explicit OrderRaster(const RasterFrame& frame);

    const RasterFrame& frame() const { return frame_; }
    int order(int column, int row) const {
        return orders_[static_cast<std::size_t>(column) * rowCount() +
                       static_cast<std::size_t>(row)];
    }

    // Paints every cell of the frame holding a point of the strip and no lower order.
    // Returns false when `stop` was set (the raster then holds part of the strip).
    bool paint(const Strip& strip, const std::atomic<bool>* stop = nullptr);
    // Calls visit(column, row, xs, ys) for each cell not finished whose positions xs by ys
    // the strip may reach; visit returns whether that finishes the cell, which is then never
    // visited again. Returns false when `stop` was set.
    template <typename Visit>
    bool visitOpenCells(const Strip& strip, const std::atomic<bool>* stop, Visit&& visit);
    // The same within column c alone.
    template <typename Visit>
    void visitOpenCellsOfColumn(const Strip& strip, int c, Visit&& visit);
    // Sets one cell, for a raster worked out other than by strips.
    void setOrder(int column, int row, int order) {
        orders_[static_cast<std::size_t>(column) * rowCount() + static_cast<std::size_t>(row)] =
            static_cast<std::uint16_t>(order);
    }
    // Replaces each cell's order k by codes[k]: a raster painted under provisional orders
    // takes its own; `names`, when given, are those orders, one per cell, column after column.
    void recode(const std::vector<std::uint16_t>& codes);
    void recode(const std::vector<std::uint32_t>& names, const std::vector<std::uint16_t>& codes);
    // The same for the cells (column, row) given, each once, alone.
    void recode(const std::vector<std::pair<int, int>>& cells,
                const std::vector<std::uint16_t>& codes);
    // Sets held[k] for each order k some cell holds (held has a place for every order met).
    void markOrders(std::vector<bool>& held) const;
    // Whether every cell is painted: no strip can change the raster any more.
    bool full();
    // Releases what painting needs; the orders stay.
    void finishPainting();

    // The bytes the raster holds.
    std::size_t bytes() const;

private:
    std::size_t rowCount() const { return static_cast<std::size_t>(frame_.y.cells()); }
    int nextFree(std::int32_t* column, int row) const;
    // visitOpenCells within column c, `across` the strip transposed.
    template <typename Visit>
    void visitColumn(const Strip& across, int c, Visit&& visit);
    // The first column at or after c with an unpainted cell (columns when none).
    int nextOpenColumn(int c);

    RasterFrame frame_;
    std::vector<std::uint16_t> orders_;  // column after column, row 0 at the lowest position
    // Per column, a union-find over rows: nextFree(column, r) is the first unpainted row
    // at or above r (rows when none), so painted cells cost nothing to pass over.
    std::vector<std::int32_t> free_;
    // The same over columns, a column joining the next once all its cells are painted: the
    // strips of high orders, which mostly meet painted cells, pass full columns at once.
    std::vector<std::int32_t> openColumns_;
    std::vector<PositionRange> columns_, rows_;  // the positions of each cell
};

// Calls visit(column, row, xs, ys) for each cell of the frame whose positions xs by ys the
// strip may reach, as OrderRaster::visitOpenCells visits them with none finished, without a
// raster's bookkeeping. Returns false when `stop` was set.
template <typename Visit>
bool visitReachedCells(const RasterFrame& frame, const Strip& strip, const std::atomic<bool>* stop,
                       Visit&& visit) {
    const PositionRange reach = rowsReaching(strip, frame.x.range(), frame.y.range());
    if (reach.empty()) {
        return true;
    }
    const Strip across = makeStrip(strip.b, strip.a, strip.low, strip.high, strip.order);
    for (int c = frame.x.cellOf(reach.first), end = frame.x.cellOf(reach.last); c <= end; ++c) {
        if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
            return false;
        }
        const PositionRange ps = frame.x.positionsOf(c);
        const PositionRange qs = rowsReaching(across, frame.y.range(), ps);
        if (qs.empty()) {
            continue;
        }
        for (int r = frame.y.cellOf(qs.first), last = frame.y.cellOf(qs.last); r <= last; ++r) {
            visit(c, r, ps, frame.y.positionsOf(r));
        }
    }
    return true;
}

template <typename Visit>
void OrderRaster::visitColumn(const Strip& across, int c, Visit&& visit) {
    std::int32_t* column = free_.data() + static_cast<std::size_t>(c) * (rowCount() + 1);
    const PositionRange ps = columns_[static_cast<std::size_t>(c)];
    // The rows of cells this column of the strip can touch.
    const PositionRange qs = rowsReaching(across, frame_.y.range(), ps);
    if (qs.empty()) {
        return;
    }
    const int last = frame_.y.cellOf(qs.last);
    for (int r = nextFree(column, frame_.y.cellOf(qs.first)); r <= last;
         r = nextFree(column, r + 1)) {
        if (visit(c, r, ps, rows_[static_cast<std::size_t>(r)])) {
            column[r] = r + 1;
        }
    }
    if (nextFree(column, 0) == frame_.y.cells()) {
        openColumns_[static_cast<std::size_t>(c)] = c + 1;
    }
}

template <typename Visit>
void OrderRaster::visitOpenCellsOfColumn(const Strip& strip, int c, Visit&& visit) {
    visitColumn(makeStrip(strip.b, strip.a, strip.low, strip.high, strip.order), c, visit);
}

template <typename Visit>
bool OrderRaster::visitOpenCells(const Strip& strip, const std::atomic<bool>* stop, Visit&& visit) {
    const PositionRange reach = rowsReaching(strip, frame_.x.range(), frame_.y.range());
    if (reach.empty()) {
        return true;
    }
    const Strip across = makeStrip(strip.b, strip.a, strip.low, strip.high, strip.order);
    int looked = 0;
    for (int c = nextOpenColumn(frame_.x.cellOf(reach.first)), end = frame_.x.cellOf(reach.last);
         c <= end; c = nextOpenColumn(c + 1)) {
        if (stop != nullptr && ++looked % 256 == 0 && stop->load(std::memory_order_relaxed)) {
            return false;
        }
        visitColumn(across, c, visit);
    }
    return true;
}

}  // namespace volnoris::combination
