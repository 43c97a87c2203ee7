#include "Engine/Math/Rotations.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

namespace Engine::Math {

namespace {

float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod of a tiny negative gives 360 after the add; keep the range half-open.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quaternion Euler(const Vector3& degrees) {
    const Vector3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, Up) * glm::angleAxis(r.x, Right) * glm::angleAxis(r.z, Forward);
}

Vector3 EulerAngles(const Quaternion& rotation) {
    // For M = Ry * Rx * Rz: M(1,2) = -sin x, M(0,2) = sin y cos x, M(2,2) = cos y cos x,
    // M(1,0) = cos x sin z, M(1,1) = cos x cos z (row, column). glm indexes [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float sinX = -m[2][1];
    const float cosX = std::hypot(m[2][0], m[2][2]);
    // atan2 keeps x accurate near +-90 degrees, where asin loses half its digits.
    const float x = std::atan2(sinX, cosX);
    float y;
    float z;
    if (cosX > 3e-4f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: y and z turn about the same axis; fold the whole turn into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) return Identity;
    const Vector3 z = forward / length;
    Vector3 x = glm::cross(up, z);
    // Looking straight along up leaves roll undefined; the plain turn from +Z (a pitch when up
    // is +Y) is the least surprising choice.
    if (glm::length(x) < 1e-6f) return FromToRotation(Forward, z);
    x = glm::normalize(x);
    const Vector3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    if (glm::length(from) < 1e-6f || glm::length(to) < 1e-6f) return Identity;
    return glm::rotation(glm::normalize(from), glm::normalize(to));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle <= 0.0f) return to;
    const float t = std::min(1.0f, maxDegreesDelta / angle);
    return glm::slerp(from, to, t);
}

}  // namespace Engine::Math
