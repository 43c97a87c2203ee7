/*
 * Feeds short point lists to LineSmoother::SmoothLine and checks how many points come back, that
 * input points survive exactly, and where the curve runs between them. The distance of a pair
 * divided by the segment size, rounded down and capped, gives its number of segments, and the
 * curve points lie between those segments. One form returns a new vector and the other fills the
 * caller's buffers; the last test ties the two together.
 */
#include "Brightyard/Utils/LineSmoother.h"

#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

namespace Brightyard::Utils {
namespace {

using Engine::Math::Vector3;

TEST(LineSmootherTest, AUnitPairAtTheDefaultSegmentSizeGetsFiveCurvePoints) {
    const std::vector<Vector3> line = {{0, 0, 0}, {1, 0, 0}};
    const std::vector<Vector3> smooth = LineSmoother::SmoothLine(line, 0.15f);
    ASSERT_EQ(smooth.size(), 7u);  // 1 / 0.15 = 6.67: six segments
    EXPECT_EQ(smooth.front(), line[0]);
    EXPECT_EQ(smooth.back(), line[1]);
    // On a straight pair the curve points are evenly spaced: sixths here, from 0.167 to 0.833.
    for (int j = 1; j <= 5; ++j) {
        EXPECT_NEAR(smooth[j].x, j / 6.0f, 1e-5f) << j;
        EXPECT_EQ(smooth[j].y, 0.0f);
        EXPECT_EQ(smooth[j].z, 0.0f);
    }
}

TEST(LineSmootherTest, PairsCloserThanTwoSegmentsGetNothingAndShortInputsComeBackAsTheyAre) {
    struct Case {
        std::vector<Vector3> input;
        float segmentSize;
        size_t size;
    };
    const Case cases[] = {
        {{{0, 0, 0}, {0.25f, 0, 0}}, 0.15f, 2},  // one segment
        {{{0, 0, 0}, {0.3f, 0, 0}}, 0.15f, 3},   // exactly two: one curve point
        {{}, 0.15f, 0},
        {{{4, 5, 6}}, 0.15f, 1},
        {{{0, 0, 0}, {5, 0, 0}}, 0.0f, 2},  // no segment size: nothing to divide by
        {{{0, 0, 0}, {5, 0, 0}}, -1.0f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.size());
        const std::vector<Vector3> smooth = LineSmoother::SmoothLine(c.input, c.segmentSize);
        EXPECT_EQ(smooth.size(), c.size);
        // front() on an empty vector is undefined, so the empty case checks only the size.
        if (!c.input.empty()) {
            EXPECT_EQ(smooth.front(), c.input.front());
        }
    }
    // 1e6 / 1e-3 asks for a billion segments, so the cap decides. A pair cut into n segments has n
    // + 1 points, both ends included.
    const std::vector<Vector3> huge =
        LineSmoother::SmoothLine(std::vector<Vector3>{{0, 0, 0}, {1e6f, 0, 0}}, 1e-3f);
    EXPECT_EQ(huge.size(), static_cast<size_t>(LineSmoother::kMaxSegmentsPerPair) + 1);
}

TEST(LineSmootherTest, TheCurveBendsSmoothlyThroughEveryInputPoint) {
    const std::vector<Vector3> corner = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}};
    const std::vector<Vector3> smooth = LineSmoother::SmoothLine(corner, 0.25f);
    ASSERT_EQ(smooth.size(), 9u);  // 3 inputs + 3 curve points on each leg
    EXPECT_EQ(smooth[0], corner[0]);
    // Four segments to a leg put the corner at index 4, the end at 8, and the middles of the legs
    // at 2 and 6.
    EXPECT_EQ(smooth[4], corner[1]);
    EXPECT_EQ(smooth[8], corner[2]);
    // The corner is rounded the Catmull-Rom way: mid-leg, each leg swings a sixteenth of a
    // unit outwards, the same on both sides.
    EXPECT_NEAR(smooth[2].x, 0.5625f, 1e-5f);
    // A cubic's midpoint is the mean of its ends plus an eighth of the difference of their
    // tangents. In z the start's tangent is 0 and the corner's is (1 - 0) / 2 = 0.5, giving 0 + (0
    // - 0.5) / 8 = -0.0625.
    EXPECT_NEAR(smooth[2].z, -0.0625f, 1e-5f);
    EXPECT_NEAR(smooth[6].x, 1.0625f, 1e-5f);
    EXPECT_NEAR(smooth[6].z, 0.4375f, 1e-5f);
    for (size_t i = 1; i < smooth.size(); ++i)
        EXPECT_LT(glm::distance(smooth[i - 1], smooth[i]), 0.3f) << i;
}

TEST(LineSmootherTest, TheBufferFormReusesItsStorage) {
    const std::vector<Vector3> line = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}};
    LineSmoother::AxisCurves curves;
    std::vector<Vector3> out;
    LineSmoother::SmoothLine(line, 0.1f, curves, out);
    const Vector3* storage = out.data();
    const size_t size = out.size();
    // The first call has grown the buffers. An equal size now shows that the output is replaced,
    // not appended to.
    LineSmoother::SmoothLine(line, 0.1f, curves, out);
    EXPECT_EQ(out.data(), storage);
    EXPECT_EQ(out.size(), size);
    EXPECT_EQ(out, LineSmoother::SmoothLine(line, 0.1f));
}

}  // namespace
}  // namespace Brightyard::Utils
