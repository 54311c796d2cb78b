#include "combination/engine/stripraster.h"

#include <algorithm>
#include <cstring>
#include <utility>

// 64-bit division (floorDiv64, ceilDiv64) serves here: every value of a raster stays below
// 2^52 (see RasterAxis).
#include "combination/engine/floorsum.h"

namespace volnoris::combination {
namespace {

using i64 = std::int64_t;

// The same strip with the roles of p and q exchanged.
Strip transposed(const Strip& s) {
    return makeStrip(s.b, s.a, s.low, s.high, s.order);
}

// Points of the strip in rows x (any columns) when no row holds two: each row's window
// of q then has one integer at most, and rowsReaching has already put it in the columns.
Int128 pointsOneARow(const Strip& s, PositionRange rows) {
    const Int128 n = rows.size();
    const Int128 start = Int128{s.a} * rows.first;
    // Sum of floor((high - a*p)/b) - ceil((low - a*p)/b) + 1 over the rows.
    const Int128 highs = floorSum(n, s.b, -s.a, s.high - start);
    const Int128 lows = floorSum(n, s.b, -s.a, s.low - start + s.b - 1);
    return highs - lows + n;
}

}  // namespace

RasterAxis::RasterAxis(i64 first, i64 last, int cells)
    : first_(first), positions_(std::clamp<i64>(last - first + 1, 1, kMaxPositions)) {
    cells_ = static_cast<int>(std::clamp<i64>(cells, 1, std::min<i64>(positions_, kMaxCells)));
}

int RasterAxis::cellOf(i64 position) const {
    return static_cast<int>((2 * (position - first_) + 1) * cells_ / (2 * positions_));
}

i64 RasterAxis::firstIn(int cell) const {
    return first_ + ceilDiv64(2 * positions_ * cell - cells_, 2 * i64{cells_});
}

Strip makeStrip(i64 a, i64 b, i64 low, i64 high, int order) {
    if (b < 0) {
        return {-a, -b, -high, -low, order};
    }
    return {a, b, low, high, order};
}

PositionRange rowsReaching(const Strip& s, PositionRange rows, PositionRange columns) {
    // The values of row p run from a*p + b*columns.first to a*p + b*columns.last.
    const i64 least = s.b * columns.first;
    const i64 most = s.b * columns.last;
    // a*p + most >= low and a*p + least <= high.
    if (s.a > 0) {
        rows.first = std::max(rows.first, ceilDiv64(s.low - most, s.a));
        rows.last = std::min(rows.last, floorDiv64(s.high - least, s.a));
    } else {
        rows.first = std::max(rows.first, ceilDiv64(s.high - least, s.a));
        rows.last = std::min(rows.last, floorDiv64(s.low - most, s.a));
    }
    return rows;
}

bool holdsPoint(const Strip& s, PositionRange rows, PositionRange columns) {
    if (columns.empty()) {
        return false;
    }
    rows = rowsReaching(s, rows, columns);
    if (rows.empty()) {
        return false;
    }
    // A row's values step by b: with b no wider than the band, one of them lands in it.
    const i64 width = s.high - s.low + 1;
    if (s.b <= width) {
        return true;
    }
    const Strip t = transposed(s);
    if (rowsReaching(t, columns, rows).empty()) {
        return false;
    }
    if (t.b <= width) {
        return true;
    }
    return pointsOneARow(s, rows) > 0;
}

OrderRaster::OrderRaster(const RasterFrame& frame) : frame_(frame) {
    const auto columns = static_cast<std::size_t>(frame_.x.cells());
    orders_.assign(columns * rowCount(), 0);
    free_.resize(columns * (rowCount() + 1));
    for (std::size_t c = 0; c < columns; ++c) {
        for (std::size_t r = 0; r <= rowCount(); ++r) {
            free_[c * (rowCount() + 1) + r] = static_cast<std::int32_t>(r);
        }
    }
    for (int c = 0; c < frame_.x.cells(); ++c) {
        columns_.push_back(frame_.x.positionsOf(c));
    }
    openColumns_.resize(columns + 1);
    for (std::size_t c = 0; c <= columns; ++c) {
        openColumns_[c] = static_cast<std::int32_t>(c);
    }
    for (int r = 0; r < frame_.y.cells(); ++r) {
        rows_.push_back(frame_.y.positionsOf(r));
    }
}

int OrderRaster::nextFree(std::int32_t* column, int row) const {
    while (column[row] != row) {
        column[row] = column[column[row]];  // path halving
        row = column[row];
    }
    return row;
}

int OrderRaster::nextOpenColumn(int c) {
    return nextFree(openColumns_.data(), c);
}

bool OrderRaster::paint(const Strip& strip, const std::atomic<bool>* stop) {
    const auto order = static_cast<std::uint16_t>(strip.order);
    return visitOpenCells(strip, stop, [&](int c, int r, PositionRange ps, PositionRange qs) {
        if (!holdsPoint(strip, ps, qs)) {
            return false;
        }
        orders_[static_cast<std::size_t>(c) * rowCount() + static_cast<std::size_t>(r)] = order;
        return true;
    });
}

namespace {

// Calls visit(k) for each index k of `orders` whose cell may be painted: most cells of a
// view are empty and stay so, and sixteen of them at a time pass at once.
template <typename Visit>
void forEachPainted(const std::vector<std::uint16_t>& orders, Visit&& visit) {
    constexpr std::size_t kWords = 4;
    constexpr std::size_t kCells = kWords * sizeof(std::uint64_t) / sizeof(std::uint16_t);
    std::size_t k = 0;
    for (; k + kCells <= orders.size(); k += kCells) {
        std::uint64_t words[kWords] = {};
        std::memcpy(words, &orders[k], sizeof words);
        if ((words[0] | words[1] | words[2] | words[3]) != 0) {
            for (std::size_t j = k; j < k + kCells; ++j) {
                visit(j);
            }
        }
    }
    for (; k < orders.size(); ++k) {
        visit(k);
    }
}

}  // namespace

void OrderRaster::recode(const std::vector<std::uint16_t>& codes) {
    forEachPainted(orders_, [&](std::size_t k) { orders_[k] = codes[orders_[k]]; });
}

void OrderRaster::markOrders(std::vector<bool>& held) const {
    forEachPainted(orders_, [&](std::size_t k) { held[orders_[k]] = true; });
}

void OrderRaster::recode(const std::vector<std::pair<int, int>>& cells,
                         const std::vector<std::uint16_t>& codes) {
    for (const auto& [column, row] : cells) {
        setOrder(column, row, codes[static_cast<std::size_t>(order(column, row))]);
    }
}

void OrderRaster::recode(const std::vector<std::uint32_t>& names,
                         const std::vector<std::uint16_t>& codes) {
    for (std::size_t k = 0; k < orders_.size(); ++k) {
        orders_[k] = codes[names[k]];
    }
}

bool OrderRaster::full() {
    return nextOpenColumn(0) == frame_.x.cells();
}

void OrderRaster::finishPainting() {
    std::vector<std::int32_t>().swap(free_);
    std::vector<std::int32_t>().swap(openColumns_);
    std::vector<PositionRange>().swap(columns_);
    std::vector<PositionRange>().swap(rows_);
}

std::size_t OrderRaster::bytes() const {
    return orders_.capacity() * sizeof(std::uint16_t) +
           (free_.capacity() + openColumns_.capacity()) * sizeof(std::int32_t) +
           (columns_.capacity() + rows_.capacity()) * sizeof(PositionRange);
}

}  // namespace volnoris::combination
