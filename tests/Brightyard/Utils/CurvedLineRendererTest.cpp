/*
 * Checks that CurvedLineRenderer collects the active markers below its object, smooths a curve
 * through them and passes it to the LineRenderer beside it, rebuilding when the markers change.
 * Expected points come from the same LineSmoother, so the tests cover which markers are used and
 * when, not the smoothing itself.
 */
#include "Brightyard/Utils/CurvedLineRenderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "Brightyard/Utils/CurvedLinePoint.h"
#include "Brightyard/Utils/LineSmoother.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/LineRenderer.h"

namespace Brightyard::Utils {
namespace {

using Engine::Math::Vector3;

// Moves its object in the per-frame step, before the line looks.
class Mover : public Engine::Core::Component {
public:
    Vector3 step{0.0f};
    void OnFrame() override { GetTransform().Translate(step); }
};

constexpr float kFrame = 1.0f / 60.0f;

class CurvedLineRendererTest : public ::testing::Test {
protected:
    CurvedLineRendererTest() {
        Engine::Core::Object& object = scene.CreateObject("Wire");
        line = &object.AttachComponent<Engine::Rendering::LineRenderer>();
        curved = &object.AttachComponent<CurvedLineRenderer>();
        curved->lineWidth = 0.3f;
    }
    // Without a parent the marker goes under the line's own object. The position is set after
    // parenting, and is given in world space.
    Engine::Core::Object& Marker(const Vector3& at, Engine::Core::Transform* parent = nullptr) {
        Engine::Core::Object& marker =
            scene.CreateObject("Marker", parent ? parent : &curved->GetTransform());
        marker.GetTransform().SetPosition(at);
        marker.AttachComponent<CurvedLinePoint>();
        return marker;
    }
    // Reads the segment size from the component under test, so both curves are cut equally finely.
    std::vector<Vector3> Expected(const std::vector<Vector3>& markers) const {
        return LineSmoother::SmoothLine(markers, curved->lineSegmentSize);
    }

    Engine::Core::Runtime runtime;
    Engine::Core::Scene& scene = runtime.ActiveScene();
    Engine::Rendering::LineRenderer* line = nullptr;
    CurvedLineRenderer* curved = nullptr;
};

TEST_F(CurvedLineRendererTest, DrawsThroughActiveMarkersInHierarchyOrderOnceWhileTheyStayStill) {
    Engine::Core::Object& first = Marker({0, 0, 0});
    Marker({1, 0, 1}, &first.GetTransform());  // a grandchild comes right after its parent
    Marker({2, 0, 0});
    // This marker lies well off the path, so using it by mistake would change the curve.
    Marker({5, 5, 5}).SetActive(false);
    for (int i = 0; i < 10; ++i)
        runtime.Frame(kFrame);
    EXPECT_EQ(curved->Rebuilds(), 1);
    EXPECT_EQ(line->Positions(), Expected({{0, 0, 0}, {1, 0, 1}, {2, 0, 0}}));
    EXPECT_EQ(line->startWidth, 0.3f);
    EXPECT_EQ(line->endWidth, 0.3f);
}

TEST_F(CurvedLineRendererTest, AMarkerMovedInTheFrameRebuildsTheLineInThatFrame) {
    Marker({0, 0, 0});
    Engine::Core::Object& end = Marker({2, 0, 0});
    runtime.Frame(kFrame);
    // The mover adds 0.5 in each later frame, so the end is at 0.5 after the second frame and 1.0
    // after the third. A line that looked before the movement would be one step behind.
    end.AttachComponent<Mover>().step = {0, 0.5f, 0};
    runtime.Frame(kFrame);
    EXPECT_EQ(curved->Rebuilds(), 2);
    EXPECT_EQ(line->Positions(), Expected({{0, 0, 0}, {2, 0.5f, 0}}));
    runtime.Frame(kFrame);
    EXPECT_EQ(line->Positions().back(), Vector3(2, 1.0f, 0));
}

TEST_F(CurvedLineRendererTest, MarkersThatComeOrGoRebuildItEvenOnTheOrigin) {
    runtime.Frame(kFrame);
    EXPECT_EQ(line->PositionCount(), 0);
    Engine::Core::Object& a = Marker({0, 0, 0});
    Engine::Core::Object& b = Marker({0, 0, 0});
    runtime.Frame(kFrame);
    EXPECT_EQ(line->PositionCount(), 2);  // both on the origin, still a line of two
    scene.Destroy(a);
    scene.Destroy(b);
    runtime.Frame(kFrame);  // gone at this frame's end
    // The markers were still there when the line looked in the frame before, so this is the first
    // frame in which it finds none.
    runtime.Frame(kFrame);
    EXPECT_EQ(line->PositionCount(), 0);  // not the old line left behind
}

TEST_F(CurvedLineRendererTest, WithoutALineRendererItIsReported) {
    Engine::Platform::LogCapture log;
    Engine::Core::Object& bare = scene.CreateObject("Bare");
    CurvedLineRenderer& lonely = bare.AttachComponent<CurvedLineRenderer>();
    // Two markers would be enough for a line, so the zero rebuilds come from the absent
    // LineRenderer and not from a lack of points.
    Marker({0, 0, 0}, &bare.GetTransform());
    Marker({1, 0, 0}, &bare.GetTransform());
    runtime.Frame(kFrame);
    EXPECT_EQ(lonely.Rebuilds(), 0);
    EXPECT_TRUE(log.Contains(Engine::Platform::LogLevel::Error, "no LineRenderer"));
}

}  // namespace
}  // namespace Brightyard::Utils
