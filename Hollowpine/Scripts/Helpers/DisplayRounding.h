#pragma once
// Whole numbers for labels that round up (a percentage, a frame rate): a float that is a whole
// number but for its rounding noise stays that number, so 0.3 of a bar reads 30%, not 31%.
#include <cmath>

namespace Hollowpine::Scripts::Helpers {

inline long long RoundUpForDisplay(const float value) {
    // Far above float noise at label sizes (a few millionths), far below a label's unit.
    constexpr float kNoise = 0.001f;
    return static_cast<long long>(std::ceil(value - kNoise));
}

}  // namespace Hollowpine::Scripts::Helpers
