/*
 * Keeps a fixed ring of inactive copies for each tag and hands them out by advancing an index.
 * Fill builds the rings at start, SpawnFromPool picks, places and wakes the next copy, and
 * DestroyFromPool hides it again without touching the ring. Because a ring does not record which
 * copies are in use, returning one does not bring its next turn forward.
 */
#include "Hollowpine/Scripts/Gameplay/ObjectPooler.h"

#include <algorithm>

#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Components.h"
#include "Engine/Data/Prefab.h"
#include "Engine/Platform/Log.h"
#include "Hollowpine/Scripts/Interfaces/IPooledObject.h"

namespace Hollowpine::Scripts::Gameplay {

using Engine::Core::Object;
using Engine::Core::Ref;
using Engine::Core::Transform;
using Engine::Platform::Log;

namespace {
// The pooler created last holds this.
ObjectPooler* gInstance = nullptr;
}

ObjectPooler* ObjectPooler::Instance() {
    return gInstance;
}

void ObjectPooler::OnCreate() {
    gInstance = this;
}

// Until this has run no tag is known and a spawn returns null, so whatever spawns must do so
// later.
void ObjectPooler::OnStart() {
    Fill();
}

void ObjectPooler::OnDestroy() {
    // The comparison keeps a newer pooler registered when an older one is destroyed after it.
    if (gInstance == this) gInstance = nullptr;
}

// Pools listed before a repeated tag stay usable; the repeat and those after it are not filled.
void ObjectPooler::Fill() {
    _poolDictionary.clear();
    Transform& home = GetTransform();
    for (const Pool& pool : pools) {
        // Checked before any copy is made, so no copy is left outside every queue.
        if (_poolDictionary.contains(pool.tag)) {
            Log::Error("ObjectPooler: a pool with the tag \"{}\" already exists; filling stops",
                       pool.tag);
            return;
        }
        // A misconfigured pool is still entered with an empty ring, so a later spawn reports it as
        // empty rather than as a missing tag.
        Queue queue;
        if (pool.size < 1) {
            Log::Error("ObjectPooler: the pool \"{}\" has size {}; it hands out nothing", pool.tag,
                       pool.size);
        } else if (!pool.prefab) {
            Log::Error("ObjectPooler: the pool \"{}\" has no prefab; it hands out nothing",
                       pool.tag);
        } else {
            queue.objects.reserve(static_cast<size_t>(pool.size));
            for (std::int32_t i = 0; i < pool.size; ++i) {
                Object& copy = Engine::Data::Prefabs::Copy(*pool.prefab, &home);
                copy.SetActive(false);
                queue.objects.emplace_back(&copy);
            }
        }
        _poolDictionary.emplace(pool.tag, std::move(queue));
    }
}

Object* ObjectPooler::SpawnFromPool(const std::string_view poolTag,
                                    const Engine::Math::Vector3& position,
                                    const Engine::Math::Quaternion& rotation, Transform* parent) {
    const auto found = _poolDictionary.find(poolTag);
    if (found == _poolDictionary.end()) {
        ReportMissing(poolTag);
        return nullptr;
    }
    Queue& queue = found->second;
    if (queue.objects.empty()) {
        Log::Error("ObjectPooler: the pool \"{}\" is empty; nothing is spawned", poolTag);
        return nullptr;
    }
    // A copy destroyed from outside (with a destroyed parent) keeps its place as a hole;
    // the rotation walks past it rather than handing out nothing.
    Object* spawned = nullptr;
    // Each try moves the front on, whether it met a hole or a copy. With three entries, front 2
    // and a hole there, the second try takes entry 0 and leaves front at 1. The bound on tries
    // ends the search when only holes remain.
    for (size_t tried = 0; tried < queue.objects.size() && !spawned; ++tried) {
        spawned = queue.objects[queue.front].Get();
        queue.front = (queue.front + 1) % queue.objects.size();
    }
    if (!spawned) {
        Log::Error("ObjectPooler: every copy of the pool \"{}\" was destroyed", poolTag);
        return nullptr;
    }

    spawned->SetActive(true);
    const bool parentLive = parent && !parent->GetObject().IsDestroyed();
    Transform& transform = spawned->GetTransform();
    // Parented first and placed second, so the copy ends at the requested world pose whatever its
    // parent's transform is.
    transform.SetParent(parentLive ? parent : &GetTransform(), true);
    transform.SetPositionAndRotation(position, rotation);
    // Told last, so OnSpawn sees the copy active and in place. Only the first live component that
    // implements the interface is called.
    for (const auto& component : spawned->Components()) {
        if (component->IsDestroyed()) continue;
        if (auto* pooled = dynamic_cast<Interfaces::IPooledObject*>(component.get())) {
            pooled->OnSpawn();
            break;
        }
    }
    return spawned;
}

void ObjectPooler::ReportMissing(const std::string_view poolTag) {
    if (std::find(_missingTags.begin(), _missingTags.end(), poolTag) != _missingTags.end()) return;
    _missingTags.emplace_back(poolTag);
    Log::Error(
        "ObjectPooler: there is no pool with the tag \"{}\"; nothing is spawned (add it "
        "to the pooler's pools in {})",
        poolTag, GetObject().Path());
}

void ObjectPooler::DestroyFromPool(Object& poolObject) {
    poolObject.SetActive(false);
    poolObject.GetTransform().SetParent(&GetTransform(), true);
}

void ObjectPooler::DestroyFromPool(Object& poolObject, const float t) {
    StartRoutine(DestroyAfter(Ref<Object>(&poolObject), t));
}

// Both parameters are taken by value, so they live in the coroutine's frame across the wait. The
// reference is resolved only afterwards, since the copy may have been destroyed in the meantime.
Engine::Core::Routine ObjectPooler::DestroyAfter(const Ref<Object> poolObject, const float t) {
    co_await Engine::Core::WaitSeconds{t};
    if (Object* object = poolObject.Get()) DestroyFromPool(*object);
}

// Lists the copies in the order they will be handed out: with three entries and front 1, entries
// 1, 2, 0. Destroyed copies appear as null.
std::vector<Object*> ObjectPooler::QueueOf(const std::string_view poolTag) const {
    std::vector<Object*> out;
    const auto found = _poolDictionary.find(poolTag);
    if (found == _poolDictionary.end()) return out;
    const Queue& queue = found->second;
    for (size_t i = 0; i < queue.objects.size(); ++i)
        out.push_back(queue.objects[(queue.front + i) % queue.objects.size()].Get());
    return out;
}

// The lower limit matches Fill, which makes no copies for a size below 1.
void ObjectPooler::Pool::Declare(Engine::Data::TypeDeclaration<Pool>& type) {
    type.Field("tag", &Pool::tag)
        .Field("prefab", &Pool::prefab)
        .Field("size", &Pool::size)
        .Range(1, 10000);
}

void ObjectPooler::Declare(Engine::Data::TypeDeclaration<ObjectPooler>& type) {
    type.Field("pools", &ObjectPooler::pools);
}

}  // namespace Hollowpine::Scripts::Gameplay

ENGINE_COMPONENT(Hollowpine::Scripts::Gameplay::ObjectPooler);
