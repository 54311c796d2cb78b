#include "combination/engine/pairsummary.h"

#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

#include "combination/engine/listing.h"
#include "combination/engine/pairgeometry.h"
#include "combination/engine/pairwalker.h"
#include "combination/engine/searchgrid.h"
#include "combination/engine/sweep.h"

namespace volnoris::combination {
namespace {

using i64 = std::int64_t;

// Fout = base + s1*i + s2*j over the lines of F1 rows [first, last]: rows with lines form
// one run of F1 indexes, and within that run the in-band F2 indexes of a row are
// bounded by the band and by [0, count2 - 1]. The highest Fout of a row is at its
// highest j (for s2 > 0) where the band cuts: high - (high - base - s1*i) mod s2, or
// where the sweep ends, linear in i. Rows between first and last may hold no line; their
// value falls below the band and so never wins.
struct ProductPlane {
    Int128 base, s1, s2;
    i64 count2;
    i64 first, last;

    Int128 highest(Int128 high) const {
        Int128 b = base;
        Int128 step2 = s2;
        if (step2 < 0) {  // walk F2 from its end so that Fout rises with j
            b += step2 * (count2 - 1);
            step2 = -step2;
        }
        // Rows where the band reaches past the end of F2: s1*i <= g.
        const Int128 g = high - b - step2 * (count2 - 1);
        Int128 cappedFrom = first, cappedTo = last;  // rows [cappedFrom, cappedTo]
        Int128 freeFrom = first, freeTo = last;
        if (s1 > 0) {
            cappedTo = std::min<Int128>(last, floorDiv(g, s1));
            freeFrom = std::max<Int128>(first, cappedTo + 1);
        } else {
            cappedFrom = std::max<Int128>(first, ceilDiv(g, s1));
            freeTo = std::min<Int128>(last, cappedFrom - 1);
        }
        Int128 best = 0;
        bool any = false;
        if (cappedFrom <= cappedTo) {
            best = b + step2 * (count2 - 1) + s1 * (s1 > 0 ? cappedTo : cappedFrom);
            any = true;
        }
        if (freeFrom <= freeTo) {
            const Int128 gap =
                minOfLinearMod(freeTo - freeFrom + 1, step2, -s1, high - b - s1 * freeFrom);
            best = any ? std::max(best, high - gap) : high - gap;
        }
        return best;
    }

