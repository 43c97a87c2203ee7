/*
 * Checks the easing curves as plain functions from a time share to a progress share, with no
 * runtime or tween involved. One list of curves feeds both the test of the end points and the test
 * of the names, while the shapes in between are checked at chosen values and by sampling.
 */
#include "Engine/Tween/Ease.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine::Tween {
namespace {

// A curve missing from this list is skipped by the end-point and round-trip tests without any
// failure.
constexpr Ease kAll[] = {
    Ease::Linear,      Ease::InSine,     Ease::OutSine,      Ease::InOutSine, Ease::InQuad,
    Ease::OutQuad,     Ease::InOutQuad,  Ease::InCubic,      Ease::OutCubic,  Ease::InOutCubic,
    Ease::InQuart,     Ease::OutQuart,   Ease::InOutQuart,   Ease::InQuint,   Ease::OutQuint,
    Ease::InOutQuint,  Ease::InExpo,     Ease::OutExpo,      Ease::InOutExpo, Ease::InCirc,
    Ease::OutCirc,     Ease::InOutCirc,  Ease::InBack,       Ease::OutBack,   Ease::InOutBack,
    Ease::InElastic,   Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndIsContinuousNearTheEnds) {
    for (const Ease ease : kAll) {
        SCOPED_TRACE(std::string(EaseName(ease)));
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 2.0f), 1.0f);
        // No jump at the clamped ends: the formulas meet 0 and 1 themselves.
        EXPECT_NEAR(Evaluate(ease, 1e-4f), 0.0f, 2e-2f);
        // The tolerance is much wider than the step of 1e-4 because circular curves are vertical
        // at one end: 1 - sqrt(1 - t * t) is still about 0.014 short of 1 here.
        EXPECT_NEAR(Evaluate(ease, 1.0f - 1e-4f), 1.0f, 2e-2f);
    }
}

TEST(EaseTest, CurvesHaveTheirShapeInBetween) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // InBack is negative because it first pulls back below its start: 2.70158 * 0.125 - 1.70158 *
    // 0.25 = -0.0876975.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.5f, 0.5f},     {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 0.29289f},    {Ease::OutSine, 0.5f, 0.70711f},
        {Ease::InOutSine, 0.5f, 0.5f},     {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBack, 0.5f, -0.0876975f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4f);
    }
}

TEST(EaseTest, BackAndElasticOvershootBounceStaysInside) {
    float outBackPeak = 0.0f;
    float outElasticPeak = 0.0f;
    float bounceMin = 1.0f;
    float bounceMax = 0.0f;
    // Samples 0.01 to 0.99 only, as the ends are clamped and would say nothing about the shape.
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        outBackPeak = std::max(outBackPeak, Evaluate(Ease::OutBack, t));
        outElasticPeak = std::max(outElasticPeak, Evaluate(Ease::OutElastic, t));
        bounceMin = std::min(bounceMin, Evaluate(Ease::OutBounce, t));
        bounceMax = std::max(bounceMax, Evaluate(Ease::OutBounce, t));
    }
    EXPECT_GT(outBackPeak, 1.05f);
    EXPECT_GT(outElasticPeak, 1.05f);
    EXPECT_GE(bounceMin, 0.0f);
    EXPECT_LE(bounceMax, 1.0f);
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRefused) {
    for (const Ease ease : kAll) {
        EXPECT_EQ(EaseFromName(EaseName(ease)), ease) << EaseName(ease);
    }
    EXPECT_EQ(EaseFromName("OutQuad"), Ease::OutQuad);
    // Names match by exact case and whole length; anything else gives an empty optional, not a
    // fallback curve.
    EXPECT_FALSE(EaseFromName("outquad").has_value());
    EXPECT_FALSE(EaseFromName("").has_value());
    EXPECT_FALSE(EaseFromName("OutQuadratic").has_value());
}

}  // namespace
}  // namespace Engine::Tween
