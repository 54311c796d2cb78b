#include "pairsummary.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <vector>

#include "listing.h"
#include "pairgeometry.h"
#include "sweep.h"

namespace volnoris::combination {
namespace {

using i64 = std::int64_t;

// Fout = base + s1*i + s2*j over the lines of F1 rows [first, last]: rows with lines form
// one run of F1 indexes, and within that run the in-band F2 indexes of a row are
// bounded by the band and by [0, count2 - 1]. The highest Fout of a row is at its
// highest j (for s2 > 0) where the band cuts: high - (high - base - s1*i) mod s2, or
// where the sweep ends, linear in i. Rows between first and last may hold no line; their
// value falls below the band and so never wins.
struct ProductPlane {
    Int128 base, s1, s2;
    i64 count2;
    i64 first, last;

    Int128 highest(Int128 high) const {
        Int128 b = base;
        Int128 step2 = s2;
        if (step2 < 0) {  // walk F2 from its end so that Fout rises with j
            b += step2 * (count2 - 1);
            step2 = -step2;
        }
        // Rows where the band reaches past the end of F2: s1*i <= g.
        const Int128 g = high - b - step2 * (count2 - 1);
        Int128 cappedFrom = first, cappedTo = last;  // rows [cappedFrom, cappedTo]
        Int128 freeFrom = first, freeTo = last;
        if (s1 > 0) {
            cappedTo = std::min<Int128>(last, floorDiv(g, s1));
            freeFrom = std::max<Int128>(first, cappedTo + 1);
        } else {
            cappedFrom = std::max<Int128>(first, ceilDiv(g, s1));
            freeTo = std::min<Int128>(last, cappedFrom - 1);
        }
        Int128 best = 0;
        bool any = false;
        if (cappedFrom <= cappedTo) {
            best = b + step2 * (count2 - 1) + s1 * (s1 > 0 ? cappedTo : cappedFrom);
            any = true;
        }
        if (freeFrom <= freeTo) {
            const Int128 gap =
                minOfLinearMod(freeTo - freeFrom + 1, step2, -s1, high - b - s1 * freeFrom);
            best = any ? std::max(best, high - gap) : high - gap;
        }
        return best;
    }

