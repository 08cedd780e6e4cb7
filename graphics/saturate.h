// Reals computed from drawing coordinates, brought back to integers: cut
// toward zero and held at the ends of the range; NaN gives 0 (a damaged
// drawing or a zero scale can ask for anything).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

inline int16_t truncToShort(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int16_t>(std::clamp(std::trunc(v), -32768.0, 32767.0));
}

// Within 2^30 either way, so that an offset or a cell position can still be
// added in 32 bits.
inline int truncToInt(double v) {
    if (std::isnan(v)) return 0;
    constexpr double limit = 1 << 30;
    return static_cast<int>(std::clamp(std::trunc(v), -limit, limit));
}
