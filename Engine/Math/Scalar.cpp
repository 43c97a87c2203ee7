/*
 * Blends, wraps, limits and eases floats, vectors and rotations. Slerp and the plain lerps clamp
 * their factor and hand over to the unclamped forms, while the angle functions for floats reduce
 * to one signed difference built on Repeat. Both damping functions take the same spring step with
 * a shared decay factor. Nothing is kept here between calls: the spring's speed lives in the
 * caller's variable, which has to come back as it was left for the motion to stay smooth.
 */
#include "Engine/Math/Scalar.h"

#include <algorithm>
#include <cmath>

namespace Engine::Math {

namespace {

// Below this squared length a vector has no usable direction.
constexpr float kSqrEpsilon = 1e-12f;

// The exponential decay of a critically damped spring, by its cubic approximation.
float DampingFactor(const float omega, const float deltaTime) {
    // Stands in for exp(-x): x = 1 gives 1 / 2.715 = 0.368. For x >= 0 the divisor is at least 1,
    // so a long frame decays further towards 0 and never amplifies the motion.
    const float x = omega * deltaTime;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

// Expects a unit vector, since the threshold is an absolute one. The cross product with Up
// vanishes when the two are parallel, and such a vector cannot also be parallel to Right.
Vector3 AnyPerpendicular(const Vector3& unit) {
    Vector3 axis = glm::cross(unit, Up);
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(unit, Right);
    return glm::normalize(axis);
}

template <class V>
V ClampLength(const V& vector, const float maxLength) {
    const float limit = std::max(maxLength, 0.0f);
    const float squaredLength = glm::dot(vector, vector);
    // Comparing squares saves the root for vectors within the limit, and a zero vector leaves here
    // before the division. (3, 4) with limit 2 is scaled by 2 / 5 to (1.2, 1.6).
    if (squaredLength <= limit * limit) return vector;
    return vector * (limit / std::sqrt(squaredLength));
}

}  // namespace

// NaN fails both comparisons and comes back unchanged, so callers that can't accept it must test
// first.
float Scalar::Clamp(const float value, const float min, const float max) {
    return value < min ? min : (value > max ? max : value);
}

int Scalar::Clamp(const int value, const int min, const int max) {
    return value < min ? min : (value > max ? max : value);
}

float Scalar::Clamp01(const float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float Scalar::Lerp(const float a, const float b, const float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

float Scalar::LerpUnclamped(const float a, const float b, const float t) {
    // At t = 1 rounding can leave the result slightly off b.
    return a + (b - a) * t;
}

float Scalar::InverseLerp(const float a, const float b, const float value) {
    // Avoids 0 / 0. A descending range works: a = 10, b = 0, value = 7 gives -3 / -10 = 0.3.
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float Scalar::LerpAngle(const float a, const float b, const float t) {
    // The result is not wrapped: halfway from 350 to 10 is 350 + 20 * 0.5 = 360.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Scalar::Repeat(const float t, const float length) {
    if (length <= 0.0f) return 0.0f;
    // floor rounds down for negatives too, so -30 with length 360 becomes -30 + 360 = 330.
    const float wrapped = t - std::floor(t / length) * length;
    // Rounding can land on length itself for tiny negative t; keep the range half-open.
    return wrapped >= length ? 0.0f : std::max(wrapped, 0.0f);
}

float Scalar::PingPong(const float t, const float length) {
    // With length 3, t = 4 gives 3 - |4 - 3| = 2, already on the way back.
    return length - std::abs(Repeat(t, length * 2.0f) - length);
}

float Scalar::DeltaAngle(const float current, const float target) {
    // From 10 to 350 the wrapped difference is 340, which becomes -20. Exactly 180 stays positive.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Scalar::MoveTowards(const float current, const float target, const float maxDelta) {
    // A negative maxDelta fails this test and steps away from target.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Scalar::MoveTowardsAngle(const float current, const float target, const float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Returns target as given, but intermediate steps may leave 0..360: from 350 towards 10 by 5
    // gives 355, then 360.
    if (std::abs(delta) <= maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

bool Scalar::Approximately(const float a, const float b) {
    // Around 1000 the tolerance is 0.001. The absolute floor is what makes two zeros equal,
    // because the comparison is strict.
    const float tolerance = std::max(1e-6f * std::max(std::abs(a), std::abs(b)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    return std::abs(b - a) < tolerance;
}

float Scalar::Sign(const float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

float Scalar::DampTowards(const float current, const float originalTarget, float& velocity,
                          float smoothTime, const float deltaTime, const float maxSpeed) {
    // Written so that a NaN step returns here as well.
    if (!(deltaTime > 0.0f)) return current;
    // Keeps the division for omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float damping = DampingFactor(omega, deltaTime);
    // The speed limit moves the target closer; the overshoot test still uses the real one.
    const float maxChange = maxSpeed * smoothTime;
    // With maxSpeed 10 and smoothTime 0.5 the offset is held to 5: from 0 towards 100 the spring
    // aims at 5 for this step.
    const float change = Clamp(current - originalTarget, -maxChange, maxChange);
    const float target = current - change;
    // temp needs the old velocity, so it must be computed before the next line overwrites it; the
    // position below uses it too.
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * damping;
    float output = target + (change + temp) * damping;
    // Reaching the target counts as passing it: a step from exactly on the target with speed
    // left would otherwise carry it past.
    const float before = originalTarget - current;
    const float after = originalTarget - output;
    if (before == 0.0f || after == 0.0f || (before > 0.0f) != (after > 0.0f)) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

Vector3 Scalar::DampTowards(const Vector3& current, const Vector3& originalTarget,
                            Vector3& velocity, float smoothTime, const float deltaTime,
                            const float maxSpeed) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float damping = DampingFactor(omega, deltaTime);
    // The speed limit moves the target closer; the overshoot test still uses the real one.
    const Vector3 change = ClampMagnitude(current - originalTarget, maxSpeed * smoothTime);
    // The offset was shortened as a whole, not per axis, so the pull still points straight at the
    // real target.
    const Vector3 target = current - change;
    const Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * damping;
    Vector3 output = target + (change + temp) * damping;
    const Vector3 before = originalTarget - current;
    // Measured from the target to the output, the reverse of the float version, so a positive dot
    // product means the step went beyond the target.
    const Vector3 after = output - originalTarget;
    if (glm::dot(before, after) > 0.0f || before == Vector3(0.0f) || after == Vector3(0.0f)) {
        output = originalTarget;
        velocity = Vector3(0.0f);
    }
    return output;
}

Vector3 Scalar::Lerp(const Vector3& a, const Vector3& b, const float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

Vector3 Scalar::LerpUnclamped(const Vector3& a, const Vector3& b, const float t) {
    return a + (b - a) * t;
}

Vector3 Scalar::Slerp(const Vector3& a, const Vector3& b, const float t) {
    // Returning the inputs themselves keeps both ends free of rounding.
    if (t <= 0.0f) return a;
    if (t >= 1.0f) return b;
    return SlerpUnclamped(a, b, t);
}

Vector3 Scalar::SlerpUnclamped(const Vector3& a, const Vector3& b, const float t) {
    const float lengthA = glm::length(a);
    const float lengthB = glm::length(b);
    if (lengthA * lengthA < kSqrEpsilon || lengthB * lengthB < kSqrEpsilon)
        return LerpUnclamped(a, b, t);
    const Vector3 unitA = a / lengthA;
    const Vector3 unitB = b / lengthB;
    const float length = LerpUnclamped(lengthA, lengthB, t);
    // Rounding can push the dot product of unit vectors just past 1, where acos gives NaN.
    const float cosine = Clamp(glm::dot(unitA, unitB), -1.0f, 1.0f);
    Vector3 direction;
    // Nearly parallel directions make sin(theta) almost zero, so the division below would be
    // unreliable; a normalised lerp is practically the same here.
    if (cosine > 1.0f - 1e-6f) {
        direction = glm::normalize(LerpUnclamped(unitA, unitB, t));
    } else if (cosine < -1.0f + 1e-6f) {
        // No plane is defined by opposite directions; turn about any perpendicular axis.
        direction = glm::angleAxis(PI * t, AnyPerpendicular(unitA)) * unitA;
    } else {
        // At 90 degrees and t = 0.5 both weights are sin 45 / sin 90 = 0.707, which keeps the
        // direction at unit length.
        const float theta = std::acos(cosine);
        direction =
            (std::sin((1.0f - t) * theta) * unitA + std::sin(t * theta) * unitB) / std::sin(theta);
    }
    return direction * length;
}

Vector3 Scalar::MoveTowards(const Vector3& current, const Vector3& target,
                            const float maxDistanceDelta) {
    const Vector3 difference = target - current;
    const float squaredDistance = glm::dot(difference, difference);
    // Squaring loses the sign, so it is checked first: otherwise -5 would snap to a target within
    // 5 instead of stepping away.
    if (squaredDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && squaredDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + difference / std::sqrt(squaredDistance) * maxDistanceDelta;
}

Vector3 Scalar::ClampMagnitude(const Vector3& vector, const float maxLength) {
    return ClampLength(vector, maxLength);
}

Vector2 Scalar::ClampMagnitude(const Vector2& vector, const float maxLength) {
    return ClampLength(vector, maxLength);
}

Vector3 Scalar::ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) {
    const float squaredLength = glm::dot(planeNormal, planeNormal);
    if (squaredLength < kSqrEpsilon) return vector;
    // Dividing by the squared length replaces normalising: (1, 2, 3) with normal (0, 2, 0) loses 4
    // / 4 of the normal and gives (1, 0, 3).
    return vector - planeNormal * (glm::dot(vector, planeNormal) / squaredLength);
}

float Scalar::Angle(const Vector3& from, const Vector3& to) {
    if (glm::dot(from, from) < kSqrEpsilon || glm::dot(to, to) < kSqrEpsilon) return 0.0f;
    // atan2 of sine and cosine stays accurate for tiny and near-straight angles, unlike acos.
    const float sine = glm::length(glm::cross(from, to));
    // Both arguments carry the same factor, the product of the two lengths, so the inputs need no
    // normalising.
    return std::atan2(sine, glm::dot(from, to)) * Rad2Deg;
}

float Scalar::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // Sign(0) is 1, so a turn with no part about axis, such as between exact opposites, comes out
    // positive.
    return Angle(from, to) * Sign(glm::dot(axis, glm::cross(from, to)));
}

Quaternion Scalar::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Clamp01(t);
    // Without the flip, opposite-signed quaternions would blend the long way round and could
    // cancel to zero midway.
    const Quaternion near = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(a * (1.0f - t) + near * t);
}

Quaternion Scalar::Slerp(const Quaternion& a, const Quaternion& b, const float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

Quaternion Scalar::SlerpUnclamped(const Quaternion& a, const Quaternion& b, const float t) {
    // q and -q are the same rotation; flipping b makes the blend take the short way.
    const float rawCosine = glm::dot(a, b);
    const Quaternion near = rawCosine < 0.0f ? -b : b;
    const float cosine = std::abs(rawCosine);
    // Near-equal rotations would divide by a tiny sine. The quaternion angle is half the turn, so
    // 0.9995 means about 3.6 degrees of rotation.
    if (cosine > 0.9995f) return glm::normalize(a * (1.0f - t) + near * t);
    const float theta = std::acos(std::min(cosine, 1.0f));
    const float sine = std::sin(theta);
    return glm::normalize(a * (std::sin((1.0f - t) * theta) / sine) +
                          near * (std::sin(t * theta) / sine));
}

}  // namespace Engine::Math
