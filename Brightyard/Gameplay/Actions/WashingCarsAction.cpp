/*
 * Runs the car washing job: it spawns the cars, turns time spent carrying the gun into cleaning
 * progress and fuel use, and gathers what a save needs. Either Initialize builds the row first,
 * then has the walking surface rebuilt around it, sets the round length and reports objective
 * counts. After that WorkStep does the washing, taking the round's time and the car's dirt down by
 * the same frame time. These steps share the car list, the round length and the time left in the
 * round.
 */
#include "Brightyard/Gameplay/Actions/WashingCarsAction.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "Brightyard/Gameplay/Base/IdleActionItem.h"
#include "Brightyard/Gameplay/Car.h"
#include "Brightyard/Gameplay/CleaningObject.h"
#include "Brightyard/Gameplay/Controls/PlayerMovement.h"
#include "Brightyard/Gameplay/Player.h"
#include "Brightyard/Manager/GameManager.h"
#include "Brightyard/Models/LevelInfo.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Assets.h"
#include "Engine/Data/Components.h"
#include "Engine/Data/Prefab.h"
#include "Engine/Navigation/NavigationWorld.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/Texture.h"

namespace Brightyard::Gameplay::Actions {

using Engine::Math::Vector3;

namespace {

// Null both without a player and without its movement, so callers test one pointer.
Controls::PlayerMovement* MovementOf(const Player* player) {
    return player ? player->movement.Get() : nullptr;
}

}  // namespace

WashingCarsAction::WashingCarsAction()
    : IdleAction({Hand::Right, Definitions::CarryItemType::TwoHand, true}) {}

void WashingCarsAction::OnCreate() {
    IdleAction::OnCreate();
    // Both hold the undivided time until an Initialize reaches StartRounds.
    _time = _roundTime = cleanTime;
    if (!carPrefab)
        Engine::Platform::Log::Error("WashingCarsAction {}: no carPrefab", GetObject().Path());
}

void WashingCarsAction::Initialize() {
    const Manager::GameManager* manager = Manager::GameManager::Instance();
    const int count = manager ? manager->Level().washingCarCount : 0;
    _cars.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        CreateCar(i);
    // Must follow the car loop: with an empty list KeepWalkersOut returns at once and nothing is
    // rebuilt.
    KeepWalkersOut();
    StartRounds();
    SetCurrentRound(0);
    // Counts the cars made, not the cars asked for, so a copy that failed is not part of the goal.
    SetTotalObjective(static_cast<std::int32_t>(_cars.size()));
    SetCompletedObjective(0);
}

// A record's index becomes the car's place in the row. The round and the completed count are taken
// as given, not worked out from the cars, and the current round begins again with its full time.
void WashingCarsAction::Initialize(const std::span<const Models::WashingCarSaveData> carSaveDatas,
                                   const std::int32_t round, const std::int32_t completed) {
    _cars.reserve(carSaveDatas.size());
    for (size_t i = 0; i < carSaveDatas.size(); ++i) {
        if (Car* car = CreateCar(static_cast<int>(i))) car->InitializeSaveData(carSaveDatas[i]);
    }
    KeepWalkersOut();
    StartRounds();
    SetCurrentRound(round);
    SetTotalObjective(static_cast<std::int32_t>(_cars.size()));
    SetCompletedObjective(completed);
}

std::vector<Models::WashingCarSaveData> WashingCarsAction::GetCarsSaveData() const {
    std::vector<Models::WashingCarSaveData> records;
    records.reserve(_cars.size());
    for (const Engine::Core::Ref<Car>& car : _cars) {
        // A car that no longer exists gets no record, so later records move up one place and are
        // restored there.
        if (!car) continue;
        Models::WashingCarSaveData record;
        if (const CleaningObject* surface = car->cleaningObject.Get())
            record.textureColors = surface->GetCurrentColors32();
        record.progress = car->CleanProgress();
        records.push_back(std::move(record));
    }
    return records;
}

namespace {

// The dirt picture named by the first cleaning surface in a template's object tree.
const Engine::Data::JsonValue* DirtyTextureOf(const Engine::Data::JsonValue& object) {
    if (!object.IsObject()) return nullptr;
    // An object's own components are searched before its children. The pointer returned leads into
    // the template's data, so it is good only as long as that data lives.
    if (const auto components = object.FindMember("components");
        components != object.MemberEnd() && components->value.IsArray()) {
        for (const auto& component : components->value.GetArray()) {
            const auto type = component.FindMember("type");
            const auto fields = component.FindMember("fields");
            if (type == component.MemberEnd() || fields == component.MemberEnd() ||
                !type->value.IsString() || !fields->value.IsObject() ||
                std::string_view(type->value.GetString()) != "Brightyard::Gameplay::CleaningObject")
                continue;
            const auto dirty = fields->value.FindMember("dirtyTexture");
            // A surface without a picture name does not end the search; later components and then
            // the children are still tried.
            if (dirty != fields->value.MemberEnd() && dirty->value.IsString()) return &dirty->value;
        }
    }
    if (const auto children = object.FindMember("children");
        children != object.MemberEnd() && children->value.IsArray()) {
        for (const auto& child : children->value.GetArray()) {
            if (const auto* found = DirtyTextureOf(child)) return found;
        }
    }
    return nullptr;
}

}  // namespace

size_t WashingCarsAction::CarPicturePixels() const {
    const Engine::Data::JsonValue* path = carPrefab ? DirtyTextureOf(carPrefab->Root()) : nullptr;
    if (!path) return 0;
    const auto texture = Engine::Data::Assets::Load<Engine::Rendering::Texture>(path->GetString());
    return texture ? static_cast<size_t>(texture->Width()) * static_cast<size_t>(texture->Height())
                   : 0;
}

void WashingCarsAction::StartRounds() {
    // The level table refuses counts outside 0..2 when it loads, so the divisor is 1 to 3.
    static_assert(Models::LevelInfo::kMaxWashingCarCount == 2);
    const Manager::GameManager* manager = Manager::GameManager::Instance();
    const int count = manager ? manager->Level().washingCarCount : static_cast<int>(_cars.size());
    // With a cleanTime of 10, two cars give a divisor of 1 and rounds of 10 s; one car gives 2 and
    // rounds of 5 s.
    const int divisor = std::max(3 - count, 1);
    _time = _roundTime = cleanTime / static_cast<float>(divisor);
}

void WashingCarsAction::KeepWalkersOut() const {
    // The yard's walking surface was made at load, before the level said how many cars it has.
    if (_cars.empty() || !Engine::Core::Runtime::Exists()) return;
    auto* navigation =
        Engine::Core::Runtime::Instance().GetService<Engine::Navigation::NavigationWorld>();
    if (navigation && navigation->HasNavMesh()) navigation->Build(GetObject().GetScene());
}

Car* WashingCarsAction::CreateCar(const int index) {
    if (!carPrefab) return nullptr;
    Engine::Core::Object& copy = Engine::Data::Prefabs::Copy(*carPrefab, carsParentTransform.Get());
    // With a spacing of 3 the cars stand at local z 0 and -3; a negative spacing runs the row
    // towards +z.
    copy.GetTransform().SetLocalPosition(
        {0.0f, 0.0f, -static_cast<float>(index) * carsSpaceBetween});
    Car* car = copy.FindComponent<Car>();
    if (!car) {
        Engine::Platform::Log::Error("WashingCarsAction {}: the car template {} has no Car",
                                     GetObject().Path(), carPrefab->Path());
        return nullptr;
    }
    // Only a copy with a Car joins the list, from which the goal, the washing rate and the saves
    // are taken.
    _cars.emplace_back(car);
    return car;
}

Car* WashingCarsAction::ClosestDirtyCar(const Vector3& from) const {
    Car* closest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const Engine::Core::Ref<Car>& ref : _cars) {
        Car* car = ref.Get();
        if (!car || car->IsCleaned()) continue;
        const float distance = glm::distance(car->GetTransform().Position(), from);
        if (distance < best) {
            best = distance;
            closest = car;
        }
    }
    return closest;
}

