#pragma once

// Exact integer helpers of the combination search: floor and ceiling division for any
// signs, and the floor sum, the lattice-point count behind "how many F2 values fall in
// the band over a whole F1 sweep" in O(log) steps.

#include <cstdint>
#include <limits>

namespace volnoris::combination {

// 128 bits hold every intermediate: products of a harmonic, a step and a sweep length
// reach about 2^110 inside the floor sum.
__extension__ typedef __int128 Int128;

namespace detail {

// Both operands fit in 64 bits and the quotient cannot overflow: the 64-bit divide is
// several times cheaper than the 128-bit one.
inline bool fitsDivision64(Int128 numerator, Int128 denominator) {
    constexpr Int128 kMin = std::numeric_limits<std::int64_t>::min();
    constexpr Int128 kMax = std::numeric_limits<std::int64_t>::max();
    return numerator > kMin && numerator <= kMax && denominator >= -kMax && denominator <= kMax;
}

Int128 floorDiv128(Int128 numerator, Int128 denominator);
Int128 ceilDiv128(Int128 numerator, Int128 denominator);

}  // namespace detail

inline std::int64_t floorDiv64(std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t q = numerator / denominator;
    return (q * denominator != numerator && ((numerator < 0) != (denominator < 0))) ? q - 1 : q;
}

inline std::int64_t ceilDiv64(std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t q = numerator / denominator;
    return (q * denominator != numerator && ((numerator < 0) == (denominator < 0))) ? q + 1 : q;
}

inline Int128 floorDiv(Int128 numerator, Int128 denominator) {
    if (detail::fitsDivision64(numerator, denominator)) {
        return floorDiv64(static_cast<std::int64_t>(numerator),
                          static_cast<std::int64_t>(denominator));
    }
    return detail::floorDiv128(numerator, denominator);
}

inline Int128 ceilDiv(Int128 numerator, Int128 denominator) {
    if (detail::fitsDivision64(numerator, denominator)) {
        return ceilDiv64(static_cast<std::int64_t>(numerator),
                         static_cast<std::int64_t>(denominator));
    }
    return detail::ceilDiv128(numerator, denominator);
}

// Sum over i in [0, n) of floor((a*i + b) / m), for n >= 0 and m > 0; a and b of any sign.
// Exact while n, m, |a| and |b| stay below 2^50 or so.
Int128 floorSum(Int128 n, Int128 m, Int128 a, Int128 b);

// The smallest x >= 0 with (a*x + b) mod m <= w, for m > 0, w >= 0 and a, b of any sign;
// -1 when there is none. O(log m) steps, like Euclid's algorithm.
Int128 firstResidueAtMost(Int128 a, Int128 b, Int128 m, Int128 w);
// The same below a limit: the smallest x in [0, limit), -1 when none. Each round cuts the
// limit with the modulus, so it stops as soon as no answer can stay below it, and runs
// in 64 bits for the values of a search (m below 2^62).
Int128 firstResidueBelow(Int128 a, Int128 b, Int128 m, Int128 w, Int128 limit);
// Whether there is one: firstResidueBelow(...) >= 0, without working the x out.
bool hasResidueBelow(Int128 a, Int128 b, Int128 m, Int128 w, Int128 limit);

// floorSum(n1, m, a, b1) - floorSum(n2, m, a, b2), n1 and n2 of any sign (none below 0):
// the two recursions run through the same remainders of a and m, so they share a
// division in every round.
Int128 floorSumDifference(Int128 m, Int128 a, Int128 n1, Int128 b1, Int128 n2, Int128 b2);

}  // namespace volnoris::combination
