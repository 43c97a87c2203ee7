/*
 * Builds curves key by key, smooths their tangents and evaluates them at, between and beyond the
 * keys. Smoothing comes after the last AddKey because a tangent is taken from the slopes to the
 * neighbouring keys.
 */
#include "Engine/Math/Curve.h"

#include <gtest/gtest.h>

namespace Engine::Math {
namespace {

TEST(CurveTest, KeysStaySortedAndOnePerTime) {
    Curve curve;
    EXPECT_EQ(curve.AddKey(2.0f, 20.0f), 0);
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 1);
    // A second key at time 1 is refused with -1, and the value 10 stored first must survive.
    EXPECT_EQ(curve.AddKey(1.0f, 99.0f), -1);
    ASSERT_EQ(curve.Length(), 3u);
    EXPECT_EQ(curve[1].value, 10.0f);
    EXPECT_EQ(curve[2].time, 2.0f);
}

TEST(CurveTest, PassesThroughEveryKeyAndHoldsTheEnds) {
    Curve curve;
    const float values[] = {0.0f, 3.0f, -1.0f, 4.0f};
    for (int i = 0; i < 4; ++i)
        curve.AddKey(static_cast<float>(i), values[i]);
    for (size_t i = 0; i < 4; ++i)
        curve.SmoothTangents(i, 0.0f);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(curve.Evaluate(static_cast<float>(i)), values[i]);
    EXPECT_EQ(curve.Evaluate(-5.0f), 0.0f);
    EXPECT_EQ(curve.Evaluate(9.0f), 4.0f);
    // Without keys there is no end value to hold, so the result is 0.
    EXPECT_EQ(Curve().Evaluate(1.0f), 0.0f);
}

TEST(CurveTest, SmoothedTangentsAreTheMeanOfTheNeighbouringSlopes) {
    Curve curve;
    curve.AddKey(0.0f, 0.0f);
    curve.AddKey(1.0f, 2.0f);
    curve.AddKey(3.0f, 0.0f);
    // The slopes between the keys are (2 - 0) / 1 = 2 and (0 - 2) / 2 = -1. A weight of 0 averages
    // them at the middle key.
    for (size_t i = 0; i < 3; ++i)
        curve.SmoothTangents(i, 0.0f);
    EXPECT_FLOAT_EQ(curve[0].outTangent, 2.0f);  // the end takes its one neighbour's slope
    EXPECT_FLOAT_EQ(curve[1].inTangent, 0.5f);   // (2 + -1) / 2
    EXPECT_FLOAT_EQ(curve[1].outTangent, 0.5f);
    EXPECT_FLOAT_EQ(curve[2].inTangent, -1.0f);

    curve.SmoothTangents(1, 1.0f);  // all weight on the slope before the key
    EXPECT_FLOAT_EQ(curve[1].outTangent, 2.0f);
    curve.SmoothTangents(1, -7.0f);  // clamped to -1: the slope after it
    EXPECT_FLOAT_EQ(curve[1].inTangent, -1.0f);
}

TEST(CurveTest, EvenlySpacedCollinearKeysGiveAStraightLine) {
    Curve curve;
    for (int i = 0; i < 3; ++i)
        curve.AddKey(static_cast<float>(i), 2.0f * static_cast<float>(i) + 1.0f);
    for (size_t i = 0; i < 3; ++i)
        curve.SmoothTangents(i, 0.0f);
    // The tangents equal the line's slope of 2, so the curve must not bulge between keys: t = 1.3
    // gives 3.6.
    for (const float t : {0.25f, 0.5f, 1.3f, 1.9f})
        EXPECT_NEAR(curve.Evaluate(t), 2.0f * t + 1.0f, 1e-5f) << t;
}

}  // namespace
}  // namespace Engine::Math
