#pragma once
// A small yard built in code for the item, stack and area tests: a runtime with the tween
// service, a pool with "Battery", "Water" and "Paint" copies (each an Item of its kind) and
// helpers that make stacks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/Item.h"
#include "Brightyard/Gameplay/Player.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Data/SceneFiles.h"
#include "Engine/Tween/TweenManager.h"
#include "Hollowpine/Scripts/Gameplay/ObjectPooler.h"
#include "TestPrefabs.h"

namespace Brightyard::Testing {

class YardFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kPoolSize = 16;

    void SetUp() override {
        Engine::Core::Object& object = scene.CreateObject("Pooler");
        pooler = &object.AttachComponent<Hollowpine::Scripts::Gameplay::ObjectPooler>();
        pooler->pools = {{"Battery", ItemPrefab("Battery"), kPoolSize},
                         {"Water", ItemPrefab("Water"), kPoolSize},
                         {"Paint", ItemPrefab("Paint"), kPoolSize}};
        runtime.Frame(kFrame);
    }

    // A stack whose items sit one unit apart along z, then x, then up.
    Gameplay::Areas::StackArea& MakeStack(const std::string& name, const int limit = 10,
                                          const Engine::Math::Vector3& at = {0, 0, 0}) {
        Engine::Core::Object& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(at);
        auto& stack = object.AttachComponent<Gameplay::Areas::StackArea>();
        stack.maxX = 2;
        stack.maxZ = 3;
        stack.spaceBetween = {1.0f, 0.5f, 1.0f};
        stack.SetLimit(limit);
        return stack;
    }

    // The player: tagged "Player", its carried stack on a child, one item above the other.
    Gameplay::Player& MakePlayer(const Engine::Math::Vector3& at = {0, 0, 0}) {
        Engine::Core::Object& object = scene.CreateObject("Player");
        object.SetTag("Player");
        object.GetTransform().SetPosition(at);
        Engine::Core::Object& back = scene.CreateObject("Back", &object.GetTransform());
        Engine::Core::Scene::Batch batch(
            scene);  // the fields are set before OnCreate, as in a load
        auto& stack = back.AttachComponent<Gameplay::Areas::StackArea>();
        stack.spaceBetween = {0.0f, 0.3f, 0.0f};
        auto& player = object.AttachComponent<Gameplay::Player>();
        player.inventory = &stack;
        return player;
    }

    // Builds the objects of a scene file's text into the running scene, as a load does.
    void Place(const std::string& objectsJson) {
        std::string error;
        ASSERT_TRUE(Engine::Data::SceneFiles::LoadText(R"({"objects": )" + objectsJson + "}",
                                                       "test scene", scene, &error))
            << error;
    }

    void Frames(const int count) {
        for (int i = 0; i < count; ++i)
            runtime.Frame(kFrame);
    }

    Engine::Core::Runtime runtime;
    Engine::Tween::TweenManager& tweens =
        runtime.AddService(std::make_unique<Engine::Tween::TweenManager>());
    Engine::Core::Scene& scene = runtime.ActiveScene();
    Hollowpine::Scripts::Gameplay::ObjectPooler* pooler = nullptr;
};

// Stands an object in an area's volume: Stay every physics step, as the trigger callback
// would, counting the steps.
template <class Area>
class Stander : public Engine::Core::Component {
public:
    Area* area = nullptr;
    Engine::Core::Object* who = nullptr;
    int steps = 0;
    void OnPhysicsStep() override {
        ++steps;
        if (area && who) area->Stay(*who);
    }
};

}  // namespace Brightyard::Testing
