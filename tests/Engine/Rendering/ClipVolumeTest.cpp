#include "Engine/Rendering/ClipVolume.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

using namespace Engine::Rendering;
using Engine::Math::Matrix4;
using Engine::Math::Vector3;

namespace {

// A camera at the origin looking along -z (the matrices' own convention), 90 degrees
// vertically, square, seeing from 1 to 100: at depth d it sees x and y within +-d.
Matrix4 Perspective() {
    return glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f);
}

// The sun's box: x and y within +-10, depth 0 to 50 along -z.
Matrix4 Box() {
    return glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, 0.0f, 50.0f);
}

struct Case {
    const char* what;
    Bounds box;
    bool excluded;
};

TEST(ClipVolumeTest, ABoxIsExcludedOnlyWhenWhollyBeyondOnePlane) {
    const Case perspective[] = {
        {"in the middle of the view", {{0, 0, -10}, {1, 1, 1}}, false},
        {"straddling the left edge", {{-10, 0, -10}, {0.5f, 1, 1}}, false},
        {"beyond the left edge", {{-13, 0, -10}, {1, 1, 1}}, true},
        {"above the top edge", {{0, 13, -10}, {1, 1, 1}}, true},
        {"behind the camera", {{0, 0, 5}, {1, 1, 1}}, true},
        {"between the camera and the near plane", {{0, 0, -0.5f}, {0.2f, 0.2f, 0.2f}}, true},
        {"around the camera", {{0, 0, 0}, {5, 5, 5}}, false},
        {"past the far plane", {{0, 0, -120}, {5, 5, 5}}, true},
        {"reaching back over the far plane", {{0, 0, -103}, {5, 5, 5}}, false},
        // Its corners lie outside different planes, yet the box crosses the view: no single
        // plane has it wholly outside.
        {"across the view, wider than it", {{0, 0, -10}, {50, 0.5f, 0.5f}}, false},
    };
    const ClipVolume view(Perspective());
    for (const Case& c : perspective)
        EXPECT_EQ(view.Excludes(c.box), c.excluded) << c.what;

    const Case orthographic[] = {
        {"inside the sun's box", {{3, -3, -20}, {1, 1, 1}}, false},
        {"beside it", {{11.5f, 0, -20}, {1, 1, 1}}, true},
        {"reaching into its side", {{10.9f, 0, -20}, {1, 1, 1}}, false},
        {"towards the sun, before its near plane", {{0, 0, 3}, {1, 1, 1}}, true},
        {"beyond its far plane", {{0, 0, -60}, {1, 1, 1}}, true},
    };
    const ClipVolume sun(Box());
    for (const Case& c : orthographic)
        EXPECT_EQ(sun.Excludes(c.box), c.excluded) << c.what;
}

// The planes come from the whole matrix: a view moved and turned excludes what the same box
// test in its own space would.
TEST(ClipVolumeTest, AMovedAndTurnedViewCullsInTheWorld) {
    const Matrix4 view = glm::lookAt(Vector3{20, 5, 0}, Vector3{20, 5, 10}, Vector3{0, 1, 0});
    const ClipVolume volume(Perspective() * view);
    EXPECT_FALSE(volume.Excludes({{20, 5, 10}, {1, 1, 1}})) << "straight ahead of it";
    EXPECT_TRUE(volume.Excludes({{20, 5, -10}, {1, 1, 1}})) << "behind it";
    EXPECT_TRUE(volume.Excludes({{0, 5, 10}, {1, 1, 1}})) << "where the unmoved view looks";
}

}  // namespace
