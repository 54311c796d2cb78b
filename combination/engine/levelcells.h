#pragma once

// A pair's levels with filters, in closed form. Both rejections are piecewise linear: the
// signal's sweep splits into pieces where its filter is read on one segment of its table,
// and the band into pieces where the output filter is; in a cell of both, a line's level
// falls monotonically with its signal frequency and with its Fout, as the per-line
// arithmetic rounds it. So a cell's bounds lie at the extremes of its own lines, which floor
// sums give; a cell wholly at or above a threshold, or below it, is counted whole, and only
// where the threshold or the strongest level lies inside is it cut further, down to a few
// rows searched line by line with the per-line rule itself.

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "combination/engine/pairspan.h"
#include "combination/engine/range.h"
#include "combination/engine/searchgrid.h"
#include "combination/engine/spurlevels.h"

namespace volnoris::combination {

// The pieces of one search's signal sweep and band under one model, worked out once.
class LevelCells {
public:
    LevelCells(const SearchGrid& grid, const LevelModel& model);

    // Whether the filters' points allow the pieces: finite and strictly rising.
    bool valid() const { return valid_; }

    // The strongest level over the lines of a pair with lines, whose table level is `table`.
    double strongest(const SearchGrid& grid, const LevelModel& model, const PairSpan& span,
                     double table) const;
    // Some of a pair's lines: whether there are any (told only when asked, else false where
    // none is above the floor), and their strongest level when above the floor.
    struct Within {
        bool lines = false;
        std::optional<double> level;
    };
    // An upper bound of the levels of the pair's lines of F1 positions f1 and F2 positions f2
    // (as below) with Fout in `fout`, from the least rejections over the box alone; none when
    // the box's Fout miss `fout`.
    std::optional<double> boundWithin(const SearchGrid& grid, const LevelModel& model,
                                      const PairSpan& span, double table, IndexRange f1,
                                      IndexRange f2, IndexRange fout) const;
    // The pair's lines of F1 positions f1 and F2 positions f2 (the sweeps' points in rising
    // frequency, as the map counts them) with Fout in `fout`.
    Within strongestWithin(const SearchGrid& grid, const LevelModel& model, const PairSpan& span,
                           double table, IndexRange f1, IndexRange f2, IndexRange fout,
                           double floor, bool knowLines) const;
    // The lines of the pair at or above the threshold.
    std::int64_t admitted(const SearchGrid& grid, const LevelModel& model, const PairSpan& span,
                          double table, double threshold) const;
    // The pair's lines of F1 positions f1 and F2 positions f2 (as strongestWithin) with Fout
    // in `fout` at or above the threshold.
    std::int64_t admittedWithin(const SearchGrid& grid, const LevelModel& model,
                                const PairSpan& span, double table, IndexRange f1, IndexRange f2,
                                IndexRange fout, double threshold) const;

    // A piece and the filter read at its ends: the signal filter (before |m| scales it) at
    // the signal frequency of its first and last index, the output filter at its first and
    // last Fout.
    struct Piece {
        IndexRange range;
        double atFirst = 0, atLast = 0;
        std::size_t segment = 0;  // of the filter's table, as RejectionTable::segmentOf
    };
    // The least and the most of a filter's readings over some pieces.
    struct Extent {
        double least = std::numeric_limits<double>::infinity();
        double most = -std::numeric_limits<double>::infinity();
    };

private:
    // strongestWithin for a box of few signal rows, row by row, in plain values that return
    // in registers (a copied optional<Within> stalled on store forwarding): `done` unless the
    // rows its lines may take are too many for that; `level` the floor when none is above.
    struct Scan {
        double level;
        bool lines;
        bool done;
    };
    Scan scanWithin(const SearchGrid& grid, const LevelModel& model, const PairSpan& span,
                    double table, IndexRange f1, IndexRange f2, IndexRange fout, double floor,
                    bool knowLines) const;

    bool valid_ = false;
    std::vector<Piece> signalPieces_;     // indexes of the signal's sweep, rising
    std::vector<Piece> signalPositions_;  // the same pieces in positions of rising frequency
    std::vector<Piece> bandPieces_;       // Fout in kHz, rising
    Extent signalExtent_, bandExtent_;    // over all the pieces
};

}  // namespace volnoris::combination
