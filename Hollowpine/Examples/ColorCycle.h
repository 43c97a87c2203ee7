#pragma once
// Example driver: blends the ColorableObject on its object through `colors` in a loop, one
// colour every `secondsPerColor`.
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Color.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}
namespace Hollowpine::Scripts::Gameplay::Base {
class ColorableObject;
}

namespace Hollowpine::Examples {

class ColorCycle : public Engine::Core::Component {
public:
    std::vector<Engine::Math::Color> colors;
    float secondsPerColor = 1.0f;

    void OnCreate() override;
    void OnFrame() override;

    static void Declare(Engine::Data::TypeDeclaration<ColorCycle>& type);

private:
    Engine::Core::Ref<Scripts::Gameplay::Base::ColorableObject> _colorable;
    float _time = 0.0f;
};

}  // namespace Hollowpine::Examples
