#pragma once
// Leaf clearing: leaves lie over the job's volume (which is also where the blower is carried).
// While the blower is carried, every leafCollectTime the leaves of the layer "Prop" within
// leafCollectRadius of the blower's mouth are counted and fly into it for 0.3 s, tumbling, then
// vanish; every leafShakeTime those in a sphere beside the mouth shiver about where they were
// laid. A round of fuel is worth totalRound's share of the leaves (integer division); the last
// leaves of an uneven split need one more fill.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "Brightyard/Gameplay/Base/IdleAction.h"
#include "Brightyard/Models/LeafInfo.h"
#include "Engine/Core/Ref.h"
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
namespace Engine::Particles {
class ParticleSystem;
}
namespace Engine::Physics {
class Collider;
}
namespace Brightyard::Gameplay::UI {
class CircleProgress;
}

namespace Brightyard::Gameplay::Actions {

class CleaningLeavesAction : public Base::IdleAction {
public:
    // How long a collected leaf flies into the blower before it vanishes.
    static constexpr float kCollectFlightTime = 0.3f;
    // The pooled burst shown over a collected leaf.
    static constexpr const char* kLeavesEffectTag = "Particles/Leaves";
    // Leaves a lawn may hold; a scene asking for more (or fewer than none) does not load.
    static constexpr std::int32_t kMaxLeaves = 2000;
    // Metres around the blower's point; a smaller circle slips between the leaves it passes.
    static constexpr float kShortestCollectRadius = 0.5f;

    // A leaf flying into the blower, counted already.
    struct LeafFlight {
        Engine::Core::Ref<Engine::Core::Object> leaf;
        float timeLeft = 0.0f;

        static void Declare(Engine::Data::TypeDeclaration<LeafFlight>& type);
    };

    CleaningLeavesAction();

    // The job's own ring: the share of all leaves collected.
    Engine::Core::Ref<UI::CircleProgress> progressBar;
    // The blower's mouth, in the blower's own space.
    Engine::Math::Vector3 itemCollectRootOffset{0.0f};
    std::int32_t leafCount = 1;
    float leafCollectRadius = 1.0f;
    float leafCollectSpeed = 10.0f;  // per second
    float leafCollectTime = 0.1f;    // seconds between collect passes; above 0
    float leafShakeRadius = 1.0f;
    float leafShakeTime = 0.1f;  // 0 or less: no shaking
    float leafShakeMultiplier = 0.05f;
    Engine::Core::Ref<Engine::Core::Transform> leavesParent;
    std::vector<std::shared_ptr<const Engine::Data::Prefab>> leavesPrefabs;
    Engine::Core::Ref<Engine::Particles::ParticleSystem> actionItemParticleSystem;

    // A fresh level: leafCount leaves laid at random over the volume.
    void Initialize();
    // A restored level: one leaf at each saved position.
    void Initialize(std::span<const Engine::Math::Vector3> levesPositions, std::int32_t round,
                    std::int32_t completed);
    // Every leaf still in the yard, those in flight included, in the order they were laid.
    std::vector<Engine::Math::Vector3> GetLeavesPositions() const;

    void OnCreate() override;
    void OnFrame() override;

    const std::vector<Models::LeafInfo>& Leaves() const { return _leaves; }
    const std::vector<LeafFlight>& CollectingLeaves() const { return _collectingLeaves; }

    static void Declare(Engine::Data::TypeDeclaration<CleaningLeavesAction>& type);

protected:
    void OnCarryingSwitched(bool carrying) override;

private:
    // Room in the lists for `count` leaves, so play never grows them.
    void Reserve(size_t count);
    void LayLeaf(const Engine::Math::Vector3& position);
    void Fly(float deltaTime);
    void Shake();
    void Collect();
    void BookRound(bool wasFinished);
    void StartFlight(Engine::Core::Object& leaf, const Engine::Core::Transform& blower);
    // The blower's local point, in the world.
    Engine::Math::Vector3 BlowerPoint(const Engine::Math::Vector3& local) const;
    const Engine::Core::Transform* Blower() const;
    // Index in _leaves of the leaf with this object; -1 for an object that is no leaf of ours.
    int LeafIndexOf(const Engine::Core::Object& object) const;
    bool IsInFlight(const Engine::Core::Object& object) const;
    // Fills _found with the leaf colliders of the layer "Prop" in the sphere.
    void FindProps(const Engine::Math::Vector3& center, float radius);

    Engine::Core::Ref<Engine::Physics::Collider> _collider;
    float _time = 0.0f;
    float _shakeTime = 0.0f;
    std::vector<Models::LeafInfo> _leaves;
    std::vector<LeafFlight> _collectingLeaves;
    std::vector<Engine::Physics::Collider*> _found;  // query buffer
    std::uint32_t _propMask = 0;
};

}  // namespace Brightyard::Gameplay::Actions
