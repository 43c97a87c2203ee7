#include "Engine/Core/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"

namespace Engine::Core {
namespace {

std::vector<std::string> journal;

struct Recorder : Component {
    explicit Recorder(std::string label) : label(std::move(label)) {}
    std::string label;
    void Awake() override { journal.push_back("awake " + label); }
    void OnEnable() override { journal.push_back("enable " + label); }
    void Start() override { journal.push_back("start " + label); }
    void Update() override { journal.push_back("update " + label); }
    void OnDisable() override { journal.push_back("disable " + label); }
    void OnDestroy() override { journal.push_back("destroy " + label); }
};

struct Early : Recorder {
    static constexpr int ExecutionOrder = -100;
    using Recorder::Recorder;
};

struct Late : Recorder {
    static constexpr int ExecutionOrder = 100;
    using Recorder::Recorder;
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Runtime runtime;
    Scene& scene = runtime.ActiveScene();
};

TEST_F(SceneTest, BatchCreatesEverythingBeforeAnyStartInExecutionOrder) {
    {
        Scene::Batch batch(scene);
        scene.CreateObject("a").AddComponent<Late>("late");
        scene.CreateObject("b").AddComponent<Recorder>("plain");
        scene.CreateObject("c").AddComponent<Early>("early");
        EXPECT_TRUE(journal.empty());
    }
    runtime.Frame(1.0f / 60.0f);
    const std::vector<std::string> expected{"awake early",  "enable early", "awake plain",
                                            "enable plain", "awake late",   "enable late",
                                            "start early",  "start plain",  "start late",
                                            "update early", "update plain", "update late"};
    EXPECT_EQ(journal, expected);
}

}  // namespace
}  // namespace Engine::Core
