#pragma once
// A one-dimensional curve through keys (time, value): between two neighbouring keys a cubic
// Hermite piece shaped by the first key's out tangent and the second's in tangent; before the
// first key and after the last it holds the end values. Keys stay sorted by time, one per time.
// Clearing keeps the storage, so a curve rebuilt each frame allocates nothing once warm.
#include <cstddef>
#include <vector>

namespace Engine::Math {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key
    float outTangent = 0.0f;  // slope leaving it
};

class Curve {
public:
    // Inserts a key with flat tangents at its place in time; its index, or -1 (and no change)
    // when a key already sits at that time.
    int AddKey(float time, float value);
    void Clear() { _keys.clear(); }
    void Reserve(size_t keys) { _keys.reserve(keys); }
    size_t Length() const { return _keys.size(); }
    const Keyframe& operator[](size_t index) const { return _keys[index]; }

    // Gives key `index` one tangent on both sides from its neighbours' slopes: at an inner key
    // (1 + weight) / 2 of the slope from the key before plus (1 - weight) / 2 of the slope to
    // the key after (weight 0: their mean, which for evenly spaced keys is the Catmull-Rom
    // tangent); at an end key the slope of its one neighbour. Weight is clamped to -1..1; an
    // index out of range is ignored.
    void SmoothTangents(size_t index, float weight);

    // 0 for an empty curve.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> _keys;
};

}  // namespace Engine::Math
