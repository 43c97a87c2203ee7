/*
 * Checks that a count label follows a target in the world by sitting where the rig's camera
 * projects it. The fixture builds the rig with a child camera, a target box and a label that
 * carries the count, and Seen works out the expected place on its own. Each test changes the
 * target or the wiring, steps a frame and compares positions. Gliding, a missing target, rig or
 * label, and toggling are covered too.
 */
#include "Hollowpine/Scripts/UI/Game/StackCount.h"

#include <gtest/gtest.h>

#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Engine/Math/ExpectNear.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/Text.h"
#include "Hollowpine/Scripts/Gameplay/Camera/CameraScript.h"

namespace Hollowpine::Scripts::UI::Game {
namespace {

using Engine::Math::ExpectNear;
using Engine::Math::Vector3;

constexpr float Step = 1.0f / 60.0f;

// A rig looking along +Z from the origin, a box ahead of it and a count label.
class StackCountTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Input is reached through static calls and is shared between tests, so each one starts
        // from a reset state and the same screen size.
        Engine::Input::Input::Reset();
        Engine::Input::Input::SetScreenSize(540, 960);
        Engine::Core::Scene& scene = runtime.ActiveScene();
        Engine::Core::Object& rig = scene.CreateObject("Rig");
        camera = &scene.CreateObject("Camera", &rig.GetTransform())
                      .AttachComponent<Engine::Rendering::Camera>();
        rig.AttachComponent<Gameplay::Camera::CameraScript>();
        box = &scene.CreateObject("Box").GetTransform();
        box->SetPosition({2, 1, 10});
        // On a screen canvas world positions are pixels; the label needs none to follow.
        Engine::Core::Object& label = scene.CreateObject("Count");
        text = &label.AttachComponent<Engine::UI::Text>();
        count = &label.AttachComponent<StackCount>();
        count->_valueText = text;
        count->targetOffset = {0, 1, 0};
        count->GetTransform().SetPosition({10, 20, 3});
    }
    // The box is raised by the same {0, 1, 0} as targetOffset and then projected. The z is 3, the
    // depth SetUp gave the label, and not the depth that the projection returns.
    Vector3 Seen() const {
        const Vector3 screen = camera->WorldToScreenPoint(box->Position() + Vector3{0, 1, 0});
        return {screen.x, screen.y, 3};
    }
    Engine::Core::Runtime runtime;
    Engine::Rendering::Camera* camera = nullptr;
    Engine::Core::Transform* box = nullptr;
    Engine::UI::Text* text = nullptr;
    StackCount* count = nullptr;
};

TEST_F(StackCountTest, SitsWhereTheRigCameraSeesTheTargetAndKeepsItsDepth) {
    runtime.Frame(Step);
    ExpectNear({10, 20, 3}, count->GetTransform().Position());  // no target yet
    count->SetTarget(box);
    runtime.Frame(Step);
    ExpectNear(Seen(), count->GetTransform().Position(), 1e-3f);
    // Moving the box after SetTarget shows that the projection is done again on a later frame and
    // not once when the target is set.
    box->SetPosition({-3, 0, 20});
    runtime.Frame(Step);
    ExpectNear(Seen(), count->GetTransform().Position(), 1e-3f);
}

TEST_F(StackCountTest, GlidesTowardThePointWhenSmooth) {
    count->isSmooth = true;
    count->smoothSpeed = 6.0f;
    count->SetTarget(box);
    const Vector3 start = count->GetTransform().Position();
    runtime.Frame(Step);
    // One step covers frame time times speed of the distance left: 1/60 times 6 is 0.1, so the
    // label goes a tenth of the way from its start to the point.
    ExpectNear(start + (Seen() - start) * (Step * 6.0f), count->GetTransform().Position(), 1e-3f);
}

TEST_F(StackCountTest, WithoutARigItStaysAndWithoutALabelTheCountIsIgnored) {
    count->SetCount(12);
    EXPECT_EQ(count->Count(), 12);
    EXPECT_EQ(text->GetText(), "12");
    count->_valueText = nullptr;
    count->SetCount(30);
    // With no label the new count is dropped whole: 30 is not stored and 12 remains. The level and
    // progress bars differ here, as they store their value without a label.
    EXPECT_EQ(count->Count(), 12);

    count->Toggle(false);
    EXPECT_FALSE(count->GetObject().ActiveSelf());
    count->Toggle(true);

    // The rig is reached as the camera's parent. A frame has to run before the target is set,
    // since until that frame ends the rig still exists and the label could follow its camera. Seen
    // must not be called after this, because it reads the camera.
    runtime.ActiveScene().Destroy(camera->GetTransform().Parent()->GetObject());
    runtime.Frame(Step);  // destroyed at the end of the frame
    count->SetTarget(box);
    runtime.Frame(Step);
    ExpectNear({10, 20, 3}, count->GetTransform().Position());
}

}  // namespace
}  // namespace Hollowpine::Scripts::UI::Game
