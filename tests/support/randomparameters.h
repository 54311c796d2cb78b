#pragma once

// Random search parameters for the tests that check the engine against the loop nest:
// families of sweeps, harmonics and bands of a given shape, laid so that most sets list
// something.

#include <QMetaType>
#include <QString>
#include <QTest>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "combination/engine/combinationsearch.h"

namespace volnoris::testing {

using combination::SearchParameters;

// The shape of a family of random parameter sets, kHz.
struct Shape {
    std::int64_t span;     // sweep starts in [-span, span]
    std::int64_t stepMin;  // step magnitudes, log-uniform in [stepMin, stepMax]
    std::int64_t stepMax;
    int harmMin;  // highest harmonics in [harmMin, harmMax]
    int harmMax;
    std::int64_t maxValues;  // sweep lengths up to maxValues + 1
    int maxBandBits;         // band widths up to 2^maxBandBits
};

}  // namespace volnoris::testing

Q_DECLARE_METATYPE(volnoris::testing::Shape)

namespace volnoris::testing {

// Random parameter sets of one shape; the band is laid around a product of the sweeps
// so that most sets list something.
class Generator {
public:
    Generator(std::uint64_t seed, const Shape& shape)
        : random_(seed),
          span_(shape.span),
          stepMin_(shape.stepMin),
          stepMax_(shape.stepMax),
          harmMin_(shape.harmMin),
          harmMax_(shape.harmMax),
          maxValues_(shape.maxValues),
          maxBandBits_(shape.maxBandBits) {}

    SearchParameters next() {
        SearchParameters p;
        sweep(p.freq1Min, p.freq1Max, p.freq1Step);
        sweep(p.freq2Min, p.freq2Max, p.freq2Step);
        p.harm1Max = static_cast<std::int16_t>(uniform(harmMin_, harmMax_));
        p.harm2Max = static_cast<std::int16_t>(uniform(harmMin_, harmMax_));
        band(p);
        return p;
    }

private:
    std::int64_t uniform(std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random_);
    }

