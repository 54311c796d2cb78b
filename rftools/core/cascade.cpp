/*
 * Turns the typed cells of a chain of stages into displayed totals for gain, noise, intercept and
 * compression. evaluateCascade() reads the cells into Stage values and calls cascadeOf() only when
 * no cell was refused; the totals are then checked for overflow and formatted. The order of
 * kColumns must match the Column enum and the cells of a stage, and the order of kTotals must
 * match the list of values in evaluateCascade(). A figure that cannot be given travels as NaN.
 */
#include "rftools/core/cascade.h"

#include <QCoreApplication>
#include <cmath>
#include <limits>

#include "rftools/core/rfconstants.h"
#include "rftools/core/rfentry.h"
#include "rftools/core/rftabs.h"

namespace volnoris::rf {
namespace {

// Kept apart from infinity, which finiteTotals() treats as out of range.
constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();
const double kLn10 = std::log(10.0);

enum Column : std::size_t { kGain, kNoiseFigure, kOip3, kP1db };
enum Total : std::size_t {
    kTotalGain,
    kTotalNoiseFigure,
    kTotalTemperature,
    kTotalNoiseDensity,
    kTotalIip3,
    kTotalOip3,
    kTotalIp1db,
    kTotalOp1db
};

constexpr std::array kColumns{
    CascadeColumn{u"Gain", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Усиление"), u"дБ", false, u"20"},
    CascadeColumn{u"NoiseFigure", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Коэффициент шума"), u"дБ",
                  false, u"1"},
    CascadeColumn{u"Oip3", "OIP3", u"дБм", false, u"30"},
    CascadeColumn{u"P1db", QT_TRANSLATE_NOOP("volnoris::RfTabs", "P1дБ вых."), u"дБм", true, u""},
};

constexpr std::array kTotals{
    CascadeTotalSpec{u"CascadeGain", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Усиление"), u"дБ"},
    CascadeTotalSpec{u"CascadeNoiseFigure",
                     QT_TRANSLATE_NOOP("volnoris::RfTabs", "Коэффициент шума"), u"дБ"},
    CascadeTotalSpec{u"CascadeNoiseTemperature",
                     QT_TRANSLATE_NOOP("volnoris::RfTabs", "Шумовая температура"), u"К"},
    CascadeTotalSpec{u"CascadeNoiseDensity",
                     QT_TRANSLATE_NOOP("volnoris::RfTabs", "Шум, приведённый ко входу"), u"дБм/Гц"},
    CascadeTotalSpec{u"CascadeIip3", QT_TRANSLATE_NOOP("volnoris::RfTabs", "IIP3 (по входу)"),
                     u"дБм"},
    CascadeTotalSpec{u"CascadeOip3", QT_TRANSLATE_NOOP("volnoris::RfTabs", "OIP3 (по выходу)"),
                     u"дБм"},
    CascadeTotalSpec{u"CascadeIp1db", QT_TRANSLATE_NOOP("volnoris::RfTabs", "P1дБ по входу"),
                     u"дБм"},
    CascadeTotalSpec{u"CascadeOp1db", QT_TRANSLATE_NOOP("volnoris::RfTabs", "P1дБ по выходу"),
                     u"дБм"},
};

// The intercept (or compression point) of the chain from the stages' own output ones:
// 1/P = Σ 1/(Pi·gain from stage i to the reference point), in dB terms; referred to the
// chain's output, or to its input (each level less the gain up to and through its stage),
// each computed directly so neither loses digits to the other. NaN when no stage has one.
double combinedIntercept(std::span<const Stage> stages, bool compression, bool atInput) {
    double total = 0.0;
    for (const Stage& stage : stages) {
        total += stage.gainDb;
    }
    double inverse = 0.0;
    bool any = false;
    double through = 0.0;  // the gain from the input through the stage
    for (const Stage& stage : stages) {
        through += stage.gainDb;
        const std::optional<double> level =
            compression ? stage.p1dbDbm : std::optional<double>(stage.oip3Dbm);
        // A stage without a compression point adds no term, but its gain is already in `through`,
        // so later stages are still referred correctly.
        if (level) {
            // With gains of 10 and 20 dB and OIP3 of 20 and 30 dBm, the levels at the output are
            // 40 and 30, which combine to about 29.6 dBm. At the input they are 10 and 0, giving
            // about -0.4 dBm, lower by the total gain of 30 dB.
            const double referred = atInput ? *level - through : *level + (total - through);
            inverse += std::pow(10.0, -referred / 10.0);
            any = true;
        }
    }
    // An `inverse` that underflows to 0 gives plus infinity and one that overflows gives minus
    // infinity; finiteTotals() turns down both.
    return any ? -10.0 * std::log10(inverse) : kUnknown;
}

// NaN passes only for the compression points and the noise shares, which may be unknown in a valid
// chain. An infinity in any figure fails the whole result.
bool finiteTotals(const CascadeTotals& t) {
    const auto known = [](double v) { return std::isnan(v) || std::isfinite(v); };
    bool ok = std::isfinite(t.gainDb) && std::isfinite(t.noiseFigureDb) &&
              std::isfinite(t.noiseTemperatureK) && std::isfinite(t.inputNoiseDbmPerHz) &&
              std::isfinite(t.iip3Dbm) && std::isfinite(t.oip3Dbm) && known(t.ip1dbDbm) &&
              known(t.op1dbDbm);
    for (double share : t.noiseSharePercent) {
        ok = ok && known(share);
    }
    return ok;
}

}  // namespace

// Sums each stage's noise divided by the gain before it. An empty chain would give NaN intercepts,
// so evaluateCascade() turns it away first.
CascadeTotals cascadeOf(std::span<const Stage> stages) {
    CascadeTotals t;
    std::vector<double> excess;  // each stage's F − 1 referred to the input
    double gainBefore = 0.0;
    double excessTotal = 0.0;
    for (const Stage& stage : stages) {
        // expm1 here and log1p below keep the digits of a noise figure near 0 dB, which
        // subtracting 1 from a power would lose.
        const double own = std::expm1(stage.noiseFigureDb * kLn10 / 10.0);
        // A 1 dB stage with 20 dB gain followed by a 10 dB stage gives 0.259 and 9/100 = 0.09. The
        // sum of 0.349 makes 1.3 dB for the chain, with shares of about 74 and 26 percent.
        excess.push_back(own * std::pow(10.0, -gainBefore / 10.0));
        excessTotal += excess.back();
        gainBefore += stage.gainDb;
    }
    t.gainDb = gainBefore;
    t.noiseFigureDb = 10.0 * std::log1p(excessTotal) / kLn10;
    t.noiseTemperatureK = kReferenceTemperature * excessTotal;
    // The factor 1000 turns watts into milliwatts, as dBm needs.
    t.inputNoiseDbmPerHz =
        10.0 * std::log10(kBoltzmann * kReferenceTemperature * 1000.0) + t.noiseFigureDb;
    t.oip3Dbm = combinedIntercept(stages, false, false);
    t.iip3Dbm = combinedIntercept(stages, false, true);
    t.op1dbDbm = combinedIntercept(stages, true, false);
    // At the 1-dB compression point the gain is 1 dB short.
    t.ip1dbDbm = combinedIntercept(stages, true, true) + 1.0;
    for (double part : excess) {
        // When every stage has a noise figure of 0 dB there is nothing to share out, and the
        // division would be 0/0.
        t.noiseSharePercent.push_back(excessTotal > 0.0 ? 100.0 * part / excessTotal : kUnknown);
    }
    return t;
}

std::span<const CascadeColumn> cascadeColumns() {
    return kColumns;
}

std::span<const CascadeTotalSpec> cascadeTotals() {
    return kTotals;
}

std::array<QString, 4> newStageTexts() {
    StageTexts texts;
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
        texts[c] = kColumns[c].start.toString();
    }
    return texts;
}

CascadeOutcome evaluateCascade(std::span<const StageTexts> stages) {
    CascadeOutcome outcome;
    outcome.messages.resize(stages.size());
    std::vector<Stage> values(stages.size());
    bool failed = false;
    for (std::size_t s = 0; s < stages.size(); ++s) {
        for (std::size_t c = 0; c < kColumns.size(); ++c) {
            const QString& text = stages[s][c];
            // Skipping a blank optional cell leaves the stage's compression point unset, which
            // combinedIntercept() takes as no term. A blank in the other columns goes on to
            // readEntry().
            if (kColumns[c].optional && text.trimmed().isEmpty()) {
                continue;
            }
            const Entry entry = readEntry(text, kColumns[c].unit);
            QString& message = outcome.messages[s][c];
            message = entry.ok() ? QString() : entryMessage(entry.error);
            // A negative noise figure would make the stage's excess noise negative, and the sum
            // could then leave the range of log1p.
            if (entry.ok() && c == kNoiseFigure) {
                message = domainMessage(Domain::NonNegative, entry.value);
            }
            // Reading goes on after a refused cell, so each bad cell gets its own message. Values
            // stored from refused cells are not used, because cascadeOf() is then skipped.
            failed = failed || !message.isEmpty();
            switch (static_cast<Column>(c)) {
                case kGain:
                    values[s].gainDb = entry.value;
                    break;
                case kNoiseFigure:
                    values[s].noiseFigureDb = entry.value;
                    break;
                case kOip3:
                    values[s].oip3Dbm = entry.value;
                    break;
                case kP1db:
                    values[s].p1dbDbm = entry.value;
                    break;
            }
        }
    }
    if (stages.empty()) {
        failed = true;
        outcome.message =
            QCoreApplication::translate("volnoris::RfTabs", "Добавьте хотя бы один каскад");
    }
    CascadeTotals totals;
    if (!failed) {
        totals = cascadeOf(values);
        // Accepted entries can still overflow together: a gain of -4000 dB before a noisy stage
        // asks for 10 to the power 400, beyond a double.
        if (!finiteTotals(totals)) {
            failed = true;
            outcome.message = outOfRangeMessage();
        }
    }
    const std::array<double, kTotals.size()> totalValues{
        totals.gainDb,  totals.noiseFigureDb, totals.noiseTemperatureK, totals.inputNoiseDbmPerHz,
        totals.iip3Dbm, totals.oip3Dbm,       totals.ip1dbDbm,          totals.op1dbDbm};
    for (std::size_t i = 0; i < kTotals.size(); ++i) {
        outcome.totals.push_back(failed ? unknownText()
                                        : quantityText(totalValues[i], kTotals[i].unit, false));
    }
    for (std::size_t s = 0; s < stages.size(); ++s) {
        // `failed` must be tested first: when cascadeOf() was skipped, noiseSharePercent is empty
        // and must not be indexed.
        outcome.shares.push_back(failed ? unknownText()
                                        : quantityText(totals.noiseSharePercent[s], u"%", false));
    }
    return outcome;
}

// Builds tab-separated rows: a heading, the stages numbered from 1 with their cells as typed, then
// one caption and value per total.
QString cascadeCopyText(std::span<const StageTexts> stages, const CascadeOutcome& outcome) {
    const QChar tab = QLatin1Char('\t');
    QString text = QCoreApplication::translate("volnoris::RfTabs", "Каскад");
    for (const CascadeColumn& column : kColumns) {
        text += tab + column.caption.toString() + QStringLiteral(", ") + unitText(column.unit);
    }
    text +=
        tab + QCoreApplication::translate("volnoris::RfTabs", "Доля шума, %") + QLatin1Char('\n');
    for (std::size_t s = 0; s < stages.size(); ++s) {
        text += QString::number(s + 1);
        for (const QString& entry : stages[s]) {
            text += tab + entry;
        }
        // The size check covers an outcome with fewer shares than there are stages; the extra rows
        // get the unknown text.
        text += tab + (s < outcome.shares.size() ? outcome.shares[s] : unknownText()) +
                QLatin1Char('\n');
    }
    for (std::size_t i = 0; i < kTotals.size() && i < outcome.totals.size(); ++i) {
        text += kTotals[i].caption.toString() + tab + outcome.totals[i] + QLatin1Char('\n');
    }
    return text;
}

}  // namespace volnoris::rf
