// «Все продукты» on the map and the chart against brute force: every product the search
// leaves out, worked out from the harmonics and the grid points, dropped into its cells by
// order and by level over the views' own rasters.

#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "combination/engine/leftoutcache.h"
#include "combination/engine/leftoutraster.h"
#include "combination/engine/leftoutsummary.h"
#include "combination/engine/levelmap.h"
#include "combination/engine/spurchart.h"
#include "combination/engine/spurmap.h"
#include "tests/support/randomlevels.h"
#include "tests/support/rastercells.h"

using namespace volnoris::combination;
using namespace volnoris::testing;

namespace {

constexpr double kUnknown = std::numeric_limits<double>::infinity();

// A left-out pair by brute force: its points in the band and its strongest level there.
struct Product {
    int harm1 = 0, harm2 = 0, order = 0;
    std::vector<std::pair<std::int64_t, std::int64_t>> points;  // F1, F2 kHz
    std::vector<std::optional<double>> levels;                  // of each point
    std::vector<std::int64_t> fouts;                            // of each point
    std::optional<double> level;
};

std::vector<Product> leftOutByLoops(const SearchParameters& p, const LevelModel& model,
                                    bool withLevels) {
    const MixerHarmonics wanted = wantedHarmonics(model.wanted);
    const SearchGrid grid(p);
    std::vector<Product> products;
    const int h1Max = std::abs(p.harm1Max);
    const int h2Max = std::abs(p.harm2Max);
    for (int h1 = -h1Max; h1 <= h1Max; ++h1) {
        for (int h2 = -h2Max; h2 <= h2Max; ++h2) {
            const bool oneInput = (h1 == 0) != (h2 == 0);
            const bool secondOrder = std::abs(h1) == 1 && std::abs(h2) == 1;
            if ((!oneInput && !secondOrder) || (h1 == wanted.m && h2 == wanted.n)) {
                continue;
            }
            Product product{h1, h2, std::abs(h1) + std::abs(h2), {}, {}, {}, {}};
            bool first = true;
            for (std::int64_t i = 0; i < grid.f1().count; ++i) {
                for (std::int64_t j = 0; j < grid.f2().count; ++j) {
                    const std::int64_t f1 = grid.f1().at(i);
                    const std::int64_t f2 = grid.f2().at(j);
                    const std::int64_t fout = h1 * f1 + h2 * f2;
                    if (fout < grid.low() || fout > grid.high()) {
                        continue;
                    }
                    product.points.emplace_back(f1, f2);
                    const std::optional<double> level =
                        withLevels ? componentLevel(model, {fout, static_cast<std::int32_t>(f1),
                                                            static_cast<std::int32_t>(f2), h1, h2,
                                                            product.order})
                                   : std::nullopt;
                    product.levels.push_back(level);
                    product.fouts.push_back(fout);
                    if (first || level.value_or(kUnknown) > product.level.value_or(kUnknown)) {
                        product.level = level;
                    }
                    first = false;
                }
            }
            if (!product.points.empty()) {
                products.push_back(product);
            }
        }
    }
    return products;
}

struct Expected {
    std::vector<int> order;  // 0: none
    std::vector<std::optional<double>> level;
    std::vector<bool> held;
};

}  // namespace

class LeftOutRasterTest : public QObject {
    Q_OBJECT
private slots:
    void matchesBruteForce_data();
    void matchesBruteForce();
    void cacheKeepsOneSearchAndModelsRows();
};

void LeftOutRasterTest::matchesBruteForce_data() {
    QTest::addColumn<bool>("chart");
    QTest::addColumn<bool>("filters");
    QTest::addColumn<bool>("wide");     // sweeps of many values a cell
    QTest::addColumn<bool>("opposed");  // filters whose slopes cancel, sweeps about 0 Hz
    QTest::newRow("map") << false << false << false << false;
    QTest::newRow("map, filters") << false << true << false << false;
    QTest::newRow("map, filters, wide") << false << true << true << false;
    QTest::newRow("map, opposed filters, wide") << false << true << true << true;
    QTest::newRow("chart") << true << false << false << false;
    QTest::newRow("chart, filters") << true << true << false << false;
    QTest::newRow("chart, filters, wide") << true << true << true << false;
    QTest::newRow("chart, opposed filters, wide") << true << true << true << true;
}

