#pragma once
// The follow camera on a pivot: after every frame's updates the pivot glides, critically
// damped, toward the main target or, for a while, a show target (with the player's control
// off). IsEnd switches the camera to the end-of-level offset.
#include <span>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Core {
class Transform;
}
namespace Engine::Rendering {
class Camera;
}

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Brightyard::Gameplay {

class CustomCamera : public Engine::Core::Component {
public:
    static void Declare(Engine::Data::TypeDeclaration<CustomCamera>& type);

    Engine::Math::Vector3 cameraPosition{0.0f};
    Engine::Math::Vector3 cameraRotation{0.0f};  // Euler degrees, world
    float playerSmoothTime = 0.0f;
    float showSmoothTime = 0.0f;
    Engine::Math::Vector3 endCameraPosition{0.0f};
    Engine::Math::Vector3 endCameraRotation{0.0f};  // Euler degrees, world
    Engine::Core::Ref<Engine::Core::Transform> mainTarget;
    Engine::Core::Ref<Engine::Rendering::Camera> camera;

    static CustomCamera* Instance();

    void ShowTarget(Engine::Core::Transform& targetTransform, float seconds);
    void ShowTargets(float seconds, std::span<Engine::Core::Transform* const> targets);

    bool IsEnd() const { return _isEnd; }
    // Applies the matching offset at once.
    void SetIsEnd(bool isEnd);

    Engine::Core::Transform* ShowTargetTransform() const { return _showTarget.Get(); }
    const Engine::Math::Vector3& Velocity() const { return _velocity; }

    void OnCreate() override;
    void OnAfterFrame() override;

private:
    Engine::Core::Routine ShowRoutine(Engine::Core::Ref<Engine::Core::Transform> target,
                                      float seconds);
    Engine::Core::Routine ShowRoutine(
        std::vector<Engine::Core::Ref<Engine::Core::Transform>> targets, float seconds);
    static void SetPlayerControl(bool enabled);

    Engine::Core::Ref<Engine::Core::Transform> _showTarget;
    Engine::Math::Vector3 _velocity{0.0f};
    bool _isEnd = false;
};

}  // namespace Brightyard::Gameplay
