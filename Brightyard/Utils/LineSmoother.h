#pragma once
// Smooths a polyline: every input point is kept, and between two points at least two segment
// lengths apart evenly timed points of a smooth curve through all of them are added. The curve
// is three per-axis curves keyed at time = point index with smoothed tangents.
#include <array>
#include <span>
#include <vector>

#include "Engine/Math/Curve.h"
#include "Engine/Math/Vectors.h"

namespace Brightyard::Utils {

class LineSmoother {
public:
    using AxisCurves = std::array<Engine::Math::Curve, 3>;

    // Extra points between one pair of inputs stop here, however small the segment size.
    static constexpr int kMaxSegmentsPerPair = 1000;

    static std::vector<Engine::Math::Vector3> SmoothLine(
        std::span<const Engine::Math::Vector3> inputPoints, float segmentSize);
    // The same into `out`, reusing the curves' and the output's storage; `out` must not alias
    // the input.
    static void SmoothLine(std::span<const Engine::Math::Vector3> inputPoints, float segmentSize,
                           AxisCurves& curves, std::vector<Engine::Math::Vector3>& out);
};

}  // namespace Brightyard::Utils
