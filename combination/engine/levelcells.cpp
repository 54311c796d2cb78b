#include "combination/engine/levelcells.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory_resource>

#include "combination/engine/pairgeometry.h"
#include "combination/engine/pairsummary.h"
#include "combination/engine/spurmap.h"

namespace volnoris::combination {
namespace {

using i64 = std::int64_t;

// Below this many rows a cell is searched row by row: fewer floor sums than cutting it.
constexpr i64 kRowsByRow = 16;
// Rows crossed by a threshold up to this many are counted row by row, more are halved.
constexpr i64 kCrossedByRow = 1024;

// The smallest v in [lo, hi] that the filter reads (at v / 1000 MHz) at or above `mhz`;
// hi + 1 when none: the reading rises with v, so a bisection finds it exactly.
i64 firstReadingFrom(double mhz, i64 lo, i64 hi) {
    i64 a = lo;
    i64 b = hi + 1;
    while (a < b) {
        const i64 mid = a + (b - a) / 2;
        if (mhzOf(mid) >= mhz) {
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

// The last index from lo towards hi (either way) where `holds` is as at lo, given that it
// is not so at hi and changes once.
template <typename Holds>
i64 lastAsFirst(i64 lo, i64 hi, Holds&& holds) {
    const bool atLo = holds(lo);
    while (std::abs(hi - lo) > 1) {
        const i64 mid = lo + (hi - lo) / 2;
        (holds(mid) == atLo ? lo : hi) = mid;
    }
    return lo;
}

// The same from a guess of that index: a few steps when the guess is close, a bisection of
// what the steps leave otherwise.
template <typename Holds>
i64 lastAsFirstFrom(i64 lo, i64 hi, i64 guess, Holds&& holds) {
    const bool atLo = holds(lo);
    const i64 way = hi > lo ? 1 : -1;
    const i64 reach = (hi - lo) * way;  // hi is lo + way * reach
    i64 near = 0;                       // holds as at lo, in steps from lo
    i64 far = reach;                    // does not
    const i64 start = std::clamp<i64>((guess - lo) * way, 0, reach);
    const bool startNear = holds(lo + way * start) == atLo;
    (startNear ? near : far) = start;
    for (i64 step = 1; far - near > 1; step *= 2) {
        const i64 probe = startNear ? std::min(far, near + step) : std::max(near, far - step);
        if ((probe == far && startNear) || (probe == near && !startNear)) {
            break;
        }
        if (holds(lo + way * probe) == atLo) {
            near = probe;
            if (!startNear) {
                break;
            }
        } else {
            far = probe;
            if (startNear) {
                break;
            }
        }
    }
    return lastAsFirst(lo + way * near, lo + way * far, holds);
}

// A cell: rows [first, last] of the signal's sweep (those with lines, of [from, ...]) and
// Fout in [y0, y1], within one piece of each filter; its lines' extremes and rejections.
struct Cell {
    i64 from = 0;  // the geometry's row 0
    i64 first = 0, last = -1;
    i64 y0 = 0, y1 = -1;
    PairGeometry geometry;
    double signalLow = 0, signalHigh = 0;  // the least and the most signal rejection
    bool leastSignalFirst = true;          // the least at row `first`, else at `last`
    double outputLow = 0, outputHigh = 0;
    bool leastOutputLow = true;  // the least at foutLow, else at foutHigh
    i64 foutLow = 0, foutHigh = 0;
    // The segments the filters read at row `first` and at foutLow: every line's in a cell
    // within one piece of each filter, as every cell searched row by row is.
    RejectionTable::Segment signalSegment{}, outputSegment{};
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
        : PairCells(grid.f1(), grid.f2(), model, span, table) {}
    // Over the sweeps f1 and f2, parts of the grid's.
    PairCells(const Sweep& f1, const Sweep& f2, const LevelModel& model, const PairSpan& span,
              double table)
        : model_(model),
          table_(table),
          signalIsF1_(model.signal == SignalInput::F1),
          rows_(signalIsF1_ ? f1 : f2),
          columns_(signalIsF1_ ? f2 : f1),
          hr_(signalIsF1_ ? span.harm1 : span.harm2),
          hc_(signalIsF1_ ? span.harm2 : span.harm1) {}

    const Sweep& rows() const { return rows_; }

    // The least and the most Fout of rows [first, last] over every column.
    std::pair<i64, i64> foutSpan(const IndexRange& rows) const {
        const i64 corners[] = {foutAt(rows.first, 0), foutAt(rows.first, columns_.count - 1),
                               foutAt(rows.last, 0), foutAt(rows.last, columns_.count - 1)};
        const auto [least, most] = std::minmax_element(std::begin(corners), std::end(corners));
        return {*least, *most};
    }

    double signalAt(i64 k) const {
        return signalRejection(model_, static_cast<int>(hr_), rows_.at(k));
    }
    double signalOfReading(double reading) const {
        return signalRejectionOf(static_cast<int>(hr_), reading);
    }
    double outputAt(i64 fout) const { return outputRejection(model_, fout); }
    // The same for lines of cell c, on its segments.
    double signalIn(const Cell& c, i64 k) const {
        return signalRejectionOn(static_cast<int>(hr_), c.signalSegment, rows_.at(k));
    }
    double outputIn(const Cell& c, i64 fout) const {
        return outputRejectionOn(c.outputSegment, fout);
    }
    double table() const { return table_; }
    double filteredAt(double signal, double output) const {
        return filteredLevel(table_, signal, output);
    }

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
        if (!c.geometry.hasLines()) {
            return std::nullopt;
        }
        const PairExtremes e = extremesOver(
            c.geometry, rowsOf(from, to), columns_,
            PairSpan{static_cast<std::int32_t>(hr_), static_cast<std::int32_t>(hc_)}, y0, y1);
        c.first = from + e.firstRow;
        c.last = from + e.lastRow;
        c.foutLow = e.foutMin;
        c.foutHigh = e.foutMax;
        c.signalSegment = model_.signalFilter.segment(signalSegment(model_, rows_.at(c.first)));
        c.outputSegment = model_.outputFilter.segment(outputSegment(model_, c.foutLow));
        const double signalA = signalIn(c, c.first);
        const double signalB = signalAt(c.last);
        const double outputA = outputIn(c, c.foutLow);
        const double outputB = outputAt(c.foutHigh);
        c.leastSignalFirst = signalA <= signalB;
        c.signalLow = std::min(signalA, signalB);
        c.signalHigh = std::max(signalA, signalB);
        c.leastOutputLow = outputA <= outputB;
        c.outputLow = std::min(outputA, outputB);
        c.outputHigh = std::max(outputA, outputB);
        c.strongest = filteredLevel(table_, c.signalLow, c.outputLow);
        c.weakest = filteredLevel(table_, c.signalHigh, c.outputHigh);
        return c;
    }

    // The in-band column indexes of row k of the cell, and the Fout of column j there.
    IndexRange columnsOf(const Cell& c, i64 k) const { return c.geometry.f2Range(k - c.from); }
    i64 foutAt(i64 k, i64 j) const { return hr_ * rows_.at(k) + hc_ * columns_.at(j); }

    // The strongest level of rows [first, last] of the cell, or `best` when none is stronger.
    // Fout and so the output rejection are monotone along a row: its strongest line is at the
    // end of the least output rejection. The rows go from the least signal rejection out, so
    // a row whose best Fout is no better than an earlier row's cannot be stronger; once a
    // row's signal rejection alone leaves no room above `best`, or a row meets the cell's
    // least output rejection, no later row can be.
    double strongestByRows(const Cell& c, i64 first, i64 last, double best) const {
        const i64 way = c.leastSignalFirst ? 1 : -1;
        const i64 end = c.leastSignalFirst ? last + 1 : first - 1;
        const i64 target = c.leastOutputLow ? c.foutLow : c.foutHigh;
        std::optional<i64> record;
        for (i64 k = c.leastSignalFirst ? first : last; k != end; k += way) {
            const IndexRange j = columnsOf(c, k);
            if (j.empty()) {
                continue;
            }
            const i64 a = foutAt(k, j.first);
            const i64 b = foutAt(k, j.last);
            const i64 fout = (a < b) == c.leastOutputLow ? a : b;
            if (record && (fout == *record || (fout < *record) != c.leastOutputLow)) {
                continue;
            }
            const double signal = signalIn(c, k);
            if (!(filteredAt(signal, c.outputLow) > best)) {
                break;
            }
            record = fout;
            best = std::max(best, filteredAt(signal, outputIn(c, fout)));
            if (fout == target) {
                break;
            }
        }
        return best;
    }

    // The admitted lines of rows [first, last] of the cell, row by row: along a row the level
    // is monotone, so its admitted lines are one end of it. The edge moves little from one
    // row to the next, so each row starts from the Fout of the last one's.
    i64 admittedByRows(const Cell& c, i64 first, i64 last, double threshold) const {
        i64 count = 0;
        std::optional<i64> edgeFout;
        for (i64 k = first; k <= last; ++k) {
            const IndexRange j = columnsOf(c, k);
            if (j.empty()) {
                continue;
            }
            const double signal = signalAt(k);
            const auto admits = [&](i64 column) {
                return filteredAt(signal, outputAt(foutAt(k, column))) >= threshold;
            };
            const bool atFirst = admits(j.first);
            if (atFirst == admits(j.last)) {
                count += atFirst ? j.size() : 0;
                continue;
            }
            i64 guess = j.first;
            if (edgeFout) {
                const i64 step = hc_ * columns_.step;
                guess = j.first + (*edgeFout - foutAt(k, j.first)) / step;
            }
            const i64 edge = lastAsFirstFrom(j.first, j.last, guess, admits);
            edgeFout = foutAt(k, edge);
            count += atFirst ? edge - j.first + 1 : j.last - edge;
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
        // From the row of least signal rejection out, the rows are wholly admitted, then
        // crossed by the threshold, then wholly below it.
        const i64 way = c.leastSignalFirst ? 1 : -1;
        const i64 near = c.leastSignalFirst ? c.first : c.last;
        const i64 far = c.leastSignalFirst ? c.last : c.first;
        const auto wholly = [&](i64 k) {
            return filteredAt(signalAt(k), c.outputHigh) >= threshold;
        };
        const auto partly = [&](i64 k) {
            return filteredAt(signalAt(k), c.outputLow) >= threshold;
        };
        const i64 partlyEnd = partly(far) ? far : lastAsFirst(near, far, partly);
        i64 count = 0;
        i64 crossed = near;
        if (wholly(near)) {
            const i64 whollyEnd =
                wholly(partlyEnd) ? partlyEnd : lastAsFirst(near, partlyEnd, wholly);
            count += lines(std::min(near, whollyEnd), std::max(near, whollyEnd), c.y0, c.y1);
            if (whollyEnd == partlyEnd) {
                return count;
            }
            crossed = whollyEnd + way;
        }
        const i64 from = std::min(crossed, partlyEnd);
        const i64 to = std::max(crossed, partlyEnd);
        if (to - from + 1 <= kCrossedByRow) {
            return count + admittedByRows(c, from, to, threshold);
        }
        // A wide crossing: its halves may reach less far in Fout.
        const i64 middle = from + (to - from) / 2;
        for (const auto& half :
             {cellOf(from, middle, c.y0, c.y1), cellOf(middle + 1, to, c.y0, c.y1)}) {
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

// The pair's rows with lines and its extremes of Fout, for the cells to be cut to.
struct Reach {
    IndexRange rows;
    IndexRange fout;
};

std::optional<IndexRange> overlap(const IndexRange& a, const IndexRange& b) {
    const IndexRange both{std::max(a.first, b.first), std::min(a.last, b.last)};
    return both.empty() ? std::nullopt : std::optional<IndexRange>(both);
}

// Working room on the stack for one pair's stretches, boxes and cells: most pairs take
// no allocation, one of many pieces spills to the heap.
class Scratch {
public:
    std::pmr::memory_resource* memory() { return &resource_; }

private:
    alignas(std::max_align_t) std::array<std::byte, 4096> room_;
    std::pmr::monotonic_buffer_resource resource_{room_.data(), room_.size()};
};

// A piece cut to a reach, with the least and the most rejection over it (at its ends).
struct Stretch {
    IndexRange range;
    double least = 0, most = 0;
};

LevelCells::Extent extentOf(const std::pmr::vector<Stretch>& stretches) {
    LevelCells::Extent extent;
    for (const Stretch& s : stretches) {
        extent.least = std::min(extent.least, s.least);
        extent.most = std::max(extent.most, s.most);
    }
    return extent;
}

// The weakest and the strongest level of lines whose rejections lie within these.
std::pair<double, double> boundsWithin(const PairCells& pair, const LevelCells::Extent& signal,
                                       const LevelCells::Extent& output) {
    return {pair.filteredAt(signal.most, output.most), pair.filteredAt(signal.least, output.least)};
}

// The pieces cut to `within`; rejection(value) at a new end, ofEnd(reading) at a kept one.
template <typename Rejection, typename OfEnd>
std::pmr::vector<Stretch> stretchesOf(const std::vector<LevelCells::Piece>& pieces,
                                      const IndexRange& within, Rejection&& rejection,
                                      OfEnd&& ofEnd, std::pmr::memory_resource* memory) {
    std::pmr::vector<Stretch> stretches(memory);
    stretches.reserve(pieces.size());
    for (const LevelCells::Piece& piece : pieces) {
        if (const std::optional<IndexRange> r = overlap(piece.range, within)) {
            const double a =
                r->first == piece.range.first ? ofEnd(piece.atFirst) : rejection(r->first);
            const double b = r->last == piece.range.last ? ofEnd(piece.atLast) : rejection(r->last);
            stretches.push_back({*r, std::min(a, b), std::max(a, b)});
        }
    }
    return stretches;
}

// The pair's stretches of both filters within a reach.
struct Stretches {
    std::pmr::vector<Stretch> signal, output;

    Stretches(const std::vector<LevelCells::Piece>& signalPieces,
              const std::vector<LevelCells::Piece>& bandPieces, const PairCells& pair,
              const Reach& reach,
              std::pmr::memory_resource* memory = std::pmr::get_default_resource())
        : signal(stretchesOf(
              signalPieces, reach.rows, [&pair](i64 k) { return pair.signalAt(k); },
              [&pair](double reading) { return pair.signalOfReading(reading); }, memory)),
          output(stretchesOf(
              bandPieces, reach.fout, [&pair](i64 fout) { return pair.outputAt(fout); },
              [](double rejection) { return rejection; }, memory)) {}

    // The bounds of every line's level: the weakest and the strongest.
    std::pair<double, double> bounds(const PairCells& pair) const {
        return boundsWithin(pair, extentOf(signal), extentOf(output));
    }
};

// Where the pair may have lines: the rows its geometry bounds, and the band cut to the Fout
// those rows reach. More than its lines hold at most, which only loosens a bound.
Reach reachOf(const PairCells& pair, const SearchGrid& grid) {
    const Sweep& rows = pair.rows();
    const IndexRange reached =
        pair.geometryOf(0, rows.count - 1, grid.low(), grid.high()).f1Range();
    if (reached.empty()) {
        return {};
    }
    const auto [low, high] = pair.foutSpan(reached);
    return {reached, {std::max(grid.low(), low), std::min(grid.high(), high)}};
}

template <typename At, typename Segment>
std::vector<LevelCells::Piece> withEnds(const std::vector<IndexRange>& ranges, At&& at,
                                        Segment&& segment) {
    std::vector<LevelCells::Piece> pieces;
    for (const IndexRange& r : ranges) {
        pieces.push_back({r, at(r.first), at(r.last), segment(r.first)});
    }
    return pieces;
}

}  // namespace

LevelCells::LevelCells(const SearchGrid& grid, const LevelModel& model)
    : valid_(piecewise(model.signalFilter) && piecewise(model.outputFilter)) {
    if (!valid_) {
        return;
    }
    const Sweep& signal = model.signal == SignalInput::F1 ? grid.f1() : grid.f2();
    signalPieces_ = withEnds(
        sweepPiecesOf(model.signalFilter, signal),
        [&](i64 k) { return signalReading(model, signal.at(k)); },
        [&](i64 k) { return signalSegment(model, signal.at(k)); });
    bandPieces_ = withEnds(
        bandPiecesOf(model.outputFilter, grid.low(), grid.high()),
        [&](i64 fout) { return outputRejection(model, fout); },
        [&](i64 fout) { return outputSegment(model, fout); });
    // Positions count a falling sweep's points from its last: its pieces mirror.
    for (const Piece& piece : signalPieces_) {
        signalPositions_.push_back(signal.step > 0 ? piece
                                                   : Piece{{signal.count - 1 - piece.range.last,
                                                            signal.count - 1 - piece.range.first},
                                                           piece.atLast,
                                                           piece.atFirst,
                                                           piece.segment});
    }
    if (signal.step < 0) {
        std::reverse(signalPositions_.begin(), signalPositions_.end());
    }
    for (const auto& [pieces, extent] :
         {std::pair{&signalPieces_, &signalExtent_}, std::pair{&bandPieces_, &bandExtent_}}) {
        for (const Piece& piece : *pieces) {
            extent->least = std::min({extent->least, piece.atFirst, piece.atLast});
            extent->most = std::max({extent->most, piece.atFirst, piece.atLast});
        }
    }
}

namespace {

// Boxes whose lines take at most this many signal rows are scanned row by row.
constexpr i64 kRowsScanned = 64;

// Calls visit(piece, part) for each piece meeting `within`, part the two's overlap.
template <typename Visit>
void forEachPieceIn(const std::vector<LevelCells::Piece>& pieces, const IndexRange& within,
                    Visit&& visit) {
    if (within.empty()) {
        return;
    }
    auto at = std::lower_bound(
        pieces.begin(), pieces.end(), within.first,
        [](const LevelCells::Piece& piece, i64 value) { return piece.range.last < value; });
    for (; at != pieces.end() && at->range.first <= within.last; ++at) {
        visit(*at, IndexRange{std::max(at->range.first, within.first),
                              std::min(at->range.last, within.last)});
    }
}

// floor(n / d) as n moves by a fixed step, a step costing no division.
class SteppedFloor {
public:
    SteppedFloor(i64 n, i64 d, i64 step) {
        if (d < 0) {
            n = -n;
            d = -d;
            step = -step;
        }
        d_ = d;
        q_ = floorDiv64(n, d);
        r_ = n - q_ * d;
        step_ = step;
    }
    i64 value() const { return q_; }
    void next() {
        if (!stepped_) {
            // Most boxes end at their first row: the step's quotient waits for a second.
            dq_ = floorDiv64(step_, d_);
            dr_ = step_ - dq_ * d_;
            stepped_ = true;
        }
        // The carry without a branch: it comes as the step's remainder falls, unpredictably.
        r_ += dr_;
        const i64 carry = r_ >= d_ ? 1 : 0;
        r_ -= carry * d_;
        q_ += dq_ + carry;
    }

private:
    i64 d_ = 1, q_ = 0, r_ = 0, step_ = 0, dq_ = 0, dr_ = 0;
    bool stepped_ = false;
};

// A pair over a box of positions: rows s of the signal's sweep, columns t of the other's,
// both by rising frequency, so that Fout = base + alpha * s + beta * t.
class BoxRows {
public:
    BoxRows(const SearchGrid& grid, const LevelModel& model, const PairSpan& span, double table)
        : model_(model), table_(table) {
        const bool signalF1 = model.signal == SignalInput::F1;
        signal_ = ascending(signalF1 ? grid.f1() : grid.f2());
        const Sweep other = ascending(signalF1 ? grid.f2() : grid.f1());
        hs_ = signalF1 ? span.harm1 : span.harm2;
        const i64 ht = signalF1 ? span.harm2 : span.harm1;
        base_ = hs_ * signal_.start + ht * other.start;
        alpha_ = hs_ * signal_.step;
        beta_ = ht * other.step;
    }

    // The least and the most Fout of the box, at its corners.
    IndexRange foutsOf(const IndexRange& rows, const IndexRange& columns) const {
        const i64 a = foutAt(rows.first, columns.first);
        const i64 b = foutAt(rows.first, columns.last);
        const i64 c = foutAt(rows.last, columns.first);
        const i64 d = foutAt(rows.last, columns.last);
        return {std::min({a, b, c, d}), std::max({a, b, c, d})};
    }
    // The rows of `rows` with a column of `columns` whose Fout lies in `fout`.
    IndexRange rowsReaching(const IndexRange& rows, const IndexRange& columns,
                            const IndexRange& fout) const {
        const i64 least = std::min(beta_ * columns.first, beta_ * columns.last);
        const i64 most = std::max(beta_ * columns.first, beta_ * columns.last);
        const IndexRange s =
            multiplesWithin(alpha_, fout.first - most - base_, fout.last - least - base_);
        return {std::max(s.first, rows.first), std::min(s.last, rows.last)};
    }
    // The columns in `columns` with Fout in `fout` of rows s, s + way, s + 2 * way ..., one
    // row after the other.
    class RowColumns {
    public:
        RowColumns(const BoxRows& box, i64 s, i64 way, const IndexRange& columns,
                   const IndexRange& fout)
            : columns_(columns),
              // Along the row Fout = a + beta * t, a = base + alpha * s, in [fout]: t from
              // ceil((low - a) / beta) = -floor((a - low) / beta) to floor((high - a) / beta),
              // low and high exchanged when beta is negative.
              first_(box.base_ + box.alpha_ * s - (box.beta_ > 0 ? fout.first : fout.last),
                     box.beta_, box.alpha_ * way),
              last_((box.beta_ > 0 ? fout.last : fout.first) - box.base_ - box.alpha_ * s,
                    box.beta_, -box.alpha_ * way) {}
        IndexRange current() const {
            return {std::max(-first_.value(), columns_.first),
                    std::min(last_.value(), columns_.last)};
        }
        void next() {
            first_.next();
            last_.next();
        }

    private:
        IndexRange columns_;
        SteppedFloor first_, last_;
    };

    i64 foutAt(i64 s, i64 t) const { return base_ + alpha_ * s + beta_ * t; }
    // Fout along a row rises with t.
    bool foutRises() const { return beta_ > 0; }
    RejectionTable::Segment signalSegment(std::size_t k) const {
        return model_.signalFilter.segment(k);
    }
    RejectionTable::Segment outputSegment(std::size_t k) const {
        return model_.outputFilter.segment(k);
    }
    double signalAt(const RejectionTable::Segment& segment, i64 s) const {
        return signalRejectionOn(static_cast<int>(hs_), segment, signal_.at(s));
    }
    double outputAt(const RejectionTable::Segment& segment, i64 fout) const {
        return outputRejectionOn(segment, fout);
    }
    double levelOf(double signal, double output) const {
        return filteredLevel(table_, signal, output);
    }

private:
    const LevelModel& model_;
    double table_;
    Sweep signal_;
    i64 hs_ = 0, base_ = 0, alpha_ = 0, beta_ = 0;
};

// The strongest line above `best` of rows `rows` by columns `columns` with Fout in `fout`,
// rows within one signal piece and `fout` within one band piece: each row's strongest line
// is the end of least output rejection, and the rows go from the least signal rejection out.
// A row whose best Fout is no better than an earlier row's cannot be stronger; once a row's
// signal rejection alone leaves no room above `best`, or a row meets the box's best Fout,
// no later row can. `lines` is set when a row holds a line.
double strongestOfRows(const BoxRows& box, const LevelCells::Piece& signalPiece,
                       const IndexRange& rows, const IndexRange& columns,
                       const LevelCells::Piece& outputPiece, const IndexRange& fout, double best,
                       bool& lines) {
    const bool leastSignalFirst = signalPiece.atFirst <= signalPiece.atLast;
    const bool leastOutputLow = outputPiece.atFirst <= outputPiece.atLast;
    const i64 target = leastOutputLow ? fout.first : fout.last;
    const RejectionTable::Segment signalReading = box.signalSegment(signalPiece.segment);
    const RejectionTable::Segment outputReading = box.outputSegment(outputPiece.segment);
    const double leastOutput = box.outputAt(outputReading, target);
    const i64 way = leastSignalFirst ? 1 : -1;
    const i64 end = leastSignalFirst ? rows.last + 1 : rows.first - 1;
    const i64 start = leastSignalFirst ? rows.first : rows.last;
    std::optional<i64> record;
    BoxRows::RowColumns row(box, start, way, columns, fout);
    for (i64 s = start; s != end; s += way) {
        if (s != start) {
            row.next();
        }
        const IndexRange t = row.current();
        if (t.empty()) {
            continue;
        }
        lines = true;
        const i64 near = box.foutAt(s, box.foutRises() == leastOutputLow ? t.first : t.last);
        if (record && (near == *record || (near < *record) != leastOutputLow)) {
            continue;
        }
        const double signal = box.signalAt(signalReading, s);
        if (!(box.levelOf(signal, leastOutput) > best)) {
            break;
        }
        record = near;
        best = std::max(best, box.levelOf(signal, box.outputAt(outputReading, near)));
        if (near == target) {
            break;
        }
    }
    return best;
}

}  // namespace

namespace {

// The strongest level over the pair's lines in the cells of the pieces, when one is above
// `floor`; none otherwise.
std::optional<double> strongestOver(const PairCells& pair,
                                    const std::vector<LevelCells::Piece>& signalPieces,
                                    const std::vector<LevelCells::Piece>& bandPieces,
                                    const Reach& reach, double floor,
                                    const std::optional<Cell>& whole = std::nullopt) {
    // Best first: the cell of the strongest bound is searched until a line meets its bound;
    // every cell whose bound is no stronger than that line is then done. A cell enters as the
    // box of its stretches, bounded at their ends; its lines are found only when it comes
    // first.
    struct Entry {
        double bound;
        bool box;
        std::size_t index;
        bool operator<(const Entry& other) const { return bound < other.bound; }
    };
    Scratch scratch;
    const Stretches stretches(signalPieces, bandPieces, pair, reach, scratch.memory());
    std::pmr::vector<std::pair<IndexRange, IndexRange>> boxes(scratch.memory());
    std::pmr::vector<Cell> cells(scratch.memory());
    std::pmr::vector<Entry> heap(scratch.memory());
    boxes.reserve(stretches.signal.size() * stretches.output.size());
    heap.reserve(boxes.capacity() + 8);
    cells.reserve(8);
    const auto enter = [&heap](Entry e) {
        heap.push_back(e);
        std::push_heap(heap.begin(), heap.end());
    };
    const auto push = [&](std::optional<Cell> c) {
        if (c) {
            enter({c->strongest, false, cells.size()});
            cells.push_back(std::move(*c));
        }
    };
    if (whole && stretches.signal.size() == 1 && stretches.output.size() == 1) {
        push(whole);  // the reach's own cell, its lines' extremes known
    } else {
        for (const Stretch& rows : stretches.signal) {
            for (const Stretch& fout : stretches.output) {
                enter({pair.filteredAt(rows.least, fout.least), true, boxes.size()});
                boxes.emplace_back(rows.range, fout.range);
            }
        }
    }
    std::optional<double> found;
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end());
        const Entry e = heap.back();
        heap.pop_back();
        if (e.bound <= std::max(found.value_or(floor), floor)) {
            break;
        }
        if (e.box) {
            const auto& [rows, fout] = boxes[e.index];
            push(pair.cellOf(rows.first, rows.last, fout.first, fout.last));
            continue;
        }
        const double bound = e.bound;
        // Held by reference: the cells pushed below come after its last use.
        const Cell& c = cells[e.index];
        if (c.signalFlat() || c.outputFlat()) {
            found = bound;
            continue;
        }
        // The rows of least signal rejection first; then only the rows whose signal
        // rejection alone still leaves room above the best so far can hold a stronger line.
        const i64 probed = std::min(c.rows(), kRowsByRow);
        const i64 nearFrom = c.leastSignalFirst ? c.first : c.last - probed + 1;
        const double best =
            pair.strongestByRows(c, nearFrom, nearFrom + probed - 1, found.value_or(c.weakest));
        found = best;
        if (probed == c.rows()) {
            continue;
        }
        const auto roomAbove = [&](i64 k) {
            return pair.filteredAt(pair.signalIn(c, k), c.outputLow) > std::max(best, floor);
        };
        const i64 next = c.leastSignalFirst ? c.first + probed : c.last - probed;
        const i64 far = c.leastSignalFirst ? c.last : c.first;
        if (!roomAbove(next)) {
            continue;
        }
        // The signal rejection is nearly linear in the row: the edge is guessed from it.
        const double signalNext = pair.signalIn(c, next);
        const double signalFar = pair.signalIn(c, far);
        const double room = pair.table() - c.outputLow - std::max(best, floor);
        const double share = (room - signalNext) / (signalFar - signalNext);
        const auto guess = std::isfinite(share)
                               ? next + static_cast<i64>(std::clamp(share, 0.0, 1.0) *
                                                         static_cast<double>(far - next))
                               : next;
        const i64 edge = roomAbove(far) ? far : lastAsFirstFrom(next, far, guess, roomAbove);
        const i64 from = std::min(next, edge);
        const i64 to = std::max(next, edge);
        if (to - from + 1 <= kRowsByRow) {
            found = pair.strongestByRows(c, from, to, best);
        } else if (2 * (to - from + 1) <= c.rows()) {
            push(pair.cellOf(from, to, c.y0, c.y1));
        } else {
            const i64 middle = from + (to - from) / 2;
            const i64 y0 = c.y0;
            const i64 y1 = c.y1;
            push(pair.cellOf(from, middle, y0, y1));
            push(pair.cellOf(middle + 1, to, y0, y1));
        }
    }
    if (found && *found > floor) {
        return found;
    }
    return std::nullopt;
}

}  // namespace

double LevelCells::strongest(const SearchGrid& grid, const LevelModel& model, const PairSpan& span,
                             double table) const {
    const PairCells pair(grid, model, span, table);
    return strongestOver(pair, signalPieces_, bandPieces_, reachOf(pair, grid),
                         -std::numeric_limits<double>::infinity())
        .value_or(table);
}

namespace {

// The Fout of `fout` within the search's band.
IndexRange inBand(const SearchGrid& grid, const IndexRange& fout) {
    return {std::max(fout.first, grid.low()), std::min(fout.last, grid.high())};
}

Sweep partOf(const Sweep& sweep, const IndexRange& indexes) {
    return {sweep.at(indexes.first), sweep.step, indexes.size()};
}

// The pieces that meet the rows, counted from their first: those of the sweep's part.
std::vector<LevelCells::Piece> piecesOfPart(const std::vector<LevelCells::Piece>& pieces,
                                            const IndexRange& rows) {
    std::vector<LevelCells::Piece> part;
    for (const LevelCells::Piece& piece : pieces) {
        if (overlap(piece.range, rows)) {
            part.push_back({{piece.range.first - rows.first, piece.range.last - rows.first},
                            piece.atFirst,
                            piece.atLast,
                            piece.segment});
        }
    }
    return part;
}

}  // namespace

namespace {

// The least reading of a filter over [lo, hi] kHz, as its points and ends give it.
double leastReading(const RejectionTable& filter, i64 lo, i64 hi) {
    const double from = mhzOf(lo);
    const double to = mhzOf(hi);
    double least = std::min(filter.at(from), filter.at(to));
    for (const RejectionTable::Point& point : filter.points) {
        if (point.mhz > from && point.mhz < to) {
            least = std::min(least, point.decibels);
        }
    }
    return least;
}

// A margin over a bound from the filters' points: the readings between them round apart.
constexpr double kBoundMargin = 1e-6;

}  // namespace

std::optional<double> LevelCells::boundWithin(const SearchGrid& grid, const LevelModel& model,
                                              const PairSpan& span, double table, IndexRange f1,
                                              IndexRange f2, IndexRange fout) const {
    fout = inBand(grid, fout);
    if (fout.empty() || f1.empty() || f2.empty()) {
        return std::nullopt;
    }
    const Sweep up1 = ascending(grid.f1());
    const Sweep up2 = ascending(grid.f2());
    const i64 f1Low = up1.at(f1.first);
    const i64 f1High = up1.at(f1.last);
    const i64 f2Low = up2.at(f2.first);
    const i64 f2High = up2.at(f2.last);
    // The box's Fout, at its corners, within the band asked.
    const i64 a = span.harm1 * (span.harm1 < 0 ? f1High : f1Low);
    const i64 b = span.harm1 * (span.harm1 < 0 ? f1Low : f1High);
    const i64 c = span.harm2 * (span.harm2 < 0 ? f2High : f2Low);
    const i64 d = span.harm2 * (span.harm2 < 0 ? f2Low : f2High);
    const IndexRange outs{std::max(fout.first, a + c), std::min(fout.last, b + d)};
    if (outs.empty()) {
        return std::nullopt;
    }
    const bool signalF1 = model.signal == SignalInput::F1;
    const double signal = signalRejectionOf(
        signalF1 ? span.harm1 : span.harm2,
        leastReading(model.signalFilter, signalF1 ? f1Low : f2Low, signalF1 ? f1High : f2High));
    const i64 outLow =
        outs.first <= 0 && outs.last >= 0 ? 0 : std::min(std::abs(outs.first), std::abs(outs.last));
    const double output = leastReading(model.outputFilter, outLow,
                                       std::max(std::abs(outs.first), std::abs(outs.last)));
    return filteredLevel(table, signal, output) + kBoundMargin;
}

LevelCells::Scan LevelCells::scanWithin(const SearchGrid& grid, const LevelModel& model,
                                        const PairSpan& span, double table, IndexRange f1,
                                        IndexRange f2, IndexRange fout, double floor,
                                        bool knowLines) const {
    if (span.harm1 == 0 || span.harm2 == 0) {
        return {floor, false, false};
    }
    const bool signalF1 = model.signal == SignalInput::F1;
    const IndexRange rows = signalF1 ? f1 : f2;
    const IndexRange columns = signalF1 ? f2 : f1;
    const BoxRows box(grid, model, span, table);
    const IndexRange reached = box.rowsReaching(rows, columns, fout);
    if (reached.size() > kRowsScanned) {
        return {floor, false, false};
    }
    bool lines = false;
    double best = floor;
    forEachPieceIn(signalPositions_, reached, [&](const Piece& signal, const IndexRange& part) {
        forEachPieceIn(bandPieces_, fout, [&](const Piece& output, const IndexRange& outs) {
            // Only the rows that reach this piece of the band: a cell often meets one alone.
            // The corners decide most cells without a division.
            const IndexRange fouts = box.foutsOf(part, columns);
            if (fouts.last < outs.first || outs.last < fouts.first) {
                return;
            }
            const bool whole = (part.first == reached.first && part.last == reached.last &&
                                outs.first == fout.first && outs.last == fout.last) ||
                               (outs.first <= fouts.first && fouts.last <= outs.last);
            const IndexRange reaching = whole ? part : box.rowsReaching(part, columns, outs);
            if (!reaching.empty()) {
                best = strongestOfRows(box, signal, reaching, columns, output, outs, best, lines);
            }
        });
    });
    return {best, lines && knowLines, true};
}

LevelCells::Within LevelCells::strongestWithin(const SearchGrid& grid, const LevelModel& model,
                                               const PairSpan& span, double table, IndexRange f1,
                                               IndexRange f2, IndexRange fout, double floor,
                                               bool knowLines) const {
    const IndexRange band = inBand(grid, fout);
    if (band.empty() || f1.empty() || f2.empty()) {
        return {};
    }
    if (const Scan scan = scanWithin(grid, model, span, table, f1, f2, band, floor, knowLines);
        scan.done) {
        return {scan.lines, scan.level > floor ? std::optional<double>(scan.level) : std::nullopt};
    }
    // A bound from the least rejections over the box first: most boxes a weaker pair meets
    // are decided by it.
    const std::optional<double> bound = boundWithin(grid, model, span, table, f1, f2, band);
    if (!bound) {
        return {};
    }
    const IndexRange i1 = loopIndexes(grid.f1(), f1);
    const IndexRange i2 = loopIndexes(grid.f2(), f2);
    const PairCells pair(partOf(grid.f1(), i1), partOf(grid.f2(), i2), model, span, table);
    const auto whole = [&] { return pair.cellOf(0, pair.rows().count - 1, band.first, band.last); };
    if (*bound <= floor) {
        return {knowLines && whole().has_value(), std::nullopt};
    }
    // The stretches cut the pieces of the rows.
    const std::vector<Piece> pieces =
        piecesOfPart(signalPieces_, model.signal == SignalInput::F1 ? i1 : i2);
    const std::optional<Cell> cell = whole();
    if (!cell) {
        return {};
    }
    return {true, strongestOver(pair, pieces, bandPieces_,
                                Reach{{cell->first, cell->last}, {cell->foutLow, cell->foutHigh}},
                                floor, cell)};
}

namespace {

// The lines at or above the threshold in the cells of both filters' stretches.
std::int64_t admittedOver(const PairCells& pair, const Stretches& stretches, double threshold) {
    std::int64_t count = 0;
    for (const Stretch& rows : stretches.signal) {
        for (const Stretch& fout : stretches.output) {
            const std::optional<Cell> c =
                pair.cellOf(rows.range.first, rows.range.last, fout.range.first, fout.range.last);
            count += c ? pair.admitted(*c, threshold) : 0;
        }
    }
    return count;
}

}  // namespace

std::int64_t LevelCells::admitted(const SearchGrid& grid, const LevelModel& model,
                                  const PairSpan& span, double table, double threshold) const {
    const PairCells pair(grid, model, span, table);
    // Bounds over the whole pair first, from the ends of its stretches: most pairs lie wholly
    // on one side of a threshold. The whole sweep and band first, then the pair's own reach.
    const auto wholly = [&](std::pair<double, double> bounds) -> std::optional<std::int64_t> {
        const auto [weakest, strongest] = bounds;
        if (weakest >= threshold) {
            return span.lines;
        }
        if (strongest < threshold) {
            return 0;
        }
        return std::nullopt;
    };
    // Over everywhere the pieces' own ends give the bounds: |m| scales the least and the most
    // reading as it scales each.
    const Extent everywhere{pair.signalOfReading(signalExtent_.least),
                            pair.signalOfReading(signalExtent_.most)};
    if (const std::optional<std::int64_t> lines =
            wholly(boundsWithin(pair, everywhere, bandExtent_))) {
        return *lines;
    }
    Scratch scratch;
    const Stretches stretches(signalPieces_, bandPieces_, pair, reachOf(pair, grid),
                              scratch.memory());
    if (const std::optional<std::int64_t> lines = wholly(stretches.bounds(pair))) {
        return *lines;
    }
    return admittedOver(pair, stretches, threshold);
}

std::int64_t LevelCells::admittedWithin(const SearchGrid& grid, const LevelModel& model,
                                        const PairSpan& span, double table, IndexRange f1,
                                        IndexRange f2, IndexRange fout, double threshold) const {
    fout = inBand(grid, fout);
    if (fout.empty() || f1.empty() || f2.empty()) {
        return 0;
    }
    // The pair over the parts of the sweeps, counted as `admitted` counts a whole pair: per
    // cell of both filters' stretches over the lines' own reach.
    const IndexRange i1 = loopIndexes(grid.f1(), f1);
    const IndexRange i2 = loopIndexes(grid.f2(), f2);
    const PairCells pair(partOf(grid.f1(), i1), partOf(grid.f2(), i2), model, span, table);
    const std::optional<Cell> whole = pair.cellOf(0, pair.rows().count - 1, fout.first, fout.last);
    if (!whole) {
        return 0;
    }
    const Stretches stretches(
        piecesOfPart(signalPieces_, model.signal == SignalInput::F1 ? i1 : i2), bandPieces_, pair,
        Reach{{whole->first, whole->last}, {whole->foutLow, whole->foutHigh}});
    return admittedOver(pair, stretches, threshold);
}

}  // namespace volnoris::combination
