#include "Hollowpine/Scripts/Gameplay/SoftBodyVertex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Hollowpine::Scripts::Gameplay {
namespace {

using Engine::Math::Vector3;

TEST(SoftBodyVertexTest, AUnitPullFirstMovesThreeQuartersThenRingsDownOntoTheTarget) {
    SoftBodyVertex vertex(3, {0, 1, 0}, {0, 0, 0});
    const Vector3 target{1, 0, 0};
    vertex.Shake(target, 1.0f, 1.0f, 0.75f);
    EXPECT_EQ(vertex.Force, Vector3(1, 0, 0));
    EXPECT_EQ(vertex.Velocity, Vector3(0.75f, 0, 0));
    EXPECT_EQ(vertex.Position, Vector3(0.75f, 0, 0));
    EXPECT_EQ(vertex.ID, 3);
    EXPECT_EQ(vertex.Vertex, Vector3(0, 1, 0));

    // It overshoots and swings back, each swing smaller than the one before: the peaks of the
    // runs of one sign shrink.
    std::vector<float> peaks{1.0f};  // the first run starts a whole unit away
    float previous = vertex.Position.x - 1.0f;
    for (int step = 0; step < 200 && vertex.Position != target; ++step) {
        vertex.Shake(target, 1.0f, 1.0f, 0.75f);
        const float offset = vertex.Position.x - 1.0f;
        if ((offset > 0.0f) != (previous > 0.0f)) peaks.push_back(0.0f);
        peaks.back() = std::max(peaks.back(), std::abs(offset));
        previous = offset;
    }
    ASSERT_GE(peaks.size(), 3u);
    for (size_t i = 1; i + 1 < peaks.size(); ++i)
        EXPECT_LT(peaks[i], peaks[i - 1]) << i;
    EXPECT_EQ(vertex.Position, target);         // snapped exactly once at rest
    EXPECT_EQ(vertex.Velocity, Vector3(0.0f));  // and stopped, not creeping on at a denormal
    for (int step = 0; step < 500; ++step)
        vertex.Shake(target, 1.0f, 1.0f, 0.75f);
    EXPECT_EQ(vertex.Position, target);
    EXPECT_EQ(vertex.Velocity, Vector3(0.0f));
}

TEST(SoftBodyVertexTest, AMassOnItsTargetStaysThere) {
    SoftBodyVertex vertex(0, {0, 0, 0}, {2, 3, 4});
    for (int step = 0; step < 10; ++step)
        vertex.Shake({2, 3, 4}, 1.0f, 1.0f, 0.75f);
    EXPECT_EQ(vertex.Position, Vector3(2, 3, 4));
    EXPECT_EQ(vertex.Velocity, Vector3(0));
}

TEST(SoftBodyVertexTest, FullDampingKeepsTheSwingAlive) {
    SoftBodyVertex vertex(0, {0, 0, 0}, {0, 0, 0});
    float late = 0.0f;
    for (int step = 0; step < 400; ++step) {
        vertex.Shake({1, 0, 0}, 1.0f, 1.0f, 1.0f);
        if (step >= 380) late = std::max(late, std::abs(vertex.Position.x - 1.0f));
    }
    EXPECT_GT(late, 0.5f);
}

}  // namespace
}  // namespace Hollowpine::Scripts::Gameplay
