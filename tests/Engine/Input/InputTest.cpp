/*
 * Feeds mouse and touch events by hand into the static Input state and checks what its queries
 * report. A frame starts with BeginFrame, which clears the edges and movement of the last one;
 * events follow, then the queries. Held state outlives the frame, and a touch takes over the
 * pointer while it lasts.
 */
#include "Engine/Input/Input.h"

#include <gtest/gtest.h>

namespace Engine::Input {
namespace {

class InputTest : public ::testing::Test {
protected:
    // Input is shared by the whole process, and the touch test ends with the mouse still held, so
    // leftovers would leak into the next test.
    void SetUp() override { Input::Reset(); }
};

TEST_F(InputTest, MouseEdgesLastOneFrame) {
    Input::BeginFrame();
    Input::MouseButton(0, true, {100, 200});
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_FALSE(Input::PointerUp());
    EXPECT_EQ(Input::PointerPosition(), Math::Vector2(100, 200));

    Input::BeginFrame();
    Input::MouseMove({130, 200});
    EXPECT_FALSE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerHeld());
    // The pointer went from x 100 to 130, so the axis is 30 pixels divided by the scale.
    EXPECT_FLOAT_EQ(Input::MouseX(), 30.0f / Input::kMouseAxisPixels);

    Input::BeginFrame();
    EXPECT_FLOAT_EQ(Input::MouseX(), 0.0f);
    Input::MouseButton(0, false, {130, 200});
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_FALSE(Input::PointerHeld());
    Input::BeginFrame();
    EXPECT_FALSE(Input::PointerUp());
}

TEST_F(InputTest, PressAndReleaseInOneFrameReportBothEdges) {
    Input::BeginFrame();
    Input::MouseButton(0, true, {1, 1});
    Input::MouseButton(0, false, {1, 1});
    // A click shorter than a frame is visible only through its edges, as the button is no longer
    // held.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, FirstTouchIsThePointerAndWinsOverTheMouse) {
    Input::BeginFrame();
    Input::MouseButton(0, true, {5, 5});
    Input::TouchEvent(7, TouchPhase::Began, {50, 60});
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::PointerPosition(), Math::Vector2(50, 60));
    EXPECT_TRUE(Input::PointerDown());

    Input::BeginFrame();
    // GetTouch takes an index, not the finger id 7. With no event this frame, the touch counts as
    // stationary.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::TouchEvent(7, TouchPhase::Moved, {55, 60});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Math::Vector2(5, 0));

    Input::BeginFrame();
    Input::TouchEvent(7, TouchPhase::Ended, {55, 60});
    EXPECT_TRUE(Input::PointerUp());
    Input::BeginFrame();
    // The ended touch stays readable for its own frame and goes at the next BeginFrame.
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::PointerHeld());  // back to the mouse, still held
}

TEST_F(InputTest, OutOfRangeQueriesAreHarmless) {
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
    EXPECT_EQ(Input::GetTouch(3).fingerId, 0);
}

}  // namespace
}  // namespace Engine::Input
