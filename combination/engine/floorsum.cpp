#include "combination/engine/floorsum.h"

#include <algorithm>

namespace volnoris::combination {
namespace {

using u64 = std::uint64_t;

constexpr bool fitsU64(UInt128 v) {
    return v >> 64 == 0;
}

// One floor sum in the recursion: sum over i in [0, n) of floor((a*i + b)/m) is what is
// summed so far plus the sum of the current n and b (m and a are shared, see below).
template <typename U>
struct Track {
    U n = 0, b = 0;
    UInt128 sum = 0;
};

// The one round of the floor-sum recursion, given a's quotient and rest by m: the terms
// from the quotients of a and b, then the n and b of the sum that remains, over the
// modulus aRest and the slope m. The value a*n + b never grows from one round to the
// next (the remaining sum's m*n' + b' is aRest*n + b mod m), so once it fits a type every
// later round does too. False when nothing remains. A lone sum skips the division of a b
// already below m (divisions are dear); two sums in step divide without a branch, which
// keeps their divisions overlapping.
template <bool kLone, typename U>
[[gnu::always_inline]] inline bool floorSumRound(Track<U>& t, U m, U aQuotient, U aRest) {
    if (!kLone || aQuotient != 0) {
        t.sum += UInt128{t.n} * (t.n - 1) / 2 * aQuotient;
    }
    if (!kLone || t.b >= m) {
        t.sum += UInt128{t.n} * (t.b / m);
        t.b %= m;
    }
    const U top = aRest * t.n + t.b;
    if (kLone && top < m) {  // the last round: no division to find that nothing remains
        t.n = 0;
        return false;
    }
    t.n = top / m;
    t.b = top % m;
    return t.n > 0;
}

// The rounds of one track until it ends.
template <typename U>
UInt128 finishTrack(Track<U> t, U m, U a) {
    if (t.n == 0) {
        return t.sum;
    }
    // The first round's a is reduced already; every later one's a is the last m, above the
    // new m.
    U quotient = a >= m ? a / m : 0;
    U rest = a >= m ? a % m : a;
    while (floorSumRound<true>(t, m, quotient, rest)) {
        a = m;
        m = rest;
        quotient = a / m;
        rest = a % m;
    }
    return t.sum;
}

// One floor sum with a and b in [0, m): in 128 bits while a*n + b needs them, then in 64.
UInt128 floorSumReduced(UInt128 n, UInt128 m, UInt128 a, UInt128 b) {
    Track<UInt128> t{n, b};
    while (t.n > 0 && !(fitsU64(a * t.n + t.b) && fitsU64(m) && fitsU64(t.n))) {
        const UInt128 rest = a % m;
        if (!floorSumRound<true>(t, m, a / m, rest)) {
            return t.sum;
        }
        a = m;
        m = rest;
    }
    if (t.n == 0) {
        return t.sum;
    }
    return t.sum + finishTrack(Track<u64>{static_cast<u64>(t.n), static_cast<u64>(t.b)},
                               static_cast<u64>(m), static_cast<u64>(a));
}

// Both tracks in 64 bits with a shared m and a: each round divides a by m once for both,
// and the two tracks' divisions overlap.
void floorSumTwo64(u64 m, u64 a, Track<u64>& x, Track<u64>& y) {
    bool xLive = x.n > 0;
    bool yLive = y.n > 0;
    while (xLive && yLive) {
        const u64 aQuotient = a / m;
        const u64 aRest = a % m;
        xLive = floorSumRound<false>(x, m, aQuotient, aRest);
        yLive = floorSumRound<false>(y, m, aQuotient, aRest);
        a = m;
        m = aRest;
    }
    if (xLive || yLive) {
        Track<u64>& rest = xLive ? x : y;
        rest.sum = finishTrack(rest, m, a);
    }
}

// Take the part k*i + l out of floor((a*i + b)/m), k and l the floors of a/m and b/m,
// leaving a and b in [0, m) for the recursion: reduceSlope returns k, reduceOffset the
// sum of l over [0, n).
Int128 reduceSlope(Int128 m, Int128& a) {
    if (a >= 0 && a < m) {
        return 0;
    }
    const Int128 k = floorDiv(a, m);
    a -= k * m;
    return k;
}

Int128 triangle(Int128 n) {
    return n * (n - 1) / 2;
}

Int128 reduceOffset(Int128 n, Int128 m, Int128& b) {
    if (b >= 0 && b < m) {
        return 0;
    }
    const Int128 l = floorDiv(b, m);
    b -= l * m;
    return l * n;
}

}  // namespace

namespace detail {

Int128 floorQuotient128(Int128 numerator, Int128 denominator) {
    return floorQuotient(numerator, denominator);
}

Int128 ceilQuotient128(Int128 numerator, Int128 denominator) {
    return ceilQuotient(numerator, denominator);
}

}  // namespace detail

Int128 floorSum(Int128 n, Int128 m, Int128 a, Int128 b) {
    assert(inFloorSumDomain(n < 0 ? 0 : n, m, a, b));
    if (n <= 0) {
        return 0;
    }
    const Int128 outer = reduceSlope(m, a) * triangle(n) + reduceOffset(n, m, b);
    return outer +
           static_cast<Int128>(floorSumReduced(static_cast<UInt128>(n), static_cast<UInt128>(m),
                                               static_cast<UInt128>(a), static_cast<UInt128>(b)));
}

Int128 floorSumDifference(Int128 m, Int128 a, Int128 n1, Int128 b1, Int128 n2, Int128 b2) {
    n1 = n1 > 0 ? n1 : 0;
    n2 = n2 > 0 ? n2 : 0;
    assert(inFloorSumDomain(n1, m, a, b1) && inFloorSumDomain(n2, m, a, b2));
    const Int128 outer = reduceSlope(m, a) * (triangle(n1) - triangle(n2)) +
                         reduceOffset(n1, m, b1) - reduceOffset(n2, m, b2);
    const auto u = [](Int128 v) { return static_cast<UInt128>(v); };
    const bool fits = fitsU64(u(m)) && fitsU64(u(n1)) && fitsU64(u(n2)) &&
                      fitsU64(u(a * n1 + b1)) && fitsU64(u(a * n2 + b2));
    if (!fits) {
        return outer + static_cast<Int128>(floorSumReduced(u(n1), u(m), u(a), u(b1))) -
               static_cast<Int128>(floorSumReduced(u(n2), u(m), u(a), u(b2)));
    }
    Track<u64> x{static_cast<u64>(n1), static_cast<u64>(b1)};
    Track<u64> y{static_cast<u64>(n2), static_cast<u64>(b2)};
    floorSumTwo64(static_cast<u64>(m), static_cast<u64>(a), x, y);
    return outer + static_cast<Int128>(x.sum) - static_cast<Int128>(y.sum);
}

namespace {

// A quotient known to fit in 64 bits; the 128-bit divide only when the numerator needs it.
u64 quotient64(UInt128 numerator, u64 denominator) {
    if (fitsU64(numerator)) {
        return static_cast<u64>(numerator) / denominator;
    }
    return static_cast<u64>(numerator / denominator);
}

// The residue search: the smallest x < limit with (a*x) mod m in [l, r], for 0 <= a < m
// and 0 <= l <= r < m. Without a wrap, x = ceil(l/a). Otherwise a*x = m*y + v with v in
// [l, r], and since no multiple of a lies in [l, r], the y that work are those with
// (m*y) mod a in [a - r % a, a - l % a]: the same problem for (m % a, a), whose least y
// gives the least x = ceil((l + m*y)/a). That x stays below the limit exactly when
// l + m*y <= a*(limit - 1), which bounds y in the same way one round down; so the rounds
// end once the limit reaches 0.
struct MultipleBelow {
    u64 a, m, l, r, limit;

