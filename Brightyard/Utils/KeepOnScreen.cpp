/*
 * Projects the panel's left and right edges to screen pixels, works out how far one of them is
 * past its margin, and turns that distance back into a move along the camera's right axis. Each
 * frame starts from the local position stored at creation, so the result does not depend on the
 * previous slide.
 */
#include "Brightyard/Utils/KeepOnScreen.h"

#include <algorithm>

#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Components.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/RectLayout.h"

namespace Brightyard::Utils {

void KeepOnScreen::OnCreate() {
    _rect = GetObject().FindComponent<Engine::UI::RectLayout>();
    _restPosition = GetTransform().LocalPosition();
}

void KeepOnScreen::OnAfterFrame() {
    Engine::Core::Transform& transform = GetTransform();
    // Restoring the rest position first keeps slides from adding up, and the early returns below
    // then leave the panel unshifted.
    transform.SetLocalPosition(_restPosition);
    _shift = 0.0f;
    const Engine::Rendering::Camera* camera = Engine::Rendering::Camera::Main();
    const Engine::UI::RectLayout* rect = _rect.Get();
    if (!camera || !rect) return;
    const Engine::Math::Vector3 right = camera->GetTransform().Right();
    const float halfWidth = rect->sizeDelta.x * 0.5f * transform.LossyScale().x;
    const Engine::Math::Vector3 centre = transform.Position();
    const Engine::Math::Vector3 left = camera->WorldToScreenPoint(centre - right * halfWidth);
    const Engine::Math::Vector3 rightEdge = camera->WorldToScreenPoint(centre + right * halfWidth);
    const float pixels = rightEdge.x - left.x;
    // An edge behind the camera has no usable screen position, and pixels is a divisor below.
    if (left.z <= 0.0f || rightEdge.z <= 0.0f || pixels <= 0.0f) return;
    const auto width = static_cast<float>(camera->PixelWidth());
    float shift = 0.0f;
    // When both edges are cut, the left one wins.
    if (left.x < margin)
        shift = margin - left.x;
    else if (rightEdge.x > width - margin)
        shift = width - margin - rightEdge.x;
    if (shift == 0.0f || std::abs(shift) > pixels) return;
    _shift = shift;
    // 2 * halfWidth world units cover `pixels` pixels: a 2-unit panel 200 pixels wide with a
    // 40-pixel shift moves 0.4 units.
    transform.SetPosition(centre + right * (shift * 2.0f * halfWidth / pixels));
}

void KeepOnScreen::Declare(Engine::Data::TypeDeclaration<KeepOnScreen>& type) {
    type.Field("margin", &KeepOnScreen::margin)
        .Range(0, 200)
        .State("_shift", &KeepOnScreen::_shift);
}

}  // namespace Brightyard::Utils

ENGINE_COMPONENT(Brightyard::Utils::KeepOnScreen);
