#pragma once

// The physical constants of the RF tools, each written once; the help quotes them.

#include <numbers>

namespace volnoris::rf {

inline constexpr double kSpeedOfLight = 299'792'458.0;  // m/s, exact by definition
inline constexpr double kBoltzmann = 1.380649e-23;      // J/K, exact by definition
inline constexpr double kReferenceTemperature = 290.0;  // K, T0 of the noise figure
// The impedance of free space taken as 120π Ω.
inline constexpr double kFreeSpaceImpedance = 120.0 * std::numbers::pi;

}  // namespace volnoris::rf
