// What volnoris-spurs adds to the engine: the selected lines against the export's own
// writer, the count and the summary by pair, each written to a sink that keeps nothing.

#include <benchmark/benchmark.h>

#include <optional>

#include "combinationsearch.h"
#include "linewriter.h"
#include "spursoutput.h"

using volnoris::combination::ByteSink;
using volnoris::combination::CombinationSearch;
using volnoris::combination::LineFormat;
using volnoris::combination::SearchParameters;
using volnoris::combination::startParameters;

namespace {

class NullSink : public ByteSink {
public:
    bool write(std::string_view bytes) override {
        bytes_ += static_cast<std::int64_t>(bytes.size());
        return true;
    }
    std::int64_t bytes_ = 0;
};

CombinationSearch searched(const SearchParameters& p) {
    CombinationSearch search(p);
    search.run();
    return search;
}

// 1.9E+11 lines: every slice starts deep in the list.
const SearchParameters kWide{1, 30000000, 1, 1, 30000000, 1, 10, 10, 69900, 70100};
// The panel's start search changed in one respect.
SearchParameters startWith(void (*change)(SearchParameters&)) {
    SearchParameters p = startParameters();
    change(p);
    return p;
}
// The panel's sweeps at 1 kHz steps: 787318 lines in 116 pairs.
const SearchParameters kFine =
    startWith([](SearchParameters& p) { p.freq1Step = p.freq2Step = 1; });
// Four million harmonic pairs.
const SearchParameters kHighHarmonics =
    startWith([](SearchParameters& p) { p.harm1Max = p.harm2Max = 1000; });

constexpr std::int64_t kSlice = 100000;

// The export's writer alone, on one range: the rate a full dump should keep.
void exportWriter(benchmark::State& state, LineFormat format) {
    const CombinationSearch search = searched(kWide);
    for (auto _ : state) {
        NullSink sink;
        volnoris::combination::writeLines(search, {{search.hitCount() / 2, kSlice}}, format, sink);
        benchmark::DoNotOptimize(sink.bytes_);
    }
    state.SetItemsProcessed(state.iterations() * kSlice);
}

// volnoris-spurs --from I --limit N [--max-order K]: with an order limit the lines come
// range by range, in batches.
void selectedLines(benchmark::State& state, LineFormat format, std::optional<int> maxOrder) {
    const CombinationSearch search = searched(kWide);
    const volnoris::cli::LineSelection selection{maxOrder, 1000000, kSlice};
    for (auto _ : state) {
        NullSink sink;
        volnoris::cli::writeSelectedLines(search, selection, format, sink);
        benchmark::DoNotOptimize(sink.bytes_);
    }
    state.SetItemsProcessed(state.iterations() * kSlice);
}

void count(benchmark::State& state, SearchParameters p, std::optional<int> maxOrder) {
    const CombinationSearch search = searched(p);
    for (auto _ : state) {
        NullSink sink;
        volnoris::cli::writeCount(search, maxOrder, sink);
        benchmark::DoNotOptimize(sink.bytes_);
    }
}

void summary(benchmark::State& state, SearchParameters p) {
    const CombinationSearch search = searched(p);
    for (auto _ : state) {
        NullSink sink;
        volnoris::cli::writeSummary(search, std::nullopt, sink);
        benchmark::DoNotOptimize(sink.bytes_);
    }
    state.counters["lines"] = static_cast<double>(search.hitCount());
}

}  // namespace

BENCHMARK_CAPTURE(exportWriter, text, LineFormat::Text)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportWriter, csv, LineFormat::Csv)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(selectedLines, text, LineFormat::Text, std::nullopt)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(selectedLines, csv, LineFormat::Csv, std::nullopt)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(selectedLines, text_max_order_5, LineFormat::Text, 5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(count, high_harmonics_max_order_100, kHighHarmonics, 100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(summary, default_texts, startParameters())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(summary, steps_0_001, kFine)->Unit(benchmark::kMillisecond);
