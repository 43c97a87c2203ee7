/*
 * Hands out pooled objects by item kind, reads a kind's icon and colour from the game data, and
 * works out the scale of the landing pop. The lookups share no state with the pop and go through
 * the manager on each call. The pop lives wholly in _popTime, which StartPop sets to zero and
 * AdvancePop moves on, then puts back to -1 when the time is up.
 */
#include "Brightyard/Gameplay/Item.h"

#include <cmath>
#include <numbers>

#include "Brightyard/Manager/GameManager.h"
#include "Engine/Data/Components.h"
#include "Engine/Platform/Log.h"
#include "Hollowpine/Scripts/Gameplay/ObjectPooler.h"

namespace Brightyard::Gameplay {

using Definitions::ItemType;

namespace {

// Null with no manager or no game data; GetIcon then gives no sprite and GetColor opaque white.
const Data::GameData* GameDataOf() {
    const auto* manager = Manager::GameManager::Instance();
    return manager ? manager->gameData.get() : nullptr;
}

}  // namespace

Engine::Core::Object* Item::Create(const ItemType itemType, const Engine::Math::Vector3& position,
                                   Engine::Core::Transform* parent) {
    const std::string_view tag = Definitions::PoolTag(itemType);  // rejects a bad kind first
    auto* pooler = Hollowpine::Scripts::Gameplay::ObjectPooler::Instance();
    if (!pooler) {
        Engine::Platform::Log::Error("Item: no object pool to create a {} from", tag);
        return nullptr;
    }
    return pooler->SpawnFromPool(tag, position, Engine::Math::Identity, parent);
}

std::shared_ptr<const Engine::Rendering::Sprite> Item::GetIcon(const ItemType itemType) {
    Definitions::CheckItemType(itemType);
    const Data::GameData* data = GameDataOf();
    if (!data) return nullptr;
    switch (itemType) {
        case ItemType::Battery:
            return data->batterySprite;
        case ItemType::Water:
            return data->waterSprite;
        case ItemType::Paint:
            return data->paintSprite;
    }
    // Reached only by a kind that passes CheckItemType but has no case above, so a new kind needs
    // a case here and in GetColor.
    return nullptr;
}

Engine::Math::Vector4 Item::GetColor(const ItemType itemType) {
    Definitions::CheckItemType(itemType);
    const Data::GameData* data = GameDataOf();
    if (!data) return Engine::Math::Vector4{1.0f};
    switch (itemType) {
        case ItemType::Battery:
            return data->batteryUiColor;
        case ItemType::Water:
            return data->waterUiColor;
        case ItemType::Paint:
            return data->paintUiColor;
    }
    return Engine::Math::Vector4{1.0f};
}

float Item::PopFactor(const float time, const float duration, const float scale) {
    // Testing the duration first also keeps the division below from dividing by zero.
    if (duration <= 0.0f || time < 0.0f || time >= duration) return 1.0f;
    // Half a sine wave: with a duration of 0.4 and a scale of 1.5, the factor is about 1.35 at 0.1
    // seconds, 1.5 at 0.2, and falls back the same way.
    return 1.0f + (scale - 1.0f) * std::sin(std::numbers::pi_v<float> * time / duration);
}

float Item::AdvancePop(const float deltaTime, const float duration, const float scale) {
    if (!IsPopping()) return 1.0f;
    _popTime += deltaTime;
    // The time moves on before this test, so a frame as long as the whole duration ends the pop
    // without showing it, and a duration of zero ends it on the first call.
    if (_popTime >= duration) {
        _popTime = -1.0f;
        return 1.0f;
    }
    return PopFactor(_popTime, duration, scale);
}

void Item::Declare(Engine::Data::TypeDeclaration<Item>& type) {
    type.Field("type", &Item::type).State("_popTime", &Item::_popTime);
}

}  // namespace Brightyard::Gameplay

ENGINE_COMPONENT(Brightyard::Gameplay::Item);
