#pragma once
// An ordered pile of items on a 3D grid: slot i fills along z, then x, then layer by layer up.
// It owns its item list (bottom first; an item's index is its slot) and never refuses an item:
// Limit is for the callers, who compare Count against it. Every frame it pulls each item a
// fraction of the way into its slot, so a transferred item glides into place.
// AnimateTransform is the 0.5 s jump-and-turn for items that leave the stacks for good.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "Brightyard/Definitions/ItemType.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Data/Event.h"
#include "Engine/Data/TypeDeclaration.h"
#include "Engine/Math/Vectors.h"
#include "Engine/Tween/Sequence.h"

namespace Engine::Core {
class Transform;
}
namespace Engine::Rendering {
struct Sprite;
}
namespace Brightyard::Gameplay {
class Item;
}
namespace Brightyard::Gameplay::UI {
class UIStackInspector;
}

namespace Brightyard::Gameplay::Areas {

class StackArea : public Engine::Core::Component {
public:
    // Configuration.
    Engine::Math::Vector3 origin{0.0f};
    std::int32_t maxX = 1;
    std::int32_t maxY = 1;  // layers drawn by the editor guides only
    std::int32_t maxZ = 1;
    Engine::Math::Vector3 spaceBetween{0.0f};
    Engine::Core::Ref<Engine::Core::Transform> itemsParent;  // unset: the stack's own transform
    Engine::Math::Vector3 itemsRotation{0.0f};
    Engine::Math::Vector3 itemsScale{1.0f};
    Engine::Core::Ref<UI::UIStackInspector> uiStackInspector;
    Engine::Data::Event<Item&> onItemAdd;
    Engine::Data::Event<Item&> onItemRemove;
    float gizmoSize = 0.1f;

    StackArea();
    ~StackArea() override;

    static void Declare(Engine::Data::TypeDeclaration<StackArea>& type);

    int Count() const { return static_cast<int>(_items.size()); }
    std::int32_t Limit() const { return _limit; }
    // Also makes room under the items' parent for that many items, so filling up to the limit
    // in play allocates nothing.
    void SetLimit(std::int32_t limit);
    // Room for `count` more items under the items' parent, taken at load.
    void ReserveRoom(std::int32_t count);
    // Exactly at the limit; a stack over it is not full, though the areas treat it so.
    bool IsFull() const { return _limit == Count(); }
    const std::shared_ptr<const Engine::Rendering::Sprite>& ManualIcon() const {
        return _manualIcon;
    }
    void SetManualIcon(std::shared_ptr<const Engine::Rendering::Sprite> icon);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void AddItem(Item& item);
    // The top item, or the highest of `itemType`; null (and nothing changes) when none.
    Item* RemoveItem(std::optional<Definitions::ItemType> itemType = std::nullopt);
    // Moves the item RemoveItem would pick onto `stackArea`; neither limit is tested.
    void TransferItemToArea(StackArea& stackArea,
                            std::optional<Definitions::ItemType> itemType = std::nullopt);
    // Spawns an item already sitting in slot Count.
    Item* CreateItem(Definitions::ItemType itemType);
    void CreateItems(std::span<const Definitions::ItemType> itemTypes);
    std::vector<Definitions::ItemType> GetItemTypes() const;
    int GetCountByType(Definitions::ItemType itemType) const;
    // Gives every item back to the pool, top first.
    void Clear();

    // Kills the tweens of `tf` uncompleted, then joins a local jump (power 1, one jump, linear),
    // a local rotation and a scale tween for the parts given, each 0.5 s.
    static Engine::Tween::Sequence AnimateTransform(
        Engine::Core::Transform& tf, std::optional<Engine::Math::Vector3> localPosition,
        std::optional<Engine::Math::Vector3> rotation, std::optional<Engine::Math::Vector3> scale);

    // Slot positions: local to the items' parent, and in the world through the stack's transform.
    Engine::Math::Vector3 SlotLocalPosition(int index) const;
    Engine::Math::Vector3 SlotWorldPosition(int index) const;
    // Bottom first; for tests and the dump.
    const std::vector<Engine::Core::Ref<Item>>& Items() const { return _items; }

private:
    Engine::Core::Transform& ItemsParent() const;
    // The slot RemoveItem and TransferItemToArea take; -1 when there is none.
    int NextOccupiedSlot(std::optional<Definitions::ItemType> itemType) const;
    Item* TakeAt(int slot);
    void RefreshInspector() const;

    std::vector<Engine::Core::Ref<Item>> _items;
    std::int32_t _limit = 0;
    std::shared_ptr<const Engine::Rendering::Sprite> _manualIcon;
};

}  // namespace Brightyard::Gameplay::Areas
