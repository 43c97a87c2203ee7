/*
 * Checks the static queries of Physics (sphere overlap, ray cast, line test) and the bounds of a
 * collider against hand-computed geometry. Each test builds a few colliders in the fixture's
 * scene, sets their fields and transforms, and runs one frame. The queries then read the world
 * that this frame brought up to date. That order matters, since the fields are changed after the
 * collider was attached. The expected numbers rest on the default sizes, a box with edges of 1 and
 * a sphere of radius 0.5.
 */
#include "Engine/Physics/Physics.h"

#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/Layers.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/SphereCollider.h"

namespace Engine::Physics {
namespace {

using Core::Object;
using Math::Vector2;
using Math::Vector3;

// A layer number, not a mask: queries take bit masks, in which layer n is bit n, so this layer has
// to go through GetMask first.
constexpr int kPropLayer = 8;

class PhysicsTest : public ::testing::Test {
protected:
    // The name has to be registered before a test asks GetMask for "Prop".
    void SetUp() override { Core::Layers::SetName(kPropLayer, "Prop"); }

    // Position and layer are set before the component is attached, so a collider already has both
    // when it joins the world. The scene owns the object; the returned reference is good only
    // while that object lives.
    template <class T>
    T& Make(const char* name, const Vector3& position, int layer = 0) {
        Object& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.SetLayer(layer);
        return object.AttachComponent<T>();
    }
    // One frame as long as one physics step of 0.02 s, so edits to fields and transforms reach the
    // world before the next query.
    void Step() { runtime.Frame(0.02f); }

