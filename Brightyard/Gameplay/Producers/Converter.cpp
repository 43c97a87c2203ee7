/*
 * Supplies the parts of a producer that do not depend on which item is converted. A level change
 * sets the limits of both stacks, and CanProduceItem compares the stacks with those limits before
 * an item may start. A derived class names its input through InputType and calls GiveBackToPool
 * once the input is used up.
 */
#include "Brightyard/Gameplay/Producers/Converter.h"

#include "Brightyard/Data/ProducerData.h"
#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/BuildArea.h"
#include "Brightyard/Gameplay/Item.h"
#include "Brightyard/Manager/GameManager.h"
#include "Engine/Core/Object.h"
#include "Engine/Data/Assets.h"
#include "Hollowpine/Scripts/Gameplay/ObjectPooler.h"

namespace Brightyard::Gameplay::Producers {

void Converter::OnCreate() {
    Producer::OnCreate();
    // InputType is virtual, so the icon follows the derived class; PaintProducer gives water here.
    if (inputStackArea) inputStackArea->SetManualIcon(Item::GetIcon(InputType()));
}

void Converter::SetParentBuildArea(BuildArea* buildArea) {
    _parentBuildArea = buildArea;
}

bool Converter::CanTakeItems() const {
    const Manager::GameManager* manager = Manager::GameManager::Instance();
    return manager && manager->batteryBuildArea && manager->batteryBuildArea->IsBuilded();
}

bool Converter::CanProduceItem() {
    const Areas::StackArea* input = inputStackArea.Get();
    const Areas::StackArea* output = outputStackArea.Get();
    // Both stacks must exist. Derived classes rely on this when they take from the input stack
    // without checking it.
    return input && input->Count() > 0 && output && output->Count() < output->Limit();
}

void Converter::OnLevelChanged(const std::int32_t newLevel) {
    // Producer clamps the level to the table before it calls.
    const auto& record = data->levelDatas[static_cast<size_t>(newLevel - 1)];
    if (Areas::StackArea* input = inputStackArea.Get()) input->SetLimit(record.inputLimit);
    if (Areas::StackArea* output = outputStackArea.Get()) output->SetLimit(record.outputLimit);
}

// The item is held by a checked reference because it may be destroyed during its ride.
void Converter::GiveBackToPool(const Engine::Core::Ref<Engine::Core::Object>& item) {
    auto* pooler = Hollowpine::Scripts::Gameplay::ObjectPooler::Instance();
    if (pooler && item) pooler->DestroyFromPool(*item);
}

bool Converter::TakesInputAtEveryLevel(const Data::ProducerData* data, std::string& why) {
    if (!data) return true;
    // Stops at the first bad level and names it counting from 1: input limits of 5, 0, 3 report
    // level 2. On success `why` is left untouched.
    for (size_t i = 0; i < data->levelDatas.size(); ++i) {
        if (data->levelDatas[i].inputLimit > 0) continue;
        why = "level " + std::to_string(i + 1) + " of " + Engine::Data::Assets::PathOf(data) +
              " has an input limit of " + std::to_string(data->levelDatas[i].inputLimit) +
              ": the converter could never take an item in";
        return false;
    }
    return true;
}

}  // namespace Brightyard::Gameplay::Producers
