/*
 * Checks a marker that circles its anchor at a set distance as frames pass. The fixture puts the
 * marker and its rect layout on one object with a distance of 100. The tests set a speed in
 * degrees per second, step frames and read back the anchored position or the angle.
 */
#include "Hollowpine/Scripts/UI/Gesture/TapGestureRotation.h"

#include <gtest/gtest.h>

#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/RectLayout.h"

namespace Hollowpine::Scripts::UI::Gesture {
namespace {

constexpr float Step = 1.0f / 60.0f;

class TapGestureRotationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Core::Object& object = runtime.ActiveScene().CreateObject("Marker");
        rect = &object.AttachComponent<Engine::UI::RectLayout>();
        marker = &object.AttachComponent<TapGestureRotation>();
        marker->distance = 100.0f;
    }
    Engine::Math::Vector2 At() const { return rect->AnchoredPosition(); }
    Engine::Core::Runtime runtime;
    Engine::UI::RectLayout* rect = nullptr;
    TapGestureRotation* marker = nullptr;
};

TEST_F(TapGestureRotationTest, StartsAboveTheAnchorAndCirclesClockwiseInDegrees) {
    marker->speed = 90.0f * 60.0f;  // a quarter turn a frame
    struct Expected {
        float x, y;
    };
    // The first frame still shows angle 0, so the position is written before the angle advances.
    // From there x is 100 times the sine and y 100 times the cosine: 90 degrees gives (100, 0), to
    // the right of the anchor.
    const Expected path[] = {{0, 100}, {100, 0}, {0, -100}, {-100, 0}, {0, 100}};
    for (const Expected& e : path) {
        runtime.Frame(Step);
        EXPECT_NEAR(At().x, e.x, 1e-3f);
        EXPECT_NEAR(At().y, e.y, 1e-3f);
    }
}

TEST_F(TapGestureRotationTest, TheAngleAdvancesBySpeedAndStartsAgainAt360) {
    marker->speed = 60.0f;
    runtime.Frame(Step);
    EXPECT_NEAR(marker->degree, 1.0f, 1e-4f);
    marker->degree = 359.5f;
    runtime.Frame(Step);
    // One more degree would make 360.5; the angle goes back to exactly 0 and the half degree left
    // over is dropped.
    EXPECT_FLOAT_EQ(marker->degree, 0.0f);
}

}  // namespace
}  // namespace Hollowpine::Scripts::UI::Gesture
