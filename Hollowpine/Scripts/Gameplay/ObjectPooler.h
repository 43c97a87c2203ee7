#pragma once
// Tag-keyed pools of ready-made copies, filled once at start and handed out in strict rotation:
// a spawn takes the front copy of the tag's ring and moves it to the back, so a pool never
// grows or runs dry, and an over-asked pool takes over its oldest copy wherever it is.
// Giving a copy back only hides it under the pooler; it keeps its place in the rotation.
// Invariant after OnStart: the ring of a tag holds exactly `size` copies, each in one ring only.
// It starts before the game manager (order -200 against -100): the level set-up spawns items.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Core {
class Object;
class Transform;
}  // namespace Engine::Core
namespace Engine::Data {
class Prefab;
template <class T>
class TypeDeclaration;
}  // namespace Engine::Data

namespace Hollowpine::Scripts::Gameplay {

class ObjectPooler : public Engine::Core::Component {
public:
    static constexpr int HookOrder = -200;

    struct Pool {
        std::string tag;
        std::shared_ptr<const Engine::Data::Prefab> prefab;
        std::int32_t size = 0;

        static void Declare(Engine::Data::TypeDeclaration<Pool>& type);
    };

    std::vector<Pool> pools;

    // The pooler of the running scene; null before one is created or after it is destroyed.
    static ObjectPooler* Instance();
    static void Declare(Engine::Data::TypeDeclaration<ObjectPooler>& type);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // The next copy of the tag, active, parented (world pose kept) under a live `parent` or
    // else the pooler, then placed; null when the tag has no pool or its pool is empty (both
    // configuration errors, logged: a missing tag once).
    Engine::Core::Object* SpawnFromPool(std::string_view poolTag,
                                        const Engine::Math::Vector3& position,
                                        const Engine::Math::Quaternion& rotation,
                                        Engine::Core::Transform* parent = nullptr);
    // Hides the copy under the pooler, world pose kept; its place in the rotation stays.
    void DestroyFromPool(Engine::Core::Object& poolObject);
    // The same after `t` seconds of scaled time, in a routine on the pooler.
    void DestroyFromPool(Engine::Core::Object& poolObject, float t);

    // For tests and the inspector: the copies of a tag from front to back (empty if none).
    std::vector<Engine::Core::Object*> QueueOf(std::string_view poolTag) const;

private:
    // A fixed ring: rotation moves `front`, never the entries.
    struct Queue {
        std::vector<Engine::Core::Ref<Engine::Core::Object>> objects;
        size_t front = 0;
    };
    struct TagHash {
        using is_transparent = void;
        size_t operator()(std::string_view tag) const { return std::hash<std::string_view>{}(tag); }
    };

    void Fill();
    // Logs a spawn from a tag without a pool, once per tag.
    void ReportMissing(std::string_view poolTag);
    Engine::Core::Routine DestroyAfter(Engine::Core::Ref<Engine::Core::Object> poolObject, float t);

    std::unordered_map<std::string, Queue, TagHash, std::equal_to<>> _poolDictionary;
    std::vector<std::string> _missingTags;  // reported already
};

}  // namespace Hollowpine::Scripts::Gameplay