    enum class Round { Found, None, Down };
    // Settles the problem (x = answer) or steps down to the one for y.
    Round round(u64& x) {
        if (limit == 0) {
            return Round::None;
        }
        if (l == 0) {
            x = 0;
            return Round::Found;
        }
        if (a == 0) {
            return Round::None;
        }
        const u64 quotient = l / a;
        const u64 rest = l % a;
        if (rest == 0 || a - rest <= r - l) {  // a multiple of a lies in [l, r]
            x = rest == 0 ? quotient : quotient + 1;
            return x < limit ? Round::Found : Round::None;
        }
        const UInt128 reach = UInt128{a} * (limit - 1);
        if (reach < l) {
            return Round::None;
        }
        // No multiple of a in [l, r]: r % a = rest + (r - l), and m > a keeps the new limit
        // at most the old one.
        const u64 next = m % a;
        limit = quotient64(reach - l, m) + 1;
        l = a - rest - (r - l);
        r = a - rest;
        m = a;
        a = next;
        return Round::Down;
    }

    // The answer, or `limit` when there is none.
    u64 first() const {
        MultipleBelow down = *this;
        u64 x = 0;
        switch (down.round(x)) {
            case Round::Found:
                return x;
            case Round::None:
                return limit;
            case Round::Down:
                break;
        }
        const u64 y = down.first();
        if (y == down.limit) {
            return limit;
        }
        return quotient64(UInt128{m} * y + l + a - 1, a);
    }

    bool any() {
        u64 x = 0;
        Round last = Round::Down;
        while ((last = round(x)) == Round::Down) {
        }
        return last == Round::Found;
    }
};

// (a*x + b) mod m <= w as MultipleBelow: with a and b reduced, x = 0 answers when b <= w
// (atZero), otherwise (a*x) mod m in [m - b, m - b + w].
MultipleBelow residueBelow(Int128 a, Int128 b, Int128 m, Int128 w, Int128 limit, bool& atZero) {
    assert(m > 0 && m < kResidueLimit && w >= 0 && limit < kResidueLimit);
    a = modulo(a, m);
    b = modulo(b, m);
    atZero = b <= w;
    const Int128 top = std::min(m - 1, m - b + w);  // only when !atZero: then m - b + w < m
    return MultipleBelow{static_cast<u64>(a), static_cast<u64>(m), static_cast<u64>(m - b),
                         static_cast<u64>(top), static_cast<u64>(limit)};
}

}  // namespace

Int128 firstResidueBelow(Int128 a, Int128 b, Int128 m, Int128 w, Int128 limit) {
    if (limit <= 0) {
        return -1;
    }
    bool atZero = false;
    const MultipleBelow p = residueBelow(a, b, m, w, limit, atZero);
    if (atZero) {
        return 0;
    }
    const u64 x = p.first();
    return x == p.limit ? -1 : static_cast<Int128>(x);
}

bool hasResidueBelow(Int128 a, Int128 b, Int128 m, Int128 w, Int128 limit) {
    if (limit <= 0) {
        return false;
    }
    bool atZero = false;
    MultipleBelow p = residueBelow(a, b, m, w, limit, atZero);
    return atZero || p.any();
}

namespace {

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

}  // namespace

Int128 minOfLinearMod(Int128 n, Int128 m, Int128 a, Int128 b) {
    assert(n >= 1 && m >= 1 && detail::bitsOf(n) + detail::bitsOf(m) <= 125);
    a = modulo(a, m);
    b = modulo(b, m);
    // Step the short way round: down by m - a when a is more than half of m.
    return a <= m - a ? minStepUp(n, m, a, b) : minStepDown(n, m, m - a, b);
}

}  // namespace volnoris::combination
