// The combination search engine against the plain four-loop nest, on the panel's default
// texts, on finer and wider sweeps and on high harmonics, plus the cost of locating,
// walking and formatting lines.
//
// Searches spread over every core the process may use; for the figures of a smaller
// machine, run under `taskset -c 0,1`.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "bench/residentmemory.h"
#include "combination/engine/combinationsearch.h"
#include "combination/engine/linecursor.h"
#include "combination/engine/pairwalker.h"
#include "tests/support/loopnest.h"

using volnoris::combination::CombinationSearch;
using volnoris::combination::Component;
using volnoris::combination::LineCursor;
using volnoris::combination::SearchParameters;
using volnoris::combination::startParameters;

namespace {

struct Case {
    std::string name;
    SearchParameters parameters;
    std::int64_t expectedLines;  // -1: not known beforehand
};

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The panel's start search with steps in kHz.
Case defaultBand(std::int32_t step, std::int64_t expectedLines) {
    SearchParameters p = startParameters();
    p.freq1Step = p.freq2Step = step;
    return {"default band, step " + std::to_string(step), p, expectedLines};
}

// Four million harmonic pairs: the cost of one pair.
Case highHarmonics() {
    SearchParameters p = startParameters();
    p.harm1Max = p.harm2Max = 1000;
    return {"harmonics 1000", p, -1};
}

Case wideSweeps() {
    return {
        "0.001-30000 MHz", {1, 30000000, 1, 1, 30000000, 1, 10, 10, 69900, 70100}, 194246489214};
}

// 21 x 21 sweep points and 3.6e9 harmonic pairs, of which 1.1 % can reach the band.
Case smallSweepsHighHarmonics() {
    return {"21 x 21 points, harmonics 30000",
            {850000, 870000, 1000, 780000, 800000, 1000, 30000, 30000, 60000, 80000},
            683565};
}

Case wideSweepsHighHarmonics() {
    return {"0.001-30000 MHz, harmonics 30000",
            {1, 30000000, 1, 1, 30000000, 1, 30000, 30000, 69900, 70100},
            -1};
}

// Steps of consecutive Fibonacci numbers make every floor sum as deep as it gets.
Case wholeRange() {
    return {"whole range, harmonics 32767",
            {kMin, kMax, 317811, kMin, kMax, 514229, 32767, 32767, -1000, 1000},
            -1};
}

void reportSearch(benchmark::State& state, const CombinationSearch& search, const Case& c) {
    if (!search.completed()) {
        state.SkipWithError("the search did not complete");
    } else if (c.expectedLines >= 0 && search.hitCount() != c.expectedLines) {
        state.SkipWithError("wrong number of lines");
    }
    state.counters["lines"] = static_cast<double>(search.hitCount());
    state.counters["lowest_order"] = search.lowestOrder();
    state.counters["index_KiB"] = static_cast<double>(search.indexBytes()) / 1024;
}

// Completed searches by case, so that the slow ones run once for all benchmarks.
std::map<std::string, std::shared_ptr<const CombinationSearch>>& searches() {
    static std::map<std::string, std::shared_ptr<const CombinationSearch>> done;
    return done;
}

const CombinationSearch& completedSearch(const Case& c) {
    std::shared_ptr<const CombinationSearch>& kept = searches()[c.name];
    if (!kept) {
        auto search = std::make_shared<CombinationSearch>(c.parameters);
        search->run();
        kept = search;
    }
    return *kept;
}

// Count, lowest order and the line index, ready to serve line i. Memory is read around
// the first search, kept alive, so that reading it costs the timed loop nothing.
void engine(benchmark::State& state, Case c) {
    const double before = residentKiB();
    std::shared_ptr<CombinationSearch> kept;
    for (auto _ : state) {
        auto search = std::make_shared<CombinationSearch>(c.parameters);
        search->run();
        benchmark::DoNotOptimize(search->hitCount());
        if (!kept) {
            kept = search;
        }
    }
    state.counters["rss_growth_KiB"] = residentKiB() - before;
    reportSearch(state, *kept, c);
    searches()[c.name] = kept;
}

// The plain four loops, counting only.
void bruteForce(benchmark::State& state, Case c) {
    std::int64_t hits = 0;
    std::int64_t lowest = 0;
    for (auto _ : state) {
        hits = 0;
        lowest = std::int64_t{c.parameters.harm1Max} + c.parameters.harm2Max;
        volnoris::testing::forEachLoopNestComponent(c.parameters, [&](const Component& line) {
            ++hits;
            lowest = std::min(lowest, std::int64_t{line.order});
        });
        benchmark::DoNotOptimize(hits);
    }
    if (hits != c.expectedLines) {
        state.SkipWithError("wrong number of lines");
    }
    state.counters["lines"] = static_cast<double>(hits);
    state.counters["lowest_order"] = static_cast<double>(lowest);
}

// One screenful as the list paints it: 60 consecutive lines from a random index, one
// locate and the cursor, each line formatted.
void screenful(benchmark::State& state, Case c) {
    const CombinationSearch& search = completedSearch(c);
    constexpr std::int64_t kRows = 60;
    std::mt19937_64 random(1);
    std::uniform_int_distribution<std::int64_t> first(0, search.hitCount() - kRows);
    for (auto _ : state) {
        LineCursor cursor(search, first(random));
        for (std::int64_t n = 0; n < kRows; ++n, cursor.next()) {
            benchmark::DoNotOptimize(volnoris::combination::lineText(cursor.component()));
        }
    }
    reportSearch(state, search, c);
}

// A million consecutive lines (or all there are) from a random index, formatted as the
// export writes them.
void consecutiveLines(benchmark::State& state, Case c) {
    const CombinationSearch& search = completedSearch(c);
    const std::int64_t count = std::min<std::int64_t>(1'000'000, search.hitCount());
    std::mt19937_64 random(3);
    std::uniform_int_distribution<std::int64_t> first(0, search.hitCount() - count);
    std::string chunk;
    chunk.reserve(1 << 17);
    for (auto _ : state) {
        LineCursor cursor(search, first(random));
        for (std::int64_t n = 0; n < count; ++n, cursor.next()) {
            volnoris::combination::appendLine(chunk, cursor.component());
            chunk += '\n';
            if (chunk.size() >= (1 << 16)) {
                benchmark::DoNotOptimize(chunk.data());
                chunk.clear();
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
    reportSearch(state, search, c);
}

// Line i's harmonics and frequencies, at random indexes.
void locate(benchmark::State& state, Case c) {
    const CombinationSearch& search = completedSearch(c);
    std::mt19937_64 random(2);
    std::uniform_int_distribution<std::int64_t> index(0, search.hitCount() - 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(search.component(index(random)));
    }
    reportSearch(state, search, c);
}

// From a pair with lines to the next one, at random pairs: the step a cursor takes at the
// end of each pair.
void nextPair(benchmark::State& state, Case c) {
    const CombinationSearch& search = completedSearch(c);
    std::mt19937_64 random(5);
    std::uniform_int_distribution<std::int64_t> index(0, search.hitCount() - 1);
    // Each pair's loop index and the line after its last.
    std::vector<std::pair<std::int64_t, std::int64_t>> pairs(256);
    for (auto& [pair, end] : pairs) {
        const volnoris::combination::PairSpan span = search.pairOfLine(index(random));
        pair = search.grid().pairOf(span.harm1, span.harm2);
        end = span.firstLine + span.lines;
    }
    volnoris::combination::PairWalker walker(search.grid());
    std::size_t listPosition = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [pair, end] = pairs[i++ % pairs.size()];
        benchmark::DoNotOptimize(search.nextPairAfter(pair, end, walker, listPosition));
    }
    reportSearch(state, search, c);
}

// Formatting alone, over lines of the default band.
enum class Format { Line, Utf8Line, CsvRow };

void format(benchmark::State& state, Format kind) {
    const CombinationSearch& search = completedSearch(defaultBand(1, 787318));
    std::vector<Component> lines;
    for (LineCursor cursor(search, 0); !cursor.atEnd() && lines.size() < 4096; cursor.next()) {
        lines.push_back(cursor.component());
    }
    std::string out;
    out.reserve(1 << 20);
    std::size_t i = 0;
    for (auto _ : state) {
        const Component& c = lines[i++ % lines.size()];
        if (kind == Format::Line) {
            benchmark::DoNotOptimize(volnoris::combination::lineText(c));
        } else {
            if (out.size() > (1 << 19)) {
                out.clear();
            }
            if (kind == Format::Utf8Line) {
                volnoris::combination::appendLine(out, c);
            } else {
                volnoris::combination::appendCsvRow(out, c);
            }
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK_CAPTURE(engine, default_texts, defaultBand(200, 21))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(bruteForce, default_texts, defaultBand(200, 21))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(engine, steps_0_01, defaultBand(10, 8234))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(bruteForce, steps_0_01, defaultBand(10, 8234))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(engine, steps_0_001, defaultBand(1, 787318))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(engine, sweeps_to_30000, wideSweeps())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(engine, harmonics_1000, highHarmonics())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(engine, small_sweeps_harmonics_30000, smallSweepsHighHarmonics())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(engine, sweeps_to_30000_harmonics_30000, wideSweepsHighHarmonics())
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(engine, whole_range_harmonics_32767, wholeRange())
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

BENCHMARK_CAPTURE(screenful, steps_0_001, defaultBand(1, 787318))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(screenful, sweeps_to_30000, wideSweeps())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(screenful, harmonics_1000, highHarmonics())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(screenful, small_sweeps_harmonics_30000, smallSweepsHighHarmonics())
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(screenful, sweeps_to_30000_harmonics_30000, wideSweepsHighHarmonics())
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(screenful, whole_range_harmonics_32767, wholeRange())
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_CAPTURE(consecutiveLines, sweeps_to_30000, wideSweeps())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(consecutiveLines, harmonics_1000, highHarmonics())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(consecutiveLines, small_sweeps_harmonics_30000, smallSweepsHighHarmonics())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(consecutiveLines, sweeps_to_30000_harmonics_30000, wideSweepsHighHarmonics())
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(locate, steps_0_001, defaultBand(1, 787318))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(locate, sweeps_to_30000, wideSweeps())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(locate, small_sweeps_harmonics_30000, smallSweepsHighHarmonics())
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(locate, sweeps_to_30000_harmonics_30000, wideSweepsHighHarmonics())
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(locate, whole_range_harmonics_32767, wholeRange())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(nextPair, harmonics_1000, highHarmonics())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(nextPair, sweeps_to_30000_harmonics_30000, wideSweepsHighHarmonics())
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(nextPair, whole_range_harmonics_32767, wholeRange())
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_CAPTURE(format, line_text, Format::Line);
BENCHMARK_CAPTURE(format, utf8_line, Format::Utf8Line);
BENCHMARK_CAPTURE(format, csv_row, Format::CsvRow);
