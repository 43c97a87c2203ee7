#pragma once
// Whole numbers for labels that round up (a percentage, a frame rate): a float that is a whole
// number but for its rounding noise stays that number, so 0.3 of a bar reads 30%, not 31%,
// while any value above a whole number by more than its noise still rounds up (0.00001 of a
// bar reads 1%).
#include <cmath>

namespace Hollowpine::Scripts::Helpers {

inline long long RoundUpForDisplay(const float value) {
    // A float product is off by a few steps of its own size (0.3f * 100 is 30.000002), so the
    // allowance scales with the value: about 80 float steps, far below a label's unit at label
    // sizes. A fixed allowance would swallow small values whole.
    constexpr float kRelativeNoise = 1e-5f;
    return static_cast<long long>(std::ceil(value - std::abs(value) * kRelativeNoise));
}

}  // namespace Hollowpine::Scripts::Helpers
