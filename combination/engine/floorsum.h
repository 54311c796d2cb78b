#pragma once

// Exact integer helpers of the combination search: floor and ceiling division for any
// signs, and the floor sum, the lattice-point count behind "how many F2 values fall in
// the band over a whole F1 sweep" in O(log) steps.

namespace volnoris::combination {

// 128 bits hold every intermediate: products of a harmonic, a step and a sweep length
// reach about 2^110 inside the floor sum.
__extension__ typedef __int128 Int128;

Int128 floorDiv(Int128 numerator, Int128 denominator);
Int128 ceilDiv(Int128 numerator, Int128 denominator);

// Sum over i in [0, n) of floor((a*i + b) / m), for n >= 0 and m > 0; a and b of any sign.
// Exact while n, m, |a| and |b| stay below 2^50 or so.
Int128 floorSum(Int128 n, Int128 m, Int128 a, Int128 b);

}  // namespace volnoris::combination
