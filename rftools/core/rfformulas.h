#pragma once

// The RF formulas of the «ВЧ-тракт» window, each a pure function of finite doubles.
// The domain is stated with each; outside it the result is unspecified but never
// undefined behaviour. Results may overflow to infinity or underflow to zero at the
// ends of the double range: callers that show them check.

namespace volnoris::rf {

// ---- Matching: a load Z = R + jX on a line of impedance Z0 ----

// |Γ| and 1 − |Γ|, held apart so that a load near the match and one near total
// reflection both keep their digits.
struct Reflection {
    double magnitude = 0.0;   // |Γ|, 0..1
    double complement = 1.0;  // 1 − |Γ|
    double squared = 0.0;     // |Γ|²
};

// Γ = (Z − Z0) / (Z + Z0). Domain: z0 > 0, r >= 0.
Reflection reflectionOfLoad(double r, double x, double z0);
// The angle of Γ in degrees, in (−180, 180]. Domain: as above, Z ≠ Z0 (Γ ≠ 0).
double reflectionAngleDegrees(double r, double x, double z0);
// Domain: 0 <= magnitude <= 1.
Reflection reflectionOfMagnitude(double magnitude);
// VSWR = (1 + |Γ|) / (1 − |Γ|). Domain: vswr >= 1.
Reflection reflectionOfVswr(double vswr);
// RL = −20 lg |Γ|. Domain: returnLossDb >= 0.
Reflection reflectionOfReturnLoss(double returnLossDb);
// ML = −10 lg (1 − |Γ|²). Domain: mismatchLossDb >= 0.
Reflection reflectionOfMismatchLoss(double mismatchLossDb);
// T = 100 (1 − |Γ|²) %. Domain: 0 <= percent <= 100.
Reflection reflectionOfTransmitted(double percent);

double vswrOf(const Reflection& g);                // +∞ at |Γ| = 1
double returnLossDbOf(const Reflection& g);        // +∞ at Γ = 0
double mismatchLossDbOf(const Reflection& g);      // +∞ at |Γ| = 1
double transmittedPercentOf(const Reflection& g);  // 0..100

// ---- Levels at an impedance Z0 (P = U²/Z0 = I²·Z0, U and I rms) ----

// Domain of every function: z0 > 0; watts, volts, amperes > 0; levels finite.
double dbwOfWatts(double watts);
double dbwOfVolts(double volts, double z0);
double dbwOfAmperes(double amperes, double z0);
// The voltage level in dBV and the current level in dBA of a power level in dBW.
double dbvOfDbw(double dbw, double z0);
double dbaOfDbw(double dbw, double z0);
// The power level in dBW of a voltage level in dBV and of a current level in dBA.
double dbwOfDbv(double dbv, double z0);
double dbwOfDba(double dba, double z0);
// The ratio of a power level (10^(dB/10)) and of a field level (10^(dB/20)).
double powerRatioOfDb(double db);
double fieldRatioOfDb(double db);
// Peak and peak-to-peak over rms of a sine wave: √2 and 2√2.
double sinePeakFactor();
double sinePeakToPeakFactor();

// ---- Wavelength ----

// λ = VF·c / f. Domain: frequency > 0, 0 < velocityFactor <= 1.
double wavelengthOf(double frequency, double velocityFactor);
// f = VF·c / λ. Domain: wavelength > 0, 0 < velocityFactor <= 1.
double frequencyOfWavelength(double wavelength, double velocityFactor);
// 360°·length / λ. Domain: length >= 0, wavelength > 0.
double electricalLengthDegrees(double length, double wavelength);

// ---- Radio link in free space ----

// EIRP = P + G − L, all in dB units. Domain: finite.
double eirpDbm(double powerDbm, double gainDbi, double lossDb);
// FSPL = 20 lg (4π d f / c). Domain: distance > 0 (metres), frequency > 0 (Hz).
double freeSpacePathLossDb(double distance, double frequency);
// The field strength E = √(30·EIRP) / d in dBµV/m (from E² = S·120π, S = EIRP / 4πd²).
// Domain: eirp finite, distance > 0.
double fieldStrengthDbuvPerMetre(double eirpDbm, double distance);
// The power density S = EIRP / 4πd² in W/m². Domain: eirpWatts >= 0, distance > 0.
double powerDensity(double eirpWatts, double distance);
// The field strength E = √(S·120π) in V/m of a power density in W/m². Domain: S >= 0.
double fieldStrengthOfDensity(double density);

}  // namespace volnoris::rf
