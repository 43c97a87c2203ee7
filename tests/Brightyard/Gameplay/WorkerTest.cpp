/*
 * Checks that a worker uses the navigation agent of its own object and reports that agent's actual
 * speed to the animator. MakeWorker assembles the object, and the tests give orders to the worker,
 * run time forward and compare agent and animator.
 */
#include "Brightyard/Gameplay/Worker.h"

#include <gtest/gtest.h>

#include "ProductionFixture.h"

namespace Brightyard::Gameplay {
namespace {

class WorkerTest : public Testing::ProductionFixture {
protected:
    Worker& MakeWorker(Engine::Navigation::NavigationAgent* configured = nullptr) {
        Engine::Core::Object& object = scene.CreateObject("Worker");
        // Delays creation until the function returns, so the worker's own set-up runs after the
        // configured agent is in its field and can replace it.
        Engine::Core::Scene::Batch batch(scene);
        agent = &object.AttachComponent<Engine::Navigation::NavigationAgent>();
        agent->acceleration = 20.0f;
        animator = &object.AttachComponent<Engine::Animation::Animator>();
        Worker& worker = object.AttachComponent<Worker>();
        worker.navMeshAgent = configured;
        return worker;
    }
    float SpeedParameter() const { return animator->GetFloat("Speed"); }

    Engine::Navigation::NavigationAgent* agent = nullptr;
    Engine::Animation::Animator* animator = nullptr;
};

TEST_F(WorkerTest, TakesTheAgentOfItsOwnObject) {
    Engine::Core::Object& other = scene.CreateObject("Other");
    auto& foreign = other.AttachComponent<Engine::Navigation::NavigationAgent>();
    const Worker& worker = MakeWorker(&foreign);
    EXPECT_EQ(worker.navMeshAgent.Get(), agent);
}

TEST_F(WorkerTest, TheSpeedParameterFollowsTheWalk) {
    Worker& worker = MakeWorker();
    worker.SetSpeed(3.0f);
    EXPECT_FLOAT_EQ(agent->speed, 3.0f);
    Frame();
    EXPECT_TRUE(worker.IsStopped());
    EXPECT_FLOAT_EQ(SpeedParameter(), 0.0f);

    worker.Move({6.0f, 0.0f, 0.0f});
    // At speed 3 the 6 units take a little over two seconds: after one second the worker is still
    // walking, and after five it has arrived.
    Seconds(1.0f);
    EXPECT_FALSE(worker.IsStopped());
    EXPECT_NEAR(SpeedParameter(), glm::length(agent->Velocity()), 1e-5f);
    EXPECT_GT(SpeedParameter(), 2.0f);

    Seconds(4.0f);
    EXPECT_LT(glm::distance(worker.GetTransform().Position(), Engine::Math::Vector3{6, 0, 0}),
              0.5f);
    EXPECT_TRUE(worker.IsStopped());
    EXPECT_LT(SpeedParameter(), Worker::kStoppedSpeed);
}

}  // namespace
}  // namespace Brightyard::Gameplay
