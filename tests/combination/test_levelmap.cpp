// The spur map by level, and by order under a level criterion, against the loop nest's
// lines dropped into their cells.

#include <QTest>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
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
    void levelMapMatchesTheLoopNest_data();
    void levelMapMatchesTheLoopNest();
};

namespace {

enum class Filters { None, Random, WithinSweeps };

// The model's filters as the row asks: none, as drawn, or with their points among the
// signal's sweep and the band, where a pair's lines differ in level from cell to cell.
void setFilters(LevelModel& model, Filters filters, const SearchParameters& p,
                RandomModel& models) {
    if (filters == Filters::None) {
        model.signalFilter = {};
        model.outputFilter = {};
    } else if (filters == Filters::WithinSweeps) {
        const bool signalF1 = model.signal == SignalInput::F1;
        const std::int64_t a = signalF1 ? p.freq1Min : p.freq2Min;
        const std::int64_t b = signalF1 ? p.freq1Max : p.freq2Max;
        model.signalFilter = models.filterWithin(std::min(a, b), std::max(a, b));
        const std::int64_t outA = std::abs(std::int64_t{p.foutMin});
        const std::int64_t outB = std::abs(std::int64_t{p.foutMax});
        model.outputFilter = models.filterWithin(std::min(outA, outB), std::max(outA, outB));
    }
}

}  // namespace

Q_DECLARE_METATYPE(Filters)

void LevelMapTest::levelMapMatchesTheLoopNest_data() {
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<Filters>("filters");
    QTest::newRow("no filters: one level a pair") << quint64{31} << Filters::None;
    QTest::newRow("random filters") << quint64{32} << Filters::Random;
    QTest::newRow("filters with points within the sweeps") << quint64{33} << Filters::WithinSweeps;
}

// Per cell the strongest level of the admitted lines there, unknown the strongest, and by
// order their lowest order, against the loop nest's lines dropped into their cells: with
// filters a pair's lines differ in level, and a cell takes those of its own lines alone.
void LevelMapTest::levelMapMatchesTheLoopNest() {
    QFETCH(quint64, seed);
    QFETCH(Filters, filters);
    Generator generator(seed, kRasterSized);
    RandomModel models(seed);
    std::mt19937_64 random(seed);
    constexpr double kUnknown = std::numeric_limits<double>::infinity();
    for (int set = 0; set < 300; ++set) {
        const SearchParameters p = generator.next();
        LevelModel model = models.next(reachOf(p));
        setFilters(model, filters, p, models);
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
            search, LevelView::Map, *frame, *pairs,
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