// Per cell the lowest order and the strongest level of the view's own raster and of the
// left-out products the criterion admits: with filters each product's level there that of its
// own lines in the cell, under a threshold only when at or above it; and the tool tip's lines
// and level of the cell.
void LeftOutRasterTest::matchesBruteForce() {
    QFETCH(bool, chart);
    QFETCH(bool, filters);
    QFETCH(bool, wide);
    QFETCH(bool, opposed);
    SmallSearches searches(chart ? 57 : 53);
    RandomModel models(chart ? 57 : 53);
    int drawn = 0;
    for (int set = 0; set < (opposed ? 16 : wide ? 30 : 250); ++set) {
        SearchParameters p = searches.next();
        if (wide) {
            // Hundreds of one input's values a cell (the closed form by filter pieces), a few
            // of the other's (F2 on the chart).
            const auto span = [&](std::int64_t most) {
                return static_cast<std::int32_t>(searches.uniform(most / 2, most));
            };
            const bool wideF1 = chart || set % 2 == 0;
            const auto start = [&] {
                return static_cast<std::int32_t>(opposed ? -searches.uniform(500, 2000)
                                                         : span(3000));
            };
            const std::int32_t f1 = start(), f2 = start();
            const std::int64_t few = opposed ? 20 : 60;
            p = {f1,
                 f1 + span(wideF1 ? 3000 : few),
                 1,
                 f2,
                 f2 + span(wideF1 ? few : 3000),
                 1,
                 3,
                 3,
                 opposed ? -span(20000) : 0,
                 span(20000)};
        }
        LevelModel model = models.next(reachOf(p));
        if (!filters) {
            model.signalFilter = {};
            model.outputFilter = {};
        }
        if (opposed) {
            // Each input the signal, on both views, the wide sweep its own or the other's.
            model.signal = set % 4 < 2 ? SignalInput::F1 : SignalInput::F2;
            // Along a harmonic of the signal alone the signal filter's slope and the output
            // filter's cancel: the level is flat but for rounding, where any line of a cell
            // may be its strongest. Across 0 Hz the output filter reads |Fout| falling, then
            // rising: the oscillator's harmonics peak or dip there.
            const double slope =
                static_cast<double>(searches.uniform(1, 60)) / 100.0 * (set % 8 < 4 ? 1 : -1);
            const double low = -static_cast<double>(searches.uniform(8000, 20000)) / 1000.0;
            const double high = static_cast<double>(searches.uniform(8000, 20000)) / 1000.0;
            const double top = static_cast<double>(searches.uniform(30000, 100000)) / 1000.0;
            model.signalFilter.points = {{low, 30}, {high, 30 + slope * (high - low)}};
            model.outputFilter.points = {{0, 40}, {top, 40 - slope * top}};
        }
        const CombinationSearch search = searched(p);
        const SearchGrid& grid = search.grid();
        if (grid.f1().count == 0 || grid.f2().count == 0) {
            continue;
        }
        RasterFrame frame = chart ? searches.chartFrame(grid.f1().count)
                                  : RasterFrame{searches.axis(grid.f1().count, 9),
                                                searches.axis(grid.f2().count, 9)};
        if (opposed) {
            // The whole sweeps in a few cells: hundreds of values a cell, 0 Hz inside one.
            const auto whole = [&](std::int64_t count) {
                return RasterAxis(0, count - 1, static_cast<int>(searches.uniform(1, 9)));
            };
            frame.x = whole(grid.f1().count);
            if (!chart) {
                frame.y = whole(grid.f2().count);
            }
        }
        if (chart && (opposed || searches.uniform(0, 1) == 0)) {
            // About the band, where the products' lines lie.
            const std::int64_t low = std::min(grid.low(), grid.high()) - searches.uniform(0, 60);
            const std::int64_t high = std::max(grid.low(), grid.high()) + searches.uniform(0, 60);
            frame.y = RasterAxis(low, high, static_cast<int>(searches.uniform(1, 40)));
        }
        const std::optional<double> threshold =
            searches.uniform(0, 1) == 0 ? std::optional<double>(-searches.uniform(0, 80))
                                        : std::nullopt;
        const SpurCriterion criterion{searches.maxOrder(), threshold};
        const StripOfPair strips = [&grid, chart](const PairSpan& span) {
            return chart ? chartPairStrip(grid, span) : mapStrip(grid, span);
        };
        const std::vector<LeftOutSummary> rows =
            admittedLeftOut(leftOutSummaries(grid, model, true), criterion);

        const PairLevels levels(search, model);
        std::optional<OrderRaster> orders =
            chart ? computeSpurChart(search, frame, criterion.maxOrder)
                  : computeSpurMap(search, frame, criterion.maxOrder);
        std::optional<LevelRaster> byLevel =
            chart ? computeLevelChart(search, frame, levels, criterion)
                  : computeLevelMap(search, frame, levels, criterion);
        QVERIFY(orders && byLevel);
        const auto cells = static_cast<std::size_t>(frame.x.cells() * frame.y.cells());
        Expected expected{std::vector<int>(cells), std::vector<std::optional<double>>(cells),
                          std::vector<bool>(cells)};
        for (int x = 0; x < frame.x.cells(); ++x) {
            for (int y = 0; y < frame.y.cells(); ++y) {
                const auto k = static_cast<std::size_t>(x * frame.y.cells() + y);
                expected.order[k] = orders->order(x, y);
                expected.held[k] = byLevel->holdsPair(x, y);
                expected.level[k] = byLevel->level(x, y);
            }
        }
        // Per cell the order of the product and the level its own lines there give it (as
        // the view's pairs take theirs); unknown as +infinity, none below the threshold.
        std::vector<double> leftOutLevel(cells, -kUnknown);
        std::vector<qsizetype> leftOutProducts(cells, 0);
        // Per product (harmonics) and cell the level it gives the cell; -infinity for none.
        std::map<std::pair<int, int>, std::vector<double>> productLevel;
        const auto drop = [&](int x, int y, const Product& product, double level) {
            const auto k = static_cast<std::size_t>(x * frame.y.cells() + y);
            if (expected.order[k] == 0 || product.order < expected.order[k]) {
                expected.order[k] = product.order;
            }
            if (threshold && level < *threshold) {
                return;
            }
            auto [own, fresh] = productLevel.try_emplace({product.harm1, product.harm2});
            if (fresh) {
                own->second.assign(cells, -kUnknown);
            }
            own->second[k] = level;
            leftOutLevel[k] = std::max(leftOutLevel[k], level);
            ++leftOutProducts[k];
            ++drawn;
        };
        const Sweep f1 = ascending(grid.f1());
        const std::vector<Product> products = leftOutByLoops(p, model, true);
        for (const Product& product : products) {
            if (!criterion.admitsOrder(product.order) || !criterion.admitsLevel(product.level)) {
                continue;
            }
            // The strongest of the product's points in a cell, per cell.
            std::map<std::pair<int, int>, double> strongest;
            std::map<int, double> ofColumn;  // the chart: the points of a column's F1 values
            for (std::size_t k = 0; k < product.points.size(); ++k) {
                const auto [freq1, freq2] = product.points[k];
                const double level = product.levels[k].value_or(kUnknown);
                const std::optional<int> x = binOf(frame.x, positionOf(grid.f1(), freq1));
                const std::optional<int> y = chart ? binOf(frame.y, product.fouts[k])
                                                   : binOf(frame.y, positionOf(grid.f2(), freq2));
                if (x && y) {
                    auto [at, fresh] = strongest.try_emplace({*x, *y}, level);
                    at->second = fresh ? level : std::max(at->second, level);
                }
                if (x) {
                    auto [at, fresh] = ofColumn.try_emplace(*x, level);
                    at->second = fresh ? level : std::max(at->second, level);
                }
            }
            if (!chart) {
                for (const auto& [cell, level] : strongest) {
                    drop(cell.first, cell.second, product, level);
                }
                continue;
            }
            // The chart draws the pair's band over the whole F2 sweep at each F1; a cell of
            // it without the product's points takes those of its column, else its level.
            const std::int64_t a = std::int64_t{product.harm2} * grid.f2().start;
            const std::int64_t b = std::int64_t{product.harm2} * grid.f2().last();
            std::map<std::pair<int, int>, bool> reached;
            for (std::int64_t i = frame.x.first(); i <= frame.x.last(); ++i) {
                const std::int64_t base = product.harm1 * f1.at(i);
                for (std::int64_t fout = base + std::min(a, b); fout <= base + std::max(a, b);
                     ++fout) {
                    if (const std::optional<int> y = binOf(frame.y, fout)) {
                        reached[{*binOf(frame.x, i), *y}] = true;
                    }
                }
            }
            for (const auto& [cell, held] : reached) {
                const auto own = strongest.find(cell);
                const auto column = ofColumn.find(cell.first);
                const double level = own != strongest.end()     ? own->second
                                     : column != ofColumn.end() ? column->second
                                                                : product.level.value_or(kUnknown);
                drop(cell.first, cell.second, product, level);
            }
        }
        for (std::size_t k = 0; k < cells; ++k) {
            if (leftOutProducts[k] > 0 &&
                (!expected.held[k] || leftOutLevel[k] > expected.level[k].value_or(kUnknown))) {
                expected.level[k] = std::isinf(leftOutLevel[k])
                                        ? std::nullopt
                                        : std::optional<double>(leftOutLevel[k]);
            }
            expected.held[k] = expected.held[k] || leftOutProducts[k] > 0;
        }

        // The summary's level of each row: the strongest of its lines.
        for (const LeftOutSummary& row : rows) {
            const PairSpan& span = row.summary.span;
            const auto product =
                std::find_if(products.begin(), products.end(), [&span](const Product& each) {
                    return each.harm1 == span.harm1 && each.harm2 == span.harm2;
                });
            const QByteArray which = whereOf(p) + " product " + QByteArray::number(span.harm1) +
                                     ", " + QByteArray::number(span.harm2);
            QVERIFY2(product != products.end() && row.level == product->level, which.constData());
        }
        QVERIFY(addLeftOutOrders(*orders, rows, strips));
        const std::optional<AdmittedPairs> pairs = AdmittedPairs::of(search, levels, criterion);
        QVERIFY(pairs);
        const LeftOutCellLevels leftOutCells(*pairs, chart ? LevelView::Chart : LevelView::Map,
                                             frame, strips);
        QVERIFY(addLeftOutLevels(*byLevel, rows, leftOutCells));
        for (int x = 0; x < frame.x.cells(); ++x) {
            for (int y = 0; y < frame.y.cells(); ++y) {
                const auto k = static_cast<std::size_t>(x * frame.y.cells() + y);
                const QByteArray where =
                    whereOf(p) + " cell " + QByteArray::number(x) + ", " + QByteArray::number(y);
                QVERIFY2(orders->order(x, y) == expected.order[k], where.constData());
                QVERIFY2(byLevel->holdsPair(x, y) == expected.held[k], where.constData());
                QVERIFY2(byLevel->level(x, y) == expected.level[k], where.constData());
                // The tool tip: a line per product that gives the cell a level, and their
                // strongest.
                QVERIFY2(leftOutCellLines(rows, leftOutCells, x, y).size() == leftOutProducts[k],
                         where.constData());
                const std::optional<std::optional<double>> said =
                    leftOutStrongest(rows, leftOutCells, x, y);
                QVERIFY2(said.has_value() == (leftOutProducts[k] > 0), where.constData());
                QVERIFY2(!said || said->value_or(kUnknown) == leftOutLevel[k], where.constData());
                // Each product's own level there, as its line in the tool tip says it.
                for (const LeftOutSummary& row : rows) {
                    const PairSpan& span = row.summary.span;
                    const auto own = productLevel.find({span.harm1, span.harm2});
                    const double level = own != productLevel.end() ? own->second[k] : -kUnknown;
                    const double given = leftOutCells.levelIn(row, x, y).value_or(-kUnknown);
                    if (given != level) {
                        const QByteArray product = where + " product " +
                                                   QByteArray::number(span.harm1) + ", " +
                                                   QByteArray::number(span.harm2) + ": " +
                                                   QByteArray::number(given, 'g', 17) + " for " +
                                                   QByteArray::number(level, 'g', 17);
                        QFAIL(product.constData());
                    }
                }
            }
        }
    }
    QVERIFY(drawn > 100);  // the random searches reach the left-out products
}

