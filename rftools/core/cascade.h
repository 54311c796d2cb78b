#pragma once

// The «Каскад» tab: a chain of up to ten stages, each with its gain, noise figure, output
// third-order intercept and an optional output 1-dB compression point, and what the
// chain does as a whole (Friis for the noise, the usual sum of intercepts referred to the
// output for IP3 and P1dB).

#include <QString>
#include <QStringView>
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "rftools/core/rftext.h"

namespace volnoris::rf {

inline constexpr std::size_t kMaxStages = 10;

struct Stage {
    double gainDb = 0.0;
    double noiseFigureDb = 0.0;  // >= 0
    double oip3Dbm = 0.0;
    std::optional<double> p1dbDbm;  // none: the stage does not compress
};

struct CascadeTotals {
    double gainDb = 0.0;
    double noiseFigureDb = 0.0;
    double noiseTemperatureK = 0.0;   // Te = T0·(F − 1)
    double inputNoiseDbmPerHz = 0.0;  // k·T0·F referred to the input
    double iip3Dbm = 0.0;
    double oip3Dbm = 0.0;
    double ip1dbDbm = 0.0;  // NaN when no stage has a P1dB
    double op1dbDbm = 0.0;  // NaN when no stage has a P1dB
    // Each stage's part of the excess noise F − 1, in percent; NaN when F = 1.
    std::vector<double> noiseSharePercent;
};

// Domain: 1..kMaxStages stages of finite values, noise figures >= 0. A total may leave
// the double range (±∞, NaN) at its ends; the caller checks.
CascadeTotals cascadeOf(std::span<const Stage> stages);

// The columns of a stage row and the totals, as tables for the window.
struct CascadeColumn {
    QStringView name;       // objectName suffix: "Gain" gives "Stage1Gain"
    RfText caption;         // column heading and part of the accessible name
    QStringView unit;       // in Russian
    bool optional = false;  // may stay empty
    QStringView start{};    // of the first stage
};
std::span<const CascadeColumn> cascadeColumns();

struct CascadeTotalSpec {
    QStringView name;
    RfText caption;
    QStringView unit;  // in Russian
};
std::span<const CascadeTotalSpec> cascadeTotals();

// The start texts of a stage added to the chain, column by column.
std::array<QString, 4> newStageTexts();

using StageTexts = std::array<QString, 4>;  // by column

struct CascadeOutcome {
    std::vector<StageTexts> messages;  // under each entry; empty: none
    std::vector<QString> shares;       // each stage's share of the noise
    std::vector<QString> totals;       // by cascadeTotals()
    QString message;                   // the chain as a whole; empty: none
};

// The answer of the tab to the stages' texts.
CascadeOutcome evaluateCascade(std::span<const StageTexts> stages);

// The chain as a table: a heading line, a line per stage (its entries and its share of
// the noise), then a line per total; columns apart by tabs.
QString cascadeCopyText(std::span<const StageTexts> stages, const CascadeOutcome& outcome);

}  // namespace volnoris::rf
