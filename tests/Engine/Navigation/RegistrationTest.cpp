// Navigation components placed from scene text: the floor and obstacle read from the file shape
// the mesh built at load, and the agent walks it with the settings the file gave.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "Engine/Core/Runtime.h"
#include "Engine/Data/SceneDump.h"
#include "Engine/Navigation/NavigationAgent.h"
#include "Engine/Navigation/NavigationFloor.h"
#include "Engine/Navigation/NavigationObstacle.h"
#include "Engine/Navigation/NavigationWorld.h"

#include "../Data/SceneTextFixture.h"

namespace Engine::Navigation {
namespace {

using Math::Vector3;

// A 10 x 10 floor whose top is y = 0 and a wall across it at x from 1.5 to 2.5, both offset
// from their pivots by `center`.
constexpr const char* kYard = R"({"objects": [
  {"name": "Floor", "components": [
    {"type": "Engine::Navigation::NavigationFloor",
     "fields": {"center": [0, -0.5, 0], "size": [10, 1, 10]}}]},
  {"name": "Wall", "components": [
    {"type": "Engine::Navigation::NavigationObstacle",
     "fields": {"center": [2, 0.5, 0], "size": [1, 2, 10]}}]},
  {"name": "Walker", "transform": {"position": [-3, 0, 0]}, "components": [
    {"type": "Engine::Navigation::NavigationAgent",
     "fields": {"speed": 2, "acceleration": 6, "angularSpeed": 720, "stoppingDistance": 0.25,
                "radius": 0.3, "height": 1.5, "obstacleAvoidance": false}}]}
]})";

// Pushes its agent along +x every frame, as a joystick would.
struct Push : Core::Component {
    void OnFrame() override {
        GetObject().FindComponent<NavigationAgent>()->SetVelocity(Vector3{2.0f, 0.0f, 0.0f});
    }
};

class NavigationRegistrationTest : public Data::SceneTextFixture {
protected:
    void SetUp() override {
        texts["Yard"] = kYard;
        ASSERT_TRUE(runtime.OpenSceneNow("Yard"));
    }

    NavigationWorld& navigation = runtime.AddService(std::make_unique<NavigationWorld>());
};

TEST_F(NavigationRegistrationTest, MarkersAndAgentCarryTheirFields) {
    const auto* floor = Find("Floor").FindComponent<NavigationFloor>();
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->center, Vector3(0.0f, -0.5f, 0.0f));
    EXPECT_EQ(floor->size, Vector3(10.0f, 1.0f, 10.0f));
    const auto* wall = Find("Wall").FindComponent<NavigationObstacle>();
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->center, Vector3(2.0f, 0.5f, 0.0f));
    EXPECT_EQ(wall->size, Vector3(1.0f, 2.0f, 10.0f));
    const auto* agent = Find("Walker").FindComponent<NavigationAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->speed, 2.0f);
    EXPECT_EQ(agent->acceleration, 6.0f);
    EXPECT_EQ(agent->angularSpeed, 720.0f);
    EXPECT_EQ(agent->stoppingDistance, 0.25f);
    EXPECT_EQ(agent->radius, 0.3f);
    EXPECT_EQ(agent->height, 1.5f);
    EXPECT_FALSE(agent->obstacleAvoidance);
}

