/*
 * Turns one water item into one paint item in two timed rides. OnItemStartProducing takes the
 * water and sends it along the input belt; the end of that ride returns it to the pool and calls
 * PaintStep, which creates the paint and starts the output ride. _paintItem carries the paint from
 * there to OnItemProduced, which stops the ride and stacks it. The rides run as tweens, apart from
 * the per-frame OnItemProducing, which only turns the mixer.
 */
#include "Brightyard/Gameplay/Producers/PaintProducer.h"

#include "Brightyard/Gameplay/Actions/PaintingWallAction.h"
#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/BuildArea.h"
#include "Brightyard/Gameplay/Item.h"
#include "Brightyard/Gameplay/Producers/BuildAnnouncement.h"
#include "Brightyard/Manager/GameManager.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Data/Components.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Platform/Log.h"
#include "Engine/Tween/Tweens.h"

namespace Brightyard::Gameplay::Producers {

using Definitions::ItemType;
using Engine::Tween::Tweens;

namespace {

// A ride along a belt path, local to the item's parent, over `duration` at constant speed.
Engine::Tween::TweenHandle RideBelt(Engine::Core::Transform& item,
                                    const std::vector<Engine::Math::Vector3>& path,
                                    const float duration) {
    return Tweens::LocalPath(item, path, duration, Engine::Tween::PathType::Linear,
                             Engine::Tween::PathMode::Full3D, PaintProducer::PathResolution)
        .WithEase(Engine::Tween::Ease::Linear);
}

}  // namespace

void PaintProducer::OnCreate() {
    Converter::OnCreate();
    // Only logged, as production copes with an empty path: PathStart falls back to the origin and
    // the ride is left out.
    if (inputBantPath.empty() || outputBantPath.empty()) {
        Engine::Platform::Log::Error("{}: a belt path of the paint producer has no point",
                                     GetObject().Path());
    }
}

void PaintProducer::OnBuild(const bool buildedInGame) {
    if (!buildedInGame) return;
    const Manager::GameManager* manager = Manager::GameManager::Instance();
    const bool wallEnabled = manager && manager->Level().isWallPaintingEnabled;
    AnnounceBuild(wallEnabled, manager ? manager->paintingWallAction : nullptr, "paint_producer");
}

Engine::Math::Vector3 PaintProducer::PathStart(const std::vector<Engine::Math::Vector3>& path) {
    // The test is needed because front() on an empty vector is undefined.
    return path.empty() ? Engine::Math::Vector3{0.0f} : path.front();
}

void PaintProducer::OnItemStartProducing() {
    // Relies on CanProduceItem having found an input stack. If no water comes off it, the item
    // runs without making paint.
    Item* water = inputStackArea->RemoveItem();
    if (!water) return;
    Engine::Core::Transform& self = GetTransform();
    Engine::Core::Transform& belt = water->GetTransform();
    // Parented before it is placed, because the ride moves the item in its parent's space and the
    // belt path is local to the producer.
    belt.SetParent(&self, true);
    belt.SetPosition(self.TransformPoint(PathStart(inputBantPath)));
    belt.SetRotation(Engine::Math::Euler(waterRotation));
    belt.SetLocalScale(waterScale);
    const Engine::Core::Ref<Engine::Core::Object> consumed(&water->GetObject());
    // Without a path there is no ride whose end could trigger the next step, so both halves of the
    // handover run at once.
    if (inputBantPath.empty()) {
        GiveBackToPool(consumed);
        PaintStep();
        return;
    }
    const Engine::Core::Ref<PaintProducer> producer(this);
    // With a duration of 4 the ride takes 4 * 0.5 = 2, leaving the other 2 for the output belt.
    // The water goes back to the pool even if the producer is gone by then, which is why the two
    // are held and checked separately.
    RideBelt(belt, inputBantPath, ProduceDuration() * BeltTime).WhenDone([producer, consumed] {
        GiveBackToPool(consumed);
        if (producer) producer->PaintStep();
    });
}

void PaintProducer::PaintStep() {
    Engine::Core::Transform& self = GetTransform();
    Engine::Core::Object* paint =
        Item::Create(ItemType::Paint, self.TransformPoint(PathStart(outputBantPath)), &self);
    // Assigned in either case, so a failed creation leaves null and OnItemProduced has nothing to
    // hand over.
    _paintItem = paint ? paint->FindComponent<Item>() : nullptr;
    if (!_paintItem) return;
    Engine::Core::Transform& belt = _paintItem->GetTransform();
    belt.SetRotation(Engine::Math::Euler(paintRotation));
    belt.SetLocalScale(paintScale);
    if (!outputBantPath.empty()) RideBelt(belt, outputBantPath, ProduceDuration() * BeltTime);
}

void PaintProducer::OnItemProducing(float /*produceTime*/) {
    // Scaled by the frame time to keep the turning speed independent of frame rate: at 90 degrees
    // per second, a frame of 0.02 s turns it 1.8 degrees about Y.
    if (_mixerTransform)
        _mixerTransform->Rotate({0.0f, Engine::Core::Time::DeltaTime() * _mixerSpeed, 0.0f});
}

void PaintProducer::OnItemProduced() {
    Item* paint = _paintItem.Get();
    if (!paint) return;
    // Whatever is left of the output ride is cut off; the stack's pull takes over.
    Tweens::Kill(paint->GetTransform(), false);
    // Handed over once: a later item must not add the same paint again.
    _paintItem = nullptr;
    if (outputStackArea) outputStackArea->AddItem(*paint);
}

void PaintProducer::Declare(Engine::Data::TypeDeclaration<PaintProducer>& type) {
    type.Base<Producer>()
        .Check("data",
               [](const PaintProducer& self, std::string& why) {
                   // Calls the check inherited from Converter; a level with an input limit of 0 or
                   // less fails it, with the reason in `why`.
                   return TakesInputAtEveryLevel(self.data.get(), why);
               })
        .Field("waterRotation", &PaintProducer::waterRotation)
        .Field("waterScale", &PaintProducer::waterScale)
        .Field("inputBantPath", &PaintProducer::inputBantPath)
        .Field("paintRotation", &PaintProducer::paintRotation)
        .Field("paintScale", &PaintProducer::paintScale)
        .Field("outputBantPath", &PaintProducer::outputBantPath)
        .Field("_mixerSpeed", &PaintProducer::_mixerSpeed)
        .Field("_mixerTransform", &PaintProducer::_mixerTransform)
        .State("_paintItem", &PaintProducer::_paintItem)
        .State("ParentBuildArea", &PaintProducer::_parentBuildArea);
}

}  // namespace Brightyard::Gameplay::Producers

ENGINE_COMPONENT(Brightyard::Gameplay::Producers::PaintProducer);
