#pragma once
// The two colours of a sky gradient, top and bottom, as data for a game to apply.
#include "Engine/Rendering/Color.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Hollowpine::Scripts::Models {

struct SkyboxColorModel {
    Engine::Rendering::Color TopColor = Engine::Rendering::Colors::White;
    Engine::Rendering::Color BottomColor = Engine::Rendering::Colors::White;

    static void Declare(Engine::Data::TypeDeclaration<SkyboxColorModel>& type);
};

}  // namespace Hollowpine::Scripts::Models
