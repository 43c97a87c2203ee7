#pragma once
// Example driver: every `interval` seconds, starting after `delay`, jumps its object by
// `offset`, then back by it the next time, so a soft body has something to wobble about.
#include "Engine/Core/Component.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Hollowpine::Examples {

class PokeMotion : public Engine::Core::Component {
public:
    Engine::Math::Vector3 offset{1.0f, 0.0f, 0.0f};
    float interval = 2.0f;
    float delay = 0.5f;

    void OnFrame() override;

    int Pokes() const { return _pokes; }

    static void Declare(Engine::Data::TypeDeclaration<PokeMotion>& type);

private:
    float _time = 0.0f;
    int _pokes = 0;
};

}  // namespace Hollowpine::Examples
