#pragma once
// The two colours of a sky gradient, top and bottom, as data for a game to apply. Both start
// as zero (transparent black) until data sets them.
#include "Engine/Math/Color.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Hollowpine::Scripts::Models {

struct SkyboxColorModel {
    Engine::Math::Color TopColor{0.0f};
    Engine::Math::Color BottomColor{0.0f};

    static void Declare(Engine::Data::TypeDeclaration<SkyboxColorModel>& type);
};

}  // namespace Hollowpine::Scripts::Models
