/*
 * Checks the fitting of the sun's shadow map to the camera's view, using plain vectors and no
 * window. FollowCamera builds a view, ShadowFit::Fit turns it into a view-projection and a texel
 * size, and Clip carries world points through that matrix to see where in the map they land. The
 * tests ask for coverage of the visible ground and its casters, for steadiness while the camera
 * moves, and for the right extent of a single caster's shadow.
 */
#include "Engine/Rendering/ShadowFit.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

using namespace Engine::Rendering;
using Engine::Math::Vector3;
using Engine::Math::Vector4;

namespace {

// A follow camera over the yard, as the game's: 15 up, 12 behind, pitched 50 degrees down.
ViewFrame FollowCamera(const Vector3& target) {
    const float pitch = glm::radians(50.0f);
    ViewFrame view;
    view.camera = nullptr;
    // The three axes must be unit length and at right angles, as the rays below are built from
    // them. Here forward is about (0, -0.77, 0.64) and up is (0, 0.64, 0.77).
    view.forward = {0.0f, -std::sin(pitch), std::cos(pitch)};
    view.up = {0.0f, std::cos(pitch), std::sin(pitch)};
    view.right = {1.0f, 0.0f, 0.0f};
    // Backing off 19.5 along the view puts the camera about 14.9 above the target and 12.5 behind
    // it.
    view.position = target - view.forward * 19.5f;
    return view;
}

// A point is inside the map when all three returned coordinates lie within -1 to 1.
Vector3 Clip(const ShadowFit& fit, const Vector3& world) {
    const Vector4 clip = fit.viewProjection * Vector4(world, 1.0f);
    return Vector3(clip) / clip.w;
}

// The direction the light travels, so it points down; going up towards the sun means subtracting
// it.
const Vector3 kSun = glm::normalize(Vector3{-0.47f, -0.82f, 0.33f});
constexpr float kAspect = 540.0f / 960.0f;

TEST(ShadowFitTest, TheGroundInViewAndWhatCastsOntoItFitInTheMap) {
    const ShadowSettings settings;
    const ViewFrame view = FollowCamera({2.0f, 0.0f, -3.0f});
    const ShadowFit fit = ShadowFit::Fit(view, 60.0f, kAspect, 0.3f, kSun, settings);
    // Half of the 60 degree field of view, which is vertical; the aspect narrows it to the sides.
    const float tanY = std::tan(glm::radians(30.0f)), tanX = tanY * kAspect;
    int seen = 0;
    // A quarter is exact in binary, so the loop really reaches 1 and samples 9 positions each way,
    // edges included.
    for (float sx = -1.0f; sx <= 1.0f; sx += 0.25f) {
        for (float sy = -1.0f; sy <= 1.0f; sy += 0.25f) {
            const Vector3 ray =
                glm::normalize(view.forward + view.right * (sx * tanX) + view.up * (sy * tanY));
            // A level or rising ray never meets the ground, and the division below needs a y that
            // isn't near zero.
            if (ray.y > -1e-3f) continue;
            // Solves height + ray.y x along = 0. For the middle ray this is 14.9 / 0.77, the 19.5
            // back to the target.
            const float along = -view.position.y / ray.y;
            if (along > settings.distance) continue;
            const Vector3 ground = view.position + ray * along;
            ++seen;
            // The ground point, and a caster up the sun's ray as high as the reach allows.
            for (const Vector3& p : {ground, ground - kSun * settings.casterReach * 0.99f}) {
                // Seen along the sun, both points share x and y and differ in depth, so the caster
                // mainly tests z. The 0.99 keeps it off the very edge, where rounding could
                // decide.
                const Vector3 c = Clip(fit, p);
                EXPECT_LE(std::abs(c.x), 1.0f) << sx << ", " << sy;
                EXPECT_LE(std::abs(c.y), 1.0f) << sx << ", " << sy;
                EXPECT_LE(std::abs(c.z), 1.0f) << sx << ", " << sy;
            }
        }
    }
    // Guards against passing with nothing checked, should the skips above drop most of the 81
    // rays.
    EXPECT_GT(seen, 40);
    // Tight enough to be sharp: the ground in view is well under a hundred metres across.
    EXPECT_GT(fit.texelSize, 0.0f);
    EXPECT_LT(fit.texelSize * static_cast<float>(settings.mapSize), 90.0f);
}

TEST(ShadowFitTest, AFollowingCameraMovesTheMapInWholeTexels) {
    const ShadowSettings settings;
    const Vector3 mark{1.0f, 0.0f, 4.0f};
    const ShadowFit first =
        ShadowFit::Fit(FollowCamera({0, 0, 0}), 60.0f, kAspect, 0.3f, kSun, settings);
    for (const float step : {0.013f, 0.21f, 0.5f}) {
        const ShadowFit next = ShadowFit::Fit(FollowCamera({step, 0, step * 0.7f}), 60.0f, kAspect,
                                              0.3f, kSun, settings);
        // Shifts counted in texels only compare if the texel size stays the same, hence the
        // ASSERT.
        ASSERT_FLOAT_EQ(next.texelSize, first.texelSize) << step;
        // The same world point lands the same fraction of a texel from a texel's corner.
        const Vector3 a = Clip(first, mark), b = Clip(next, mark);
        // Clip space is 2 wide, so one unit is half the map: with 1000 texels, a shift of 0.004
        // would be 2 texels.
        const float texels = static_cast<float>(settings.mapSize) * 0.5f;
        for (const float shift : {(b.x - a.x) * texels, (b.y - a.y) * texels})
            EXPECT_NEAR(shift, std::round(shift), 0.02f) << step;
    }
}

// A caster's shadow reaches from its box along the light down to the ground, no farther.
TEST(ShadowFitTest, ACastersReachRunsAlongTheLightDownToTheGround) {
    const Vector3 down45 = glm::normalize(Vector3{0.0f, -1.0f, 1.0f});
    struct Case {
        const char* what;
        // Given as centre and half size: the post at y 1 with half height 1 stands from 0 to 2.
        Bounds caster;
        Vector3 light;
        Vector3 low, high;
    } const cases[] = {
        {"a post 2 high, the sun 45 degrees up",
         {{0, 1, 0}, {0.5f, 1, 0.5f}},
         down45,
         {-0.5f, 0, -0.5f},
         {0.5f, 2, 2.5f}},
        {"the sun straight above", {{3, 1, 3}, {1, 1, 1}}, {0, -1, 0}, {2, 0, 2}, {4, 2, 4}},
        {"the sun on the horizon: no reach",
         {{0, 1, 0}, {1, 1, 1}},
         {1, 0, 0},
         {-1, 0, -1},
         {1, 2, 1}},
        {"a caster under the ground", {{0, -2, 0}, {1, 1, 1}}, down45, {-1, -3, -1}, {1, -1, 1}},
    };
    for (const Case& c : cases) {
        // At 45 degrees the post's top falls 2 and travels 2 along Z, so its far edge moves from
        // 0.5 to 2.5. A level light never comes down, and a caster below the ground has no fall
        // left; in both cases the box itself is the answer.
        const Bounds reach = ShadowFit::ShadowReach(c.caster, c.light);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(reach.Min()[axis], c.low[axis], 1e-4f) << c.what << ", axis " << axis;
            EXPECT_NEAR(reach.Max()[axis], c.high[axis], 1e-4f) << c.what << ", axis " << axis;
        }
    }
}

}  // namespace
