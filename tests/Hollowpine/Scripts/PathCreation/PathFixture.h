#pragma once
// A runtime with a path object, for the path tool tests.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Paths/PathSpline.h"

namespace Hollowpine::Scripts::PathCreation::Testing {

class PathFixture : public ::testing::Test {
protected:
    // A flat path through the anchors, a vertex every unit.
    Engine::Paths::PathSpline& MakePath(
        std::vector<Engine::Math::Vector3> anchors, const bool closed = false,
        const Engine::Paths::PathSpace space = Engine::Paths::PathSpace::XZ) {
        Engine::Core::Scene::Batch batch(scene);
        auto& spline = scene.CreateObject("Path").AttachComponent<Engine::Paths::PathSpline>();
        spline.points = std::move(anchors);
        spline.isClosed = closed;
        spline.space = space;
        spline.vertexSpacing = 1.0f;
        return spline;
    }

    Engine::Core::Runtime runtime;
    Engine::Core::Scene& scene = runtime.ActiveScene();
};

}  // namespace Hollowpine::Scripts::PathCreation::Testing
