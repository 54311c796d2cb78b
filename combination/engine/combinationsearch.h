#pragma once

// The combination-frequency search without widgets: from the converted parameters it
// counts the components m*F1 + n*F2 in the band exactly as the four nested loops
// (Harm1, Harm2, Freq1, Freq2) would list them, and formats line i on demand.
// Nothing per line is stored, so memory does not grow with the number of lines: an index
// of a few MiB (IndexLimits) leads from a line to its harmonic pair and from one pair with
// lines to the next at any harmonics.

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "combination/engine/component.h"
#include "combination/engine/linetext.h"
#include "combination/engine/pairmask.h"
#include "combination/engine/pairspan.h"
#include "combination/engine/pairwalker.h"
#include "combination/engine/rowcounter.h"
#include "combination/engine/searchgrid.h"
#include "combination/engine/searchparameters.h"

namespace volnoris::combination {

// How run() counts. The defaults pick the cheaper side and spread large searches over
// every core; tests and benchmarks fix them. Points needs few sweep points (at most
// SearchGrid::kMaxPoints); with more it counts by pairs.
struct CountingChoice {
    enum class Side { Cheaper, Pairs, Points };
    Side side = Side::Cheaper;
    // 0: every core once the work is large enough, none for small searches; n >= 1:
    // exactly n threads whatever the size (1: the calling thread alone).
    int threads = 0;
};

// The bounds of the line index. When the pairs with lines are few (and were counted pair
// by pair), the index is the list of those pairs, 24 bytes each; otherwise the lines before
// each block of pairs, 8 bytes each, and the pair mask. The defaults keep it to 6 MiB for
// the list and 8 MiB for the blocks and the mask, at any harmonics. Tests shrink them to
// reach the coarse blocks and sub-blocks of high harmonics with small searches.
struct IndexLimits {
    std::int64_t listedPairs = std::int64_t{1} << 18;
    std::int64_t blocks = std::int64_t{1} << 19;
    std::int64_t maskBits = PairMask::kMaxBits;
    // A walk to the next pair with lines passes this many unmarked sub-blocks of the mask,
    // then goes on through the blocks' line counts: the mask is the faster over short
    // stretches, the index over long ones.
    std::int64_t jumpSubBlocks = std::int64_t{1} << 16;
};

// The counted search. run() may be called from a worker thread; it checks `stop` at
// every row of one Harm1 and reports progress (0..1, growing, one call at a time, from
// any of its threads). A stopped run keeps exactly the lines of the rows it completed
// in loop order, which are the first lines of the full result and end with a whole
// harmonic pair.
class CombinationSearch {
public:
    explicit CombinationSearch(const SearchParameters& parameters);

    void setCounting(const CountingChoice& choice) { choice_ = choice; }
    // For the next run.
    void setIndexLimits(const IndexLimits& limits) { limits_ = limits; }

    // Returns true when the search ran to completion.
    bool run(const std::atomic<bool>* stop = nullptr,
             const std::function<void(double)>& progress = {});

    bool completed() const { return completed_; }
    std::int64_t hitCount() const { return hitCount_; }
    // Harm1Max + Harm2Max when nothing is listed, otherwise the lowest listed order.
    std::int32_t lowestOrder() const { return lowestOrder_; }

    // 0 <= index < hitCount(); any other index gives an empty Component.
    Component component(std::int64_t index) const;
    QString line(std::int64_t index) const { return lineText(component(index)); }

