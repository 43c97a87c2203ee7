/*
 * Clicks, run by both Animate and PausedFrame, hit-tests a press and its release through UIRaycast
 * and keeps the pressed button in _pressed between the two.
 */
#include "Engine/UI/UIService.h"

#include "Engine/Core/Object.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/UIRaycast.h"

namespace Engine::UI {

Button* UIService::ButtonAt(const Math::Vector2& screenPoint, std::vector<RayHit>& hits) {
    UIRaycast::RaycastAll(screenPoint, hits);
    if (hits.empty()) return nullptr;
    // Only the top-most hit counts: a panel over a button blocks it.
    for (Core::Transform* t = &hits.front().object->GetTransform(); t; t = t->Parent()) {
        // Climbing the parents lets a hit on a button's child count as the button; the nearest one
        // wins.
        if (Button* button = t->GetObject().FindComponent<Button>()) return button;
    }
    return nullptr;
}

void UIService::SceneLoaded(Core::Scene& scene) {
    UIRaycast::ReserveFor(scene);
}

void UIService::Animate(float) {
    Clicks();
}

void UIService::Clicks() {
    using Input::Input;
    if (Input::PointerDown()) {
        _pressed = ButtonAt(Input::PointerPosition(), _hits);
        // Reads the hits ButtonAt has just left, so a plain panel counts too.
        _pressOverUI = !_hits.empty();
    }
    if (Input::PointerUp()) {
        Button* pressed = _pressed.Get();
        // Cleared before the click, so a press clicks once at most.
        _pressed = nullptr;
        if (pressed && ButtonAt(Input::PointerPosition(), _hits) == pressed) pressed->Click();
    }
}

}  // namespace Engine::UI
