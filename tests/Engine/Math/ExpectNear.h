#pragma once
// Component-wise closeness of two vectors, for the math tests.
#include <gtest/gtest.h>

#include "Engine/Math/Vectors.h"

namespace Engine::Math {

inline void ExpectNear(const Vector3& expected, const Vector3& actual,
                       const float tolerance = 1e-5f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

}  // namespace Engine::Math
