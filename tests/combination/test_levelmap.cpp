// The spur map by level, and by order under a level criterion, against the loop nest's
// lines dropped into their cells.

#include <QTest>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "combination/engine/levelmap.h"
#include "combination/engine/spurmap.h"
#include "tests/support/loopnest.h"
#include "tests/support/randomlevels.h"
#include "tests/support/randomparameters.h"

using namespace volnoris::combination;
using namespace volnoris::testing;

class LevelMapTest : public QObject {
    Q_OBJECT
private slots:
    void levelMapMatchesTheLoopNest();
};

// Per cell the strongest level of the admitted lines there, unknown the strongest, and by
// order their lowest order, against the loop nest's lines dropped into their cells; tables
// without filters, where a pair has one level.
void LevelMapTest::levelMapMatchesTheLoopNest() {
    Generator generator(31, kRasterSized);
    RandomModel models(31);
    std::mt19937_64 random(31);
    constexpr double kUnknown = std::numeric_limits<double>::infinity();
    for (int set = 0; set < 300; ++set) {
        const SearchParameters p = generator.next();
        LevelModel model = models.next(reachOf(p));
        model.signalFilter = {};
        model.outputFilter = {};
        CombinationSearch search(p);
        search.run();
        const std::optional<RasterFrame> frame = fullMapFrame(
            search.grid(), 1 + static_cast<int>(random() % 9), 1 + static_cast<int>(random() % 9));
        if (!frame) {
            continue;
        }
        const std::optional<double> threshold =
            random() % 2 == 0 ? std::optional<double>(-static_cast<double>(random() % 80))
                              : std::nullopt;
        const SpurCriterion criterion{random() % 3 == 0 ? std::optional<int>(5) : std::nullopt,
                                      threshold};
        const PairLevels levels(search, model);
        const std::optional<LevelRaster> raster =
            computeLevelMap(search, *frame, levels, criterion);
        QVERIFY(raster.has_value());
        // By order under the same criterion: the lowest order of the admitted lines.
        const std::optional<AdmittedPairs> pairs = AdmittedPairs::of(search, levels, criterion);
        QVERIFY(pairs.has_value());
        const std::optional<OrderRaster> orders = paintAdmittedStrips(
            search, *frame, *pairs,
            [&search](const PairSpan& span) { return mapStrip(search.grid(), span); });
        QVERIFY(orders.has_value());
        const auto cells = static_cast<std::size_t>(frame->x.cells() * frame->y.cells());
        std::vector<std::optional<double>> expected(cells);
        std::vector<int> lowestOrder(cells, 0);
        std::vector<bool> held(cells, false);
        const Sweep f1 = ascending(search.grid().f1());
        const Sweep f2 = ascending(search.grid().f2());
        forEachLoopNestComponent(p, [&](const Component& c) {
            const std::optional<double> level = componentLevel(model, c);
            if (!criterion.admitsOrder(c.order) || !criterion.admitsLevel(level)) {
                return;
            }
            const int x = frame->x.cellOf((c.freq1 - f1.start) / f1.step);
            const int y = frame->y.cellOf((c.freq2 - f2.start) / f2.step);
            const auto k = static_cast<std::size_t>(x * frame->y.cells() + y);
            const double value = level.value_or(kUnknown);
            if (!held[k] || value > expected[k].value_or(kUnknown)) {
                expected[k] = level;
            }
            if (!held[k] || c.order < lowestOrder[k]) {
                lowestOrder[k] = c.order;
            }
            held[k] = true;
        });
        for (int x = 0; x < frame->x.cells(); ++x) {
            for (int y = 0; y < frame->y.cells(); ++y) {
                const auto k = static_cast<std::size_t>(x * frame->y.cells() + y);
                if (raster->holdsPair(x, y) != held[k] || raster->level(x, y) != expected[k]) {
                    qWarning() << describe(p) << x << y;
                }
                QCOMPARE(raster->holdsPair(x, y), static_cast<bool>(held[k]));
                QCOMPARE(raster->level(x, y), expected[k]);
                QCOMPARE(orders->order(x, y), lowestOrder[k]);
            }
        }
    }
}

QTEST_APPLESS_MAIN(LevelMapTest)
#include "test_levelmap.moc"
