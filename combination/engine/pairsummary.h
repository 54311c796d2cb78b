#pragma once

// The summary by harmonic pair: for each pair with lines, its lines and the extremes of
// Fout, F1 and F2 over them, exact, from the pair's geometry rather than its lines.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "combinationsearch.h"
#include "floorsum.h"
#include "sweep.h"

namespace volnoris::combination {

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

// Calls visit for every pair with lines whose order is at most maxOrder (every order when
// none), lowest order first and, within an order, in loop order; stops early when visit
// returns false or `stop` is set. Calls progress(order, share) as each order starts (the
// orders below it are then complete), and now and then while it goes on, with the share
// of the work done so far (0..1, growing). Returns false when it stopped early.
// One pass over the pairs with lines serves up to kGatheredPairs pairs above the lowest
// order (4 MiB); each further kGatheredPairs / 2 or so take one more pass.
bool forEachPairByOrder(const CombinationSearch& search, std::optional<int> maxOrder,
                        const std::function<bool(const PairSpan&)>& visit,
                        const std::atomic<bool>* stop = nullptr,
                        const std::function<void(int, double)>& progress = {});
constexpr std::size_t kGatheredPairs = std::size_t{1} << 17;
// The same gathering at most `gathered` pairs a pass (at least 2).
bool forEachPairByOrder(const CombinationSearch& search, std::optional<int> maxOrder,
                        const std::function<bool(const PairSpan&)>& visit,
                        const std::atomic<bool>* stop,
                        const std::function<void(int, double)>& progress, std::size_t gathered);

}  // namespace volnoris::combination
