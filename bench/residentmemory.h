#pragma once

// Resident memory of this process, for the benchmarks' memory counters.

#include <cstdlib>
#include <fstream>
#include <string>

// Resident memory of this process, KiB (0 where /proc does not tell).
inline double residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtod(line.c_str() + 6, nullptr);
        }
    }
    return 0;
}
