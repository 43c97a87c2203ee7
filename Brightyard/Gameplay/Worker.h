#pragma once
// A pooled worker who walks on the navigation mesh to where he is sent. After every frame his
// animation's "Speed" parameter follows the agent's current speed, so the walk plays while
// he moves and stops when he stands.
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Animation {
class Animator;
}
namespace Engine::Data {
template <class T>
class TypeDeclaration;
}
namespace Engine::Navigation {
class NavigationAgent;
}

namespace Brightyard::Gameplay {

class Worker : public Engine::Core::Component {
public:
    // Below this speed (units per second) the worker counts as standing.
    static constexpr float kStoppedSpeed = 0.1f;

    // Taken from the worker's own object when he is created.
    Engine::Core::Ref<Engine::Navigation::NavigationAgent> navMeshAgent;

    void OnCreate() override;
    void OnAfterFrame() override;

    // Walks to a world position at the agent's configured speed.
    void Move(const Engine::Math::Vector3& position);
    bool IsStopped() const;
    void SetSpeed(float speed);

    static void Declare(Engine::Data::TypeDeclaration<Worker>& type);

private:
    float CurrentSpeed() const;

    Engine::Core::Ref<Engine::Animation::Animator> _animator;
};

}  // namespace Brightyard::Gameplay
