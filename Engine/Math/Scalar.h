#pragma once
// Scalar and vector helpers with the exact results game code relies on: lerps clamp their factor
// unless named Unclamped, MoveTowards and DampTowards never pass their target, angles are degrees.
// All functions are pure except DampTowards, which carries its velocity through the caller.
#include <limits>

#include "Engine/Math/Vectors.h"

namespace Engine::Math {

class Scalar {
public:
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value);

    static float Lerp(float a, float b, float t);  // t clamped to 0..1
    static float LerpUnclamped(float a, float b, float t);
    // Where value lies between a and b, clamped to 0..1; 0 when a == b.
    static float InverseLerp(float a, float b, float value);
    // Shortest way round, in degrees; t clamped to 0..1.
    static float LerpAngle(float a, float b, float t);

    // t wrapped into [0, length).
    static float Repeat(float t, float length);
    // t bounced between 0 and length.
    static float PingPong(float t, float length);
    // Signed shortest difference target - current, in (-180, 180].
    static float DeltaAngle(float current, float target);

    // Steps at most maxDelta towards target and never past it.
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);

    // Equal within a small relative tolerance (or a tiny absolute one near zero).
    static bool Approximately(float a, float b);
    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float value);

    // Critically damped approach of target over about smoothTime seconds. velocity is carried by
    // the caller between frames; the speed is limited to maxSpeed. The result never passes the
    // target: when a step would, it lands exactly on it with zero velocity. deltaTime <= 0 leaves
    // current and velocity unchanged.
    static float DampTowards(float current, float target, float& velocity, float smoothTime,
                             float deltaTime, float maxSpeed = Infinity);
    static Vector3 DampTowards(const Vector3& current, const Vector3& target, Vector3& velocity,
                               float smoothTime, float deltaTime, float maxSpeed = Infinity);

    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
    // Direction turns on the sphere, length changes linearly; t clamped to 0..1. A zero input
    // falls back to the linear lerp; opposite directions turn about an axis perpendicular to a.
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    // Steps at most maxDistanceDelta towards target and never past it.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target,
                               float maxDistanceDelta);
    // Same direction, length at most maxLength (a negative maximum counts as zero).
    static Vector3 ClampMagnitude(const Vector3& vector, float maxLength);
    static Vector2 ClampMagnitude(const Vector2& vector, float maxLength);
    // vector minus its part along planeNormal (which need not be unit); vector when the normal
    // is zero.
    static Vector3 ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal);
    // Unsigned angle in degrees, 0..180; 0 when either vector is zero.
    static float Angle(const Vector3& from, const Vector3& to);
    // Angle with the sign of the turn about axis: in the left-handed world, from +Z to +X about
    // +Y is +90.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

    // Rotation interpolation, shortest way; t clamped to 0..1. Lerp normalises the linear blend,
    // Slerp keeps a constant angular speed.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
};

}  // namespace Engine::Math
