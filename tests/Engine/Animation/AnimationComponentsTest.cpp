/*
 * Loads a player with three animation components from scene text, then runs frames to show that
 * the values and object paths in the text reach the components and move the model.
 */
#include <gtest/gtest.h>

#include "Engine/Animation/AnimationService.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/CarryPose.h"
#include "Engine/Animation/WalkBob.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Data/SceneFiles.h"

using namespace Engine::Animation;

namespace {

TEST(AnimationComponentsTest, SceneFilesBuildAnimationsWithTheirReferences) {
    Engine::Core::Runtime runtime;
    runtime.AddService(std::make_unique<AnimationService>());
    std::string error;
    // The components refer to Player/Body and its arms before the text declares them, so these
    // references can be bound only once the children exist.
    ASSERT_TRUE(Engine::Data::SceneFiles::LoadText(R"({"objects": [
        {"name": "Player", "components": [
            {"type": "Engine::Animation::Animator", "fields": {"speed": 2}},
            {"type": "Engine::Animation::WalkBob", "fields": {"bobHeight": 0.2, "model": "Player/Body"}},
            {"type": "Engine::Animation::CarryPose", "fields": {"leftArm": "Player/Body/Left", "rightArm": "Player/Body/Right"}}],
         "children": [{"name": "Body", "children": [{"name": "Left"}, {"name": "Right"}]}]}
    ]})",
                                                   "animation scene", runtime.ActiveScene(),
                                                   &error))
        << error;
    auto& player = *runtime.ActiveScene().Find("Player");
    auto* animator = player.FindComponent<Animator>();
    EXPECT_FLOAT_EQ(animator->speed, 2.0f);
    const auto* pose = player.FindComponent<CarryPose>();
    ASSERT_TRUE(pose->rightArm);
    EXPECT_EQ(pose->rightArm->Name(), "Right");
    // This is the animator's "Speed" parameter, separate from its speed field, which the file set
    // to 2.
    animator->SetFloat("Speed", 3.0f);
    float highest = 0.0f;
    // The bob's height varies over the half second, so the highest point is kept; it must come
    // near the file's bobHeight of 0.2 without passing it.
    for (int i = 0; i < 30; ++i) {
        runtime.Frame(1.0f / 60.0f);
        highest = std::max(highest, player.GetTransform().Find("Body")->LocalPosition().y);
    }
    EXPECT_GT(highest, 0.1f);  // the model named in the file bobs
    EXPECT_LE(highest, 0.2f + 1e-6f);
}

}  // namespace
