#include "combinationsearch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "floorsum.h"
#include "numbertext.h"
#include "pairgeometry.h"
#include "sweep.h"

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
    i64 pairOf(i64 harm1, i64 harm2) const {
        return (harm1 + harm1Max_) * row_ + harm2 + harm2Max_;
    }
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

CombinationSearch::CombinationSearch(const SearchParameters& parameters) : parameters_(parameters) {
    lowestOrder_ = parameters_.harm1Max + parameters_.harm2Max;
}

bool CombinationSearch::run(const std::atomic<bool>* stop,
                            const std::function<void(double)>& progress) {
    const LoopNest nest(parameters_);
    const i64 pairs = nest.pairCount();
    hitCount_ = 0;
    searchedPairs_ = 0;
    completed_ = tooManyLines_ = false;
    lowestOrder_ = parameters_.harm1Max + parameters_.harm2Max;
    blockSize_ = std::max<i64>(1, (pairs + kMaxBlocks - 1) / kMaxBlocks);
    linesBeforeBlock_.clear();
    linesBeforeBlock_.reserve(static_cast<std::size_t>((pairs + blockSize_ - 1) / blockSize_));
    const i64 reportEvery = std::max<i64>(1, pairs / 200);
    for (i64 k = 0; k < pairs; searchedPairs_ = ++k) {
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

PairSpan CombinationSearch::pairSpan(std::int32_t harm1, std::int32_t harm2) const {
    PairSpan span{harm1, harm2, std::abs(harm1) + std::abs(harm2), 0, 0};
    const LoopNest nest(parameters_);
    if (std::abs(harm1) > parameters_.harm1Max || std::abs(harm2) > parameters_.harm2Max) {
        return span;
    }
    const i64 k = nest.pairOf(harm1, harm2);
    if (k >= searchedPairs_) {
        return span;
    }
    span.firstLine = linesBeforeBlock_[static_cast<std::size_t>(k / blockSize_)];
    for (i64 before = k - k % blockSize_; before < k; ++before) {
        span.firstLine += static_cast<i64>(nest.lines(before));
    }
    span.lines = static_cast<i64>(nest.lines(k));
    return span;
}

void CombinationSearch::forEachPairWithLines(
    const std::function<bool(const PairSpan&)>& visit) const {
    const LoopNest nest(parameters_);
    i64 before = 0;
    for (i64 k = 0; k < searchedPairs_; ++k) {
        const i64 lines = static_cast<i64>(nest.lines(k));
        if (lines == 0) {
            continue;
        }
        const PairSpan span{static_cast<std::int32_t>(nest.harm1(k)),
                            static_cast<std::int32_t>(nest.harm2(k)),
                            static_cast<std::int32_t>(nest.order(k)), before, lines};
        if (!visit(span)) {
            return;
        }
        before += lines;
    }
}

}  // namespace volnoris::combination