TEST_F(NavigationRegistrationTest, AgentWalksTheLoadedFloorUpToTheLoadedWall) {
    ASSERT_TRUE(navigation.HasNavMesh());
    Core::Object& walker = Find("Walker");
    auto& agent = *walker.FindComponent<NavigationAgent>();
    ASSERT_TRUE(agent.IsOnNavMesh());
    walker.AttachComponent<Push>();
    Frames(30);
    EXPECT_NEAR(walker.GetTransform().Position().x, -3.0f + 1.0f, 0.1f);
    EXPECT_NEAR(agent.Velocity().x, 2.0f, 1e-3f);
    // The velocity is dumped as the agent's state.
    const auto dump = nlohmann::json::parse(Data::SceneDump::ToJson(runtime.ActiveScene()));
    bool dumped = false;
    for (const auto& object : dump["objects"]) {
        if (object["name"] != "Walker") continue;
        for (const auto& component : object["components"]) {
            if (component["type"] != "Engine::Navigation::NavigationAgent") continue;
            EXPECT_NEAR(component["fields"]["_velocity"]["x"].get<float>(), 2.0f, 1e-3f);
            EXPECT_EQ(component["fields"]["speed"], 2.0f);
            dumped = true;
        }
    }
    EXPECT_TRUE(dumped) << dump.dump();
    // Pushed on, it stops short of the wall by the mesh's agent radius, well before the rim.
    Frames(240);
    const float stop = 1.5f - navigation.Settings().agentRadius;
    EXPECT_NEAR(walker.GetTransform().Position().x, stop, 0.2f);
}

TEST_F(NavigationRegistrationTest, BadFieldsFailNamingTheObjectAndField) {
    struct Case {
        const char* scene;
        std::vector<const char*> expected;
    };
    const std::vector<Case> cases = {
        {R"({"objects": [{"name": "Walker", "components": [
              {"type": "Engine::Navigation::NavigationAgent", "fields": {"speeed": 3}}]}]})",
         {"object \"Walker\"", "field \"speeed\"", "unknown field"}},
        {R"({"objects": [{"name": "Floor", "components": [
              {"type": "Engine::Navigation::NavigationFloor", "fields": {"size": [1, "wide", 1]}}]}]})",
         {"object \"Floor\"", "field \"size", "wrong type"}},
        // Past the declared ranges: a billion-metre agent hangs the crowd, a vast floor costs
        // gigabytes.
        {R"({"objects": [{"name": "Walker", "components": [
              {"type": "Engine::Navigation::NavigationAgent", "fields": {"radius": 1e9}}]}]})",
         {"object \"Walker\"", "field \"radius\"", "out of range: expected a number from 0 to 2"}},
        {R"({"objects": [{"name": "Floor", "components": [
              {"type": "Engine::Navigation::NavigationFloor", "fields": {"size": [2e4, 1, 1]}}]}]})",
         {"object \"Floor\"", "field \"size[0]\"", "out of range"}},
        {R"({"objects": [{"name": "Floor", "components": [
              {"type": "Engine::Navigation::NavigationFloor", "fields": {"center": {"x": 1e30}}}]}]})",
         {"object \"Floor\"", "field \"center.x\"", "out of range"}},
        // An agent that could never get anywhere: a crawl, no acceleration, a stop far short.
        {R"({"objects": [{"name": "Walker", "components": [
              {"type": "Engine::Navigation::NavigationAgent", "fields": {"speed": 1e-308}}]}]})",
         {"object \"Walker\"", "field \"speed\"",
          "out of range: expected a number from 0.5 to 100"}},
        {R"({"objects": [{"name": "Walker", "components": [
              {"type": "Engine::Navigation::NavigationAgent", "fields": {"speed": 0}}]}]})",
         {"field \"speed\"", "out of range"}},
        {R"({"objects": [{"name": "Walker", "components": [
              {"type": "Engine::Navigation::NavigationAgent", "fields": {"acceleration": 0}}]}]})",
         {"field \"acceleration\"", "out of range"}},
        {R"({"objects": [{"name": "Walker", "components": [
              {"type": "Engine::Navigation::NavigationAgent", "fields": {"angularSpeed": -1}}]}]})",
         {"field \"angularSpeed\"", "out of range"}},
        {R"({"objects": [{"name": "Walker", "components": [
              {"type": "Engine::Navigation::NavigationAgent", "fields": {"stoppingDistance": 1e6}}]}]})",
         {"field \"stoppingDistance\"", "out of range"}},
    };
    for (const Case& c : cases)
        Data::ExpectLoadFails(c.scene, c.expected);
}

}  // namespace
}  // namespace Engine::Navigation
