#pragma once

// Exact integer arithmetic of the engine, each helper once: floor and ceiling division and
// the modulo for any signs, the floor sum (the lattice-point count behind "how many F2
// values fall in the band over a whole F1 sweep"), the first x whose residue falls in a
// window, and the least residue over a range. Each states the domain it is exact on;
// debug builds assert it where the check is cheap.

#include <bit>
#include <cassert>
#include <cstdint>
#include <limits>

#include "combination/engine/range.h"

namespace volnoris::combination {

// 128 bits hold every intermediate: products of a harmonic, a step and a sweep length
// reach about 2^110 inside the floor sum.
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

namespace detail {

// Without branches: their signs come from the data and are hard to predict. A remainder
// that is not 0 has the numerator's sign.
template <typename T>
constexpr T floorQuotient(T numerator, T denominator) {
    const T q = numerator / denominator;
    const T r = numerator % denominator;
    return q - static_cast<T>((r != 0) & ((r < 0) != (denominator < 0)));
}

template <typename T>
constexpr T ceilQuotient(T numerator, T denominator) {
    const T q = numerator / denominator;
    const T r = numerator % denominator;
    return q + static_cast<T>((r != 0) & ((r < 0) == (denominator < 0)));
}

// The same in 128 bits, out of line: rare, and kept out of the callers' hot loops.
Int128 floorQuotient128(Int128 numerator, Int128 denominator);
Int128 ceilQuotient128(Int128 numerator, Int128 denominator);

// Both operands fit in 64 bits and the quotient cannot overflow: the 64-bit divide is
// several times cheaper than the 128-bit one.
constexpr bool fitsDivision64(Int128 numerator, Int128 denominator) {
    constexpr Int128 kMin = std::numeric_limits<std::int64_t>::min();
    constexpr Int128 kMax = std::numeric_limits<std::int64_t>::max();
    return numerator > kMin && numerator <= kMax && denominator >= -kMax && denominator <= kMax;
}

// The bits of |v|: v fits in a signed integer of bitsOf(v) + 1 bits.
constexpr int bitsOf(Int128 v) {
    const auto u = static_cast<UInt128>(v < 0 ? -v : v);
    const auto high = static_cast<std::uint64_t>(u >> 64);
    return static_cast<int>(high != 0 ? 64 + std::bit_width(high)
                                      : std::bit_width(static_cast<std::uint64_t>(u)));
}

}  // namespace detail

// floor(numerator / denominator) and its ceiling: exact for denominator != 0 and every
// numerator but the one quotient that overflows (the least value over -1).
constexpr std::int64_t floorDiv64(std::int64_t numerator, std::int64_t denominator) {
    return detail::floorQuotient(numerator, denominator);
}
constexpr std::int64_t ceilDiv64(std::int64_t numerator, std::int64_t denominator) {
    return detail::ceilQuotient(numerator, denominator);
}
// The integers x with low <= c * x <= high, for c != 0: empty when none.
constexpr IndexRange multiplesWithin(std::int64_t c, std::int64_t low, std::int64_t high) {
    return c > 0 ? IndexRange{ceilDiv64(low, c), floorDiv64(high, c)}
                 : IndexRange{ceilDiv64(high, c), floorDiv64(low, c)};
}
// The same in 128 bits, in 64 when the operands allow.
inline Int128 floorDiv(Int128 numerator, Int128 denominator) {
    if (detail::fitsDivision64(numerator, denominator)) {
        return floorDiv64(static_cast<std::int64_t>(numerator),
                          static_cast<std::int64_t>(denominator));
    }
    return detail::floorQuotient128(numerator, denominator);
}
inline Int128 ceilDiv(Int128 numerator, Int128 denominator) {
    if (detail::fitsDivision64(numerator, denominator)) {
        return ceilDiv64(static_cast<std::int64_t>(numerator),
                         static_cast<std::int64_t>(denominator));
    }
    return detail::ceilQuotient128(numerator, denominator);
}
// x mod m in [0, m), for m > 0 and any x.
inline Int128 modulo(Int128 x, Int128 m) {
    return x - floorDiv(x, m) * m;
}

// Sum over i in [0, n) of floor((a*i + b) / m), for n >= 0 and m > 0, a and b of any
// sign. Exact while n * (|a|*n + |b| + m) < 2^124: every intermediate, the sum included,
// then fits.
Int128 floorSum(Int128 n, Int128 m, Int128 a, Int128 b);
// floorSum(n1, m, a, b1) - floorSum(n2, m, a, b2), n1 and n2 of any sign (none below 0):
// the two recursions run through the same remainders of a and m, so they share a
// division in every round. Exact where both floor sums are.
Int128 floorSumDifference(Int128 m, Int128 a, Int128 n1, Int128 b1, Int128 n2, Int128 b2);
// The domain of floorSum: n * (|a|*n + |b| + m) < 2^124, checked by bit widths.
constexpr bool inFloorSumDomain(Int128 n, Int128 m, Int128 a, Int128 b) {
    using detail::bitsOf;
    const int wide = bitsOf(a) + bitsOf(n);
    const int widest = wide > bitsOf(b) ? wide : bitsOf(b);
    return n >= 0 && m > 0 && bitsOf(n) + (widest > bitsOf(m) ? widest : bitsOf(m)) + 2 <= 124;
}

// The smallest x in [0, limit) with (a*x + b) mod m <= w; -1 when there is none. O(log m)
// rounds, like Euclid's algorithm, each cutting the limit with the modulus, so it stops as
// soon as no answer can stay below it. Exact for 0 < m < 2^62, 0 <= w and limit < 2^62, a
// and b of any sign (they are reduced mod m): every value of a round fits 64 bits.
Int128 firstResidueBelow(Int128 a, Int128 b, Int128 m, Int128 w, Int128 limit);
// Whether there is one: firstResidueBelow(...) >= 0, without working the x out.
bool hasResidueBelow(Int128 a, Int128 b, Int128 m, Int128 w, Int128 limit);
constexpr Int128 kResidueLimit = Int128{1} << 62;

// The least of (a*x + b) mod m over x in [0, n), for n >= 1 and m >= 1, a and b of any
// sign: Euclid-like, O(log m) steps. Exact while n * m < 2^125.
Int128 minOfLinearMod(Int128 n, Int128 m, Int128 a, Int128 b);

}  // namespace volnoris::combination
