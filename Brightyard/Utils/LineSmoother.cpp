/*
 * Makes a list of points denser by treating the point index as time, fitting one curve per axis
 * and sampling between the inputs. The first overload makes its own buffers for a single use; the
 * second does the work in buffers the caller keeps. Fewer than two points are copied through, as
 * there is no gap to fill.
 */
#include "Brightyard/Utils/LineSmoother.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace Brightyard::Utils {

using Engine::Math::Vector3;

std::vector<Vector3> LineSmoother::SmoothLine(const std::span<const Vector3> inputPoints,
                                              const float segmentSize) {
    AxisCurves curves;
    std::vector<Vector3> out;
    SmoothLine(inputPoints, segmentSize, curves, out);
    return out;
}

void LineSmoother::SmoothLine(const std::span<const Vector3> inputPoints, const float segmentSize,
                              AxisCurves& curves, std::vector<Vector3>& out) {
    out.clear();
    const size_t n = inputPoints.size();
    if (n < 2) {
        out.assign(inputPoints.begin(), inputPoints.end());
        return;
    }
    for (int axis = 0; axis < 3; ++axis) {
        Engine::Math::Curve& curve = curves[axis];
        curve.Clear();
        for (size_t i = 0; i < n; ++i)
            curve.AddKey(static_cast<float>(i), inputPoints[i][axis]);
        // Runs after the keys are in, because a smoothed tangent draws on the neighbouring keys.
        for (size_t i = 0; i < n; ++i)
            curve.SmoothTangents(i, 0.0f);
    }
    for (size_t i = 0; i < n; ++i) {
        out.push_back(inputPoints[i]);
        if (i + 1 == n) break;
        // A size of 0 or less, or a distance that is not a number, adds nothing.
        const float ratio = glm::distance(inputPoints[i], inputPoints[i + 1]) / segmentSize;
        if (!(segmentSize > 0.0f) || !std::isfinite(ratio)) continue;
        // The fraction is dropped: distance 1 at size 0.3 gives 3.33, so 3 segments and two added
        // points, at i + 1/3 and i + 2/3. The limit is applied before the cast, since a float too
        // large for an int has no defined result.
        const int segments = static_cast<int>(std::min(ratio, float(kMaxSegmentsPerPair)));
        for (int j = 1; j < segments; ++j) {
            const float t = static_cast<float>(i) + static_cast<float>(j) / segments;
            out.emplace_back(curves[0].Evaluate(t), curves[1].Evaluate(t), curves[2].Evaluate(t));
        }
    }
}

}  // namespace Brightyard::Utils
