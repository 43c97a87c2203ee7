/*
 * Checks the triangles an Image emits for its rectangle and how tweens drive its fill amount. The
 * fixture builds one object with a 200 x 100 RectLayout and an Image; a test sets the image's
 * fields, calls Populate for a fresh vertex list and compares positions, UVs or the summed
 * triangle area. Area gives the covered share without depending on how the shape is cut into
 * triangles. The tween test builds its own runtime because it also needs a TweenManager service.
 */
#include "Engine/UI/Image.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/trigonometric.hpp>

#include "Engine/Core/Runtime.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/RectLayout.h"

using namespace Engine::UI;
using Engine::Rendering::SpriteVertex;

namespace {

// Sums half the absolute cross product of each vertex triple in the xy plane, so winding does not
// matter, but overlapping triangles would count twice. Writing the bound as i + 2 < size() keeps
// an empty list from wrapping the unsigned arithmetic.
float Area(const std::vector<SpriteVertex>& triangles) {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const auto a = triangles[i].position, b = triangles[i + 1].position,
                   c = triangles[i + 2].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

class ImageTest : public testing::Test {
protected:
    void SetUp() override {
        auto& object = runtime.ActiveScene().CreateObject("Image");
        object.AttachComponent<RectLayout>().sizeDelta = {200, 100};
        image = &object.AttachComponent<Image>();
    }
    std::vector<SpriteVertex> Populate() {
        std::vector<SpriteVertex> out;
        image->Populate(out, 1.0f);
        return out;
    }
    Engine::Core::Runtime runtime;
    Image* image = nullptr;
};

TEST_F(ImageTest, SimpleCoversTheRectWithTheSpriteUvs) {
    auto texture = std::make_shared<Engine::Rendering::Texture>(64, 32);
    image->sprite = Engine::Rendering::Sprite::Create(texture, {16, 0, 32, 32}, {0.5f, 0.5f});
    image->color = {1, 0, 0, 1};
    const auto v = Populate();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_FLOAT_EQ(Area(v), 200.0f * 100.0f);
    EXPECT_EQ(v[0].position, Engine::Math::Vector3(-100, -50, 0));
    // The sprite starts at texel 16 of 64 and is 32 wide, so u runs from 16 / 64 = 0.25 to 48 / 64
    // = 0.75.
    EXPECT_EQ(v[0].uv, Engine::Math::Vector2(0.25f, 0.0f));
    EXPECT_EQ(v[2].uv, Engine::Math::Vector2(0.75f, 1.0f));
    EXPECT_EQ(v[0].color, Engine::Math::Color(1, 0, 0, 1));
    EXPECT_EQ(image->MainTexture(), texture);
}

TEST_F(ImageTest, FilledBarsGrowFromTheirOrigin) {
    image->type = ImageType::Filled;
    image->SetFillAmount(0.25f);
    auto v = Populate();
    // A quarter of 200 units is a bar 50 wide, from x = -100 to -50; with origin 1 it lies from 50
    // to 100 instead.
    EXPECT_FLOAT_EQ(Area(v), 50.0f * 100.0f);
    for (const auto& vertex : v)
        EXPECT_LE(vertex.position.x, -50.0f + 1e-4f);  // from the left
    image->fillOrigin = 1;
    for (const auto& vertex : Populate())
        EXPECT_GE(vertex.position.x, 50.0f - 1e-4f);
    image->fillMethod = FillMethod::Vertical;
    image->fillOrigin = 0;
    image->SetFillAmount(0.5f);
    for (const auto& vertex : Populate())
        EXPECT_LE(vertex.position.y, 1e-4f);
    // Amounts outside 0..1 are clamped when set, and a fill of zero emits no vertices rather than
    // triangles without area.
    image->SetFillAmount(-1.0f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.0f);
    EXPECT_TRUE(Populate().empty());
    image->SetFillAmount(3.0f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
}

TEST_F(ImageTest, RadialFillSweepsTheExactShareOfTheRect) {
    image->GetObject().FindComponent<RectLayout>()->sizeDelta = {100, 100};
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Radial360;
    image->fillOrigin = 2;  // from the top
    // Each eighth of a turn from the top of a square sweeps an eighth of its area.
    for (const float amount : {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f}) {
        image->SetFillAmount(amount);
        EXPECT_NEAR(Area(Populate()), 10000.0f * amount, 1.0f) << amount;
    }
    // 0.3 of a turn ends on the right edge, 108 degrees from the top: a triangle short of 3/8.
    image->SetFillAmount(0.3f);
    // The first 90 degrees cover a 50 x 50 quadrant, 2500. The remaining 18 degrees add a right
    // triangle with base 50 and height 50 * tan(18) = 16.2, about 406. A share taken from the
    // angle alone would give 3000, well outside the tolerance.
    const float beyondQuarter = 0.5f * 50.0f * 50.0f * std::tan(glm::radians(18.0f));
    EXPECT_NEAR(Area(Populate()), 2500.0f + beyondQuarter, 1.0f);
    // Clockwise from the top, the first eighth lies right of the centre line, above the middle.
    image->SetFillAmount(0.125f);
    for (const auto& vertex : Populate()) {
        EXPECT_GE(vertex.position.x, -1e-3f);
        EXPECT_GE(vertex.position.y, -1e-3f);
    }
    image->fillClockwise = false;
    for (const auto& vertex : Populate())
        EXPECT_LE(vertex.position.x, 1e-3f);
}

TEST(ImageTweenTest, FillAmountTweensDriveTheImageAndDieWithIt) {
    Engine::Core::Runtime runtime;
    runtime.AddService(std::make_unique<Engine::Tween::TweenManager>());
    auto& object = runtime.ActiveScene().CreateObject("Bar");
    auto& image = object.AttachComponent<Image>();
    image.type = ImageType::Filled;
    image.SetFillAmount(0.0f);
    Engine::Tween::Tweens::FillAmount(image, 0.5f, 0.3f);
    // Ten frames are about 0.17 s of a 0.3 s tween, so the value is strictly between its ends;
    // twenty more pass the end.
    for (int i = 0; i < 10; ++i)
        runtime.Frame(1.0f / 60.0f);
    EXPECT_GT(image.FillAmount(), 0.0f);
    EXPECT_LT(image.FillAmount(), 0.5f);
    for (int i = 0; i < 20; ++i)
        runtime.Frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.5f);
    // This tween lasts 1 s, so it is still running when its image is destroyed and cannot reach
    // zero active tweens by finishing.
    Engine::Tween::Tweens::FillAmount(image, 1.0f, 1.0f);
    runtime.ActiveScene().Destroy(object);
    for (int i = 0; i < 5; ++i)
        runtime.Frame(1.0f / 60.0f);  // must not touch the dead image
    EXPECT_EQ(Engine::Tween::Tweens::ActiveCount(), 0);
}

}  // namespace
