/*
 * Checks the shared random generator for repeatability, range limits and even spread. Each test
 * seeds it first through InitState, because the state is global: the fixed seed makes the
 * statistical limits give the same verdict on every run, whatever was drawn before.
 */
#include "Engine/Math/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace Engine::Math {
namespace {

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    const auto draw = [](const std::uint32_t seed) {
        Random::InitState(seed);
        std::vector<float> values;
        for (int i = 0; i < 50; ++i) {
            // Mixing three kinds of draw shows that they all depend on the seed; one with a source
            // of its own would break the equality.
            values.push_back(Random::Range(-5.0f, 5.0f));
            values.push_back(static_cast<float>(Random::Range(0, 1000)));
            values.push_back(Random::InsideUnitSphere().x);
        }
        return values;
    };
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
}

TEST(RandomTest, IntegerRangeExcludesItsMaximum) {
    Random::InitState(1);
    std::array<int, 3> seen{};
    for (int i = 0; i < 3000; ++i) {
        const int value = Random::Range(0, 3);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 3);
        ++seen[value];
    }
    // About 1000 hits per value are expected from 3000 draws, so 800 leaves wide room for chance.
    for (const int count : seen)
        EXPECT_GT(count, 800);
    for (int i = 0; i < 100; ++i) {
        const int value = Random::Range(-3, -1);
        EXPECT_TRUE(value == -3 || value == -2);
        EXPECT_EQ(4, Random::Range(4, 5));
    }
    // An empty or reversed integer range gives its first argument. The float version below instead
    // accepts its ends in either order.
    EXPECT_EQ(5, Random::Range(5, 5));
    EXPECT_EQ(5, Random::Range(5, 2));
}

TEST(RandomTest, FloatRangeStaysWithinBothEnds) {
    Random::InitState(2);
    struct Case {
        float min, max;
    };
    for (const Case& c : std::vector<Case>{
             {0.1f, 0.7f}, {-1.0f, 1.0f}, {3.0f, 3.0f}, {1e6f, 1e6f + 1.0f}, {0.9f, 0.3f}}) {
        const float low = std::min(c.min, c.max);
        const float high = std::max(c.min, c.max);
        // Both start at the opposite end, so the first draw replaces them.
        float smallest = high;
        float largest = low;
        for (int i = 0; i < 20000; ++i) {
            const float value = Random::Range(c.min, c.max);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
            smallest = std::min(smallest, value);
            largest = std::max(largest, value);
        }
        // Near 1e6 floats are 0.0625 apart, so this 1% margin rounds away and the end itself must
        // be drawn.
        EXPECT_LE(smallest, low + (high - low) * 0.01f);
        EXPECT_GE(largest, high - (high - low) * 0.01f);
    }
    EXPECT_EQ(3.0f, Random::Range(3.0f, 3.0f));
}

TEST(RandomTest, PointsInsideAndOnTheUnitSphere) {
    Random::InitState(3);
    Vector3 sum(0.0f);
    for (int i = 0; i < 2000; ++i) {
        const Vector3 p = Random::InsideUnitSphere();
        ASSERT_LE(glm::length(p), 1.0f + 1e-6f);
        sum += p;
        EXPECT_NEAR(1.0f, glm::length(Random::OnUnitSphere()), 1e-5f);
        EXPECT_LE(glm::length(Random::InsideUnitCircle()), 1.0f + 1e-6f);
    }
    // Uniform, so centred on the origin.
    EXPECT_LT(glm::length(sum / 2000.0f), 0.05f);
}

}  // namespace
}  // namespace Engine::Math
