#include "Engine/Input/Input.h"

#include <algorithm>

namespace Engine::Input {

namespace {

struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
};

struct InputState {
    std::array<ButtonState, Input::kMouseButtons> buttons{};
    Math::Vector2 mouse{0.0f};
    float mouseDeltaX = 0.0f;
    std::array<Touch, Input::kMaxTouches> touches{};
    int touchCount = 0;
    // The finger that steers: the one that came down while no other was steering. Fingers
    // added while it is down are ignored by the pointer, and stay ignored after it lifts.
    bool hasPointerFinger = false;
    int pointerFinger = 0;
    // Where the steering finger last was, for the frames only ignored fingers are down.
    Math::Vector2 lastPointerTouch{0.0f};
    Math::IntVector2 screen{540, 960};
};

InputState state;

bool ValidButton(int button) {
    return button >= 0 && button < Input::kMouseButtons;
}

Touch* FindTouch(const int fingerId) {
    for (int i = 0; i < state.touchCount; ++i) {
        if (state.touches[i].fingerId == fingerId) return &state.touches[i];
    }
    return nullptr;
}

const Touch* PointerTouch() {
    return state.hasPointerFinger ? FindTouch(state.pointerFinger) : nullptr;
}

bool Lifted(const TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

}  // namespace

bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && state.buttons[button].down;
}
bool Input::GetMouseButton(int button) {
    return ValidButton(button) && state.buttons[button].held;
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && state.buttons[button].up;
}
Math::Vector2 Input::MousePosition() {
    return state.mouse;
}
float Input::MouseX() {
    return state.mouseDeltaX / kMouseAxisPixels;
}

int Input::TouchCount() {
    return state.touchCount;
}

const Touch& Input::GetTouch(int index) {
    static const Touch none{};
    return index >= 0 && index < state.touchCount ? state.touches[index] : none;
}

// With fingers down the pointer is the steering finger alone; with none, the mouse.
bool Input::PointerDown() {
    if (state.touchCount == 0) return GetMouseButtonDown(0);
    const Touch* touch = PointerTouch();
    return touch && touch->phase == TouchPhase::Began;
}

bool Input::PointerHeld() {
    if (state.touchCount == 0) return GetMouseButton(0);
    const Touch* touch = PointerTouch();
    return touch && !Lifted(touch->phase);
}

bool Input::PointerUp() {
    if (state.touchCount == 0) return GetMouseButtonUp(0);
    const Touch* touch = PointerTouch();
    return touch && Lifted(touch->phase);
}

Math::Vector2 Input::PointerPosition() {
    if (state.touchCount == 0) return state.mouse;
    const Touch* touch = PointerTouch();
    return touch ? touch->position : state.lastPointerTouch;
}

Math::IntVector2 Input::ScreenSize() {
    return state.screen;
}

void Input::Reset() {
    state = InputState{};
}

void Input::SetScreenSize(int width, int height) {
    state.screen = {std::max(1, width), std::max(1, height)};
}

void Input::BeginFrame() {
    for (ButtonState& button : state.buttons) {
        button.down = false;
        button.up = false;
    }
    state.mouseDeltaX = 0.0f;
    // Ended touches leave; the rest read as stationary until they move.
    int kept = 0;
    for (int i = 0; i < state.touchCount; ++i) {
        Touch touch = state.touches[i];
        if (Lifted(touch.phase)) {
            if (state.hasPointerFinger && touch.fingerId == state.pointerFinger)
                state.hasPointerFinger = false;
            continue;
        }
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Math::Vector2(0.0f);
        state.touches[kept++] = touch;
    }
    state.touchCount = kept;
}

void Input::MouseMove(const Math::Vector2& position) {
    state.mouseDeltaX += position.x - state.mouse.x;
    state.mouse = position;
}

void Input::MouseButton(int button, bool down, const Math::Vector2& position) {
    MouseMove(position);
    if (!ValidButton(button)) return;
    ButtonState& b = state.buttons[button];
    if (down && !b.held) b.down = true;
    if (!down && b.held) b.up = true;
    b.held = down;
}

void Input::TouchEvent(int fingerId, TouchPhase phase, const Math::Vector2& position) {
    Touch* touch = FindTouch(fingerId);
    if (!touch) {
        if (phase != TouchPhase::Began || state.touchCount == kMaxTouches) return;
        touch = &state.touches[state.touchCount++];
        *touch = Touch{fingerId, position, Math::Vector2(0.0f), TouchPhase::Began};
        if (!state.hasPointerFinger) {
            state.hasPointerFinger = true;
            state.pointerFinger = fingerId;
        }
    } else {
        touch->deltaPosition += position - touch->position;
        touch->position = position;
        // A touch that began this frame keeps reading as began until the next frame.
        if (touch->phase != TouchPhase::Began || Lifted(phase)) touch->phase = phase;
    }
    if (state.hasPointerFinger && fingerId == state.pointerFinger)
        state.lastPointerTouch = position;
}

}  // namespace Engine::Input
