/*
 * Gathers the converter rules as free functions that keep no state: what they need comes in as an
 * argument or from the game manager and pooler instances. HasInputAndRoom compares the stacks with
 * the limits that ApplyStackLimits has set, so the limits must be applied before its answer
 * follows the level.
 */
#include "Brightyard/Gameplay/Producers/ConverterRules.h"

#include "Brightyard/Data/ProducerData.h"
#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/Base/Producer.h"
#include "Brightyard/Gameplay/BuildArea.h"
#include "Brightyard/Manager/GameManager.h"
#include "Engine/Data/Assets.h"
#include "Hollowpine/Scripts/Gameplay/ObjectPooler.h"

namespace Brightyard::Gameplay::Producers {

// Asked afresh on each call, so the answer changes as soon as the build area is built.
bool IsBatteryProducerBuilt() {
    const Manager::GameManager* manager = Manager::GameManager::Instance();
    return manager && manager->batteryBuildArea && manager->batteryBuildArea->IsBuilded();
}

bool HasInputAndRoom(const Base::Producer& producer) {
    const Areas::StackArea* input = producer.inputStackArea.Get();
    const Areas::StackArea* output = producer.outputStackArea.Get();
    // A full output blocks the start even with input waiting: 5 items at a limit of 5 fail the
    // strict comparison.
    return input && input->Count() > 0 && output && output->Count() < output->Limit();
}

void ApplyStackLimits(Base::Producer& producer, const std::int32_t level) {
    // Level 1 is record 0. Neither the table pointer nor the index is checked, so the caller must
    // ensure both.
    const auto& record = producer.data->levelDatas[static_cast<size_t>(level - 1)];
    if (Areas::StackArea* input = producer.inputStackArea.Get()) input->SetLimit(record.inputLimit);
    if (Areas::StackArea* output = producer.outputStackArea.Get())
        output->SetLimit(record.outputLimit);
}

bool TakesInputAtEveryLevel(const Data::ProducerData* data, std::string& why) {
    if (!data) return true;
    for (size_t i = 0; i < data->levelDatas.size(); ++i) {
        // Zero and negative limits both count as closed.
        if (data->levelDatas[i].inputLimit > 0) continue;
        why = "level " + std::to_string(i + 1) + " of " + Engine::Data::Assets::PathOf(data) +
              " has an input limit of " + std::to_string(data->levelDatas[i].inputLimit) +
              ": the converter could never take an item in";
        return false;
    }
    return true;
}

void GiveBackToPool(const Engine::Core::Ref<Engine::Core::Object>& item) {
    auto* pooler = Hollowpine::Scripts::Gameplay::ObjectPooler::Instance();
    if (pooler && item) pooler->DestroyFromPool(*item);
}

}  // namespace Brightyard::Gameplay::Producers
