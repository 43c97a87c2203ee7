#pragma once
// Example driver: swings its object to and fro about where it started, along `amplitude`, once
// every `period` seconds, after `delay` seconds at rest. Moves a rope's attachment or a curved
// line's marker in the kit's example scenes.
#include "Engine/Core/Component.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Hollowpine::Examples {

class SwingMotion : public Engine::Core::Component {
public:
    Engine::Math::Vector3 amplitude{1.0f, 0.0f, 0.0f};
    float period = 2.0f;
    float delay = 0.0f;

    void OnStart() override;
    void OnFrame() override;

    static void Declare(Engine::Data::TypeDeclaration<SwingMotion>& type);

private:
    Engine::Math::Vector3 _origin{0.0f};
    float _time = 0.0f;
};

}  // namespace Hollowpine::Examples