void WashingCarsAction::OnFrame() {
    SmoothTool();
}

void WashingCarsAction::WorkStep(Player& player) {
    // Chosen again on each call, so walking over to another dirty car moves the washing there; the
    // car left behind keeps its progress.
    Car* car = ClosestDirtyCar(player.GetTransform().Position());
    // Done before the early return below, so that a step without the gun, or without a dirty car,
    // clears the target.
    if (Controls::PlayerMovement* movement = MovementOf(&player))
        movement->SetLookTarget(IsCarryingItem() && car ? &car->GetTransform() : nullptr);
    // A clean time of 0 or less (refused in data) leaves the job idle.
    if (!IsCarryingItem() || _roundTime <= 0.0f) return;
    Base::IdleActionItem* station = actionItem.Get();
    // Shown before this step's time is taken off, so a fresh round first shows as 1.
    if (station) station->SetItemProgress(_time / _roundTime);
    if (_time <= 0.0f) return;
    // Read before the progress changes, so the completion event goes out only in the step that
    // finishes the job.
    const bool wasFinished = IsFinished();
    const float dt = Engine::Core::Time::DeltaTime();
    _time -= dt;
    if (car) {
        // With a cleanTime of 10 and four rounds, two cars give 2 / (10 * 4) = 0.05 per second, or
        // 20 s a car; one car gives 1 / (5 * 4), the same. All rounds together thus hold just the
        // time the whole row needs.
        const float rate = static_cast<float>(_cars.size()) /
                           (_roundTime * static_cast<float>(std::max(totalRound, 1)));
        car->SetCleanProgress(car->CleanProgress() + dt * rate);
        // The car was still dirty when it was picked, so it is counted once, in the step that
        // cleans it.
        if (car->IsCleaned()) SetCompletedObjective(CompletedObjective() + 1);
    }
    if (IsFinished() && !wasFinished)
        Manager::GameManager::SendProgressionEvent(Engine::Platform::ProgressionStatus::Complete,
                                                   "washing_cars");
    // Finishing the job ends the round early. Time left over, or overrun by the last frame, is
    // dropped when the round is refilled.
    if (_time <= 0.0f || IsFinished()) {
        if (station) station->Clear();
        _time = _roundTime;
    }
}

