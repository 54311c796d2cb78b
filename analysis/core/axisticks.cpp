/*
 * Chooses round frequencies for a raster axis and places them on it. axisTicks() turns the axis's
 * outer edges into MHz, and tickValues() picks the values between them.
 */
#include "analysis/core/axisticks.h"

#include <algorithm>
#include <cmath>

#include "common/core/numbertext.h"

namespace volnoris {

std::vector<double> tickValues(double lowMHz, double highMHz, int most) {
    const double span = highMHz - lowMHz;
    if (!(span > 0) || most < 1) {
        return {};
    }
    // A span of 10 with most = 5 climbs to step 2; from 3 to 13 this gives 4, 6, 8, 10 and 12.
    double step = 0.001;
    for (int i = 0; span / step > most && i < 60; ++i) {
        step *= (i % 3 == 1) ? 2.5 : 2.0;  // 0.001, 0.002, 0.005, 0.01, ...
    }
    std::vector<double> values;
    for (double k = std::ceil(lowMHz / step); k * step <= highMHz; k += 1) {
        values.push_back(k * step);
    }
    return values;
}

std::vector<AxisTick> axisTicks(const combination::Sweep& scale,
                                const combination::RasterAxis& axis, int pixels, int spacing) {
    const auto start = static_cast<double>(scale.start);
    const auto step = static_cast<double>(scale.step);
    const auto first = static_cast<double>(axis.first());
    const double from = (start + (first - 0.5) * step) / 1000.0;
    const double to = (start + (static_cast<double>(axis.last()) + 0.5) * step) / 1000.0;
    std::vector<AxisTick> ticks;
    for (const double mhz : tickValues(from, to, std::max(pixels / spacing, 1))) {
        // With position 0 at 1000 kHz and 100 kHz a position, 1 MHz gets share 0.5, the middle of
        // the first position.
        const double position = (mhz * 1000.0 - start) / step;
        ticks.push_back({position - first + 0.5, NumberText(mhz)});
    }
    return ticks;
}

}  // namespace volnoris
