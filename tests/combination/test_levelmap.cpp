// The spur map and the spur chart by level, and by order under a level criterion, against
// the loop nest's lines dropped into their cells; the cells' tool tips give the same level.

#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "combination/engine/levelmap.h"
#include "combination/engine/rasterkind.h"
#include "combination/engine/spurchart.h"
#include "combination/engine/spurmap.h"
#include "common/core/numbertext.h"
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
    void levelChartMatchesTheLoopNest_data();
    void levelChartMatchesTheLoopNest();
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

constexpr double kUnknown = std::numeric_limits<double>::infinity();

// One random case: a search with its lines, a model and a criterion.
struct LevelCase {
    SearchParameters p;
    LevelModel model;
    SpurCriterion criterion;
    std::optional<CombinationSearch> search;
    std::optional<PairLevels> levels;
    std::optional<AdmittedPairs> pairs;
};

// Sweeps of up to 200 points and wide bands: cells of more rows than are scanned one by one.
constexpr Shape kLongRasterSweeps{2000, 1, 40, -1, 3, 199, 16};

class LevelCases {
public:
    LevelCases(quint64 seed, Filters filters, const Shape& shape)
        : filters_(filters), generator_(seed, shape), models_(seed), random_(seed) {}

    LevelCase next() {
        LevelCase c;
        c.p = generator_.next();
        c.model = models_.next(reachOf(c.p));
        setFilters(c.model, filters_, c.p, models_);
        c.search.emplace(c.p);
        c.search->run();
        std::optional<double> threshold =
            random_() % 2 == 0 ? std::optional<double>(-static_cast<double>(random_() % 80))
                               : std::nullopt;
        if (threshold && c.search->hitCount() > 0 && random_() % 2 == 0) {
            // The level of one of the lines: a threshold among the levels met, so that a
            // pair's lines lie on both sides of it.
            const auto line = static_cast<std::int64_t>(
                random_() % static_cast<std::uint64_t>(c.search->hitCount()));
            threshold = componentLevel(c.model, c.search->component(line)).value_or(*threshold);
        }
        c.criterion = {random_() % 3 == 0 ? std::optional<int>(5) : std::nullopt, threshold};
        c.levels.emplace(*c.search, c.model);
        c.pairs = AdmittedPairs::of(*c.search, *c.levels, c.criterion);
        return c;
    }
    int cells(int most) { return 1 + static_cast<int>(random_() % static_cast<unsigned>(most)); }
    // Frames far larger than their painted cells: those alone are recoded.
    int manyCells() { return 40 + static_cast<int>(random_() % 40); }

private:
    Filters filters_;
    Generator generator_;
    RandomModel models_;
    std::mt19937_64 random_;
};

// The tool tip's level line for a cell's strongest level; empty when it has none.
QString levelLine(const std::optional<std::optional<double>>& strongest) {
    if (!strongest) {
        return {};
    }
    return QStringLiteral("Уровень: ") +
           (*strongest ? volnoris::NumberText(roundedLevel(**strongest)) + QStringLiteral(" дБн")
                       : QStringLiteral("неизвестен"));
}

QString levelLineOf(const QString& text) {
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("Уровень: "))) {
            return line;
        }
    }
    return {};
}

using Harmonics = std::pair<int, int>;

// Per cell: the strongest admitted level (unknown the strongest), the lowest order of the
// pairs that give it one and each such pair's level there with its admitted lines the cell
// counts; `held` when one does.
struct ExpectedRaster {
    std::vector<double> strongest;
    std::vector<int> order;
    std::vector<bool> held;
    std::vector<std::map<Harmonics, double>> pairs;
    std::vector<std::map<Harmonics, std::int64_t>> lines;
    int rows;
    ExpectedRaster(const RasterFrame& frame)
        : strongest(static_cast<std::size_t>(frame.x.cells() * frame.y.cells()), -kUnknown),
          order(strongest.size(), 0),
          held(strongest.size(), false),
          pairs(strongest.size()),
          lines(strongest.size()),
          rows(frame.y.cells()) {}
    void add(int x, int y, double level, int pairOrder, Harmonics harmonics,
             std::int64_t admittedLines) {
        const auto k = static_cast<std::size_t>(x * rows + y);
        strongest[k] = std::max(strongest[k], level);
        order[k] = held[k] ? std::min(order[k], pairOrder) : pairOrder;
        held[k] = true;
        const auto [at, fresh] = pairs[k].try_emplace(harmonics, level);
        at->second = fresh ? level : std::max(at->second, level);
        lines[k][harmonics] += admittedLines;
    }
    std::optional<std::optional<double>> level(int x, int y) const {
        const auto k = static_cast<std::size_t>(x * rows + y);
        if (!held[k]) {
            return std::nullopt;
        }
        return std::isinf(strongest[k]) ? std::optional<double>() : strongest[k];
    }
};

