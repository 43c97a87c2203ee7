/*
 * Checks the polyline form of a path, made either by cutting a bezier path at a spacing or
 * directly from a list of points. Each vertex carries a tangent, a normal and a time, which is its
 * distance along the path divided by the whole length. Queries by distance or time interpolate
 * between vertices, and a closed path has one more stretch from its last vertex back to the first.
 * The tests move from placing vertices to queries, then to normals and rotations, the closest
 * time, and paths without length.
 */
#include "Engine/Paths/VertexPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "Engine/Math/ExpectNear.h"
#include "Engine/Math/Random.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Math/Scalar.h"

namespace Engine::Paths {
namespace {

using Math::ExpectNear;
using Math::Vector3;

constexpr float kPi = std::numbers::pi_v<float>;

// A circle of radius 5 about the origin in the XZ plane, from four cubic quarters.
BezierPath Circle(const PathSpace space = PathSpace::XZ) {
    // A handle of 0.5522847 times the radius makes a cubic follow a quarter circle to within about
    // 0.03% of the radius, here some 0.0014, well inside the 0.01 that the radius checks allow.
    constexpr float r = 5.0f;
    constexpr float k = 0.5522847f * r;
    return BezierPath({{r, 0, 0},
                       {r, 0, k},
                       {k, 0, r},
                       {0, 0, r},
                       {-k, 0, r},
                       {-r, 0, k},
                       {-r, 0, 0},
                       {-r, 0, -k},
                       {-k, 0, -r},
                       {0, 0, -r},
                       {k, 0, -r},
                       {r, 0, -k}},
                      true, space);
}

// A coil of radius 3 that rises 0.4 per radian in steps of 0.1 radian; 200 points make a little
// over three turns. It bends and climbs at once, so no plane holds it.
std::vector<Vector3> Helix(const int count) {
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i) {
        const float a = static_cast<float>(i) * 0.1f;
        points.push_back({3.0f * std::cos(a), 0.4f * a, 3.0f * std::sin(a)});
    }
    return points;
}

// Two units at a spacing of 1 give vertices at 0, 1 and 2, with times 0, 0.5 and 1.
TEST(VertexPathTest, AStraightSegmentIsCutAtTheSpacingWithTimesByLength) {
    const Vector3 anchors[] = {{0, 0, 0}, {2, 0, 0}};
    const VertexPath path(BezierPath::ThroughAnchors(anchors, false, PathSpace::XZ), 1.0f);
    ASSERT_EQ(path.NumPoints(), 3u);
    EXPECT_FLOAT_EQ(path.Length(), 2.0f);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ExpectNear({static_cast<float>(i), 0, 0}, path.GetPoint(i), 1e-4f);
        ExpectNear({1, 0, 0}, path.GetTangent(i));
        EXPECT_NEAR(path.GetTime(i), 0.5f * static_cast<float>(i), 1e-5f);
    }
    EXPECT_FALSE(path.IsClosedLoop());
    EXPECT_EQ(path.Space(), PathSpace::XZ);
}

TEST(VertexPathTest, ACurveKeepsItsVerticesWithinTheSpacingAndItsTrueLength) {
    for (const float spacing : {0.1f, 0.5f, 2.0f}) {
        SCOPED_TRACE(spacing);
        const VertexPath path(Circle(), spacing);
        // Chords fall short of the arc by about length x (spacing / radius)^2 / 24.
        const float circumference = 2.0f * kPi * 5.0f;
        EXPECT_NEAR(path.Length(), circumference,
                    circumference * spacing * spacing / (25.0f * 24.0f) + 0.01f);
        // Chords between points on a circle are never longer than its arc; the 0.01 leaves room
        // for the cubics bulging slightly outside the true circle.
        EXPECT_LE(path.Length(), circumference + 0.01f);
        const size_t n = path.NumPoints();
        for (size_t i = 0; i < n; ++i) {
            // The index wraps, so the gap from the last vertex back to the first is held to the
            // spacing as well.
            const float gap = glm::length(path.GetPoint((i + 1) % n) - path.GetPoint(i));
            EXPECT_LE(gap, spacing * 1.001f) << i;
            EXPECT_NEAR(glm::length(path.GetPoint(i)), 5.0f, 0.01f) << i;
        }
    }
}

