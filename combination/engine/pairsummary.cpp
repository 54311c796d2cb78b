#include "pairsummary.h"

#include <algorithm>
#include <cstdlib>

#include "pairgeometry.h"
#include "sweep.h"

namespace volnoris::combination {
namespace {

using i64 = std::int64_t;

Int128 modulo(Int128 x, Int128 m) {
    return x - floorDiv(x, m) * m;
}

Int128 minStepDown(Int128 n, Int128 m, Int128 c, Int128 b);

// Values b, b + a, b + 2a, ... (mod m) for x in [0, n); 0 <= b < m, 0 <= a < m. They
// rise within each lap, so the least is b or the start of a later lap; those starts,
// (b - k*m) mod a for the k-th wrap, fall by m mod a in the modulus a.
Int128 minStepUp(Int128 n, Int128 m, Int128 a, Int128 b) {
    const Int128 wraps = a == 0 ? 0 : (b + a * (n - 1)) / m;
    if (wraps == 0) {
        return b;
    }
    const Int128 firstStart = modulo(b - m, a);
    return std::min(b, minStepDown(wraps, a, m % a, firstStart));
}

// Values b, b - c, b - 2c, ... (mod m) for x in [0, n); 0 <= b < m, 0 <= c < m. They
// fall within each lap, so the least is the last value or the end of a completed lap;
// those ends, (b + l*m) mod c for lap l, rise by m mod c in the modulus c.
Int128 minStepDown(Int128 n, Int128 m, Int128 c, Int128 b) {
    const Int128 last = modulo(b - c * (n - 1), m);
    const Int128 fall = c * (n - 1) - b;
    const Int128 wraps = fall > 0 ? ceilDiv(fall, m) : 0;
    if (wraps == 0) {
        return last;
    }
    return std::min(last, minStepUp(wraps, c, m % c, b % c));
}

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

Int128 minOfLinearMod(Int128 n, Int128 m, Int128 a, Int128 b) {
    a = modulo(a, m);
    b = modulo(b, m);
    // Step the short way round: down by m - a when a is more than half of m.
    return a <= m - a ? minStepUp(n, m, a, b) : minStepDown(n, m, m - a, b);
}

PairSummary summarizePair(const CombinationSearch& search, const PairSpan& span) {
    const SearchParameters& p = search.parameters();
    const Sweep f1 = sweepOf(p.freq1Min, p.freq1Max, p.freq1Step);
    const Sweep f2 = sweepOf(p.freq2Min, p.freq2Max, p.freq2Step);
    const PairGeometry geometry(f1, f2, span.harm1, span.harm2, p.foutMin, p.foutMax);
    // The first and last lines bound the run of F1 rows; the in-band F2 indexes move
    // monotonically along it, so their extremes lie in its end rows.
    const i64 rowA = geometry.locate(0).first;
    const i64 rowB = geometry.locate(span.lines - 1).first;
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
    s.foutMin = static_cast<i64>(plane.lowest(p.foutMin));
    s.foutMax = static_cast<i64>(plane.highest(p.foutMax));
    s.freq1Min = static_cast<std::int32_t>(f1Low);
    s.freq1Max = static_cast<std::int32_t>(f1High);
    s.freq2Min = static_cast<std::int32_t>(f2Low);
    s.freq2Max = static_cast<std::int32_t>(f2High);
    return s;
}

bool forEachPairByOrder(const CombinationSearch& search, std::optional<int> maxOrder,
                        const std::function<bool(const PairSpan&)>& visit,
                        const std::atomic<bool>* stop,
                        const std::function<void(int, double)>& progress) {
    const int harm1Max = search.parameters().harm1Max;
    const int harm2Max = search.parameters().harm2Max;
    const int highest = std::min(harm1Max + harm2Max, maxOrder.value_or(harm1Max + harm2Max));
    const double pairs = 4.0 * std::max(1, harm1Max) * std::max(1, harm2Max);
    double looked = 0;
    for (int order = 3; order <= highest; ++order) {
        if (progress) {
            progress(order, std::min(1.0, looked / pairs));
        }
        // |harm1| and |harm2| both in their ranges; harm1 ascending, then harm2 ascending.
        const int fewest = std::max(1, order - harm2Max);
        const int most = std::min(order - 1, harm1Max);
        for (int harm1 = -most; harm1 <= most; ++harm1) {
            if (std::abs(harm1) < fewest) {
                harm1 = fewest - 1;  // skip to the positive side
                continue;
            }
            const int rest = order - std::abs(harm1);
            for (const int harm2 : {-rest, rest}) {
                if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
                    return false;
                }
                looked += 1;
                const PairSpan span = search.pairSpan(harm1, harm2);
                if (span.lines > 0 && !visit(span)) {
                    return false;
                }
            }
        }
    }
    return true;
}

}  // namespace volnoris::combination
