/*
 * Drives a free-roaming controller with synthetic pointer frames and checks how a drag becomes a
 * heading and a walk. The heading formula is tested on its own as a static function. The fixture
 * then puts a navigation agent and a hook-counting controller on one character, feeds presses,
 * moves and releases one physics step at a time, and reads back the yaw, the agent's velocity and
 * the hook counts. The last tests end a drag from code, by switching off control or disabling the
 * component.
 */
#include "Hollowpine/Scripts/Gameplay/Controls/FreeroamMovement.h"

#include <gtest/gtest.h>

#include "Engine/Math/ExpectNear.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Navigation/NavigationAgent.h"
#include "Hollowpine/Scripts/Gameplay/Controls/ControlsFixture.h"

namespace Hollowpine::Scripts::Gameplay::Controls {
namespace {

using Engine::Math::ExpectNear;
using Engine::Math::Vector2;
using Engine::Math::Vector3;

using Freeroam = Testing::Counted<FreeroamMovement>;

// The expected heading is minus the sum of the drag's angle and the offset. With drag {0, 40} and
// offset -90 the angle is 90, so the heading is -(90 - 90) = 0.
TEST(FreeroamHeadingTest, TheDragsAngleCounterClockwiseFromScreenRightIsNegated) {
    struct Case {
        Vector2 drag;
        float offsetRotation;
        float heading;
    };
    const Case cases[] = {
        {{40, 0}, 0, 0},      // right
        {{0, 40}, 0, -90},    // up
        {{-40, 0}, 0, -180},  // left
        {{0, -40}, 0, 90},    // down
        {{30, 30}, 0, -45},   // up and right
        {{40, 0}, 30, -30},   // the offset turns every heading
        {{0, 40}, -90, 0},    // a camera looking along +z: screen up walks forward
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.drag.x << ", " << c.drag.y << " + " << c.offsetRotation);
        EXPECT_NEAR(FreeroamMovement::HeadingOf(c.drag, c.offsetRotation), c.heading, 1e-4f);
    }
}

class FreeroamMovementTest : public Testing::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        character = &scene.CreateObject("Character");
        Engine::Core::Scene::Batch batch(scene);
        agent = &character->AttachComponent<Engine::Navigation::NavigationAgent>();
        agent->speed = 2.0f;
        freeroam = &character->AttachComponent<Freeroam>();
    }
    float Yaw() const { return Engine::Math::EulerAngles(character->GetTransform().Rotation()).y; }

    Engine::Core::Object* character = nullptr;
    Engine::Navigation::NavigationAgent* agent = nullptr;
    Freeroam* freeroam = nullptr;
};

TEST_F(FreeroamMovementTest, DraggingTurnsTheCharacterAndWalksItForward) {
    Press({200, 200});
    MoveTo({260, 200});  // right: heading 0, forward is +z
    EXPECT_NEAR(Yaw(), 0.0f, 1e-3f);
    ExpectNear({0, 0, 2}, agent->Velocity());
    // The drag is measured from the press point, not from the last position: {200, 300} minus
    // {200, 200} is straight up, while the step from {260, 200} would lean left. The yaw of -90 is
    // read back as 270.
    MoveTo({200, 300});  // up from the start: heading -90, forward is -x
    EXPECT_NEAR(Yaw(), 270.0f, 1e-3f);
    ExpectNear({-2, 0, 0}, agent->Velocity());
    Steps(1);  // a finger held still keeps its heading
    ExpectNear({-2, 0, 0}, agent->Velocity());
    EXPECT_EQ(freeroam->firstMoves, 1);
    // Two pointer moves and one still frame make three, so a held drag counts a move per frame
    // even without new input.
    EXPECT_EQ(freeroam->moves, 3);

    Release();
    ExpectNear({0, 0, 0}, agent->Velocity());
    EXPECT_EQ(freeroam->stops, 1);
}

TEST_F(FreeroamMovementTest, AFingerThatHasNotMovedLeavesTheCharacterStanding) {
    character->GetTransform().SetRotation(Engine::Math::Euler({0, 120, 0}));
    Press({200, 200});
    Steps(3);
    EXPECT_NEAR(Yaw(), 120.0f, 1e-3f);
    ExpectNear({0, 0, 0}, agent->Velocity());
    EXPECT_EQ(freeroam->moves, 0);
}

TEST_F(FreeroamMovementTest, SwitchingControlOffMidDragStopsTheWalkOnce) {
    Press({200, 200});
    MoveTo({260, 200});
    freeroam->SetIsControlEnabled(false);
    // No frame runs between the switch and this check, so the walk has to end inside the setter.
    ExpectNear({0, 0, 0}, agent->Velocity());
    EXPECT_EQ(freeroam->stops, 1);
    MoveTo({300, 300});
    Release();
    EXPECT_EQ(freeroam->moves, 1);
    EXPECT_EQ(freeroam->stops, 1);
    // Off while standing: nothing to stop.
    freeroam->SetIsControlEnabled(true);
    freeroam->SetIsControlEnabled(false);
    EXPECT_EQ(freeroam->stops, 1);
}

TEST_F(FreeroamMovementTest, DisablingTheControllerStopsTheAgent) {
    Press({200, 200});
    MoveTo({260, 200});
    ASSERT_GT(agent->Velocity().z, 0.0f);
    // Disabling has to zero the agent itself, because no later frame is run before the velocity is
    // read.
    freeroam->SetEnabled(false);
    ExpectNear({0, 0, 0}, agent->Velocity());
}

}  // namespace
}  // namespace Hollowpine::Scripts::Gameplay::Controls
