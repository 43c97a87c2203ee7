/*
 * Keeps items in a list whose order gives their places, and moves their transforms to match.
 * Adding, removing and transferring change the list, raise the events and redraw the count label;
 * they leave the placing to OnFrame, which draws the items towards their slots. CreateItem is the
 * exception and puts its item in place at once. Entries whose items were destroyed elsewhere stay
 * in the list as empty slots, so code that reads an item tests it first.
 */
#include "Brightyard/Gameplay/Areas/StackArea.h"

#include <algorithm>

#include <spdlog/fmt/fmt.h>

#include "Brightyard/Definitions/GameplayTimings.h"
#include "Brightyard/Gameplay/Item.h"
#include "Brightyard/Gameplay/UI/UIStackInspector.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Components.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Tween/Tweens.h"
#include "Hollowpine/Scripts/Gameplay/ObjectPooler.h"

namespace Brightyard::Gameplay::Areas {

using Definitions::ItemType;
using Engine::Core::Transform;
using Engine::Math::Vector3;

namespace {
// Room for a tall stack before the list ever grows.
constexpr size_t kReservedSlots = 64;
// At 60 frames a second an item covers 8 / 60, about 13 percent, of its remaining way each frame.
constexpr float kPullRate = 8.0f;  // per second
}  // namespace

StackArea::StackArea() {
    _items.reserve(kReservedSlots);
}
StackArea::~StackArea() = default;

void StackArea::SetManualIcon(std::shared_ptr<const Engine::Rendering::Sprite> icon) {
    _manualIcon = std::move(icon);
}

void StackArea::SetLimit(const std::int32_t limit) {
    _limit = limit;
    ReserveRoom(limit);
}

// The count is added to the children already there; a negative count asks for no extra room.
void StackArea::ReserveRoom(const std::int32_t count) {
    Engine::Core::Transform& parent = ItemsParent();
    parent.ReserveChildren(parent.ChildCount() + static_cast<size_t>(std::max(count, 0)));
}

void StackArea::OnCreate() {
    if (maxX < 1 || maxZ < 1)
        Engine::Platform::Log::Error("StackArea {}: maxX and maxZ must be at least 1 (got {}, {})",
                                     GetObject().Path(), maxX, maxZ);
}

// The first drawing of the label, with the limit and icon set by then.
void StackArea::OnStart() {
    RefreshInspector();
}

void StackArea::OnFrame() {
    const float dt = Engine::Core::Time::DeltaTime();
    // The clamp keeps a long frame from overshooting: from 0.125 s on, the item lands exactly in
    // its slot.
    const float k = std::clamp(dt * kPullRate, 0.0f, 1.0f);
    const Engine::Math::Quaternion rotation = Engine::Math::Euler(itemsRotation);
    for (int i = 0; i < Count(); ++i) {
        Item* item = _items[static_cast<size_t>(i)].Get();
        // An empty entry still uses up its index, so the items above it do not sink until it is
        // erased.
        if (!item) continue;
        Transform& transform = item->GetTransform();
        const Vector3 p = transform.LocalPosition();
        transform.SetLocalPosition(p + (SlotLocalPosition(i) - p) * k);
        transform.SetLocalRotation(glm::slerp(transform.LocalRotation(), rotation, k));
        const Vector3 s = transform.LocalScale();
        transform.SetLocalScale(s + (itemsScale - s) * k);
    }
}

Vector3 StackArea::SlotLocalPosition(const int index) const {
    // A bad layout is logged at creation; clamping keeps the grid from dividing by zero.
    const int columns = std::max(1, maxZ);
    // With maxX 2 and maxZ 3 a layer holds 6, so index 10 gives y = 1, x = (10 - 6) / 3 = 1 and z
    // = 10 % 3 = 1. Layers have no upper bound here, so a stack above its limit simply grows
    // taller.
    const int perLayer = std::max(1, maxX) * columns;
    const int y = index / perLayer;
    const int x = (index - perLayer * y) / columns;
    const int z = index % columns;
    return origin + spaceBetween * Vector3(static_cast<float>(x), static_cast<float>(y),
                                           static_cast<float>(z));
}

Vector3 StackArea::SlotWorldPosition(const int index) const {
    return GetTransform().TransformPoint(SlotLocalPosition(index));
}

Transform& StackArea::ItemsParent() const {
    Transform* parent = itemsParent.Get();
    return parent ? *parent : GetTransform();
}

void StackArea::AddItem(Item& item) {
    item.GetTransform().SetParent(&ItemsParent(), true);
    // Listed before the event, so listeners already see the new Count.
    _items.emplace_back(&item);
    onItemAdd.Invoke(item);
    RefreshInspector();
}

// Searches from the top down and passes over empty entries, so a slot it returns holds a live
// item.
int StackArea::NextOccupiedSlot(const std::optional<ItemType> itemType) const {
    for (int i = Count() - 1; i >= 0; --i) {
        const Item* item = _items[static_cast<size_t>(i)].Get();
        if (item && (!itemType || item->type == *itemType)) return i;
    }
    return -1;
}

// The pointer is read before the erase. Each item above moves down one index, and OnFrame then
// pulls it to its new slot. The slot must be a valid index.
Item* StackArea::TakeAt(const int slot) {
    Item* item = _items[static_cast<size_t>(slot)].Get();
    _items.erase(_items.begin() + slot);
    return item;
}

Item* StackArea::RemoveItem(const std::optional<ItemType> itemType) {
    const int slot = NextOccupiedSlot(itemType);
    if (slot < 0) return nullptr;
    // Detached while the slot still refers to the item; after TakeAt the index belongs to the next
    // one.
    _items[static_cast<size_t>(slot)]->GetTransform().SetParent(nullptr, true);
    Item* item = TakeAt(slot);
    onItemRemove.Invoke(*item);
    RefreshInspector();
    return item;
}

// The order matters to listeners: during onItemRemove the item is in neither list, and during
// onItemAdd it is in the new list but still under its old parent. The parent changes last, and the
// new stack's OnFrame does the rest.
void StackArea::TransferItemToArea(StackArea& stackArea, const std::optional<ItemType> itemType) {
    const int slot = NextOccupiedSlot(itemType);
    if (slot < 0) return;
    Item* item = TakeAt(slot);
    onItemRemove.Invoke(*item);
    RefreshInspector();
    stackArea._items.emplace_back(item);
    stackArea.onItemAdd.Invoke(*item);
    stackArea.RefreshInspector();
    item->GetTransform().SetParent(&stackArea.ItemsParent(), true);
}

Item* StackArea::CreateItem(const ItemType itemType) {
    Definitions::CheckItemType(itemType);
    // Count is read before the item is listed, so it is the index the new item will get.
    Engine::Core::Object* object =
        Item::Create(itemType, SlotWorldPosition(Count()), &ItemsParent());
    if (!object) return nullptr;
    Item* item = object->FindComponent<Item>();
    if (!item) {
        Engine::Platform::Log::Error("StackArea {}: the pool copy {} carries no Item",
                                     GetObject().Path(), object->Path());
        return nullptr;
    }
    Transform& transform = object->GetTransform();
    // Rotation and scale are set outright, so a new item does not turn or grow into place as a
    // transferred one does.
    transform.SetLocalRotation(Engine::Math::Euler(itemsRotation));
    transform.SetLocalScale(itemsScale);
    _items.emplace_back(item);
    onItemAdd.Invoke(*item);
    RefreshInspector();
    return item;
}

// A type that yields no item leaves no gap: if the second of three fails, the third takes the
// second's slot.
void StackArea::CreateItems(const std::span<const ItemType> itemTypes) {
    for (const ItemType itemType : itemTypes)
        CreateItem(itemType);
}

std::vector<ItemType> StackArea::GetItemTypes() const {
    std::vector<ItemType> types;
    types.reserve(_items.size());
    for (const auto& item : _items) {
        // Empty entries are left out, so the result can be shorter than Count.
        if (item) types.push_back(item->type);
    }
    return types;
}

// Uses the same test as NextOccupiedSlot, so a count of at least 1 means a removal of that type
// will find an item.
int StackArea::GetCountByType(const ItemType itemType) const {
    return static_cast<int>(
        std::count_if(_items.begin(), _items.end(),
                      [itemType](const auto& item) { return item && item->type == itemType; }));
}

void StackArea::Clear() {
    auto* pooler = Hollowpine::Scripts::Gameplay::ObjectPooler::Instance();
    // Each pass raises onItemRemove and redraws the label. The loop ends when no live item is
    // left, even if empty entries remain.
    while (Item* item = RemoveItem()) {
        if (pooler) pooler->DestroyFromPool(item->GetObject());
    }
    _items.clear();  // entries whose items were destroyed from outside
}

// Meant for a transform no stack lists any more, since OnFrame would pull against the tweens. The
// joined parts run side by side; a part not given is left as it is.
Engine::Tween::Sequence StackArea::AnimateTransform(Transform& tf,
                                                    const std::optional<Vector3> localPosition,
                                                    const std::optional<Vector3> rotation,
                                                    const std::optional<Vector3> scale) {
    using Engine::Tween::Tweens;
    constexpr float duration = Definitions::GameplayTimings::StackAreaAnimationDuration;
    // Comes first, so an older tween cannot fight the new ones over the same transform.
    Tweens::Kill(tf, false);
    Engine::Tween::Sequence sequence = Tweens::CreateSequence();
    if (localPosition) {
        sequence.Join(Tweens::LocalJump(tf, *localPosition, 1.0f, 1, duration)
                          .WithEase(Engine::Tween::Ease::Linear));
    }
    if (rotation) sequence.Join(Tweens::LocalRotate(tf, *rotation, duration));
    if (scale) sequence.Join(Tweens::Scale(tf, *scale, duration));
    return sequence;
}

// Writes the label as count and limit, such as 3/10. Without an inspector or its tile there is
// nothing to draw and the stack works all the same.
void StackArea::RefreshInspector() const {
    const UI::UIStackInspector* inspector = uiStackInspector.Get();
    if (!inspector) return;
    if (UI::UIItem* tile = inspector->uiItem.Get())
        tile->RefreshManual(fmt::format("{}/{}", Count(), _limit), _manualIcon, true);
}

void StackArea::Declare(Engine::Data::TypeDeclaration<StackArea>& type) {
    type.Field("origin", &StackArea::origin)
        .Field("maxX", &StackArea::maxX)
        .Range(1, 64)
        .Field("maxY", &StackArea::maxY)
        .Range(0, 64)
        .Field("maxZ", &StackArea::maxZ)
        .Range(1, 64)
        .Field("spaceBetween", &StackArea::spaceBetween)
        .Field("itemsParent", &StackArea::itemsParent)
        .Field("itemsRotation", &StackArea::itemsRotation)
        .Field("itemsScale", &StackArea::itemsScale)
        .Field("uiStackInspector", &StackArea::uiStackInspector)
        .Field("onItemAdd", &StackArea::onItemAdd)
        .Field("onItemRemove", &StackArea::onItemRemove)
        .Field("gizmoSize", &StackArea::gizmoSize)
        // The scene gives each stack the icon of what it holds; producers set their inputs'.
        .Field("ManualIcon", &StackArea::_manualIcon)
        .State("_items", &StackArea::_items)
        .State("Limit", &StackArea::_limit)
        .Method("Clear", &StackArea::Clear);
}

}  // namespace Brightyard::Gameplay::Areas

ENGINE_COMPONENT(Brightyard::Gameplay::Areas::StackArea);
