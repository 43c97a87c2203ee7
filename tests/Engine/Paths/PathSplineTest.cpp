/*
 * Checks the component that turns a list of points in its object's space into a VertexPath in
 * world space. A test changes the component's fields or its object's pose, calls UpdatePath and
 * reads the result through Path, since changes do not show in a built path until that call. Input
 * that makes no path, or a spacing that is too small, is logged as an error and replaced by a
 * fallback, so Path still has an answer. Listeners hear of a rebuild, and a component on an
 * inactive object builds on first request.
 */
#include "Engine/Paths/PathSpline.h"

#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/Runtime.h"
#include "Engine/Math/ExpectNear.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Platform/Log.h"

namespace Engine::Paths {
namespace {

using Math::ExpectNear;
using Math::Vector3;
using Platform::LogCapture;
using Platform::LogLevel;

// Every Make adds another object named Road to the same scene, so the loops below start each case
// with a fresh component while earlier ones stay. scene refers into runtime and must be declared
// after it.
class PathSplineTest : public ::testing::Test {
protected:
    // A path component on a fresh object, created (and so built) at once unless asked.
    PathSpline& Make(std::vector<Vector3> points, const Vector3& position = Vector3{0.0f},
                     const Vector3& euler = Vector3{0.0f}) {
        Core::Object& object = scene.CreateObject("Road");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetRotation(Math::Euler(euler));
        // The pose is set before the component is attached, and the batch stays open until the
        // function returns, so points and spacing are filled in before it closes.
        Core::Scene::Batch batch(scene);
        PathSpline& spline = object.AttachComponent<PathSpline>();
        spline.points = std::move(points);
        spline.vertexSpacing = 1.0f;
        return spline;
    }

    Core::Runtime runtime;
    Core::Scene& scene = runtime.ActiveScene();
};

TEST_F(PathSplineTest, PointsAreLocalToTheObjectAndThePathIsInTheWorld) {
    // Yawed 90 degrees, the object's +x is the world's -z.
    PathSpline& spline = Make({{0, 0, 0}, {4, 0, 0}}, {0, 1, 5}, {0, 90, 0});
    // The far point (4, 0, 0) turns into (0, 0, -4), and adding the position (0, 1, 5) gives (0,
    // 1, 1). A turn keeps lengths, so the path is still 4 long.
    const VertexPath& path = spline.Path();
    ExpectNear({0, 1, 5}, path.GetPoint(0), 1e-4f);
    ExpectNear({0, 1, 1}, path.GetPoint(path.NumPoints() - 1), 1e-4f);
    EXPECT_NEAR(path.Length(), 4.0f, 1e-4f);
    ExpectNear({0, 0, -1}, path.GetDirectionAtDistance(2.0f), 1e-4f);
}

TEST_F(PathSplineTest, AFlatPathsUpIsItsPlanesNormal) {
    struct Case {
        PathSpace space;
        Vector3 euler;
        Vector3 up;
    };
    const Case cases[] = {
        {PathSpace::XZ, {0, 0, 0}, {0, 1, 0}},
        {PathSpace::XY, {0, 0, 0}, {0, 0, -1}},
        {PathSpace::XZ, {0, 0, 90}, {-1, 0, 0}},  // the plane turned with its object
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.space));
        PathSpline& spline = Make({{0, 3, 3}, {4, 3, 3}}, {0, 0, 0}, c.euler);
        // Make has already built the path in the default space, so the new one takes effect only
        // through UpdatePath.
        spline.space = c.space;
        spline.UpdatePath();
        ExpectNear(c.up, spline.Path().Up(), 1e-5f);
        EXPECT_EQ(spline.Path().Space(), c.space);
    }
}

