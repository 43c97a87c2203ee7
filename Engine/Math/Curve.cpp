/*
 * Keeps keys sorted by time and evaluates a cubic between the two that surround the asked time.
 * AddKey inserts flat keys, SmoothTangents then shapes them from their neighbours, and Evaluate
 * reads the result. Adding a key leaves existing tangents alone, so smooth once the neighbours are
 * in place.
 */
#include "Engine/Math/Curve.h"

#include <algorithm>

namespace Engine::Math {

namespace {

float Slope(const Keyframe& from, const Keyframe& to) {
    // AddKey refuses equal times, which keeps this divisor from being zero.
    return (to.value - from.value) / (to.time - from.time);
}

}  // namespace

int Curve::AddKey(const float time, const float value) {
    const auto at = std::lower_bound(_keys.begin(), _keys.end(), time,
                                     [](const Keyframe& key, float t) { return key.time < t; });
    if (at != _keys.end() && at->time == time) return -1;
    // Inserting in the middle shifts the indices of later keys, so indices returned earlier may no
    // longer match.
    const auto inserted = _keys.insert(at, Keyframe{time, value, 0.0f, 0.0f});
    return static_cast<int>(inserted - _keys.begin());
}

void Curve::SmoothTangents(const size_t index, const float weight) {
    if (index >= _keys.size() || _keys.size() < 2) return;
    Keyframe& key = _keys[index];
    float tangent = 0.0f;
    if (index == 0) {
        tangent = Slope(key, _keys[1]);
    } else if (index + 1 == _keys.size()) {
        tangent = Slope(_keys[index - 1], key);
    } else {
        const float w = std::clamp(weight, -1.0f, 1.0f);
        // With weight 0.5 and slopes 2 and 4 the tangent is 0.75 * 2 + 0.25 * 4 = 2.5.
        tangent = (1.0f + w) * 0.5f * Slope(_keys[index - 1], key) +
                  (1.0f - w) * 0.5f * Slope(key, _keys[index + 1]);
    }
    key.inTangent = tangent;
    key.outTangent = tangent;
}

float Curve::Evaluate(const float time) const {
    if (_keys.empty()) return 0.0f;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // The end checks leave a time strictly between the first and last keys, so a key exists on
    // both sides.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    // Tangents are slopes per unit of time, so span scales them to the 0..1 range of s. Flat keys
    // (0, 0) and (2, 10) give 5 at time 1; an out tangent of 5 on the first adds 0.125 * 2 * 5 =
    // 1.25.
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * a.value + (s3 - 2.0f * s2 + s) * span * a.outTangent +
           (-2.0f * s3 + 3.0f * s2) * b.value + (s3 - s2) * span * b.inTangent;
}

}  // namespace Engine::Math
