#pragma once
// Keeps a grid of pickup slots and, on request, fills a random free slot with a new copy of a
// template, a child of the source, handing the copy's T to OnCreatePickup. The grid spans
// maxDistanceX by maxDistanceZ in steps of distanceBetween, ordered by x, then z, and is built
// once when the component is created. With useNavMesh a pickup drops onto the navigation mesh
// near the source plus its slot's offset, resting on half its height; without it the slot's
// offset is taken as a world position (around the world origin, where editor guides draw the
// grid). A destroyed pickup frees its slot. A game derives a source per kind of pickup.
#include <cmath>
#include <cstddef>
#include <memory>
#include <typeinfo>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Scene.h"
#include "Engine/Data/Prefab.h"
#include "Engine/Data/TypeDeclaration.h"
#include "Engine/Math/Random.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Platform/Log.h"
#include "Hollowpine/Scripts/Models/PickupSlot.h"

namespace Hollowpine::Scripts::Gameplay::World {

template <class T>
class PickupSource : public Engine::Core::Component {
public:
    static constexpr size_t kMaxSlots = 4096;
    static constexpr float kNavMeshSearchDistance = 20.0f;

    std::shared_ptr<const Engine::Data::Prefab> pickupPrefab;
    float maxDistanceX = 0.0f;
    float maxDistanceZ = 0.0f;
    float distanceBetween = 1.0f;
    bool useNavMesh = false;

    void OnCreate() override { BuildSlots(); }

    // The new pickup; null, with a warning, when every slot is taken.
    Engine::Core::Object* CreatePickup() {
        _free.clear();
        for (size_t i = 0; i < _slots.size(); ++i) {
            if (_slots[i].IsFree()) _free.push_back(i);
        }
        if (_free.empty()) {
            Engine::Platform::Log::Warning("Cannot create pickup, slots full!");
            return nullptr;
        }
        if (!pickupPrefab) {
            Engine::Platform::Log::Error("PickupSource {}: pickupPrefab is not set",
                                         GetObject().Path());
            return nullptr;
        }
        Models::PickupSlot& slot =
            _slots[_free[Engine::Math::Random::Range(0, static_cast<int>(_free.size()))]];
        Engine::Core::Object* pickup = nullptr;
        {
            // Placed before its OnCreate runs.
            Engine::Core::Scene::Batch batch(GetObject().GetScene());
            pickup = &Engine::Data::Prefabs::Copy(*pickupPrefab, &GetTransform());
            slot.obj = pickup;
            Place(*pickup, slot);
        }
        if (T* component = pickup->FindComponent<T>()) {
            OnCreatePickup(*component);
        } else {
            Engine::Platform::Log::Error("PickupSource {}: the copy of {} has no {}",
                                         GetObject().Path(), pickupPrefab->Path(),
                                         Engine::Data::DemangledName(typeid(T).name()));
        }
        return pickup;
    }

    void DestroyPickups() {
        for (Models::PickupSlot& slot : _slots) {
            if (Engine::Core::Object* pickup = slot.obj.Get()) pickup->GetScene().Destroy(*pickup);
            slot.obj = nullptr;
        }
    }

    const std::vector<Models::PickupSlot>& Slots() const { return _slots; }
    bool IsInitialized() const { return _isInitialized; }

    static void Declare(Engine::Data::TypeDeclaration<PickupSource>& type) {
        type.Field("pickupPrefab", &PickupSource::pickupPrefab)
            .Field("maxDistanceX", &PickupSource::maxDistanceX)
            .Field("maxDistanceZ", &PickupSource::maxDistanceZ)
            .Field("distanceBetween", &PickupSource::distanceBetween)
            .Field("useNavMesh", &PickupSource::useNavMesh)
            .State("_isInitialized", &PickupSource::_isInitialized)
            .State("Slots", &PickupSource::_slots);
    }

protected:
    virtual void OnCreatePickup(T& pickup) = 0;

private:
    // Steps along one axis from -extent/2 while not beyond +extent/2; counted by index so that
    // rounding never drops the last step.
    static size_t Steps(const float extent, const float spacing) {
        const double span = static_cast<double>(extent) / spacing;
        if (!(span >= 0.0)) return 0;
        if (span > static_cast<double>(kMaxSlots)) return kMaxSlots + 1;
        return static_cast<size_t>(std::floor(span + 1e-6)) + 1;
    }

    void BuildSlots() {
        if (_isInitialized) return;
        _slots.clear();
        if (!(distanceBetween > 0.0f)) {
            Engine::Platform::Log::Error(
                "PickupSource {}: distanceBetween must be above 0 (got {}); the grid is empty",
                GetObject().Path(), distanceBetween);
        } else if (const size_t xs = Steps(maxDistanceX, distanceBetween),
                   zs = Steps(maxDistanceZ, distanceBetween);
                   xs > kMaxSlots || zs > kMaxSlots || xs * zs > kMaxSlots) {
            Engine::Platform::Log::Error(
                "PickupSource {}: a {} by {} grid at spacing {} is over {} slots; the grid is "
                "empty",
                GetObject().Path(), maxDistanceX, maxDistanceZ, distanceBetween, kMaxSlots);
        } else {
            _slots.reserve(xs * zs);
            for (size_t i = 0; i < xs; ++i) {
                const float x = -maxDistanceX / 2.0f + static_cast<float>(i) * distanceBetween;
                for (size_t k = 0; k < zs; ++k) {
                    const float z = -maxDistanceZ / 2.0f + static_cast<float>(k) * distanceBetween;
                    _slots.push_back({{x, 0.0f, z}, nullptr});
                }
            }
        }
        _free.reserve(_slots.size());
        _isInitialized = true;
    }

    void Place(Engine::Core::Object& pickup, const Models::PickupSlot& slot) const {
        Engine::Core::Transform& transform = pickup.GetTransform();
        if (!useNavMesh) {
            transform.SetPosition(slot.position);
            return;
        }
        const Engine::Math::Vector3 wanted = GetTransform().Position() + slot.position;
        Engine::Navigation::NavigationPoint hit;
        if (!Engine::Navigation::NavMesh::NearestPoint(
                wanted, kNavMeshSearchDistance, Engine::Navigation::NavMesh::kWalkableAreaMask,
                hit)) {
            Engine::Platform::Log::Warning(
                "PickupSource {}: no navigation mesh within {} of ({}, {}, {}); the pickup stays "
                "there",
                GetObject().Path(), kNavMeshSearchDistance, wanted.x, wanted.y, wanted.z);
            transform.SetPosition(wanted);
            return;
        }
        transform.SetPosition(hit.position +
                              Engine::Math::Vector3(0.0f, transform.LocalScale().y / 2.0f, 0.0f));
    }

    bool _isInitialized = false;
    std::vector<Models::PickupSlot> _slots;
    std::vector<size_t> _free;
};

}  // namespace Hollowpine::Scripts::Gameplay::World