// Four sides of 4 make 16. The last corner is reached at 12, a time of 0.75, and distance 14 is
// halfway down the closing side from (0, 0, 4) to the origin.
TEST(VertexPathTest, AClosedLoopDoesNotRepeatItsStartAndItsLastStretchLeadsHome) {
    const Vector3 square[] = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}};
    const VertexPath path(square, true, PathSpace::XZ);
    ASSERT_EQ(path.NumPoints(), 4u);
    EXPECT_FLOAT_EQ(path.Length(), 16.0f);
    EXPECT_FLOAT_EQ(path.GetTime(3), 0.75f);
    ExpectNear({0, 0, 2}, path.GetPointAtDistance(14.0f));
    ExpectNear({0, 0, 0}, path.GetPointAtDistance(16.0f));
    ExpectNear({0, 0, -1}, path.GetDirectionAtDistance(14.0f));
    // The nearest point is (0, 0, 1) on the closing side, 15 along the path. A search that left
    // that side out would answer with a corner or another side.
    EXPECT_FLOAT_EQ(path.GetClosestTimeOnPath({-1, 0, 1}), 15.0f / 16.0f);
    // The bezier circle likewise: its last vertex sits just before the start.
    const VertexPath circle(Circle(), 0.5f);
    EXPECT_LT(circle.GetTime(circle.NumPoints() - 1), 1.0f);
    // A repeated start would make this gap zero.
    EXPECT_GT(glm::length(circle.GetPoint(circle.NumPoints() - 1) - circle.GetPoint(0)), 0.1f);
}

