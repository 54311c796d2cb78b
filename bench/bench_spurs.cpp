// What volnoris-spurs adds to the engine: the selected lines against the export's own
// writer, the count and the summary by pair, each written to a sink that keeps nothing, and
// the time from the start to the first screenful of lines.

#include <benchmark/benchmark.h>

#include <QStringList>
#include <algorithm>
#include <chrono>
#include <optional>

#include "cli/spurs.h"
#include "cli/spursoutput.h"
#include "combination/engine/combinationsearch.h"
#include "combination/engine/linewriter.h"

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
        volnoris::combination::writeLines(
            search, {volnoris::combination::IndexRange::ofCount(search.hitCount() / 2, kSlice)},
            format, sink);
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

// A reader that takes a screenful of lines and goes away, as head does: when the screenful
// came, counted from `start`.
class ScreenfulSink : public ByteSink {
public:
    explicit ScreenfulSink(std::chrono::steady_clock::time_point start) : start_(start) {}
    bool write(std::string_view bytes) override {
        lines_ += std::count(bytes.begin(), bytes.end(), '\n');
        if (lines_ < kScreenful) {
            return true;
        }
        seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        return false;
    }
    double seconds() const { return seconds_; }
    static constexpr std::int64_t kScreenful = 50;

private:
    std::chrono::steady_clock::time_point start_;
    std::int64_t lines_ = 0;
    double seconds_ = 0;
};

// volnoris-spurs ... | head -50: the time to the first screenful (the figure), and to the
// end of the run, the count stopped (run_s).
void firstScreenful(benchmark::State& state, QStringList arguments) {
    double runs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ScreenfulSink out(start);
        NullSink messages;
        volnoris::cli::runSpurs(arguments, out, messages, volnoris::UiLanguage::English);
        state.SetIterationTime(out.seconds());
        runs += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["run_s"] = runs / static_cast<double>(state.iterations());
}

const QStringList kToThirtyGigahertz{QStringLiteral("--f1=0.001:30000:0.001"),
                                     QStringLiteral("--f2=0.001:30000:0.001")};

}  // namespace

BENCHMARK_CAPTURE(firstScreenful, sweeps_to_30000_harmonics_30000,
                  kToThirtyGigahertz +
                      QStringList{QStringLiteral("--h1=30000"), QStringLiteral("--h2=30000")})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstScreenful, sweeps_to_30000_harmonics_30000_csv_max_order_40,
                  kToThirtyGigahertz +
                      QStringList{QStringLiteral("--h1=30000"), QStringLiteral("--h2=30000"),
                                  QStringLiteral("--csv"), QStringLiteral("--max-order=40")})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstScreenful, steps_0_001_harmonics_3000,
                  QStringList{QStringLiteral("--f1=850:880:0.001"),
                              QStringLiteral("--f2=780:810:0.001"), QStringLiteral("--h1=3000"),
                              QStringLiteral("--h2=3000")})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// 21 x 21 sweep points at harmonics 30000: few lines a row, counted by the points.
BENCHMARK_CAPTURE(firstScreenful, small_sweeps_harmonics_30000,
                  QStringList{QStringLiteral("--f1=850:870:1"), QStringLiteral("--f2=780:800:1"),
                              QStringLiteral("--h1=30000"), QStringLiteral("--h2=30000"),
                              QStringLiteral("--band=60:80")})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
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
