#pragma once

// Numbers from documents reach layout as doubles of any size, infinite or NaN. Where layout keeps
// them narrower it saturates: the nearest value the narrower type holds, NaN giving 0.

#include <cmath>
#include <cstdint>
#include <limits>

namespace plx::layout {

// Truncated toward zero.
inline std::int32_t SaturatingInt(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (d <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(d);
}

// To the nearest whole number, halves away from zero.
inline std::int32_t SaturatingRound(double d) {
    if (std::isnan(d)) return 0;
    return SaturatingInt(std::round(d));
}

inline float SaturatingFloat(double d) {
    if (std::isnan(d)) return 0;
    constexpr double kMax = std::numeric_limits<float>::max();
    if (d > kMax) return std::numeric_limits<float>::max();
    if (d < -kMax) return -std::numeric_limits<float>::max();
    return static_cast<float>(d);
}

}  // namespace plx::layout
