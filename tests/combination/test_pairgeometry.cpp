// The lines of one harmonic pair, counted and located with floor sums, against the plain
// double loop over the sweep points: every pair of small sweeps of every direction, every
// small band, every rank.

#include <QTest>
#include <cstdint>
#include <utility>
#include <vector>

#include "combination/engine/pairgeometry.h"

using namespace volnoris::combination;

namespace {

using i64 = std::int64_t;

// The pair's lines (F1 index, F2 index) in loop order.
std::vector<std::pair<i64, i64>> plainLines(const Sweep& f1, const Sweep& f2, i64 harm1, i64 harm2,
                                            i64 low, i64 high) {
    // The F2 loop runs inside the F1 loop, so the vector is sorted by F1 index and then by F2
    // index, and a line's position in it is the rank that locate is asked for.
    std::vector<std::pair<i64, i64>> lines;
    for (i64 i = 0; i < f1.count; ++i) {
        for (i64 j = 0; j < f2.count; ++j) {
            const i64 fout = harm1 * f1.at(i) + harm2 * f2.at(j);
            // Both band ends count as inside, so the band 0..0 still takes the points whose
            // products cancel exactly.
            if (fout >= low && fout <= high) {
                lines.emplace_back(i, j);
            }
        }
    }
    return lines;
}

QByteArray describe(const Sweep& f1, const Sweep& f2, i64 harm1, i64 harm2, i64 low, i64 high) {
    return QStringLiteral("F1 %1 by %2 x%3, F2 %4 by %5 x%6, harmonics %7 %8, band %9..%10")
        .arg(f1.start)
        .arg(f1.step)
        .arg(f1.count)
        .arg(f2.start)
        .arg(f2.step)
        .arg(f2.count)
        .arg(harm1)
        .arg(harm2)
        .arg(low)
        .arg(high)
        .toUtf8();
}

// Whatever the geometry says of the pair, checked against its plain lines; empty when it
// agrees, otherwise what disagrees.
QByteArray disagreement(const Sweep& f1, const Sweep& f2, i64 harm1, i64 harm2, i64 low, i64 high) {
    const std::vector<std::pair<i64, i64>> lines = plainLines(f1, f2, harm1, harm2, low, high);
    const PairGeometry g(f1, f2, harm1, harm2, low, high);
    const auto count = static_cast<i64>(lines.size());
    // The count is settled first: the rank loop below runs over the plain lines and asks the
    // geometry for the same ranks, so equal counts keep both in range.
    if (g.count() != count || g.hasLines() != (count > 0)) {
        return "count";
    }
    for (i64 rank = 0; rank < count; ++rank) {
        if (g.locate(rank) != lines[static_cast<std::size_t>(rank)]) {
            return "locate " + QByteArray::number(static_cast<qlonglong>(rank));
        }
    }
    if (count > 0 && g.firstLine() != lines.front()) {
        return "first line";
    }
    const auto [rowsFirst, rowsLast] = g.f1Range();
    for (i64 i = 0; i < f1.count; ++i) {
        // The start values stand for a row without lines: last stays -1, which the check below
        // takes as the sign of an empty row.
        i64 first = f2.count, last = -1;
        for (const auto& [li, lj] : lines) {
            if (li == i) {
                first = std::min(first, lj);
                last = std::max(last, lj);
            }
        }
        const auto [gotFirst, gotLast] = g.f2Range(i);
        // An empty row may come back as any reversed range, while a row with lines must match at
        // both ends.
        const bool rowRight = last < 0 ? gotLast < gotFirst : gotFirst == first && gotLast == last;
        // f1Range has to cover the rows that have lines; for a pair without lines its result is
        // not compared.
        if (!rowRight || (last >= 0 && (i < rowsFirst || i > rowsLast))) {
            return "row " + QByteArray::number(static_cast<qlonglong>(i));
        }
        // f1.count and -1 are the answers expected when no row on that side has lines; row i
        // itself counts for both. With 6 rows and lines in rows 1 and 4 alone, i = 2 gives 4 and
        // 1, and i = 5 gives 6 and 4.
        i64 next = f1.count, previous = -1;
        for (const auto& line : lines) {
            if (line.first >= i) {
                next = std::min(next, line.first);
            }
            if (line.first <= i) {
                previous = std::max(previous, line.first);
            }
        }
        if (g.nextF1WithLines(i) != next || g.previousF1WithLines(i) != previous) {
            return "rows with lines from " + QByteArray::number(static_cast<qlonglong>(i));
        }
    }
    return {};
}

}  // namespace

class PairGeometryTest : public QObject {
    Q_OBJECT
private slots:
    void againstThePlainLoop();
};

void PairGeometryTest::againstThePlainLoop() {
    std::vector<Sweep> sweeps;
    for (const i64 start : {-7, -1, 0, 4}) {
        for (const i64 step : {-3, -1, 1, 2, 5}) {
            for (const i64 count : {1, 2, 6}) {
                sweeps.push_back({start, step, count});
            }
        }
    }
    const std::vector<std::pair<i64, i64>> bands = {{0, 0},    {-3, -3},  {-2, 2}, {1, 6},
                                                    {-20, -5}, {-40, 40}, {7, 8}};
    int cases = 0;
    for (const Sweep& f1 : sweeps) {
        for (const Sweep& f2 : sweeps) {
            for (const i64 harm1 : {-3, -2, -1, 1, 3}) {
                for (const i64 harm2 : {-3, -1, 1, 2}) {
                    for (const auto& [low, high] : bands) {
                        const QByteArray failure = disagreement(f1, f2, harm1, harm2, low, high);
                        QVERIFY2(failure.isEmpty(),
                                 (failure + ": " + describe(f1, f2, harm1, harm2, low, high))
                                     .constData());
                        ++cases;
                    }
                }
            }
        }
    }
    // 4 starts, 5 steps and 3 counts make 60 sweeps, and 60 × 60 sweep pairs × 5 × 4 harmonics × 7
    // bands make 504000 cases; the bound fails if the tables shrink far below that.
    QVERIFY(cases > 100000);
}

QTEST_GUILESS_MAIN(PairGeometryTest)
#include "test_pairgeometry.moc"
