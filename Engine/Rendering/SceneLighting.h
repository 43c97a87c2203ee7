#pragma once
// A scene's ambient light and fog, as data: whenever it is enabled it writes its values into
// the render settings in use, so each scene file carries its own look, and each environment
// shown by turns (a decoration set with one of these) brings its own (game code may still
// change them afterwards).
#include "Engine/Core/Component.h"
#include "Engine/Rendering/RenderSettings.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Engine::Rendering {

class SceneLighting : public Core::Component {
public:
    static void Declare(Data::TypeDeclaration<SceneLighting>& type);
    // Before anything that reads or changes the settings in its own creation or start step.
    static constexpr int HookOrder = -1000;

    Math::Color ambientLight = RenderSettings{}.ambientLight;
    bool fog = false;
    Math::Color fogColor = RenderSettings{}.fogColor;
    float fogStartDistance = RenderSettings{}.fogStartDistance;
    float fogEndDistance = RenderSettings{}.fogEndDistance;

    void OnEnable() override;
};

}  // namespace Engine::Rendering
