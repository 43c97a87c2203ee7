/*
 * Keeps one shared picture of the mouse, touches, keys, stick and screen, and answers the game's
 * questions from it. Runners write to it through the event methods, directly or by way of Feed,
 * and each of those tells the observer first and then changes the state. A frame is BeginFrame,
 * then its events, then the game's reads: BeginFrame clears the last frame's edges, so calling it
 * after the events would erase them unread. Pointer questions go to the first touch and fall back
 * to the mouse.
 */
#include "Engine/Input/Input.h"

#include <algorithm>
#include <cmath>

namespace Engine::Input {

namespace {

// Held lasts from press to release, while the two edges last until BeginFrame. A press and release
// fed in one frame leave held false with down and up both true.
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
    Math::IntVector2 screen{540, 960};
    std::array<ButtonState, static_cast<size_t>(Key::Count)> keys{};
    Math::Vector2 stick{0.0f};
};

InputState state;
Input::Observer observer = nullptr;
void* observerContext = nullptr;

void Observe(const InputEvent& event) {
    if (observer) observer(event, observerContext);
}

bool ValidKey(const Key key) {
    return static_cast<size_t>(key) < static_cast<size_t>(Key::Count);
}

// Hands out a reference, so an out-of-range key needs an object that outlives the call: a static
// one that reads as not pressed.
const ButtonState& KeyState(const Key key) {
    static const ButtonState none{};
    return ValidKey(key) ? state.keys[static_cast<size_t>(key)] : none;
}

// The keys' direction: each pair cancels itself out when both are held.
Math::Vector2 KeyDirection() {
    const auto held = [](const Key a, const Key b) { return KeyState(a).held || KeyState(b).held; };
    const float x =
        (held(Key::Right, Key::D) ? 1.0f : 0.0f) - (held(Key::Left, Key::A) ? 1.0f : 0.0f);
    const float y = (held(Key::Up, Key::W) ? 1.0f : 0.0f) - (held(Key::Down, Key::S) ? 1.0f : 0.0f);
    const Math::Vector2 direction{x, y};
    // Right and Up give (1, 1), which becomes about (0.71, 0.71), so a diagonal is no longer than
    // a straight direction. A zero vector is returned as it is, since normalizing it would divide
    // by zero.
    return x != 0.0f || y != 0.0f ? glm::normalize(direction) : direction;
}

bool AnyKeySteers() {
    for (const Key key :
         {Key::Left, Key::Right, Key::Up, Key::Down, Key::A, Key::D, Key::W, Key::S})
        if (KeyState(key).held) return true;
    return false;
}

// The stick with its dead zone taken off, rescaled so that full travel is still 1.
Math::Vector2 StickDirection() {
    const float length = glm::length(state.stick);
    if (length <= Input::kStickDeadZone) return Math::Vector2(0.0f);
    // With a dead zone of 0.2, a stick at (0.6, 0) gives (0.6 - 0.2) / 0.8 = 0.5. A corner at (1,
    // 1) is 1.41 long and would give 1.52, hence the cap at 1.
    const float scaled =
        std::min(1.0f, (length - Input::kStickDeadZone) / (1.0f - Input::kStickDeadZone));
    return state.stick * (scaled / length);
}

bool ValidButton(int button) {
    return button >= 0 && button < Input::kMouseButtons;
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

// The reference points into the live table, which BeginFrame compacts, so a caller that needs a
// touch past this frame must copy it. An index out of range gets a default touch, whose phase is
// Began.
const Touch& Input::GetTouch(int index) {
    static const Touch none{};
    return index >= 0 && index < state.touchCount ? state.touches[index] : none;
}

bool Input::PointerDown() {
    return state.touchCount > 0 ? state.touches[0].phase == TouchPhase::Began
                                : GetMouseButtonDown(0);
}

bool Input::PointerHeld() {
    if (state.touchCount == 0) return GetMouseButton(0);
    const TouchPhase phase = state.touches[0].phase;
    return phase != TouchPhase::Ended && phase != TouchPhase::Canceled;
}

// A lifted touch stays in the table until the next BeginFrame, which lets the release be seen here
// while PointerPosition still gives its place.
bool Input::PointerUp() {
    if (state.touchCount == 0) return GetMouseButtonUp(0);
    const TouchPhase phase = state.touches[0].phase;
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

Math::Vector2 Input::PointerPosition() {
    return state.touchCount > 0 ? state.touches[0].position : state.mouse;
}

Math::IntVector2 Input::ScreenSize() {
    return state.screen;
}

bool Input::GetKey(const Key key) {
    return KeyState(key).held;
}
bool Input::GetKeyDown(const Key key) {
    return KeyState(key).down;
}
bool Input::GetKeyUp(const Key key) {
    return KeyState(key).up;
}

bool Input::SteeringHeld() {
    return AnyKeySteers() || glm::length(state.stick) > kStickDeadZone;
}

Math::Vector2 Input::Steering() {
    // Keys held in opposite pairs steer nowhere but still hold the steering.
    return AnyKeySteers() ? KeyDirection() : StickDirection();
}

void Input::SetObserver(const Observer observe, void* context) {
    observer = observe;
    observerContext = context;
}

// The observer is kept outside this state and stays set. Keys held at this moment are forgotten,
// so their later release makes no up edge.
void Input::Reset() {
    state = InputState{};
}

void Input::SetScreenSize(int width, int height) {
    Observe({InputEvent::Kind::Screen, width, height, Math::Vector2(0.0f)});
    state.screen = {std::max(1, width), std::max(1, height)};
}

void Input::BeginFrame() {
    for (ButtonState& button : state.buttons) {
        button.down = false;
        button.up = false;
    }
    for (ButtonState& key : state.keys) {
        key.down = false;
        key.up = false;
    }
    state.mouseDeltaX = 0.0f;
    // Ended touches leave; the rest read as stationary until they move.
    int kept = 0;
    for (int i = 0; i < state.touchCount; ++i) {
        // Survivors are packed to the front in their order, so the earliest one left is the
        // pointer. Kept never passes i, so no unread entry is overwritten.
        Touch touch = state.touches[i];
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) continue;
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Math::Vector2(0.0f);
        state.touches[kept++] = touch;
    }
    state.touchCount = kept;
}

void Input::MouseMove(const Math::Vector2& position) {
    Observe({InputEvent::Kind::MouseMove, 0, 0, position});
    // Adds up over the frame: moves from 100 to 110 and then to 125 make 10 + 15 = 25, which
    // MouseX reads as 2.5. The old position must still be in place for the subtraction.
    state.mouseDeltaX += position.x - state.mouse.x;
    state.mouse = position;
}

void Input::MouseButton(int button, bool down, const Math::Vector2& position) {
    Observe({InputEvent::Kind::MouseButton, button, down ? 1 : 0, position});
    state.mouseDeltaX += position.x - state.mouse.x;
    state.mouse = position;
    if (!ValidButton(button)) return;
    ButtonState& b = state.buttons[button];
    // Only a change of held makes an edge, so a repeated down from a held button is not a second
    // press.
    if (down && !b.held) b.down = true;
    if (!down && b.held) b.up = true;
    b.held = down;
}

void Input::TouchEvent(int fingerId, TouchPhase phase, const Math::Vector2& position) {
    Observe({InputEvent::Kind::Touch, fingerId, static_cast<int>(phase), position});
    Touch* touch = nullptr;
    for (int i = 0; i < state.touchCount; ++i) {
        if (state.touches[i].fingerId == fingerId) touch = &state.touches[i];
    }
    if (!touch) {
        // Only Began may add a finger. One that arrives with the table full is dropped, and its
        // later moves end here too.
        if (phase != TouchPhase::Began || state.touchCount == kMaxTouches) return;
        touch = &state.touches[state.touchCount++];
        *touch = Touch{fingerId, position, Math::Vector2(0.0f), TouchPhase::Began};
        return;
    }
    touch->deltaPosition += position - touch->position;
    touch->position = position;
    // A touch that began this frame keeps reading as began until the next frame.
    if (touch->phase != TouchPhase::Began || phase == TouchPhase::Ended ||
        phase == TouchPhase::Canceled) {
        touch->phase = phase;
    }
}

void Input::KeyEvent(const Key key, const bool down) {
    Observe({InputEvent::Kind::Key, static_cast<int>(key), down ? 1 : 0, Math::Vector2(0.0f)});
    if (!ValidKey(key)) return;
    ButtonState& k = state.keys[static_cast<size_t>(key)];
    if (down && !k.held) k.down = true;
    if (!down && k.held) k.up = true;
    k.held = down;
}

void Input::StickEvent(const Math::Vector2& axes) {
    Observe({InputEvent::Kind::Stick, 0, 0, axes});
    state.stick = glm::clamp(axes, Math::Vector2(-1.0f), Math::Vector2(1.0f));
}

void Input::Feed(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::MouseMove:
            return MouseMove(event.position);
        case InputEvent::Kind::MouseButton:
            return MouseButton(event.code, event.state != 0, event.position);
        case InputEvent::Kind::Touch:
            if (event.state < 0 || event.state > static_cast<int>(TouchPhase::Canceled)) return;
            return TouchEvent(event.code, static_cast<TouchPhase>(event.state), event.position);
        case InputEvent::Kind::Key:
            // Checked before the cast: Key is one byte, so 256 would wrap round to 0 and read as
            // Left.
            if (event.code < 0 || event.code >= static_cast<int>(Key::Count)) return;
            return KeyEvent(static_cast<Key>(event.code), event.state != 0);
        case InputEvent::Kind::Stick:
            return StickEvent(event.position);
        case InputEvent::Kind::Screen:
            return SetScreenSize(event.code, event.state);
    }
}

}  // namespace Engine::Input
