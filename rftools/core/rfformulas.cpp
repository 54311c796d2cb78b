/*
 * Computes the matching, level, wavelength and free-space link quantities, with no state but one
 * constant. The matching functions go through Reflection: one set fills it from whatever is known,
 * the other turns it into VSWR, return loss, mismatch loss or passed power. The level functions
 * meet in dBW. Much of the arithmetic is arranged to keep digits near |Γ| = 0 and |Γ| = 1 and to
 * avoid overflow on the way.
 */
#include "rftools/core/rfformulas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "rftools/core/rfconstants.h"

namespace volnoris::rf {
namespace {

const double kLn10 = std::log(10.0);

// |Γ|² from |Γ|: exact enough where |Γ| is small; near 1 the complement serves.
Reflection fromMagnitudeAndComplement(double magnitude, double complement) {
    return {magnitude, complement, magnitude * magnitude};
}

double degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

}  // namespace

Reflection reflectionOfLoad(double r, double x, double z0) {
    const double towards = std::hypot(r - z0, x);
    const double away = std::hypot(r + z0, x);
    const double magnitude = towards / away;
    // 1 − |Γ|² = 4·R·Z0 / |Z + Z0|², written so no product overflows.
    const double t = 2.0 * std::sqrt(r) * std::sqrt(z0) / away;
    // 1 − |Γ| comes from (1 − |Γ|²) / (1 + |Γ|), since subtracting |Γ| from 1 would lose digits
    // near total reflection. For 100 Ω on 50 Ω, |Γ| = 50/150 = 0.333, t² = 0.889 and the
    // complement is 0.889/1.333 = 0.667.
    return {magnitude, t * t / (1.0 + magnitude), magnitude * magnitude};
}

double reflectionAngleDegrees(double r, double x, double z0) {
    // Γ·|Z + Z0|² = (R² − Z0² + X²) + j·2·X·Z0, scaled by the largest of the three so no
    // square overflows; (R − Z0)(R + Z0) keeps the digits near the match.
    const double scale = std::max({r, std::abs(x), z0});
    const double rs = r / scale;
    const double xs = x / scale;
    const double zs = z0 / scale;
    // A short gives atan2(0, −1), so 180°. An x of −0.0 would turn that into −180°; readEntry()
    // hands on no negative zero.
    return degrees(std::atan2(2.0 * xs * zs, (rs - zs) * (rs + zs) + xs * xs));
}

Reflection reflectionOfMagnitude(double magnitude) {
    return fromMagnitudeAndComplement(magnitude, 1.0 - magnitude);
}

Reflection reflectionOfVswr(double vswr) {
    // The complement is 2/(s + 1) directly: at a VSWR of 1e20 |Γ| rounds to 1, yet 2e-20 is kept.
    return fromMagnitudeAndComplement((vswr - 1.0) / (vswr + 1.0), 2.0 / (vswr + 1.0));
}

Reflection reflectionOfReturnLoss(double returnLossDb) {
    // The exponent is ln |Γ|, so −expm1 gives 1 − |Γ| with its digits intact for a loss near 0 dB.
    // At 20 dB, |Γ| is 0.1 and the complement 0.9.
    const double exponent = -returnLossDb * kLn10 / 20.0;
    return fromMagnitudeAndComplement(std::exp(exponent), -std::expm1(exponent));
}

Reflection reflectionOfMismatchLoss(double mismatchLossDb) {
    const double exponent = -mismatchLossDb * kLn10 / 10.0;
    const double squared = -std::expm1(exponent);   // |Γ|²
    const double transmitted = std::exp(exponent);  // 1 − |Γ|²
    const double magnitude = std::sqrt(squared);
    // 1 − |Γ|² = (1 − |Γ|)(1 + |Γ|), so dividing by 1 + |Γ| leaves the complement.
    return {magnitude, transmitted / (1.0 + magnitude), squared};
}

Reflection reflectionOfTransmitted(double percent) {
    const double transmitted = percent / 100.0;
    const double squared = 1.0 - transmitted;
    const double magnitude = std::sqrt(squared);
    return {magnitude, transmitted / (1.0 + magnitude), squared};
}

double vswrOf(const Reflection& g) {
    if (g.complement == 0.0) {
        return INFINITY;
    }
    return (1.0 + g.magnitude) / g.complement;
}

double returnLossDbOf(const Reflection& g) {
    if (g.magnitude == 0.0) {
        return INFINITY;
    }
    // log1p of −(1 − |Γ|) is ln |Γ|. Near 1 the complement holds the finer digits, near 0 the
    // magnitude does.
    if (g.magnitude > 0.5) {
        return -20.0 * std::log1p(-g.complement) / kLn10;
    }
    return -20.0 * std::log10(g.magnitude);
}

double mismatchLossDbOf(const Reflection& g) {
    if (g.complement == 0.0) {
        return INFINITY;
    }
    // Split the other way from the return loss: a small |Γ| makes this loss tiny, and log1p of
    // −|Γ|² keeps it where 1 − |Γ|² would round to 1.
    if (g.magnitude < 0.5) {
        return -10.0 * std::log1p(-g.squared) / kLn10;
    }
    return -10.0 * std::log10(g.complement * (1.0 + g.magnitude));
}

double transmittedPercentOf(const Reflection& g) {
    if (g.magnitude < 0.5) {
        return 100.0 * (1.0 - g.squared);
    }
    return 100.0 * g.complement * (1.0 + g.magnitude);
}

double dbwOfWatts(double watts) {
    return 10.0 * std::log10(watts);
}

double dbwOfVolts(double volts, double z0) {
    // The logarithms are taken apart so U² cannot overflow. 1 V on 50 Ω is 0 − 16.99 = −16.99 dBW.
    return 20.0 * std::log10(volts) - 10.0 * std::log10(z0);
}

double dbwOfAmperes(double amperes, double z0) {
    return 20.0 * std::log10(amperes) + 10.0 * std::log10(z0);
}

double dbvOfDbw(double dbw, double z0) {
    return dbw + 10.0 * std::log10(z0);
}

double dbaOfDbw(double dbw, double z0) {
    return dbw - 10.0 * std::log10(z0);
}

double dbwOfDbv(double dbv, double z0) {
    return dbv - 10.0 * std::log10(z0);
}

double dbwOfDba(double dba, double z0) {
    return dba + 10.0 * std::log10(z0);
}

double powerRatioOfDb(double db) {
    return std::pow(10.0, db / 10.0);
}

double fieldRatioOfDb(double db) {
    return std::pow(10.0, db / 20.0);
}

double sinePeakFactor() {
    return std::numbers::sqrt2;
}

double sinePeakToPeakFactor() {
    return 2.0 * std::numbers::sqrt2;
}

double wavelengthOf(double frequency, double velocityFactor) {
    return velocityFactor * kSpeedOfLight / frequency;
}

double frequencyOfWavelength(double wavelength, double velocityFactor) {
    return velocityFactor * kSpeedOfLight / wavelength;
}

double electricalLengthDegrees(double length, double wavelength) {
    return 360.0 * (length / wavelength);
}

double eirpDbm(double powerDbm, double gainDbi, double lossDb) {
    return powerDbm + gainDbi - lossDb;
}

double freeSpacePathLossDb(double distance, double frequency) {
    // One logarithm where the product is a normal number (one rounding), term by term
    // where it would overflow or underflow.
    const double product = distance * frequency * (4.0 * std::numbers::pi / kSpeedOfLight);
    if (std::isnormal(product)) {
        return 20.0 * std::log10(product);
    }
    return 20.0 * std::log10(distance) + 20.0 * std::log10(frequency) +
           20.0 * std::log10(4.0 * std::numbers::pi / kSpeedOfLight);
}

double fieldStrengthDbuvPerMetre(double eirpDbm, double distance) {
    // The −30 takes dBm to dBW, and the +120 below takes V/m to µV/m: 30 dBm at 1 km gives 0 +
    // 14.77 − 60 + 120 = 74.77 dBµV/m.
    const double eirpDbw = eirpDbm - 30.0;
    // E² = S·Zfs with S = EIRP / 4πd²: 10 lg (Zfs / 4π) is 10 lg 30 for Zfs = 120π.
    return eirpDbw + 10.0 * std::log10(kFreeSpaceImpedance / (4.0 * std::numbers::pi)) -
           20.0 * std::log10(distance) + 120.0;
}

double powerDensity(double eirpWatts, double distance) {
    // Divided step by step, so d² never overflows.
    return eirpWatts / (4.0 * std::numbers::pi) / distance / distance;
}

double fieldStrengthOfDensity(double density) {
    return std::sqrt(density * kFreeSpaceImpedance);
}

}  // namespace volnoris::rf
