#include "combinationsearch.h"

#include <QStringBuilder>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "floorsum.h"
#include "numbertext.h"

namespace volnoris::combination {
namespace {

using i64 = std::int64_t;

const QString kReversedRange = QStringLiteral(" Введите данные корректно! ");

QString frequencyNotice(const QString& field) {
    return QStringLiteral("Поле \"%1\": введите число от -2147483.648 до 2147483.647").arg(field);
}

QString harmonicNotice(const QString& field) {
    return QStringLiteral("Поле \"%1\": введите целое число от -32768 до 32767").arg(field);
}

// MHz text to whole kHz, the product formed in double.
std::optional<std::int32_t> kiloHertz(const QString& text) {
    return ToInt32(ValueOfText(text) * 1000.0);
}

// One sweep of the loop rule: start, start + step, ... while not past the limit.
struct Sweep {
    i64 start = 0;
    i64 step = 1;
    i64 count = 0;
    i64 at(i64 index) const { return start + index * step; }
};

Sweep sweepOf(i64 start, i64 limit, i64 step) {
    Sweep s{start, step == 0 ? 1 : step, 0};
    if (s.step > 0 && start <= limit) {
        s.count = (limit - start) / s.step + 1;
    } else if (s.step < 0 && start >= limit) {
        s.count = (start - limit) / -s.step + 1;
    }
    return s;
}

// Whether every product of the pair lies outside the band: a cheap test that spares most
// pairs of high harmonics the exact count.
bool outsideBand(const Sweep& f1, const Sweep& f2, i64 harm1, i64 harm2, i64 low, i64 high) {
    const i64 a = harm1 * f1.start;
    const i64 b = harm1 * f1.at(f1.count - 1);
    const i64 c = harm2 * f2.start;
    const i64 d = harm2 * f2.at(f2.count - 1);
    return std::max(a, b) + std::max(c, d) < low || std::min(a, b) + std::min(c, d) > high;
}

Int128 clampTo(Int128 v, Int128 low, Int128 high) {
    return v < low ? low : (v > high ? high : v);
}

// The lines of one harmonic pair: Fout = harm1*F1 + harm2*F2 within [low, high].
//
// For F1 index i the band asks harm2*step2*j to lie in a window that moves linearly with
// i, so the in-band F2 indexes are j in [lo(i), hi(i)] with lo and hi of the form
// floor((c + q*i)/e), cut to [0, count2 - 1]. Counting runs through an index t that
// makes q positive (t = i, or t = count1 - 1 - i), so lo and hi never decrease in t: the
// rows holding lines are one interval of t, and inside it each cut to [0, count2 - 1]
// is active on a prefix or a suffix only. Each piece is a floor sum.
class PairGeometry {
public:
    PairGeometry(const Sweep& f1, const Sweep& f2, i64 harm1, i64 harm2, i64 low, i64 high)
        : count1_(f1.count), count2_(f2.count) {
        setWindow(f1, f2, harm1, harm2, low, high);
        const Int128 rowsTimesDivisor = Int128{count2_} * divisor_;
        first_ = clampTo(ceilDiv(-hiTop_, slope_), 0, count1_);
        end_ = clampTo(ceilDiv(rowsTimesDivisor - loTop_, slope_), first_, count1_);
        hiCapFrom_ = ceilDiv(rowsTimesDivisor - hiTop_, slope_);
        loCapUntil_ = ceilDiv(-loTop_, slope_);
    }

    Int128 count() const { return countBefore(end_); }

    // The F1 and F2 sweep indexes of the pair's line `rank` (0 <= rank < count()).
    std::pair<i64, i64> locate(i64 rank) const {
        const Int128 total = count();
        // Reversed rows list from the top of t: search the rank counted from the end.
        const Int128 target = reversed_ ? total - 1 - rank : rank;
        Int128 lowT = first_;
        Int128 highT = end_ - 1;
        while (lowT < highT) {  // the last t with countBefore(t) <= target
            const Int128 mid = lowT + (highT - lowT + 1) / 2;
            if (countBefore(mid) <= target) {
                lowT = mid;
            } else {
                highT = mid - 1;
            }
        }
        const Int128 t = lowT;
        const Int128 linesBefore = reversed_ ? total - countBefore(t + 1) : countBefore(t);
        const Int128 f2Index = firstF2(t) + (rank - linesBefore);
        const Int128 f1Index = reversed_ ? count1_ - 1 - t : t;
        return {static_cast<i64>(f1Index), static_cast<i64>(f2Index)};
    }

private:
    // lo(t) = floor((loTop_ + slope_*t)/divisor_), hi(t) likewise with hiTop_.
    void setWindow(const Sweep& f1, const Sweep& f2, i64 harm1, i64 harm2, i64 low, i64 high) {
        const Int128 slope2 = Int128{harm2} * f2.step;  // never 0
        const Int128 base = Int128{harm1} * f1.start + Int128{harm2} * f2.start;
        const Int128 slope1 = Int128{harm1} * f1.step;
        // slope2*j in [low - base - slope1*i, high - base - slope1*i]; divide by |slope2|.
        divisor_ = slope2 > 0 ? slope2 : -slope2;
        slope_ = slope2 > 0 ? -slope1 : slope1;
        loTop_ = (slope2 > 0 ? low - base : base - high) + divisor_ - 1;  // ceiling as floor
        hiTop_ = slope2 > 0 ? high - base : base - low;
        reversed_ = slope_ < 0;
        if (reversed_) {
            loTop_ += slope_ * (count1_ - 1);
            hiTop_ += slope_ * (count1_ - 1);
            slope_ = -slope_;
        }
    }

