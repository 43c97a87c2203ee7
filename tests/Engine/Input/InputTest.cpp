#include "Engine/Input/Input.h"

#include <gtest/gtest.h>

namespace Engine::Input {
namespace {

class InputTest : public ::testing::Test {
protected:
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
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::TouchEvent(7, TouchPhase::Moved, {55, 60});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Math::Vector2(5, 0));

    Input::BeginFrame();
    Input::TouchEvent(7, TouchPhase::Ended, {55, 60});
    EXPECT_TRUE(Input::PointerUp());
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::PointerHeld());  // back to the mouse, still held
}

// A second finger never steers: not while the first is down, not after it lifts, and the
// drag's end comes from the first finger alone.
TEST_F(InputTest, OnlyTheFirstFingerSteers) {
    Input::BeginFrame();
    Input::TouchEvent(4, TouchPhase::Began, {100, 100});
    EXPECT_TRUE(Input::PointerDown());

    Input::BeginFrame();
    Input::TouchEvent(9, TouchPhase::Began, {300, 500});
    Input::TouchEvent(4, TouchPhase::Moved, {100, 140});
    EXPECT_EQ(Input::TouchCount(), 2);
    EXPECT_FALSE(Input::PointerDown()) << "a second finger is no new press";
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), Math::Vector2(100, 140));

    Input::BeginFrame();
    Input::TouchEvent(9, TouchPhase::Moved, {300, 200});
    EXPECT_EQ(Input::PointerPosition(), Math::Vector2(100, 140));
    Input::TouchEvent(9, TouchPhase::Ended, {300, 200});
    EXPECT_TRUE(Input::PointerHeld()) << "the second finger's lift is no release";
    EXPECT_FALSE(Input::PointerUp());

    // The other order: the steering finger lifts first, the one left behind stays ignored.
    Input::BeginFrame();
    Input::TouchEvent(2, TouchPhase::Began, {50, 50});
    Input::BeginFrame();
    Input::TouchEvent(4, TouchPhase::Ended, {100, 150});
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_EQ(Input::PointerPosition(), Math::Vector2(100, 150));
    Input::BeginFrame();
    Input::TouchEvent(2, TouchPhase::Moved, {80, 90});
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_FALSE(Input::PointerDown());
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_FALSE(Input::PointerUp());
    EXPECT_EQ(Input::PointerPosition(), Math::Vector2(100, 150));

    // A finger coming down while none steers takes over the steering.
    Input::BeginFrame();
    Input::TouchEvent(6, TouchPhase::Began, {20, 30});
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_EQ(Input::PointerPosition(), Math::Vector2(20, 30));
}

TEST_F(InputTest, OutOfRangeQueriesAreHarmless) {
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
    EXPECT_EQ(Input::GetTouch(3).fingerId, 0);
}

}  // namespace
}  // namespace Engine::Input
