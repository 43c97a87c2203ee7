/*
 * Fills a vertex list from a quarter ring and checks it by geometry alone: each vertex lies within
 * the radii and the quadrant, and the triangles together have the area of the band.
 */
#include "Engine/UI/ArcDisc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "Engine/Core/Runtime.h"

using namespace Engine::UI;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

TEST(ArcDiscTest, BandLiesBetweenItsRadiiAndWithinItsAngles) {
    Engine::Core::Runtime runtime;
    auto& disc = runtime.ActiveScene().CreateObject("Ring").AttachComponent<ArcDisc>();
    disc.radius = 1.0f;
    // The thickness is centred on the radius, so the band runs from 0.9 to 1.1.
    disc.thickness = 0.2f;
    disc.startAngle = kPi / 2;
    disc.endAngle = kPi;  // a quarter: from the top to the left
    std::vector<Engine::Rendering::SpriteVertex> out;
    disc.Populate(out, 1.0f);
    ASSERT_FALSE(out.empty());
    float area = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        const auto p = Engine::Math::Vector2(out[i].position);
        EXPECT_GE(glm::length(p), 0.9f - 1e-4f);
        EXPECT_LE(glm::length(p), 1.1f + 1e-4f);
        EXPECT_LE(p.x, 1e-4f);
        EXPECT_GE(p.y, -1e-4f);
        // Each three vertices form one triangle, and half the cross product of two sides gives its
        // area.
        if (i % 3 == 2) {
            const auto a = out[i - 2].position, b = out[i - 1].position, c = out[i].position;
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
    }
    // The exact area is pi x (1.21 - 0.81) / 4, about 0.314. Straight edges only approximate the
    // arcs, hence the tolerance.
    EXPECT_NEAR(area, kPi * (1.1f * 1.1f - 0.9f * 0.9f) / 4.0f, 2e-3f);

    // An empty sweep draws nothing: progress 0 is an empty ring.
    disc.endAngle = disc.startAngle;
    out.clear();
    disc.Populate(out, 1.0f);
    EXPECT_TRUE(out.empty());
}

}  // namespace