void WashingCarsAction::OnCarryingSwitched(const bool carrying) {
    if (Engine::Particles::ParticleSystem* jet = washingParticle.Get()) {
        if (carrying) {
            jet->Play();
        } else {
            jet->Stop();
        }
    }
    if (carrying) return;
    if (Controls::PlayerMovement* movement = MovementOf(ManagerPlayer()))
        movement->SetLookTarget(nullptr);
}

// The lower bound of 0.1 on cleanTime keeps the round length above 0 after the division in
// StartRounds.
void WashingCarsAction::Declare(Engine::Data::TypeDeclaration<WashingCarsAction>& type) {
    type.Base<IdleAction>()
        .Field("carPrefab", &WashingCarsAction::carPrefab)
        .Field("carsParentTransform", &WashingCarsAction::carsParentTransform)
        .Field("carsSpaceBetween", &WashingCarsAction::carsSpaceBetween)
        .Range(-50, 50)
        .Field("cleanTime", &WashingCarsAction::cleanTime)
        .Range(0.1, 600)
        .Field("washingParticle", &WashingCarsAction::washingParticle)
        .State("_time", &WashingCarsAction::_time)
        .State("_roundTime", &WashingCarsAction::_roundTime)
        .State("_cars", &WashingCarsAction::_cars);
}

}  // namespace Brightyard::Gameplay::Actions

ENGINE_COMPONENT(Brightyard::Gameplay::Actions::WashingCarsAction);
