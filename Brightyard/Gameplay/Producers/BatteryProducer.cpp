/*
 * Runs one battery at a time from creation to the output stack and unlocks the supports that speed
 * it up. OnItemStartProducing creates the battery and keeps it in _batteryObject, OnItemProducing
 * moves that object and switches the lights from the time left, and OnItemProduced puts it on the
 * output stack. The level record supplies both the output limit and how many supports may be
 * offered.
 */
#include "Brightyard/Gameplay/Producers/BatteryProducer.h"

#include <algorithm>

#include "Brightyard/Data/ProducerData.h"
#include "Brightyard/Gameplay/Actions/CleaningLeavesAction.h"
#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/BuildArea.h"
#include "Brightyard/Gameplay/Item.h"
#include "Brightyard/Gameplay/Producers/BuildAnnouncement.h"
#include "Brightyard/Gameplay/Supports/BicycleSupport.h"
#include "Brightyard/Manager/GameManager.h"
#include "Engine/Core/Object.h"
#include "Engine/Data/Components.h"
#include "Engine/Math/Rotations.h"

namespace Brightyard::Gameplay::Producers {

namespace {

// The level record the producer's level reads, or null when the table has none for it.
const Data::ProducerData::ProducerLevelData* LevelRecord(const Data::ProducerData* data,
                                                         const std::int32_t level) {
    // Levels count from 1 and records from 0: with three records, level 1 reads index 0 and level
    // 4 gives null. Testing for level < 1 first keeps the cast below from wrapping to a huge
    // index.
    if (!data || level < 1 || level > static_cast<std::int32_t>(data->levelDatas.size()))
        return nullptr;
    return &data->levelDatas[static_cast<size_t>(level - 1)];
}

}  // namespace

void BatteryProducer::OnCreate() {
    Producer::OnCreate();
    // Every support area starts hidden; they are offered one by one once this machine exists.
    for (const Engine::Core::Ref<Supports::BicycleSupport>& support : supports) {
        // An empty slot is skipped here and in the other loops over supports, but it still takes
        // up a place within the support limit.
        if (!support) continue;
        // Set even when the support has no build area to hide.
        support->batteryProducer = this;
        if (BuildArea* area = support->ParentBuildArea()) area->GetObject().SetActive(false);
    }
}

void BatteryProducer::SetParentBuildArea(BuildArea* buildArea) {
    _parentBuildArea = buildArea;
}

void BatteryProducer::CheckSupportsBuildArea() {
    const Data::ProducerData::ProducerLevelData* record = LevelRecord(data.get(), Level());
    if (!record) return;
    // The table may allow more supports than the machine has: a limit of 4 with 3 supports gives
    // 3, which keeps the index below within the vector.
    const int limit = std::min(record->supportLimit, static_cast<std::int32_t>(supports.size()));
    for (int i = 0; i < limit; ++i) {
        const Supports::BicycleSupport* support = supports[static_cast<size_t>(i)].Get();
        BuildArea* area = support ? support->ParentBuildArea() : nullptr;
        if (area && !area->IsBuilded()) {
            area->GetObject().SetActive(true);
            // Stopping at the first unbuilt area is what offers them one by one; the next one
            // shows only when this runs again after that area is built.
            return;
        }
    }
}

void BatteryProducer::OnBuild(const bool buildedInGame) {
    // Runs before the early return, so a machine restored from saved progress also offers its next
    // support.
    CheckSupportsBuildArea();
    if (!buildedInGame) return;
    const Manager::GameManager* manager = Manager::GameManager::Instance();
    const bool leavesEnabled = manager && manager->Level().isCleaningLeavesEnabled;
    // Without a manager the job is passed as an empty reference: the camera stays put but the
    // progression event is still sent.
    AnnounceBuild(leavesEnabled, manager ? manager->cleaningLeavesAction : nullptr,
                  "battery_producer");
}

float BatteryProducer::SupportTime() const {
    float time = 0.0f;
    for (const Engine::Core::Ref<Supports::BicycleSupport>& support : supports) {
        if (support && support->IsActive()) time += support->timeSupport;
    }
    return time;
}

// Needs no input, only room: at a limit of 5 it allows a battery with 4 on the stack and refuses
// with 5.
bool BatteryProducer::CanProduceItem() {
    return outputStackArea && outputStackArea->Count() < outputStackArea->Limit();
}

void BatteryProducer::OnItemStartProducing() {
    Engine::Core::Transform& self = GetTransform();
    Engine::Core::Object* battery = Item::Create(Definitions::ItemType::Battery,
                                                 self.TransformPoint(batteryStartPosition), &self);
    // Stored before the null check, so after a failed creation OnItemProduced finds nothing
    // instead of the previous battery.
    _batteryObject = battery;
    if (!battery) return;
    battery->GetTransform().SetRotation(Engine::Math::Euler(batteryRotation));
    battery->GetTransform().SetLocalScale(batteryScale);
}

void BatteryProducer::OnItemProducing(const float produceTime) {
    // produceTime is the time left, so 3 left of a duration of 4 gives a progress of 0.25.
    const float progress = 1.0f - produceTime / ProduceDuration();
    if (_batteryObject) {
        // Clamped so that a time left below zero cannot push the battery past its end point.
        _batteryObject->GetTransform().SetLocalPosition(
            glm::mix(batteryStartPosition, batteryEndPosition, std::clamp(progress, 0.0f, 1.0f)));
    }
    const float count = static_cast<float>(progressObjects.size());
    for (size_t i = 0; i < progressObjects.size(); ++i) {
        // With four lights and a progress of 0.25, lights 0 and 1 are on, since their thresholds
        // are 0 and 0.25. Light 0 is on from the start.
        if (progressObjects[i])
            progressObjects[i]->SetActive(progress >= static_cast<float>(i) / count);
    }
}

void BatteryProducer::OnItemProduced() {
    Item* battery = _batteryObject ? _batteryObject->FindComponent<Item>() : nullptr;
    if (battery && outputStackArea) outputStackArea->AddItem(*battery);
}

void BatteryProducer::OnLevelChanged(const std::int32_t newLevel) {
    const Data::ProducerData::ProducerLevelData* record = LevelRecord(data.get(), newLevel);
    // Reads the record of newLevel, not Level(), and leaves the old limit in place when the table
    // has no such record.
    if (record && outputStackArea) outputStackArea->SetLimit(record->outputLimit);
}

void BatteryProducer::Declare(Engine::Data::TypeDeclaration<BatteryProducer>& type) {
    type.Base<Producer>()
        .Field("batteryStartPosition", &BatteryProducer::batteryStartPosition)
        .Field("batteryEndPosition", &BatteryProducer::batteryEndPosition)
        .Field("batteryRotation", &BatteryProducer::batteryRotation)
        .Field("batteryScale", &BatteryProducer::batteryScale)
        .Field("progressObjects", &BatteryProducer::progressObjects)
        .Field("supports", &BatteryProducer::supports)
        .State("_batteryObject", &BatteryProducer::_batteryObject)
        .State("ParentBuildArea", &BatteryProducer::_parentBuildArea);
}

}  // namespace Brightyard::Gameplay::Producers

ENGINE_COMPONENT(Brightyard::Gameplay::Producers::BatteryProducer);
