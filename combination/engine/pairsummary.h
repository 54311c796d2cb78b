#pragma once

// The summary by harmonic pair: for each pair with lines, its lines and the extremes of
// Fout, F1 and F2 over them, exact, from the pair's geometry rather than its lines.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "combination/engine/combinationsearch.h"
#include "combination/engine/floorsum.h"
#include "combination/engine/sweep.h"

namespace volnoris::combination {

class PairGeometry;

struct PairSummary {
    PairSpan span;                          // harm1 (m), harm2 (n), order, first line, lines
    std::int64_t foutMin = 0, foutMax = 0;  // kHz
    std::int32_t freq1Min = 0, freq1Max = 0;
    std::int32_t freq2Min = 0, freq2Max = 0;
    friend bool operator==(const PairSummary&, const PairSummary&) = default;
};

// The summary of one pair with lines (span.lines > 0), in O(log) floor-sum steps.
PairSummary summarizePair(const CombinationSearch& search, const PairSpan& span);
// The same over the sweeps f1 and f2 (parts of the search's, say) and the band [low, high],
// for a pair with lines there; `span` is copied into the result as it is.
PairSummary summarizeOver(const Sweep& f1, const Sweep& f2, const PairSpan& span, std::int64_t low,
                          std::int64_t high);
// Of the same, from the pair's geometry there: the first and last F1 index of its rows with
// lines, and the extremes of Fout over its lines.
struct PairExtremes {
    std::int64_t firstRow = 0, lastRow = 0;
    std::int64_t foutMin = 0, foutMax = 0;
};
PairExtremes extremesOver(const PairGeometry& geometry, const Sweep& f1, const Sweep& f2,
                          const PairSpan& span, std::int64_t low, std::int64_t high);

// How a walk by order runs. One pass over the pairs with lines counts the pairs of each
// order; each further pass gathers the pairs of the next orders, up to `gathered` of them
// (24 bytes each; an order's pairs all come in one pass, however many), and sorts them by
// order. threads: 0 spreads a large walk over every core and runs a small one on the
// calling thread; n >= 1 takes exactly n threads (1: the calling thread alone).
constexpr std::size_t kGatheredPairs = std::size_t{1} << 17;
struct ByOrderWalk {
    std::size_t gathered = kGatheredPairs;
    int threads = 0;
};

// Calls visit for every pair with lines whose order is at most maxOrder (every order when
// none), lowest order first and, within an order, in loop order, on the calling thread;
// stops early when visit returns false or `stop` is set. Calls progress(order, share) as
// each order starts (the orders below it are then complete), and now and then while it
// goes on, with the share of the work done so far (0..1, growing), on the calling thread.
// Returns false when it stopped early.
bool forEachPairByOrder(const CombinationSearch& search, std::optional<int> maxOrder,
                        const std::function<bool(const PairSpan&)>& visit,
                        const std::atomic<bool>* stop = nullptr,
                        const std::function<void(int, double)>& progress = {},
                        const ByOrderWalk& walk = {});
// The same with each pair's summary, worked out on the walk's threads.
bool forEachSummaryByOrder(const CombinationSearch& search, std::optional<int> maxOrder,
                           const std::function<bool(const PairSummary&)>& visit,
                           const std::atomic<bool>* stop = nullptr,
                           const std::function<void(int, double)>& progress = {},
                           const ByOrderWalk& walk = {});

}  // namespace volnoris::combination
