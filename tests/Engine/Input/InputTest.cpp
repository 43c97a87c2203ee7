/*
 * Drives the static Input layer with hand-made mouse, touch, key and stick events and checks what
 * its queries answer. Each frame opens with BeginFrame, events follow, and the queries read the
 * result straight away. Edges such as PointerDown last until the next BeginFrame, while held state
 * carries over until a release arrives. All of this state is shared by the whole process, so the
 * fixture resets it before each test.
 */
#include "Engine/Input/Input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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
    // The axis measures travel within the frame: 130 - 100 = 30 pixels, scaled by
    // kMouseAxisPixels.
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
    // The two edges are kept apart from the held state, so a click shorter than a frame is still
    // seen although the button already reads as up.
    Input::MouseButton(0, false, {1, 1});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, FirstTouchIsThePointerAndWinsOverTheMouse) {
    Input::BeginFrame();
    // The mouse stays down through the whole test, so the pointer has something to fall back to
    // once the touch is gone.
    Input::MouseButton(0, true, {5, 5});
    Input::TouchEvent(7, TouchPhase::Began, {50, 60});
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::PointerPosition(), Math::Vector2(50, 60));
    EXPECT_TRUE(Input::PointerDown());

    // A new frame alone turns Began into Stationary; the Moved event then gives a delta of 55 - 50
    // = 5.
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::TouchEvent(7, TouchPhase::Moved, {55, 60});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Math::Vector2(5, 0));

    Input::BeginFrame();
    // An ended touch stays listed for the rest of its frame so that PointerUp can report it; the
    // next BeginFrame drops it.
    Input::TouchEvent(7, TouchPhase::Ended, {55, 60});
    EXPECT_TRUE(Input::PointerUp());
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::PointerHeld());  // back to the mouse, still held
}

// Keys and the stick give one steering value: keys a unit direction (a pair held both ways
// cancels but still steers), the stick its own length past the dead zone; keys win.
TEST_F(InputTest, KeysAndTheStickMakeOneSteeringValue) {
    struct Case {
        const char* name;
        std::vector<Key> keys;
        Math::Vector2 stick;
        bool held;
        Math::Vector2 steering;
    };
    // Each component of (1, 1) scaled to unit length, about 0.7071.
    const float diagonal = std::sqrt(0.5f);
    // The stick at (0.15, 0.1) has length 0.18 and counts as nothing. A deflection of 0.6 comes
    // out as 0.5, which fits a dead zone of 0.2 with the rest stretched to full range: (0.6 - 0.2)
    // / (1 - 0.2).
    const Case cases[] = {
        {"nothing", {}, {0, 0}, false, {0, 0}},
        {"right arrow", {Key::Right}, {0, 0}, true, {1, 0}},
        {"A", {Key::A}, {0, 0}, true, {-1, 0}},
        {"up and D", {Key::Up, Key::D}, {0, 0}, true, {diagonal, diagonal}},
        {"S and down at once", {Key::S, Key::Down}, {0, 0}, true, {0, -1}},
        {"left and right", {Key::Left, Key::Right}, {0, 0}, true, {0, 0}},
        {"stick in its dead zone", {}, {0.15f, 0.1f}, false, {0, 0}},
        {"stick full right", {}, {1, 0}, true, {1, 0}},
        {"stick halfway down", {}, {0, -0.6f}, true, {0, -0.5f}},
        {"keys over the stick", {Key::W}, {1, 0}, true, {0, 1}},
        {"escape steers nowhere", {Key::Escape}, {0, 0}, false, {0, 0}},
    };
    for (const Case& c : cases) {
        // The fixture resets once per test, not per row; without this the keys of earlier rows
        // would still be held.
        Input::Reset();
        Input::BeginFrame();
        for (const Key key : c.keys)
            Input::KeyEvent(key, true);
        Input::StickEvent(c.stick);
        EXPECT_EQ(Input::SteeringHeld(), c.held) << c.name;
        EXPECT_NEAR(Input::Steering().x, c.steering.x, 1e-5f) << c.name;
        EXPECT_NEAR(Input::Steering().y, c.steering.y, 1e-5f) << c.name;
    }
}

TEST_F(InputTest, KeyEdgesLastOneFrameAndTheObserverSeesEveryEvent) {
    // The observer writes here through the void pointer, so the vector has to outlive the
    // registration.
    std::vector<InputEvent> seen;
    Input::SetObserver(
        [](const InputEvent& event, void* into) {
            static_cast<std::vector<InputEvent>*>(into)->push_back(event);
        },
        &seen);
    Input::BeginFrame();
    Input::KeyEvent(Key::Escape, true);
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    // Feed takes a ready-made event and acts like the direct call: state 0 releases the key.
    Input::Feed({InputEvent::Kind::Key, static_cast<int>(Key::Escape), 0, {0, 0}});
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    Input::Feed({InputEvent::Kind::Key, 99, 1, {0, 0}});  // no such key: harmless, unseen
    Input::MouseButton(0, true, {3, 4});
    // Three events were observed: the key press, the fed release and the mouse press. The move
    // below comes after the observer is removed and must not add a fourth.
    Input::SetObserver(nullptr, nullptr);
    Input::MouseMove({5, 6});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].kind, InputEvent::Kind::Key);
    EXPECT_EQ(seen[0].state, 1);
    EXPECT_EQ(seen[1].state, 0);
    EXPECT_EQ(seen[2].kind, InputEvent::Kind::MouseButton);
    EXPECT_EQ(seen[2].position, Math::Vector2(3, 4));
}

TEST_F(InputTest, OutOfRangeQueriesAreHarmless) {
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
    EXPECT_EQ(Input::GetTouch(3).fingerId, 0);
}

}  // namespace
}  // namespace Engine::Input
