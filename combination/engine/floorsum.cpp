#include "floorsum.h"

#include <utility>

namespace volnoris::combination {
namespace {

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
        if (top < m) {
            return sum;
        }
        n = top / m;
        b = top % m;
        std::swap(m, a);
    }
}

}  // namespace

Int128 floorDiv(Int128 numerator, Int128 denominator) {
    const Int128 q = numerator / denominator;
    const bool inexact = q * denominator != numerator;
    return (inexact && ((numerator < 0) != (denominator < 0))) ? q - 1 : q;
}

Int128 ceilDiv(Int128 numerator, Int128 denominator) {
    const Int128 q = numerator / denominator;
    const bool inexact = q * denominator != numerator;
    return (inexact && ((numerator < 0) == (denominator < 0))) ? q + 1 : q;
}

Int128 floorSum(Int128 n, Int128 m, Int128 a, Int128 b) {
    if (n <= 0) {
        return 0;
    }
    Int128 sum = 0;
    // With a = a' + k*m and b = b' + l*m, a' and b' in [0, m):
    // floor((a*i + b)/m) = floor((a'*i + b')/m) + k*i + l.
    if (a < 0 || a >= m) {
        const Int128 k = floorDiv(a, m);
        sum += k * (n * (n - 1) / 2);
        a -= k * m;
    }
    if (b < 0 || b >= m) {
        const Int128 l = floorDiv(b, m);
        sum += l * n;
        b -= l * m;
    }
    return sum + floorSumReduced(n, m, a, b);
}

}  // namespace volnoris::combination
