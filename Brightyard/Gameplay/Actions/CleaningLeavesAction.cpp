/*
 * Runs a leaf-clearing job: leaves are laid, shaken and pulled into a carried blower, and the
 * count is booked against rounds. One of the two Initialize overloads fills _leaves; OnFrame then
 * moves the leaves in flight and, while the blower is carried, runs Shake and Collect on two
 * countdowns. Collect counts a leaf at once and lists it in _collectingLeaves as well, and Fly
 * takes it out of both lists when its time is up. BookRound follows each collect pass, updates the
 * station and the ring, and restarts the countdown.
 */
#include "Brightyard/Gameplay/Actions/CleaningLeavesAction.h"

#include <algorithm>
#include <string>

#include "Brightyard/Gameplay/Base/IdleActionItem.h"
#include "Brightyard/Gameplay/Player.h"
#include "Brightyard/Gameplay/UI/CircleProgress.h"
#include "Brightyard/Manager/GameManager.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Components.h"
#include "Engine/Data/Prefab.h"
#include "Engine/Math/Random.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Math/Scalar.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Platform/Log.h"
#include "Hollowpine/Scripts/Gameplay/ObjectPooler.h"

namespace Brightyard::Gameplay::Actions {

using Engine::Core::Object;
using Engine::Core::Transform;
using Engine::Math::Random;
using Engine::Math::Vector3;
using Engine::Platform::Log;

namespace {

constexpr float kLayHeight = 0.02f;
constexpr float kLeafThickness = 0.15f;
constexpr float kLeafSizeMin = 0.015f;
constexpr float kLeafSizeMax = 0.05f;
constexpr float kTumbleRate = 60.0f;  // degrees per second about each axis
// From the mouth, in the blower's own space: where the shaken sphere sits, and where a
// collected leaf is thrown before it is pulled in.
const Vector3 kShakeOffset{1.0f, 0.0f, 0.0f};
const Vector3 kThrowOffset{6.0f, 0.0f, 0.0f};
const Vector3 kEffectLift{0.0f, 0.5f, 0.0f};
const Vector3 kEffectRotation{-90.0f, 0.0f, 0.0f};
// Queries see a few colliders beyond the leaves (none in a well-made yard).
constexpr size_t kQuerySlack = 16;

}  // namespace

CleaningLeavesAction::CleaningLeavesAction()
    : IdleAction({Hand::Right, Definitions::CarryItemType::TwoHand, true}) {}

void CleaningLeavesAction::OnCreate() {
    IdleAction::OnCreate();
    _collider = GetObject().FindComponent<Engine::Physics::Collider>();
    _time = leafCollectTime;
    _shakeTime = leafShakeTime;
    _propMask = Engine::Core::Layers::GetMask({"Prop"});
    const std::string path = GetObject().Path();
    if (!_collider) Log::Error("CleaningLeavesAction {}: no collider to lay leaves over", path);
    if (_propMask == 0) Log::Error("CleaningLeavesAction {}: no layer is named \"Prop\"", path);
    if (leavesPrefabs.empty()) Log::Error("CleaningLeavesAction {}: no leavesPrefabs", path);
}

void CleaningLeavesAction::Initialize() {
    // Clamped before the cast, since a negative count turned into size_t would ask for a huge
    // reservation.
    Reserve(static_cast<size_t>(std::max(leafCount, 0)));
    if (_collider && leafCount > 0) {
        const Engine::Rendering::Bounds bounds = _collider->GetBounds();
        const Vector3 min = bounds.Min(), max = bounds.Max();
        // The height comes from the job's own transform, not from the collider, whose bounds give
        // only x and z. A job at y 1 lays its leaves at 1.02.
        const float y = GetTransform().Position().y + kLayHeight;
        for (int i = 0; i < leafCount; ++i) {
            const float x = Random::Range(min.x, max.x);
            const float z = Random::Range(min.z, max.z);
            LayLeaf({x, y, z});
        }
    }
    SetTotalObjective(leafCount);
    SetCompletedObjective(0);
    SetCurrentRound(0);
    if (progressBar) progressBar->SetProgress(0.0f);
}

void CleaningLeavesAction::Initialize(const std::span<const Vector3> levesPositions,
                                      const std::int32_t round, const std::int32_t completed) {
    Reserve(levesPositions.size());
    for (const Vector3& position : levesPositions)
        LayLeaf(position);
    // The total stays leafCount, not the number of positions, so leaves collected earlier keep
    // their share: with leafCount 100 and completed 40 the ring starts at 0.4.
    SetTotalObjective(leafCount);
    SetCompletedObjective(completed);
    SetCurrentRound(round);
    if (!progressBar) return;
    progressBar->SetProgress(
        leafCount > 0 ? static_cast<float>(completed) / static_cast<float>(leafCount) : 0.0f);
    // Restored finished: the ring went when the last leaf did.
    if (IsFinished()) progressBar->SetIsActive(false);
}

// Has to run before leaves are laid or thrown. _collectingLeaves gets room for the full count, as
// all leaves may be in the air at once, and the player's child list gets that many on top of the
// children it has now.
void CleaningLeavesAction::Reserve(const size_t count) {
    _leaves.reserve(count);
    _collectingLeaves.reserve(count);
    _found.reserve(count + kQuerySlack);
    // Flying leaves travel as the player's children.
    if (Player* player = ManagerPlayer()) {
        Transform& carrier = player->GetTransform();
        carrier.ReserveChildren(carrier.ChildCount() + count);
    }
}

void CleaningLeavesAction::LayLeaf(const Vector3& position) {
    if (leavesPrefabs.empty()) return;
    const auto& prefab = leavesPrefabs[static_cast<size_t>(
        Random::Range(0, static_cast<int>(leavesPrefabs.size())))];
    if (!prefab) return;
    Object& leaf = Engine::Data::Prefabs::Copy(*prefab, leavesParent.Get());
    Transform& transform = leaf.GetTransform();
    // The template's tilt stays; only its heading is drawn.
    const Vector3 tilt = transform.LocalEulerAngles();
    transform.SetPositionAndRotation(
        position, Engine::Math::Euler({tilt.x, Random::Range(0.0f, 360.0f), tilt.z}));
    const float size = Random::Range(kLeafSizeMin, kLeafSizeMax);
    transform.SetLocalScale({size, kLeafThickness, size});
    // The laid position is kept beside the object because Shake measures from it after the object
    // has moved.
    _leaves.push_back({&leaf, position});
}

// Reads where each object is now, not where it was laid, and passes over entries whose object is
// gone, so the result can be shorter than _leaves.
std::vector<Vector3> CleaningLeavesAction::GetLeavesPositions() const {
    std::vector<Vector3> positions;
    positions.reserve(_leaves.size());
    for (const Models::LeafInfo& leaf : _leaves) {
        if (const Object* object = leaf.obj.Get())
            positions.push_back(object->GetTransform().Position());
    }
    return positions;
}

// Fly comes before the carrying test so that leaves already in the air still land after the blower
// is put down; the countdowns pause meanwhile. With leafCollectTime 0.1 and frames of 0.04 s,
// _time goes 0.06, 0.02, -0.02, and the third frame collects.
void CleaningLeavesAction::OnFrame() {
    SmoothTool();
    const float dt = Engine::Core::Time::DeltaTime();
    Fly(dt);
    if (!IsCarryingItem() || _time <= 0.0f) return;
    _time -= dt;
    // With a leafShakeTime of 0 or less the countdown starts at or below zero, so this block is
    // passed over and nothing shakes.
    if (_shakeTime > 0.0f) {
        _shakeTime -= dt;
        if (_shakeTime <= 0.0f) {
            Shake();
            _shakeTime = leafShakeTime;
        }
    }
    if (_time > 0.0f) return;
    // Taken before Collect raises the count, so that BookRound can tell the pass that finishes the
    // job from later ones.
    const bool wasFinished = IsFinished();
    Collect();
    BookRound(wasFinished);
}

void CleaningLeavesAction::Fly(const float deltaTime) {
    const Transform* blower = Blower();
    const Vector3 root = blower ? blower->TransformPoint(itemCollectRootOffset) : Vector3(0.0f);
    const float a = deltaTime * kTumbleRate;
    // The loop header has no increment: erasing a flight moves the next one into slot i, so i
    // advances only when the flight stays.
    for (size_t i = 0; i < _collectingLeaves.size();) {
        LeafFlight& flight = _collectingLeaves[i];
        Object* leaf = flight.leaf.Get();
        flight.timeLeft -= deltaTime;
        if (flight.timeLeft <= 0.0f || !leaf) {
            // Landed in the blower: the leaf leaves the yard.
            if (leaf) {
                const int index = LeafIndexOf(*leaf);
                if (index >= 0) _leaves.erase(_leaves.begin() + index);
                leaf->GetScene().Destroy(*leaf);
            }
            _collectingLeaves.erase(_collectingLeaves.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Without a blower the leaf only tumbles until its time runs out. With one, each frame
        // blends it toward the mouth: speed 10 and a 0.02 s frame give a factor of 0.2.
        Transform& transform = leaf->GetTransform();
        if (blower)
            transform.SetPosition(Engine::Math::Scalar::Slerp(transform.Position(), root,
                                                              deltaTime * leafCollectSpeed));
        transform.Rotate({a, a, a});
        ++i;
    }
}

void CleaningLeavesAction::Shake() {
    if (!Blower()) return;
    FindProps(BlowerPoint(itemCollectRootOffset + kShakeOffset), leafShakeRadius);
    for (const Engine::Physics::Collider* collider : _found) {
        const Object& object = collider->GetObject();
        const int index = LeafIndexOf(object);
        // A leaf in flight is skipped, or it would be snapped back to the place where it was laid.
        if (index < 0 || IsInFlight(object)) continue;
        Models::LeafInfo& leaf = _leaves[static_cast<size_t>(index)];
        const Vector3 u = Random::InsideUnitSphere();
        // Each shake starts from the laid position, not the current one, so offsets never add up:
        // with x laid at 2 and a multiplier of 0.05, x stays between 1.95 and 2.05.
        const Vector3& home = leaf.initialPosition;
        leaf.obj->GetTransform().SetPosition(
            {home.x + u.x * leafShakeMultiplier, home.y, home.z + u.z * leafShakeMultiplier});
    }
}

void CleaningLeavesAction::Collect() {
    const Transform* blower = Blower();
    if (!blower) return;
    FindProps(BlowerPoint(itemCollectRootOffset), leafCollectRadius);
    for (const Engine::Physics::Collider* collider : _found) {
        Object& leaf = collider->GetObject();
        // A flight lasts 0.3 s and passes may come every 0.1 s, so a leaf can be found again while
        // flying. StartFlight lists it at once, so a second collider on the same leaf is skipped
        // too, and the leaf counts once.
        if (IsInFlight(leaf)) continue;
        StartFlight(leaf, *blower);
        SetCompletedObjective(CompletedObjective() + 1);
    }
    if (_found.empty()) return;
    const Engine::Physics::Collider* shown =
        _found[static_cast<size_t>(Random::Range(0, static_cast<int>(_found.size())))];
    if (auto* pooler = Hollowpine::Scripts::Gameplay::ObjectPooler::Instance())
        pooler->SpawnFromPool(kLeavesEffectTag,
                              shown->GetObject().GetTransform().Position() + kEffectLift,
                              Engine::Math::Euler(kEffectRotation));
}

void CleaningLeavesAction::StartFlight(Object& leaf, const Transform& blower) {
    Transform& transform = leaf.GetTransform();
    // The throw offset is in the blower's space and turns with it; the random part is added in
    // world axes and spreads the leaves by up to 1 unit.
    transform.SetPosition(blower.TransformPoint(itemCollectRootOffset + kThrowOffset) +
                          Random::InsideUnitSphere());
    // It travels with the player while it flies into the blower.
    if (Player* player = ManagerPlayer()) transform.SetParent(&player->GetTransform(), true);
    _collectingLeaves.push_back({&leaf, kCollectFlightTime});
}

// Books against the running total, not per round. With 100 leaves in 3 rounds, quota is 100 / 3 =
// 33, so round 1 is spent at 33 leaves and round 2 at 66; taking 35 in round 1 leaves 31 for round
// 2.
void CleaningLeavesAction::BookRound(const bool wasFinished) {
    Base::IdleActionItem* station = actionItem.Get();
    const int total = TotalObjective();
    const int rounds = std::max(totalRound, 1);
    // The configuration keeps totalRound within leafCount; a quota of 0 would never end a round.
    const int quota = std::max(total / rounds, 1);
    const int completed = CompletedObjective();
    if (!IsFinished() && completed >= CurrentRound() * quota && station) station->Clear();
    if (IsFinished()) {
        if (progressBar) progressBar->SetIsActive(false);
        if (station) station->Clear();
        if (!wasFinished)
            Manager::GameManager::SendProgressionEvent(
                Engine::Platform::ProgressionStatus::Complete, "cleaning_leaves");
    }
    if (station) {
        // With 100 leaves, 3 rounds and 40 collected, 40 % 33 = 7 and 7 / 33.33 = 0.21, so the
        // station shows 0.79. The total must be at least 1 to keep share above zero, which the
        // range on leafCount demands.
        const float share = static_cast<float>(total) / static_cast<float>(rounds);
        station->SetItemProgress(1.0f - static_cast<float>(completed % quota) / share);
    }
    if (progressBar && total > 0)
        progressBar->SetProgress(static_cast<float>(completed) / static_cast<float>(total));
    // Has to be reached on every path: OnFrame runs no further pass while _time is 0 or below, so
    // an early return above would stop the collecting for good.
    _time = leafCollectTime;
}

void CleaningLeavesAction::OnCarryingSwitched(const bool carrying) {
    Engine::Particles::ParticleSystem* stream = actionItemParticleSystem.Get();
    if (!stream) return;
    if (carrying) {
        stream->Play();
    } else {
        stream->Stop();
    }
}

const Transform* CleaningLeavesAction::Blower() const {
    const Base::IdleActionItem* station = actionItem.Get();
    return station ? station->carryItemTransform.Get() : nullptr;
}

// The caller must have checked Blower() for null first, as Shake and Collect do.
Vector3 CleaningLeavesAction::BlowerPoint(const Vector3& local) const {
    return Blower()->TransformPoint(local);
}

// A linear search by object identity. The index holds only until _leaves changes, and Fly erases
// from it.
int CleaningLeavesAction::LeafIndexOf(const Object& object) const {
    for (size_t i = 0; i < _leaves.size(); ++i) {
        if (_leaves[i].obj == &object) return static_cast<int>(i);
    }
    return -1;
}

bool CleaningLeavesAction::IsInFlight(const Object& object) const {
    return std::any_of(_collectingLeaves.begin(), _collectingLeaves.end(),
                       [&](const LeafFlight& flight) { return flight.leaf == &object; });
}

// Searches _leaves for each collider found, so the cost grows with colliders times leaves. Collect
// relies on this filter, as it counts each result not yet in flight without asking whose it is.
// Use the results before the next call, which reuses _found.
void CleaningLeavesAction::FindProps(const Vector3& center, const float radius) {
    Engine::Physics::Physics::SphereOverlap(center, radius, _propMask, _found);
    // Another job's props, or any that is no leaf of this job, are not ours to blow away.
    std::erase_if(_found, [this](const Engine::Physics::Collider* collider) {
        return LeafIndexOf(collider->GetObject()) < 0;
    });
}

void CleaningLeavesAction::LeafFlight::Declare(Engine::Data::TypeDeclaration<LeafFlight>& type) {
    type.Field("leaf", &LeafFlight::leaf).Field("timeLeft", &LeafFlight::timeLeft);
}

// leafShakeTime may go down to -1 because 0 or less turns shaking off. _found and _propMask are
// not declared as state: queries refill the one, and OnCreate sets the other.
void CleaningLeavesAction::Declare(Engine::Data::TypeDeclaration<CleaningLeavesAction>& type) {
    type.Base<IdleAction>()
        .Field("progressBar", &CleaningLeavesAction::progressBar)
        // In the blower's own space: a mouth far from the blower never reaches a leaf.
        .Field("itemCollectRootOffset", &CleaningLeavesAction::itemCollectRootOffset)
        .Range(-50, 50)
        // No leaves would finish the job the moment it starts.
        .Field("leafCount", &CleaningLeavesAction::leafCount)
        .Range(1, kMaxLeaves)
        .Check("totalRound",
               [](const CleaningLeavesAction& self, std::string& why) {
                   // A round's share of the leaves must be at least one leaf.
                   if (self.totalRound <= self.leafCount) return true;
                   // For 5 rounds and 3 leaves the integer share 3 / 5 is 0, and the message reads
                   // "5 rounds share 3 leaves: a round would have none".
                   why = std::to_string(self.totalRound) + " rounds share " +
                         std::to_string(self.leafCount) + " leaves: a round would have none";
                   return false;
               })
        // The blower must reach leaves the player walks past, not only those under its point.
        .Field("leafCollectRadius", &CleaningLeavesAction::leafCollectRadius)
        .Range(kShortestCollectRadius, 20)
        .Field("leafCollectSpeed", &CleaningLeavesAction::leafCollectSpeed)
        .Range(0, 1000)
        // At 0 no pass would ever run.
        .Field("leafCollectTime", &CleaningLeavesAction::leafCollectTime)
        .Range(0.01, 60)
        .Field("leafShakeRadius", &CleaningLeavesAction::leafShakeRadius)
        .Range(0, 20)
        .Field("leafShakeTime", &CleaningLeavesAction::leafShakeTime)
        .Range(-1, 60)
        .Field("leafShakeMultiplier", &CleaningLeavesAction::leafShakeMultiplier)
        .Range(0, 5)
        .Field("leavesParent", &CleaningLeavesAction::leavesParent)
        .Field("leavesPrefabs", &CleaningLeavesAction::leavesPrefabs)
        .Field("actionItemParticleSystem", &CleaningLeavesAction::actionItemParticleSystem)
        .State("_collider", &CleaningLeavesAction::_collider)
        .State("_time", &CleaningLeavesAction::_time)
        .State("_shakeTime", &CleaningLeavesAction::_shakeTime)
        .State("_leaves", &CleaningLeavesAction::_leaves)
        .State("_collectingLeaves", &CleaningLeavesAction::_collectingLeaves);
}

}  // namespace Brightyard::Gameplay::Actions

ENGINE_COMPONENT(Brightyard::Gameplay::Actions::CleaningLeavesAction);
