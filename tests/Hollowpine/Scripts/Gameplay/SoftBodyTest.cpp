/*
 * Moves objects that carry a SoftBody and compares the drawn vertices, and the spring masses
 * behind them, with positions worked out by hand. MakeBody builds an object around a source mesh
 * and runs one very short frame so that the body starts; a test then moves the transform and calls
 * Steps to let the masses follow. The masses live in world space while the drawn mesh is in object
 * space, so a mass that lags shows as an offset against the direction of the move. The fixture
 * keeps the source mesh, which lets tests check that the shared original stays untouched.
 */
#include "Hollowpine/Scripts/Gameplay/SoftBody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/MeshSource.h"

namespace Hollowpine::Scripts::Gameplay {
namespace {

using Engine::Math::Vector3;
using Engine::Rendering::Mesh;

// A frame of this length runs one physics step, so Steps(1) moves the masses exactly once and the
// one-step numbers below hold.
constexpr float kStep = 0.02f;

class SoftBodyTest : public ::testing::Test {
protected:
    // Leaves the body started but unstepped, with its masses at rest. The object stands away from
    // the origin so that world and object coordinates differ and a mix-up between them would show.
    SoftBody& MakeBody(Mesh mesh, const float intensity = 1.0f) {
        source = std::make_shared<const Mesh>(std::move(mesh));
        Engine::Core::Object& object = runtime.ActiveScene().CreateObject("Jelly");
        object.GetTransform().SetPosition({3.0f, 0.5f, 0.0f});
        filter = &object.AttachComponent<Engine::Rendering::MeshSource>();
        filter->mesh = source;
        object.AttachComponent<Engine::Rendering::MeshRenderer>();
        SoftBody& body = object.AttachComponent<SoftBody>();
        body.intensity = intensity;
        runtime.Frame(0.001f);  // start, no physics step yet
        return body;
    }
    void Steps(const int count) {
        for (int i = 0; i < count; ++i)
            runtime.Frame(kStep);
    }
    // Needs a body that started with a mesh; without one DeformedMesh is null.
    const std::vector<Vector3>& Drawn(const SoftBody& body) const {
        return body.DeformedMesh()->vertices;
    }

