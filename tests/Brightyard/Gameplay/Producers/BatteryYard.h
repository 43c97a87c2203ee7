/*
 * Builds a complete battery yard in the scene and keeps pointers to its parts so that tests can
 * drive and inspect them. MakeYard() has to run before anything else is used, and once per test,
 * because it appends to the support lists. Afterwards Offered() reads which support areas are
 * visible, and SecondsToNextBattery() runs the game until the output stack changes.
 */
#pragma once
// The battery producer on its build area with a row of bicycle supports on theirs, for the
// battery producer and bicycle support tests.
#include <string>
#include <vector>

#include "../ProductionFixture.h"
#include "Brightyard/Gameplay/Producers/BatteryProducer.h"
#include "Brightyard/Gameplay/Supports/BicycleSupport.h"

namespace Brightyard::Testing {

class BatteryYard : public ProductionFixture {
protected:
    // Four lights make each one stand for a quarter of the production time.
    static constexpr int kLights = 4;

    void MakeYard(const LevelRecord& level, const int supportCount = 3,
                  const float timeSupport = 1.0f) {
        output = &MakeStack("BatteryOutput", 0);
        Engine::Core::Object& machine = scene.CreateObject("BatteryProducer");
        machine.GetTransform().SetPosition({0.0f, 0.0f, 4.0f});
        // Switched off before the component is attached, so the fields below are filled in while
        // the machine is hidden. It appears when its area is built.
        machine.SetActive(false);
        producer = &machine.AttachComponent<Gameplay::Producers::BatteryProducer>();
        // A table with a single level. The test keeps its own pointer to it and can change the
        // limits while the yard is running.
        data = MakeProducerData({level});
        producer->data = data;
        producer->outputStackArea = output;
        producer->batteryStartPosition = {-1.0f, 1.0f, 0.0f};
        producer->batteryEndPosition = {1.0f, 1.0f, 0.0f};
        producer->batteryRotation = {0.0f, 90.0f, 0.0f};
        producer->batteryScale = {0.5f, 0.5f, 0.5f};
        for (int i = 0; i < kLights; ++i) {
            Engine::Core::Object& light =
                scene.CreateObject("Light" + std::to_string(i), &machine.GetTransform());
            // Starts dark, so a light found on in a test was switched on by the producer.
            light.SetActive(false);
            producer->progressObjects.push_back(&light);
        }
        for (int i = 0; i < supportCount; ++i) {
            Engine::Core::Object& station = scene.CreateObject("Support" + std::to_string(i));
            // The stations stand 6 units apart, at x = -6, 0 and 6 for a row of three, which keeps
            // their triggers of radius 1 well clear of each other.
            station.GetTransform().SetPosition({-6.0f + 6.0f * static_cast<float>(i), 0.0f, 0.0f});
            station.SetActive(false);
            auto& support = station.AttachComponent<Gameplay::Supports::BicycleSupport>();
            support.timeSupport = timeSupport;
            support.idleWorkerActor =
                &scene.CreateObject("Pedaller" + std::to_string(i), &station.GetTransform());
            auto& trigger = station.AttachComponent<Engine::Physics::SphereCollider>();
            trigger.isTrigger = true;
            trigger.radius = 1.0f;
            // supports, supportAreas and the producer's own list are filled in the same order, so
            // one index means the same station in all three.
            supports.push_back(&support);
            supportAreas.push_back(
                &MakeBuildArea("SupportArea" + std::to_string(i), station, true));
            producer->supports.push_back(&support);
        }
        batteryArea = &MakeBuildArea("BatteryArea", machine);
        manager->batteryBuildArea = batteryArea;
        // Gives everything a first frame before the test touches it.
        Frame();
    }

    // Which support areas are shown, in order.
    std::vector<bool> Offered() const {
        std::vector<bool> shown;
        for (const Gameplay::BuildArea* area : supportAreas)
            shown.push_back(area->GetObject().ActiveSelf());
        return shown;
    }

    // Runs frames until the output stack grows; the seconds that took.
    float SecondsToNextBattery(const float limit = 10.0f) {
        const int before = output->Count();
        // Any change of the count ends the wait, a removal included, so nothing may be taken from
        // the stack meanwhile. With a full stack the count stays put and the wait runs to the
        // limit.
        return SecondsUntil([&] { return output->Count() != before; }, limit);
    }

    std::shared_ptr<Data::ProducerData> data;
    Gameplay::Areas::StackArea* output = nullptr;
    Gameplay::Producers::BatteryProducer* producer = nullptr;
    Gameplay::BuildArea* batteryArea = nullptr;
    std::vector<Gameplay::Supports::BicycleSupport*> supports;
    std::vector<Gameplay::BuildArea*> supportAreas;
};

}  // namespace Brightyard::Testing