    Int128 lo(Int128 t) const { return floorDiv(loTop_ + slope_ * t, divisor_); }
    Int128 firstF2(Int128 t) const { return t < loCapUntil_ ? 0 : lo(t); }

    // Sum of floor((top + slope*t)/divisor) over t in [from, to).
    Int128 floorSumOver(Int128 top, Int128 from, Int128 to) const {
        return floorSum(to - from, divisor_, slope_, top + slope_ * from);
    }

    // Lines in the rows t < k.
    Int128 countBefore(Int128 k) const {
        const Int128 from = first_;
        const Int128 to = clampTo(k, first_, end_);
        const Int128 hiCut = clampTo(hiCapFrom_, from, to);
        const Int128 loCut = clampTo(loCapUntil_, from, to);
        const Int128 sumLast = floorSumOver(hiTop_, from, hiCut) + (count2_ - 1) * (to - hiCut);
        const Int128 sumFirst = floorSumOver(loTop_, loCut, to);
        return sumLast - sumFirst + (to - from);
    }

    i64 count1_, count2_;
    Int128 divisor_ = 1, slope_ = 1;  // both positive
    Int128 loTop_ = 0, hiTop_ = 0;
    bool reversed_ = false;
    Int128 first_ = 0, end_ = 0;  // rows [first_, end_) hold lines
    Int128 hiCapFrom_ = 0;        // from here hi(t) >= count2: cut to count2 - 1
    Int128 loCapUntil_ = 0;       // below here lo(t) < 0: cut to 0
};

// The loop nest of a search: harmonic pair k is (k / row - harm1Max, k % row - harm2Max).
class LoopNest {
public:
    explicit LoopNest(const SearchParameters& p)
        : f1_(sweepOf(p.freq1Min, p.freq1Max, p.freq1Step)),
          f2_(sweepOf(p.freq2Min, p.freq2Max, p.freq2Step)),
          harm1Max_(p.harm1Max),
          harm2Max_(p.harm2Max),
          low_(p.foutMin),
          high_(p.foutMax),
          row_(std::max<i64>(0, 2 * harm2Max_ + 1)) {
        // An empty sweep or band lists nothing, and the pair geometry assumes neither.
        const bool nothing = f1_.count == 0 || f2_.count == 0 || low_ > high_;
        pairCount_ = nothing ? 0 : std::max<i64>(0, 2 * harm1Max_ + 1) * row_;
    }

    i64 pairCount() const { return pairCount_; }
    i64 harm1(i64 k) const { return k / row_ - harm1Max_; }
    i64 harm2(i64 k) const { return k % row_ - harm2Max_; }
    i64 order(i64 k) const { return std::abs(harm1(k)) + std::abs(harm2(k)); }

    // The lines of pair k: none for a zero harmonic, for order 2 or when the band is missed.
    Int128 lines(i64 k) const {
        const i64 h1 = harm1(k);
        const i64 h2 = harm2(k);
        if (h1 == 0 || h2 == 0 || order(k) == 2 || outsideBand(f1_, f2_, h1, h2, low_, high_)) {
            return 0;
        }
        return geometry(k).count();
    }

    PairGeometry geometry(i64 k) const {
        return PairGeometry(f1_, f2_, harm1(k), harm2(k), low_, high_);
    }

