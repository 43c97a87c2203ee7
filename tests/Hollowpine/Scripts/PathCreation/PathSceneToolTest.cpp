/*
 * Checks when a path tool rebuilds: at creation, on a path change while autoUpdate is on, on
 * TriggerUpdate, and no longer once its object is destroyed. CountingTool records the calls to
 * PathUpdated and the vertex count seen in the latest one. MakeTool sets the fields inside a
 * batch, so the build at creation already sees the path and the autoUpdate choice.
 */
#include "Hollowpine/Scripts/PathCreation/PathSceneTool.h"

#include <gtest/gtest.h>

#include "Hollowpine/Scripts/PathCreation/PathFixture.h"

namespace Hollowpine::Scripts::PathCreation {
namespace {

class CountingTool : public PathSceneTool {
public:
    int builds = 0;
    size_t lastVertexCount = 0;
    void PathUpdated() override {
        ++builds;
        // PathUpdated is called even when no path is set, and Path() is null then, so the count
        // falls back to 0.
        lastVertexCount = Path() ? Path()->NumPoints() : 0;
    }
};

class PathSceneToolTest : public Testing::PathFixture {
protected:
    CountingTool& MakeTool(Engine::Paths::PathSpline* spline, const bool autoUpdate = true) {
        Engine::Core::Scene::Batch batch(scene);
        auto& tool = scene.CreateObject("Tool").AttachComponent<CountingTool>();
        tool.pathSpline = spline;
        tool.autoUpdate = autoUpdate;
        return tool;
    }
};

TEST_F(PathSceneToolTest, BuildsWhenCreatedAndAgainOnEveryPathChange) {
    Engine::Paths::PathSpline& spline = MakePath({{0, 0, 0}, {2, 0, 0}});
    CountingTool& tool = MakeTool(&spline);
    EXPECT_EQ(tool.builds, 1);
    // Vertices lie one unit apart and both ends count: a path of 2 units has 3, and the one of 5
    // units below has 6.
    EXPECT_EQ(tool.lastVertexCount, 3u);
    spline.points = {{0, 0, 0}, {5, 0, 0}};
    spline.UpdatePath();
    EXPECT_EQ(tool.builds, 2);
    EXPECT_EQ(tool.lastVertexCount, 6u);
}

TEST_F(PathSceneToolTest, WithoutAutoUpdateOnlyTriggerUpdateRebuilds) {
    Engine::Paths::PathSpline& spline = MakePath({{0, 0, 0}, {2, 0, 0}});
    CountingTool& tool = MakeTool(&spline, false);
    EXPECT_EQ(tool.builds, 1);  // there is a platform to see from the start
    spline.UpdatePath();
    EXPECT_EQ(tool.builds, 1);
    tool.TriggerUpdate();
    EXPECT_EQ(tool.builds, 2);
}

TEST_F(PathSceneToolTest, WithoutAPathItsPathIsNone) {
    CountingTool& tool = MakeTool(nullptr);
    EXPECT_EQ(tool.Path(), nullptr);
    EXPECT_EQ(tool.builds, 1);
    EXPECT_EQ(tool.lastVertexCount, 0u);
}

TEST_F(PathSceneToolTest, DestroyingItRaisesOnDestroyedAndLaterChangesPassItBy) {
    Engine::Paths::PathSpline& spline = MakePath({{0, 0, 0}, {2, 0, 0}});
    CountingTool& tool = MakeTool(&spline);
    int destroyed = 0;
    tool.OnDestroyed.AddListener([&] { ++destroyed; });
    scene.Destroy(tool.GetObject());
    // The frame gives a destruction that was put off the chance to finish before the listener's
    // count is read and the path changes again.
    runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(destroyed, 1);
    spline.UpdatePath();  // the gone tool must not be called
    // And one that nobody listens to goes quietly.
    CountingTool& lonely = MakeTool(&spline);
    scene.Destroy(lonely.GetObject());
    runtime.Frame(1.0f / 60.0f);
}

}  // namespace
}  // namespace Hollowpine::Scripts::PathCreation
