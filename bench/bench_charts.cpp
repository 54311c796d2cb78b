// The spur map and the spur chart of a 1000 x 700 cell view, on the panel's default texts,
// on steps of 0.001 MHz and on sweeps from 0.001 to 30000 MHz by 0.001 MHz, by order and by
// level, and by level with «Все продукты» as a view's request does it, in parts. The search
// runs once, untimed; the timed loop computes the raster from it, or all a view computes for
// one request.

#include <benchmark/benchmark.h>

#include "bench/mixermodel.h"
#include "bench/residentmemory.h"
#include "combination/engine/combinationsearch.h"
#include "combination/engine/leftoutcache.h"
#include "combination/engine/leftoutraster.h"
#include "combination/engine/levelmap.h"
#include "combination/engine/rasterkind.h"
#include "combination/engine/spurchart.h"
#include "combination/engine/spurmap.h"

using namespace volnoris::combination;

namespace {

// The size asked of the frame functions, 700000 cells in all; the counters use the cell numbers of
// the frame that comes back.
constexpr int kColumns = 1000;
constexpr int kRows = 700;

// The panel's start search with steps in kHz.
SearchParameters defaultBand(std::int32_t step) {
    // A step of 200 is 0.2 MHz and a step of 1 is 0.001 MHz. Both sweeps get the same step; the
    // other values stay as the panel starts.
    SearchParameters p = startParameters();
    p.freq1Step = p.freq2Step = step;
    return p;
}

// The default band at 0.001 MHz steps with high harmonics: tens of thousands of pairs
// with lines, walked by order.
SearchParameters highHarmonics(std::int16_t harmonics) {
    SearchParameters p = defaultBand(1);
    // The harmonic pairs to try grow with the product of the two maxima, so raising both weighs
    // far more than raising one.
    p.harm1Max = p.harm2Max = harmonics;
    return p;
}

// An up-converter whose full chart, 1400-3500 MHz, holds many pairs without lines.
SearchParameters upConverter(std::int16_t harmonics) {
    // In kHz: 60 to 80 MHz by 0.5 MHz, 2330 to 2430 MHz by 1 MHz, output band 2400 to 2500 MHz.
    // The sum of the two inputs runs from 2390 to 2510 MHz and so covers the band.
    return {60000, 80000, 500, 2330000, 2430000, 1000, harmonics, harmonics, 2400000, 2500000};
}

SearchParameters wideSweeps() {
    // Each sweep has 30000000 positions, which makes 9e14 combinations of the two, far beyond 32
    // bits. The output band is narrow, 69.9 to 70.1 MHz.
    return {1, 30000000, 1, 1, 30000000, 1, 10, 10, 69900, 70100};
}

// Order 0 marks a cell without colour. The level rasters are counted the same way, through their
// codes.
int colouredCells(const OrderRaster& raster) {
    int coloured = 0;
    for (int c = 0; c < raster.frame().x.cells(); ++c) {
        for (int r = 0; r < raster.frame().y.cells(); ++r) {
            coloured += raster.order(c, r) != 0 ? 1 : 0;
        }
    }
    return coloured;
}

using Compute = std::optional<OrderRaster> (*)(const CombinationSearch&, const RasterFrame&,
                                               std::optional<int>, const std::atomic<bool>*);
using Frame = std::optional<RasterFrame> (*)(const SearchGrid&, int, int);

// Memory: what the raster holds while painting (its bookkeeping included) and after, and
// the growth of the process over one computation.
void raster(benchmark::State& state, SearchParameters p, Frame frameOf, Compute compute) {
    CombinationSearch search(p);
    search.run();
    // Dereferenced unchecked, so a search registered here must yield a frame.
    const RasterFrame frame = *frameOf(search.grid(), kColumns, kRows);
    // Read once the search and the frame exist, so that their memory stays out of the difference.
    const double before = residentKiB();
    // No order limit and no stop flag. The probe stays alive past the second memory reading, so
    // what it keeps is part of the growth.
    const std::optional<OrderRaster> probe = compute(search, frame, std::nullopt, nullptr);
    state.counters["rss_growth_KiB"] = residentKiB() - before;
    // A raster just constructed from the frame gives the size during painting; the finished probe
    // on the next line gives what remains.
    state.counters["painting_KiB"] = static_cast<double>(OrderRaster(frame).bytes()) / 1024;
    state.counters["kept_KiB"] = static_cast<double>(probe->bytes()) / 1024;
    state.counters["cells"] = static_cast<double>(frame.x.cells()) * frame.y.cells();
    state.counters["coloured"] = colouredCells(*probe);
    state.counters["lines"] = static_cast<double>(search.hitCount());
    std::int64_t pairs = 0;
    // The count is at least 1 when compared, so the callback returns true for each pair.
    search.forEachPairWithLines([&pairs](const PairSpan&) { return ++pairs > 0; });
    state.counters["pairs"] = static_cast<double>(pairs);
    for (auto _ : state) {
        // Without DoNotOptimize the compiler could drop a computation whose result nobody reads.
        benchmark::DoNotOptimize(compute(search, frame, std::nullopt, nullptr));
    }
}

// The first 1000 x 700 sweep positions of the map, one a cell: a zoom at the points
// themselves, where cells stay spur-free and every pair is painted.
std::optional<RasterFrame> pointMapFrame(const SearchGrid& grid, int columns, int rows) {
    // The full frame is needed for the number of sweep positions, and its absence is passed on to
    // the caller.
    const std::optional<RasterFrame> full = fullMapFrame(grid, columns, rows);
    if (!full) {
        return full;
    }
    // The last position is inclusive: with 1000 columns and at least as many positions the axis
    // runs from 0 to 999. A shorter sweep of 300 positions ends at 299, so the frame does not
    // reach past the sweep. The minimum is taken in 64 bits because a sweep can hold millions of
    // positions.
    return RasterFrame{
        RasterAxis(0, std::min<std::int64_t>(columns, full->x.positions()) - 1, columns),
        RasterAxis(0, std::min<std::int64_t>(rows, full->y.positions()) - 1, rows)};
}

// What the chart view computes: the pairs with lines, then every product in view.
std::optional<OrderRaster> chartWithProducts(const CombinationSearch& search,
                                             const RasterFrame& frame, std::optional<int> maxOrder,
                                             const std::atomic<bool>* stop) {
    // The raster of lines is computed for its cost and then dropped. The products are returned, so
    // the "coloured" counter of these runs counts product cells, and only if both computations
    // gave a result.
    std::optional<OrderRaster> lines = computeSpurChart(search, frame, maxOrder, stop);
    std::optional<OrderRaster> products = computeProductChart(search.grid(), frame, maxOrder, stop);
    return lines && products ? std::move(products) : std::nullopt;
}

using LevelCompute = std::optional<LevelRaster> (*)(const CombinationSearch&, const RasterFrame&,
                                                    const PairLevels&, const SpurCriterion&,
                                                    const std::atomic<bool>*);

// By level, as the view computes it: the admitted pairs and their strongest levels, then
// the raster, strongest first.
void levelRaster(benchmark::State& state, SearchParameters p, Frame frameOf, LevelCompute compute,
                 bool filters, std::optional<double> threshold) {
    CombinationSearch search(p);
    search.run();
    const RasterFrame frame = *frameOf(search.grid(), kColumns, kRows);
    // Constructed once, ahead of the loop, so this construction is not in the time. viewRequest()
    // and allProducts() build the levels anew in each request.
    const PairLevels levels(search, volnoris::bench::mixerModel(filters));
    // No order limit; the second value is the level threshold, and nullopt leaves it out.
    const SpurCriterion criterion{std::nullopt, threshold};
    const std::optional<LevelRaster> probe = compute(search, frame, levels, criterion, nullptr);
    state.counters["coloured"] = colouredCells(probe->codes);
    state.counters["levels"] = static_cast<double>(probe->levels.size());
    state.counters["lines"] = static_cast<double>(search.hitCount());
    for (auto _ : state) {
        benchmark::DoNotOptimize(compute(search, frame, levels, criterion, nullptr));
    }
}

// What a view by level with filters and «Все продукты» on does for one request, in parts.
enum class Work {
    Request,      // all of it: the rows and the pairs, then the raster with the rows over it
    Zoom,         // the same with the rows the view kept from its last request
    LeftOutRows,  // the left-out rows the criterion admits: of the search and the model alone
    Pairs,        // the admitted pairs and their levels: of the search and the model alone
};

// Sets up one search, then times the part that the work argument names. The lambdas are the
// building blocks: request() calls pairs() itself, so Work::Pairs times a share of a whole
// request, while rows() computes the left-out rows directly, without a cache.
void allProducts(benchmark::State& state, SearchParameters p, const RasterKind& (*kindOf)(),
                 Work work) {
    // The kind comes from a function, so the same code serves the map and the chart; the frame,
    // the strips and the rasters must all come from this one kind.
    const RasterKind& kind = kindOf();
    CombinationSearch search(p);
    search.run();
    const SearchGrid& grid = search.grid();
    const RasterFrame frame = *kind.fullFrame(grid, kColumns, kRows);
    const LevelModel model = volnoris::bench::mixerModel(true);
    const SpurCriterion criterion;
    // Depends on the grid alone, so it is made once, outside the timed loop.
    const StripOfPair strips = kind.stripsOf(grid);
    const auto rows = [&] {
        return admittedLeftOut(leftOutSummaries(grid, model, true), criterion);
    };
    const auto pairs = [&] {
        return AdmittedPairs::of(search, PairLevels(search, model), criterion);
    };
    LeftOutCache kept;
    // The cache passed in is the whole difference between Work::Request and Work::Zoom: an empty
    // one has to compute the rows, a filled one hands them back.
    const auto request = [&](LeftOutCache& cache) {
        // The criterion is applied to the rows on each request, also when they come from a filled
        // cache.
        const std::vector<LeftOutSummary> leftOut =
            admittedLeftOut(*cache.rows(search, model, true), criterion);
        const std::optional<AdmittedPairs> admitted = pairs();
        std::optional<LevelRaster> raster = kind.computeByLevel(search, frame, *admitted, nullptr);
        // Changes the raster in place, so it has to follow computeByLevel(). The admitted pairs
        // are used a second time here, to work out the levels of the left-out rows in the cells.
        addLeftOutLevels(*raster, leftOut,
                         LeftOutCellLevels(*admitted, kind.levelView(), frame, strips));
        if (kind.drawsProducts()) {
            // This raster counts only for its time: the caller gets the level raster, and the
            // "coloured" counter does not include the products.
            benchmark::DoNotOptimize(kind.computeProducts(search, frame, std::nullopt, nullptr));
        }
        return raster;
    };
    if (work == Work::Zoom) {
        // Filled ahead of the loop, so the first timed pass already finds its rows, as the later
        // ones do.
        kept.rows(search, model, true);
    }
    std::size_t leftOutRows = 0;
    int coloured = 0;
    for (auto _ : state) {
        if (work == Work::LeftOutRows) {
            // Taking the size uses the result and supplies the counter after the loop.
            leftOutRows = rows().size();
        } else if (work == Work::Pairs) {
            benchmark::DoNotOptimize(pairs());
        } else if (work == Work::Zoom) {
            // Counting the cells is part of the measured time here and in the full request, a pass
            // over up to 700000 cells.
            coloured = colouredCells(request(kept)->codes);
        } else {
            // A new cache in each pass, or all passes after the first would measure the zoom
            // instead.
            LeftOutCache fresh;
            coloured = colouredCells(request(fresh)->codes);
        }
    }
    // The counters follow the part that ran and hold the value of its last pass. Work::Pairs sets
    // none.
    if (work == Work::LeftOutRows) {
        state.counters["left_out_rows"] = static_cast<double>(leftOutRows);
    } else if (work != Work::Pairs) {
        state.counters["coloured"] = coloured;
    }
}

// What a view computes for one request, by order or by level with both filters: the pairs'
// levels and the admitted pairs, the raster, and for the chart the products in view, which
// it draws either way.
void viewRequest(benchmark::State& state, SearchParameters p, const RasterKind& (*kindOf)(),
                 bool byLevel) {
    const RasterKind& kind = kindOf();
    CombinationSearch search(p);
    search.run();
    // The search, the frame and the model are prepared once, and only what follows in the loop is
    // timed.
    const RasterFrame frame = *kind.fullFrame(search.grid(), kColumns, kRows);
    const LevelModel model = volnoris::bench::mixerModel(true);
    for (auto _ : state) {
        if (byLevel) {
            // The levels are computed inside the loop on purpose of measuring the request whole:
            // levels, then admitted pairs, then the raster that needs them.
            const std::optional<AdmittedPairs> admitted =
                AdmittedPairs::of(search, PairLevels(search, model), SpurCriterion{});
            benchmark::DoNotOptimize(kind.computeByLevel(search, frame, *admitted, nullptr));
        } else {
            benchmark::DoNotOptimize(kind.compute(search, frame, std::nullopt, nullptr));
        }
        // Runs in both modes, so a chart request always carries the cost of its products.
        if (kind.drawsProducts()) {
            benchmark::DoNotOptimize(kind.computeProducts(search, frame, std::nullopt, nullptr));
        }
    }
}

}  // namespace

