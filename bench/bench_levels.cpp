// Levels against the same views by order: the summary (the strongest level of each pair and
// its lines at or above a threshold), the level-limited count and the CSV with the level
// column, with a 16 x 16 table and both filters.

#include <benchmark/benchmark.h>

#include <optional>

#include "bench/mixermodel.h"
#include "cli/spursoutput.h"
#include "combination/engine/combinationsearch.h"
#include "combination/engine/levellines.h"
#include "combination/engine/levelmap.h"
#include "combination/engine/spurcriterion.h"
#include "combination/engine/spurmap.h"

using volnoris::combination::ByteSink;
using volnoris::combination::CombinationSearch;
using volnoris::combination::LevelModel;
using volnoris::combination::LineFormat;
using volnoris::combination::PairLevels;
using volnoris::combination::SearchParameters;
using volnoris::combination::SpurCriterion;
using volnoris::combination::startParameters;

namespace {

// Stands in for a file or stream so that the timings cover producing the text and not storing it.
// Bytes are counted and dropped.
class NullSink : public ByteSink {
public:
    // Returns true for every chunk, so a writer sees no failed write and runs to the end of its
    // output.
    bool write(std::string_view bytes) override {
        bytes_ += static_cast<std::int64_t>(bytes.size());
        return true;
    }
    // Public so that each benchmark can hand the total to DoNotOptimize, which keeps the writing
    // observable to the compiler.
    std::int64_t bytes_ = 0;
};

// False gives the table alone, true adds the filters; the registrations below name their runs
// accordingly.
LevelModel model(bool filters) {
    return volnoris::bench::mixerModel(filters);
}

// The start search with both steps at 1, which finds 787,318 lines, enough for the per-line cost
// to dominate.
SearchParameters fine() {
    SearchParameters p = startParameters();
    p.freq1Step = p.freq2Step = 1;
    return p;
}

// Returns a search that has already run. Callers do this ahead of their timed loop, so the search
// itself is not in any figure here, though it repeats each time the library calls the function
// again to settle the iteration count.
CombinationSearch searched(const SearchParameters& p) {
    CombinationSearch search(p);
    search.run();
    return search;
}

// The baseline for summaryByLevel: the same summary with no order limit and no levels.
void summaryByOrder(benchmark::State& state, SearchParameters p) {
    const CombinationSearch search = searched(p);
    for (auto _ : state) {
        NullSink sink;
        volnoris::cli::writeSummary(search, std::nullopt, sink);
        benchmark::DoNotOptimize(sink.bytes_);
    }
}

void summaryByLevel(benchmark::State& state, SearchParameters p, bool filters) {
    const CombinationSearch search = searched(p);
    // Built once before the loop, so the figure leaves out the cost of preparing the levels.
    const PairLevels levels(search, model(filters));
    for (auto _ : state) {
        NullSink sink;
        // The order limit stays unset and only the level of -90 applies, so the difference from
        // summaryByOrder comes from the level work.
        volnoris::cli::writeLevelSummary(search, levels, {std::nullopt, -90.0}, sink);
        benchmark::DoNotOptimize(sink.bytes_);
    }
}

// Uses the same criterion as summaryByLevel but formats nothing, which separates the cost of
// counting from that of writing.
void countByLevel(benchmark::State& state, SearchParameters p, bool filters) {
    const CombinationSearch search = searched(p);
    const PairLevels levels(search, model(filters));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            volnoris::combination::countAdmitted(search, &levels, {std::nullopt, -90.0}));
    }
}

// The CSV with level_dBc, every line, as --csv writes it.
void csvWithLevels(benchmark::State& state, bool filters) {
    const CombinationSearch search = searched(fine());
    const PairLevels levels(search, model(filters));
    for (auto _ : state) {
        NullSink sink;
        volnoris::combination::writeLevelLines(search, levels, SpurCriterion{}, {}, LineFormat::Csv,
                                               sink);
        benchmark::DoNotOptimize(sink.bytes_);
    }
    // Items are lines. Every line is written in each iteration, so the rate reads as lines per
    // second and compares directly with exportWithLevels and csvByOrder.
    state.SetItemsProcessed(state.iterations() * search.hitCount());
}

// The same lines as the panel's export writes them: every line of the list, through the
// line cursor.
void exportWithLevels(benchmark::State& state, bool filters) {
    const CombinationSearch search = searched(fine());
    // The writer takes the model itself here, not a prepared PairLevels, so what it derives from
    // the model for these lines falls inside the timed call, unlike in csvWithLevels.
    const LevelModel levels = model(filters);
    const auto lines = volnoris::combination::allLines(search);
    for (auto _ : state) {
        NullSink sink;
        volnoris::combination::writeLevelRanges(search, levels, lines, LineFormat::Csv, sink);
        benchmark::DoNotOptimize(sink.bytes_);
    }
    state.SetItemsProcessed(state.iterations() * search.hitCount());
}

// The baseline for the two level exports: the same lines as CSV, without the level column.
void csvByOrder(benchmark::State& state) {
    const CombinationSearch search = searched(fine());
    for (auto _ : state) {
        NullSink sink;
        volnoris::cli::writeSelectedLines(search, {}, LineFormat::Csv, sink);
        benchmark::DoNotOptimize(sink.bytes_);
    }
    state.SetItemsProcessed(state.iterations() * search.hitCount());
}

// 0.001 to 30000 MHz by 0.001 on both inputs, harmonics 10: the map of 800 x 600 cells.
const SearchParameters kWide{1, 30000000, 1, 1, 30000000, 1, 10, 10, 69900, 70100};

// About 1.9e11 lines fall on 800 x 600 = 480,000 cells, so the map cannot be timed by visiting
// lines one at a time.
void mapByOrder(benchmark::State& state) {
    const CombinationSearch search = searched(kWide);
    const auto frame = volnoris::combination::fullMapFrame(search.grid(), 800, 600);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            volnoris::combination::computeSpurMap(search, *frame, std::nullopt));
    }
}

// The same search and frame as mapByOrder, with a level of -60 as the only limit and the table
// without filters.
void mapByLevel(benchmark::State& state) {
    const CombinationSearch search = searched(kWide);
    const auto frame = volnoris::combination::fullMapFrame(search.grid(), 800, 600);
    const PairLevels levels(search, model(false));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            volnoris::combination::computeLevelMap(search, *frame, levels, {std::nullopt, -60.0}));
    }
}

}  // namespace

BENCHMARK(mapByOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(mapByLevel)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(summaryByOrder, start, startParameters())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(summaryByLevel, start_table, startParameters(), false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(summaryByLevel, start_filters, startParameters(), true)
    ->Unit(benchmark::kMillisecond);
// The first "fine" is only the label in the benchmark's name; the second calls the function that
// makes the parameters.
BENCHMARK_CAPTURE(summaryByOrder, fine, fine())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(summaryByLevel, fine_table, fine(), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(summaryByLevel, fine_filters, fine(), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(countByLevel, fine_filters, fine(), true)->Unit(benchmark::kMillisecond);
BENCHMARK(csvByOrder)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(csvWithLevels, table, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(csvWithLevels, filters, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportWithLevels, table, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportWithLevels, filters, true)->Unit(benchmark::kMillisecond);
