/*
 * Recolours the pad's renderer and raises the count that Fired() returns whenever the
 * OnTaskTriggered hook of TaskCollider runs.
 */
#include "Hollowpine/Examples/TaskPad.h"

#include "Engine/Core/Object.h"
#include "Engine/Data/Components.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Renderer.h"

namespace Hollowpine::Examples {

void TaskPad::OnTaskTriggered() {
    // The renderer is optional: a pad without one still counts the trigger.
    if (auto* renderer = GetObject().FindComponent<Engine::Rendering::Renderer>())
        renderer->GetMaterial().color = triggeredColor;
    ++_fired;
}

void TaskPad::Declare(Engine::Data::TypeDeclaration<TaskPad>& type) {
    type.Base<TaskCollider>()
        .Field("triggeredColor", &TaskPad::triggeredColor)
        .State("_fired", &TaskPad::_fired);
}

}  // namespace Hollowpine::Examples

ENGINE_COMPONENT(Hollowpine::Examples::TaskPad);