    Component component(i64 k, i64 rank) const {
        const auto [i, j] = geometry(k).locate(rank);
        Component c;
        c.harm1 = static_cast<std::int32_t>(harm1(k));
        c.harm2 = static_cast<std::int32_t>(harm2(k));
        c.freq1 = static_cast<std::int32_t>(f1_.at(i));
        c.freq2 = static_cast<std::int32_t>(f2_.at(j));
        c.fout = i64{c.harm1} * c.freq1 + i64{c.harm2} * c.freq2;
        c.order = static_cast<std::int32_t>(order(k));
        return c;
    }

private:
    Sweep f1_, f2_;
    i64 harm1Max_, harm2Max_, low_, high_;
    i64 row_;
    i64 pairCount_ = 0;
};

// At most this many block entries, whatever the harmonics: 2 MiB.
constexpr i64 kMaxBlocks = i64{1} << 18;

}  // namespace

Reading readParameters(const SearchTexts& texts) {
    Reading reading;
    SearchParameters p;
    const auto readFrequency = [&](const QString& text, const QString& field, std::int32_t& to) {
        const auto value = kiloHertz(text);
        if (!value) {
            reading.notices.push_back(frequencyNotice(field));
            return false;
        }
        to = *value;
        return true;
    };
    const auto readStep = [&](const QString& text, const QString& field, std::int32_t& to) {
        if (!readFrequency(text, field, to)) {
            return false;
        }
        if (to == 0) {
            to = 1;
        }
        return true;
    };
    const auto readHarmonic = [&](const QString& text, const QString& field, std::int16_t& to) {
        const auto value = ToInt16(ValueOfText(text));
        if (!value) {
            reading.notices.push_back(harmonicNotice(field));
            return false;
        }
        to = *value;
        return true;
    };
    if (!readFrequency(texts.freq1Min, QStringLiteral("F1 Fmin, МГц"), p.freq1Min) ||
        !readFrequency(texts.freq2Min, QStringLiteral("F2 Fmin, МГц"), p.freq2Min) ||
        !readFrequency(texts.freq1Max, QStringLiteral("F1 Fmax, МГц"), p.freq1Max) ||
        !readFrequency(texts.freq2Max, QStringLiteral("F2 Fmax, МГц"), p.freq2Max)) {
        return reading;
    }
    if (p.freq1Min > p.freq1Max) {
        reading.notices.push_back(kReversedRange);
    }
    if (p.freq2Min > p.freq2Max) {
        reading.notices.push_back(kReversedRange);
    }
    if (!readStep(texts.freq1Step, QStringLiteral("F1 Шаг, МГц"), p.freq1Step) ||
        !readStep(texts.freq2Step, QStringLiteral("F2 Шаг, МГц"), p.freq2Step) ||
        !readHarmonic(texts.harm1Max, QStringLiteral("F1 Гармоника"), p.harm1Max) ||
        !readHarmonic(texts.harm2Max, QStringLiteral("F2 Гармоника"), p.harm2Max) ||
        !readFrequency(texts.foutMax, QStringLiteral("Fвых max, МГц"), p.foutMax) ||
        !readFrequency(texts.foutMin, QStringLiteral("Fвых min, МГц"), p.foutMin)) {
        return reading;
    }
    reading.parameters = p;
    return reading;
}

QString lineText(const Component& c) {
    // One allocation for the whole line: the list formats a screenful at every scroll.
    return QStringLiteral("Fвых=") % SignedNumberText(static_cast<double>(c.fout) / 1000.0) %
           QStringLiteral(" | F1=") % SignedNumberText(c.freq1 / 1000.0) %
           QStringLiteral(" | Гарм1=") % SignedNumberText(c.harm1) % QStringLiteral(" | F2=") %
           SignedNumberText(c.freq2 / 1000.0) % QStringLiteral(" | Гарм2=") %
           SignedNumberText(c.harm2) % QStringLiteral(" | Порядок=") % SignedNumberText(c.order);
}

CombinationSearch::CombinationSearch(const SearchParameters& parameters) : parameters_(parameters) {
    lowestOrder_ = parameters_.harm1Max + parameters_.harm2Max;
}

bool CombinationSearch::run(const std::atomic<bool>* stop,
                            const std::function<void(double)>& progress) {
    const LoopNest nest(parameters_);
    const i64 pairs = nest.pairCount();
    hitCount_ = 0;
    completed_ = tooManyLines_ = false;
    lowestOrder_ = parameters_.harm1Max + parameters_.harm2Max;
    blockSize_ = std::max<i64>(1, (pairs + kMaxBlocks - 1) / kMaxBlocks);
    linesBeforeBlock_.clear();
    linesBeforeBlock_.reserve(static_cast<std::size_t>((pairs + blockSize_ - 1) / blockSize_));
    const i64 reportEvery = std::max<i64>(1, pairs / 200);
    for (i64 k = 0; k < pairs; ++k) {
        if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
            return false;
        }
        if (progress && k % reportEvery == 0) {
            progress(static_cast<double>(k) / static_cast<double>(pairs));
        }
        if (k % blockSize_ == 0) {
            linesBeforeBlock_.push_back(hitCount_);
        }
        const Int128 lines = nest.lines(k);
        if (lines > std::numeric_limits<i64>::max() - hitCount_) {
            tooManyLines_ = true;
            return false;
        }
        if (lines > 0) {
            hitCount_ += static_cast<i64>(lines);
            lowestOrder_ = std::min(lowestOrder_, static_cast<std::int32_t>(nest.order(k)));
        }
    }
    if (progress) {
        progress(1.0);
    }
    completed_ = true;
    return true;
}

Component CombinationSearch::component(std::int64_t index) const {
    if (index < 0 || index >= hitCount_) {
        return {};
    }
    const LoopNest nest(parameters_);
    // The last block starting at or before the line, then its pairs one by one.
    const auto after = std::upper_bound(linesBeforeBlock_.begin(), linesBeforeBlock_.end(), index);
    const auto block = std::distance(linesBeforeBlock_.begin(), after) - 1;
    i64 k = block * blockSize_;
    i64 before = *(after - 1);
    for (Int128 lines = nest.lines(k); index >= before + lines; lines = nest.lines(++k)) {
        before += static_cast<i64>(lines);
    }
    return nest.component(k, index - before);
}

}  // namespace volnoris::combination
