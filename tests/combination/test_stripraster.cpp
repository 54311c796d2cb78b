// The cells of a raster axis, and the exact test of whether a strip holds a lattice point
// of a rectangle against brute force.

#include <QList>
#include <QTest>

#include "combination/engine/stripraster.h"
#include "tests/support/rastercells.h"

using namespace volnoris::combination;
using namespace volnoris::testing;

// Checks how RasterAxis divides positions into cells, and whether holdsPoint finds a lattice point
// of a strip inside a rectangle. The axis cases come from a table of expected first positions,
// from which the test derives the cell ends and looks both ends up again. The strip cases are
// random, and the expected answer comes from trying each point of the rectangle. RasterAxis is
// declared a metatype here so that it can be a column of the test table.
Q_DECLARE_METATYPE(RasterAxis)

using i64 = std::int64_t;

class StripRasterTest : public QObject {
    Q_OBJECT
private slots:
    void axisCells_data();
    void axisCells();
    void holdsPointMatchesBruteForce();
};

void StripRasterTest::axisCells_data() {
    QTest::addColumn<RasterAxis>("axis");
    QTest::addColumn<QList<qint64>>("firsts");  // the first position of every cell
    // The expected edges fit a rule where the middle of a position decides its cell. Position 2 of
    // 10 in four cells gives (2 * 2 + 1) * 4 / 20 = 1, so it opens cell 1; position 1 gives 0.6
    // and stays in cell 0.
    QTest::newRow("ten positions in four cells, centred")
        << RasterAxis(0, 9, 4) << QList<qint64>{0, 2, 5, 7};
    QTest::newRow("as many cells as positions") << RasterAxis(5, 7, 3) << QList<qint64>{5, 6, 7};
    // The cell count is cut to the number of positions, so no cell is empty: nine asked over three
    // positions become three.
    QTest::newRow("more cells asked than positions")
        << RasterAxis(5, 7, 9) << QList<qint64>{5, 6, 7};
    QTest::newRow("one position") << RasterAxis(-4, -4, 1000) << QList<qint64>{-4};
    QTest::newRow("negative positions (kHz of a chart)")
        << RasterAxis(-7, 2, 3) << QList<qint64>{-7, -4, 0};
    QTest::newRow("a wide span") << RasterAxis(0, 29999999, 3)
                                 << QList<qint64>{0, 10000000, 20000000};
}

void StripRasterTest::axisCells() {
    QFETCH(RasterAxis, axis);
    QFETCH(QList<qint64>, firsts);
    QCOMPARE(axis.cells(), firsts.size());
    for (int c = 0; c < axis.cells(); ++c) {
        const PositionRange range = axis.positionsOf(c);
        QCOMPARE(range.first, firsts[c]);
        // A cell ends just before the next one starts, and the last ends with the axis, so there
        // are no gaps or overlaps. The first row gives 0..1, 2..4, 5..6 and 7..9.
        QCOMPARE(range.last, c + 1 < axis.cells() ? firsts[c + 1] - 1 : axis.last());
        QCOMPARE(axis.cellOf(range.first), c);
        QCOMPARE(axis.cellOf(range.last), c);
    }
}

// The exact test on strips of every shape: dense either way, sparse both ways, thin bands.
void StripRasterTest::holdsPointMatchesBruteForce() {
    SmallSearches random(11);
    int held = 0;
    for (int k = 0; k < 50000; ++k) {
        // The size is drawn from 1 up and the sign separately, so a can't be 0. A zero b is
        // skipped below, hence makeStrip gets two nonzero coefficients.
        const i64 a = random.uniform(1, 40) * (random.uniform(0, 1) == 1 ? -1 : 1);
        const i64 b = random.uniform(-40, 40);
        if (b == 0) {
            continue;
        }
        const i64 low = random.uniform(-400, 400);
        const i64 widths[] = {-1, 0, random.uniform(1, 3), random.uniform(4, 60)};
        // A width of -1 puts high below low, a band that holds nothing; 0 leaves a single value
        // that a * p + b * q must hit exactly.
        const i64 high = low + widths[random.uniform(0, 3)];
        const Strip strip = makeStrip(a, b, low, high, 3);
        // Mostly small rectangles: where both directions reach the band and still no point
        // lies inside.
        const auto range = [&] {
            const i64 first = random.uniform(-20, 20);
            // The last position lies from 1 below the first to 8 above it. In the lowest case the
            // range is empty, the loops don't run and the expected answer stays false.
            return PositionRange{first, first + random.uniform(-1, 1) + random.uniform(0, 7)};
        };
        const PositionRange rows = range();
        const PositionRange columns = range();
        bool expected = false;
        for (i64 p = rows.first; p <= rows.last; ++p) {
            for (i64 q = columns.first; q <= columns.last; ++q) {
                expected = expected || (low <= a * p + b * q && a * p + b * q <= high);
            }
        }
        held += expected ? 1 : 0;
        QVERIFY2(holdsPoint(strip, rows, columns) == expected,
                 qPrintable(QStringLiteral("%1 <= %2p + %3q <= %4 on [%5, %6] x [%7, %8]")
                                .arg(low)
                                .arg(a)
                                .arg(b)
                                .arg(high)
                                .arg(rows.first)
                                .arg(rows.last)
                                .arg(columns.first)
                                .arg(columns.last)));
    }
    // Most random strips could miss their small rectangles, so a minimum of hits keeps the true
    // answers tested as well.
    QVERIFY(held > 1500);
}

QTEST_APPLESS_MAIN(StripRasterTest)
#include "test_stripraster.moc"
