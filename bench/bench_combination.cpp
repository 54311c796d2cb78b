// The combination search engine against the plain four-loop nest, on the panel's default
// texts and on finer and wider sweeps, plus the cost of locating and formatting lines.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "combinationsearch.h"
#include "loopnest.h"

using volnoris::combination::CombinationSearch;
using volnoris::combination::Component;
using volnoris::combination::SearchParameters;

namespace {

struct Case {
    SearchParameters parameters;
    std::int64_t expectedLines;  // -1: not known beforehand
};

// F1 850-880, F2 780-810, harmonics 10 and 10, band 69.9-70.1 MHz, steps in kHz.
Case defaultBand(std::int32_t step, std::int64_t expectedLines) {
    return {{850000, 880000, step, 780000, 810000, step, 10, 10, 69900, 70100}, expectedLines};
}

// Four million harmonic pairs: the cost of one pair.
Case highHarmonics() {
    return {{850000, 880000, 200, 780000, 810000, 200, 1000, 1000, 69900, 70100}, -1};
}

Case wideSweeps() {
    return {{1, 30000000, 1, 1, 30000000, 1, 10, 10, 69900, 70100}, 194246489214};
}

// Resident memory of this process, KiB.
double residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtod(line.c_str() + 6, nullptr);
        }
    }
    return 0;
}

void reportSearch(benchmark::State& state, const CombinationSearch& search, const Case& c) {
    if (c.expectedLines >= 0 && search.hitCount() != c.expectedLines) {
        state.SkipWithError("wrong number of lines");
    }
    state.counters["lines"] = static_cast<double>(search.hitCount());
    state.counters["lowest_order"] = search.lowestOrder();
}

// Count, lowest order and the line index, ready to serve line i. Memory is read around
// one untimed search kept alive, so that reading it costs the timed loop nothing.
void engine(benchmark::State& state, Case c) {
    const double before = residentKiB();
    CombinationSearch probe(c.parameters);
    probe.run();
    const double after = residentKiB();
    reportSearch(state, probe, c);
    state.counters["rss_KiB"] = after;
    state.counters["rss_growth_KiB"] = after - before;
    for (auto _ : state) {
        CombinationSearch search(c.parameters);
        search.run();
        benchmark::DoNotOptimize(search.hitCount());
    }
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

CombinationSearch completedSearch(const Case& c) {
    CombinationSearch search(c.parameters);
    search.run();
    return search;
}

// One screenful: 60 consecutive lines from a random index, located and formatted.
void screenful(benchmark::State& state, Case c) {
    const CombinationSearch search = completedSearch(c);
    constexpr std::int64_t kRows = 60;
    std::mt19937_64 random(1);
    std::uniform_int_distribution<std::int64_t> first(0, search.hitCount() - kRows);
    for (auto _ : state) {
        const std::int64_t top = first(random);
        for (std::int64_t i = top; i < top + kRows; ++i) {
            benchmark::DoNotOptimize(search.line(i));
        }
    }
    reportSearch(state, search, c);
}

// Line i's harmonics and frequencies, at random indexes.
void locate(benchmark::State& state, Case c) {
    const CombinationSearch search = completedSearch(c);
    std::mt19937_64 random(2);
    std::uniform_int_distribution<std::int64_t> index(0, search.hitCount() - 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(search.component(index(random)));
    }
    reportSearch(state, search, c);
}

}  // namespace

BENCHMARK_CAPTURE(engine, default_texts, defaultBand(200, 21))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(bruteForce, default_texts, defaultBand(200, 21))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(engine, steps_0_01, defaultBand(10, 8234))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(bruteForce, steps_0_01, defaultBand(10, 8234))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(engine, steps_0_001, defaultBand(1, 787318))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(engine, sweeps_to_30000, wideSweeps())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(engine, harmonics_1000, highHarmonics())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(screenful, steps_0_001, defaultBand(1, 787318))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(screenful, sweeps_to_30000, wideSweeps())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(locate, steps_0_001, defaultBand(1, 787318))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(locate, sweeps_to_30000, wideSweeps())->Unit(benchmark::kMicrosecond);