// The pairs with lines a tool tip lists, each with the level and the lines it says, and how
// many more it counts beyond them.
struct ListedPairs {
    std::map<Harmonics, QString> levels;
    std::map<Harmonics, QString> lines;
    std::int64_t more = 0;
};

ListedPairs listedPairs(const QString& text) {
    static const QRegularExpression pairLine(
        QStringLiteral("^Гарм1= *(-?\\d+) \\| Гарм2= *(-?\\d+) \\| Порядок= *\\d+ \\| Строк: "
                       "(\\d+)(?: \\| (.*))?$"));
    static const QRegularExpression moreLine(QStringLiteral("^… и ещё пар: (\\d+)$"));
    ListedPairs listed;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (const QRegularExpressionMatch m = pairLine.match(line); m.hasMatch()) {
            const Harmonics harmonics{m.captured(1).toInt(), m.captured(2).toInt()};
            listed.lines[harmonics] = m.captured(3);
            listed.levels[harmonics] = m.captured(4);
        } else if (const QRegularExpressionMatch more = moreLine.match(line); more.hasMatch()) {
            listed.more = more.captured(1).toLongLong();
        }
    }
    return listed;
}

// The tool tip names the pairs that give the cell a level, each with the level of its own
// lines that give it (not the pair's strongest) and the count of its admitted lines there,
// and no other pair with lines.
void compareListedPairs(const std::map<Harmonics, double>& expected,
                        const std::map<Harmonics, std::int64_t>& expectedLines, const QString& text,
                        bool counted, const QByteArray& where) {
    const ListedPairs listed = listedPairs(text);
    for (const auto& [harmonics, level] : listed.levels) {
        const auto at = expected.find(harmonics);
        QVERIFY2(at != expected.end(), (where + '\n' + text.toUtf8()).constData());
        QCOMPARE(level, levelText(std::isinf(at->second) ? std::nullopt
                                                         : std::optional<double>(at->second)));
        QCOMPARE(listed.lines.at(harmonics), volnoris::NumberText(expectedLines.at(harmonics)));
    }
    if (listed.more == 0) {
        QCOMPARE(listed.levels.size(), expected.size());
    } else if (counted) {
        QCOMPARE(static_cast<std::int64_t>(listed.levels.size()) + listed.more,
                 static_cast<std::int64_t>(expected.size()));
    }
}

// The raster by level, by order under the criterion and each cell's tool tip against the
// expected cells; the chart's tool tip counts the products without lines too.
void compareRasters(const LevelCase& c, const RasterFrame& frame, const ExpectedRaster& expected,
                    const RasterKind& kind, const LevelRaster& raster, const OrderRaster& orders) {
    const QByteArray where = describe(c.p).toUtf8();
    for (int x = 0; x < frame.x.cells(); ++x) {
        for (int y = 0; y < frame.y.cells(); ++y) {
            const std::optional<std::optional<double>> level = expected.level(x, y);
            QVERIFY2(raster.holdsPair(x, y) == level.has_value(), where.constData());
            QVERIFY2(raster.level(x, y) == level.value_or(std::nullopt), where.constData());
            QVERIFY2(orders.order(x, y) ==
                         expected.order[static_cast<std::size_t>(x * frame.y.cells() + y)],
                     where.constData());
            const std::optional<CellReport> report =
                kind.describeAdmitted(*c.search, frame, x, y, *c.pairs, {}, true, nullptr);
            QVERIFY2(report.has_value(), where.constData());
            QCOMPARE(levelLineOf(report->text), levelLine(level));
            const auto k = static_cast<std::size_t>(x * frame.y.cells() + y);
            compareListedPairs(expected.pairs[k], expected.lines[k], report->text,
                               &kind == &spurMapKind(), where);
            if (QTest::currentTestFailed()) {
                return;
            }
        }
    }
    // With filters the legend's levels are those some cell holds, each once: none that a
    // stronger line overwrote everywhere.
    if (!c.pairs->levelsVary()) {
        return;
    }
    std::vector<std::optional<double>> held;
    for (int x = 0; x < frame.x.cells(); ++x) {
        for (int y = 0; y < frame.y.cells(); ++y) {
            if (raster.holdsPair(x, y) &&
                std::find(held.begin(), held.end(), raster.level(x, y)) == held.end()) {
                held.push_back(raster.level(x, y));
            }
        }
    }
    const auto strongestFirst = [](const std::optional<double>& a, const std::optional<double>& b) {
        return a.value_or(kUnknown) > b.value_or(kUnknown);
    };
    std::sort(held.begin(), held.end(), strongestFirst);
    QVERIFY2(raster.levels == held, where.constData());
}

}  // namespace

