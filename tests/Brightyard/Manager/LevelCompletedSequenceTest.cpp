// The closing scene after a level: the car's ride in and out, the walkers, the camera and the
// reload, on a small yard with four bicycle stations of which two are built.
#include <gtest/gtest.h>

#include <vector>

#include "../Gameplay/Producers/BatteryYard.h"
#include "Brightyard/Gameplay/Controls/PlayerMovement.h"
#include "Brightyard/Gameplay/LevelCompletedCar.h"
#include "Brightyard/Manager/LevelCompletedSequence.h"
#include "Brightyard/Manager/UIManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Log.h"
#include "Engine/Tween/Tweens.h"

namespace Brightyard::Manager {
namespace {

using Engine::Math::Vector3;
using Gameplay::Worker;

class LevelCompletedSequenceTest : public Testing::BatteryYard {
protected:
    const Vector3 kStart{-20.0f, 0.0f, -12.0f};
    const Vector3 kWait{0.0f, 0.0f, -12.0f};
    const Vector3 kEnd{20.0f, 0.0f, -12.0f};
    static constexpr float kDuration = 4.0f;

    void SetUp() override {
        BatteryYard::SetUp();
        MakeYard({5.0f, 0, 10, 4}, 4);
        for (auto* support : supports)
            manager->bicycleSupports.emplace_back(support);
        batteryArea->SetIsBuilded(true);
        // Built out of order: the stations, not the order of building, count.
        supportAreas[2]->SetIsBuilded(true);
        supportAreas[0]->SetIsBuilded(true);
        SecondsUntil([&] { return supports[0]->IsActive() && supports[2]->IsActive(); });
        ASSERT_TRUE(supports[0]->IsActive() && supports[2]->IsActive());

        runtime.Scenes().RegisterBuilder("Game", [this](Engine::Core::Scene& next) {
            ++loads;
            next.CreateObject("NextLevel");
        });
        Engine::Core::Object& ride = scene.CreateObject("Ride");
        ride.SetActive(false);  // as the manager hides it when it is created
        car = &ride.AttachComponent<Gameplay::LevelCompletedCar>();
        car->startPosition = kStart;
        car->waitPosition = kWait;
        car->endPosition = kEnd;
        car->duration = kDuration;
        manager->levelCompletedCar = car;

        Engine::Core::Object& body = scene.CreateObject("Player");
        body.SetTag("Player");
        body.GetTransform().SetPosition({3.0f, 0.0f, 2.0f});
        Engine::Core::Object& back = scene.CreateObject("Back", &body.GetTransform());
        {
            Engine::Core::Scene::Batch batch(scene);
            agent = &body.AttachComponent<Engine::Navigation::NavigationAgent>();
            agent->speed = 4.0f;
            agent->acceleration = 20.0f;
            movement = &body.AttachComponent<Gameplay::Controls::PlayerMovement>();
            carried = &back.AttachComponent<Gameplay::Areas::StackArea>();
            player = &body.AttachComponent<Gameplay::Player>();
            player->inventory = carried;
        }
        for (int i = 0; i < 3; ++i)
            carried->CreateItem(Definitions::ItemType::Battery);
        manager->player = player;
        camera->mainTarget = &body.GetTransform();
        Frame();
    }

    // Every job done: the watch hands over in the next frame, and the closing scene starts.
    void Complete() {
        leaves->finished = cars->finished = wall->finished = true;
        Frame();
        ASSERT_TRUE(manager->IsLevelCompleted());
        ASSERT_FALSE(manager->GameTimer().IsRunning());
    }
    bool Shown() const { return car->GetObject().ActiveSelf(); }
    // The pooled workers out walking.
    std::vector<Worker*> Walking() const {
        std::vector<Worker*> walking;
        for (Engine::Core::Object* copy : pooler->QueueOf("Worker")) {
            if (copy->ActiveSelf()) walking.push_back(copy->FindComponent<Worker>());
        }
        return walking;
    }
    Vector3 CarAt() const { return car->GetTransform().Position(); }
    Engine::Core::Object& Pedaller(const int i) const { return *supports[i]->idleWorkerActor; }

