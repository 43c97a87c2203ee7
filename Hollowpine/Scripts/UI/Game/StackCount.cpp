/*
 * Shows a number in a text label and keeps that label over a point of the world on screen.
 * SetCount touches only the text and OnAfterFrame only the position, so neither depends on the
 * other having run. The position is projected again from the target each frame, which is how a
 * moving target or camera is followed.
 */
#include "Hollowpine/Scripts/UI/Game/StackCount.h"

#include <string>

#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Components.h"
#include "Engine/Math/Scalar.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/Text.h"
#include "Hollowpine/Scripts/Gameplay/Camera/CameraScript.h"

namespace Hollowpine::Scripts::UI::Game {

using Engine::Math::Vector3;

void StackCount::SetCount(const int count) {
    if (!_valueText) return;
    _count = count;
    _valueText->SetText(std::to_string(count));
}

void StackCount::Toggle(const bool toggle) {
    GetObject().SetActive(toggle);
}

void StackCount::OnAfterFrame() {
    const Engine::Core::Transform* target = _target.Get();
    if (!target) return;
    const Gameplay::Camera::CameraScript* rig = Gameplay::Camera::CameraScript::Instance();
    const Engine::Rendering::Camera* camera = rig ? rig->Camera() : nullptr;
    if (!camera) return;
    // The offset is added in world units before projecting, so how far it shifts the label on
    // screen depends on the camera.
    const Vector3 screen = camera->WorldToScreenPoint(target->Position() + targetOffset);
    Engine::Core::Transform& self = GetTransform();
    const Vector3 current = self.Position();
    // The label keeps its own depth on the canvas: the camera's would only clip it.
    Vector3 next{screen.x, screen.y, current.z};
    if (isSmooth) {
        // Covers a share of the remaining gap: at smoothSpeed 5 and a 0.02 s frame, a tenth of it.
        // At speed 0 the label does not move.
        next = Engine::Math::Scalar::Lerp(current, next,
                                          Engine::Core::Time::DeltaTime() * smoothSpeed);
    }
    self.SetPosition(next);
}

void StackCount::Declare(Engine::Data::TypeDeclaration<StackCount>& type) {
    type.Field("isSmooth", &StackCount::isSmooth)
        .Field("smoothSpeed", &StackCount::smoothSpeed)
        .Field("targetOffset", &StackCount::targetOffset)
        .Field("_valueText", &StackCount::_valueText)
        .Field("Target", &StackCount::_target)
        .State("_count", &StackCount::_count)
        .Method("Toggle", &StackCount::Toggle);
}

}  // namespace Hollowpine::Scripts::UI::Game

ENGINE_COMPONENT(Hollowpine::Scripts::UI::Game::StackCount);
