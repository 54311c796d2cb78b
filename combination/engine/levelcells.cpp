#include "combination/engine/levelcells.h"

#include <algorithm>
#include <cmath>

#include "combination/engine/pairgeometry.h"
#include "combination/engine/pairsummary.h"

namespace volnoris::combination {
namespace {

using i64 = std::int64_t;

// Below this many rows a cell is searched row by row: fewer floor sums than cutting it.
constexpr i64 kRowsByRow = 16;

// The smallest v in [lo, hi] that the filter reads (at v / 1000 MHz) at or above `mhz`;
// hi + 1 when none: the reading rises with v, so a bisection finds it exactly.
i64 firstReadingFrom(double mhz, i64 lo, i64 hi) {
    i64 a = lo;
    i64 b = hi + 1;
    while (a < b) {
        const i64 mid = a + (b - a) / 2;
        if (static_cast<double>(mid) / 1000.0 >= mhz) {
            b = mid;
        } else {
            a = mid + 1;
        }
    }
    return a;
}

// [lo, hi] (kHz) cut where the filter's reading passes one of its points: within a piece
// the reading keeps to one segment, or beyond one end, so the rejection is monotone there.
void segmentPieces(const RejectionTable& filter, i64 lo, i64 hi, std::vector<IndexRange>& out) {
    i64 from = lo;
    for (const RejectionTable::Point& point : filter.points) {
        const i64 at = firstReadingFrom(point.mhz, from, hi);
        if (at > from) {
            out.push_back({from, at - 1});
            from = at;
        }
    }
    if (from <= hi) {
        out.push_back({from, hi});
    }
}

// The band [low, high] in pieces of one segment of the output filter, read at |Fout|: the
// negative side is the mirror of its magnitudes.
std::vector<IndexRange> bandPiecesOf(const RejectionTable& filter, i64 low, i64 high) {
    std::vector<IndexRange> pieces;
    if (low > high) {
        return pieces;
    }
    if (filter.empty()) {
        pieces.push_back({low, high});
        return pieces;
    }
    if (low < 0) {
        std::vector<IndexRange> magnitudes;
        segmentPieces(filter, -std::min<i64>(high, -1), -low, magnitudes);
        for (auto it = magnitudes.rbegin(); it != magnitudes.rend(); ++it) {
            pieces.push_back({-it->last, -it->first});
        }
    }
    if (high >= 0) {
        segmentPieces(filter, std::max<i64>(low, 0), high, pieces);
    }
    return pieces;
}

// The sweep's indexes in pieces of one segment of the signal filter, rising.
std::vector<IndexRange> sweepPiecesOf(const RejectionTable& filter, const Sweep& sweep) {
    std::vector<IndexRange> pieces;
    if (sweep.count <= 0) {
        return pieces;
    }
    std::vector<IndexRange> values;
    segmentPieces(filter, std::min(sweep.start, sweep.last()), std::max(sweep.start, sweep.last()),
                  values);
    for (const IndexRange& v : values) {
        // The indexes whose values lie in [v.first, v.last].
        const bool rising = sweep.step > 0;
        IndexRange k{ceilDiv64((rising ? v.first : v.last) - sweep.start, sweep.step),
                     floorDiv64((rising ? v.last : v.first) - sweep.start, sweep.step)};
        k.first = std::max<i64>(k.first, 0);
        k.last = std::min<i64>(k.last, sweep.count - 1);
        if (!k.empty()) {
            pieces.push_back(k);
        }
    }
    if (sweep.step < 0) {
        std::reverse(pieces.begin(), pieces.end());
    }
    return pieces;
}

bool piecewise(const RejectionTable& filter) {
    for (std::size_t k = 0; k < filter.points.size(); ++k) {
        const RejectionTable::Point& p = filter.points[k];
        if (!std::isfinite(p.mhz) || !std::isfinite(p.decibels) ||
            (k > 0 && !(filter.points[k - 1].mhz < p.mhz))) {
            return false;
        }
    }
    return true;
}

// The last index of [lo, hi] where `holds` is as at lo, given that it is not so at hi and
// changes once.
template <typename Holds>
i64 lastAsFirst(i64 lo, i64 hi, Holds&& holds) {
    const bool atLo = holds(lo);
    while (hi - lo > 1) {
        const i64 mid = lo + (hi - lo) / 2;
        (holds(mid) == atLo ? lo : hi) = mid;
    }
    return lo;
}

// A cell: rows [first, last] of the signal's sweep (those with lines, of [from, ...]) and
// Fout in [y0, y1], within one piece of each filter; its lines' extremes and rejections.
struct Cell {
    i64 from = 0;  // the geometry's row 0
    i64 first = 0, last = -1;
    i64 y0 = 0, y1 = -1;
    PairGeometry geometry;
    double signalLow = 0, signalHigh = 0;  // the least and the most signal rejection
    double outputLow = 0, outputHigh = 0;
    i64 foutLow = 0, foutHigh = 0;
    double strongest = 0, weakest = 0;  // bounds of its lines' levels
    // Whether one rejection is the same over all its lines: then `strongest` is a line's.
    bool signalFlat() const { return signalLow == signalHigh; }
    bool outputFlat() const { return outputLow == outputHigh; }
    i64 rows() const { return last - first + 1; }
};

// One pair seen with the signal's sweep as rows: Fout = hr * row value + hc * column value.
class PairCells {
public:
    PairCells(const SearchGrid& grid, const LevelModel& model, const PairSpan& span, double table)
        : model_(model),
          table_(table),
          signalIsF1_(model.signal == SignalInput::F1),
          rows_(signalIsF1_ ? grid.f1() : grid.f2()),
          columns_(signalIsF1_ ? grid.f2() : grid.f1()),
          hr_(signalIsF1_ ? span.harm1 : span.harm2),
          hc_(signalIsF1_ ? span.harm2 : span.harm1) {}

