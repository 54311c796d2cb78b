#include "combination/engine/combinationsearch.h"

#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <mutex>

#include "combination/engine/floorsum.h"
#include "combination/engine/pairgeometry.h"
#include "combination/engine/pairwalker.h"
#include "combination/engine/sweep.h"

namespace volnoris::combination {
namespace {

using i64 = std::int64_t;

constexpr i64 kI64Max = std::numeric_limits<i64>::max();

// Blocks of fewer pairs would cost small searches more to index than to scan.
constexpr i64 kMinBlockPairs = 8;

constexpr i64 kPairCostInPoints = SearchGrid::kPairCostInPoints;
// Below this much work (in pairs counted) a search runs on the calling thread alone.
constexpr i64 kThreadingWork = i64{1} << 16;
// Chunks of rows handed to the threads, per thread: enough to even out uneven rows.
constexpr i64 kChunksPerThread = 16;
// Progress reports at most this often (share of the work).
constexpr double kProgressStep = 1.0 / 256;

}  // namespace

CombinationSearch::CombinationSearch(const SearchParameters& parameters)
    : parameters_(parameters), grid_(parameters) {
    lowestOrder_ = parameters_.harm1Max + parameters_.harm2Max;
}

// Each row of one Harm1 as its worker left it.
struct CombinationSearch::RowResults {
    std::vector<RowTally> tallies;
    std::vector<char> done;
    std::vector<i64> relativeEntries;  // per block: lines of its row before it
    std::optional<PairCollector> pairs;
};

CountingSide CombinationSearch::chooseSide() const {
    const bool fewPoints = Int128{grid_.f1().count} * grid_.f2().count <= SearchGrid::kMaxPoints;
    switch (choice_.side) {
        case CountingChoice::Side::Pairs:
            return CountingSide::Pairs;
        case CountingChoice::Side::Points:
            return fewPoints ? CountingSide::Points : CountingSide::Pairs;
        case CountingChoice::Side::Cheaper:
            break;
    }
    return grid_.walkByPoints() ? CountingSide::Points : CountingSide::Pairs;
}

bool CombinationSearch::run(const std::atomic<bool>* stop,
                            const std::function<void(double)>& progress) {
    hitCount_ = 0;
    searchedPairs_ = 0;
    completed_ = tooManyLines_ = false;
    lowestOrder_ = parameters_.harm1Max + parameters_.harm2Max;
    const i64 pairs = grid_.pairCount();
    const i64 blocks = std::max<i64>(1, limits_.blocks);
    blockSize_ = std::max(kMinBlockPairs, (pairs + blocks - 1) / blocks);
    linesBeforeBlock_.clear();
    listed_.clear();
    listing_ = false;
    jumpSubBlocks_ = std::max<i64>(1, limits_.jumpSubBlocks);
    mask_.reset(pairs, limits_.maskBits);
    if (progress) {
        progress(0.0);
    }
    countedOn_ = chooseSide();
    RowResults results;
    const auto rows = static_cast<std::size_t>(grid_.rowCount());
    results.tallies.resize(rows);
    results.done.resize(rows);
    results.relativeEntries.resize(static_cast<std::size_t>((pairs + blockSize_ - 1) / blockSize_));
    if (countedOn_ == CountingSide::Pairs && limits_.listedPairs > 0) {
        results.pairs.emplace(grid_.rowCount(), limits_.listedPairs);
    }
    countRows(countedOn_, results, stop, progress);
    assemble(results);
    if (listPairs(results)) {
        std::vector<i64>().swap(linesBeforeBlock_);
        mask_.reset(0);
    }
    if (completed_ && progress) {
        progress(1.0);
    }
    return completed_;
}

// Rows are counted in chunks on the thread pool (or on this thread for small work); each
// finished row extends the prefix of rows done in loop order, which stops the work
// early once its lines pass the 64-bit range.
void CombinationSearch::countRows(CountingSide side, RowResults& results,
                                  const std::atomic<bool>* stop,
                                  const std::function<void(double)>& progress) {
    const i64 rows = grid_.rowCount();
    if (rows == 0) {
        return;
    }
    // The work of each row, for progress and for cutting chunks of even size.
    const i64 pointsPerRow = side == CountingSide::Points ? grid_.f1().count * grid_.f2().count : 0;
    std::vector<i64> work(static_cast<std::size_t>(rows));
    i64 totalWork = 0;
    for (i64 row = 0; row < rows; ++row) {
        i64 w = 1;
        if (side == CountingSide::Points) {
            w += pointsPerRow / kPairCostInPoints;
        } else {
            for (const IndexRange& range : grid_.reachableInRow(row)) {
                w += range.size();
            }
        }
        work[static_cast<std::size_t>(row)] = w;
        totalWork += w;
    }

    std::mutex mutex;
    i64 prefixRows = 0;
    Int128 prefixLines = 0;
    i64 doneWork = 0;
    double reported = 0.0;
    std::atomic<bool> halt{false};
    const auto rowDone = [&](i64 row, const RowTally& tally) {
        const auto r = static_cast<std::size_t>(row);
        const std::lock_guard lock(mutex);
        results.tallies[r] = tally;
        results.done[r] = 1;
        doneWork += work[r];
        while (prefixRows < rows && results.done[static_cast<std::size_t>(prefixRows)] != 0 &&
               prefixLines <= kI64Max) {
            prefixLines += results.tallies[static_cast<std::size_t>(prefixRows++)].lines;
        }
        if (prefixLines > kI64Max) {
            halt = true;  // the 64-bit limit falls in the prefix: later rows are not needed
        }
        const double share = static_cast<double>(doneWork) / static_cast<double>(totalWork);
        if (progress && share >= reported + kProgressStep && share < 1.0) {
            reported = share;
            progress(share);
        }
        return !halt && !(stop != nullptr && stop->load(std::memory_order_relaxed));
    };
    const auto countChunk = [&](const std::pair<i64, i64>& chunk) {
        if (halt || (stop != nullptr && stop->load(std::memory_order_relaxed))) {
            return;
        }
        RowCounter counter(grid_, side, blockSize_, results.relativeEntries.data(), mask_,
                           results.pairs ? &*results.pairs : nullptr);
        counter.countRows(chunk.first, chunk.second, rowDone);
    };

    const bool automatic = choice_.threads <= 0;
    const i64 pairWork = side == CountingSide::Points ? totalWork : totalWork - rows;
    if ((automatic && pairWork < kThreadingWork) || choice_.threads == 1) {
        countChunk({0, rows});
        return;
    }
    // A pool of the search's own: the global one also serves the painting of the window,
    // which must not wait behind long chunks of counting.
    QThreadPool pool;
    pool.setMaxThreadCount(automatic ? QThread::idealThreadCount() : choice_.threads);
    const i64 chunkWork =
        std::max<i64>(1, totalWork / (i64{pool.maxThreadCount()} * kChunksPerThread));
    std::vector<std::pair<i64, i64>> chunks;
    for (i64 row = 0; row < rows;) {
        const i64 first = row;
        i64 w = 0;
        while (row < rows && w < chunkWork) {
            w += work[static_cast<std::size_t>(row++)];
        }
        chunks.emplace_back(first, row);
    }
    // Chunks are taken in loop order, the first by this thread at once, so that a stop
    // keeps as long a prefix of rows as the work done allows.
    std::atomic<std::size_t> nextChunk{0};
    const auto takeChunks = [&] {
        for (std::size_t c; (c = nextChunk.fetch_add(1)) < chunks.size();) {
            countChunk(chunks[c]);
        }
    };
    for (int helper = 1; helper < pool.maxThreadCount(); ++helper) {
        pool.start(takeChunks);
    }
    takeChunks();
    pool.waitForDone();
}

// The rows done in loop order up to the first one not done or the pair that would pass
// the 64-bit range; the block entries become absolute up to there.
void CombinationSearch::assemble(const RowResults& results) {
    const i64 rows = grid_.rowCount();
    linesBeforeBlock_.reserve(results.relativeEntries.size());
    const i64 width = grid_.rowLength();
    i64 lines = 0;
    i64 row = 0;
    for (; row < rows; ++row) {
        const auto r = static_cast<std::size_t>(row);
        if (results.done[r] == 0) {
            break;
        }
        const RowTally& tally = results.tallies[r];
        const i64 base = grid_.firstPairOfRow(row);
        i64 end = base + width;
        const bool overflows = tally.lines > kI64Max - lines;
        i64 kept = lines;  // with an overflow: the lines before the pair that does not fit
        if (overflows) {
            end = base;
            grid_.forEachReachable(base, base + width, [&](i64 h1, i64 h2, i64 k) {
                const Int128 pairLines = grid_.lines(h1, h2);
                if (pairLines > kI64Max - kept) {
                    end = k;
                    return false;
                }
                if (pairLines > 0) {
                    kept += static_cast<i64>(pairLines);
                    lowestOrder_ = std::min(lowestOrder_,
                                            static_cast<std::int32_t>(std::abs(h1) + std::abs(h2)));
                }
                return true;
            });
        } else if (tally.lines > 0) {
            lowestOrder_ = std::min(lowestOrder_, tally.lowestOrder);
        }
        for (i64 b = (base + blockSize_ - 1) / blockSize_; b * blockSize_ < end; ++b) {
            linesBeforeBlock_.push_back(lines +
                                        results.relativeEntries[static_cast<std::size_t>(b)]);
        }
        if (overflows) {
            tooManyLines_ = true;
            searchedPairs_ = end;
            hitCount_ = kept;
            return;
        }
        lines += static_cast<i64>(tally.lines);
    }
    hitCount_ = lines;
    searchedPairs_ = grid_.firstPairOfRow(row);
    completed_ = row == rows;
    if (completed_) {
        searchedPairs_ = grid_.pairCount();
    }
}

bool CombinationSearch::listPairs(const RowResults& results) {
    if (!results.pairs || !results.pairs->open()) {
        return false;
    }
    i64 lines = 0;
    for (i64 row = 0; row < grid_.rowCount() && grid_.firstPairOfRow(row) < searchedPairs_; ++row) {
        for (const CountedPair& counted : results.pairs->row(row)) {
            if (counted.pair >= searchedPairs_) {
                break;
            }
            listed_.push_back({counted.pair, lines, counted.firstF1, counted.firstF2});
            lines += counted.lines;
        }
    }
    listing_ = lines == hitCount_;  // as it must be: the list holds the lines counted
    if (!listing_) {
        listed_.clear();
    }
    listed_.shrink_to_fit();
    return listing_;
}

PairSpan CombinationSearch::listedSpan(std::size_t i) const {
    const ListedPair& listed = listed_[i];
    const i64 end = i + 1 < listed_.size() ? listed_[i + 1].firstLine : hitCount_;
    return spanOf(grid_.harm1(listed.pair), grid_.harm2(listed.pair), listed.firstLine,
                  end - listed.firstLine);
}

i64 CombinationSearch::blockOfLine(i64 index) const {
    const auto after = std::upper_bound(linesBeforeBlock_.begin(), linesBeforeBlock_.end(), index);
    return std::distance(linesBeforeBlock_.begin(), after) - 1;
}

PairSpan CombinationSearch::pairOfLine(std::int64_t index) const {
    if (listing_) {
        const auto after =
            std::upper_bound(listed_.begin(), listed_.end(), index,
                             [](i64 line, const ListedPair& p) { return line < p.firstLine; });
        return listedSpan(static_cast<std::size_t>(after - listed_.begin() - 1));
    }
    // The block holding the line, then its pairs with lines in order, from the block's end
    // when the line lies nearer to it.
    const i64 block = blockOfLine(index);
    const auto [from, to] = blockPairs(block);
    const i64 before = linesBeforeBlock_[static_cast<std::size_t>(block)];
    const i64 after = linesAfterBlock(block);
    PairSpan found;
    PairWalker walker = this->walker();
    if (!walker.byPoints() && after - index < index - before) {
        i64 end = after;
        walker.forEachBackward(from, to, &mask_, [&](i64 h1, i64 h2, i64, const PairGeometry& g) {
            const Int128 lines = g.count();
            end -= static_cast<i64>(lines);
            found = spanOf(h1, h2, end, lines);
            return index < end;
        });
        return found;
    }
    i64 start = before;
    walker.forEach(from, to, &mask_, [&](i64 h1, i64 h2, i64, const PairGeometry& g) {
        found = spanOf(h1, h2, start, g.count());
        start += found.lines;
        return index >= start;
    });
    return found;
}

std::pair<i64, i64> CombinationSearch::blockPairs(i64 block) const {
    return {block * blockSize_, std::min(searchedPairs_, (block + 1) * blockSize_)};
}

i64 CombinationSearch::linesAfterBlock(i64 block) const {
    const auto next = static_cast<std::size_t>(block + 1);
    return next < linesBeforeBlock_.size() ? linesBeforeBlock_[next] : hitCount_;
}

i64 CombinationSearch::linesBeforePair(i64 k) const {
    if (k >= searchedPairs_) {
        return hitCount_;
    }
    if (listing_) {
        const auto at = std::lower_bound(listed_.begin(), listed_.end(), k,
                                         [](const ListedPair& p, i64 q) { return p.pair < q; });
        return at != listed_.end() ? at->firstLine : hitCount_;
    }
    // The block's entry, then its pairs before k.
    const i64 block = k / blockSize_;
    i64 lines = linesBeforeBlock_[static_cast<std::size_t>(block)];
    walker().forEach(blockPairs(block).first, k, &mask_,
                     [&lines](i64, i64, i64, const PairGeometry& g) {
                         lines += static_cast<i64>(g.count());
                         return true;
                     });
    return lines;
}

std::optional<CombinationSearch::NextPair> CombinationSearch::nextPairAfter(
    i64 k, i64 line, PairWalker& walker, std::size_t& listPosition) const {
    if (line >= hitCount_) {
        return std::nullopt;
    }
    if (listing_) {
        // The listed pair whose lines start at `line`: mostly where the walker left off.
        std::size_t i = listPosition;
        if (i >= listed_.size() || listed_[i].firstLine != line) {
            const auto at =
                std::lower_bound(listed_.begin(), listed_.end(), line,
                                 [](const ListedPair& p, i64 l) { return p.firstLine < l; });
            if (at == listed_.end() || at->firstLine != line) {
                return std::nullopt;  // `line` starts no pair: not the end of pair k
            }
            i = static_cast<std::size_t>(at - listed_.begin());
        }
        listPosition = i + 1;
        const ListedPair& listed = listed_[i];
        return ListedNextPair{listed.pair, listedSpan(i).lines, listed.firstF1, listed.firstF2};
    }
    i64 from = k + 1;
    // The pair lies in the block of `line`. Past a long stretch without marks it is found
    // through the index, galloping from the block the stretch reaches.
    const i64 subBlock = mask_.subBlockPairs();
    const i64 stretch =
        jumpSubBlocks_ > searchedPairs_ / subBlock ? searchedPairs_ : jumpSubBlocks_ * subBlock;
    const i64 horizon = std::min(searchedPairs_, from + stretch);
    if (horizon < searchedPairs_ && mask_.nextMarked(from, horizon) == horizon) {
        const auto entries = linesBeforeBlock_.begin();
        const auto size = static_cast<i64>(linesBeforeBlock_.size());
        i64 low = horizon / blockSize_;  // no line between k and here: entries[low] <= line
        i64 high = low + 1;
        for (i64 step = 2; high < size && entries[high] <= line; step *= 2) {
            low = high;
            high = std::min(size, low + step);
        }
        const i64 block = std::upper_bound(entries + low, entries + high, line) - entries - 1;
        from = std::max(horizon, block * blockSize_);
    }
    std::optional<NextPair> found;
    walker.forEach(from, searchedPairs_, &mask_,
                   [&](i64 h1, i64 h2, i64 pair, const PairGeometry& geometry) {
                       if (const auto lines = walker.linesByPoints(h1, h2)) {
                           found.emplace(CountedNextPair{pair, geometry, *lines});
                       } else {
                           found.emplace(WalkedNextPair{pair, geometry});
                       }
                       return false;
                   });
    return found;
}

std::int64_t CombinationSearch::lineCount(const NextPair& next) {
    if (const auto* walked = std::get_if<WalkedNextPair>(&next)) {
        return static_cast<i64>(walked->geometry.count());
    }
    if (const auto* counted = std::get_if<CountedNextPair>(&next)) {
        return counted->lines;
    }
    return std::get<ListedNextPair>(next).lines;
}

std::size_t CombinationSearch::indexBytes() const {
    return linesBeforeBlock_.capacity() * sizeof(i64) + mask_.bytes() +
           listed_.capacity() * sizeof(ListedPair);
}

Component CombinationSearch::component(std::int64_t index) const {
    if (index < 0 || index >= hitCount_) {
        return {};
    }
    const PairSpan span = pairOfLine(index);
    const auto [i, j] = grid_.geometry(span.harm1, span.harm2).locate(index - span.firstLine);
    return grid_.component(span.harm1, span.harm2, i, j);
}

void CombinationSearch::forEachPairWithLines(
    const std::function<bool(const PairSpan&)>& visit) const {
    if (listing_) {
        for (std::size_t i = 0; i < listed_.size() && visit(listedSpan(i)); ++i) {
        }
        return;
    }
    i64 before = 0;
    walker().forEach(0, searchedPairs_, &mask_,
                     [&](i64 h1, i64 h2, i64, const PairGeometry& geometry) {
                         const PairSpan span = spanOf(h1, h2, before, geometry.count());
                         before += span.lines;
                         return visit(span);
                     });
}

PairSpan CombinationSearch::spanOf(i64 harm1, i64 harm2, i64 before, Int128 lines) {
    return {static_cast<std::int32_t>(harm1), static_cast<std::int32_t>(harm2),
            static_cast<std::int32_t>(std::abs(harm1) + std::abs(harm2)), before,
            static_cast<i64>(lines)};
}

}  // namespace volnoris::combination
