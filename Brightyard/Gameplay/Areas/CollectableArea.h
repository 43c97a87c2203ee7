#pragma once
// Gives its stack's items to the player standing in its trigger volume, top item first, one
// every ItemStackWaitTime, until the player's stack reaches its limit or this stack is empty.
// Walking through picks items up. With disableAfterItemsOut the area hides its whole object
// once its stack is empty (at start too: it starts after the game manager has filled stacks).
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Brightyard::Gameplay::Areas {

class StackArea;

class CollectableArea : public Engine::Core::Component {
public:
    bool disableAfterItemsOut = false;

    void OnCreate() override;
    void OnStart() override;
    void OnTriggerInside(Engine::Physics::Collider& other) override;
    // One physics step of `other` standing in the volume.
    void Stay(Engine::Core::Object& other);

    float Time() const { return _time; }

    static void Declare(Engine::Data::TypeDeclaration<CollectableArea>& type);

private:
    bool HideIfEmpty();

    Engine::Core::Ref<StackArea> _stackArea;
    float _time = 0.0f;
};

}  // namespace Brightyard::Gameplay::Areas
