/*
 * Copies the component's lighting fields into the one shared set of render settings each time it
 * is enabled. With several of these the last one enabled wins, and editing a field afterwards has
 * no effect until the next enabling.
 */
#include "Engine/Rendering/SceneLighting.h"

#include "Engine/Data/Components.h"

namespace Engine::Rendering {

void SceneLighting::OnEnable() {
    RenderSettings& current = RenderSettings::Current();
    current.ambientLight = ambientLight;
    current.fog = fog;
    current.fogColor = fogColor;
    current.fogStartDistance = fogStartDistance;
    current.fogEndDistance = fogEndDistance;
}

void SceneLighting::Declare(Data::TypeDeclaration<SceneLighting>& type) {
    type.Field("ambientLight", &SceneLighting::ambientLight)
        .Field("fog", &SceneLighting::fog)
        .Field("fogColor", &SceneLighting::fogColor)
        .Field("fogStartDistance", &SceneLighting::fogStartDistance)
        .Field("fogEndDistance", &SceneLighting::fogEndDistance);
}

}  // namespace Engine::Rendering

ENGINE_COMPONENT(Engine::Rendering::SceneLighting);
