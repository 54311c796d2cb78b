#pragma once

// The mixer the level benchmarks draw with: a 16 x 16 table, and with filters a band-pass
// before the signal port and one at the output around the panel's default band.

#include "combination/engine/spurlevels.h"

namespace volnoris::bench {

inline combination::LevelModel mixerModel(bool filters) {
    combination::LevelModel m;
    for (int a = 0; a < 16; ++a) {
        for (int b = 0; b < 16; ++b) {
            m.table.set(a, b, 20.0 + 3.0 * a + 2.0 * b);
        }
    }
    m.referenceDbm = 0;
    m.signalDbm = 3;
    if (filters) {
        m.signalFilter.points = {{800, 40}, {850, 3}, {865, 0}, {880, 3}, {930, 40}};
        m.outputFilter.points = {{60, 50}, {69.5, 6}, {70, 0}, {70.5, 6}, {80, 50}};
    }
    return m;
}

}  // namespace volnoris::bench
