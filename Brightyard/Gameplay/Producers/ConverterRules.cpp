/*
 * Shared rules for machines that use up items from an input stack to fill an output stack. Two
 * functions only answer whether work may go on; the other two change state, by setting stack
 * limits from the level table or by returning an item to its pool.
 */
#include "Brightyard/Gameplay/Producers/ConverterRules.h"

#include "Brightyard/Data/ProducerData.h"
#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/Base/Producer.h"
#include "Brightyard/Gameplay/BuildArea.h"
#include "Brightyard/Manager/GameManager.h"
#include "Hollowpine/Scripts/Gameplay/ObjectPooler.h"

namespace Brightyard::Gameplay::Producers {

bool IsBatteryProducerBuilt() {
    const Manager::GameManager* manager = Manager::GameManager::Instance();
    return manager && manager->batteryBuildArea && manager->batteryBuildArea->IsBuilded();
}

bool HasInputAndRoom(const Base::Producer& producer) {
    const Areas::StackArea* input = producer.inputStackArea.Get();
    const Areas::StackArea* output = producer.outputStackArea.Get();
    // False when either stack is unset, and an output exactly at its limit counts as full.
    return input && input->Count() > 0 && output && output->Count() < output->Limit();
}

void ApplyStackLimits(Base::Producer& producer, const std::int32_t level) {
    // Neither data nor level is checked here: the caller must have data set and pass a level from
    // 1 to the table's size. Level 1 reads index 0.
    const auto& record = producer.data->levelDatas[static_cast<size_t>(level - 1)];
    if (Areas::StackArea* input = producer.inputStackArea.Get()) input->SetLimit(record.inputLimit);
    if (Areas::StackArea* output = producer.outputStackArea.Get())
        output->SetLimit(record.outputLimit);
}

void GiveBackToPool(const Engine::Core::Ref<Engine::Core::Object>& item) {
    auto* pooler = Hollowpine::Scripts::Gameplay::ObjectPooler::Instance();
    // Does nothing when there is no pooler or the ref is empty.
    if (pooler && item) pooler->DestroyFromPool(*item);
}

}  // namespace Brightyard::Gameplay::Producers
