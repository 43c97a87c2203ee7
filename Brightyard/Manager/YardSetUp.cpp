/*
 * Rebuilds the yard from a record in one pass, with Apply fixing the order: environment,
 * inventory, machines, jobs, then the starting stack. The environment goes first because it swaps
 * the leaves that SetUpLeaves lays, and the stack last because its battery count is the sum that
 * SetUpCars and SetUpWall return. A job is hidden when the level's flag is off, resumed when the
 * record holds its requirement, and otherwise initialized fresh. References are checked before
 * use, so a yard lacking a machine or job skips that step.
 */
#include "Brightyard/Manager/YardSetUp.h"

#include <algorithm>
#include <vector>

#include "Brightyard/Gameplay/Actions/CleaningLeavesAction.h"
#include "Brightyard/Gameplay/Actions/PaintingWallAction.h"
#include "Brightyard/Gameplay/Actions/WashingCarsAction.h"
#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/Base/IdleActionItem.h"
#include "Brightyard/Gameplay/BuildArea.h"
#include "Brightyard/Gameplay/PaintingObject.h"
#include "Brightyard/Gameplay/Player.h"
#include "Brightyard/Gameplay/Producers/BatteryProducer.h"
#include "Brightyard/Gameplay/Producers/PaintProducer.h"
#include "Brightyard/Gameplay/Producers/WaterProducer.h"
#include "Brightyard/Gameplay/Supports/BicycleSupport.h"
#include "Brightyard/Manager/GameManager.h"
#include "Engine/Core/Object.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/RenderSettings.h"