    const Sweep& rows() const { return rows_; }

    double level(i64 signal, i64 fout) const {
        return filteredLevel(table_, signalRejection(model_, static_cast<int>(hr_), signal),
                             outputRejection(model_, fout));
    }

    Sweep rowsOf(i64 from, i64 to) const { return {rows_.at(from), rows_.step, to - from + 1}; }

    PairGeometry geometryOf(i64 from, i64 to, i64 y0, i64 y1) const {
        return PairGeometry(rowsOf(from, to), columns_, hr_, hc_, y0, y1);
    }

    // The lines of rows [from, to] with Fout in [y0, y1].
    i64 lines(i64 from, i64 to, i64 y0, i64 y1) const {
        if (from > to || y0 > y1) {
            return 0;
        }
        return static_cast<i64>(geometryOf(from, to, y0, y1).count());
    }

    std::optional<Cell> cellOf(i64 from, i64 to, i64 y0, i64 y1) const {
        if (from > to || y0 > y1) {
            return std::nullopt;
        }
        Cell c{from, 0, -1, y0, y1, geometryOf(from, to, y0, y1)};
        const i64 count = to - from + 1;
        const i64 first = c.geometry.nextF1WithLines(0);
        if (first >= count) {
            return std::nullopt;
        }
        c.first = from + first;
        c.last = from + c.geometry.previousF1WithLines(count - 1);
        const Sweep sub = rowsOf(from, to);
        const PairSummary s = summarizeOver(
            sub, columns_, PairSpan{static_cast<std::int32_t>(hr_), static_cast<std::int32_t>(hc_)},
            y0, y1);
        c.foutLow = s.foutMin;
        c.foutHigh = s.foutMax;
        const double signalA = signalRejection(model_, static_cast<int>(hr_), rows_.at(c.first));
        const double signalB = signalRejection(model_, static_cast<int>(hr_), rows_.at(c.last));
        const double outputA = outputRejection(model_, c.foutLow);
        const double outputB = outputRejection(model_, c.foutHigh);
        c.signalLow = std::min(signalA, signalB);
        c.signalHigh = std::max(signalA, signalB);
        c.outputLow = std::min(outputA, outputB);
        c.outputHigh = std::max(outputA, outputB);
        c.strongest = filteredLevel(table_, c.signalLow, c.outputLow);
        c.weakest = filteredLevel(table_, c.signalHigh, c.outputHigh);
        return c;
    }

    // The in-band column indexes of row k of the cell, and the Fout of column j there.
    IndexRange columnsOf(const Cell& c, i64 k) const { return c.geometry.f2Range(k - c.from); }
    i64 foutAt(i64 k, i64 j) const { return hr_ * rows_.at(k) + hc_ * columns_.at(j); }

    double strongestByRows(const Cell& c) const {
        double best = c.weakest;
        for (i64 k = c.first; k <= c.last; ++k) {
            const IndexRange j = columnsOf(c, k);
            if (!j.empty()) {
                // Fout and so the rejection are monotone along the row: its ends are its extremes.
                best = std::max({best, level(rows_.at(k), foutAt(k, j.first)),
                                 level(rows_.at(k), foutAt(k, j.last))});
            }
        }
        return best;
    }

    i64 admittedByRows(const Cell& c, double threshold) const {
        i64 count = 0;
        for (i64 k = c.first; k <= c.last; ++k) {
            const IndexRange j = columnsOf(c, k);
            if (j.empty()) {
                continue;
            }
            const i64 signal = rows_.at(k);
            const auto admits = [&](i64 column) {
                return level(signal, foutAt(k, column)) >= threshold;
            };
            const bool first = admits(j.first);
            if (first == admits(j.last)) {
                count += first ? j.size() : 0;
                continue;
            }
            const i64 edge = lastAsFirst(j.first, j.last, admits);
            count += first ? edge - j.first + 1 : j.last - edge;
        }
        return count;
    }

