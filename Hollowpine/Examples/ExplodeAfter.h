#pragma once
// Example driver: blows up the DestructiveObject on its object `delay` seconds after the scene
// starts, each piece with a power drawn from powerMin to powerMax.
#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Hollowpine::Examples {

class ExplodeAfter : public Engine::Core::Component {
public:
    float delay = 1.0f;
    float powerMin = 10.0f;
    float powerMax = 10.0f;

    void OnStart() override;

    static void Declare(Engine::Data::TypeDeclaration<ExplodeAfter>& type);

private:
    Engine::Core::Routine WaitAndExplode();
};

}  // namespace Hollowpine::Examples
