#include "app/Autoplay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "Brightyard/Gameplay/Actions/CleaningLeavesAction.h"
#include "Brightyard/Gameplay/Actions/PaintingWallAction.h"
#include "Brightyard/Gameplay/Actions/WashingCarsAction.h"
#include "Brightyard/Gameplay/Areas/ReceivableArea.h"
#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/Base/IdleAction.h"
#include "Brightyard/Gameplay/Base/IdleActionItem.h"
#include "Brightyard/Gameplay/Base/Producer.h"
#include "Brightyard/Gameplay/BuildArea.h"
#include "Brightyard/Gameplay/Car.h"
#include "Brightyard/Gameplay/Item.h"
#include "Brightyard/Gameplay/Player.h"
#include "Brightyard/Gameplay/Producers/BatteryProducer.h"
#include "Brightyard/Gameplay/Producers/PaintProducer.h"
#include "Brightyard/Gameplay/Producers/WaterProducer.h"
#include "Brightyard/Gameplay/Supports/BicycleSupport.h"
#include "Brightyard/Interfaces/IBuildableObject.h"
#include "Brightyard/Manager/GameManager.h"
#include "Brightyard/Models/ItemRequirement.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Engine/Navigation/NavMesh.h"

namespace Brightyard::App {

using Definitions::ItemType;
using Engine::Input::Input;
using Engine::Math::Vector2;
using Engine::Math::Vector3;
using Gameplay::BuildArea;
using Gameplay::Areas::StackArea;
using Gameplay::Base::IdleAction;
using Gameplay::Base::IdleActionItem;
using Gameplay::Base::Producer;
using Manager::GameManager;

namespace {

// Where the finger rests, as a fraction of the screen: low and centred, clear of the counters.
constexpr Vector2 kAnchor{0.5f, 0.3f};
// Length of a full-speed drag, as a fraction of the screen's shorter side.
constexpr float kDragFraction = 0.1f;
// To and fro along the north side of a car (from its middle) and along the wall (in the job's
// own space, inside its volume).
constexpr Vector3 kCarPatrol{1.2f, 0.0f, 1.7f};
// About three seconds of play without a leaf collected: the walk to the leaf is stuck.
constexpr int kStuckFrames = 180;
// The straight run onto a stuck leaf, after the point where it starts (world units).
constexpr float kApproachRun = 1.5f;
constexpr Vector3 kWallPatrolLeft{-2.2f, 0.0f, -1.2f};
constexpr Vector3 kWallPatrolRight{2.2f, 0.0f, -1.2f};

bool Shown(const Engine::Core::Component& component) {
    return component.GetObject().ActiveInHierarchy();
}

// Unbuilt, shown and still asking for an item of a kind `wanted` accepts.
template <class Wanted>
bool AsksFor(const BuildArea& area, Wanted&& wanted) {
    if (area.IsBuilded() || !Shown(area)) return false;
    for (const auto& requirement : area.itemRequirements) {
        if (requirement && requirement->count > 0 && wanted(requirement->type)) return true;
    }
    return false;
}

// Would take something `carried` holds while the player stands on it.
bool TakesFrom(const BuildArea& area, const StackArea& carried) {
    if (const Interfaces::IBuildableObject* buildable = area.BuildableObject();
        buildable && !buildable->CanTakeItems())
        return false;
    return AsksFor(area, [&](const ItemType type) { return carried.GetCountByType(type) > 0; });
}

// The kind a machine's input takes; false for a machine without a receiving input.
bool InputKind(const Producer& producer, ItemType& kind) {
    const StackArea* input = producer.inputStackArea.Get();
    const auto* receiver =
        input ? input->GetObject().FindComponent<Gameplay::Areas::ReceivableArea>() : nullptr;
    if (!receiver) return false;
    kind = receiver->itemType;
    return true;
}

// A built machine (its machine object shows only then) whose input has room for what the
// player carries.
bool Feeds(const Producer& producer, const StackArea& carried) {
    ItemType kind{};
    if (!Shown(producer) || !InputKind(producer, kind)) return false;
    const StackArea& input = *producer.inputStackArea;
    return input.Count() < input.Limit() && carried.GetCountByType(kind) > 0;
}

// The three jobs as their common base, for the loops.
template <class F>
void ForEachJob(const GameManager& manager, F&& visit) {
    if (IdleAction* job = manager.cleaningLeavesAction.Get()) visit(*job);
    if (IdleAction* job = manager.washingCarsAction.Get()) visit(*job);
    if (IdleAction* job = manager.paintingWallAction.Get()) visit(*job);
}

// The level has the job (its object shows) and it is not done.
bool InPlay(const IdleAction& job) {
    return Shown(job) && !job.IsFinished();
}

// Its station is full, or its tool is in hand: there is work in its area.
bool Workable(const IdleAction& job) {
    const IdleActionItem* station = job.actionItem.Get();
    return InPlay(job) && station && (station->IsReady() || job.IsCarryingItem());
}

// Its station would take fuel `carried` holds.
bool Fuels(const IdleAction& job, const StackArea& carried) {
    const IdleActionItem* station = job.actionItem.Get();
    return InPlay(job) && station && station->CanTakeFrom(carried);
}

// The three machines as their common base, for the loops.
template <class F>
void ForEachProducer(const GameManager& manager, F&& visit) {
    if (Producer* p = manager.batteryProducer.Get()) visit(*p);
    if (Producer* p = manager.waterProducer.Get()) visit(*p);
    if (Producer* p = manager.paintProducer.Get()) visit(*p);
}

// The build areas in the order the bot serves them: the machines that make the basics, the
// stations that speed batteries up, then the paint machine.
template <class F>
void ForEachBuildArea(const GameManager& manager, F&& visit) {
    if (BuildArea* area = manager.batteryBuildArea.Get()) visit(*area);
    if (BuildArea* area = manager.waterBuildArea.Get()) visit(*area);
    for (const auto& support : manager.bicycleSupports) {
        if (support && support->ParentBuildArea()) visit(*support->ParentBuildArea());
    }
    if (BuildArea* area = manager.paintBuildArea.Get()) visit(*area);
}

// Something the bot can deliver `kind` to: a build area asking for it or a machine taking it.
bool IsUseful(const GameManager& manager, const ItemType kind) {
    bool useful = false;
    ForEachBuildArea(manager, [&](const BuildArea& area) {
        useful = useful || AsksFor(area, [kind](const ItemType type) { return type == kind; });
    });
    ForEachProducer(manager, [&](const Producer& producer) {
        ItemType taken{};
        useful = useful || (Shown(producer) && InputKind(producer, taken) && taken == kind);
    });
    ForEachJob(manager, [&](const IdleAction& job) {
        const IdleActionItem* station = job.actionItem.Get();
        useful = useful || (InPlay(job) && station && station->itemRequirement &&
                            station->itemRequirement->type == kind);
    });
    return useful;
}

// A stack to collect from: shown, not empty, of a useful kind.
bool Offers(const GameManager& manager, const StackArea& source) {
    if (!Shown(source) || source.Count() == 0) return false;
    const Gameplay::Item* top = source.Items().back().Get();
    return top && IsUseful(manager, top->type);
}

float FlatDistance(const Vector3& a, const Vector3& b) {
    return glm::length(Vector2(a.x - b.x, a.z - b.z));
}

// Where to head for `goal`: the next corner of the walk round the machines over open ground,
// or the goal itself when there is no mesh to ask.
Vector3 NextCorner(const Vector3& goal, const Vector3& from) {
    std::array<Vector3, 8> corners;
    const int count = Engine::Navigation::NavMesh::CalculatePath(from, goal, corners);
    for (int i = 0; i < count; ++i) {
        if (FlatDistance(corners[static_cast<size_t>(i)], from) > 0.05f)
            return corners[static_cast<size_t>(i)];
    }
    return goal;
}

}  // namespace

bool Autoplay::StillActs(const GameManager& manager, const StackArea& carried) const {
    switch (_target.goal) {
        case Goal::Work:
            return _target.job && Workable(*_target.job);
        case Goal::Fuel:
            return _target.job && Fuels(*_target.job, carried);
        case Goal::Build:
            return _target.area && TakesFrom(*_target.area, carried);
        case Goal::Feed:
            return _target.producer && Feeds(*_target.producer, carried);
        case Goal::Collect:
            return _target.stack && carried.Count() < carried.Limit() &&
                   Offers(manager, *_target.stack);
        case Goal::None:
        case Goal::Wait:
            break;
    }
    return false;
}

Autoplay::Target Autoplay::Choose(const GameManager& manager, const StackArea& carried,
                                  const Vector3& from) {
    Target target;
    ForEachJob(manager, [&](IdleAction& job) {
        if (target.goal == Goal::None && Workable(job)) {
            target.goal = Goal::Work;
            target.job = &job;
        }
    });
    if (target.goal != Goal::None) return target;
    ForEachJob(manager, [&](IdleAction& job) {
        if (target.goal == Goal::None && Fuels(job, carried)) {
            target.goal = Goal::Fuel;
            target.job = &job;
        }
    });
    if (target.goal != Goal::None) return target;
    ForEachBuildArea(manager, [&](BuildArea& area) {
        if (target.goal == Goal::None && TakesFrom(area, carried)) {
            target.goal = Goal::Build;
            target.area = &area;
        }
    });
    if (target.goal != Goal::None) return target;
    ForEachProducer(manager, [&](Producer& producer) {
        if (target.goal == Goal::None && Feeds(producer, carried)) {
            target.goal = Goal::Feed;
            target.producer = &producer;
        }
    });
    if (target.goal != Goal::None) return target;
    if (carried.Count() < carried.Limit()) {
        float nearest = std::numeric_limits<float>::max();
        const auto consider = [&](StackArea* source) {
            if (!source || !Offers(manager, *source)) return;
            const float distance = FlatDistance(source->GetTransform().Position(), from);
            if (distance >= nearest) return;
            nearest = distance;
            target.goal = Goal::Collect;
            target.stack = source;
        };
        consider(manager.startingStackArea.Get());
        ForEachProducer(
            manager, [&](const Producer& producer) { consider(producer.outputStackArea.Get()); });
    }
    if (target.goal != Goal::None) return target;
    // Nothing to do: wait where the next batteries appear.
    target.goal = Goal::Wait;
    if (const Producer* battery = manager.batteryProducer.Get(); battery && Shown(*battery))
        target.stack = battery->outputStackArea;
    return target;
}

Vector3 Autoplay::TargetPosition(const Vector3& from) {
    switch (_target.goal) {
        case Goal::Work:
            if (_target.job) return WorkPosition(*_target.job, from);
            break;
        case Goal::Fuel:
            if (_target.job && _target.job->actionItem)
                return _target.job->actionItem->GetTransform().Position();
            break;
        case Goal::Build:
            if (_target.area) return _target.area->GetTransform().Position();
            break;
        case Goal::Feed:
            if (_target.producer && _target.producer->inputStackArea)
                return _target.producer->inputStackArea->GetTransform().Position();
            break;
        case Goal::Collect:
        case Goal::Wait:
            if (_target.stack) return _target.stack->GetTransform().Position();
            break;
        case Goal::None:
            break;
    }
    return from;  // stand still
}

Vector3 Autoplay::WorkPosition(const IdleAction& job, const Vector3& from) {
    const GameManager* manager = GameManager::Instance();
    if (!manager) return from;
    if (&job == manager->cleaningLeavesAction.Get())
        return LeafPosition(*manager->cleaningLeavesAction, from);
    if (&job == manager->washingCarsAction.Get()) {
        const Gameplay::Car* dirty = nullptr;
        float nearest = std::numeric_limits<float>::max();
        for (const auto& car : manager->washingCarsAction->Cars()) {
            if (!car || car->IsCleaned()) continue;
            const float distance = FlatDistance(car->GetTransform().Position(), from);
            if (distance < nearest) {
                nearest = distance;
                dirty = car.Get();
            }
        }
        if (!dirty) return from;
        const Vector3 middle = dirty->GetTransform().Position();
        return PatrolPosition(middle + Vector3(-kCarPatrol.x, 0.0f, kCarPatrol.z),
                              middle + kCarPatrol, from);
    }
    const Engine::Core::Transform& wall = job.GetTransform();
    return PatrolPosition(wall.TransformPoint(kWallPatrolLeft),
                          wall.TransformPoint(kWallPatrolRight), from);
}

Vector3 Autoplay::LeafPosition(const Gameplay::Actions::CleaningLeavesAction& leaves,
                               const Vector3& from) {
    const Engine::Core::Transform* blower =
        leaves.actionItem ? leaves.actionItem->carryItemTransform.Get() : nullptr;
    const Vector3 mouth = blower && leaves.IsCarryingItem()
                              ? blower->TransformPoint(leaves.itemCollectRootOffset)
                              : from;
    // A walk that collects nothing for a while is stuck (a leaf by an edge, the mouth turning
    // away as the player turns to it): that leaf is then come at from the lawn's middle.
    if (leaves.CompletedObjective() != _leavesCollected) {
        _leavesCollected = leaves.CompletedObjective();
        _framesWithoutLeaf = 0;
        _approach = 0;
    } else if (++_framesWithoutLeaf > kStuckFrames) {
        _framesWithoutLeaf = 0;
        ++_approach;
        _staged = false;
        _stuckLeaf = nullptr;
    }
    if (_approach > 0 && _stuckLeaf) return Approach(*_stuckLeaf, leaves, mouth, from);

    // The blower's mouth is steered onto the nearest leaf: the player walks to where the mouth
    // would stand over it, the mouth's offset as it is now.
    float nearest = std::numeric_limits<float>::max();
    const Brightyard::Models::LeafInfo* closest = nullptr;
    const auto& flying = leaves.CollectingLeaves();
    for (const Brightyard::Models::LeafInfo& leaf : leaves.Leaves()) {
        const Engine::Core::Object* object = leaf.obj.Get();
        if (!object || std::any_of(flying.begin(), flying.end(),
                                   [&](const auto& flight) { return flight.leaf == object; }))
            continue;
        const float distance = FlatDistance(object->GetTransform().Position(), mouth);
        if (distance >= nearest) continue;
        nearest = distance;
        closest = &leaf;
    }
    if (!closest) return from;
    if (_approach > 0) {
        _stuckLeaf = closest->obj;
        return Approach(*_stuckLeaf, leaves, mouth, from);
    }
    const Vector3 at = closest->obj->GetTransform().Position();
    return from + Vector3(at.x - mouth.x, 0.0f, at.z - mouth.z);
}

Vector3 Autoplay::Approach(const Engine::Core::Object& leaf,
                           const Gameplay::Actions::CleaningLeavesAction& leaves,
                           const Vector3& mouth, const Vector3& from) {
    // Along a line out of the lawn's middle, turned a sixth of a turn more each time it fails:
    // first to a point on that line short of the leaf, then straight on, so the player faces
    // the leaf on arrival and the mouth is over it.
    const Vector3 at = leaf.GetTransform().Position();
    const Vector3 middle = leaves.GetTransform().Position();
    Vector2 out(at.x - middle.x, at.z - middle.z);
    out = glm::length(out) > 0.01f ? glm::normalize(out) : Vector2(0.0f, 1.0f);
    const float turn = glm::radians(60.0f) * static_cast<float>(_approach - 1);
    out = {out.x * std::cos(turn) - out.y * std::sin(turn),
           out.x * std::sin(turn) + out.y * std::cos(turn)};
    const float reach = FlatDistance(mouth, from);
    const float back = _staged ? reach : reach + kApproachRun;
    const Vector3 point = at - Vector3(out.x, 0.0f, out.y) * back;
    if (!_staged && FlatDistance(point, from) < kLeaveDistance) _staged = true;
    return point;
}

Vector3 Autoplay::PatrolPosition(const Vector3& a, const Vector3& b, const Vector3& from) {
    // Turning round on arrival keeps the finger down: the jet sweeps on.
    if (FlatDistance(_patrolFar ? b : a, from) < kArriveDistance) _patrolFar = !_patrolFar;
    return _patrolFar ? b : a;
}

void Autoplay::Step() {
    const GameManager* manager = GameManager::Instance();
    const Gameplay::Player* player = manager ? manager->player.Get() : nullptr;
    const StackArea* carried = player ? player->inventory.Get() : nullptr;
    // Once the level is done the closing scene plays by itself: the finger stays up until the
    // next level's yard is there.
    if (!carried || manager->IsLevelCompleted()) {
        _target = Target{};
        _standing = false;
        if (_held) Lift();
        return;
    }
    const Vector3 from = player->GetTransform().Position();
    // A goal holds until its area has done what it can, unless a job's round is waiting: its
    // station is full now. Standing, a new goal close by keeps the finger up (Steer walks
    // again only when it is farther).
    bool waiting = false;
    if (_target.goal != Goal::Work)
        ForEachJob(*manager, [&](const IdleAction& job) { waiting = waiting || Workable(job); });
    if (waiting || !StillActs(*manager, *carried)) _target = Choose(*manager, *carried, from);
    Steer(TargetPosition(from), from);
}

void Autoplay::Steer(const Vector3& goal, const Vector3& from) {
    const Vector2 delta(goal.x - from.x, goal.z - from.z);
    const float distance = glm::length(delta);
    if (distance < kArriveDistance) _standing = true;
    if (_standing && distance > kLeaveDistance) _standing = false;
    if (_standing) {
        if (_held) Lift();
        return;
    }
    if (!_held) {
        Press();  // the drag starts next frame, from where the finger went down
        return;
    }
    // Screen right walks +x and screen up walks +z; a drag under a pixel walks slower. The
    // drag points at the next corner round the machines, its length at the goal's distance.
    const Vector3 next = NextCorner(goal, from);
    const Vector2 heading(next.x - from.x, next.z - from.z);
    const float headingLength = glm::length(heading);
    const Vector2 direction = headingLength > 0.0f ? heading / headingLength : delta / distance;
    Drag(direction * (distance >= kSlowDistance ? DragPixels() : distance / kSlowDistance));
}

Vector2 Autoplay::Anchor() {
    const Engine::Math::IntVector2 screen = Input::ScreenSize();
    return {kAnchor.x * static_cast<float>(screen.x), kAnchor.y * static_cast<float>(screen.y)};
}

float Autoplay::DragPixels() {
    const Engine::Math::IntVector2 screen = Input::ScreenSize();
    return std::max(kDragFraction * static_cast<float>(std::min(screen.x, screen.y)), 2.0f);
}

void Autoplay::Press() {
    Input::MouseButton(0, true, Anchor());
    _held = true;
}

void Autoplay::Drag(const Vector2& offset) {
    Input::MouseMove(Anchor() + offset);
}

void Autoplay::Lift() {
    Input::MouseButton(0, false, Input::MousePosition());
    _held = false;
}

}  // namespace Brightyard::App