// The macro passes everything after the name on to the function. The library may call that
// function several times while it looks for an iteration count, and each call repeats the untimed
// search. In the names, default_texts goes with a step of 200 and steps_0_001 with a step of 1.
BENCHMARK_CAPTURE(viewRequest, map_by_order_default_texts, defaultBand(200), spurMapKind, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(viewRequest, map_by_level_default_texts_filters, defaultBand(200), spurMapKind,
                  true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(viewRequest, map_by_order_steps_0_001, defaultBand(1), spurMapKind, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(viewRequest, map_by_level_steps_0_001_filters, defaultBand(1), spurMapKind, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(viewRequest, chart_by_order_default_texts, defaultBand(200), spurChartKind, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(viewRequest, chart_by_level_default_texts_filters, defaultBand(200),
                  spurChartKind, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(viewRequest, chart_by_order_steps_0_001, defaultBand(1), spurChartKind, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(viewRequest, chart_by_level_steps_0_001_filters, defaultBand(1), spurChartKind,
                  true)
    ->Unit(benchmark::kMillisecond);
// The next three runs share one search: the full request, the zoom with its rows kept, and the
// rows alone. The first two differ by the cost of getting the rows.
BENCHMARK_CAPTURE(allProducts, map_all_products_default_texts_filters, defaultBand(200),
                  spurMapKind, Work::Request)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(allProducts, map_all_products_default_texts_filters_zoom, defaultBand(200),
                  spurMapKind, Work::Zoom)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(allProducts, map_all_products_default_texts_filters_left_out_rows,
                  defaultBand(200), spurMapKind, Work::LeftOutRows)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(allProducts, map_all_products_steps_0_001_filters, defaultBand(1), spurMapKind,
                  Work::Request)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(allProducts, map_all_products_steps_0_001_filters_zoom, defaultBand(1),
                  spurMapKind, Work::Zoom)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(allProducts, map_all_products_steps_0_001_filters_left_out_rows, defaultBand(1),
                  spurMapKind, Work::LeftOutRows)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(allProducts, chart_all_products_default_texts_filters, defaultBand(200),
                  spurChartKind, Work::Request)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(allProducts, chart_all_products_default_texts_filters_zoom, defaultBand(200),
                  spurChartKind, Work::Zoom)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(allProducts, chart_all_products_steps_0_001_filters, defaultBand(1),
                  spurChartKind, Work::Request)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(allProducts, chart_all_products_steps_0_001_filters_zoom, defaultBand(1),
                  spurChartKind, Work::Zoom)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(allProducts, map_all_products_steps_0_001_filters_pairs, defaultBand(1),
                  spurMapKind, Work::Pairs)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(allProducts, map_all_products_sweeps_to_30000_filters_zoom, wideSweeps(),
                  spurMapKind, Work::Zoom)
    ->Unit(benchmark::kMillisecond);
// Iterations(1) fixes the loop at a single pass instead of letting the library choose, so the time
// is one sample and not an average.
BENCHMARK_CAPTURE(allProducts, map_all_products_sweeps_to_30000_filters_left_out_rows, wideSweeps(),
                  spurMapKind, Work::LeftOutRows)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(allProducts, map_all_products_sweeps_to_30000_filters_pairs, wideSweeps(),
                  spurMapKind, Work::Pairs)
    ->Unit(benchmark::kMillisecond);
// Some names here also occur under viewRequest. The function name in front keeps them apart in the
// results, and the times differ because the levels are prepared outside the loop here.
BENCHMARK_CAPTURE(levelRaster, map_by_level_default_texts_filters, defaultBand(200), fullMapFrame,
                  computeLevelMap, true, std::nullopt)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(levelRaster, map_by_level_steps_0_001_filters, defaultBand(1), fullMapFrame,
                  computeLevelMap, true, std::nullopt)
    ->Unit(benchmark::kMillisecond);
// The same search as the run above with a threshold of -60 added, so the two show what the
// threshold changes.
BENCHMARK_CAPTURE(levelRaster, map_by_level_steps_0_001_filters_threshold, defaultBand(1),
                  fullMapFrame, computeLevelMap, true, -60.0)
    ->Unit(benchmark::kMillisecond);
// This run and the next differ only in the filters, off here and on there.
BENCHMARK_CAPTURE(levelRaster, map_by_level_sweeps_to_30000_threshold, wideSweeps(), fullMapFrame,
                  computeLevelMap, false, -60.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(levelRaster, map_by_level_sweeps_to_30000_filters_threshold, wideSweeps(),
                  fullMapFrame, computeLevelMap, true, -60.0)
    ->Unit(benchmark::kMillisecond);
// The frame and compute functions have to belong together: fullChartFrame with computeLevelChart,
// fullMapFrame with computeLevelMap.
BENCHMARK_CAPTURE(levelRaster, chart_by_level_default_texts_filters, defaultBand(200),
                  fullChartFrame, computeLevelChart, true, std::nullopt)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(levelRaster, chart_by_level_steps_0_001_filters, defaultBand(1), fullChartFrame,
                  computeLevelChart, true, std::nullopt)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(levelRaster, chart_by_level_sweeps_to_30000_threshold, wideSweeps(),
                  fullChartFrame, computeLevelChart, false, -60.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(levelRaster, chart_by_level_sweeps_to_30000_filters_threshold, wideSweeps(),
                  fullChartFrame, computeLevelChart, true, -60.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(raster, map_default_texts, defaultBand(200), fullMapFrame, computeSpurMap)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(raster, map_steps_0_001, defaultBand(1), fullMapFrame, computeSpurMap)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(raster, map_sweeps_to_30000, wideSweeps(), fullMapFrame, computeSpurMap)
    ->Unit(benchmark::kMillisecond);
// From here to 3000 the band and steps stay the same and only the harmonics rise, which shows how
// the time grows with the number of pairs.
BENCHMARK_CAPTURE(raster, map_harmonics_300_steps_0_001, highHarmonics(300), fullMapFrame,
                  computeSpurMap)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(raster, map_harmonics_1000_steps_0_001, highHarmonics(1000), fullMapFrame,
                  computeSpurMap)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(raster, map_harmonics_3000_steps_0_001, highHarmonics(3000), fullMapFrame,
                  computeSpurMap)
    ->Unit(benchmark::kMillisecond);
// The search of the run above, seen through a frame of at most the first 1000 by 700 positions.
BENCHMARK_CAPTURE(raster, map_harmonics_3000_steps_0_001_points, highHarmonics(3000), pointMapFrame,
                  computeSpurMap)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(raster, chart_default_texts, defaultBand(200), fullChartFrame, computeSpurChart)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(raster, chart_steps_0_001, defaultBand(1), fullChartFrame, computeSpurChart)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(raster, chart_sweeps_to_30000, wideSweeps(), fullChartFrame, computeSpurChart)
    ->Unit(benchmark::kMillisecond);
// Set against chart_default_texts, the extra time is that of the product chart.
BENCHMARK_CAPTURE(raster, chart_all_pairs_default_texts, defaultBand(200), fullChartFrame,
                  chartWithProducts)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(raster, chart_all_pairs_steps_0_001, defaultBand(1), fullChartFrame,
                  chartWithProducts)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(raster, chart_all_pairs_sweeps_to_30000, wideSweeps(), fullChartFrame,
                  chartWithProducts)
    ->Unit(benchmark::kMillisecond);
// The first of two runs of the up-converter; the second raises both harmonic limits from 10 to 100
// and changes nothing else.
BENCHMARK_CAPTURE(raster, chart_all_pairs_up_converter, upConverter(10), fullChartFrame,
                  chartWithProducts)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(raster, chart_all_pairs_up_converter_harmonics_100, upConverter(100),
                  fullChartFrame, chartWithProducts)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(raster, chart_all_pairs_harmonics_1000_steps_0_001, highHarmonics(1000),
                  fullChartFrame, chartWithProducts)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(raster, chart_all_pairs_harmonics_3000_steps_0_001, highHarmonics(3000),
                  fullChartFrame, chartWithProducts)
    ->Unit(benchmark::kMillisecond);
