// Results an engineer sifts: the export rate into a file, the summary by harmonic pair,
// and the memory of selecting every line of a full list.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeySequence>
#include <QTemporaryDir>
#include <QTest>
#include <limits>

#include "bench/residentmemory.h"
#include "combination/engine/linewriter.h"
#include "combination/engine/pairsummary.h"
#include "combination/panel/combinationlistview.h"
#include "combination/panel/combinationmodel.h"

using namespace volnoris::combination;

namespace {

// The panel's start search with steps in kHz.
SearchParameters defaultBand(std::int32_t step) {
    SearchParameters p = startParameters();
    p.freq1Step = p.freq2Step = step;
    return p;
}

SearchParameters wideSweeps() {
    return {1, 30000000, 1, 1, 30000000, 1, 10, 10, 69900, 70100};
}

SearchParameters highHarmonics() {
    SearchParameters p = startParameters();
    p.harm1Max = p.harm2Max = 1000;
    return p;
}

// The default band at 0.001 MHz steps with high harmonics: millions of pairs with lines.
SearchParameters stepsHighHarmonics(std::int16_t harmonics) {
    return {850000, 880000, 1, 780000, 810000, 1, harmonics, harmonics, 69900, 70100};
}

// 21 x 21 sweep points at harmonics 30000: a pair or two of lines per pair entered.
SearchParameters smallSweepsHighHarmonics() {
    return {850000, 870000, 1000, 780000, 800000, 1000, 30000, 30000, 60000, 80000};
}

SearchParameters wideSweepsHighHarmonics() {
    return {1, 30000000, 1, 1, 30000000, 1, 30000, 30000, 69900, 70100};
}

// 4 pairs of order 3 with 100001 x 100001 lines each: more lines than the list shows.
SearchParameters fullList() {
    return {0, 100000, 1, 0, 100000, 1, 2, 1, -1000000000, 1000000000};
}

std::shared_ptr<CombinationSearch> searched(const SearchParameters& p) {
    auto search = std::make_shared<CombinationSearch>(p);
    search->run();
    return search;
}

// The first `lines` lines (all when 0) written to a file as the export writes them.
void exportToFile(benchmark::State& state, SearchParameters p, std::int64_t lines,
                  LineFormat format) {
    const auto search = searched(p);
    const std::int64_t count = lines > 0 ? std::min(lines, search->hitCount()) : search->hitCount();
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines"));
    for (auto _ : state) {
        if (saveLines(*search, {IndexRange::ofCount(0, count)}, format, path) !=
            volnoris::FileFailure::None) {
            state.SkipWithError("export failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["lines"] = static_cast<double>(count);
    state.counters["bytes_per_line"] =
        static_cast<double>(QFileInfo(path).size()) / static_cast<double>(count);
}

// What the analysis window's count does: every pair by order, each summarized, on
// `threads` threads (0: every core).
void summary(benchmark::State& state, SearchParameters p, int threads) {
    const auto search = searched(p);
    std::int64_t pairs = 0;
    for (auto _ : state) {
        pairs = 0;
        forEachSummaryByOrder(*search, std::nullopt,
                              [&](const PairSummary& summary) {
                                  benchmark::DoNotOptimize(summary);
                                  ++pairs;
                                  return true;
                              },
                              nullptr, {}, {kGatheredPairs, threads});
    }
    state.counters["pairs"] = static_cast<double>(pairs);
    state.counters["lines"] = static_cast<double>(search->hitCount());
}

// Ctrl+A on a list of 2147483647 rows, then its painting and its ranges read back.
void selectAllLines(benchmark::State& state) {
    volnoris::CombinationListModel model;
    model.setSearch(searched(fullList()));
    volnoris::CombinationListView view;
    view.setModel(&model);
    view.resize(600, 400);
    view.show();
    const double before = residentKiB();
    for (auto _ : state) {
        view.selectionModel()->clearSelection();
        QTest::keySequence(&view, QKeySequence::SelectAll);
        view.viewport()->repaint();
        benchmark::DoNotOptimize(view.selectedLines());
    }
    if (view.selectedLines() !=
        std::vector<IndexRange>{IndexRange::ofCount(0, std::numeric_limits<int>::max())}) {
        state.SkipWithError("not every row selected");
    }
    state.counters["rows"] = static_cast<double>(model.rowCount());
    state.counters["rss_KiB"] = residentKiB();
    state.counters["rss_growth_KiB"] = residentKiB() - before;
}

}  // namespace

BENCHMARK_CAPTURE(exportToFile, csv_steps_0_001, defaultBand(1), 0, LineFormat::Csv)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportToFile, text_steps_0_001, defaultBand(1), 0, LineFormat::Text)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportToFile, csv_sweeps_to_30000_first_5M, wideSweeps(), 5000000,
                  LineFormat::Csv)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportToFile, csv_harmonics_1000, highHarmonics(), 0, LineFormat::Csv)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportToFile, csv_small_sweeps_harmonics_30000, smallSweepsHighHarmonics(), 0,
                  LineFormat::Csv)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportToFile, csv_sweeps_to_30000_harmonics_30000_first_5M,
                  wideSweepsHighHarmonics(), 5000000, LineFormat::Csv)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(summary, default_texts, defaultBand(200), 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(summary, steps_0_001, defaultBand(1), 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(summary, sweeps_to_30000, wideSweeps(), 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(summary, harmonics_1000, highHarmonics(), 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(summary, harmonics_300_steps_0_001, stepsHighHarmonics(300), 0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(summary, harmonics_1000_steps_0_001, stepsHighHarmonics(1000), 0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(summary, harmonics_3000_steps_0_001, stepsHighHarmonics(3000), 0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(summary, harmonics_3000_steps_0_001_one_thread, stepsHighHarmonics(3000), 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(selectAllLines)->Unit(benchmark::kMicrosecond);

// The list needs a widget application; it runs on the offscreen platform.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
