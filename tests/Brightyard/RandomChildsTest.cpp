/*
 * Checks that RandomChilds gives the direct children of its object random yaws and uniform scales
 * within the set ranges. The fixture builds a tilted parent with eight tilted children, one of
 * which has a child of its own. Each test sets a range, calls the method and reads the transforms
 * back at once, with no frame in between.
 */
#include "Brightyard/RandomChilds.h"

#include <gtest/gtest.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Random.h"
#include "Engine/Math/Rotations.h"

namespace Brightyard {
namespace {

using Engine::Math::Vector3;

class RandomChildsTest : public ::testing::Test {
protected:
    RandomChildsTest() {
        // The fixed seed repeats the same draws on each run; without it, eight yaws could by
        // chance lie too close together for the spread check.
        Engine::Math::Random::InitState(5);
        Engine::Core::Object& object = scene.CreateObject("Grove");
        object.GetTransform().SetEulerAngles({0.0f, 0.0f, 20.0f});  // a tilted parent
        grove = &object.AttachComponent<RandomChilds>();
        for (int i = 0; i < 8; ++i) {
            Engine::Core::Transform& tree =
                scene.CreateObject("Tree", &object.GetTransform()).GetTransform();
            tree.SetLocalEulerAngles({10.0f, 0.0f, 5.0f});
            trees.push_back(&tree);
        }
        grandchild = &scene.CreateObject("Leaf", trees[0]).GetTransform();
    }

    Engine::Core::Runtime runtime;
    // Taken from runtime, so it must stay declared after it: members are initialised in
    // declaration order.
    Engine::Core::Scene& scene = runtime.ActiveScene();
    RandomChilds* grove = nullptr;
    std::vector<Engine::Core::Transform*> trees;
    Engine::Core::Transform* grandchild = nullptr;
};

TEST_F(RandomChildsTest, EachChildGetsAWorldYawOnlyFromTheRange) {
    grove->randomRotationMin = 30.0f;
    grove->randomRotationMax = 120.0f;
    grove->RandomRotationChilds();
    // Both start at the far end, so the first tree replaces them.
    float lowest = 360.0f, highest = 0.0f;
    for (const Engine::Core::Transform* tree : trees) {
        const Vector3 euler = tree->EulerAngles();
        EXPECT_NEAR(tree->Up().y, 1.0f, 1e-5f);  // upright in the world despite the parent
        lowest = std::min(lowest, euler.y);
        highest = std::max(highest, euler.y);
    }
    EXPECT_GE(lowest, 30.0f - 1e-3f);
    EXPECT_LE(highest, 120.0f + 1e-3f);
    EXPECT_GT(highest - lowest, 20.0f);  // not one yaw for all
}

TEST_F(RandomChildsTest, ScalesAreUniformFromTheRangeAndOnlyDirectChildrenChange) {
    // Equal limits leave one possible result, which can be compared exactly.
    grove->randomScaleMin = 2.0f;
    grove->randomScaleMax = 2.0f;
    grove->RandomScaleChilds();
    for (const Engine::Core::Transform* tree : trees)
        EXPECT_EQ(tree->LocalScale(), Vector3(2.0f));
    EXPECT_EQ(grandchild->LocalScale(), Vector3(1.0f));

    grove->randomScaleMin = 0.5f;
    grove->randomScaleMax = 1.5f;
    grove->RandomScaleChilds();
    for (const Engine::Core::Transform* tree : trees) {
        const Vector3 s = tree->LocalScale();
        EXPECT_EQ(s.x, s.y);
        EXPECT_EQ(s.y, s.z);
        EXPECT_GE(s.x, 0.5f);
        EXPECT_LE(s.x, 1.5f);
    }
}

}  // namespace
}  // namespace Brightyard
