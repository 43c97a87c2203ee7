/*
 * Checks that a progress ring stores a clamped value, turns it into the end angle of its arc, and
 * passes icon, colour and visibility on. The fixture puts the disc, the sprite renderer and the
 * progress component on one object and connects them by hand. The tests write through the progress
 * component and read the result from the others without running a frame, so the setters have to
 * take effect at once.
 */
#include "Brightyard/Gameplay/UI/CircleProgress.h"

#include <numbers>

#include <gtest/gtest.h>

#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/UI/ArcDisc.h"

namespace {

using Brightyard::Gameplay::UI::CircleProgress;
constexpr float Pi = std::numbers::pi_v<float>;

class CircleProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Core::Object& ring = _runtime.ActiveScene().CreateObject("Ring");
        disc = &ring.AttachComponent<Engine::UI::ArcDisc>();
        icon = &ring.AttachComponent<Engine::Rendering::SpriteRenderer>();
        progress = &ring.AttachComponent<CircleProgress>();
        progress->progressDisc = disc;
        progress->iconSpriteRenderer = icon;
    }

    Engine::Core::Runtime _runtime;
    Engine::UI::ArcDisc* disc = nullptr;
    Engine::Rendering::SpriteRenderer* icon = nullptr;
    CircleProgress* progress = nullptr;
};

TEST_F(CircleProgressTest, ProgressIsClampedAndSweepsFromAQuarterTurn) {
    struct Case {
        float written, stored, endAngle;
    };
    // The end angle is Pi/2 + 2*Pi*stored: 0.25 gives Pi, while 1.7 is held at 1 and gives 5*Pi/2,
    // one full turn past the start.
    const Case cases[] = {
        {-0.3f, 0.0f, Pi / 2}, {1.7f, 1.0f, 5 * Pi / 2}, {0.25f, 0.25f, Pi},
        {0.0f, 0.0f, Pi / 2},  {0.5f, 0.5f, 3 * Pi / 2}, {1.0f, 1.0f, 5 * Pi / 2},
    };
    for (const Case& c : cases) {
        progress->SetProgress(c.written);
        EXPECT_FLOAT_EQ(progress->Progress(), c.stored) << c.written;
        EXPECT_NEAR(disc->endAngle, c.endAngle, 1e-5f) << c.written;
    }
}

TEST_F(CircleProgressTest, IconColourAndVisibility) {
    const auto sprite = std::make_shared<const Engine::Rendering::Sprite>();
    progress->SetIconSprite(sprite);
    EXPECT_EQ(icon->sprite, sprite);

    const Engine::Math::Vector4 water{0.2f, 0.5f, 1.0f, 1.0f};
    progress->SetColor(water);
    EXPECT_EQ(disc->color, water);

    progress->SetIsActive(false);
    EXPECT_FALSE(progress->GetObject().ActiveSelf());
    progress->SetIsActive(true);
    EXPECT_TRUE(progress->GetObject().ActiveSelf());
}

}  // namespace
