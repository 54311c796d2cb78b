// The engine's integer helpers one by one against plain loops: exhaustively on small
// ranges of every sign, then on large values where a plain loop can still follow them.

#include <QTest>
#include <algorithm>
#include <cstdint>
#include <random>

#include "combination/engine/floorsum.h"

using namespace volnoris::combination;

namespace {

using i64 = std::int64_t;

// The largest q with q*d <= n (d > 0) or q*d >= n (d < 0), by stepping.
i64 plainFloor(i64 n, i64 d) {
    i64 q = -1000;
    while (d > 0 ? (q + 1) * d <= n : (q + 1) * d >= n) {
        ++q;
    }
    return q;
}

i64 plainMod(i64 x, i64 m) {
    return ((x % m) + m) % m;
}

QByteArray numbers(std::initializer_list<Int128> values) {
    QByteArray text;
    for (const Int128 v : values) {
        text += QByteArray::number(static_cast<qlonglong>(v)) + ' ';
    }
    return text;
}

std::mt19937_64& random() {
    static std::mt19937_64 generator(11);
    return generator;
}

i64 uniform(i64 low, i64 high) {
    return std::uniform_int_distribution<i64>(low, high)(random());
}

}  // namespace

class FloorSumTest : public QObject {
    Q_OBJECT
private slots:
    void divisionAndModulo();
    void divisionOfWideValues();
    void floorSumSmallRanges();
    void floorSumWideValues();
    void floorSumDifferenceSmallRanges();
    void residueSmallRanges();
    void residueWideModuli();
    void leastResidueSmallRanges();
    void leastResidueWideValues();
};

// Every numerator in [-60, 60] over every divisor in [-13, 13].
void FloorSumTest::divisionAndModulo() {
    for (i64 d = -13; d <= 13; ++d) {
        if (d == 0) {
            continue;
        }
        for (i64 n = -60; n <= 60; ++n) {
            const i64 floor = plainFloor(n, d);
            const i64 ceil = -plainFloor(-n, d);
            const bool right = floorDiv64(n, d) == floor && ceilDiv64(n, d) == ceil &&
                               floorDiv(n, d) == floor && ceilDiv(n, d) == ceil &&
                               (d < 0 || modulo(n, d) == n - floor * d);
            QVERIFY2(right, numbers({n, d}).constData());
        }
    }
}

// Past 64 bits, and at the 64-bit edges: q*d <= n < q*d + d, and the ceiling one above
// unless exact.
void FloorSumTest::divisionOfWideValues() {
    const Int128 edge = Int128{1} << 63;
    for (int k = 0; k < 20000; ++k) {
        const Int128 n = (Int128{uniform(-(i64{1} << 62), i64{1} << 62)} << uniform(0, 60)) +
                         (k % 2 == 0 ? edge : -edge) + uniform(-3, 3);
        Int128 d = Int128{uniform(1, i64{1} << uniform(1, 62))} << uniform(0, 3);
        d = k % 3 == 0 ? -d : d;
        const Int128 q = floorDiv(n, d);
        const Int128 c = ceilDiv(n, d);
        const bool floorRight = d > 0 ? q * d <= n && n < q * d + d : q * d >= n && n > q * d + d;
        const bool ceilRight = c == (q * d == n ? q : q + 1);
        QVERIFY2(floorRight && ceilRight && (d < 0 || modulo(n, d) == n - q * d),
                 numbers({n, d}).constData());
    }
}

// n in [0, 12], m in [1, 9], a and b in [-20, 20]: every case.
void FloorSumTest::floorSumSmallRanges() {
    for (i64 m = 1; m <= 9; ++m) {
        for (i64 a = -20; a <= 20; ++a) {
            for (i64 b = -20; b <= 20; ++b) {
                i64 plain = 0;
                for (i64 n = 0; n <= 12; ++n) {
                    QVERIFY2(floorSum(n, m, a, b) == plain, numbers({n, m, a, b}).constData());
                    plain += plainFloor(a * n + b, m);
                }
            }
        }
    }
}

// Moduli, slopes and offsets up to 2^80 over a few thousand terms, the sizes a search
// reaches, against the sum of the (tested) floor divisions.
void FloorSumTest::floorSumWideValues() {
    for (int k = 0; k < 3000; ++k) {
        const i64 n = uniform(0, 2000);
        const Int128 m = (Int128{uniform(1, i64{1} << uniform(1, 62))} << uniform(0, 18));
        const Int128 a = Int128{uniform(-(i64{1} << 62), i64{1} << 62)} >> uniform(0, 62);
        const Int128 b = (Int128{uniform(-(i64{1} << 62), i64{1} << 62)} << uniform(0, 18));
        Int128 plain = 0;
        for (i64 i = 0; i < n; ++i) {
            plain += floorDiv(a * i + b, m);
        }
        QVERIFY(inFloorSumDomain(n, m, a, b));
        QVERIFY2(floorSum(n, m, a, b) == plain, numbers({n, m, a, b}).constData());
    }
}