// The stretches are 4 and 6 long, so a lookup that spread time evenly over the vertices would
// fail: distance 7 is halfway through the second stretch. The path is 10 long, so distance / 10 is
// the matching time, and it too runs past both ends. NAN counts as the start.
TEST(VertexPathTest, QueriesByDistanceAndTimeStopAtTheEnds) {
    const Vector3 points[] = {{0, 0, 0}, {4, 0, 0}, {10, 0, 0}};
    const VertexPath path(points, false, PathSpace::XZ);
    struct Case {
        float distance;
        Vector3 point;
    };
    const Case cases[] = {{-5, {0, 0, 0}},  {0, {0, 0, 0}},  {2.5f, {2.5f, 0, 0}},
                          {4, {4, 0, 0}},   {7, {7, 0, 0}},  {10, {10, 0, 0}},
                          {15, {10, 0, 0}}, {NAN, {0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        ExpectNear(c.point, path.GetPointAtDistance(c.distance));
        ExpectNear(c.point, path.GetPointAtTime(c.distance / 10.0f));
        ExpectNear({1, 0, 0}, path.GetDirectionAtDistance(c.distance));
    }
}

TEST(VertexPathTest, NormalsPointToThePathsRightAndRotationsLookAlongIt) {
    const Vector3 points[] = {{0, 0, 0}, {10, 0, 0}};
    const VertexPath path(points, false, PathSpace::XZ);
    // Heading +x with +y up, the right hand side is -z.
    ExpectNear({0, 0, -1}, path.GetNormal(0));
    const Math::Quaternion rotation = path.GetRotationAtDistance(3.0f);
    ExpectNear({1, 0, 0}, rotation * Math::Forward);
    // The rotation's up is the path's normal and not the path's own up, so an object given it
    // unchanged lies on its side.
    ExpectNear({0, 0, -1}, rotation * Math::Up);
    // A quarter turn about z stands it up, the way runners and riders use it.
    const Vector3 euler = Math::EulerAngles(rotation);
    const Math::Quaternion upright = Math::Euler({euler.x, euler.y, euler.z + 90.0f});
    ExpectNear({0, 1, 0}, upright * Math::Up, 1e-4f);
    ExpectNear({1, 0, 0}, upright * Math::Forward, 1e-4f);

    // Flat in XY, facing a camera that looks along +z.
    const VertexPath wall(points, false, PathSpace::XY, {0, 0, -1});
    // The normal is up cross heading: -z cross +x gives -y, just as +y cross +x gave -z for the
    // ground path above.
    ExpectNear({0, -1, 0}, wall.GetNormal(1));
}

TEST(VertexPathTest, A3DPathsNormalsAreUnitPerpendicularAndUntwistedOnAPlane) {
    const std::vector<Vector3> helix = Helix(200);
    const VertexPath path(helix, false, PathSpace::XYZ);
    for (size_t i = 0; i < path.NumPoints(); ++i) {
        EXPECT_NEAR(glm::length(path.GetNormal(i)), 1.0f, 1e-4f) << i;
        EXPECT_NEAR(glm::dot(path.GetNormal(i), path.GetTangent(i)), 0.0f, 1e-4f) << i;
    }
    // A 3D path that happens to lie flat gets the flat path's normals.
    const VertexPath flat(Circle(PathSpace::XZ), 0.3f);
    const VertexPath free(Circle(PathSpace::XYZ), 0.3f);
    // The loop below indexes both paths together, so their counts must agree first.
    ASSERT_EQ(flat.NumPoints(), free.NumPoints());
    for (size_t i = 0; i < flat.NumPoints(); ++i)
        ExpectNear(flat.GetNormal(i), free.GetNormal(i), 1e-3f);
}

TEST(VertexPathTest, AClosed3DLoopsFrameMeetsItselfWithoutAJump) {
    // A trefoil knot: carried round uncorrected, its frame comes back turned by over 100
    // degrees.
    std::vector<Vector3> loop;
    // The angle stops one step short of a full turn, so the start is not given twice; the closed
    // path adds the last stretch itself.
    constexpr int kCount = 120;
    for (int i = 0; i < kCount; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / kCount;
        loop.push_back(2.0f * Vector3{std::sin(a) + 2.0f * std::sin(2.0f * a),
                                      std::cos(a) - 2.0f * std::cos(2.0f * a),
                                      -std::sin(3.0f * a)});
    }
    const VertexPath path(loop, true, PathSpace::XYZ);
    float largestStep = 0.0f;
    for (size_t i = 0; i + 1 < path.NumPoints(); ++i)
        largestStep =
            std::max(largestStep, Math::Scalar::Angle(path.GetNormal(i), path.GetNormal(i + 1)));
    // Measured apart from the steps inside the loop. Were it part of largestStep, the comparison
    // below could never fail, and the jump it looks for would only raise its own limit.
    const float wrapStep =
        Math::Scalar::Angle(path.GetNormal(path.NumPoints() - 1), path.GetNormal(0));
    EXPECT_LT(wrapStep, largestStep * 1.5f + 0.5f) << largestStep;
}

TEST(VertexPathTest, TheClosestTimeIsTheNearestPointOfThePath) {
    const Vector3 points[] = {{0, 0, 0}, {4, 0, 0}, {10, 0, 0}};
    const VertexPath straight(points, false, PathSpace::XZ);
    struct Case {
        Vector3 position;
        float time;
    };
    // Height counts for nothing here as the path lies on the x axis: (5, 3, 0) is nearest to x =
    // 5, a time of 0.5. Positions beyond either end take that end's time, and (4, 0, -7) lands
    // exactly on the middle vertex.
    const Case cases[] = {{{5, 3, 0}, 0.5f},
                          {{-4, 0, 2}, 0.0f},
                          {{20, 1, 0}, 1.0f},
                          {{4, 0, -7}, 0.4f},
                          {{2, 0, 0}, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position.x << ", " << c.position.z);
        EXPECT_NEAR(straight.GetClosestTimeOnPath(c.position), c.time, 1e-6f);
    }

    // On a curve: no point of the path is nearer than the one at the closest time.
    const Vector3 anchors[] = {{0, 0, 0}, {3, 1, 4}, {6, -1, 0}, {9, 2, 5}};
    const VertexPath curve(BezierPath::ThroughAnchors(anchors, false), 0.05f);
    // A fixed seed gives the same twenty positions on every run, so a failure can be repeated.
    Math::Random::InitState(11);
    for (int trial = 0; trial < 20; ++trial) {
        const Vector3 position{Math::Random::Range(-2.0f, 11.0f), Math::Random::Range(-3.0f, 3.0f),
                               Math::Random::Range(-2.0f, 7.0f)};
        const float best =
            glm::length(curve.GetPointAtTime(curve.GetClosestTimeOnPath(position)) - position);
        // Compares with 1001 samples spread over the whole path, so settling on a merely local
        // minimum of this winding curve would show up; 1e-4 allows for rounding.
        for (int k = 0; k <= 1000; ++k) {
            const Vector3 other = curve.GetPointAtTime(static_cast<float>(k) / 1000.0f);
            ASSERT_LE(best, glm::length(other - position) + 1e-4f) << trial << " " << k;
        }
    }
}

// Two ways to have no length: a single vertex, and a bezier with a valid count of control points
// that all coincide. Both invite a division by a zero length or the normalising of a zero vector,
// so fixed answers are expected in their place: time 0 and, for the second, the direction +z.
TEST(VertexPathTest, DegeneratePathsAnswerWithoutNaNs) {
    const Vector3 one[] = {{1, 2, 3}};
    const VertexPath single(one, false);
    EXPECT_EQ(single.NumPoints(), 1u);
    ExpectNear({1, 2, 3}, single.GetPointAtDistance(5.0f));
    EXPECT_EQ(single.GetClosestTimeOnPath({9, 9, 9}), 0.0f);
    EXPECT_EQ(single.GetTime(0), 0.0f);

    const VertexPath point(BezierPath({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, false), 0.5f);
    EXPECT_EQ(point.Length(), 0.0f);
    for (const float d : {-1.0f, 0.0f, 1.0f}) {
        ExpectNear({1, 1, 1}, point.GetPointAtDistance(d));
        const Math::Quaternion rotation = point.GetRotationAtDistance(d);
        EXPECT_FALSE(std::isnan(rotation.w));
        ExpectNear({0, 0, 1}, point.GetDirectionAtDistance(d));
    }
    EXPECT_EQ(point.GetClosestTimeOnPath({0, 0, 0}), 0.0f);
}

}  // namespace
}  // namespace Engine::Paths