    Gameplay::LevelCompletedCar* car = nullptr;
    Gameplay::Player* player = nullptr;
    Gameplay::Controls::PlayerMovement* movement = nullptr;
    Engine::Navigation::NavigationAgent* agent = nullptr;
    Gameplay::Areas::StackArea* carried = nullptr;
    int loads = 0;
};

TEST_F(LevelCompletedSequenceTest, TheCarStandsAtTheSpotAfterItsDurationAndIsGoneInHalfThat) {
    Complete();
    const float hidden = SecondsUntil([&] { return Shown(); }, 3.0f);
    EXPECT_NEAR(hidden, 1.0f, 0.05f);  // the first second is the player's own
    EXPECT_FALSE(movement->IsControlEnabled());
    Testing::ExpectNear(CarAt(), kStart, 0.5f);  // placed at its start when shown

    const float driveIn = SecondsUntil([&] { return CarAt() == kWait; }, 10.0f);
    EXPECT_NEAR(driveIn, kDuration, 0.05f);
    EXPECT_EQ(loads, 0);
    // It waits for the walkers, then drives off; the scene loads the frame it arrives.
    SecondsUntil([&] { return CarAt() != kWait; }, 20.0f);
    ASSERT_NE(CarAt(), kWait) << "the car never left";
    float driveOut = kFrame;
    while (loads == 0 && driveOut < 5.0f) {
        EXPECT_LT(glm::distance(CarAt(), kWait), glm::distance(kEnd, kWait) + 1e-3f);
        Frame();
        driveOut += kFrame;
    }
    EXPECT_EQ(loads, 1);
    EXPECT_NEAR(driveOut, kDuration * Gameplay::LevelCompletedCar::kDriveOutFactor, 0.05f);
    EXPECT_NE(runtime.ActiveScene().Find("NextLevel"), nullptr);
}

TEST_F(LevelCompletedSequenceTest, OneWorkerOfEachBuiltStationAndThePlayerWalkToTheCar) {
    EXPECT_TRUE(Walking().empty());  // both station workers have arrived and gone back
    Complete();
    Seconds(1.1f);
    const std::vector<Worker*> walkers = Walking();
    ASSERT_EQ(walkers.size(), 2u);
    for (const Worker* worker : walkers) {
        EXPECT_FLOAT_EQ(worker->navMeshAgent->speed, LevelCompletedSequence::WorkerSpeed);
        EXPECT_FALSE(worker->navMeshAgent->obstacleAvoidance);
        EXPECT_EQ(worker->navMeshAgent->Destination(), kWait);
    }
    for (const int built : {0, 2}) {
        EXPECT_FALSE(Pedaller(built).ActiveSelf()) << built;  // off the bicycle, walking
        EXPECT_TRUE(supports[built]->GetObject().ActiveSelf()) << built;
    }
    for (const int unbuilt : {1, 3})
        EXPECT_FALSE(supports[unbuilt]->GetObject().ActiveSelf()) << unbuilt;
    EXPECT_EQ(carried->Count(), 0);
    EXPECT_FALSE(agent->obstacleAvoidance);
    EXPECT_EQ(agent->Destination(), kWait);

    // Everyone reaches the car and vanishes into it before it drives off.
    SecondsUntil([&] { return !player->GetObject().ActiveSelf(); }, 30.0f);
    ASSERT_FALSE(player->GetObject().ActiveSelf()) << "the player never got in";
    for (const Worker* worker : walkers) {
        EXPECT_FALSE(worker->GetObject().ActiveSelf());
        EXPECT_LT(glm::distance(worker->GetTransform().Position(), kWait), 1.5f);
    }
    EXPECT_LT(glm::distance(player->GetTransform().Position(), kWait), 1.0f);
    EXPECT_EQ(loads, 0);
}

TEST_F(LevelCompletedSequenceTest, WithoutABuiltStationThePlayerAloneIsWaitedFor) {
    for (const int built : {0, 2})
        supports[built]->GetObject().SetActive(false);
    Complete();
    Seconds(1.1f);
    EXPECT_TRUE(Walking().empty());
    SecondsUntil([&] { return loads == 1; }, 30.0f);
    EXPECT_EQ(loads, 1);
}

// A station built just before the end, its own worker still on his way to it: the station
// still sends one worker to the car, who is not taken for the station's own and sent back to
// the pool, and the ride waits for him.
TEST_F(LevelCompletedSequenceTest, AStationWhoseWorkerIsStillWalkingStillSendsOneToTheCar) {
    supportAreas[1]->SetIsBuilded(true);
    Worker* own = supports[1]->CurrentWorker();
    ASSERT_NE(own, nullptr);
    Complete();
    Seconds(1.1f);
    std::vector<Worker*> toTheCar;
    for (Worker* worker : Walking()) {
        if (worker->navMeshAgent->Destination() == kWait) toTheCar.push_back(worker);
    }
    ASSERT_EQ(toTheCar.size(), 3u);  // stations 0, 1 and 2
    EXPECT_EQ(supports[1]->CurrentWorker(), own);
    // Every one of them is still on his way after the station's own worker has arrived.
    SecondsUntil([&] { return supports[1]->IsActive(); }, 10.0f);
    ASSERT_TRUE(supports[1]->IsActive()) << "the station's own worker never arrived";
    for (const Worker* worker : toTheCar)
        EXPECT_TRUE(worker->GetObject().ActiveSelf());
    SecondsUntil([&] { return !player->GetObject().ActiveSelf(); }, 30.0f);
    for (const Worker* worker : toTheCar) {
        EXPECT_FALSE(worker->GetObject().ActiveSelf());
        EXPECT_LT(glm::distance(worker->GetTransform().Position(), kWait), 1.5f);
    }
    SecondsUntil([&] { return loads == 1; }, 30.0f);
    EXPECT_EQ(loads, 1);
}

// The player stands at the spot long before a slow car arrives: nobody gets in, and the car
// does not drive off, until it has stopped there.
TEST_F(LevelCompletedSequenceTest, TheDriveOutWaitsForTheDriveInToEnd) {
    car->duration = 20.0f;
    Complete();
    Seconds(1.1f);
    SecondsUntil(
        [&] {
            return movement->IsNavMeshStopped() &&
                   glm::distance(player->GetTransform().Position(), kWait) < 1.0f;
        },
        15.0f);
    ASSERT_LT(glm::distance(player->GetTransform().Position(), kWait), 1.0f);
    ASSERT_NE(CarAt(), kWait) << "the car should still be driving in";
    Vector3 last = CarAt();
    while (player->GetObject().ActiveSelf() && loads == 0) {
        // Until the player gets in, the car only comes closer to the spot.
        EXPECT_LE(glm::distance(CarAt(), kWait), glm::distance(last, kWait) + 1e-4f);
        last = CarAt();
        Frame();
    }
    EXPECT_EQ(last, kWait);
    EXPECT_EQ(camera->mainTarget.Get(), nullptr);
    SecondsUntil([&] { return loads == 1; }, 30.0f);
    EXPECT_EQ(loads, 1);
}

TEST_F(LevelCompletedSequenceTest, TheCameraFollowsTheCarInAndStaysStillAsItDrivesOff) {
    Complete();
    Seconds(1.0f);
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(camera->IsEnd());
    Engine::Core::Transform& pivot = camera->GetTransform();
    Seconds(2.0f);  // half way in
    EXPECT_EQ(camera->mainTarget.Get(), &car->GetTransform());
    EXPECT_LT(glm::distance(pivot.Position(), CarAt()), 1.5f);
    SecondsUntil([&] { return CarAt() == kWait; });
    EXPECT_EQ(camera->mainTarget.Get(), nullptr);
    Seconds(0.5f);
    const Vector3 still = pivot.Position();
    SecondsUntil([&] { return glm::distance(CarAt(), kWait) > 5.0f; }, 30.0f);
    ASSERT_GT(glm::distance(CarAt(), kWait), 5.0f);
    EXPECT_EQ(pivot.Position(), still);
}

TEST_F(LevelCompletedSequenceTest, TheNextButtonDuringTheDriveInStartsTheNextLevelAtOnce) {
    auto& ui = scene.CreateObject("UI").AttachComponent<UIManager>();
    Complete();
    Seconds(2.0f);
    ASSERT_TRUE(Shown());
    ASSERT_NE(CarAt(), kWait);
    ui.OnNextButtonClick();
    Frame();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(Engine::Tween::Tweens::ActiveCount(), 0);
    // The old yard went with its scene, the ride with it: nothing loads a second time.
    Seconds(10.0f);
    EXPECT_EQ(loads, 1);
}

TEST_F(LevelCompletedSequenceTest, WithoutACarTheNextLevelStillComes) {
    manager->levelCompletedCar = nullptr;
    Engine::Platform::LogCapture log;
    Complete();
    Seconds(1.1f);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(log.Contains(Engine::Platform::LogLevel::Error, "no levelCompletedCar"));
}

}  // namespace
}  // namespace Brightyard::Manager