    Int128 lowest(Int128 low) const {
        const ProductPlane negated{-base, -s1, -s2, count2, first, last};
        return -negated.highest(-low);
    }
};

template <typename T>
std::pair<T, T> ordered(T a, T b) {
    return a < b ? std::pair{a, b} : std::pair{b, a};
}

}  // namespace

PairSummary summarizePair(const CombinationSearch& search, const PairSpan& span) {
    const SearchGrid& grid = search.grid();
    return summarizeOver(grid.f1(), grid.f2(), span, grid.low(), grid.high());
}

PairSummary summarizeOver(const Sweep& f1, const Sweep& f2, const PairSpan& span, std::int64_t low,
                          std::int64_t high) {
    const PairGeometry geometry(f1, f2, span.harm1, span.harm2, low, high);
    const PairExtremes e = extremesOver(geometry, f1, f2, span, low, high);
    // The in-band F2 indexes move monotonically along the run of rows, so their extremes lie
    // in its end rows.
    const auto [f2FirstA, f2LastA] = geometry.f2Range(e.firstRow);
    const auto [f2FirstB, f2LastB] = geometry.f2Range(e.lastRow);
    const auto [f1Low, f1High] = ordered(f1.at(e.firstRow), f1.at(e.lastRow));
    const auto [f2Low, f2High] =
        ordered(f2.at(std::min(f2FirstA, f2FirstB)), f2.at(std::max(f2LastA, f2LastB)));

    PairSummary s{span};
    s.foutMin = e.foutMin;
    s.foutMax = e.foutMax;
    s.freq1Min = static_cast<std::int32_t>(f1Low);
    s.freq1Max = static_cast<std::int32_t>(f1High);
    s.freq2Min = static_cast<std::int32_t>(f2Low);
    s.freq2Max = static_cast<std::int32_t>(f2High);
    return s;
}

PairExtremes extremesOver(const PairGeometry& geometry, const Sweep& f1, const Sweep& f2,
                          const PairSpan& span, std::int64_t low, std::int64_t high) {
    // The first and last rows with lines bound the run of F1 rows.
    const auto [first, last] =
        ordered(geometry.nextF1WithLines(0), geometry.previousF1WithLines(f1.count - 1));
    const ProductPlane plane{Int128{span.harm1} * f1.start + Int128{span.harm2} * f2.start,
                             Int128{span.harm1} * f1.step,
                             Int128{span.harm2} * f2.step,
                             f2.count,
                             first,
                             last};
    return {first, last, static_cast<i64>(plane.lowest(low)),
            static_cast<i64>(plane.highest(high))};
}

namespace {

// The share of the nonzero harmonic pairs whose order lies below each order, as the
// progress of a walk by order.
class OrderShare {
public:
    OrderShare(int harm1Max, int harm2Max) {
        const int highest = harm1Max + harm2Max;
        below_.assign(static_cast<std::size_t>(std::max(0, highest) + 2), 0.0);
        for (int order = 2; order <= highest; ++order) {
            // |harm1| in [max(1, order - harm2Max), min(harm1Max, order - 1)], four signs.
            const int fewest = std::max(1, order - harm2Max);
            const int most = std::min(harm1Max, order - 1);
            const double pairs = 4.0 * std::max(0, most - fewest + 1);
            below_[static_cast<std::size_t>(order) + 1] =
                below_[static_cast<std::size_t>(order)] + pairs;
        }
    }
    double below(int order) const {
        const double total = below_.back();
        const auto at = static_cast<std::size_t>(
            std::clamp<int>(order, 0, static_cast<int>(below_.size()) - 1));
        return total == 0 ? 1.0 : below_[at] / total;
    }

private:
    std::vector<double> below_;  // [order]: pairs of lower orders
};

// A stretch of pairs in loop order, walked by one thread: the lines before it, and the
// orders of its pairs with lines (up to the walk's highest), once the first pass knows them.
struct PairChunk {
    i64 first = 0, end = 0;
    i64 linesBefore = 0;
    int lowestOrder = std::numeric_limits<int>::max(), highestOrder = 0;
    bool meets(int low, int high) const { return lowestOrder <= high && highestOrder >= low; }
};

// Below this many reachable pairs a walk runs on the calling thread alone.
constexpr i64 kThreadedPairs = i64{1} << 14;
// Chunks per thread: enough to even out uneven rows and to pass over orders far from a pass.
constexpr std::size_t kChunksPerThread = 16;
// Pairs summarized together by one thread.
constexpr std::size_t kSummaryBatch = 512;

i64 reachablePairsOfRow(const SearchGrid& grid, i64 row) {
    i64 pairs = 0;
    for (const IndexRange& range : grid.reachableInRow(row)) {
        pairs += range.size();
    }
    return pairs;
}

i64 reachablePairs(const SearchGrid& grid) {
    i64 pairs = 0;
    for (i64 row = 0; row < grid.rowCount(); ++row) {
        pairs += reachablePairsOfRow(grid, row);
    }
    return pairs;
}

// Rows of pairs cut into about `count` chunks of even reachable pairs, within the pairs the
// search counted.
std::vector<PairChunk> chunksOf(const CombinationSearch& search, std::size_t count) {
    const SearchGrid& grid = search.grid();
    const i64 searched = search.searchedPairs();
    const i64 rows = grid.rowCount();
    const auto workOf = [&grid](i64 row) { return 1 + reachablePairsOfRow(grid, row); };
    i64 total = 0;
    for (i64 row = 0; row < rows; ++row) {
        total += workOf(row);
    }
    const i64 perChunk = std::max<i64>(1, total / std::max<i64>(1, static_cast<i64>(count)));
    std::vector<PairChunk> chunks;
    for (i64 row = 0; row < rows && grid.firstPairOfRow(row) < searched;) {
        PairChunk chunk;
        chunk.first = grid.firstPairOfRow(row);
        for (i64 work = 0; row < rows && work < perChunk; ++row) {
            work += workOf(row);
        }
        chunk.end = std::min(searched, grid.firstPairOfRow(row));
        chunks.push_back(chunk);
    }
    return chunks;
}

bool stopped(const std::atomic<bool>* stop) {
    return stop != nullptr && stop->load(std::memory_order_relaxed);
}

// Calls visit(span) for the chunk's pairs with lines in loop order; false when stopped.
template <typename Visit>
bool walkChunk(const CombinationSearch& search, const PairChunk& chunk,
               const std::atomic<bool>* stop, Visit&& visit) {
    const SearchGrid& grid = search.grid();
    PairWalker walker = search.walker();
    std::size_t listPosition = 0;
    i64 k = chunk.first - 1;
    i64 line = chunk.linesBefore;
    for (int looked = 0;; ++looked) {
        if (looked % 64 == 63 && stopped(stop)) {
            return false;
        }
        const auto next = search.nextPairAfter(k, line, walker, listPosition);
        if (!next || CombinationSearch::pairIndex(*next) >= chunk.end) {
            return true;
        }
        const i64 pair = CombinationSearch::pairIndex(*next);
        const i64 lines = CombinationSearch::lineCount(*next);
        const i64 h1 = grid.harm1(pair);
        const i64 h2 = grid.harm2(pair);
        visit(PairSpan{static_cast<std::int32_t>(h1), static_cast<std::int32_t>(h2),
                       static_cast<std::int32_t>(std::abs(h1) + std::abs(h2)), line, lines});
        k = pair;
        line += lines;
    }
}

// Runs work(i) for i in [0, count) on the walk's threads, taken in increasing order, the
// calling thread among them; after each piece of its own the calling thread calls
// `between(done)` with the pieces done so far. A pool of the walk's own, as the search has:
// the global one serves the painting of the window.
class Spread {
public:
    explicit Spread(int threads) : threads_(std::max(1, threads)) {
        if (threads_ > 1) {
            pool_ = std::make_unique<QThreadPool>();
            pool_->setMaxThreadCount(threads_);
        }
    }
    int threads() const { return threads_; }

