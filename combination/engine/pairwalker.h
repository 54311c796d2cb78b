#pragma once

// Walks the harmonic pairs that may have lines in loop order, with their exact counts.
// Two routes, chosen by the grid: the pairs that can reach the band (each counted, most
// with lines or cheap to rule out), or, when the sweeps hold few points, the union of
// the points' Harm2 intervals of each row, which holds exactly the pairs with lines.

#include <cstdint>
#include <optional>
#include <vector>

#include "rowcounter.h"
#include "searchgrid.h"

namespace volnoris::combination {

class PairWalker {
public:
    explicit PairWalker(const SearchGrid& grid);

    // Calls visit(harm1, harm2, k, lines) for the pairs k in [from, to) that may have
    // lines, in loop order, until it returns false; lines is exact and may be 0. Returns
    // false when visit stopped it.
    template <typename Visit>
    bool forEach(std::int64_t from, std::int64_t to, Visit&& visit);

private:
    // The Harm2 ranges of the row to walk; zero and order 2 may lie inside them.
    const std::vector<HarmonicRange>& candidates(std::int64_t row);

    const SearchGrid& grid_;
    std::optional<PointRows> points_;
    std::int64_t pointsRow_ = -1;  // the row points_ stands at
    std::int64_t rangesRow_ = -1;  // the row ranges_ belong to
    std::vector<HarmonicRange> ranges_;
};

template <typename Visit>
bool PairWalker::forEach(std::int64_t from, std::int64_t to, Visit&& visit) {
    const std::int64_t width = grid_.rowLength();
    if (from >= to || width == 0) {
        return true;
    }
    for (std::int64_t row = from / width; row * width < to; ++row) {
        const std::int64_t h1 = grid_.harm1OfRow(row);
        if (h1 == 0) {
            continue;
        }
        const std::int64_t zero = grid_.firstPairOfRow(row) + grid_.harm2Max();
        const bool nearOne = h1 == 1 || h1 == -1;
        for (const HarmonicRange& range : candidates(row)) {
            const std::int64_t first = std::max(range.first, from - zero);
            const std::int64_t last = std::min(range.last, to - 1 - zero);
            for (std::int64_t h2 = first; h2 <= last; ++h2) {
                if (h2 == 0 || (nearOne && (h2 == 1 || h2 == -1))) {
                    continue;
                }
                if (!visit(h1, h2, zero + h2, grid_.lines(h1, h2))) {
                    return false;
                }
            }
        }
    }
    return true;
}

}  // namespace volnoris::combination