    i64 admitted(const Cell& c, double threshold) const {
        if (c.weakest >= threshold) {
            return static_cast<i64>(c.geometry.count());
        }
        if (c.strongest < threshold) {
            return 0;
        }
        if (c.signalFlat()) {
            // Fout alone decides: the admitted Fout are one end of the cell's.
            const auto admits = [&](i64 fout) {
                return filteredLevel(table_, c.signalLow, outputRejection(model_, fout)) >=
                       threshold;
            };
            const i64 edge = lastAsFirst(c.foutLow, c.foutHigh, admits);
            return admits(c.foutLow) ? lines(c.first, c.last, c.foutLow, edge)
                                     : lines(c.first, c.last, edge + 1, c.foutHigh);
        }
        if (c.outputFlat()) {
            // The signal alone decides: the admitted rows are one end of the cell's.
            const auto admits = [&](i64 k) {
                return filteredLevel(table_,
                                     signalRejection(model_, static_cast<int>(hr_), rows_.at(k)),
                                     c.outputLow) >= threshold;
            };
            const i64 edge = lastAsFirst(c.first, c.last, admits);
            return admits(c.first) ? lines(c.first, edge, c.y0, c.y1)
                                   : lines(edge + 1, c.last, c.y0, c.y1);
        }
        if (c.rows() <= kRowsByRow) {
            return admittedByRows(c, threshold);
        }
        const i64 middle = c.first + (c.last - c.first) / 2;
        i64 count = 0;
        for (const auto& half :
             {cellOf(c.first, middle, c.y0, c.y1), cellOf(middle + 1, c.last, c.y0, c.y1)}) {
            count += half ? admitted(*half, threshold) : 0;
        }
        return count;
    }

private:
    const LevelModel& model_;
    double table_;
    bool signalIsF1_;
    Sweep rows_, columns_;
    i64 hr_, hc_;
};

}  // namespace

LevelCells::LevelCells(const SearchGrid& grid, const LevelModel& model)
    : valid_(piecewise(model.signalFilter) && piecewise(model.outputFilter)) {
    if (!valid_) {
        return;
    }
    signalPieces_ =
        sweepPiecesOf(model.signalFilter, model.signal == SignalInput::F1 ? grid.f1() : grid.f2());
    bandPieces_ = bandPiecesOf(model.outputFilter, grid.low(), grid.high());
}

double LevelCells::strongest(const SearchGrid& grid, const LevelModel& model, const PairSpan& span,
                             double table) const {
    const PairCells pair(grid, model, span, table);
    // Best first: the cell of the strongest bound is cut until its bound is met by a line;
    // every cell whose bound is no stronger than that line is then done.
    std::vector<Cell> heap;
    const auto weaker = [](const Cell& a, const Cell& b) { return a.strongest < b.strongest; };
    const auto push = [&](std::optional<Cell> c) {
        if (c) {
            heap.push_back(std::move(*c));
            std::push_heap(heap.begin(), heap.end(), weaker);
        }
    };
    for (const IndexRange& rows : signalPieces_) {
        for (const IndexRange& band : bandPieces_) {
            push(pair.cellOf(rows.first, rows.last, band.first, band.last));
        }
    }
    std::optional<double> best;
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), weaker);
        const Cell c = std::move(heap.back());
        heap.pop_back();
        if (best && c.strongest <= *best) {
            break;
        }
        if (c.signalFlat() || c.outputFlat()) {
            best = c.strongest;
        } else if (c.rows() <= kRowsByRow) {
            best = std::max(best.value_or(c.weakest), pair.strongestByRows(c));
        } else {
            const i64 middle = c.first + (c.last - c.first) / 2;
            push(pair.cellOf(c.first, middle, c.y0, c.y1));
            push(pair.cellOf(middle + 1, c.last, c.y0, c.y1));
        }
    }
    return best.value_or(table);
}

std::int64_t LevelCells::admitted(const SearchGrid& grid, const LevelModel& model,
                                  const PairSpan& span, double table, double threshold) const {
    const PairCells pair(grid, model, span, table);
    std::int64_t count = 0;
    for (const IndexRange& rows : signalPieces_) {
        for (const IndexRange& band : bandPieces_) {
            const std::optional<Cell> c = pair.cellOf(rows.first, rows.last, band.first, band.last);
            count += c ? pair.admitted(*c, threshold) : 0;
        }
    }
    return count;
}

}  // namespace volnoris::combination
