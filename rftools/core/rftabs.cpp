/*
 * Holds the form tabs as tables of fields, together with the functions that solve them. evaluate()
 * reads the entries that count for the driving group, checks their domains, passes the numbers to
 * the tab's solver and writes the results into the remaining fields; copyText() turns a tab into
 * lines of text. A solver first brings the driving entry to one common quantity (a Reflection,
 * dBW, a frequency, dBm) and derives the rest from it. The enum of a tab gives the index of each
 * field, so its enumerators and table rows must stay in the same order.
 */
#include "rftools/core/rftabs.h"

#include <QCoreApplication>
#include <array>
#include <cmath>
#include <limits>

#include "rftools/core/rfentry.h"
#include "rftools/core/rfformulas.h"

namespace volnoris::rf {
namespace {

// NaN marks a value that was neither entered nor computed, and quantityText() shows it as "—". It
// also spreads through arithmetic, so a solver that used an unread entry would show no number.
constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();

// A result that must be a positive finite number: zero or infinity means it left the
// range of doubles.
bool representable(double value) {
    return std::isfinite(value) && value > 0.0;
}

// Solvers start from here and fill in what they can find. `count` has to be the tab's number of
// fields, as evaluate() takes a result at each index it did not read as an entry.
Solved unknowns(std::size_t count) {
    return {std::vector<double>(count, kUnknown), false};
}

// ---- «Согласование» ----

enum Match : std::size_t { kZ0, kR, kX, kGamma, kAngle, kVswr, kReturnLoss, kMismatch, kPass };
// A group is a set of entries that fix the tab together: R and X share one because neither gives Γ
// alone.
enum MatchGroup : int {
    kLoadGroup = 1,
    kGammaGroup,
    kVswrGroup,
    kReturnGroup,
    kMismatchGroup,
    kPassGroup
};

// Z0 is a parameter, read whichever group drives. The angle is a result only: |Γ|, VSWR and the
// losses say nothing about it, so just the load group can supply it.
constexpr std::array kMatchFields{
    FieldRow{u"MatchZ0", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Z0, волновое сопротивление"), u"Ом",
             true, Domain::Positive, kParameter, "50"},
    FieldRow{u"MatchR", QT_TRANSLATE_NOOP("volnoris::RfTabs", "R нагрузки"), u"Ом", true,
             Domain::NonNegative, kLoadGroup, "100"},
    FieldRow{u"MatchX", QT_TRANSLATE_NOOP("volnoris::RfTabs", "X нагрузки"), u"Ом", true,
             Domain::Any, kLoadGroup, "0"},
    FieldRow{u"MatchGamma",
             QT_TRANSLATE_NOOP("volnoris::RfTabs", "|Γ|, модуль коэффициента отражения"), u"",
             false, Domain::Reflection, kGammaGroup},
    FieldRow{u"MatchAngle", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Угол Γ"), u"°", false,
             Domain::Any, kResult},
    FieldRow{u"MatchVswr", QT_TRANSLATE_NOOP("volnoris::RfTabs", "КСВН"), u"", false,
             Domain::AtLeastOne, kVswrGroup},
    FieldRow{u"MatchReturnLoss", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Возвратные потери"), u"дБ",
             false, Domain::NonNegative, kReturnGroup},
    FieldRow{u"MatchMismatchLoss", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Потери рассогласования"),
             u"дБ", false, Domain::NonNegative, kMismatchGroup},
    FieldRow{u"MatchTransmitted", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Прошедшая мощность"), u"%",
             false, Domain::Percent, kPassGroup},
};

// For 100 Ω on 50 Ω: |Γ| = 0.333, angle 0°, VSWR 2, return loss 9.54 dB, mismatch loss 0.51 dB,
// 88.9 % passed. R and X are not filled in, so they show "—" when another group drives: one |Γ|
// belongs to many loads. outOfRange stays false, as infinity is a proper answer here: a short has
// a VSWR of ∞ and a match a return loss of ∞.
Solved solveMatch(const SolveInput& in) {
    Solved out = unknowns(kMatchFields.size());
    const auto v = in.values;
    Reflection g;
    switch (in.group) {
        case kLoadGroup:
            g = reflectionOfLoad(v[kR], v[kX], v[kZ0]);
            // A matched load has Γ = 0, which has no angle; the field keeps its NaN.
            if (g.magnitude > 0.0) {
                out.values[kAngle] = reflectionAngleDegrees(v[kR], v[kX], v[kZ0]);
            }
            break;
        case kGammaGroup:
            g = reflectionOfMagnitude(v[kGamma]);
            break;
        case kVswrGroup:
            g = reflectionOfVswr(v[kVswr]);
            break;
        case kReturnGroup:
            g = reflectionOfReturnLoss(v[kReturnLoss]);
            break;
        case kMismatchGroup:
            g = reflectionOfMismatchLoss(v[kMismatch]);
            break;
        // What is left is kPassGroup; a new group needs its own case, or it would be solved as a
        // percentage.
        default:
            g = reflectionOfTransmitted(v[kPass]);
            break;
    }
    out.values[kGamma] = g.magnitude;
    out.values[kVswr] = vswrOf(g);
    out.values[kReturnLoss] = returnLossDbOf(g);
    out.values[kMismatch] = mismatchLossDbOf(g);
    out.values[kPass] = transmittedPercentOf(g);
    return out;
}

// ---- «Уровни» ----

enum Level : std::size_t {
    // These indexes also serve as group numbers. Z0 is a parameter and takes 0, so the driving
    // groups begin at 1, as in the other tabs.
    kLevelZ0,
    kWatts,
    kMilliwatts,
    kDbm,
    kDbw,
    kVrms,
    kVpeak,
    kVpp,
    kDbuv,
    kDbmv,
    kDbv,
    kAmperes,
    kDbua
};

constexpr FieldRow levelField(QStringView name, RfText caption, QStringView unit, bool linear,
                              int group) {
    // `linear` settles two things: the SI prefixes and the domain. A power, voltage or current has
    // to be above zero because its logarithm is taken; a level in dB may have any sign.
    return {name, caption, unit, linear, linear ? Domain::Positive : Domain::Any, group};
}

// Two rows besides Z0 are written out in full: milliwatts must be positive yet take no SI prefix,
// a pair levelField() cannot make, and dBm has a text after its group, which levelField() does not
// set.
constexpr std::array kLevelFields{
    FieldRow{u"LevelZ0", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Z0, сопротивление"), u"Ом", true,
             Domain::Positive, kParameter, "50"},
    levelField(u"LevelWatts", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Мощность"), u"Вт", true,
               kWatts),
    FieldRow{u"LevelMilliwatts", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Мощность в мВт"), u"мВт",
             false, Domain::Positive, kMilliwatts},
    FieldRow{u"LevelDbm", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Мощность в дБм"), u"дБм", false,
             Domain::Any, kDbm, "0"},
    levelField(u"LevelDbw", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Мощность в дБВт"), u"дБВт",
               false, kDbw),
    levelField(u"LevelVrms", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Напряжение ср. кв."), u"В",
               true, kVrms),
    levelField(u"LevelVpeak", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Напряжение пиковое"), u"В",
               true, kVpeak),
    levelField(u"LevelVpp", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Напряжение от пика до пика"),
               u"В", true, kVpp),
    levelField(u"LevelDbuv", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Напряжение в дБмкВ"), u"дБмкВ",
               false, kDbuv),
    levelField(u"LevelDbmv", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Напряжение в дБмВ"), u"дБмВ",
               false, kDbmv),
    levelField(u"LevelDbv", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Напряжение в дБВ"), u"дБВ",
               false, kDbv),
    levelField(u"LevelAmperes", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Ток ср. кв."), u"А", true,
               kAmperes),
    levelField(u"LevelDbua", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Ток в дБмкА"), u"дБмкА", false,
               kDbua),
};

// The power level in dBW of the field that drives the tab; each field is its own group,
// numbered as its index.
double driverDbw(const SolveInput& in) {
    const auto v = in.values;
    const double z0 = v[kLevelZ0];
    // The rms voltage level of a peak or peak-to-peak one, in dB.
    const double peakDb = 20.0 * std::log10(sinePeakFactor());
    // √2 is 3.01 dB and 2√2 is 9.03 dB. On 50 Ω, 1 V peak gives 0 − 16.99 − 3.01 = −20 dBW, which
    // is 10 mW, and 2 V peak-to-peak gives the same.
    const double peakToPeakDb = 20.0 * std::log10(sinePeakToPeakFactor());
    switch (static_cast<Level>(in.group)) {
        case kWatts:
            return dbwOfWatts(v[kWatts]);
        case kMilliwatts:
            return dbwOfWatts(v[kMilliwatts]) - 30.0;
        case kDbm:
            return v[kDbm] - 30.0;
        case kDbw:
            return v[kDbw];
        case kVrms:
            return dbwOfVolts(v[kVrms], z0);
        case kVpeak:
            return dbwOfVolts(v[kVpeak], z0) - peakDb;
        case kVpp:
            return dbwOfVolts(v[kVpp], z0) - peakToPeakDb;
        case kDbuv:
            // The −120 takes dBµV to dBV, as −60 does for dBmV. 106.99 dBµV on 50 Ω is −13.01 dBV,
            // then −13.01 − 16.99 = −30 dBW, or 0 dBm.
            return dbwOfDbv(v[kDbuv] - 120.0, z0);
        case kDbmv:
            return dbwOfDbv(v[kDbmv] - 60.0, z0);
        case kDbv:
            return dbwOfDbv(v[kDbv], z0);
        case kAmperes:
            return dbwOfAmperes(v[kAmperes], z0);
        default:
            return dbwOfDba(v[kDbua] - 120.0, z0);
    }
}

Solved solveLevels(const SolveInput& in) {
    Solved out = unknowns(kLevelFields.size());
    const double z0 = in.values[kLevelZ0];
    const double dbw = driverDbw(in);
    const double dbv = dbvOfDbw(dbw, z0);
    const double dba = dbaOfDbw(dbw, z0);
    const double vrms = fieldRatioOfDb(dbv);
    auto& r = out.values;
    r[kWatts] = powerRatioOfDb(dbw);
    r[kMilliwatts] = powerRatioOfDb(dbw + 30.0);
    r[kDbm] = dbw + 30.0;
    r[kDbw] = dbw;
    r[kVrms] = vrms;
    r[kVpeak] = vrms * sinePeakFactor();
    r[kVpp] = vrms * sinePeakToPeakFactor();
    r[kDbuv] = dbv + 120.0;
    r[kDbmv] = dbv + 60.0;
    r[kDbv] = dbv;
    r[kAmperes] = fieldRatioOfDb(dba);
    r[kDbua] = dba + 120.0;
    // A level can be finite while its linear value leaves the range: −4000 dBm is 10^−403 W, which
    // underflows to 0. So the linear results are tested for zero as well as infinity.
    for (Level linear : {kWatts, kMilliwatts, kVrms, kVpeak, kVpp, kAmperes}) {
        out.outOfRange = out.outOfRange || !representable(r[linear]);
    }
    // Zero and negative levels are ordinary, so only infinity and NaN count here.
    for (Level level : {kDbm, kDbw, kDbuv, kDbmv, kDbv, kDbua}) {
        out.outOfRange = out.outOfRange || !std::isfinite(r[level]);
    }
    return out;
}

// ---- «Длина волны» ----

enum Wave : std::size_t {
    kFrequency,
    kFreeSpace,
    kVelocity,
    kLine,
    kHalf,
    kQuarter,
    kLength,
    kDegrees
};
enum WaveGroup : int { kFrequencyGroup = 1, kFreeSpaceGroup, kLineGroup };

// The velocity factor and the physical length are parameters, read under each group. solveWave()
// leaves their slots NaN, which is not shown because they are entries.
constexpr std::array kWaveFields{
    FieldRow{u"WaveFrequency", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Частота"), u"Гц", true,
             Domain::Positive, kFrequencyGroup, QT_TRANSLATE_NOOP("volnoris::RfTabs", "100 МГц")},
    FieldRow{u"WaveFreeSpace",
             QT_TRANSLATE_NOOP("volnoris::RfTabs", "Длина волны в свободном пространстве"), u"м",
             true, Domain::Positive, kFreeSpaceGroup},
    FieldRow{u"WaveVelocity",
             QT_TRANSLATE_NOOP("volnoris::RfTabs", "Коэффициент укорочения (скорости)"), u"", false,
             Domain::VelocityFactor, kParameter, "1"},
    FieldRow{u"WaveLine", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Длина волны в линии"), u"м", true,
             Domain::Positive, kLineGroup},
    FieldRow{u"WaveHalf", QT_TRANSLATE_NOOP("volnoris::RfTabs", "λ/2 в линии"), u"м", true,
             Domain::Any, kResult},
    FieldRow{u"WaveQuarter", QT_TRANSLATE_NOOP("volnoris::RfTabs", "λ/4 в линии"), u"м", true,
             Domain::Any, kResult},
    FieldRow{u"WaveLength", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Физическая длина линии"), u"м",
             true, Domain::NonNegative, kParameter, "1"},
    FieldRow{u"WaveDegrees", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Электрическая длина"), u"°",
             false, Domain::Any, kResult},
};

// Everything follows from the frequency. 100 MHz with a factor of 0.66 gives 2.998 m in free
// space, 1.979 m in the line and 0.495 m for λ/4, and 1 m of line is 360/1.979 = 181.9°.
Solved solveWave(const SolveInput& in) {
    Solved out = unknowns(kWaveFields.size());
    const auto v = in.values;
    const double factor = v[kVelocity];
    // NaN unless the frequency drives, because evaluate() leaves unread entries unknown; one of
    // the two branches below then replaces it.
    double frequency = v[kFrequency];
    if (in.group == kFreeSpaceGroup) {
        frequency = frequencyOfWavelength(v[kFreeSpace], 1.0);
    } else if (in.group == kLineGroup) {
        frequency = frequencyOfWavelength(v[kLine], factor);
    }
    auto& r = out.values;
    r[kFrequency] = frequency;
    r[kFreeSpace] = wavelengthOf(frequency, 1.0);
    r[kLine] = wavelengthOf(frequency, factor);
    r[kHalf] = r[kLine] / 2.0;
    r[kQuarter] = r[kLine] / 4.0;
    r[kDegrees] = electricalLengthDegrees(v[kLength], r[kLine]);
    for (Wave wave : {kFrequency, kFreeSpace, kLine, kHalf, kQuarter}) {
        out.outOfRange = out.outOfRange || !representable(r[wave]);
    }
    // A line of length 0 has 0°, which representable() would refuse, so only finiteness is asked.
    out.outOfRange = out.outOfRange || !std::isfinite(r[kDegrees]);
    return out;
}

// ---- «Радиолиния» ----

enum Link : std::size_t {
    kTxDbm,
    kTxWatts,
    kTxGain,
    kTxLoss,
    kEirpDbm,
    kEirpWatts,
    kLinkFrequency,
    kDistance,
    kPathLoss,
    kRxGain,
    kRxLoss,
    kRxDbm,
    kSensitivity,
    kMargin,
    kFieldDbuv,
    kFieldVolts,
    kDensity
};

// Only the transmitter power can drive, in dBm (group 1) or in watts (group 2). Gains and losses
// may be negative: a loss of −3 dB counts as 3 dB of gain.
constexpr std::array kLinkFields{
    FieldRow{u"LinkTxDbm", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Мощность передатчика в дБм"),
             u"дБм", false, Domain::Any, 1, "30"},
    FieldRow{u"LinkTxWatts", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Мощность передатчика"), u"Вт",
             true, Domain::Positive, 2},
    FieldRow{u"LinkTxGain", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Усиление антенны передатчика"),
             u"дБи", false, Domain::Any, kParameter, "0"},
    FieldRow{u"LinkTxLoss", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Потери в фидере передатчика"),
             u"дБ", false, Domain::Any, kParameter, "0"},
    FieldRow{u"LinkEirpDbm", QT_TRANSLATE_NOOP("volnoris::RfTabs", "ЭИИМ в дБм"), u"дБм", false,
             Domain::Any, kResult},
    FieldRow{u"LinkEirpWatts", QT_TRANSLATE_NOOP("volnoris::RfTabs", "ЭИИМ"), u"Вт", true,
             Domain::Any, kResult},
    FieldRow{u"LinkFrequency", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Частота"), u"Гц", true,
             Domain::Positive, kParameter, QT_TRANSLATE_NOOP("volnoris::RfTabs", "2.4 ГГц")},
    FieldRow{u"LinkDistance", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Расстояние"), u"м", true,
             Domain::Positive, kParameter, QT_TRANSLATE_NOOP("volnoris::RfTabs", "1 км")},
    FieldRow{u"LinkPathLoss",
             QT_TRANSLATE_NOOP("volnoris::RfTabs", "Потери в свободном пространстве"), u"дБ", false,
             Domain::Any, kResult},
    FieldRow{u"LinkRxGain", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Усиление антенны приёмника"),
             u"дБи", false, Domain::Any, kParameter, "0"},
    FieldRow{u"LinkRxLoss", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Потери в фидере приёмника"),
             u"дБ", false, Domain::Any, kParameter, "0"},
    FieldRow{u"LinkRxDbm", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Мощность на входе приёмника"),
             u"дБм", false, Domain::Any, kResult},
    FieldRow{u"LinkSensitivity",
             QT_TRANSLATE_NOOP("volnoris::RfTabs", "Чувствительность приёмника"), u"дБм", false,
             Domain::Any, kParameter, "-90"},
    FieldRow{u"LinkMargin", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Запас"), u"дБ", false,
             Domain::Any, kResult},
    FieldRow{u"LinkFieldDbuv",
             QT_TRANSLATE_NOOP("volnoris::RfTabs", "Напряжённость поля в дБмкВ/м"), u"дБмкВ/м",
             false, Domain::Any, kResult},
    FieldRow{u"LinkFieldVolts", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Напряжённость поля"), u"В/м",
             true, Domain::Any, kResult},
    FieldRow{u"LinkDensity", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Плотность потока мощности"),
             u"Вт/м²", true, Domain::Any, kResult},
};

// The link budget, step by step; later lines use results of earlier ones, so the order has to
// stay. 30 dBm, no gains or losses, 2.4 GHz and 1 km: EIRP 30 dBm, path loss 100.05 dB, −70.05 dBm
// at the receiver, and 19.95 dB of margin over a sensitivity of −90 dBm.
Solved solveLink(const SolveInput& in) {
    Solved out = unknowns(kLinkFields.size());
    const auto v = in.values;
    auto& r = out.values;
    // Group 1 takes the dBm as entered; for group 2 that entry is NaN and the watts supply the
    // level.
    r[kTxDbm] = in.group == 1 ? v[kTxDbm] : dbwOfWatts(v[kTxWatts]) + 30.0;
    r[kTxWatts] = powerRatioOfDb(r[kTxDbm] - 30.0);
    r[kEirpDbm] = eirpDbm(r[kTxDbm], v[kTxGain], v[kTxLoss]);
    r[kEirpWatts] = powerRatioOfDb(r[kEirpDbm] - 30.0);
    r[kPathLoss] = freeSpacePathLossDb(v[kDistance], v[kLinkFrequency]);
    r[kRxDbm] = r[kEirpDbm] - r[kPathLoss] + v[kRxGain] - v[kRxLoss];
    r[kMargin] = r[kRxDbm] - v[kSensitivity];
    r[kFieldDbuv] = fieldStrengthDbuvPerMetre(r[kEirpDbm], v[kDistance]);
    r[kDensity] = powerDensity(r[kEirpWatts], v[kDistance]);
    // Found from the density, while dBµV/m above comes from logarithms; both rest on 120π Ω and
    // agree. 1 W at 1 km is 79.6 nW/m² and 5.48 mV/m, or 74.77 dBµV/m.
    r[kFieldVolts] = fieldStrengthOfDensity(r[kDensity]);
    for (Link linear : {kTxWatts, kEirpWatts, kFieldVolts, kDensity}) {
        out.outOfRange = out.outOfRange || !representable(r[linear]);
    }
    for (Link level : {kTxDbm, kEirpDbm, kPathLoss, kRxDbm, kMargin, kFieldDbuv}) {
        out.outOfRange = out.outOfRange || !std::isfinite(r[level]);
    }
    return out;
}

// Each row ties a field table to the solver written for its indexes, so the two must change
// together. The group named in a row has to be one its solver knows; the entries of that group,
// like the parameters, carry texts in the field table.
constexpr std::array kFormTabs{
    TabTable{u"MatchTab", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Согласование"), kMatchFields,
             kLoadGroup, solveMatch},
    TabTable{u"LevelTab", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Уровни"), kLevelFields, kDbm,
             solveLevels,
             QT_TRANSLATE_NOOP("volnoris::RfTabs",
                               "Здесь все уровни точно выводятся из Z0: на 50 Ом дБмкВ = дБм + "
                               "106.99 и дБмкА = дБмкВ − 33.98. Калькулятор РЧ величин берёт для "
                               "50 Ом круглые 107 и 34, поэтому его результаты отличаются на "
                               "сотые доли дБ.")},
    TabTable{u"WaveTab", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Длина волны"), kWaveFields,
             kFrequencyGroup, solveWave},
    TabTable{u"LinkTab", QT_TRANSLATE_NOOP("volnoris::RfTabs", "Радиолиния"), kLinkFields, 1,
             solveLink,
             QT_TRANSLATE_NOOP("volnoris::RfTabs",
                               "Свободное пространство, дальняя зона; напряжённость поля и "
                               "плотность потока мощности на расстоянии от антенны передатчика "
                               "(120π Ом).")},
};

bool isRead(const FieldRow& field, int group) {
    return field.group == kParameter || field.group == group;
}

}  // namespace

// An empty string means the value fits, and evaluate() counts anything else as a failure. Both
// ends of 0..1 and 0..100 are allowed, so |Γ| = 1 passes and gives an infinite VSWR; a velocity
// factor of 0 is refused, as the wavelength in the line would be 0.
QString domainMessage(Domain domain, double value) {
    switch (domain) {
        case Domain::Any:
            return {};
        case Domain::Positive:
            return value > 0.0
                       ? QString()
                       : QCoreApplication::translate("volnoris::RfTabs", "Нужно число больше нуля");
        case Domain::NonNegative:
            return value >= 0.0 ? QString()
                                : QCoreApplication::translate("volnoris::RfTabs",
                                                              "Нужно число не меньше нуля");
        case Domain::Reflection:
            return value >= 0.0 && value <= 1.0
                       ? QString()
                       : QCoreApplication::translate("volnoris::RfTabs", "Нужно число от 0 до 1");
        case Domain::AtLeastOne:
            return value >= 1.0
                       ? QString()
                       : QCoreApplication::translate("volnoris::RfTabs", "Нужно число не меньше 1");
        case Domain::Percent:
            return value >= 0.0 && value <= 100.0
                       ? QString()
                       : QCoreApplication::translate("volnoris::RfTabs", "Нужно число от 0 до 100");
        case Domain::VelocityFactor:
            return value > 0.0 && value <= 1.0
                       ? QString()
                       : QCoreApplication::translate("volnoris::RfTabs",
                                                     "Нужно число больше 0 и не больше 1");
    }
    return {};
}

QString outOfRangeMessage() {
    return QCoreApplication::translate("volnoris::RfTabs", "Результат вне диапазона чисел");
}

std::span<const TabTable> formTabs() {
    return kFormTabs;
}

// `texts` has to hold one text per field in table order. The entries are read and their messages
// collected, the solver runs if none failed, and then the fields that were not read get their
// texts. One bad entry keeps the solver from running and turns every result into "—".
std::vector<FieldOutcome> evaluate(const TabTable& tab, std::span<const QString> texts, int group) {
    const std::size_t count = tab.fields.size();
    std::vector<FieldOutcome> outcome(count);
    std::vector<double> values(count, kUnknown);
    bool failed = false;
    for (std::size_t i = 0; i < count; ++i) {
        const FieldRow& field = tab.fields[i];
        if (!isRead(field, group)) {
            // A skipped field keeps its NaN, and its text, perhaps an old result, is not looked
            // at.
            continue;
        }
        outcome[i].read = true;
        const Entry entry = readEntry(texts[i], field.unit);
        outcome[i].message =
            entry.ok() ? domainMessage(field.domain, entry.value) : entryMessage(entry.error);
        failed = failed || !outcome[i].message.isEmpty();
        values[i] = entry.value;
    }
    Solved solved;
    if (!failed) {
        solved = tab.solve({values, group});
        // Out of range counts as a failure too, so no part of the results is shown beside the
        // message.
        failed = solved.outOfRange;
        if (failed) {
            // The driving entry is marked: it took the results beyond the numbers.
            for (std::size_t i = 0; i < count; ++i) {
                if (tab.fields[i].group == group) {
                    outcome[i].message = outOfRangeMessage();
                    break;
                }
            }
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        const FieldRow& field = tab.fields[i];
        if (!outcome[i].read) {
            // `failed` is tested first because `solved` has no values to index when the solver did
            // not run.
            outcome[i].text =
                failed ? unknownText() : quantityText(solved.values[i], field.unit, field.prefixed);
        }
    }
    return outcome;
}

// Results are copied along with the entries. A text that does not read as a number, such as an
// empty one, "—" or "∞", goes out as it is, and the domain is not checked. With the Russian units,
// "1k" in a field of ohms becomes "1 кОм".
QString copyText(const TabTable& tab, std::span<const QString> texts) {
    QString text;
    for (std::size_t i = 0; i < tab.fields.size(); ++i) {
        const FieldRow& field = tab.fields[i];
        // A typed number goes out as the program writes it, with its unit ("100 Ом").
        const Entry entry = readEntry(texts[i], field.unit);
        const QString value =
            entry.ok() ? quantityText(entry.value, field.unit, field.prefixed) : texts[i];
        text += field.caption.toString() + QLatin1Char('\t') + value + QLatin1Char('\n');
    }
    return text;
}

}  // namespace volnoris::rf
