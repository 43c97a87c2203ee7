/*
 * Sets up a runtime, a navigation service and a floor, but builds no mesh: each test adds its
 * obstacles and then builds, so that it decides what the mesh sees.
 */
#pragma once
// A 10 x 10 yard floor at y = 0 with a navigation world, for the navigation tests.
#include <memory>

#include "Engine/Core/Runtime.h"
#include "Engine/Navigation/NavigationFloor.h"
#include "Engine/Navigation/NavigationObstacle.h"
#include "Engine/Navigation/NavigationWorld.h"

namespace Engine::Navigation {

class NavigationFixture {
protected:
    NavigationFixture() {
        Core::Object& floor = scene.CreateObject("floor");
        // The slab is 1 unit thick, so its centre lies at -0.5 to bring the top to y = 0.
        floor.GetTransform().SetPosition(Math::Vector3{0.0f, -0.5f, 0.0f});
        floor.AttachComponent<NavigationFloor>().size = Math::Vector3{10.0f, 1.0f, 10.0f};
    }
    Core::Object& AddObstacle(const Math::Vector3& position, const Math::Vector3& size) {
        Core::Object& wall = scene.CreateObject("wall");
        wall.GetTransform().SetPosition(position);
        wall.AttachComponent<NavigationObstacle>().size = size;
        return wall;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime.Frame(1.0f / 60.0f);
    }

    // Must stay first: the two references below are initialized from it, in declaration order.
    Core::Runtime runtime;
    NavigationWorld& navigation = runtime.AddService(std::make_unique<NavigationWorld>());
    Core::Scene& scene = runtime.ActiveScene();
};

}  // namespace Engine::Navigation
