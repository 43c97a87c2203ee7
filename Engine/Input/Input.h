#pragma once
// The pointer and touches as the game reads them during a frame. Positions are screen pixels
// with the origin at the bottom left and y up. Edges (went down / released this frame) last
// exactly one frame; a press and release inside one frame report both edges.
// Runners feed events between frames: SDL in a window, a script when headless.
// Steering is the one value a walk reads from keys or a stick: arrows or WASD (held keys win)
// or the left stick past its dead zone, screen right +x and screen up +y, at most 1 long.
#include <array>

#include "Engine/Input/InputEvent.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Input {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Math::Vector2 position{0.0f};
    Math::Vector2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static constexpr int kMouseButtons = 3;
    static constexpr int kMaxTouches = 10;
    // Pixels of mouse travel that make one unit of the horizontal mouse axis.
    static constexpr float kMouseAxisPixels = 10.0f;

    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Math::Vector2 MousePosition();
    // The mouse's horizontal movement this frame, in axis units.
    static float MouseX();

    static int TouchCount();
    static const Touch& GetTouch(int index);

    // The one-finger pointer: the first touch when there is one, mouse button 0 otherwise.
    static bool PointerDown();
    static bool PointerHeld();
    static bool PointerUp();
    static Math::Vector2 PointerPosition();

    static Math::IntVector2 ScreenSize();

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    // Whether keys or the stick steer now, and where to: a unit vector for keys, the stick's
    // own length (dead zone taken off) for the stick; zero when neither steers.
    static bool SteeringHeld();
    static Math::Vector2 Steering();

    // A stick closer to its centre than this, of its full travel, is at rest.
    static constexpr float kStickDeadZone = 0.2f;

    // Sees every event fed, in order, before it takes effect; null for none. For a recorder.
    using Observer = void (*)(const InputEvent& event, void* context);
    static void SetObserver(Observer observer, void* context);

    // ---- for runners ----
    static void Reset();
    static void SetScreenSize(int width, int height);
    // Ends the previous frame's edges; call once before feeding a frame's events.
    static void BeginFrame();
    static void MouseMove(const Math::Vector2& position);
    static void MouseButton(int button, bool down, const Math::Vector2& position);
    static void TouchEvent(int fingerId, TouchPhase phase, const Math::Vector2& position);
    static void KeyEvent(Key key, bool down);
    // The left stick's axes, each -1 to 1, right and up positive.
    static void StickEvent(const Math::Vector2& axes);
    // Any of the above, as an event; what a replay calls.
    static void Feed(const InputEvent& event);
};

}  // namespace Engine::Input
