/*
 * Moves one battery through the machine and puts one water on the output stack. The start hook
 * takes the battery off inputStackArea and hands it to a tween, the progress hook sets the fill
 * level from the time left, and the last hook creates the water and passes it to outputStackArea.
 * The hooks share no record of the battery: once the ride starts, only the tween's end callback
 * knows it and gives it back to the pool.
 */
#include "Brightyard/Gameplay/Producers/WaterProducer.h"

#include "Brightyard/Gameplay/Actions/WashingCarsAction.h"
#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/BuildArea.h"
#include "Brightyard/Gameplay/Item.h"
#include "Brightyard/Gameplay/Producers/BuildAnnouncement.h"
#include "Brightyard/Manager/GameManager.h"
#include "Engine/Core/Object.h"
#include "Engine/Data/Components.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Rendering/BlendShapeRenderer.h"
#include "Engine/Tween/Tweens.h"

namespace Brightyard::Gameplay::Producers {

using Definitions::ItemType;

// A build that did not happen in play is not announced. Without a manager the flag is false and
// the action null, so the announcement is still made, just without the car job.
void WaterProducer::OnBuild(const bool buildedInGame) {
    if (!buildedInGame) return;
    const Manager::GameManager* manager = Manager::GameManager::Instance();
    const bool carsEnabled = manager && manager->Level().isWashingCarsEnabled;
    AnnounceBuild(carsEnabled, manager ? manager->washingCarsAction : nullptr, "water_producer");
}

void WaterProducer::OnItemStartProducing() {
    Item* battery = inputStackArea->RemoveItem();
    if (!battery) return;
    const Engine::Core::Transform& self = GetTransform();
    Engine::Core::Transform& belt = battery->GetTransform();
    // The start and end points go through the producer's transform and so follow the machine
    // wherever it stands, while the rotation is set as given and does not turn with it.
    belt.SetPosition(self.TransformPoint(batteryStartPosition));
    belt.SetRotation(Engine::Math::Euler(batteryRotation));
    belt.SetLocalScale(batteryScale);
    // The callback runs long after this method has returned, so it holds a Ref to the object
    // rather than the local pointer.
    const Engine::Core::Ref<Engine::Core::Object> rider(&battery->GetObject());
    Engine::Tween::Tweens::Move(belt, self.TransformPoint(batteryEndPosition),
                                ProduceDuration() * ConveyorBeltTime)
        .WithEase(Engine::Tween::Ease::Linear)
        .WhenDone([rider] { GiveBackToPool(rider); });
}

void WaterProducer::OnItemProducing(const float produceTime) {
    // produceTime is the time left, not the time passed: with a duration of 4, a value of 4 gives
    // weight 0, 1 gives 75 and 0 gives 100.
    if (progressMeshRenderer)
        progressMeshRenderer->SetBlendShapeWeight(
            0, (1.0f - produceTime / ProduceDuration()) * 100.0f);
}

void WaterProducer::OnItemProduced() {
    Engine::Core::Object* water =
        Item::Create(ItemType::Water, GetTransform().TransformPoint(waterCreatePosition));
    // Creation may yield nothing, or an object without an Item; the stack is then left as it was.
    Item* item = water ? water->FindComponent<Item>() : nullptr;
    if (item && outputStackArea) outputStackArea->AddItem(*item);
}

void WaterProducer::Declare(Engine::Data::TypeDeclaration<WaterProducer>& type) {
    type.Base<Producer>()
        .Check("data",
               [](const WaterProducer& self, std::string& why) {
                   return TakesInputAtEveryLevel(self.data.get(), why);
               })
        .Field("batteryStartPosition", &WaterProducer::batteryStartPosition)
        .Field("batteryEndPosition", &WaterProducer::batteryEndPosition)
        .Field("batteryRotation", &WaterProducer::batteryRotation)
        .Field("batteryScale", &WaterProducer::batteryScale)
        .Field("waterCreatePosition", &WaterProducer::waterCreatePosition)
        .Field("progressMeshRenderer", &WaterProducer::progressMeshRenderer)
        .State("ParentBuildArea", &WaterProducer::_parentBuildArea);
}

}  // namespace Brightyard::Gameplay::Producers

ENGINE_COMPONENT(Brightyard::Gameplay::Producers::WaterProducer);
