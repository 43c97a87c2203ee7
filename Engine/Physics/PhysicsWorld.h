#pragma once
// The physics server, on Bullet. Each physics step it reads every collider's pose from its
// transform, simulates, writes the moved bodies back, then reports trigger pairs: enter on the
// first step of an overlap, stay on every step of it (the first included), exit on the step it
// ends or at once when either collider leaves the world (disabled, deactivated, destroyed).
// A pair counts when one of the two is a trigger and one of the two objects has a Rigidbody.
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Core/Service.h"
#include "Engine/Math/Vectors.h"
#include "Engine/Physics/RayHit.h"

namespace Engine::Physics {

class Collider;
class Rigidbody;

class PhysicsWorld : public Core::Service {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void PhysicsStep(float step) override;
    void Animate(float deltaTime) override;
    // Readies Bullet's memory for every collider of the scene, hidden ones included.
    void SceneLoaded(Core::Scene& scene) override;
    void SceneUnloading(Core::Scene& scene) override;

    Math::Vector3 Gravity() const { return _gravity; }
    void SetGravity(const Math::Vector3& gravity);

    // Appends to `out`; see Physics.h for the game-facing forms.
    int SphereOverlap(const Math::Vector3& center, float radius, std::uint32_t layerMask,
                      std::vector<Collider*>& out, QueryTriggerInteraction triggers) const;
    bool Raycast(const Math::Vector3& origin, const Math::Vector3& direction, RayHit& hit,
                 float maxDistance, std::uint32_t layerMask,
                 QueryTriggerInteraction triggers) const;
    // Reads every collider's pose now instead of at the next step.
    void SyncTransforms();

    // Membership, called by the components.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

    size_t ColliderCount() const { return _colliders.size(); }
    // Trigger pairs overlapping after the last step.
    size_t PairCount() const { return _pairs.size(); }

private:
    // Keeps Bullet's memory ready for `colliders` more colliders.
    static void ReserveMemory(int colliders);
    struct Pair {
        std::uint64_t key;
        Collider* a;
        Collider* b;
        bool entered;  // enter already delivered
        bool dead;     // ended while the step's hooks ran
    };
    struct Bullet;
    friend struct Bullet;

    static bool IsSimulated(const Collider& collider);
    void Sync(Collider& collider, float step);
    void ApplyMode(Collider& collider);
    void RefreshPrimary(Rigidbody& body);
    void Integrate(Rigidbody& body, float step);
    void ReadBack(Collider& collider);
    void FindPairs();
    void DeliverPairs();
    void EndPairsOf(Collider& collider);
    void Compact();
    static void Deliver(Collider& self, Collider& other, int hook);

    std::unique_ptr<Bullet> _bullet;
    Math::Vector3 _gravity{0.0f, -9.81f, 0.0f};
    std::vector<Collider*> _colliders;
    struct Count {
        int colliders = 0;
        int bodies = 0;
    };
    static Count Counted(const Core::Scene& scene);
    void ReserveForPools(const Core::Scene& scene);

    size_t _reservedColliders = 0;          // Bullet's memory kept ready for this many
    const Core::Scene* _recount = nullptr;  // a scene loaded, its pools not yet counted
    Count _countedAtLoad;
    std::vector<Rigidbody*> _bodies;
    std::vector<Pair> _pairs;  // sorted by key
    std::vector<Pair> _found;
    std::vector<Pair> _exits;
    std::uint32_t _nextId = 1;
    int _depth = 0;        // inside hook delivery: pairs are only marked dead, never removed
    bool _silent = false;  // scene unloading: pairs end without hooks
};

}  // namespace Engine::Physics