// The rows a view keeps over its zooms: those of the same search and model again, fresh ones
// as a walk gives them when the search's parameters, the model or the levels asked change,
// and nothing from a stopped walk, which leaves the earlier rows kept.
void LeftOutRasterTest::cacheKeepsOneSearchAndModelsRows() {
    // F1 100..110 MHz, F2 30..40 MHz, the band 62..70 MHz: the oscillator's 2nd harmonic.
    const SearchParameters p{100000, 110000, 500, 30000, 40000, 500, 3, 3, 62000, 70000};
    CombinationSearch search(p);
    search.run();
    SearchParameters wider = p;
    wider.foutMax = 80000;
    CombinationSearch widerSearch(wider);
    widerSearch.run();
    LevelModel model;
    model.table.set(0, 2, 40);
    LevelModel stronger = model;
    stronger.table.set(0, 2, 30);
    LeftOutCache cache;
    const std::atomic<bool> stop{true};
    QVERIFY(cache.rows(search, model, true, &stop) == nullptr);
    const LeftOutCache::Rows kept = cache.rows(search, model, true);
    QVERIFY(kept != nullptr && !kept->empty());
    QCOMPARE(*kept, leftOutSummaries(search.grid(), model, true));
    QCOMPARE(cache.rows(search, model, true), kept);
    QVERIFY(cache.rows(search, stronger, true, &stop) == nullptr);
    QCOMPARE(cache.rows(search, model, true), kept);

    struct Change {
        const CombinationSearch* search;
        const LevelModel* model;
        bool withLevels;
    };
    for (const Change& change : {Change{&search, &stronger, true}, Change{&search, &model, false},
                                 Change{&widerSearch, &model, true}}) {
        const LeftOutCache::Rows rows =
            cache.rows(*change.search, *change.model, change.withLevels);
        QVERIFY(rows != nullptr && rows != kept);
        QCOMPARE(*rows, leftOutSummaries(change.search->grid(), *change.model, change.withLevels));
        QVERIFY(*rows != *kept);
    }
}

QTEST_APPLESS_MAIN(LeftOutRasterTest)
#include "test_leftoutraster.moc"
