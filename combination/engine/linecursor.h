#pragma once

// Walks the lines of a finished (or stopped) search in list order from any line on. The
// list view, the export and the command line read consecutive lines through it: one
// locate at the start, then each next line in O(1) amortized, at any harmonics. Pairs are
// entered without counting their lines: a pair ends where its geometry has no next row.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "combination/engine/combinationsearch.h"
#include "combination/engine/pairgeometry.h"
#include "combination/engine/pairwalker.h"

namespace volnoris::combination {

class LineCursor {
public:
    // At line `first`, clamped to [0, hitCount()]. The search must outlive the cursor.
    LineCursor(const CombinationSearch& search, std::int64_t first = 0);

    bool atEnd() const { return index_ >= end_; }
    std::int64_t index() const { return index_; }
    // The current line; only while !atEnd().
    const Component& component() const { return current_; }
    void next();

private:
    // Puts the cursor on line `rank` of the pair of loop index pair_, whose geometry is set.
    void enterPair(std::int64_t rank);
    // Puts the cursor on the pair's line at these sweep indexes.
    void enterPairAt(std::int64_t f1Index, std::int64_t f2Index);
    // Puts the cursor on the first line of the next pair (pair_), as the search found it.
    void enterNextPair(const CombinationSearch::ListedNextPair& next);
    void enterNextPair(const CombinationSearch::WalkedNextPair& next);
    void enterNextPair(const CombinationSearch::CountedNextPair& next);
    // Moves to the first line of the pair's next row with lines; false past its last row.
    bool nextRow();
    void setFrequencies();
    // On the point walk: lists the rest of the row of pair_ from the points' intervals,
    // without the pairs' geometry. False when the walk does not know the row's intervals
    // or they hold too many lines.
    bool enterRowLines();
    void setRowLine();

    // A line of the row in list order: its Harm2, then the sweep indexes.
    struct RowLine {
        std::int32_t harm2, f1Index, f2Index;
        friend bool operator<(const RowLine& a, const RowLine& b) {
            return a.harm2 != b.harm2       ? a.harm2 < b.harm2
                   : a.f1Index != b.f1Index ? a.f1Index < b.f1Index
                                            : a.f2Index < b.f2Index;
        }
    };
    // Past this many lines a walk is long: worth the point hits' start (a screenful is not).
    static constexpr std::int64_t kLongWalk = 512;
    static constexpr std::int64_t kMaxRowLines = std::int64_t{1} << 16;

    const CombinationSearch& search_;
    PairWalker walker_;
    std::int64_t index_ = 0;
    std::int64_t end_ = 0;
    std::int64_t first_ = 0;  // the line the cursor started at
    std::int64_t pair_ = 0;   // loop index of the current pair
    // The line after the pair's last, when the search knew the pair's lines; otherwise the
    // pair ends with the last row of its geometry.
    std::optional<std::int64_t> pairEnd_;
    // Absent only on a listed pair of one line, which ends at once.
    std::optional<PairGeometry> geometry_;
    std::size_t listPosition_ = 0;  // where the walk through the search's list of pairs stands
    std::int64_t f1Index_ = 0, f2Index_ = 0;
    std::int64_t f2Last_ = 0;  // the last F2 index in band of the current F1
    Component current_;
    std::vector<RowLine> rowLines_;
    std::size_t rowLine_ = 0;
    bool onRowLines_ = false;
};

}  // namespace volnoris::combination