    template <typename Work, typename Between>
    void run(std::size_t count, Work&& work, Between&& between) {
        std::atomic<std::size_t> next{0};
        std::atomic<std::size_t> done{0};
        const auto take = [&] {
            for (std::size_t i; (i = next.fetch_add(1)) < count;) {
                work(i);
                done.fetch_add(1);
            }
        };
        for (int helper = 1; helper < threads_ && static_cast<std::size_t>(helper) < count;
             ++helper) {
            pool_->start(take);
        }
        for (std::size_t i; (i = next.fetch_add(1)) < count;) {
            work(i);
            between(done.fetch_add(1) + 1);
        }
        if (pool_) {
            pool_->waitForDone();
        }
    }

private:
    int threads_;
    std::unique_ptr<QThreadPool> pool_;
};

int threadsFor(const CombinationSearch& search, const ByOrderWalk& walk) {
    if (walk.threads > 0) {
        return walk.threads;
    }
    return reachablePairs(search.grid()) < kThreadedPairs ? 1 : QThread::idealThreadCount();
}

// Consecutive orders [low, high] whose pairs one pass gathers.
struct OrderBand {
    int low, high;
};

std::vector<OrderBand> bandsOf(const std::vector<i64>& pairsOfOrder, std::size_t gathered) {
    std::vector<OrderBand> bands;
    i64 inBand = 0;
    for (int order = 0; order < static_cast<int>(pairsOfOrder.size()); ++order) {
        const i64 pairs = pairsOfOrder[static_cast<std::size_t>(order)];
        if (pairs == 0) {
            continue;
        }
        if (bands.empty() || inBand + pairs > static_cast<i64>(gathered)) {
            bands.push_back({order, order});
            inBand = 0;
        }
        bands.back().high = order;
        inBand += pairs;
    }
    return bands;
}

// The walk by order: each pass's pairs, sorted by order and then in loop order, go to
// prepare(band), then one by one to visitAt(band, i), which returns false to stop.
template <typename Prepare, typename VisitAt>
bool walkByOrder(const CombinationSearch& search, std::optional<int> maxOrder,
                 const std::atomic<bool>* stop, const std::function<void(int, double)>& progress,
                 const ByOrderWalk& walk, Spread& spread, Prepare&& prepare, VisitAt&& visitAt) {
    const std::size_t gathered = std::max<std::size_t>(2, walk.gathered);
    const int harm1Max = search.parameters().harm1Max;
    const int harm2Max = search.parameters().harm2Max;
    const int highest = std::min(harm1Max + harm2Max, maxOrder.value_or(harm1Max + harm2Max));
    if (highest < kLowestListedOrder) {
        return true;
    }
    // The first pass takes its share of the progress as one pass in an estimate of them all.
    const OrderShare share(std::max(0, harm1Max), std::max(0, harm2Max));
    const double passes = 1.0 + std::ceil(static_cast<double>(reachablePairs(search.grid())) /
                                          static_cast<double>(gathered));
    const double firstPass = 1.0 / passes;
    const auto shareBelow = [&](int order) {
        return firstPass + (1.0 - firstPass) * share.below(order);
    };
    double reported = 0;
    const auto report = [&](int order, double value) {
        reported = std::max(reported, std::min(1.0, value));
        if (progress) {
            progress(order, reported);
        }
    };

    std::vector<PairChunk> chunks =
        chunksOf(search, static_cast<std::size_t>(spread.threads()) * kChunksPerThread);
    std::vector<i64> pairsOfOrder(static_cast<std::size_t>(highest) + 1, 0);
    std::mutex mutex;
    std::atomic<bool> halted{false};
    report(kLowestListedOrder, 0.0);
    spread.run(
        chunks.size(),
        [&](std::size_t c) {
            PairChunk& chunk = chunks[c];
            chunk.linesBefore = search.linesBeforePair(chunk.first);
            std::vector<i64> local(pairsOfOrder.size(), 0);
            const bool walked = walkChunk(search, chunk, stop, [&](const PairSpan& span) {
                if (span.order <= highest) {
                    ++local[static_cast<std::size_t>(span.order)];
                    chunk.lowestOrder = std::min(chunk.lowestOrder, span.order);
                    chunk.highestOrder = std::max(chunk.highestOrder, span.order);
                }
            });
            if (!walked) {
                halted = true;
            }
            const std::lock_guard lock(mutex);
            for (std::size_t order = 0; order < local.size(); ++order) {
                pairsOfOrder[order] += local[order];
            }
        },
        [&](std::size_t done) {
            report(kLowestListedOrder,
                   firstPass * static_cast<double>(done) / static_cast<double>(chunks.size()));
        });
    if (halted || stopped(stop)) {
        return false;
    }

    int visitedUpTo = kLowestListedOrder - 1;  // every order up to here is visited
    std::vector<std::vector<PairSpan>> found(chunks.size());
    std::vector<PairSpan> band;
    for (const OrderBand& orders : bandsOf(pairsOfOrder, gathered)) {
        std::vector<std::size_t> meeting;
        for (std::size_t c = 0; c < chunks.size(); ++c) {
            if (chunks[c].meets(orders.low, orders.high)) {
                meeting.push_back(c);
            }
        }
        const double from = shareBelow(orders.low);
        const double to = shareBelow(orders.high + 1);
        report(visitedUpTo + 1, from);
        spread.run(
            meeting.size(),
            [&](std::size_t i) {
                std::vector<PairSpan>& mine = found[meeting[i]];
                const bool walked =
                    walkChunk(search, chunks[meeting[i]], stop, [&](const PairSpan& span) {
                        if (span.order >= orders.low && span.order <= orders.high) {
                            mine.push_back(span);
                        }
                    });
                if (!walked) {
                    halted = true;
                }
            },
            [&](std::size_t done) {
                report(visitedUpTo + 1, from + (to - from) * static_cast<double>(done) /
                                                   static_cast<double>(meeting.size()));
            });
        if (halted || stopped(stop)) {
            return false;
        }
        band.clear();
        for (std::vector<PairSpan>& mine : found) {
            band.insert(band.end(), mine.begin(), mine.end());
            std::vector<PairSpan>().swap(mine);
        }
        std::stable_sort(band.begin(), band.end(),
                         [](const PairSpan& a, const PairSpan& b) { return a.order < b.order; });
        prepare(band);
        std::size_t next = 0;
        for (int order = visitedUpTo + 1; order <= orders.high; ++order) {
            report(order, shareBelow(order));
            for (; next < band.size() && band[next].order == order; ++next) {
                if (stopped(stop) || !visitAt(band, next)) {
                    return false;
                }
            }
        }
        visitedUpTo = orders.high;
    }
    for (int order = visitedUpTo + 1; order <= highest; ++order) {
        report(order, shareBelow(order));
    }
    return true;
}

}  // namespace

bool forEachPairByOrder(const CombinationSearch& search, std::optional<int> maxOrder,
                        const std::function<bool(const PairSpan&)>& visit,
                        const std::atomic<bool>* stop,
                        const std::function<void(int, double)>& progress, const ByOrderWalk& walk) {
    Spread spread(threadsFor(search, walk));
    return walkByOrder(
        search, maxOrder, stop, progress, walk, spread, [](const std::vector<PairSpan>&) {},
        [&visit](const std::vector<PairSpan>& band, std::size_t i) { return visit(band[i]); });
}

bool forEachSummaryByOrder(const CombinationSearch& search, std::optional<int> maxOrder,
                           const std::function<bool(const PairSummary&)>& visit,
                           const std::atomic<bool>* stop,
                           const std::function<void(int, double)>& progress,
                           const ByOrderWalk& walk) {
    Spread spread(threadsFor(search, walk));
    std::vector<PairSummary> summaries;
    const auto summarize = [&](const std::vector<PairSpan>& band) {
        summaries.resize(band.size());
        const std::size_t batches = (band.size() + kSummaryBatch - 1) / kSummaryBatch;
        spread.run(
            batches,
            [&](std::size_t batch) {
                const std::size_t end = std::min(band.size(), (batch + 1) * kSummaryBatch);
                for (std::size_t i = batch * kSummaryBatch; i < end; ++i) {
                    summaries[i] = summarizePair(search, band[i]);
                }
            },
            [](std::size_t) {});
    };
    return walkByOrder(
        search, maxOrder, stop, progress, walk, spread, summarize,
        [&](const std::vector<PairSpan>&, std::size_t i) { return visit(summaries[i]); });
}

}  // namespace volnoris::combination