    Int128 lowest(Int128 low) const {
        const ProductPlane negated{-base, -s1, -s2, count2, first, last};
        return -negated.highest(-low);
    }
};

template <typename T>
std::pair<T, T> ordered(T a, T b) {
    return a < b ? std::pair{a, b} : std::pair{b, a};
}

}  // namespace

PairSummary summarizePair(const CombinationSearch& search, const PairSpan& span) {
    const SearchGrid& grid = search.grid();
    return summarizeOver(grid.f1(), grid.f2(), span, grid.low(), grid.high());
}

PairSummary summarizeOver(const Sweep& f1, const Sweep& f2, const PairSpan& span, std::int64_t low,
                          std::int64_t high) {
    const PairGeometry geometry(f1, f2, span.harm1, span.harm2, low, high);
    // The first and last rows with lines bound the run of F1 rows; the in-band F2 indexes
    // move monotonically along it, so their extremes lie in its end rows.
    const i64 rowA = geometry.nextF1WithLines(0);
    const i64 rowB = geometry.previousF1WithLines(f1.count - 1);
    const auto [f2FirstA, f2LastA] = geometry.f2Range(rowA);
    const auto [f2FirstB, f2LastB] = geometry.f2Range(rowB);
    const auto [f1Low, f1High] = ordered(f1.at(rowA), f1.at(rowB));
    const auto [f2Low, f2High] =
        ordered(f2.at(std::min(f2FirstA, f2FirstB)), f2.at(std::max(f2LastA, f2LastB)));
    const auto [first, last] = ordered(rowA, rowB);
    const ProductPlane plane{Int128{span.harm1} * f1.start + Int128{span.harm2} * f2.start,
                             Int128{span.harm1} * f1.step,
                             Int128{span.harm2} * f2.step,
                             f2.count,
                             first,
                             last};

    PairSummary s{span};
    s.foutMin = static_cast<i64>(plane.lowest(low));
    s.foutMax = static_cast<i64>(plane.highest(high));
    s.freq1Min = static_cast<std::int32_t>(f1Low);
    s.freq1Max = static_cast<std::int32_t>(f1High);
    s.freq2Min = static_cast<std::int32_t>(f2Low);
    s.freq2Max = static_cast<std::int32_t>(f2High);
    return s;
}

namespace {

// The share of the nonzero harmonic pairs whose order lies below each order, as the
// progress of a walk by order.
class OrderShare {
public:
    OrderShare(int harm1Max, int harm2Max) {
        const int highest = harm1Max + harm2Max;
        below_.assign(static_cast<std::size_t>(std::max(0, highest) + 2), 0.0);
        for (int order = 2; order <= highest; ++order) {
            // |harm1| in [max(1, order - harm2Max), min(harm1Max, order - 1)], four signs.
            const int fewest = std::max(1, order - harm2Max);
            const int most = std::min(harm1Max, order - 1);
            const double pairs = 4.0 * std::max(0, most - fewest + 1);
            below_[static_cast<std::size_t>(order) + 1] =
                below_[static_cast<std::size_t>(order)] + pairs;
        }
    }
    double below(int order) const {
        const double total = below_.back();
        const auto at = static_cast<std::size_t>(
            std::clamp<int>(order, 0, static_cast<int>(below_.size()) - 1));
        return total == 0 ? 1.0 : below_[at] / total;
    }

private:
    std::vector<double> below_;  // [order]: pairs of lower orders
};

bool byOrderThenLine(const PairSpan& a, const PairSpan& b) {
    return std::tie(a.order, a.firstLine) < std::tie(b.order, b.firstLine);
}

}  // namespace

bool forEachPairByOrder(const CombinationSearch& search, std::optional<int> maxOrder,
                        const std::function<bool(const PairSpan&)>& visit,
                        const std::atomic<bool>* stop,
                        const std::function<void(int, double)>& progress) {
    return forEachPairByOrder(search, maxOrder, visit, stop, progress, kGatheredPairs);
}

// Each pass goes through the loop once: the pairs of its lowest order are visited as they
// come (loop order is their order), the higher ones up to `top` gathered and then sorted.
// When `gatheredPairs` have come, the highest orders gathered are dropped and left to the
// next pass, which starts above the last order visited.
bool forEachPairByOrder(const CombinationSearch& search, std::optional<int> maxOrder,
                        const std::function<bool(const PairSpan&)>& visit,
                        const std::atomic<bool>* stop,
                        const std::function<void(int, double)>& progress,
                        std::size_t gatheredPairs) {
    gatheredPairs = std::max<std::size_t>(2, gatheredPairs);
    const int harm1Max = search.parameters().harm1Max;
    const int harm2Max = search.parameters().harm2Max;
    const int highest = std::min(harm1Max + harm2Max, maxOrder.value_or(harm1Max + harm2Max));
    const OrderShare share(std::max(0, harm1Max), std::max(0, harm2Max));
    const double pairs = std::max<double>(1, static_cast<double>(search.grid().pairCount()));
    double reported = 0;
    const auto report = [&](int order, double value) {
        reported = std::max(reported, std::min(1.0, value));
        if (progress) {
            progress(order, reported);
        }
    };
    const auto stopped = [stop] {
        return stop != nullptr && stop->load(std::memory_order_relaxed);
    };
    std::vector<PairSpan> gathered;
    for (int lowest = kLowestListedOrder; lowest <= highest;) {
        report(lowest, share.below(lowest));
        int top = highest;
        gathered.clear();
        bool going = true;
        double walkedReported = 0;
        search.forEachPairWithLines([&](const PairSpan& span) {
            if (stopped() || (span.order == lowest && !visit(span))) {
                going = false;
                return false;
            }
            if (span.order > lowest && span.order <= top) {
                gathered.push_back(span);
                if (gathered.size() >= gatheredPairs) {
                    // Keep the orders below the median one (at most half), drop the rest.
                    const auto middle =
                        gathered.begin() + static_cast<std::ptrdiff_t>(gatheredPairs / 2);
                    std::nth_element(gathered.begin(), middle, gathered.end(), byOrderThenLine);
                    top = middle->order - 1;
                    std::erase_if(gathered, [top](const PairSpan& s) { return s.order > top; });
                }
            }
            const double walked =
                static_cast<double>(search.grid().pairOf(span.harm1, span.harm2)) / pairs;
            if (walked >= walkedReported + 1.0 / 256) {
                walkedReported = walked;
                report(lowest,
                       share.below(lowest) + (share.below(top + 1) - share.below(lowest)) * walked);
            }
            return true;
        });
        if (!going) {
            return false;
        }
        std::sort(gathered.begin(), gathered.end(), byOrderThenLine);
        auto next = gathered.begin();
        for (int order = lowest + 1; order <= top; ++order) {
            report(order, share.below(order));
            for (; next != gathered.end() && next->order == order; ++next) {
                if (stopped() || !visit(*next)) {
                    return false;
                }
            }
        }
        lowest = top + 1;
    }
    return true;
}

}  // namespace volnoris::combination
