/*
 * Samples a bezier curve, or takes ready points, into parallel arrays of points, tangents,
 * normals, times and distances, all indexed by vertex. Both constructors fill the points and
 * tangents and then call Finish(), which derives the lengths and times, mends missing tangents and
 * computes the normals last because they depend on those. Queries by time become queries by
 * distance; PlaceAtDistance() finds the two vertices around that distance, and the caller blends
 * their values. The closest-point search goes the other way, from a position to a time.
 */
#include "Engine/Paths/VertexPath.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <limits>

#include "Engine/Math/Rotations.h"

namespace Engine::Paths {

using Math::Vector3;

namespace {

// Chords per segment for measuring its length and spacing its vertices by arc length.
constexpr int kArcSamples = 32;
using ArcTable = std::array<float, kArcSamples + 1>;

// Compared with squared lengths, so vectors shorter than 1e-6 count as zero.
constexpr float kTinySquared = 1e-12f;

bool IsTiny(const Vector3& v) {
    return glm::dot(v, v) < kTinySquared;
}

// A unit vector along Math::Right has no cross product with it, so Math::Forward steps in; no
// vector is parallel to both.
Vector3 AnyPerpendicular(const Vector3& unit) {
    Vector3 axis = glm::cross(unit, Math::Right);
    if (IsTiny(axis)) axis = glm::cross(unit, Math::Forward);
    return glm::normalize(axis);
}

// Entry i holds the summed chord length from the segment's start to parameter i / 32. Entry 0 is 0
// and the last entry is the segment's whole length.
ArcTable MeasureSegment(const BezierPath& bezier, const int segment) {
    ArcTable table{};
    Vector3 previous = bezier.Evaluate(segment, 0.0f);
    for (int i = 1; i <= kArcSamples; ++i) {
        const Vector3 point =
            bezier.Evaluate(segment, static_cast<float>(i) / static_cast<float>(kArcSamples));
        table[i] = table[i - 1] + glm::length(point - previous);
        previous = point;
    }
    return table;
}

// The curve parameter at arc length `s` along the segment.
float ParameterAt(const ArcTable& table, const float s) {
    // Finds the last entry not above `s`, then interpolates towards the next one. As entry 0 is 0,
    // any `s` from 0 up has such an entry. For `s` halfway between entries 8 and 9 the result is
    // 8.5 / 32 = 0.2656.
    const auto above = std::upper_bound(table.begin(), table.end(), s);
    if (above == table.end()) return 1.0f;
    const int i = static_cast<int>(above - table.begin()) - 1;
    const float span = table[i + 1] - table[i];
    const float fraction = span > 0.0f ? (s - table[i]) / span : 0.0f;
    return (static_cast<float>(i) + fraction) / static_cast<float>(kArcSamples);
}

// Where a handle sits on its anchor the derivative vanishes; the curve's nearby chord still
// tells the way. Zero for a segment shrunk to a point (mended later from the neighbours).
Vector3 TangentAt(const BezierPath& bezier, const int segment, const float t) {
    const Vector3 derivative = bezier.Derivative(segment, t);
    if (!IsTiny(derivative)) return glm::normalize(derivative);
    constexpr float kStep = 1e-3f;
    // Clamping keeps both samples on the segment, so at its ends the chord reaches to one side
    // only: at t = 0 it runs from 0 to 0.001.
    const Vector3 chord = bezier.Evaluate(segment, std::min(t + kStep, 1.0f)) -
                          bezier.Evaluate(segment, std::max(t - kStep, 0.0f));
    return IsTiny(chord) ? Vector3(0.0f) : glm::normalize(chord);
}

// Double reflection: the frame that turns the least as it moves from one vertex to the next.
Vector3 CarryNormal(const Vector3& normal, const Vector3& from, const Vector3& fromTangent,
                    const Vector3& to, const Vector3& toTangent) {
    // The first reflection is across the plane halfway between the two points; it carries the
    // normal and the tangent over together.
    const Vector3 v1 = to - from;
    const float c1 = glm::dot(v1, v1);
    // Coincident points define no reflection plane, and dividing by c1 would blow up, so the
    // normal stays as it was.
    if (c1 < kTinySquared) return normal;
    const Vector3 reflectedNormal = normal - (2.0f / c1) * glm::dot(v1, normal) * v1;
    const Vector3 reflectedTangent = fromTangent - (2.0f / c1) * glm::dot(v1, fromTangent) * v1;
    // The second reflection takes the reflected tangent onto the real tangent at `to`, and the
    // normal goes with it. When the two already agree it is left out, since c2 would be close to
    // zero.
    const Vector3 v2 = toTangent - reflectedTangent;
    const float c2 = glm::dot(v2, v2);
    const Vector3 carried =
        c2 < kTinySquared ? reflectedNormal
                          : reflectedNormal - (2.0f / c2) * glm::dot(v2, reflectedNormal) * v2;
    // Removes whatever part still lies along the tangent, so rounding does not build up from
    // vertex to vertex.
    const Vector3 perpendicular = carried - glm::dot(carried, toTangent) * toTangent;
    return IsTiny(perpendicular) ? normal : glm::normalize(perpendicular);
}

}  // namespace

VertexPath::VertexPath(const BezierPath& bezier, float spacing, const Vector3& up)
    : _isClosedLoop(bezier.IsClosed()), _space(bezier.Space()), _up(up) {
    const int segments = bezier.NumSegments();
    // All segments are measured before any is sampled, because the spacing limit depends on the
    // total length.
    std::vector<ArcTable> tables;
    tables.reserve(segments);
    float total = 0.0f;
    for (int segment = 0; segment < segments; ++segment) {
        tables.push_back(MeasureSegment(bezier, segment));
        total += tables.back().back();
    }
    // Each segment adds at most length / spacing + 1 vertices.
    if (!(spacing >= kMinSpacing)) spacing = kMinSpacing;
    // Rounding up costs up to one extra vertex per segment, and an open path adds a last one; both
    // are set aside before the length is shared out. With 10 segments the budget is 100000 - 10 -
    // 1 = 99989, so a path 1000000 long gets a spacing of at least about 10.001.
    const float budget = static_cast<float>(kMaxVertices) - static_cast<float>(segments) - 1.0f;
    if (budget >= 1.0f) spacing = std::max(spacing, total / budget);

    for (int segment = 0; segment < segments; ++segment) {
        const ArcTable& table = tables[segment];
        const float length = table.back();
        // Rounding up keeps the gaps within the spacing: length 1 at spacing 0.3 gives 4 pieces of
        // 0.25. A segment of zero length still gets one vertex.
        const int pieces = std::max(1, static_cast<int>(std::ceil(length / spacing)));
        // The segment's end is left out because the next segment starts there; in a closed loop
        // the last segment ends on the first vertex.
        for (int piece = 0; piece < pieces; ++piece) {
            const float t =
                ParameterAt(table, length * static_cast<float>(piece) / static_cast<float>(pieces));
            _points.push_back(bezier.Evaluate(segment, t));
            _tangents.push_back(TangentAt(bezier, segment, t));
        }
    }
    // An open path has no following segment to supply its final point.
    if (!_isClosedLoop) {
        _points.push_back(bezier.Evaluate(segments - 1, 1.0f));
        _tangents.push_back(TangentAt(bezier, segments - 1, 1.0f));
    }
    Finish();
}

VertexPath::VertexPath(const std::span<const Vector3> points, const bool isClosedLoop,
                       const PathSpace space, const Vector3& up)
    : _points(points.begin(), points.end()), _isClosedLoop(isClosedLoop), _space(space), _up(up) {
    assert(!_points.empty());
    const size_t n = _points.size();
    _tangents.resize(n);
    for (size_t i = 0; i < n; ++i) {
        // Each tangent runs from the vertex before to the vertex after. The ends of an open path
        // stand in for their missing neighbour, and a closed loop wraps round.
        const Vector3& previous =
            i > 0 ? _points[i - 1] : (isClosedLoop ? _points[n - 1] : _points[i]);
        const Vector3& next = i + 1 < n ? _points[i + 1] : (isClosedLoop ? _points[0] : _points[i]);
        const Vector3 chord = next - previous;
        // Zero marks a vertex without a direction, to be filled in by Finish().
        _tangents[i] = IsTiny(chord) ? Vector3(0.0f) : glm::normalize(chord);
    }
    Finish();
}

void VertexPath::Finish() {
    const size_t n = _points.size();
    _up = IsTiny(_up) ? Math::Up : glm::normalize(_up);
    _distances.assign(n, 0.0f);
    for (size_t i = 1; i < n; ++i)
        _distances[i] = _distances[i - 1] + glm::length(_points[i] - _points[i - 1]);
    _length = _distances[n - 1];
    // The closing stretch counts towards the length but has no vertex at its end, so the last
    // vertex of a loop has a time below 1 when that stretch has any length.
    if (_isClosedLoop && n > 1) _length += glm::length(_points[0] - _points[n - 1]);
    _times.resize(n);
    for (size_t i = 0; i < n; ++i)
        _times[i] = _length > 0.0f ? _distances[i] / _length : 0.0f;
    if (!_isClosedLoop && _length > 0.0f) _times[n - 1] = 1.0f;

    // A vertex without a direction of its own (a segment shrunk to a point) borrows its
    // neighbour's; a path without any looks forward.
    for (size_t i = 1; i < n; ++i) {
        if (IsTiny(_tangents[i])) _tangents[i] = _tangents[i - 1];
    }
    // The forward pass cannot help vertices at the start that have no earlier direction, so this
    // one fills them from behind. The index is tested before it is decremented, which ends the
    // loop without wrapping below zero.
    for (size_t i = n - 1; i-- > 0;) {
        if (IsTiny(_tangents[i])) _tangents[i] = _tangents[i + 1];
    }
    // After both passes the first tangent is still zero only if every tangent is.
    if (IsTiny(_tangents[0])) std::fill(_tangents.begin(), _tangents.end(), Math::Forward);
    ComputeNormals();
}

void VertexPath::ComputeNormals() {
    const size_t n = _points.size();
    _normals.resize(n);
    const auto flatNormal = [this](const Vector3& tangent) {
        const Vector3 right = glm::cross(_up, tangent);
        // A tangent parallel to the up vector has no right-hand side, so any perpendicular is
        // taken.
        return IsTiny(right) ? AnyPerpendicular(tangent) : glm::normalize(right);
    };
    // In a plane each normal follows from its own tangent and the shared up vector, so nothing has
    // to be carried along.
    if (_space != PathSpace::XYZ) {
        for (size_t i = 0; i < n; ++i)
            _normals[i] = flatNormal(_tangents[i]);
        return;
    }
    // The up vector settles only this first normal of a 3D path; the others are carried on from
    // it, so the order of the loop matters.
    _normals[0] = flatNormal(_tangents[0]);
    for (size_t i = 1; i < n; ++i)
        _normals[i] = CarryNormal(_normals[i - 1], _points[i - 1], _tangents[i - 1], _points[i],
                                  _tangents[i]);
    if (!_isClosedLoop || n < 2) return;
    // Carried once round, the frame comes back turned; unwind that turn evenly by time.
    const Vector3 returned =
        CarryNormal(_normals[n - 1], _points[n - 1], _tangents[n - 1], _points[0], _tangents[0]);
    // The signed angle about the first tangent that turns the returned normal back onto the
    // starting one. If it is 90 degrees, the vertex at time 0.5 is turned by 45; vertex 0 stays as
    // it is.
    const float mismatch = std::atan2(glm::dot(glm::cross(_tangents[0], returned), _normals[0]),
                                      glm::dot(returned, _normals[0]));
    for (size_t i = 1; i < n; ++i)
        _normals[i] = glm::angleAxis(mismatch * _times[i], _tangents[i]) * _normals[i];
}

// Four vertices make four stretches in a loop and three in an open path; a single vertex makes
// none.
size_t VertexPath::StretchCount() const {
    const size_t n = _points.size();
    return _isClosedLoop && n > 1 ? n : n - 1;
}

VertexPath::Place VertexPath::PlaceAtDistance(float distance) const {
    const size_t n = _points.size();
    if (n == 1) return {0, 0, 0.0f};
    // The stop behaviour: distances past the ends clamp to them (NaN to the start).
    distance = distance > 0.0f ? std::min(distance, _length) : 0.0f;
    // The last vertex at or before the distance. The first distance is 0 and the query is not
    // negative, so the subtraction cannot go below zero.
    const size_t i =
        static_cast<size_t>(std::upper_bound(_distances.begin(), _distances.end(), distance) -
                            _distances.begin()) -
        1;
    size_t a = i;
    size_t b = i + 1;
    float end = 0.0f;
    // No vertex follows. A loop uses its closing stretch: on a square of side 1, distance 3.5 lies
    // between vertices 3 and 0 with t = 0.5. An open path is at its very end, so the last stretch
    // is used with t = 1.
    if (i + 1 >= n) {
        a = _isClosedLoop ? n - 1 : n - 2;
        b = _isClosedLoop ? 0 : n - 1;
        end = _isClosedLoop ? _length : _distances[n - 1];
    } else {
        end = _distances[b];
    }
    const float span = end - _distances[a];
    return {a, b, span > 0.0f ? std::clamp((distance - _distances[a]) / span, 0.0f, 1.0f) : 0.0f};
}

Vector3 VertexPath::GetPointAtDistance(const float distance) const {
    const Place place = PlaceAtDistance(distance);
    return glm::mix(_points[place.a], _points[place.b], place.t);
}

Vector3 VertexPath::GetPointAtTime(const float time) const {
    return GetPointAtDistance(time * _length);
}

Vector3 VertexPath::Blend(const std::vector<Vector3>& directions, const float distance) const {
    const Place place = PlaceAtDistance(distance);
    const Vector3 blend = glm::mix(directions[place.a], directions[place.b], place.t);
    // Opposite directions cancel out midway and cannot be normalised, so the earlier vertex's
    // direction is used.
    return IsTiny(blend) ? directions[place.a] : glm::normalize(blend);
}

Vector3 VertexPath::GetDirectionAtDistance(const float distance) const {
    return Blend(_tangents, distance);
}

Vector3 VertexPath::GetDirectionAtTime(const float time) const {
    return GetDirectionAtDistance(time * _length);
}

Vector3 VertexPath::GetNormalAtDistance(const float distance) const {
    return Blend(_normals, distance);
}

Math::Quaternion VertexPath::GetRotationAtDistance(const float distance) const {
    return Math::LookRotation(GetDirectionAtDistance(distance), GetNormalAtDistance(distance));
}

Math::Quaternion VertexPath::GetRotationAtTime(const float time) const {
    return GetRotationAtDistance(time * _length);
}

float VertexPath::GetClosestTimeOnPath(const Vector3& position) const {
    const size_t n = _points.size();
    // Without length there is no stretch to search, and the division at the end would be by zero.
    if (n == 1 || _length <= 0.0f) return 0.0f;
    float best = std::numeric_limits<float>::max();
    size_t bestStretch = 0;
    float bestFraction = 0.0f;
    const size_t stretches = StretchCount();
    for (size_t s = 0; s < stretches; ++s) {
        const Vector3& a = _points[s];
        // Projects the position onto the line through the stretch and clamps the result to its
        // ends. The vertex after the last is the first, which only a closed loop reaches.
        const Vector3 ab = _points[s + 1 < n ? s + 1 : 0] - a;
        const float squaredLength = glm::dot(ab, ab);
        const Vector3 toPosition = position - a;
        float fraction = 0.0f;
        if (squaredLength > 0.0f)
            fraction = std::clamp(glm::dot(toPosition, ab) / squaredLength, 0.0f, 1.0f);
        const Vector3 offset = toPosition - ab * fraction;
        const float squaredDistance = glm::dot(offset, offset);
        // The strict comparison lets the earliest stretch win a tie, so the first vertex of a loop
        // gives time 0.
        if (squaredDistance < best) {
            best = squaredDistance;
            bestStretch = s;
            bestFraction = fraction;
        }
    }
    // Turns the stretch and fraction into a share of the length. Halfway along the closing side of
    // a unit square this is (3 + 0.5) / 4 = 0.875.
    const float start = _distances[bestStretch];
    const float end = bestStretch + 1 < n ? _distances[bestStretch + 1] : _length;
    return (start + (end - start) * bestFraction) / _length;
}

}  // namespace Engine::Paths
