#pragma once
// Rides a path at a steady speed, upright and facing along it: round and round a closed loop,
// or to the end of an open path, where it stays.
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}
namespace Engine::Paths {
class PathSpline;
}

namespace Hollowpine::Examples {

class PathFollower : public Engine::Core::Component {
public:
    static void Declare(Engine::Data::TypeDeclaration<PathFollower>& type);

    Engine::Core::Ref<Engine::Paths::PathSpline> pathSpline;
    float speed = 2.0f;  // units per second
    float startDistance = 0.0f;

    void OnStart() override;
    void OnFrame() override;

    float Distance() const { return _distance; }

private:
    void Place();

    float _distance = 0.0f;
};

}  // namespace Hollowpine::Examples
