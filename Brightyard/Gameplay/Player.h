#pragma once
// The player character: the stack on its back (limit 10), the on-screen item counters that
// follow it (one up per item added, one down per item removed), the "HasItem" carry flag,
// the hands that hold job tools and the ring overhead, hidden when the player is created.
#include <string_view>

#include "Brightyard/Definitions/ItemType.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Engine::Core {
class Object;
class Transform;
}  // namespace Engine::Core
namespace Engine::Animation {
class Animator;
}
namespace Engine::Data {
template <class T>
class TypeDeclaration;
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
    // The tag of the player's collider, which the areas look for.
    static constexpr std::string_view kTag = "Player";

    Engine::Core::Ref<UI::CircleProgress> progressBar;
    Engine::Core::Ref<Areas::StackArea> inventory;
    Engine::Core::Ref<Engine::Core::Transform> rightHandTransform;
    Engine::Core::Ref<Engine::Core::Transform> leftHandTransform;
    // Taken from the same object when the player is created.
    Engine::Core::Ref<Controls::PlayerMovement> movement;
    Engine::Core::Ref<Engine::Animation::Animator> animator;

    // The player a collider belongs to: on its object or a parent, else the game manager's.
    static Player* Of(const Engine::Core::Object& collider);

    void OnCreate() override;
    void OnStart() override;

    // One item of `type` on top of the carried stack.
    void CreateItem(Definitions::ItemType type);

    static void Declare(Engine::Data::TypeDeclaration<Player>& type);

private:
    void OnInventoryAdd(const Item& item) const;
    void OnInventoryRemove(const Item& item) const;
};

}  // namespace Brightyard::Gameplay
