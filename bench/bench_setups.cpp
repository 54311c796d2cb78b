// Set-ups and reports: saving and reading a set-up, the checksum of listed lines as they
// stream, and a whole report of the start search (gathered, then painted as a PDF).

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "analysis/core/reportdata.h"
#include "analysis/reportpdf.h"
#include "combination/engine/linechecksum.h"
#include "combination/setup/searchsetup.h"

using namespace volnoris;
using namespace volnoris::combination;

namespace {

void setupRoundTrip(benchmark::State& state) {
    SearchSetup setup;
    setup.maxOrder = QStringLiteral("17");
    for (auto _ : state) {
        const SetupReading reading = readSetup(setupBytes(setup));
        benchmark::DoNotOptimize(reading.setup);
    }
}
BENCHMARK(setupRoundTrip)->Unit(benchmark::kMicrosecond);

// The default band at 0.001 MHz steps: 787,318 lines.
void checksum(benchmark::State& state) {
    SearchParameters p = startParameters();
    p.freq1Step = p.freq2Step = 1;
    CombinationSearch search(p);
    search.run();
    const std::vector<IndexRange> lines = allLines(search);
    for (auto _ : state) {
        benchmark::DoNotOptimize(csvChecksum(search, lines));
    }
    state.counters["lines/s"] = benchmark::Counter(
        static_cast<double>(search.hitCount()) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}
BENCHMARK(checksum)->Unit(benchmark::kMillisecond)->UseRealTime();

void reportOfTheStartSearch(benchmark::State& state) {
    CombinationSearch search(startParameters());
    search.run();
    for (auto _ : state) {
        analysis::ReportData data;
        data.texts = startTexts();
        analysis::gatherReport(search, std::nullopt, data);
        benchmark::DoNotOptimize(reportPdf(data, {}));
    }
}
BENCHMARK(reportOfTheStartSearch)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // The PDF writer lays out text, which needs a GUI application (offscreen is enough).
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
