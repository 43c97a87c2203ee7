#pragma once
// The game's one random source: seedable (--seed), so headless runs repeat exactly.
#include <cstdint>

#include "Engine/Math/Vectors.h"

namespace Engine::Math {

class Random {
public:
    static void InitState(std::uint32_t seed);
    // A real in [min, max], both ends included.
    static float Range(float min, float max);
    // An integer in [min, max); min when the range is empty.
    static int Range(int min, int max);
    // A real in [0, 1].
    static float Value();
    // A point inside the unit sphere, uniformly.
    static Vector3 InsideUnitSphere();
    static Vector2 InsideUnitCircle();
    static Vector3 OnUnitSphere();
};

}  // namespace Engine::Math