// With autoHandles off the four points are one cubic, not four anchors. Its shape maps onto itself
// under a half turn about its middle, so half the length falls exactly at t = 0.5 and the two
// halfway points can be compared, although time on the path goes by length.
TEST_F(PathSplineTest, GivenControlPointsAreUsedAsTheyAre) {
    PathSpline& spline = Make({{0, 0, 0}, {0, 0, 1}, {3, 0, 2}, {3, 0, 3}});
    spline.autoHandles = false;
    spline.vertexSpacing = 0.05f;
    spline.UpdatePath();
    const BezierPath bezier({{0, 0, 0}, {0, 0, 1}, {3, 0, 2}, {3, 0, 3}}, false);
    const VertexPath& path = spline.Path();
    ExpectNear(bezier.Evaluate(0, 0.5f), path.GetPointAtTime(0.5f), 0.01f);
    ExpectNear({0, 0, 1}, path.GetTangent(0), 1e-4f);
}

// The cases in order: no points, a lone anchor, two anchors asked to close, five open control
// points where 4 or 7 would fit, and three closed ones where at least 6 are needed.
TEST_F(PathSplineTest, PointsThatMakeNoPathAreReportedAndThePathIsTheObjectsPosition) {
    struct Case {
        std::vector<Vector3> points;
        bool autoHandles;
        bool closed;
    };
    const Case cases[] = {
        {{}, true, false},
        {{{1, 0, 0}}, true, false},
        {{{1, 0, 0}, {2, 0, 0}}, true, true},
        {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}, false, false},
        {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points.size() << " points");
        // Starts from a valid path, which shows that the failed update replaces it instead of
        // leaving the old one. The single point left answers for any distance.
        PathSpline& spline = Make({{0, 0, 0}, {1, 0, 0}}, {7, 0, 2});
        LogCapture log;
        spline.points = c.points;
        spline.autoHandles = c.autoHandles;
        spline.isClosed = c.closed;
        spline.UpdatePath();
        ASSERT_EQ(log.Count(LogLevel::Error, "PathSpline Road: points:"), 1u);
        EXPECT_EQ(spline.Path().NumPoints(), 1u);
        ExpectNear({7, 0, 2}, spline.Path().GetPointAtDistance(3.0f));
    }
}

// NAN is in the list because every ordered comparison with it is false, so a plain test for being
// below the minimum would let it through.
TEST_F(PathSplineTest, ASpacingBelowTheSmallestIsReportedAndTheDefaultUsed) {
    for (const float spacing : {0.0f, -1.0f, NAN}) {
        PathSpline& spline = Make({{0, 0, 0}, {2, 0, 0}});
        LogCapture log;
        spline.vertexSpacing = spacing;
        spline.UpdatePath();
        EXPECT_EQ(log.Count(LogLevel::Error, "PathSpline Road: vertexSpacing"), 1u);
        EXPECT_EQ(spline.Path().NumPoints(), 11u);  // 2 units at 0.2
    }
}

TEST_F(PathSplineTest, UpdatePathRebuildsFromTheObjectsPoseAndTellsItsListeners) {
    PathSpline& spline = Make({{0, 0, 0}, {2, 0, 0}});
    int changes = 0;
    // Added after the first build, so that build is not counted.
    spline.onPathChanged.AddListener([&] { ++changes; });
    ExpectNear({0, 0, 0}, spline.Path().GetPoint(0));
    spline.GetTransform().SetPosition({0, 0, 10});
    ExpectNear({0, 0, 0}, spline.Path().GetPoint(0));  // not until asked
    EXPECT_EQ(changes, 0);
    spline.UpdatePath();
    EXPECT_EQ(changes, 1);
    ExpectNear({0, 0, 10}, spline.Path().GetPoint(0));
}

// The object is inactive before the component is attached, and UpdatePath is never called, so the
// points can only have been read by the call to Path itself.
TEST_F(PathSplineTest, AHiddenPathIsBuiltWhenFirstAskedFor) {
    Core::Object& object = scene.CreateObject("Hidden");
    object.SetActive(false);
    PathSpline& spline = object.AttachComponent<PathSpline>();
    spline.points = {{0, 0, 0}, {0, 0, 3}};
    EXPECT_NEAR(spline.Path().Length(), 3.0f, 1e-4f);
}

}  // namespace
}  // namespace Engine::Paths