namespace Brightyard::Manager {

namespace {

using Models::SaveData;

// The saved items on a producer's stack, in their saved order.
template <class Producer>
void CreateOn(const Engine::Core::Ref<Producer>& producer,
              Engine::Core::Ref<Gameplay::Areas::StackArea> Gameplay::Base::Producer::*stack,
              const SaveData::Items& items) {
    // None means the record says nothing of this stack, so it is left as it stands.
    if (!items || !producer) return;
    if (Gameplay::Areas::StackArea* area = ((*producer).*stack).Get()) area->CreateItems(*items);
}

// A machine that turns one item into another: built with its saved stacks, or still asking for
// what was delivered so far.
template <class Producer>
void SetUpConverter(const Engine::Core::Ref<Gameplay::BuildArea>& area,
                    const Engine::Core::Ref<Producer>& producer, const bool built,
                    const SaveData::Requirements& requirements, const SaveData::Items& input,
                    const SaveData::Items& output) {
    if (!area) return;
    if (!built) {
        // Without saved requirements the area keeps the ones it already has. Saved stacks are
        // ignored while the machine is unbuilt.
        if (requirements) area->itemRequirements = *requirements;
        return;
    }
    area->SetIsBuilded(true);
    CreateOn(producer, &Gameplay::Base::Producer::inputStackArea, input);
    CreateOn(producer, &Gameplay::Base::Producer::outputStackArea, output);
}

// The station shares the restored requirement with its tile and the next save.
void SetRequirement(Gameplay::Base::IdleAction& job,
                    const std::shared_ptr<Models::ItemRequirement>& requirement) {
    if (Gameplay::Base::IdleActionItem* station = job.actionItem.Get())
        station->itemRequirement = requirement;
}

void RestoreInventory(const GameManager& manager, const SaveData& data) {
    const Gameplay::Player* player = manager.player.Get();
    if (!data.inventory || !player || !player->inventory) return;
    player->inventory->CreateItems(*data.inventory);
}

void SetUpBatteryProducer(const GameManager& manager, const SaveData& data) {
    Gameplay::BuildArea* area = manager.batteryBuildArea.Get();
    if (!area) return;
    // Unlike the converters, this producer has no input stack to refill, and the supports depend
    // on it: while it is unbuilt the function returns before reaching them.
    if (!data.isBatteryProducerBuilt) {
        if (data.batteryBuildRequirements) area->itemRequirements = *data.batteryBuildRequirements;
        return;
    }
    area->SetIsBuilded(true);
    CreateOn(manager.batteryProducer, &Gameplay::Base::Producer::outputStackArea,
             data.batteryProducerOutput);
    // The first supports in table order, whichever were built first.
    const auto& supports = manager.bicycleSupports;
    // Clamped to 0 before the cast, since -1 as size_t would be huge and min would then pick every
    // support. With three supports, a count of 5 builds 3 and a count of -1 builds none.
    const size_t built =
        std::min(supports.size(), static_cast<size_t>(std::max(data.bicycleSupportCount, 0)));
    for (size_t i = 0; i < built; ++i) {
        Gameplay::Supports::BicycleSupport* support = supports[i].Get();
        if (Gameplay::BuildArea* parent = support ? support->ParentBuildArea() : nullptr)
            parent->SetIsBuilded(true);
    }
}

void SetUpLeaves(const GameManager& manager, const SaveData& data) {
    Gameplay::Actions::CleaningLeavesAction* job = manager.cleaningLeavesAction.Get();
    if (!job) return;
    if (!manager.Level().isCleaningLeavesEnabled) {
        job->GetObject().SetActive(false);
    } else if (data.leafBlowerRequirement) {
        // The saved requirement is what marks the job as saved; positions missing beside it become
        // an empty list, not a fresh lawn.
        SetRequirement(*job, data.leafBlowerRequirement);
        job->Initialize(data.leavesPosition.value_or(std::vector<Engine::Math::Vector3>{}),
                        data.leafBlowerRound, data.leafBlowerCompleted);
    } else {
        job->Initialize();
    }
}

// The starting batteries the car wash asks for; a level without it still hands out a yard's.
int SetUpCars(const GameManager& manager, const SaveData& data) {
    const Models::LevelInfo& level = manager.Level();
    Gameplay::Actions::WashingCarsAction* job = manager.washingCarsAction.Get();
    if (!level.isWashingCarsEnabled) {
        if (job) job->GetObject().SetActive(false);
        // A level with the wall keeps the water machine, so the build area goes only when both
        // jobs are off. With washing off and painting on it stays.
        if (!level.isWallPaintingEnabled && manager.waterBuildArea)
            manager.waterBuildArea->GetObject().SetActive(false);
        return YardSetUp::BatteriesForAYard;
    }
    if (job && data.washingCarsRequirement) {
        SetRequirement(*job, data.washingCarsRequirement);
        job->Initialize(
            data.washingCarsSaveDatas.value_or(std::vector<Models::WashingCarSaveData>{}),
            data.washingCarsRound, data.washingCarsCompleted);
        // A resumed wash does not ask for its 3 extra again: the answer is 5 rather than 8.
        return YardSetUp::BatteriesForAYard;
    }
    // The extra is counted even if the job is missing, as FreshBatteries does from the flag alone.
    if (job) job->Initialize();
    return YardSetUp::BatteriesForAYard + YardSetUp::BatteriesForCarWashing;
}

// The starting batteries a fresh wall adds.
int SetUpWall(const GameManager& manager, const SaveData& data) {
    Gameplay::Actions::PaintingWallAction* job = manager.paintingWallAction.Get();
    if (!manager.Level().isWallPaintingEnabled) {
        // Paint is hidden on this flag alone, unlike water, which the car wash may still need.
        if (manager.paintBuildArea) manager.paintBuildArea->GetObject().SetActive(false);
        if (job) job->GetObject().SetActive(false);
        return 0;
    }
    if (job && data.paintingWallRequirement) {
        SetRequirement(*job, data.paintingWallRequirement);
        // The picture is put back before the job is told its progress; a record without colours
        // leaves the wall's as it is.
        if (Gameplay::PaintingObject* wall = job->paintingObject.Get();
            wall && data.paintingWallColors)
            wall->SetCurrentColors32(*data.paintingWallColors);
        job->Initialize(data.paintingWallProgress, data.paintingWallRound,
                        data.paintingWallCompleted);
        return 0;
    }
    if (job) job->Initialize();
    return YardSetUp::BatteriesForWallPainting;
}

void SetUpStartingStack(const GameManager& manager, const SaveData& data, const int batteries) {
    Gameplay::Areas::StackArea* stack = manager.startingStackArea.Get();
    if (!stack) return;
    // A saved stack wins over the count, even an empty one: batteries already taken must not be
    // dealt again.
    if (data.startingStackArea) {
        stack->CreateItems(*data.startingStackArea);
        return;
    }
    for (int i = 0; i < batteries; ++i)
        stack->CreateItem(Definitions::ItemType::Battery);
}

}  // namespace

void YardSetUp::Apply(GameManager& manager, const SaveData& data) {
    ApplyEnvironment(manager);
    RestoreInventory(manager, data);
    SetUpBatteryProducer(manager, data);
    SetUpConverter(manager.waterBuildArea, manager.waterProducer, data.isWaterProducerBuilt,
                   data.waterBuildRequirements, data.waterProducerInput, data.waterProducerOutput);
    SetUpConverter(manager.paintBuildArea, manager.paintProducer, data.isPaintProducerBuilt,
                   data.paintBuildRequirements, data.paintProducerInput, data.paintProducerOutput);
    SetUpLeaves(manager, data);
    // C++ leaves open which operand runs first, so neither call may rely on the other; each
    // touches its own job and machine. With both jobs fresh the sum is 5 + 3 from the cars and 2
    // from the wall, 10 in all.
    const int batteries = SetUpCars(manager, data) + SetUpWall(manager, data);
    SetUpStartingStack(manager, data, batteries);
}

// Must give the same as SetUpCars plus SetUpWall with an empty record: 5 for neither job, 8 with
// washing, 7 with the wall, 10 with both.
int YardSetUp::FreshBatteries(const Models::LevelInfo& level) {
    return BatteriesForAYard + (level.isWashingCarsEnabled ? BatteriesForCarWashing : 0) +
           (level.isWallPaintingEnabled ? BatteriesForWallPainting : 0);
}

void YardSetUp::ApplyEnvironment(const GameManager& manager) {
    const Models::EnvironmentInfo* environment = manager.Environment();
    // The error ends this step alone; Apply still restores stacks, machines and jobs.
    if (!environment) {
        Engine::Platform::Log::Error(
            "GameManager: the environment table is empty; the yard keeps its looks");
        return;
    }
    // The floor takes its colour even at alpha 0, whereas the ground and lawn below treat that as
    // no colour given.
    if (manager.floorMeshRenderer)
        manager.floorMeshRenderer->GetMaterial().color = environment->floorColor;
    if (manager.groundMeshRenderer && environment->groundColor.a > 0.0f)
        manager.groundMeshRenderer->GetMaterial().color = environment->groundColor;
    if (manager.lawnMeshRenderer && environment->lawnColor.a > 0.0f)
        manager.lawnMeshRenderer->GetMaterial().color = environment->lawnColor;
    // Before the job lays its leaves, which the yard set-up does next.
    if (manager.cleaningLeavesAction && !environment->leavesPrefabs.empty())
        manager.cleaningLeavesAction->leavesPrefabs = environment->leavesPrefabs;
    // The decoration set's own lighting first (ambient, fog distances); the table's fog
    // colour holds over it.
    if (environment->environmentObject) environment->environmentObject->SetActive(true);
    Engine::Rendering::RenderSettings::Current().fogColor = environment->fogColor;
}

}  // namespace Brightyard::Manager