    // Calls visit for every pair with lines, in loop order, until visit returns false.
    void forEachPairWithLines(const std::function<bool(const PairSpan&)>& visit) const;
    // The pair holding line `index` (0 <= index < hitCount()), found through the index.
    PairSpan pairOfLine(std::int64_t index) const;
    // The first pair with lines after pair k (loop indexes), whose lines start at line
    // `line` (the lines of the pairs up to k), in one of three forms by what the index or
    // the walk knows of it. None when `line` is past the last line. listPosition is where
    // a walk through the list of pairs stands (the caller keeps it from one call to the
    // next, 0 at first); the walker serves the other indexes.
    // From the list of pairs: its lines and the sweep indexes of its first line.
    struct ListedNextPair {
        std::int64_t pair, lines, firstF1, firstF2;
    };
    // From the walk through the pairs: its geometry, whose last row ends it.
    struct WalkedNextPair {
        std::int64_t pair;
        PairGeometry geometry;
    };
    // From the walk through the points: its geometry and its lines, as the points count them.
    struct CountedNextPair {
        std::int64_t pair;
        PairGeometry geometry;
        std::int64_t lines;
    };
    using NextPair = std::variant<ListedNextPair, WalkedNextPair, CountedNextPair>;
    std::optional<NextPair> nextPairAfter(std::int64_t k, std::int64_t line, PairWalker& walker,
                                          std::size_t& listPosition) const;
    // A next pair's loop index, and its lines (a walked pair's counted from its geometry).
    static std::int64_t pairIndex(const NextPair& next) {
        return std::visit([](const auto& found) { return found.pair; }, next);
    }
    static std::int64_t lineCount(const NextPair& next);
    // Pairs [0, searchedPairs()) in loop order were counted: all of them when completed.
    std::int64_t searchedPairs() const { return searchedPairs_; }
    // The lines of the pairs before pair k in loop order (0 <= k <= searchedPairs()), from
    // the index: where a walk from pair k starts its line numbers.
    std::int64_t linesBeforePair(std::int64_t k) const;

    // A walker of this search's pairs: through the sweep points when it counted by them and
    // they are the cheaper way (by default the one implies the other).
    PairWalker walker() const {
        return PairWalker(grid_, countedOn_ == CountingSide::Points && grid_.walkByPoints());
    }

    // The bytes the line index and the pair mask hold.
    std::size_t indexBytes() const;

    const SearchParameters& parameters() const { return parameters_; }
    const SearchGrid& grid() const { return grid_; }

    // True when the run ended because the next harmonic pair would take the count past
    // the 64-bit range; the lines kept are those of the pairs before it (completed() false).
    bool tooManyLines() const { return tooManyLines_; }

private:
    struct RowResults;
    // A pair of the list: its loop index and its first line.
    struct ListedPair {
        std::int64_t pair;
        std::int64_t firstLine;
        std::uint32_t firstF1, firstF2;  // the sweep indexes of its first line
    };
    CountingSide chooseSide() const;
    void countRows(CountingSide side, RowResults& results, const std::atomic<bool>* stop,
                   const std::function<void(double)>& progress);
    void assemble(const RowResults& results);
    // The list from the collected pairs of the searched rows; false when they are not all
    // there.
    bool listPairs(const RowResults& results);
    // The listed pair at position i, as a span.
    PairSpan listedSpan(std::size_t i) const;
    static PairSpan spanOf(std::int64_t harm1, std::int64_t harm2, std::int64_t before,
                           Int128 lines);
    // The block of pairs that holds line `index` (0 <= index < hitCount()).
    std::int64_t blockOfLine(std::int64_t index) const;
    // The searched pairs [first, end) of a block, and the lines before its end.
    std::pair<std::int64_t, std::int64_t> blockPairs(std::int64_t block) const;
    std::int64_t linesAfterBlock(std::int64_t block) const;

    SearchParameters parameters_;
    SearchGrid grid_;
    CountingChoice choice_;
    IndexLimits limits_;
    CountingSide countedOn_ = CountingSide::Pairs;
    bool completed_ = false;
    bool tooManyLines_ = false;
    std::int64_t hitCount_ = 0;
    std::int32_t lowestOrder_ = 0;
    std::int64_t searchedPairs_ = 0;  // pairs [0, searchedPairs_) were counted
    // Lines before harmonic pair k * blockSize_ (pairs in loop order, zero harmonics
    // included). Blocks keep the index small for any harmonics; locating a line
    // recounts the reachable pairs of one block at most.
    std::int64_t blockSize_ = 1;
    std::vector<std::int64_t> linesBeforeBlock_;
    PairMask mask_;
    std::int64_t jumpSubBlocks_ = 1;
    bool listing_ = false;
    std::vector<ListedPair> listed_;
};

}  // namespace volnoris::combination
