#pragma once
// Rotation helpers whose exact conventions the game relies on: Euler degrees applied Z, X, Y
// (q = Ry * Rx * Rz), and look rotations that turn +Z towards a direction.
#include "Engine/Math/Vectors.h"

namespace Engine::Math {

Quaternion Euler(const Vector3& degrees);
// Degrees in [0, 360), the inverse of Euler up to the usual gimbal ambiguity.
Vector3 EulerAngles(const Quaternion& rotation);
// Identity for a zero direction; when forward is parallel to up, the plain turn from +Z.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Up);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
// Shortest-arc rotation taking direction from onto direction to; identity for a zero vector.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

}  // namespace Engine::Math
