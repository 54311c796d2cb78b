#pragma once

// The ticks of a raster view's axes: round values in MHz at a readable spacing.

#include <QString>
#include <vector>

#include "combination/engine/stripraster.h"
#include "combination/engine/sweep.h"

namespace volnoris {

// Round steps of 1, 2 or 5 times a power of ten, no finer than 1 kHz, at most `most`
// ticks between lowMHz and highMHz.
std::vector<double> tickValues(double lowMHz, double highMHz, int most);

struct AxisTick {
    double share;  // positions from the axis's lower edge (its first position less 1/2)
    QString label;
};
// The ticks of an axis showing `axis` on `scale` (the kHz of position 0 and per position),
// drawn `pixels` long with `spacing` pixels a tick at least.
std::vector<AxisTick> axisTicks(const combination::Sweep& scale,
                                const combination::RasterAxis& axis, int pixels, int spacing);

}  // namespace volnoris
