/*
 * Follows a support from being built to being active: building it calls a worker from the pool,
 * the worker walks over from the spawn point, and his arrival swaps him for the pedalling actor
 * and starts the support. The first test lets him really walk; the others call Enter or OnBuild
 * directly to try arrivals and builds that are awkward to stage.
 */
#include "Brightyard/Gameplay/Supports/BicycleSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Producers/BatteryYard.h"
#include "Engine/Math/Rotations.h"

namespace Brightyard::Gameplay::Supports {
namespace {

class BicycleSupportTest : public Testing::BatteryYard {
protected:
    void SetUp() override {
        // The base must run first, since MakeYard adds to the scene and pool it prepares.
        BatteryYard::SetUp();
        // A 5 s cycle with no input, 10 places for output and 2 supports. The battery area is then
        // built, so each test starts with a working producer.
        MakeYard({5.0f, 0, 10, 2});
        batteryArea->SetIsBuilded(true);
    }
    Engine::Core::Object& Pedaller(const int i) const { return *supports[i]->idleWorkerActor; }
};

TEST_F(BicycleSupportTest, TheWorkerWalksInFromTheSpawnPointAndActivatesTheSupportOnArrival) {
    supportAreas[0]->SetIsBuilded(true);
    // The worker is assigned during the build itself; no frame has been stepped yet.
    Worker* worker = supports[0]->CurrentWorker();
    ASSERT_NE(worker, nullptr);
    Engine::Core::Object& walker = worker->GetObject();
    const Engine::Core::Transform& placed = walker.GetTransform();
    EXPECT_NEAR(glm::distance(placed.Position(), kWorkerSpawn), 0.0f, 1e-4f);
    EXPECT_LT(Engine::Math::Angle(placed.Rotation(), Engine::Math::Euler({0.0f, 180.0f, 0.0f})),
              0.01f);
    EXPECT_EQ(placed.Parent(), &pooler->GetTransform());
    EXPECT_FALSE(Pedaller(0).ActiveSelf());

    // At a top speed of 4 he covers at most 2 units in this time, so he should still be on his
    // way.
    Seconds(0.5f);
    EXPECT_FALSE(supports[0]->IsActive());  // built, but the worker is still walking
    const auto* animator = walker.FindComponent<Engine::Animation::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_GT(animator->GetFloat("Speed"), 1.0f);
    EXPECT_FLOAT_EQ(producer->SupportTime(), 0.0f);
    int frames = 0;
    // The cap turns a worker who never arrives into a failed check instead of an endless loop.
    while (!supports[0]->IsActive() && frames < 600) {
        Frame();
        ++frames;
    }
    ASSERT_TRUE(supports[0]->IsActive()) << "the worker never arrived";
    // Arrival counts when he touches the support's trigger, so he ends near its centre and not
    // exactly on it.
    EXPECT_LT(glm::distance(placed.Position(), supports[0]->GetTransform().Position()), 1.5f);
    EXPECT_TRUE(Pedaller(0).ActiveSelf());
    EXPECT_FALSE(walker.ActiveSelf());  // back in the pool
    EXPECT_EQ(placed.Parent(), &pooler->GetTransform());
    EXPECT_TRUE(supports[0]->IsTriggered());
    EXPECT_FLOAT_EQ(producer->SupportTime(), 1.0f);
    EXPECT_FALSE(supports[1]->IsActive());
}

TEST_F(BicycleSupportTest, OnlyItsOwnWorkersFirstArrivalCounts) {
    supportAreas[0]->SetIsBuilded(true);
    supportAreas[1]->SetIsBuilded(true);
    Engine::Core::Object& stray = scene.CreateObject("Stray");
    // This test steps no frames, so no worker walks and the only arrivals are these direct calls.
    supports[0]->Enter(stray);
    supports[0]->Enter(supports[1]->CurrentWorker()->GetObject());
    EXPECT_FALSE(supports[0]->IsActive());
    EXPECT_FALSE(Pedaller(0).ActiveSelf());
    EXPECT_TRUE(supports[1]->CurrentWorker()->GetObject().ActiveSelf());

    Engine::Core::Object& own = supports[0]->CurrentWorker()->GetObject();
    supports[0]->Enter(own);
    EXPECT_TRUE(supports[0]->IsActive());
    // Undoes by hand what the first arrival did; if the second were handled too, the actor would
    // show again and the worker would be hidden.
    Pedaller(0).SetActive(false);
    own.SetActive(true);
    supports[0]->Enter(own);  // a later arrival is ignored
    EXPECT_FALSE(Pedaller(0).ActiveSelf());
    EXPECT_TRUE(own.ActiveSelf());
}

TEST_F(BicycleSupportTest, ASupportWithoutAWorkerIgnoresEveryArrival) {
    Engine::Core::Object& stray = scene.CreateObject("Stray");
    supports[0]->GetObject().SetActive(true);  // shown, never built: no worker called
    supports[0]->Enter(stray);
    EXPECT_FALSE(supports[0]->IsActive());
    EXPECT_EQ(supports[0]->CurrentWorker(), nullptr);
}

TEST_F(BicycleSupportTest, OnlyABuildInPlayIsReported) {
    supportAreas[0]->SetIsBuilded(true);  // from saved progress: silent, but the worker comes
    EXPECT_TRUE(ProgressionNames().empty());
    EXPECT_NE(supports[0]->CurrentWorker(), nullptr);
    // Two offered and the third held back matches the support limit of 2 given in SetUp.
    EXPECT_EQ(Offered(), (std::vector<bool>{true, true, false}));

    // Its area is not built here, so the support is shown by hand before OnBuild is called.
    supports[1]->GetObject().SetActive(true);
    supports[1]->OnBuild(true);
    EXPECT_EQ(ProgressionNames(), (std::vector<std::string>{"bicycle_support"}));
    EXPECT_NE(supports[1]->CurrentWorker(), nullptr);
    // Unlike the water producer's announcement, this one leaves the camera where it is.
    EXPECT_EQ(camera->ShowTargetTransform(), nullptr);
}

}  // namespace
}  // namespace Brightyard::Gameplay::Supports
