#pragma once
// A chain of cubic bezier segments. Control points run anchor, handle, handle, anchor, ...:
// 3k + 1 of them make an open path of k segments, 3k a closed one whose last two handles lead
// back to the first anchor. A flat path (XY or XZ) keeps every point in its plane.
#include <array>
#include <span>
#include <vector>

#include "Engine/Math/Vectors.h"
#include "Engine/Paths/PathSpace.h"

namespace Engine::Paths {

class BezierPath {
public:
    // Whether `count` control points make a path: at least one segment, two when closed.
    static bool IsValidControlPointCount(size_t count, bool isClosed);

    // `controlPoints` must have a valid count (asserted).
    BezierPath(std::vector<Math::Vector3> controlPoints, bool isClosed,
               PathSpace space = PathSpace::XYZ);
    // A smooth path through the anchors: each anchor's handles lie on the line from its
    // previous to its next anchor, a third of the way to each. Needs two anchors, three closed.
    static BezierPath ThroughAnchors(std::span<const Math::Vector3> anchors, bool isClosed,
                                     PathSpace space = PathSpace::XYZ);

    // The same curve carried by an affine transform (bezier curves map onto each other exactly).
    BezierPath Transformed(const Math::Matrix4& matrix) const;

    const std::vector<Math::Vector3>& ControlPoints() const { return _points; }
    bool IsClosed() const { return _isClosed; }
    PathSpace Space() const { return _space; }
    int NumSegments() const;
    // The four control points of a segment, 0 <= segment < NumSegments().
    std::array<Math::Vector3, 4> SegmentPoints(int segment) const;
    // On a segment at t in 0..1, and the derivative there.
    Math::Vector3 Evaluate(int segment, float t) const;
    Math::Vector3 Derivative(int segment, float t) const;

private:
    std::vector<Math::Vector3> _points;
    bool _isClosed;
    PathSpace _space;
};

}  // namespace Engine::Paths
