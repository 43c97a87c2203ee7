#pragma once
// A bezier path sampled into vertices, each with its point, tangent, normal and time, for
// queries along the path by distance or by time (0 at the start, 1 at the end, by length).
// Queries past either end stop there. A closed loop does not repeat its first vertex: its
// last stretch runs from the last vertex back to the first.
// Normals point to the path's right: cross(up, tangent) on a flat path, and on a 3D path a
// frame carried along without twisting from that start (a closed loop spreads the mismatch
// where it meets itself over its length). A rotation looks along the tangent with the normal
// as its up axis, so an object standing upright on the path is that rotation turned 90
// degrees about its forward axis.
// Everything is computed at construction; queries allocate nothing.
#include <cstddef>
#include <span>
#include <vector>

#include "Engine/Math/Vectors.h"
#include "Engine/Paths/BezierPath.h"
#include "Engine/Paths/PathSpace.h"

namespace Engine::Paths {

class VertexPath {
public:
    // Keeps a sampled path in memory bounds: the spacing widens when more would be needed.
    static constexpr size_t kMaxVertices = 100000;
    static constexpr float kMinSpacing = 0.001f;

    // Vertices at most `spacing` apart along each segment (at least one stretch per segment).
    // `up` is the path's up vector: the plane's normal for a flat path, the start of the
    // normals' frame for a 3D one.
    VertexPath(const BezierPath& bezier, float spacing, const Math::Vector3& up = Math::Up);
    // A path through the given points, tangents along the neighbouring stretches; at least one.
    VertexPath(std::span<const Math::Vector3> points, bool isClosedLoop,
               PathSpace space = PathSpace::XYZ, const Math::Vector3& up = Math::Up);

    size_t NumPoints() const { return _points.size(); }
    const Math::Vector3& GetPoint(size_t index) const { return _points[index]; }
    const Math::Vector3& GetTangent(size_t index) const { return _tangents[index]; }
    const Math::Vector3& GetNormal(size_t index) const { return _normals[index]; }
    float GetTime(size_t index) const { return _times[index]; }
    float Length() const { return _length; }
    bool IsClosedLoop() const { return _isClosedLoop; }
    PathSpace Space() const { return _space; }
    const Math::Vector3& Up() const { return _up; }

    Math::Vector3 GetPointAtDistance(float distance) const;
    Math::Vector3 GetPointAtTime(float time) const;
    // Unit tangent.
    Math::Vector3 GetDirectionAtDistance(float distance) const;
    Math::Vector3 GetDirectionAtTime(float time) const;
    Math::Vector3 GetNormalAtDistance(float distance) const;
    Math::Quaternion GetRotationAtDistance(float distance) const;
    Math::Quaternion GetRotationAtTime(float time) const;
    // The time of the path's point nearest `position`.
    float GetClosestTimeOnPath(const Math::Vector3& position) const;

private:
    // Where a distance falls: between vertices a and b, a fraction t of the way.
    struct Place {
        size_t a;
        size_t b;
        float t;
    };
    Place PlaceAtDistance(float distance) const;
    // The unit blend of two vertices' directions where the distance falls.
    Math::Vector3 Blend(const std::vector<Math::Vector3>& directions, float distance) const;
    size_t StretchCount() const;
    // Lengths, times and normals from the points and tangents.
    void Finish();
    void ComputeNormals();

    std::vector<Math::Vector3> _points;
    std::vector<Math::Vector3> _tangents;
    std::vector<Math::Vector3> _normals;
    std::vector<float> _times;
    std::vector<float> _distances;  // along the path to each vertex
    float _length = 0.0f;
    bool _isClosedLoop = false;
    PathSpace _space = PathSpace::XYZ;
    Math::Vector3 _up{0.0f, 1.0f, 0.0f};
};

}  // namespace Engine::Paths