Q_DECLARE_METATYPE(Filters)

namespace {

// The rows of both views' tests; `fewCells` adds those of frames of a cell or two a side.
void addLevelRows(bool fewCells) {
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<Filters>("filters");
    QTest::addColumn<bool>("longSweeps");
    QTest::addColumn<int>("sets");
    QTest::addColumn<bool>("largeFrames");
    QTest::addColumn<int>("cells");  // the most a frame's axis has, but for large frames
    QTest::newRow("no filters: one level a pair")
        << quint64{31} << Filters::None << false << 300 << false << 9;
    QTest::newRow("random filters") << quint64{32} << Filters::Random << false << 300 << false << 9;
    QTest::newRow("filters with points within the sweeps")
        << quint64{33} << Filters::WithinSweeps << false << 300 << false << 9;
    // Cells of more rows than are scanned one by one: their boxes are cut instead.
    QTest::newRow("long sweeps, filters with points within the sweeps")
        << quint64{34} << Filters::WithinSweeps << true << 60 << false << 9;
    if (fewCells) {
        // The same for the map, whose cells take more such rows in one or two a sweep.
        QTest::newRow("long sweeps in few cells, filters with points within the sweeps")
            << quint64{36} << Filters::WithinSweeps << true << 60 << false << 2;
    }
    QTest::newRow("long sweeps, random filters, frames of thousands of cells")
        << quint64{35} << Filters::Random << true << 40 << true << 9;
}

}  // namespace

void LevelMapTest::levelMapMatchesTheLoopNest_data() {
    addLevelRows(true);
}

// Per cell the strongest level of the admitted lines there, unknown the strongest, and by
// order their lowest order, against the loop nest's lines dropped into their cells: with
// filters a pair's lines differ in level, and a cell takes those of its own lines alone.
void LevelMapTest::levelMapMatchesTheLoopNest() {
    QFETCH(quint64, seed);
    QFETCH(Filters, filters);
    QFETCH(bool, longSweeps);
    QFETCH(int, sets);
    QFETCH(bool, largeFrames);
    QFETCH(int, cells);
    LevelCases cases(seed, filters, longSweeps ? kLongRasterSweeps : kRasterSized);
    for (int set = 0; set < sets; ++set) {
        const LevelCase c = cases.next();
        const CombinationSearch& search = *c.search;
        const std::optional<RasterFrame> frame =
            largeFrames ? fullMapFrame(search.grid(), cases.manyCells(), cases.manyCells())
                        : fullMapFrame(search.grid(), cases.cells(cells), cases.cells(cells));
        if (!frame) {
            continue;
        }
        QVERIFY(c.pairs.has_value());
        const std::optional<LevelRaster> raster =
            computeLevelMap(search, *frame, *c.levels, c.criterion);
        QVERIFY(raster.has_value());
        const std::optional<OrderRaster> orders = paintAdmittedStrips(
            search, LevelView::Map, *frame, *c.pairs,
            [&search](const PairSpan& span) { return mapStrip(search.grid(), span); });
        QVERIFY(orders.has_value());
        ExpectedRaster expected(*frame);
        const Sweep f1 = ascending(search.grid().f1());
        const Sweep f2 = ascending(search.grid().f2());
        forEachLoopNestComponent(c.p, [&](const Component& line) {
            const std::optional<double> level = componentLevel(c.model, line);
            if (c.criterion.admitsOrder(line.order) && c.criterion.admitsLevel(level)) {
                expected.add(frame->x.cellOf((line.freq1 - f1.start) / f1.step),
                             frame->y.cellOf((line.freq2 - f2.start) / f2.step),
                             level.value_or(kUnknown), line.order, {line.harm1, line.harm2}, 1);
            }
        });
        compareRasters(c, *frame, expected, spurMapKind(), *raster, *orders);
        if (QTest::currentTestFailed()) {
            return;
        }
    }
}

void LevelMapTest::levelChartMatchesTheLoopNest_data() {
    addLevelRows(false);  // the chart's columns take many rows in any frame
}

