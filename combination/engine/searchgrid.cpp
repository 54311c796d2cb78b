#include "combination/engine/searchgrid.h"

#include <algorithm>
#include <cstdlib>

#include "combination/engine/searchparameters.h"

namespace volnoris::combination {
namespace {

using i64 = std::int64_t;

// The h in [range] with h*c >= d, and with h*c <= e.
IndexRange atLeast(IndexRange range, i64 c, i64 d) {
    if (c > 0) {
        range.first = std::max(range.first, ceilDiv64(d, c));
    } else if (c < 0) {
        range.last = std::min(range.last, floorDiv64(d, c));
    } else if (d > 0) {
        range.last = range.first - 1;
    }
    return range;
}

IndexRange atMost(IndexRange range, i64 c, i64 e) {
    if (c > 0) {
        range.last = std::min(range.last, floorDiv64(e, c));
    } else if (c < 0) {
        range.first = std::max(range.first, ceilDiv64(e, c));
    } else if (e < 0) {
        range.last = range.first - 1;
    }
    return range;
}

}  // namespace

SearchGrid::SearchGrid(const SearchParameters& p)
    : f1_(sweepOf(p.freq1Min, p.freq1Max, p.freq1Step)),
      f2_(sweepOf(p.freq2Min, p.freq2Max, p.freq2Step)),
      harm1Max_(p.harm1Max),
      harm2Max_(p.harm2Max),
      low_(p.foutMin),
      high_(p.foutMax),
      row_(std::max<i64>(0, 2 * harm2Max_ + 1)) {
    // An empty sweep or band lists nothing, and the pair geometry assumes neither.
    const bool nothing = f1_.count == 0 || f2_.count == 0 || low_ > high_;
    pairCount_ = nothing ? 0 : std::max<i64>(0, 2 * harm1Max_ + 1) * row_;
    if (nothing) {
        return;
    }
    f2Min_ = std::min(f2_.start, f2_.last());
    f2Max_ = std::max(f2_.start, f2_.last());
    reachable_.resize(static_cast<std::size_t>(rowCount()));
    for (i64 row = 0; row < rowCount(); ++row) {
        const auto [negative, positive] = reachable(harm1OfRow(row));
        // Empty ranges are kept as [1, 0], which fits whatever the bounds were.
        const auto ends = [](const IndexRange& r) {
            return r.empty() ? std::pair<std::int32_t, std::int32_t>{1, 0}
                             : std::pair{static_cast<std::int32_t>(r.first),
                                         static_cast<std::int32_t>(r.last)};
        };
        const auto [nf, nl] = ends(negative);
        const auto [pf, pl] = ends(positive);
        reachable_[static_cast<std::size_t>(row)] = {nf, nl, pf, pl};
        reachablePairs_ += negative.size() + positive.size();
    }
    const Int128 points = Int128{f1_.count} * f2_.count;
    walkByPoints_ =
        points <= kMaxPoints && points * rowCount() < Int128{reachablePairs_} * kPairCostInPoints;
}

// Harm1*F1 spans [p1Low, p1High] over the sweep; Harm2*F2 reaches from Harm2 times one
// extreme of the F2 sweep to Harm2 times the other. The band is reachable when the
// highest sum is not below it and the lowest not above it.
std::array<IndexRange, 2> SearchGrid::reachable(i64 harm1) const {
    if (harm1 == 0 || pairCount_ == 0) {
        return {};
    }
    const i64 a = harm1 * f1_.start;
    const i64 b = harm1 * f1_.last();
    const i64 p1Low = std::min(a, b);
    const i64 p1High = std::max(a, b);
    const i64 nearest = nearestListedHarm2(harm1);
    IndexRange negative{-harm2Max_, -nearest};
    negative = atMost(atLeast(negative, f2Min_, low_ - p1High), f2Max_, high_ - p1Low);
    IndexRange positive{nearest, harm2Max_};
    positive = atMost(atLeast(positive, f2Max_, low_ - p1High), f2Min_, high_ - p1Low);
    return {negative, positive};
}

Component SearchGrid::component(i64 harm1, i64 harm2, i64 f1Index, i64 f2Index) const {
    Component c;
    c.harm1 = static_cast<std::int32_t>(harm1);
    c.harm2 = static_cast<std::int32_t>(harm2);
    c.freq1 = static_cast<std::int32_t>(f1_.at(f1Index));
    c.freq2 = static_cast<std::int32_t>(f2_.at(f2Index));
    c.fout = i64{c.harm1} * c.freq1 + i64{c.harm2} * c.freq2;
    c.order = static_cast<std::int32_t>(std::abs(harm1) + std::abs(harm2));
    return c;
}

}  // namespace volnoris::combination
