#pragma once

// Which harmonic pairs hold lines, as a search counted them: one bit per sub-block of
// 2^shift consecutive pairs in loop order, never more than kMaxBits bits whatever the
// harmonics. A walk passes over unmarked sub-blocks a word at a time; with one pair per
// bit (pair counts up to kMaxBits) a marked pair is known to hold lines.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace volnoris::combination {

class PairMask {
public:
    static constexpr std::int64_t kMaxBits = std::int64_t{1} << 25;  // 4 MiB

    // Every sub-block unmarked, for pairs [0, pairs), in at most maxBits bits (at least 1).
    void reset(std::int64_t pairs, std::int64_t maxBits = kMaxBits);

    // One pair per bit: a marked pair holds lines, an unmarked one none.
    bool exact() const { return shift_ == 0; }
    std::int64_t subBlockPairs() const { return std::int64_t{1} << shift_; }
    // The first pair of the sub-block of pair k, and the first after it.
    std::int64_t subBlockStart(std::int64_t k) const { return (k >> shift_) << shift_; }
    std::int64_t subBlockEnd(std::int64_t k) const { return ((k >> shift_) + 1) << shift_; }
    // The first pair in [k, end) whose sub-block is marked; end when there is none.
    std::int64_t nextMarked(std::int64_t k, std::int64_t end) const;
    // The last pair in [first, k] whose sub-block is marked; first - 1 when there is none.
    std::int64_t previousMarked(std::int64_t k, std::int64_t first) const;

    std::size_t bytes() const { return words_.capacity() * sizeof(std::uint64_t); }

private:
    friend class PairMaskRow;

    int shift_ = 0;
    std::vector<std::uint64_t> words_;
};

// The marks of one row of pairs, gathered unshared and then merged into the mask at once:
// rows counted on other threads may share its edge words.
class PairMaskRow {
public:
    explicit PairMaskRow(PairMask& mask) : mask_(mask) {}

    // Starts the row of pairs [first, end), nothing marked.
    void start(std::int64_t first, std::int64_t end);
    void mark(std::int64_t k) { markRange(k, k); }
    // Marks pairs [first, last] of the row.
    void markRange(std::int64_t first, std::int64_t last);
    // ORs the row's marks into the mask (safe against other rows merging alongside).
    void merge();

private:
    PairMask& mask_;
    std::int64_t firstWord_ = 0;
    std::vector<std::uint64_t> words_;
};

}  // namespace volnoris::combination
