#pragma once
// The two colours of a sky gradient, top and bottom, as data for a game to apply.
#include "Engine/Math/Color.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Hollowpine::Scripts::Models {

struct SkyboxColorModel {
    Engine::Math::Color TopColor = Engine::Math::Colors::White;
    Engine::Math::Color BottomColor = Engine::Math::Colors::White;

    static void Declare(Engine::Data::TypeDeclaration<SkyboxColorModel>& type);
};

}  // namespace Hollowpine::Scripts::Models
