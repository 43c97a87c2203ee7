/*
 * Fills a fresh SaveData from the live yard: Take stamps the level, then TakeMachines and TakeJobs
 * walk the manager's references and write the parts that exist and that the level uses. A part
 * that is passed over keeps the record's default, and YardSetUp::Apply reads those gaps as nothing
 * to restore or a job to start fresh. The two mirror each other, so a field added here needs its
 * counterpart there.
 */
#include "Brightyard/Manager/YardRecord.h"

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

namespace Brightyard::Manager {

namespace {

using Gameplay::Base::Producer;
using Models::SaveData;

// The member pointer picks the input or output stack, so one body serves each machine derived from
// Producer. A missing producer or an unset stack gives none, which CreateOn later skips.
template <class Machine>
SaveData::Items ItemsOn(const Engine::Core::Ref<Machine>& producer,
                        Engine::Core::Ref<Gameplay::Areas::StackArea> Producer::*stack) {
    const Gameplay::Areas::StackArea* area = producer ? ((*producer).*stack).Get() : nullptr;
    if (!area) return std::nullopt;
    return area->GetItemTypes();
}

// For stacks held directly. None and an empty list differ: SetUpStartingStack deals fresh
// batteries for none, but not for an empty list.
SaveData::Items ItemsOn(const Engine::Core::Ref<Gameplay::Areas::StackArea>& stack) {
    if (!stack) return std::nullopt;
    return stack->GetItemTypes();
}

// Null without a station or its requirement; on restore a null requirement makes the job start
// fresh, whatever else was saved for it.
std::shared_ptr<Models::ItemRequirement> RequirementOf(const Gameplay::Base::IdleAction& job) {
    const Gameplay::Base::IdleActionItem* station = job.actionItem.Get();
    return station ? station->itemRequirement : nullptr;
}

void TakeMachines(const GameManager& manager, const Models::LevelInfo& level, SaveData& data) {
    // Only the number is kept, not which ones: supports 0 and 2 built count as 2, and come back as
    // supports 0 and 1.
    for (const auto& support : manager.bicycleSupports) {
        const Gameplay::BuildArea* area = support ? support->ParentBuildArea() : nullptr;
        if (area && area->IsBuilded()) ++data.bicycleSupportCount;
    }
    if (const Gameplay::BuildArea* area = manager.batteryBuildArea.Get()) {
        data.isBatteryProducerBuilt = area->IsBuilded();
        data.batteryBuildRequirements = area->itemRequirements;
    }
    data.batteryProducerOutput = ItemsOn(manager.batteryProducer, &Producer::outputStackArea);
    const Gameplay::BuildArea* water = manager.waterBuildArea.Get();
    // Either job keeps the water machine in the yard, so one of the two flags is enough to record
    // it; paint below depends on the wall alone.
    if ((level.isWashingCarsEnabled || level.isWallPaintingEnabled) && water) {
        data.isWaterProducerBuilt = water->IsBuilded();
        data.waterBuildRequirements = water->itemRequirements;
        data.waterProducerInput = ItemsOn(manager.waterProducer, &Producer::inputStackArea);
        data.waterProducerOutput = ItemsOn(manager.waterProducer, &Producer::outputStackArea);
    }
    const Gameplay::BuildArea* paint = manager.paintBuildArea.Get();
    if (level.isWallPaintingEnabled && paint) {
        data.isPaintProducerBuilt = paint->IsBuilded();
        data.paintBuildRequirements = paint->itemRequirements;
        data.paintProducerInput = ItemsOn(manager.paintProducer, &Producer::inputStackArea);
        data.paintProducerOutput = ItemsOn(manager.paintProducer, &Producer::outputStackArea);
    }
}

void TakeJobs(const GameManager& manager, const Models::LevelInfo& level, SaveData& data) {
    // A job is read only when it exists and its level flag is on, the same flag by which YardSetUp
    // hides or restores it.
    if (const auto* job = manager.cleaningLeavesAction.Get();
        job && level.isCleaningLeavesEnabled) {
        data.leavesPosition = job->GetLeavesPositions();
        data.leafBlowerRequirement = RequirementOf(*job);
        data.leafBlowerRound = job->CurrentRound();
        data.leafBlowerCompleted = job->CompletedObjective();
    }
    if (const auto* job = manager.washingCarsAction.Get(); job && level.isWashingCarsEnabled) {
        data.washingCarsSaveDatas = job->GetCarsSaveData();
        data.washingCarsRequirement = RequirementOf(*job);
        data.washingCarsRound = job->CurrentRound();
        data.washingCarsCompleted = job->CompletedObjective();
    }
    if (const auto* job = manager.paintingWallAction.Get(); job && level.isWallPaintingEnabled) {
        // A wall job without its painting object still saves progress, round and requirement; just
        // the picture stays unset.
        if (const Gameplay::PaintingObject* wall = job->paintingObject.Get())
            data.paintingWallColors = wall->GetCurrentColors32();
        data.paintingWallProgress = job->PaintProgress();
        data.paintingWallRequirement = RequirementOf(*job);
        data.paintingWallRound = job->CurrentRound();
        data.paintingWallCompleted = job->CompletedObjective();
    }
}

}  // namespace

SaveData YardRecord::Take(const GameManager& manager) {
    const Models::LevelInfo& level = manager.Level();
    SaveData data;
    data.level = manager.CurrentLevel();
    TakeMachines(manager, level, data);
    data.startingStackArea = ItemsOn(manager.startingStackArea);
    if (const Gameplay::Player* player = manager.player.Get())
        data.inventory = ItemsOn(player->inventory);
    TakeJobs(manager, level, data);
    return data;
}

}  // namespace Brightyard::Manager
