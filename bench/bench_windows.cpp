// Spur-free windows of the tuned F2 on the panel's default texts, on steps of 0.001 MHz,
// at harmonics 1000 and on sweeps from 0.001 to 30000 MHz by 0.001 MHz, over the whole
// other sweep and in a linked channel, with «Все продукты» off and on (the one-input
// harmonics and the other order-2 products of F1 - F2 blocking too). Each iteration
// computes the profile and its windows.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/residentmemory.h"
#include "combination/engine/searchgrid.h"
#include "combination/engine/spurwindows.h"

using namespace volnoris::combination;

namespace {

// F1 850-880, F2 780-810, band 69.9-70.1 MHz, steps in kHz.
SearchParameters defaultBand(std::int32_t step, std::int16_t harmonics) {
    return {850000, 880000, step, 780000, 810000, step, harmonics, harmonics, 69900, 70100};
}

SearchParameters wideSweeps() {
    return {1, 30000000, 1, 1, 30000000, 1, 10, 10, 69900, 70100};
}

// A receiver: the signal F1 follows its oscillator F2 at +70 MHz in a 0.2 MHz channel.
const LinkedChannel kReceiver{70000, 200};

void windowsOf(benchmark::State& state, SearchParameters p, std::optional<LinkedChannel> linked,
               int threads, bool allProducts) {
    WindowsRequest request{TunedInput::F2, linked, std::nullopt, std::nullopt};
    if (allProducts) {
        request.allProducts = LevelModel{};  // F1 the signal, F1 - F2 wanted
    }
    const SearchGrid grid(p);  // the search's, built before the windows are asked for
    const ProfileChoice choice{threads, ProfileChoice{}.chunkSettings};
    const double before = residentKiB();
    std::optional<WindowsResult> probe = computeWindows(grid, request, nullptr, {}, choice);
    state.counters["rss_growth_KiB"] = residentKiB() - before;
    std::int64_t clean = 0;
    for (std::int64_t s = 0; s < probe->profile.size(); ++s) {
        clean += probe->profile.clean(s) ? 1 : 0;
    }
    state.counters["settings"] = static_cast<double>(probe->profile.size());
    state.counters["clean"] = static_cast<double>(clean);
    state.counters["windows"] = static_cast<double>(probe->windows.size());
    state.counters["profile_KiB"] =
        static_cast<double>(probe->profile.blockers.capacity() * sizeof(Blocker)) / 1024;
    probe.reset();
    for (auto _ : state) {
        benchmark::DoNotOptimize(computeWindows(grid, request, nullptr, {}, choice));
    }
}

// The cases, each with «Все продукты» off ("windows/...") and, but for one, on
// ("allProducts/...").
struct Case {
    const char* name;
    SearchParameters p;
    std::optional<LinkedChannel> linked;
    int threads;  // 0: all cores
    benchmark::TimeUnit unit;
    bool once;  // one iteration: a run of seconds
    bool allProductsToo;
};

const Case kCases[] = {
    {"default_search", defaultBand(200, 10), std::nullopt, 0, benchmark::kMicrosecond, false, true},
    {"default_linked", defaultBand(200, 10), kReceiver, 0, benchmark::kMicrosecond, false, true},
    {"step_1kHz", defaultBand(1, 10), std::nullopt, 0, benchmark::kMillisecond, false, true},
    {"step_1kHz_one_thread", defaultBand(1, 10), std::nullopt, 1, benchmark::kMillisecond, false,
     false},
    {"step_1kHz_linked", defaultBand(1, 10), kReceiver, 0, benchmark::kMillisecond, false, true},
    {"harmonics_1000", defaultBand(200, 1000), std::nullopt, 0, benchmark::kMillisecond, false,
     true},
    {"harmonics_1000_linked", defaultBand(200, 1000), kReceiver, 0, benchmark::kMillisecond, false,
     true},
    {"wide_sweeps_all_cores", wideSweeps(), std::nullopt, 0, benchmark::kMillisecond, true, true},
    {"wide_sweeps_linked", wideSweeps(), kReceiver, 0, benchmark::kMillisecond, true, true},
};

void registerCases(bool allProducts) {
    for (const Case& c : kCases) {
        if (allProducts && !c.allProductsToo) {
            continue;
        }
        const std::string name = std::string(allProducts ? "allProducts/" : "windows/") + c.name;
        benchmark::internal::Benchmark* b =
            benchmark::RegisterBenchmark(name.c_str(), [c, allProducts](benchmark::State& state) {
                windowsOf(state, c.p, c.linked, c.threads, allProducts);
            });
        b->Unit(c.unit);
        if (c.once) {
            b->Iterations(1);
        }
    }
}

[[maybe_unused]] const bool kRegistered = [] {
    registerCases(false);
    registerCases(true);
    return true;
}();

}  // namespace
