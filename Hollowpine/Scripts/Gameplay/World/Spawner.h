#pragma once
// Spawns copies of a template one after another, spawnTime seconds (scaled) apart, at the
// spawner's position with no rotation and no parent, and hands each copy's T to OnSpawn.
// Spawn(count) adds to the spawns owed; one routine serves them all, so copies never come
// closer together than spawnTime, however the calls fall. A game derives a spawner per kind of
// thing it spawns.
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Scene.h"
#include "Engine/Data/Prefab.h"
#include "Engine/Data/TypeDeclaration.h"
#include "Engine/Platform/Log.h"

namespace Hollowpine::Scripts::Gameplay::World {

template <class T>
class Spawner : public Engine::Core::Component {
public:
    std::shared_ptr<const Engine::Data::Prefab> spawnPrefab;
    float spawnTime = 1.0f;

    void Spawn(const int count) {
        _spawnCount += count;
        if (!IsSpawning()) StartRoutine(SpawnRoutine());
    }
    // Destroys every spawned copy still alive and forgets them all.
    void DestroySpawnedObjects() {
        for (const Engine::Core::Ref<T>& spawned : _spawnedObjects) {
            if (T* component = spawned.Get())
                component->GetObject().GetScene().Destroy(component->GetObject());
        }
        _spawnedObjects.clear();
    }

    // Every spawned component, in spawn order; destroyed ones read as null.
    const std::vector<Engine::Core::Ref<T>>& SpawnedObjects() const { return _spawnedObjects; }
    std::int32_t SpawnCount() const { return _spawnCount; }
    // A spawn routine is alive: serving owed spawns or waiting after the last.
    bool IsSpawning() const { return _routineToken.use_count() > 1; }

    static void Declare(Engine::Data::TypeDeclaration<Spawner>& type) {
        type.Field("spawnPrefab", &Spawner::spawnPrefab)
            .Field("spawnTime", &Spawner::spawnTime)
            .State("_spawnCount", &Spawner::_spawnCount)
            .State("SpawnedObjects", &Spawner::_spawnedObjects);
    }

protected:
    virtual void OnSpawn(T& obj) = 0;

private:
    Engine::Core::Routine SpawnRoutine() {
        // Held by the routine's frame: the spawner sees the routine alive until the frame goes.
        const std::shared_ptr<const char> alive = _routineToken;
        while (_spawnCount > 0) {
            SpawnOne();
            --_spawnCount;
            co_await Engine::Core::WaitSeconds{spawnTime};
        }
    }

    void SpawnOne() {
        if (!spawnPrefab) {
            Engine::Platform::Log::Error("Spawner {}: spawnPrefab is not set; nothing spawns",
                                         GetObject().Path());
            return;
        }
        Engine::Core::Object& copy = Engine::Data::Prefabs::Copy(
            *spawnPrefab, GetTransform().Position(), Engine::Math::Identity);
        T* spawned = copy.FindComponent<T>();
        if (!spawned) {
            Engine::Platform::Log::Error("Spawner {}: the copy of {} has no {}", GetObject().Path(),
                                         spawnPrefab->Path(),
                                         Engine::Data::DemangledName(typeid(T).name()));
            return;
        }
        _spawnedObjects.emplace_back(spawned);
        OnSpawn(*spawned);
    }

    std::int32_t _spawnCount = 0;
    std::vector<Engine::Core::Ref<T>> _spawnedObjects;
    std::shared_ptr<const char> _routineToken = std::make_shared<const char>(0);
};

}  // namespace Hollowpine::Scripts::Gameplay::World
