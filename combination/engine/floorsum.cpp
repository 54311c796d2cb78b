#include "floorsum.h"

#include <optional>
#include <utility>

namespace volnoris::combination {
namespace {

__extension__ typedef unsigned __int128 UInt128;
using u64 = std::uint64_t;

// The recursion below never lets a*n + b grow: each round replaces it by m*n' + b' with
// n' = (a*n + b)/m and b' = (a*n + b) % m, the same value, and then reduces. So once it
// fits in 64 bits, every later step does too.
Int128 floorSumReduced64(u64 n, u64 m, u64 a, u64 b) {
    UInt128 sum = 0;
    while (true) {
        if (a >= m) {
            sum += UInt128{n} * (n - 1) / 2 * (a / m);
            a %= m;
        }
        if (b >= m) {
            sum += UInt128{n} * (b / m);
            b %= m;
        }
        const u64 top = a * n + b;
        if (top < m) {
            return static_cast<Int128>(sum);
        }
        n = top / m;
        b = top % m;
        std::swap(m, a);
    }
}

// One of two floor sums that run through the same m and a.
struct Track {
    u64 n = 0, b = 0;
    UInt128 sum = 0;
    bool live = false;
};

// One round of a track: the floor sum's terms from the quotient of a (aQuotient, with
// remainder aRest) and of b, then the recursion's next n and b. False when it ends.
inline bool advance(Track& t, u64 m, u64 aQuotient, u64 aRest) {
    t.sum += UInt128{t.n} * (t.n - 1) / 2 * aQuotient + UInt128{t.n} * (t.b / m);
    t.b %= m;
    const u64 top = aRest * t.n + t.b;
    t.n = top / m;
    t.b = top % m;
    return t.n > 0;
}

// Both tracks with b reduced below m, a below m, and a*n + b within 64 bits: each round
// divides a by m once for both, and the two tracks' divisions overlap.
void floorSumTwo64(u64 m, u64 a, Track& x, Track& y) {
    bool xLive = x.n > 0;
    bool yLive = y.n > 0;
    while (xLive && yLive) {
        const u64 aQuotient = a / m;
        const u64 aRest = a % m;
        xLive = advance(x, m, aQuotient, aRest);
        yLive = advance(y, m, aQuotient, aRest);
        a = m;
        m = aRest;
    }
    Track& rest = xLive ? x : y;
    if (xLive || yLive) {
        while (true) {
            const u64 aQuotient = a / m;
            const u64 aRest = a % m;
            if (!advance(rest, m, aQuotient, aRest)) {
                return;
            }
            a = m;
            m = aRest;
        }
    }
}

bool fits64(Int128 v) {
    return v >= 0 && v <= static_cast<Int128>(~u64{0} >> 1);
}

// Both a and b already reduced to [0, m): the classic Euclid-like recursion, unrolled.
Int128 floorSumReduced(Int128 n, Int128 m, Int128 a, Int128 b) {
    Int128 sum = 0;
    while (true) {
        if (a >= m) {
            sum += n * (n - 1) / 2 * (a / m);
            a %= m;
        }
        if (b >= m) {
            sum += n * (b / m);
            b %= m;
        }
        const Int128 top = a * n + b;
        if (fits64(top) && fits64(m) && fits64(n)) {
            return sum + floorSumReduced64(static_cast<u64>(n), static_cast<u64>(m),
                                           static_cast<u64>(a), static_cast<u64>(b));
        }
        if (top < m) {
            return sum;
        }
        n = top / m;
        b = top % m;
        std::swap(m, a);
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

Int128 floorDiv128(Int128 numerator, Int128 denominator) {
    const Int128 q = numerator / denominator;
    const bool inexact = q * denominator != numerator;
    return (inexact && ((numerator < 0) != (denominator < 0))) ? q - 1 : q;
}

Int128 ceilDiv128(Int128 numerator, Int128 denominator) {
    const Int128 q = numerator / denominator;
    const bool inexact = q * denominator != numerator;
    return (inexact && ((numerator < 0) == (denominator < 0))) ? q + 1 : q;
}

}  // namespace detail

Int128 floorSum(Int128 n, Int128 m, Int128 a, Int128 b) {
    if (n <= 0) {
        return 0;
    }
    const Int128 outer = reduceSlope(m, a) * triangle(n) + reduceOffset(n, m, b);
    return outer + floorSumReduced(n, m, a, b);
}

namespace {

// The smallest x >= 0 with (a*x) mod m in [l, r], for 0 <= a < m and 0 <= l <= r < m.
// Without a wrap, x = ceil(l/a). Otherwise a*x = m*y + v with v in [l, r], and since no
// multiple of a lies in [l, r], the y that work are those with (m*y) mod a in
// [a - r % a, a - l % a]: the same problem for (m % a, a), whose least y gives the
// least x.
Int128 firstMultipleIn(Int128 a, Int128 m, Int128 l, Int128 r) {
    if (l == 0) {
        return 0;
    }
    if (a == 0) {
        return -1;
    }
    const Int128 x = ceilDiv(l, a);
    if (a * x <= r) {
        return x;
    }
    const Int128 y = firstMultipleIn(m % a, a, a - r % a, a - l % a);
    return y < 0 ? -1 : ceilDiv(l + m * y, a);
}

}  // namespace

Int128 firstResidueAtMost(Int128 a, Int128 b, Int128 m, Int128 w) {
    a -= floorDiv(a, m) * m;
    b -= floorDiv(b, m) * m;
    if (b <= w) {
        return 0;
    }
    // (a*x + b) mod m in [0, w] is (a*x) mod m in [m - b, m - b + w], which does not wrap.
    return firstMultipleIn(a, m, m - b, m - b + w);
}

namespace {

// A quotient known to fit in 64 bits; the 128-bit divide only when the numerator needs it.
u64 quotient64(UInt128 numerator, u64 denominator) {
    if (numerator >> 64 == 0) {
        return static_cast<u64>(numerator) / denominator;
    }
    return static_cast<u64>(numerator / denominator);
}

// firstMultipleIn in 64 bits, below a limit: the smallest x < limit with (a*x) mod m in
// [l, r], for 0 <= a < m and 0 <= l <= r < m. The answer x = ceil((l + m*y)/a) of a round
// stays below the limit exactly when l + m*y <= a*(limit - 1), which bounds y in the same
// way one round down; so the rounds end once the limit reaches 0.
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

// (a*x + b) mod m <= w as MultipleBelow, when the values allow 64 bits (m below 2^62): with
// a and b reduced, x = 0 answers when b <= w, otherwise (a*x) mod m in [m - b, m - b + w].
std::optional<MultipleBelow> residueBelow(Int128 a, Int128 b, Int128 m, Int128 w, Int128 limit,
                                          bool& atZero) {
    constexpr Int128 kFast = Int128{1} << 62;
    if (m >= kFast || limit >= kFast) {
        return std::nullopt;
    }
    a -= floorDiv(a, m) * m;
    b -= floorDiv(b, m) * m;
    atZero = b <= w;
    return MultipleBelow{static_cast<u64>(a), static_cast<u64>(m), static_cast<u64>(m - b),
                         static_cast<u64>(m - b + w), static_cast<u64>(limit)};
}

}  // namespace

Int128 firstResidueBelow(Int128 a, Int128 b, Int128 m, Int128 w, Int128 limit) {
    if (limit <= 0) {
        return -1;
    }
    bool atZero = false;
    std::optional<MultipleBelow> p = residueBelow(a, b, m, w, limit, atZero);
    if (!p) {
        const Int128 x = firstResidueAtMost(a, b, m, w);
        return x < limit ? x : -1;
    }
    if (atZero) {
        return 0;
    }
    const u64 x = p->first();
    return x == p->limit ? -1 : static_cast<Int128>(x);
}

bool hasResidueBelow(Int128 a, Int128 b, Int128 m, Int128 w, Int128 limit) {
    if (limit <= 0) {
        return false;
    }
    bool atZero = false;
    std::optional<MultipleBelow> p = residueBelow(a, b, m, w, limit, atZero);
    if (!p) {
        return firstResidueBelow(a, b, m, w, limit) >= 0;
    }
    return atZero || p->any();
}

Int128 floorSumDifference(Int128 m, Int128 a, Int128 n1, Int128 b1, Int128 n2, Int128 b2) {
    n1 = n1 > 0 ? n1 : 0;
    n2 = n2 > 0 ? n2 : 0;
    const Int128 outer = reduceSlope(m, a) * (triangle(n1) - triangle(n2)) +
                         reduceOffset(n1, m, b1) - reduceOffset(n2, m, b2);
    const bool fits =
        fits64(m) && fits64(a * n1 + b1) && fits64(a * n2 + b2) && fits64(n1) && fits64(n2);
    if (!fits) {
        return outer + floorSumReduced(n1, m, a, b1) - floorSumReduced(n2, m, a, b2);
    }
    Track x{static_cast<u64>(n1), static_cast<u64>(b1)};
    Track y{static_cast<u64>(n2), static_cast<u64>(b2)};
    floorSumTwo64(static_cast<u64>(m), static_cast<u64>(a), x, y);
    return outer + static_cast<Int128>(x.sum) - static_cast<Int128>(y.sum);
}

}  // namespace volnoris::combination
