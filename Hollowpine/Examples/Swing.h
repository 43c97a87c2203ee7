#pragma once
// Swings its object back and forth along `axis` (local space), `amplitude` units either side
// of where it started, once every `period` seconds: something for the example cameras to
// watch.
#include "Engine/Core/Component.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Hollowpine::Examples {

class Swing : public Engine::Core::Component {
public:
    static void Declare(Engine::Data::TypeDeclaration<Swing>& type);

    Engine::Math::Vector3 axis{1.0f, 0.0f, 0.0f};
    float amplitude = 1.0f;
    float period = 4.0f;  // seconds; 0 or less stands still

    void OnStart() override;
    void OnFrame() override;

private:
    Engine::Math::Vector3 _origin{0.0f};
    float _time = 0.0f;
};

}  // namespace Hollowpine::Examples
