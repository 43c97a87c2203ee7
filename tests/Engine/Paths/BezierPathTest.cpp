/*
 * Checks cubic paths built from a flat list of control points, in which neighbouring segments
 * share an anchor: n segments take 3n + 1 points when open and 3n when closed. A point on the path
 * is addressed by segment index and a t from 0 to 1 within that segment. The first tests pass
 * control points directly and compare against values worked out by hand. Later ones let
 * ThroughAnchors place the handles, then check that joins are smooth and that a transformed path
 * matches its transformed points.
 */
#include "Engine/Paths/BezierPath.h"

#include <gtest/gtest.h>

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "Engine/Math/ExpectNear.h"

namespace Engine::Paths {
namespace {

using Math::ExpectNear;
using Math::Vector3;

// Divisibility alone is not enough. One open point or zero closed points fit the pattern but give
// no segment, and three closed points would be a single segment that starts and ends at the same
// anchor, so the least are 4 open and 6 closed.
TEST(BezierPathTest, ControlPointCountsMakeWholeSegments) {
    struct Case {
        size_t count;
        bool closed;
        bool valid;
    };
    const Case cases[] = {
        {1, false, false}, {3, false, false}, {4, false, true}, {5, false, false}, {7, false, true},
        {3, true, false},  {6, true, true},   {7, true, false}, {9, true, true},   {0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << (c.closed ? " closed" : " open"));
        EXPECT_EQ(BezierPath::IsValidControlPointCount(c.count, c.closed), c.valid);
    }
}

TEST(BezierPathTest, SegmentsRunFromAnchorToAnchorAlongTheCubic) {
    const BezierPath path(
        {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}, {5, -2, 0}, {7, -2, 0}, {8, 0, 0}}, false);
    ASSERT_EQ(path.NumSegments(), 2);
    ExpectNear({0, 0, 0}, path.Evaluate(0, 0.0f));
    ExpectNear({4, 0, 0}, path.Evaluate(0, 1.0f));
    ExpectNear({4, 0, 0}, path.Evaluate(1, 0.0f));
    ExpectNear({8, 0, 0}, path.Evaluate(1, 1.0f));
    // (p0 + 3 p1 + 3 p2 + p3) / 8 halfway; the ends leave towards their handles, three times
    // the handle's offset.
    ExpectNear({2, 1.5f, 0}, path.Evaluate(0, 0.5f));
    ExpectNear({3, 6, 0}, path.Derivative(0, 0.0f));
    ExpectNear({3, -6, 0}, path.Derivative(0, 1.0f));
    // Halfway, the derivative is 3/4 of (p3 + p2 - p1 - p0): in x that is 0.75 * (4 + 3 - 1 - 0) =
    // 4.5, and in y the handles cancel.
    ExpectNear({4.5f, 0, 0}, path.Derivative(0, 0.5f));
}

// Six points make two segments; the second takes points 3, 4 and 5 and then wraps to point 0 for
// its end.
TEST(BezierPathTest, AClosedPathsLastSegmentReturnsToTheFirstAnchor) {
    const BezierPath path({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {2, 0, 1}, {1, 0, 1}}, true);
    ASSERT_EQ(path.NumSegments(), 2);
    ExpectNear({3, 0, 0}, path.Evaluate(1, 0.0f));
    ExpectNear({0, 0, 0}, path.Evaluate(1, 1.0f));
}

// Flattening sets the coordinate off the plane to zero and leaves the one checked beside it alone:
// {4, 5, 6} keeps its x of 4 in XZ but gets a y of 0.
TEST(BezierPathTest, FlatPathsKeepEveryPointInTheirPlane) {
    const std::vector<Vector3> points{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 1, 1}};
    const BezierPath xz(points, false, PathSpace::XZ);
    const BezierPath xy(points, false, PathSpace::XY);
    const BezierPath free(points, false, PathSpace::XYZ);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(xz.ControlPoints()[i].y, 0.0f);
        EXPECT_EQ(xz.ControlPoints()[i].x, points[i].x);
        EXPECT_EQ(xy.ControlPoints()[i].z, 0.0f);
        EXPECT_EQ(xy.ControlPoints()[i].y, points[i].y);
        EXPECT_EQ(free.ControlPoints()[i], points[i]);
    }
}

TEST(BezierPathTest, ThroughAnchorsPassesEveryAnchorSmoothly) {
    const std::vector<Vector3> anchors{{0, 0, 0}, {4, 0, 2}, {8, 0, 0}, {12, 0, 3}};
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        const BezierPath path = BezierPath::ThroughAnchors(anchors, closed, PathSpace::XZ);
        ASSERT_EQ(path.NumSegments(), closed ? 4 : 3);
        for (int s = 0; s < path.NumSegments(); ++s) {
            ExpectNear(anchors[s], path.Evaluate(s, 0.0f));
            ExpectNear(anchors[(s + 1) % anchors.size()], path.Evaluate(s, 1.0f));
            // No kink where one segment hands over to the next.
            if (s + 1 < path.NumSegments() || closed) {
                // Only directions are compared. The handles on either side of an anchor may differ
                // in length, so the speed can change there without a kink.
                const Vector3 in = glm::normalize(path.Derivative(s, 1.0f));
                const Vector3 out =
                    glm::normalize(path.Derivative((s + 1) % path.NumSegments(), 0.0f));
                ExpectNear(in, out);
            }
        }
    }
}

// With handles at exactly one and two thirds, the cubic reduces to 9t along z, so equal steps of t
// cover equal distances.
TEST(BezierPathTest, TwoAnchorsMakeAStraightEvenlyRunLine) {
    const Vector3 anchors[] = {{0, 0, 0}, {0, 0, 9}};
    const BezierPath path = BezierPath::ThroughAnchors(anchors, false);
    ExpectNear({0, 0, 3}, path.ControlPoints()[1]);
    ExpectNear({0, 0, 6}, path.ControlPoints()[2]);
    ExpectNear({0, 0, 4.5f}, path.Evaluate(0, 0.5f));
}

// The scale applies first and the translation second. Bezier weights sum to 1, so moving the
// control points moves every point of the curve the same way.
TEST(BezierPathTest, ATransformCarriesTheCurveExactly) {
    const BezierPath path({{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}}, false);
    const Math::Matrix4 matrix = glm::translate(Math::Matrix4(1.0f), Vector3{10, 0, 5}) *
                                 glm::scale(Math::Matrix4(1.0f), Vector3{2.0f});
    const BezierPath moved = path.Transformed(matrix);
    for (const float t : {0.0f, 0.3f, 0.5f, 1.0f})
        ExpectNear(Vector3{10, 0, 5} + 2.0f * path.Evaluate(0, t), moved.Evaluate(0, t));
}

}  // namespace
}  // namespace Engine::Paths
