/*
 * Turns the object towards the camera's position in each after-frame step. The camera is looked up
 * once, at creation, so a later change of main camera is not followed; an empty reference skips
 * the turn.
 */
#include "Brightyard/Utils/SpriteBillboard.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Components.h"
#include "Engine/Rendering/Camera.h"

namespace Brightyard::Utils {

void SpriteBillboard::OnCreate() {
    _camera = Engine::Rendering::Camera::Main();
}

void SpriteBillboard::OnAfterFrame() {
    if (const Engine::Rendering::Camera* camera = _camera.Get())
        GetTransform().LookAt(camera->GetTransform().Position());
}

void SpriteBillboard::Declare(Engine::Data::TypeDeclaration<SpriteBillboard>& type) {
    type.State("_camera", &SpriteBillboard::_camera);
}

}  // namespace Brightyard::Utils

ENGINE_COMPONENT(Brightyard::Utils::SpriteBillboard);