    // Members are initialised in the order they are declared, so runtime has to stay first: the
    // two references below are taken from it.
    Core::Runtime runtime;
    PhysicsWorld& world = runtime.AddService(std::make_unique<PhysicsWorld>());
    Core::Scene& scene = runtime.ActiveScene();
};

TEST_F(PhysicsTest, SphereOverlapSeesOnlyItsLayerInJoinOrder) {
    const std::uint32_t prop = Core::Layers::GetMask({"Prop"});
    auto& near = Make<BoxCollider>("leaf near", Vector3{0.5f, 0.0f, 0.0f}, kPropLayer);
    auto& other = Make<SphereCollider>("leaf other", Vector3{-0.5f, 0.0f, 0.3f}, kPropLayer);
    Make<BoxCollider>("rock", Vector3{0.0f}, 0);  // right in the middle, wrong layer
    Make<BoxCollider>("far leaf", Vector3{3.0f, 0.0f, 0.0f}, kPropLayer);
    Step();
    std::vector<Collider*> found;
    found.reserve(16);
    // Remembered so the test can tell whether the query wrote into the caller's buffer or replaced
    // it.
    const auto* storage = found.data();
    EXPECT_EQ(Physics::SphereOverlap(Vector3{0.0f}, 1.0f, prop, found), 2);
    EXPECT_EQ(found, (std::vector<Collider*>{&near, &other}));
    EXPECT_EQ(found.data(), storage);  // no reallocation with room to spare
    // With every layer allowed the rock counts too, giving 3. The far box starts at x = 2.5 and
    // stays out of the unit sphere.
    EXPECT_EQ(Physics::SphereOverlap(Vector3{0.0f}, 1.0f, Physics::kAllLayers, found), 3);
    // An empty mask matches no layer; it is not a shorthand for all of them.
    EXPECT_EQ(Physics::SphereOverlap(Vector3{0.0f}, 1.0f, 0u, found), 0);
}

TEST_F(PhysicsTest, SphereOverlapIsExactAgainstRotatedAndScaledShapes) {
    // A box 1 x 1 x 4 turned 45 degrees about y: its long axis runs along (1, 0, 1).
    auto& box = Make<BoxCollider>("plank", Vector3{0.0f});
    box.size = Vector3{1.0f, 1.0f, 4.0f};
    box.GetTransform().SetEulerAngles(Vector3{0.0f, 45.0f, 0.0f});
    auto& capsule = Make<CapsuleCollider>("pole", Vector3{10.0f, 0.0f, 0.0f});
    capsule.GetTransform().SetLocalScale(Vector3{2.0f});  // radius 1, height 4
    Step();
    std::vector<Collider*> found;
    struct Case {
        Vector3 center;
        float radius;
        size_t expected;
    };
    const float along = 1.9f / std::sqrt(2.0f);  // 1.9 along the plank's axis
    // The plank's half length is 2 and its half width 0.5. A centre 1.9 along the axis is inside,
    // while 2.2 leaves a gap of 0.2, more than the radius 0.1. The point x = 1.2 lies 1.2 /
    // sqrt(2) = 0.85 from the axis, a gap of 0.35 against radius 0.3, though an axis-aligned box
    // around the plank would contain it. The pole's upper cap is centred at y = 1: offset (0.7,
    // 0.7) is 0.99 away and inside, (0.8, 0.8) is 1.13 away and outside.
    for (const Case& c : {Case{{along, 0.0f, along}, 0.05f, 1},
                          Case{{2.2f / std::sqrt(2.0f), 0.0f, 2.2f / std::sqrt(2.0f)}, 0.1f, 0},
                          Case{{1.2f, 0.0f, 0.0f}, 0.3f, 0},    // off the side of the turned box
                          Case{{10.0f, 1.95f, 0.0f}, 0.0f, 1},  // inside the capsule's top cap
                          Case{{10.0f, 2.05f, 0.0f}, 0.0f, 0}, Case{{10.7f, 1.7f, 0.0f}, 0.0f, 1},
                          Case{{10.8f, 1.8f, 0.0f}, 0.0f, 0}, Case{{11.5f, 0.0f, 0.0f}, 0.45f, 0},
                          Case{{11.5f, 0.0f, 0.0f}, 0.55f, 1}}) {
        Physics::SphereOverlap(c.center, c.radius, Physics::kAllLayers, found);
        // The vector is reused from case to case, so its size matches only if a query replaces the
        // old contents instead of appending to them.
        EXPECT_EQ(found.size(), c.expected) << c.center.x << " " << c.center.z;
    }
}

TEST_F(PhysicsTest, RaycastFindsTheNearestHitOnItsLayers) {
    auto& front = Make<BoxCollider>("front", Vector3{0.0f, 0.0f, 5.0f}, kPropLayer);
    auto& back = Make<SphereCollider>("back", Vector3{0.0f, 0.0f, 10.0f});
    Step();
    RayHit hit;
    // The direction has length 2, yet the distance comes out in world units: the near face is at 5
    // - 0.5 = 4.5.
    ASSERT_TRUE(Physics::Raycast(Vector3{0.0f}, Vector3{0.0f, 0.0f, 2.0f}, hit));
    EXPECT_EQ(hit.collider, &front);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    // Mask 1 is layer 0 alone, so the ray passes the front box on layer 8 and meets the sphere at
    // 10 - 0.5 = 9.5.
    ASSERT_TRUE(Physics::Raycast(Vector3{0.0f}, Math::Forward, hit, 100.0f, 1u));
    EXPECT_EQ(hit.collider, &back);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    // The reach of 4 ends before the face at 4.5.
    EXPECT_FALSE(Physics::Raycast(Vector3{0.0f}, Math::Forward, hit, 4.0f));
    // Starting inside the front box, the ray sees only what lies beyond it.
    ASSERT_TRUE(Physics::Raycast(Vector3{0.0f, 0.0f, 5.0f}, Math::Forward, hit));
    EXPECT_EQ(hit.collider, &back);
    // Run from the far end, the line meets the sphere first, at 10 + 0.5 = 10.5.
    ASSERT_TRUE(Physics::LineTest(Vector3{0.0f, 0.0f, 20.0f}, Vector3{0.0f}, hit));
    EXPECT_EQ(hit.collider, &back);
    EXPECT_NEAR(hit.point.z, 10.5f, 1e-3f);
    EXPECT_FALSE(Physics::LineTest(Vector3{0.0f}, Vector3{0.0f, 0.0f, 4.0f}, hit));
}

TEST_F(PhysicsTest, QueriesCanIgnoreTriggers) {
    auto& area = Make<BoxCollider>("area", Vector3{0.0f, 0.0f, 3.0f});
    area.isTrigger = true;
    auto& wall = Make<BoxCollider>("wall", Vector3{0.0f, 0.0f, 6.0f});
    Step();
    RayHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3{0.0f}, Math::Forward, hit));
    EXPECT_EQ(hit.collider, &area);
    // The trigger option is the last parameter, so reach and layers must be spelled out with their
    // usual values.
    ASSERT_TRUE(Physics::Raycast(Vector3{0.0f}, Math::Forward, hit, Physics::kInfinity,
                                 Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, &wall);
    std::vector<Collider*> found;
    // The probe sits at the centre of the trigger, so only the filter can make the count 0.
    EXPECT_EQ(Physics::SphereOverlap(Vector3{0.0f, 0.0f, 3.0f}, 0.1f, Physics::kAllLayers, found,
                                     QueryTriggerInteraction::Ignore),
              0);
}

// A 1 x 1 quad on the local XY plane facing -z, texture coordinates from its corners.
std::shared_ptr<Rendering::Mesh> TexturedQuad() {
    auto mesh = std::make_shared<Rendering::Mesh>();
    mesh->vertices = {
        {-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}};
    mesh->uv = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    // This winding makes the cross product of each triangle's edges point to -z. The triangles
    // share the diagonal from corner 0 to corner 2, where u equals v.
    mesh->subMeshes = {{0, 2, 1, 0, 3, 2}};
    return mesh;
}

TEST_F(PhysicsTest, RayHitOnAMeshColliderReportsTheTextureCoordinate) {
    auto& quad = Make<MeshCollider>("car body", Vector3{1.0f, 2.0f, 3.0f});
    quad.sharedMesh = TexturedQuad();
    Core::Transform& transform = quad.GetTransform();
    transform.SetEulerAngles(Vector3{10.0f, 30.0f, 0.0f});
    transform.SetLocalScale(Vector3{2.0f, 3.0f, 1.0f});
    Step();  // the mesh, given after the collider joined, is taken up at the step
    const Vector3 facing = transform.Forward();
    // The first sample lies on the shared diagonal, the others fall in one triangle or the other,
    // and (0.01, 0.99) is close to a corner.
    for (const Vector2 uv : {Vector2{0.5f, 0.5f}, Vector2{0.25f, 0.75f}, Vector2{0.9f, 0.1f},
                             Vector2{0.01f, 0.99f}, Vector2{0.6f, 0.3f}}) {
        // Undoes the texture mapping: u = 0.25 is local x = -0.25, which the scale, turn and shift
        // of the transform then carry into the world.
        const Vector3 target = transform.TransformPoint(Vector3{uv.x - 0.5f, uv.y - 0.5f, 0.0f});
        RayHit hit;
        ASSERT_TRUE(Physics::Raycast(target - facing * 2.0f, facing, hit)) << uv.x << "," << uv.y;
        EXPECT_EQ(hit.collider, &quad);
        EXPECT_NEAR(hit.textureCoord.x, uv.x, 1e-4f);
        EXPECT_NEAR(hit.textureCoord.y, uv.y, 1e-4f);
        EXPECT_NEAR(glm::length(hit.point - target), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::dot(hit.normal, facing), -1.0f, 1e-4f);
        // From the back, and from a point lying on the surface itself (a particle's hit point).
        ASSERT_TRUE(Physics::Raycast(target + facing * 2.0f, -facing, hit));
        EXPECT_NEAR(hit.textureCoord.x, uv.x, 1e-4f);
        ASSERT_TRUE(Physics::LineTest(hit.point, hit.point + facing, hit));
        EXPECT_NEAR(hit.textureCoord.x, uv.x, 1e-4f);
        EXPECT_NEAR(hit.textureCoord.y, uv.y, 1e-4f);
        EXPECT_NEAR(hit.distance, 0.0f, 1e-4f);
    }
    RayHit miss;
    // Local x = 0.6 is just past the edge at 0.5. The start is 1 in front of the plane and the
    // reach is 5, so only the edge explains the miss.
    EXPECT_FALSE(
        Physics::Raycast(transform.TransformPoint(Vector3{0.6f, 0.0f, -1.0f}), facing, miss, 5.0f));
}

TEST_F(PhysicsTest, BoundsFollowPoseAndScale) {
    auto& box = Make<BoxCollider>("area", Vector3{1.0f, 0.0f, 2.0f});
    box.size = Vector3{2.0f, 1.0f, 4.0f};
    box.center = Vector3{0.5f, 0.0f, 0.0f};
    box.GetTransform().SetLocalScale(Vector3{2.0f, 1.0f, 1.0f});
    Step();
    const Rendering::Bounds bounds = box.GetBounds();
    // The scale acts on the centre offset as well as on the size: 0.5 * 2 moves the middle to x =
    // 2, and half of 2 * 2 spans 0 to 4.
    EXPECT_NEAR(bounds.Min().x, 1.0f + 1.0f - 2.0f, 1e-5f);
    EXPECT_NEAR(bounds.Max().x, 1.0f + 1.0f + 2.0f, 1e-5f);
    EXPECT_NEAR(bounds.Min().z, 0.0f, 1e-5f);
    EXPECT_NEAR(bounds.Max().z, 4.0f, 1e-5f);
}

}  // namespace
}  // namespace Engine::Physics
