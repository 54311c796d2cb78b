#pragma once

// The strongest of a run of lines whose signal frequency and Fout are linear in the line's
// index, exactly as the per-line arithmetic rounds each level. The run is cut into pieces
// where each filter reads one segment of its table and Fout keeps its sign (the output
// filter reads |Fout|, which turns at 0 Hz). Each rounding of the level's arithmetic is
// monotone, so along a piece both rejections stay monotone as computed and the level falls
// as either grows: where they move alike an end is strongest; where they oppose, a nearly
// flat level's rounding may peak anywhere, and a stretch is never stronger than its level
// with each rejection at its smaller end, which bounds a search by halves.

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "combination/engine/spurlevels.h"

namespace volnoris::combination {

// A line's signal and output rejections, dB.
struct Rejections {
    double signal = 0;
    double output = 0;
};

// The strongest of `strongest` and filteredLevel(table, rejectionsAt(p)) over [first, last],
// where both rejections are monotone in p.
template <typename RejectionsAt>
double strongestOnPiece(std::int64_t first, std::int64_t last, double table,
                        const RejectionsAt& rejectionsAt, double strongest) {
    struct Stretch {
        std::int64_t first, last;
        Rejections atFirst, atLast;
    };
    const auto levelOf = [table](const Rejections& r) {
        return filteredLevel(table, r.signal, r.output);
    };
    const auto bound = [table](const Stretch& s) {
        return filteredLevel(table, std::min(s.atFirst.signal, s.atLast.signal),
                             std::min(s.atFirst.output, s.atLast.output));
    };
    const Stretch whole{first, last, rejectionsAt(first), rejectionsAt(last)};
    strongest = std::max({strongest, levelOf(whole.atFirst), levelOf(whole.atLast)});
    const bool signalRises = whole.atFirst.signal < whole.atLast.signal;
    const bool signalFalls = whole.atFirst.signal > whole.atLast.signal;
    const bool outputRises = whole.atFirst.output < whole.atLast.output;
    const bool outputFalls = whole.atFirst.output > whole.atLast.output;
    if (!(signalRises && outputFalls) && !(signalFalls && outputRises)) {
        return strongest;
    }
    std::vector<Stretch> open{whole};
    while (!open.empty()) {
        const Stretch s = open.back();
        open.pop_back();
        if (s.last - s.first < 2 || !(bound(s) > strongest)) {
            continue;
        }
        const std::int64_t middle = s.first + (s.last - s.first) / 2;
        const Rejections at = rejectionsAt(middle);
        strongest = std::max(strongest, levelOf(at));
        Stretch below{s.first, middle, s.atFirst, at};
        Stretch above{middle, s.last, at, s.atLast};
        if (bound(below) > bound(above)) {
            std::swap(below, above);  // the more promising half first
        }
        open.push_back(below);
        open.push_back(above);
    }
    return strongest;
}

// The strongest of `strongest` and the levels of lines [first, last] of a product of signal
// harmonic m (0: none) and table level `table`, line p at signal frequency signalAt(p) and
// Fout foutAt(p), both kHz and linear in p.
template <typename SignalAt, typename FoutAt>
double strongestAlong(const LevelModel& model, int m, double table, std::int64_t first,
                      std::int64_t last, const SignalAt& signalAt, const FoutAt& foutAt,
                      double strongest) {
    const auto pieceOf = [&](std::int64_t p) {
        const std::int64_t fout = foutAt(p);
        return std::tuple(m != 0 ? signalSegment(model, signalAt(p)) : 0,
                          outputSegment(model, fout), fout > 0);
    };
    while (first <= last) {
        const auto piece = pieceOf(first);
        std::int64_t low = first, high = last;
        if (pieceOf(last) == piece) {
            low = last;  // most runs lie in one piece
        }
        while (low < high) {
            const std::int64_t middle = low + (high - low + 1) / 2;
            if (pieceOf(middle) == piece) {
                low = middle;
            } else {
                high = middle - 1;
            }
        }
        const RejectionTable::Segment signal = model.signalFilter.segment(std::get<0>(piece));
        const RejectionTable::Segment output = model.outputFilter.segment(std::get<1>(piece));
        const auto rejectionsAt = [&](std::int64_t p) {
            return Rejections{signalRejectionOn(m, signal, signalAt(p)),
                              outputRejectionOn(output, foutAt(p))};
        };
        strongest = strongestOnPiece(first, low, table, rejectionsAt, strongest);
        first = low + 1;
    }
    return strongest;
}

}  // namespace volnoris::combination
