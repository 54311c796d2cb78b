#include "combinationsearch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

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

i64 floorDiv(i64 n, i64 d) {
    const i64 q = n / d;
    return (n % d != 0 && ((n < 0) != (d < 0))) ? q - 1 : q;
}

i64 ceilDiv(i64 n, i64 d) {
    const i64 q = n / d;
    return (n % d != 0 && ((n < 0) == (d < 0))) ? q + 1 : q;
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

// F2 indexes [first, last] of one F1 value; empty when first > last.
struct Run {
    i64 first = 0;
    i64 last = -1;
    i64 size() const { return std::max<i64>(0, last - first + 1); }
};

// The geometry of one harmonic pair: Fout = harm1*F1 + harm2*F2 in [low, high].
class PairGeometry {
public:
    PairGeometry(const Sweep& f1, const Sweep& f2, i64 harm1, i64 harm2, i64 low, i64 high)
        : f1_(f1), f2_(f2), harm1_(harm1), harm2_(harm2), low_(low), high_(high) {}

    Run run(i64 f1Index) const {
        // harm2*step2*j must lie in [low - rest, high - rest].
        const i64 rest = harm1_ * f1_.at(f1Index) + harm2_ * f2_.start;
        const i64 slope = harm2_ * f2_.step;
        const i64 from = low_ - rest;
        const i64 to = high_ - rest;
        Run r;
        if (slope > 0) {
            r = {ceilDiv(from, slope), floorDiv(to, slope)};
        } else {
            r = {ceilDiv(to, slope), floorDiv(from, slope)};
        }
        r.first = std::max<i64>(r.first, 0);
        r.last = std::min(r.last, f2_.count - 1);
        return r;
    }

    i64 count() const {
        i64 total = 0;
        for (i64 i = 0; i < f1_.count; ++i) {
            total += run(i).size();
        }
        return total;
    }

    // The F1 index and F2 index of the pair's line `rank`.
    std::pair<i64, i64> locate(i64 rank) const {
        for (i64 i = 0;; ++i) {
            const Run r = run(i);
            if (rank < r.size()) {
                return {i, r.first + rank};
            }
            rank -= r.size();
        }
    }

private:
    Sweep f1_, f2_;
    i64 harm1_, harm2_, low_, high_;
};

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
    return QStringLiteral("Fвых=") + SignedNumberText(static_cast<double>(c.fout) / 1000.0) +
           QStringLiteral(" | F1=") + SignedNumberText(c.freq1 / 1000.0) +
           QStringLiteral(" | Гарм1=") + SignedNumberText(c.harm1) + QStringLiteral(" | F2=") +
           SignedNumberText(c.freq2 / 1000.0) + QStringLiteral(" | Гарм2=") +
           SignedNumberText(c.harm2) + QStringLiteral(" | Порядок=") + SignedNumberText(c.order);
}

CombinationSearch::CombinationSearch(const SearchParameters& parameters) : parameters_(parameters) {
    lowestOrder_ = parameters_.harm1Max + parameters_.harm2Max;
}

bool CombinationSearch::run(const std::atomic<bool>* stop,
                            const std::function<void(double)>& progress) {
    const SearchParameters& p = parameters_;
    const Sweep f1 = sweepOf(p.freq1Min, p.freq1Max, p.freq1Step);
    const Sweep f2 = sweepOf(p.freq2Min, p.freq2Max, p.freq2Step);
    pairs_.clear();
    hitCount_ = 0;
    completed_ = tooManyLines_ = false;
    lowestOrder_ = p.harm1Max + p.harm2Max;
    const i64 harm1Values = std::max<i64>(0, 2 * i64{p.harm1Max} + 1);
    const i64 harm2Values = std::max<i64>(0, 2 * i64{p.harm2Max} + 1);
    const i64 pairTotal = harm1Values * harm2Values;
    const i64 reportEvery = std::max<i64>(1, pairTotal / 200);
    i64 pairsDone = 0;
    for (i64 h1 = -i64{p.harm1Max}; h1 <= p.harm1Max; ++h1) {
        for (i64 h2 = -i64{p.harm2Max}; h2 <= p.harm2Max; ++h2, ++pairsDone) {
            if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
                return false;
            }
            if (progress && pairsDone % reportEvery == 0) {
                progress(static_cast<double>(pairsDone) / static_cast<double>(pairTotal));
            }
            const i64 order = std::abs(h1) + std::abs(h2);
            if (h1 == 0 || h2 == 0 || order == 2) {
                continue;
            }
            const i64 count = PairGeometry(f1, f2, h1, h2, p.foutMin, p.foutMax).count();
            if (count == 0) {
                continue;
            }
            if (count > std::numeric_limits<i64>::max() - hitCount_) {
                tooManyLines_ = true;
                return false;
            }
            pairs_.push_back(
                {hitCount_, static_cast<std::int32_t>(h1), static_cast<std::int32_t>(h2)});
            hitCount_ += count;
            lowestOrder_ = std::min(lowestOrder_, static_cast<std::int32_t>(order));
        }
    }
    if (progress) {
        progress(1.0);
    }
    completed_ = true;
    return true;
}

Component CombinationSearch::component(std::int64_t index) const {
    const SearchParameters& p = parameters_;
    const auto after =
        std::upper_bound(pairs_.begin(), pairs_.end(), index,
                         [](std::int64_t i, const Pair& pair) { return i < pair.linesBefore; });
    const Pair& pair = *(after - 1);
    const Sweep f1 = sweepOf(p.freq1Min, p.freq1Max, p.freq1Step);
    const Sweep f2 = sweepOf(p.freq2Min, p.freq2Max, p.freq2Step);
    const auto [i, j] = PairGeometry(f1, f2, pair.harm1, pair.harm2, p.foutMin, p.foutMax)
                            .locate(index - pair.linesBefore);
    Component c;
    c.harm1 = pair.harm1;
    c.harm2 = pair.harm2;
    c.freq1 = static_cast<std::int32_t>(f1.at(i));
    c.freq2 = static_cast<std::int32_t>(f2.at(j));
    c.fout = i64{c.harm1} * c.freq1 + i64{c.harm2} * c.freq2;
    c.order = std::abs(c.harm1) + std::abs(c.harm2);
    return c;
}

}  // namespace volnoris::combination
