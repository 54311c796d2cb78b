/*
 * Keeps one bit per sub-block of pairs and finds marked pairs by scanning whole words. reset picks
 * the sub-block size, on which all other methods depend, so it comes before any row is started.
 * Each row collects its marks in private words through start and markRange, and merge then ORs
 * them into the mask. The scans read the words without atomics, so all merges must have finished
 * by then.
 */
#include "combination/engine/pairmask.h"

#include <algorithm>
#include <atomic>
#include <bit>

namespace volnoris::combination {
namespace {

using i64 = std::int64_t;
using u64 = std::uint64_t;

constexpr i64 kWordBits = 64;

// Bits [first, last] of words that start at bit 0.
void setBits(std::vector<u64>& words, i64 first, i64 last) {
    const i64 firstWord = first / kWordBits;
    const i64 lastWord = last / kWordBits;
    const u64 head = ~u64{0} << (first % kWordBits);
    // The shift stays within 0 to 63, since a shift by 64 is undefined. For bits 3 to 5 in one
    // word, head & tail is 0x38.
    const u64 tail = ~u64{0} >> (kWordBits - 1 - last % kWordBits);
    if (firstWord == lastWord) {
        words[static_cast<std::size_t>(firstWord)] |= head & tail;
        return;
    }
    words[static_cast<std::size_t>(firstWord)] |= head;
    std::fill(words.begin() + firstWord + 1, words.begin() + lastWord, ~u64{0});
    words[static_cast<std::size_t>(lastWord)] |= tail;
}

}  // namespace

void PairMask::reset(i64 pairs, i64 maxBits) {
    const auto bitsAt = [pairs](int shift) { return pairs == 0 ? 0 : ((pairs - 1) >> shift) + 1; };
    shift_ = 0;
    // 100 pairs with maxBits = 30 go from 100 to 50 to 25 bits, so shift_ = 2. At least one bit
    // always remains for a non-empty range, so a limit of 0 would never be met without the max.
    while (bitsAt(shift_) > std::max<i64>(1, maxBits)) {
        ++shift_;
    }
    const i64 bits = bitsAt(shift_);
    // Swapping in a new vector also frees the old capacity, which bytes() reports.
    std::vector<u64>(static_cast<std::size_t>((bits + kWordBits - 1) / kWordBits), 0).swap(words_);
}

i64 PairMask::nextMarked(i64 k, i64 end) const {
    if (k >= end) {
        return end;
    }
    const i64 lastWord = ((end - 1) >> shift_) / kWordBits;
    i64 word = (k >> shift_) / kWordBits;
    u64 bits = words_[static_cast<std::size_t>(word)] & (~u64{0} << ((k >> shift_) % kWordBits));
    while (bits == 0) {
        if (++word > lastWord) {
            return end;
        }
        bits = words_[static_cast<std::size_t>(word)];
    }
    // The sub-block may begin before k, and the last word may hold marks past end, hence both
    // bounds.
    const i64 first = (word * kWordBits + std::countr_zero(bits)) << shift_;
    return std::min(end, std::max(k, first));
}

i64 PairMask::previousMarked(i64 k, i64 first) const {
    if (k < first) {
        return first - 1;
    }
    const i64 firstWord = (first >> shift_) / kWordBits;
    i64 word = (k >> shift_) / kWordBits;
    u64 bits = words_[static_cast<std::size_t>(word)] &
               (~u64{0} >> (kWordBits - 1 - (k >> shift_) % kWordBits));
    while (bits == 0) {
        if (--word < firstWord) {
            return first - 1;
        }
        bits = words_[static_cast<std::size_t>(word)];
    }
    const i64 bit = word * kWordBits + kWordBits - 1 - std::countl_zero(bits);
    const i64 last = ((bit + 1) << shift_) - 1;  // the sub-block's last pair
    const i64 found = std::min(k, last);
    // The first word can also hold marks of sub-blocks before first; those count as none.
    return found < first ? first - 1 : found;
}

void PairMaskRow::start(i64 first, i64 end) {
    const int shift = mask_.shift_;
    firstWord_ = (first >> shift) / kWordBits;
    const i64 lastWord = ((end - 1) >> shift) / kWordBits;
    words_.assign(static_cast<std::size_t>(lastWord - firstWord_ + 1), 0);
}

void PairMaskRow::markRange(i64 first, i64 last) {
    const int shift = mask_.shift_;
    // A multiple of 64, so bits keep their place within a word and merge can OR word by word.
    const i64 origin = firstWord_ * kWordBits;
    setBits(words_, (first >> shift) - origin, (last >> shift) - origin);
}

void PairMaskRow::merge() {
    for (std::size_t w = 0; w < words_.size(); ++w) {
        if (words_[w] != 0) {
            // With one pair per bit, rows [0, 100) and [100, 200) share word 1; a plain OR could
            // lose marks.
            std::atomic_ref<u64>(mask_.words_[static_cast<std::size_t>(firstWord_) + w])
                .fetch_or(words_[w], std::memory_order_relaxed);
        }
    }
}

}  // namespace volnoris::combination