    Engine::Core::Runtime runtime;
    std::shared_ptr<const Mesh> source;
    Engine::Rendering::MeshSource* filter = nullptr;
};

TEST_F(SoftBodyTest, DrawsItsOwnCopyAndAStillObjectKeepsItsRestShapeExactly) {
    SoftBody& body = MakeBody(Mesh::Sphere());
    ASSERT_NE(body.DeformedMesh(), nullptr);
    EXPECT_EQ(filter->mesh.get(), body.DeformedMesh());
    ASSERT_EQ(body.softBodyVertices.size(), source->vertices.size());
    EXPECT_EQ(body.softBodyVertices[5].Position, source->vertices[5] + Vector3(3.0f, 0.5f, 0.0f));
    Steps(30);
    // Compared without a tolerance: no rounding from the way into world space and back may show in
    // a resting mesh.
    EXPECT_EQ(Drawn(body), source->vertices);
    for (const SoftBodyVertex& vertex : body.softBodyVertices)
        EXPECT_EQ(vertex.Velocity, Vector3(0.0f));
}

TEST_F(SoftBodyTest, AfterAJumpTheTopLagsAQuarterAndRingsBackWhileTheBottomHolds) {
    SoftBody& body = MakeBody(Mesh::Box());
    const Mesh rest = *source;
    body.GetTransform().Translate({1.0f, 0.0f, 0.0f});
    Steps(1);
    for (size_t i = 0; i < rest.vertices.size(); ++i) {
        SCOPED_TRACE(i);
        const Vector3& v = rest.vertices[i];
        // The target lies one unit ahead, at 4 + v.x. With the default settings the first step
        // covers three quarters of the pull, so the mass lands at 3.75 + v.x and trails by 0.25.
        EXPECT_NEAR(body.softBodyVertices[i].Position.x, 3.0f + v.x + 0.75f, 1e-5f);
        // Top corners show the point mass's lag in full, bottom corners none of it.
        const float lag = v.y > 0.0f ? -0.25f : 0.0f;
        EXPECT_NEAR(Drawn(body)[i].x, v.x + lag, 1e-5f);
        EXPECT_EQ(Drawn(body)[i].y, v.y);
    }
    size_t top = 0;
    while (rest.vertices[top].y < 0.0f)
        ++top;
    // Past the rest place and back: the top swings to the other side before it settles.
    float most = 0.0f;
    for (int step = 0; step < 10; ++step) {
        Steps(1);
        most = std::max(most, Drawn(body)[top].x - rest.vertices[top].x);
    }
    // The lag itself is negative, so without an overshoot this maximum would still be 0.
    EXPECT_GT(most, 0.02f);
    Steps(200);
    EXPECT_EQ(Drawn(body), rest.vertices);
    EXPECT_EQ(source->vertices, rest.vertices);  // the shared mesh never moved
}

TEST_F(SoftBodyTest, IntensityScalesTheWeightByHeightWithinTheBounds) {
    struct Case {
        float intensity;
        float weightAtMiddle, weightAtQuarter, weightAtTop;
    };
    // The weight is the height as a fraction of the column times the intensity, capped at 1. At
    // intensity 2 the quarter gives 0.25 * 2 = 0.5 and the middle 1, while the top would reach 2
    // and is held at 1.
    for (const Case& c : {Case{0.0f, 0.0f, 0.0f, 0.0f}, Case{1.0f, 0.5f, 0.25f, 1.0f},
                          Case{2.0f, 1.0f, 0.5f, 1.0f}}) {
        SCOPED_TRACE(c.intensity);
        // Vertices at heights -0.5 (bottom), -0.25, 0 and 0.5 (top) of a unit-high column.
        Mesh column;
        column.vertices = {{0, -0.5f, 0}, {0, -0.25f, 0}, {0, 0, 0}, {0, 0.5f, 0}};
        column.RecalculateBounds();
        SoftBody& body = MakeBody(column, c.intensity);
        body.GetTransform().Translate({1.0f, 0.0f, 0.0f});
        Steps(1);
        // Sorted like the column's vertices, bottom first; the fields of Case run middle, quarter,
        // top.
        const float weights[] = {0.0f, c.weightAtQuarter, c.weightAtMiddle, c.weightAtTop};
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(Drawn(body)[i].x, -0.25f * weights[i], 1e-5f) << i;
        // The frame below carries out the destruction and is too short to bring a physics step
        // with it.
        runtime.ActiveScene().Destroy(body.GetObject());
        runtime.Frame(0.001f);
    }
}

// Without any height the height fraction would be 0 / 0. The expected outcome is a weight of 0, so
// the drawn mesh ignores the lag.
TEST_F(SoftBodyTest, AFlatObjectKeepsItsRestShapeInsteadOfUndefinedWeights) {
    SoftBody& body = MakeBody(Mesh::Plane());
    const std::vector<Vector3> rest = source->vertices;
    body.GetTransform().Translate({1.0f, 0.0f, 0.0f});
    Steps(5);
    EXPECT_EQ(Drawn(body), rest);
    EXPECT_NE(body.softBodyVertices[0].Velocity, Vector3(0.0f));  // the masses still follow
}

// Vertices step four at a time and the rest one by one: a vertex in a block of four and its
// twin left over at the end must move exactly alike, and each as its own spring would.
TEST_F(SoftBodyTest, EveryVertexMovesAsItsOwnSpringInABlockOfFourOrLeftOver) {
    Mesh mesh;
    mesh.vertices = {{-0.5f, -0.5f, 0.2f},
                     {0.3f, 0.4f, -0.1f},
                     {0.1f, 0.5f, 0.4f},
                     {-0.2f, 0.0f, -0.5f},
                     {0.3f, 0.4f, -0.1f}};  // the last is the second's twin
    mesh.RecalculateBounds();
    SoftBody& body = MakeBody(mesh, 1.3f);
    Engine::Core::Transform& transform = body.GetTransform();
    // Turned and unevenly scaled, so the targets need the full matrix; following the position
    // alone would not match.
    transform.SetRotation(Engine::Math::Quaternion(Vector3(0.3f, 1.1f, -0.4f)));
    transform.SetLocalScale({1.5f, 0.8f, 1.2f});
    // Copied before the first step, so both sets start from the same masses and feel the transform
    // change above as part of their first pull.
    std::vector<SoftBodyVertex> springs = body.softBodyVertices;
    for (int step = 0; step < 12; ++step) {
        // The moves alternate between +0.7 and -0.2 along x, which keeps the springs pulled in
        // changing directions so that they cannot settle into a trivial match.
        transform.Translate({step % 3 == 0 ? 0.7f : -0.2f, 0.1f, 0.0f});
        Steps(1);
        for (size_t i = 0; i < springs.size(); ++i) {
            const Vector3 target = Vector3(transform.LocalToWorldMatrix() *
                                           Engine::Math::Vector4(mesh.vertices[i], 1));
            springs[i].Shake(target, body.mass, body.stiffness, body.damping);
            SCOPED_TRACE("step " + std::to_string(step) + ", vertex " + std::to_string(i));
            const SoftBodyVertex& moved = body.softBodyVertices[i];
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(moved.Position[axis], springs[i].Position[axis], 1e-5f);
                EXPECT_NEAR(moved.Velocity[axis], springs[i].Velocity[axis], 1e-5f);
                EXPECT_NEAR(moved.Force[axis], springs[i].Force[axis], 1e-5f);
            }
        }
        // The twins must agree exactly, which is stricter than the tolerance granted against the
        // reference springs.
        EXPECT_EQ(body.softBodyVertices[4].Position, body.softBodyVertices[1].Position);
        EXPECT_EQ(body.softBodyVertices[4].Velocity, body.softBodyVertices[1].Velocity);
        EXPECT_EQ(Drawn(body)[4], Drawn(body)[1]);
        // Vertex 1 stands at 0.9 of the height, and 0.9 * 1.3 = 1.17 is capped at 1, so it shows
        // its lag in full.
        EXPECT_NE(Drawn(body)[1], mesh.vertices[1]);  // it does wobble
    }
}

TEST_F(SoftBodyTest, AnObjectWithoutAMeshIsReportedAndStaysRigid) {
    // Capturing starts before the body exists, so a message from its creation or its start is
    // caught either way.
    Engine::Platform::LogCapture log;
    Engine::Core::Object& object = runtime.ActiveScene().CreateObject("Empty");
    object.AttachComponent<Engine::Rendering::MeshSource>();
    SoftBody& body = object.AttachComponent<SoftBody>();
    Steps(3);
    EXPECT_EQ(body.DeformedMesh(), nullptr);
    EXPECT_TRUE(body.softBodyVertices.empty());
    EXPECT_TRUE(log.Contains(Engine::Platform::LogLevel::Error, "stays rigid"));
}

}  // namespace
}  // namespace Hollowpine::Scripts::Gameplay