    std::int32_t clamped(std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(
            v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    }

    // Mostly a sweep that runs, sometimes one that runs away from its limit; the limit
    // often falls between two steps.
    void sweep(std::int32_t& start, std::int32_t& limit, std::int32_t& step) {
        start = clamped(uniform(-span_, span_));
        // Log-uniform steps: short and long sweeps alike, even for wide step ranges.
        const auto bits =
            static_cast<std::int64_t>(std::bit_width(static_cast<std::uint64_t>(stepMax_)));
        std::int64_t s =
            uniform(stepMin_, std::clamp(std::int64_t{1} << uniform(0, bits), stepMin_, stepMax_));
        if (uniform(0, 1) == 1) {
            s = -s;
        }
        step = static_cast<std::int32_t>(s);
        const std::int64_t values = uniform(0, maxValues_);
        std::int64_t end = start + s * values + uniform(-std::abs(s) + 1, std::abs(s) - 1);
        if (uniform(0, 5) == 0) {
            end = start - s * uniform(0, 3);  // reversed for its step
        }
        limit = clamped(end);
    }

    void band(SearchParameters& p) {
        const std::int64_t f1 = p.freq1Min + std::int64_t{p.freq1Step} * uniform(0, maxValues_);
        const std::int64_t f2 = p.freq2Min + std::int64_t{p.freq2Step} * uniform(0, maxValues_);
        const std::int64_t h1 = uniform(-std::abs(p.harm1Max), std::abs(p.harm1Max));
        const std::int64_t h2 = uniform(-std::abs(p.harm2Max), std::abs(p.harm2Max));
        const std::int64_t centre = h1 * f1 + h2 * f2;
        // Widths up to about the spread of the products, so that bands hold a few lines
        // as often as many.
        const std::int64_t spread = (span_ + stepMax_ * maxValues_) * (harmMax_ + 1);
        const auto bits = std::min<std::int64_t>(
            maxBandBits_,
            static_cast<std::int64_t>(std::bit_width(static_cast<std::uint64_t>(spread))));
        const std::int64_t width = std::int64_t{1} << uniform(0, bits);
        std::int64_t low = centre - uniform(0, width);
        std::int64_t high = centre + uniform(0, width);
        if (uniform(0, 7) == 0) {
            std::swap(low, high);  // reversed band
        } else if (uniform(0, 7) == 0) {
            high = low;  // a single frequency
        }
        p.foutMin = clamped(low);
        p.foutMax = clamped(high);
    }

    std::mt19937_64 random_;
    std::int64_t span_, stepMin_, stepMax_;
    int harmMin_, harmMax_;
    std::int64_t maxValues_;
    int maxBandBits_;
};

// The families of random searches the engine's tests check against the loop nest, one
// table for all of them: each test runs `sets` of a family, scaled to its own cost.
struct SearchShape {
    const char* name;
    Shape shape;
    int sets;
};

// The families some tests draw on alone. Small sweeps around zero: a dozen points a sweep,
// harmonics up to 4, every line of a set cheap to list.
constexpr Shape kSmallSweeps{40, 1, 7, -2, 4, 12, 62};
// Raster-sized: a few dozen points a sweep, harmonics up to 4, bands of a few hundred kHz.
constexpr Shape kRasterSized{300, 1, 192, -1, 4, 24, 9};
// Windows-sized: the settings of a few dozen points, harmonics 1 to 6, bands up to 2 MHz.
constexpr Shape kWindowsSized{200, 1, 96, 1, 6, 30, 11};

// Sweeps of up to this many values suit a loop nest over every grid point; longer ones, a
// walk over each pair's lines.
constexpr std::int64_t kLoopNestValues = 100;
enum class Sweeps { Short, Long };

inline const std::vector<SearchShape>& searchShapes() {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    static const std::vector<SearchShape> shapes = {
        {"small sweeps around zero, values below 1 MHz", kSmallSweeps, 3000},
        {"longer sweeps, steps not dividing the range", {5000, 1, 900, -1, 5, 70, 62}, 300},
        {"high harmonics, short sweeps", {100000, 1, 5000, 0, 40, 4, 62}, 300},
        {"values and steps near the 32-bit limits", {kMax, 1, kMax, -1, 4, 30, 62}, 600},
        {"large harmonics and values", {kMax, 100000, kMax, 60, 200, 2, 62}, 100},
        {"harmonics past 256: the line index keeps blocks of pairs",
         {3000, 1, 500, 257, 600, 2, 12},
         6},
        {"high harmonics, narrow bands: few pairs with lines, most sub-blocks empty",
         {5000, 20, 500, 8, 30, 30, 7},
         160},
        {"narrow bands: rows without lines inside a pair", {5000, 1, 900, 1, 6, 60, 6}, 400},
        {"raster-sized: a few dozen points a sweep, harmonics up to 4", kRasterSized, 300},
        {"windows-sized: a few dozen settings, harmonics 1 to 6", kWindowsSized, 300},
        {"harmonics 5 to 9, short sweeps", {200, 1, 20, 5, 9, 10, 62}, 300},
        {"long sweeps: hundreds of rows, low harmonics", {20000, 1, 40, 1, 3, 1200, 9}, 400},
        {"long sweeps, narrow bands: rows without lines", {5000, 1, 300, 2, 6, 800, 6}, 400},
        {"long sweeps around zero: products of both signs", {2000, 1, 9, 1, 3, 600, 12}, 400},
        {"long sweeps, values and steps near the 32-bit limits",
         {kMax, 1, kMax, -1, 4, 300, 62},
         400},
    };
    return shapes;
}

// A QtTest table (seed, sets, shape) over the shared families of short or of long sweeps
// whose harmonics stay up to maxHarmonic: seeds from firstSeed on, each family's sets times
// `share` (one at least).
inline void addShapeTable(std::uint64_t firstSeed, double share,
                          int maxHarmonic = std::numeric_limits<int>::max(),
                          Sweeps sweeps = Sweeps::Short) {
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("sets");
    QTest::addColumn<Shape>("shape");
    std::uint64_t seed = firstSeed;
    for (const SearchShape& family : searchShapes()) {
        const bool longSweeps = family.shape.maxValues > kLoopNestValues;
        if (family.shape.harmMax > maxHarmonic || longSweeps != (sweeps == Sweeps::Long)) {
            continue;
        }
        const int sets = std::max(1, static_cast<int>(family.sets * share));
        QTest::newRow(family.name) << static_cast<quint64>(seed++) << sets << family.shape;
    }
}

// The parameters in one line, for a failure message.
inline QString describe(const SearchParameters& p) {
    return QStringLiteral("F1 %1..%2 by %3 h%4, F2 %5..%6 by %7 h%8, band %9..%10")
        .arg(p.freq1Min)
        .arg(p.freq1Max)
        .arg(p.freq1Step)
        .arg(p.harm1Max)
        .arg(p.freq2Min)
        .arg(p.freq2Max)
        .arg(p.freq2Step)
        .arg(p.harm2Max)
        .arg(p.foutMin)
        .arg(p.foutMax);
}

}  // namespace volnoris::testing
