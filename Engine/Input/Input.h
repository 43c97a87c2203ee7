#pragma once
// The pointer and touches as the game reads them during a frame. Positions are screen pixels
// with the origin at the bottom left and y up. Edges (went down / released this frame) last
// exactly one frame; a press and release inside one frame report both edges.
// Runners feed events between frames: SDL in a window, a script when headless.
#include <array>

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

    // The one-finger pointer: the steering finger (the one that came down while no other was
    // steering; fingers added meanwhile are ignored) while any finger is down, else mouse
    // button 0. Lifting the steering finger ends the drag even with other fingers down.
    static bool PointerDown();
    static bool PointerHeld();
    static bool PointerUp();
    static Math::Vector2 PointerPosition();

    static Math::IntVector2 ScreenSize();

    // ---- for runners ----
    static void Reset();
    static void SetScreenSize(int width, int height);
    // Ends the previous frame's edges; call once before feeding a frame's events.
    static void BeginFrame();
    static void MouseMove(const Math::Vector2& position);
    static void MouseButton(int button, bool down, const Math::Vector2& position);
    static void TouchEvent(int fingerId, TouchPhase phase, const Math::Vector2& position);
};

}  // namespace Engine::Input
