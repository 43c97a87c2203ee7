/*
 * Draws every number from one Mersenne Twister shared by the whole program, so results depend on
 * the seed and on the order of all calls. The shape functions build on the float Range, which
 * builds on Value.
 */
#include "Engine/Math/Random.h"

#include <algorithm>
#include <random>

namespace Engine::Math {

namespace {

std::mt19937& Engine() {
    static std::mt19937 engine{12345u};
    return engine;
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
    Engine().seed(seed);
}

float Random::Value() {
    // 24 bits keep every value exactly representable, 0 and 1 included.
    constexpr std::uint32_t kSteps = (1u << 24) - 1u;
    // The remainder runs from 0 to kSteps, so dividing by kSteps reaches 1 exactly.
    return static_cast<float>(Engine()() % (kSteps + 1u)) / static_cast<float>(kSteps);
}

float Random::Range(float min, float max) {
    // min + (max - min) * 1 can round past max; clamping keeps both ends inclusive and no further.
    const float value = min + (max - min) * Value();
    // Ordering the bounds lets min exceed max, which std::clamp does not allow.
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // This distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> distribution(min, max - 1);
    return distribution(Engine());
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        // Rejecting points of the cube outside the sphere keeps the density even.
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        const Vector3 p = InsideUnitSphere();
        const float length = glm::length(p);
        // Redraws points too near the centre to divide by their length.
        if (length > 1e-4f) return p / length;
    }
}

}  // namespace Engine::Math
