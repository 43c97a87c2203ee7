/*
 * Builds, moves and evaluates chains of cubic bezier segments kept in one array, where
 * neighbouring segments share an anchor. ThroughAnchors computes the handles and hands the full
 * array to the constructor, which checks its count and flattens it; Transformed works on a copy
 * and skips both steps. Evaluate and Derivative read their segment through SegmentPoints, whose
 * index wrap joins a closed path's end to its start.
 */
#include "Engine/Paths/BezierPath.h"

#include <cassert>

namespace Engine::Paths {

using Math::Vector3;

namespace {

Vector3 Flattened(Vector3 point, const PathSpace space) {
    if (space == PathSpace::XY) point.z = 0.0f;
    if (space == PathSpace::XZ) point.y = 0.0f;
    return point;
}

// Coincident points have no direction; zero puts the handles on the anchor itself instead of
// dividing by zero.
Vector3 DirectionOrZero(const Vector3& v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : Vector3(0.0f);
}

}  // namespace

bool BezierPath::IsValidControlPointCount(const size_t count, const bool isClosed) {
    // Open: 4 points make one segment, 7 make two. Closed: 6 make two; 3 would be a single segment
    // from an anchor to itself.
    return isClosed ? count >= 6 && count % 3 == 0 : count >= 4 && count % 3 == 1;
}

BezierPath::BezierPath(std::vector<Vector3> controlPoints, const bool isClosed,
                       const PathSpace space)
    : _points(std::move(controlPoints)), _isClosed(isClosed), _space(space) {
    assert(IsValidControlPointCount(_points.size(), isClosed));
    for (Vector3& point : _points)
        point = Flattened(point, space);
}

BezierPath BezierPath::ThroughAnchors(const std::span<const Vector3> anchors, const bool isClosed,
                                      const PathSpace space) {
    const size_t n = anchors.size();
    assert(n >= (isClosed ? 3u : 2u));
    std::vector<Vector3> points(isClosed ? 3 * n : 3 * (n - 1) + 1);
    const size_t count = points.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector3& anchor = anchors[i];
        points[3 * i] = anchor;
        const bool hasPrevious = isClosed || i > 0;
        const bool hasNext = isClosed || i + 1 < n;
        const Vector3& previous = anchors[(i + n - 1) % n];
        const Vector3& next = anchors[(i + 1) % n];
        // An inner anchor's handles share one line, so the curve runs smoothly through it.
        const Vector3 direction = hasPrevious && hasNext ? DirectionOrZero(next - previous)
                                  : hasNext              ? DirectionOrZero(next - anchor)
                                                         : DirectionOrZero(anchor - previous);
        if (hasNext) points[3 * i + 1] = anchor + direction * (glm::length(next - anchor) / 3.0f);
        // The wrap matters for anchor 0 of a loop: with 3 anchors, (0 + 9 - 1) % 9 = 8, the last
        // handle.
        if (hasPrevious)
            points[(3 * i + count - 1) % count] =
                anchor - direction * (glm::length(anchor - previous) / 3.0f);
    }
    // An open end aims halfway to its neighbour's handle: the curve leaves the end the way it
    // is going to bend rather than straight at the next anchor.
    if (!isClosed && n > 2) {
        // Reads inner handles, so it must follow the loop. With two anchors the handles already
        // lie on the straight line between them.
        points[1] = anchors[0] + (points[2] - anchors[0]) * 0.5f;
        points[count - 2] = anchors[n - 1] + (points[count - 3] - anchors[n - 1]) * 0.5f;
    }
    return BezierPath(std::move(points), isClosed, space);
}

BezierPath BezierPath::Transformed(const Math::Matrix4& matrix) const {
    BezierPath moved = *this;
    // Points are not flattened again: a tilting matrix carries a flat path out of its plane, while
    // Space() stays the same.
    for (Vector3& point : moved._points)
        point = Vector3(matrix * Math::Vector4(point, 1.0f));
    return moved;
}

int BezierPath::NumSegments() const {
    return static_cast<int>(_points.size() / 3);
}

std::array<Vector3, 4> BezierPath::SegmentPoints(const int segment) const {
    const size_t first = 3 * static_cast<size_t>(segment);
    const size_t count = _points.size();
    // In a closed path of 6 points, segment 1 is made of points 3, 4, 5 and 0.
    return {_points[first], _points[first + 1], _points[first + 2], _points[(first + 3) % count]};
}

Vector3 BezierPath::Evaluate(const int segment, const float t) const {
    const auto [p0, p1, p2, p3] = SegmentPoints(segment);
    const float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

Vector3 BezierPath::Derivative(const int segment, const float t) const {
    const auto [p0, p1, p2, p3] = SegmentPoints(segment);
    const float u = 1.0f - t;
    // Not a unit vector: at t = 0 it is 3 * (p1 - p0), which is zero when the handle sits on its
    // anchor.
    return 3.0f * u * u * (p1 - p0) + 6.0f * u * t * (p2 - p1) + 3.0f * t * t * (p3 - p2);
}

}  // namespace Engine::Paths
