#pragma once
// Takes items of one kind from the player standing still in its trigger volume into its stack,
// highest of the kind first, one every ItemStackWaitTime, until its stack reaches its limit or
// the player has none of the kind left. A steering player gives nothing.
#include "Brightyard/Definitions/ItemType.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Brightyard::Gameplay::Areas {

class StackArea;

class ReceivableArea : public Engine::Core::Component {
public:
    Definitions::ItemType itemType = Definitions::ItemType::Battery;

    void OnCreate() override;
    void OnTriggerInside(Engine::Physics::Collider& other) override;
    // One physics step of `other` standing in the volume.
    void Stay(Engine::Core::Object& other);

    float Time() const { return _time; }

    static void Declare(Engine::Data::TypeDeclaration<ReceivableArea>& type);

private:
    Engine::Core::Ref<StackArea> _stackArea;
    float _time = 0.0f;
};

}  // namespace Brightyard::Gameplay::Areas
