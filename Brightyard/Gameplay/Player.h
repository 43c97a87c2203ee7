#pragma once
// The player character: the stack on its back (limit 10), the on-screen item counters that
// follow it, the "HasItem" carry flag, the hands that hold job tools and the ring overhead.
#include "Brightyard/Definitions/ItemType.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Engine::Core {
class Transform;
}
namespace Engine::Animation {
class Animator;
}
namespace Brightyard::Gameplay::Areas {
class StackArea;
}
namespace Brightyard::Gameplay::Controls {
class PlayerMovement;
}
namespace Brightyard::Gameplay::UI {
class CircleProgress;
}

namespace Brightyard::Gameplay {

class Item;

class Player : public Engine::Core::Component {
public:
    static constexpr int kInventoryLimit = 10;

    Engine::Core::Ref<UI::CircleProgress> progressBar;
    Engine::Core::Ref<Areas::StackArea> inventory;
    Engine::Core::Ref<Engine::Core::Transform> rightHandTransform;
    Engine::Core::Ref<Engine::Core::Transform> leftHandTransform;
    // Taken from the same object when the player is created.
    Engine::Core::Ref<Controls::PlayerMovement> movement;
    Engine::Core::Ref<Engine::Animation::Animator> animator;

    void Awake() override;
    void Start() override;

    // One item of `type` on top of the carried stack.
    void CreateItem(Definitions::ItemType type);

private:
    void OnInventoryAdd(Item& item);
    void OnInventoryRemove(Item& item);
};

}  // namespace Brightyard::Gameplay
