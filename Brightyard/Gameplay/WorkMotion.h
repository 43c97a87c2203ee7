#pragma once
// A moving part of a machine: while its producer has an item in production and its driver is
// shown (either may be absent: a part with neither, like a rider's legs, is only shown while in
// use and always moves) it turns at `spin` (Euler degrees per second, local) and runs along
// `slide` (local units per second), starting over every `slideLength` units from where the
// scene put it, as a belt's cleats do. Idle, it stays where it stopped.
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Core {
class Object;
}
namespace Engine::Data {
template <class T>
class TypeDeclaration;
}
namespace Brightyard::Gameplay::Base {
class Producer;
}

namespace Brightyard::Gameplay {

class WorkMotion : public Engine::Core::Component {
public:
    Engine::Core::Ref<Base::Producer> producer;  // may be absent: moving without one
    // The figure that drives the part, like the rider of a bicycle's wheels: hidden, the part
    // stands. May be absent.
    Engine::Core::Ref<Engine::Core::Object> driver;
    Engine::Math::Vector3 spin{0.0f};
    Engine::Math::Vector3 slide{0.0f};
    float slideLength = 0.0f;
    float slidePhase = 0.0f;  // share of slideLength already run at the start, 0..1

    static void Declare(Engine::Data::TypeDeclaration<WorkMotion>& type);

    void OnCreate() override;
    void OnFrame() override;

    bool IsWorking() const;
    float Travel() const { return _travel; }

private:
    Engine::Math::Vector3 _restPosition{0.0f};
    float _travel = 0.0f;
};

}  // namespace Brightyard::Gameplay