// Two sums through one recursion, against two: small cases of every sign, and wide ones.
void FloorSumTest::floorSumDifferenceSmallRanges() {
    for (i64 m = 1; m <= 7; ++m) {
        for (i64 a = -15; a <= 15; ++a) {
            for (i64 n1 = -1; n1 <= 9; ++n1) {
                for (i64 n2 = -1; n2 <= 9; n2 += 2) {
                    for (const i64 b1 : {-9, -1, 0, 3, 11}) {
                        const i64 b2 = b1 * 2 - 5;
                        const Int128 plain = floorSum(std::max<i64>(n1, 0), m, a, b1) -
                                             floorSum(std::max<i64>(n2, 0), m, a, b2);
                        QVERIFY2(floorSumDifference(m, a, n1, b1, n2, b2) == plain,
                                 numbers({m, a, n1, b1, n2, b2}).constData());
                    }
                }
            }
        }
    }
    for (int k = 0; k < 3000; ++k) {
        const Int128 m = Int128{uniform(1, i64{1} << uniform(1, 62))} << uniform(0, 18);
        const Int128 a = Int128{uniform(-(i64{1} << 62), i64{1} << 62)} >> uniform(16, 62);
        const Int128 n1 = uniform(0, i64{1} << uniform(0, 32));
        const Int128 n2 = uniform(0, i64{1} << uniform(0, 32));
        const Int128 b1 = Int128{uniform(-(i64{1} << 62), i64{1} << 62)} << uniform(0, 18);
        const Int128 b2 = Int128{uniform(-(i64{1} << 62), i64{1} << 62)} >> uniform(0, 62);
        QVERIFY2(floorSumDifference(m, a, n1, b1, n2, b2) ==
                     floorSum(n1, m, a, b1) - floorSum(n2, m, a, b2),
                 numbers({m, a, n1, b1, n2, b2}).constData());
    }
}

// m in [1, 11], a and b in [-2m, 2m], every window w < m and every limit up to 2m (the
// residues repeat after m).
void FloorSumTest::residueSmallRanges() {
    for (i64 m = 1; m <= 11; ++m) {
        for (i64 a = -2 * m; a <= 2 * m; ++a) {
            for (i64 b = -2 * m; b <= 2 * m; ++b) {
                for (i64 w = 0; w < m; ++w) {
                    i64 first = -1;
                    for (i64 x = 0; x < m && first < 0; ++x) {
                        first = plainMod(a * x + b, m) <= w ? x : -1;
                    }
                    for (i64 limit = 0; limit <= 2 * m; ++limit) {
                        const i64 below = first < limit ? first : -1;
                        QVERIFY2(firstResidueBelow(a, b, m, w, limit) == below &&
                                     hasResidueBelow(a, b, m, w, limit) == (below >= 0),
                                 numbers({a, b, m, w, limit}).constData());
                    }
                }
            }
        }
    }
}

// Moduli up to 2^61, where the rounds need 128-bit products, and limits a loop can follow.
void FloorSumTest::residueWideModuli() {
    for (int k = 0; k < 4000; ++k) {
        const i64 m = uniform(1, i64{1} << uniform(1, 61));
        const i64 a = uniform(-m, m);
        const i64 b = uniform(-m, m);
        const i64 w = uniform(0, m - 1) >> uniform(0, 62);
        const i64 limit = uniform(0, 3000);
        i64 first = -1;
        for (i64 x = 0; x < limit && first < 0; ++x) {
            first = modulo(Int128{a} * x + b, m) <= w ? x : -1;
        }
        QVERIFY2(firstResidueBelow(a, b, m, w, limit) == first &&
                     hasResidueBelow(a, b, m, w, limit) == (first >= 0),
                 numbers({a, b, m, w, limit}).constData());
    }
}

// m in [1, 12], a and b in [-2m, 2m], n in [1, 30].
void FloorSumTest::leastResidueSmallRanges() {
    for (i64 m = 1; m <= 12; ++m) {
        for (i64 a = -2 * m; a <= 2 * m; ++a) {
            for (i64 b = -2 * m; b <= 2 * m; ++b) {
                i64 least = m;
                for (i64 n = 1; n <= 30; ++n) {
                    least = std::min(least, plainMod(a * (n - 1) + b, m));
                    QVERIFY2(minOfLinearMod(n, m, a, b) == least,
                             numbers({n, m, a, b}).constData());
                }
            }
        }
    }
}

// Moduli up to 2^17 against the plain minimum, then large values, Fibonacci-like steps
// (the longest Euclid chains) and one lap.
void FloorSumTest::leastResidueWideValues() {
    for (int trial = 0; trial < 20000; ++trial) {
        const i64 m = uniform(1, 100000);
        const i64 a = uniform(-3 * m, 3 * m);
        const i64 b = uniform(-3 * m, 3 * m);
        const i64 n = uniform(1, 300);
        i64 least = m;
        for (i64 x = 0; x < n; ++x) {
            least = std::min(least, plainMod(a * x + b, m));
        }
        QVERIFY2(minOfLinearMod(n, m, a, b) == least, numbers({n, m, a, b}).constData());
    }
    QCOMPARE(minOfLinearMod(1, Int128{1} << 47, 12345, (Int128{1} << 46) + 5),
             (Int128{1} << 46) + 5);
    QCOMPARE(minOfLinearMod(Int128{1} << 32, 1134903170, 701408733, 1), Int128{0});
    QCOMPARE(minOfLinearMod(3, 1000, -1, 5), Int128{3});
}

QTEST_GUILESS_MAIN(FloorSumTest)
#include "test_floorsum.moc"