// The chart's cells by level against each pair's band and lines: a cell the band reaches at
// one of its F1 values takes the strongest of the pair's lines of those F1 values with Fout
// in it; without such lines, of those F1 values; without those, of the whole pair; and the
// pair gives the cell nothing when those lines are all below the threshold. Its tool tip
// counts the pair's admitted lines of those F1 values, any Fout, as without a threshold.
void LevelMapTest::levelChartMatchesTheLoopNest() {
    QFETCH(quint64, seed);
    QFETCH(Filters, filters);
    QFETCH(bool, longSweeps);
    QFETCH(int, sets);
    QFETCH(int, cells);
    LevelCases cases(seed + 100, filters, longSweeps ? kLongRasterSweeps : kRasterSized);
    std::mt19937_64 random(seed);
    int reached = 0;
    for (int set = 0; set < sets; ++set) {
        const LevelCase c = cases.next();
        const CombinationSearch& search = *c.search;
        const SearchGrid& grid = search.grid();
        std::optional<RasterFrame> frame =
            fullChartFrame(grid, cases.cells(cells), cases.cells(cells));
        if (!frame) {
            continue;
        }
        if (random() % 2 == 0) {
            // About the band: the cells between and beside the lines of a few kHz.
            const std::int64_t low = grid.low() - static_cast<std::int64_t>(random() % 400);
            frame->y = RasterAxis(low, grid.high() + static_cast<std::int64_t>(random() % 400),
                                  cases.cells(cells) * 3);
        }
        QVERIFY(c.pairs.has_value());
        const std::optional<LevelRaster> raster =
            computeLevelChart(search, *frame, *c.levels, c.criterion);
        QVERIFY(raster.has_value());
        const std::optional<OrderRaster> orders = paintAdmittedStrips(
            search, LevelView::Chart, *frame, *c.pairs,
            [&grid](const PairSpan& span) { return chartPairStrip(grid, span); });
        QVERIFY(orders.has_value());
        // Each pair's lines by F1 position, with their Fout and level.
        struct PairLines {
            int order = 0;
            std::map<std::int64_t, std::vector<std::pair<std::int64_t, double>>> byF1;
        };
        std::map<std::pair<int, int>, PairLines> pairs;
        const Sweep f1 = ascending(grid.f1());
        forEachLoopNestComponent(c.p, [&](const Component& line) {
            PairLines& pair = pairs[{line.harm1, line.harm2}];
            pair.order = line.order;
            pair.byF1[(line.freq1 - f1.start) / f1.step].push_back(
                {line.fout, componentLevel(c.model, line).value_or(kUnknown)});
        });
        const auto admitted = [&c](double level) {
            return c.criterion.admitsLevel(std::isinf(level) ? std::nullopt
                                                             : std::optional<double>(level));
        };
        ExpectedRaster expected(*frame);
        for (const auto& [harmonics, pair] : pairs) {
            if (!c.criterion.admitsOrder(pair.order)) {
                continue;
            }
            double whole = -kUnknown;
            for (const auto& [position, lines] : pair.byF1) {
                for (const auto& [fout, level] : lines) {
                    whole = std::max(whole, level);
                }
            }
            // The band: n * F2 over the F2 sweep, either way from m * F1.
            std::int64_t least = std::numeric_limits<std::int64_t>::max();
            std::int64_t most = std::numeric_limits<std::int64_t>::min();
            for (std::int64_t j = 0; j < grid.f2().count; ++j) {
                least = std::min(least, harmonics.second * grid.f2().at(j));
                most = std::max(most, harmonics.second * grid.f2().at(j));
            }
            for (int x = 0; x < frame->x.cells(); ++x) {
                const PositionRange xs = frame->x.positionsOf(x);
                for (int y = 0; y < frame->y.cells(); ++y) {
                    const PositionRange ys = frame->y.positionsOf(y);
                    bool reaches = false;
                    double inCell = -kUnknown;
                    double inColumns = -kUnknown;
                    bool cellLines = false;
                    bool columnLines = false;
                    std::int64_t columnAdmitted = 0;  // what the tool tip counts
                    for (std::int64_t i = xs.first; i <= xs.last; ++i) {
                        const std::int64_t product = harmonics.first * f1.at(i);
                        reaches |= product + most >= ys.first && product + least <= ys.last;
                        const auto at = pair.byF1.find(i);
                        if (at == pair.byF1.end()) {
                            continue;
                        }
                        for (const auto& [fout, level] : at->second) {
                            columnLines = true;
                            inColumns = std::max(inColumns, level);
                            columnAdmitted += admitted(level) ? 1 : 0;
                            if (fout >= ys.first && fout <= ys.last) {
                                cellLines = true;
                                inCell = std::max(inCell, level);
                            }
                        }
                    }
                    if (!reaches) {
                        continue;
                    }
                    const double level = cellLines ? inCell : columnLines ? inColumns : whole;
                    if (admitted(level)) {
                        expected.add(x, y, level, pair.order, harmonics, columnAdmitted);
                        ++reached;
                    }
                }
            }
        }
        compareRasters(c, *frame, expected, spurChartKind(), *raster, *orders);
        if (QTest::currentTestFailed()) {
            return;
        }
    }
    QVERIFY(reached > 3 * sets);
}

QTEST_APPLESS_MAIN(LevelMapTest)
#include "test_levelmap.moc"
