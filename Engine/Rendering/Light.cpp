/*
 * Declares the light's colour and intensity under their data names and hands the type to
 * ENGINE_COMPONENT.
 */
#include "Engine/Rendering/Light.h"

#include "Engine/Data/Components.h"

namespace Engine::Rendering {

void Light::Declare(Data::TypeDeclaration<Light>& type) {
    type.Field("color", &Light::color).Field("intensity", &Light::intensity);
}

}  // namespace Engine::Rendering

ENGINE_COMPONENT(Engine::Rendering::Light);
