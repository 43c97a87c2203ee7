// Physics components placed from scene text: every declared field reaches the live component,
// and the loaded pieces work together in the physics world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Data/Assets.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/RayHit.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Physics/SphereCollider.h"

#include "../Data/SceneTextFixture.h"

namespace Engine::Physics {
namespace {

using Core::Object;
using Math::Vector3;

// Keeps the address of the other collider for every stay, in order of arrival, so a test can
// compare identity and not just a count.
struct StayLog : Core::Component {
    std::vector<const Collider*> stays;
    int enters = 0;
    void OnTriggerBegin(Collider& /*other*/) override { ++enters; }
    void OnTriggerInside(Collider& other) override { stays.push_back(&other); }
};

// The placement matters as much as the fields. The player's box reaches x = 0.5 and the area's
// sphere starts at 0.9 - 0.75 = 0.15, so they overlap. Pole and Sign stand clear of them and of
// each other, which lets a ray pick out one collider.
constexpr const char* kYard = R"({"objects": [
  {"name": "Player", "tag": "Player", "components": [
    {"type": "Engine::Physics::BoxCollider",
     "fields": {"isTrigger": true, "center": [0, 0.5, 0], "size": [1, 2, 1]}},
    {"type": "Engine::Physics::Rigidbody",
     "fields": {"isKinematic": true, "useGravity": false, "mass": 2.5, "drag": 0.5,
                "freezeRotation": true}}]},
  {"name": "Area", "transform": {"position": [0.9, 0, 0]}, "components": [
    {"type": "Engine::Physics::SphereCollider",
     "fields": {"isTrigger": true, "center": [0, 0.25, 0], "radius": 0.75}}]},
  {"name": "Pole", "transform": {"position": [10, 0, 0]}, "components": [
    {"type": "Engine::Physics::CapsuleCollider",
     "fields": {"center": [0, 1, 0], "radius": 0.25, "height": 3, "direction": 2}}]},
  {"name": "Sign", "transform": {"position": [0, 0, 5]}, "components": [
    {"type": "Engine::Physics::MeshCollider", "fields": {"sharedMesh": "meshes/Sign"}}]}
]})";

// Adds a physics world and a mesh loader to the scene text fixture, so that a scene opened by name
// comes up with colliders that can be queried.
class PhysicsRegistrationTest : public Data::SceneTextFixture {
protected:
    void SetUp() override {
        // Assets is reached through static calls, so its state is shared between tests. It is
        // cleared here and again in TearDown to keep this loader from affecting others.
        Data::Assets::Clear();
        // A 1 x 1 quad facing -z with texture coordinates from its corners.
        Data::Assets::RegisterLoader<Rendering::Mesh>(
            [](const std::string& path,
               std::string& error) -> std::shared_ptr<const Rendering::Mesh> {
                // An unknown path gives null together with a message in error. The test for bad
                // fields expects that text to show up in the failure of the scene load.
                if (path != "meshes/Sign") {
                    error = path + ": no such mesh";
                    return nullptr;
                }
                auto mesh = std::make_shared<Rendering::Mesh>();
                mesh->vertices = {{-0.5f, -0.5f, 0.0f},
                                  {0.5f, -0.5f, 0.0f},
                                  {0.5f, 0.5f, 0.0f},
                                  {-0.5f, 0.5f, 0.0f}};
                mesh->uv = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
                // Wound so that the edge cross products point to -z, towards a viewer looking
                // along +z.
                mesh->subMeshes = {{0, 2, 1, 0, 3, 2}};
                return mesh;
            });
        // The key is the name that OpenSceneNow is given.
        texts["Yard"] = kYard;
    }
    void TearDown() override { Data::Assets::Clear(); }

    // Created with the fixture, before SetUp and before a test opens a scene, so the loaded
    // colliders find a world to join.
    PhysicsWorld& world = runtime.AddService(std::make_unique<PhysicsWorld>());
};

TEST_F(PhysicsRegistrationTest, LoadedCollidersAndBodyCarryTheirFields) {
    ASSERT_TRUE(runtime.OpenSceneNow("Yard"));
    Object& player = Find("Player");
    EXPECT_EQ(player.Tag(), "Player");
    const auto* box = player.FindComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    // Exact comparison is fine for the numbers in this scene: 0.5, 0.25, 0.75 and 2.5 have exact
    // binary forms, so reading them from text loses nothing.
    EXPECT_EQ(box->center, Vector3(0.0f, 0.5f, 0.0f));
    EXPECT_EQ(box->size, Vector3(1.0f, 2.0f, 1.0f));
    const auto* body = player.FindComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(body->useGravity);
    EXPECT_TRUE(body->freezeRotation);
    EXPECT_EQ(body->mass, 2.5f);
    EXPECT_EQ(body->drag, 0.5f);

    const auto* sphere = Find("Area").FindComponent<SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(sphere->isTrigger);
    EXPECT_EQ(sphere->center, Vector3(0.0f, 0.25f, 0.0f));
    EXPECT_EQ(sphere->radius, 0.75f);

    const auto* capsule = Find("Pole").FindComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    // The text gives Pole no isTrigger, so this checks that a field left out keeps its default.
    EXPECT_FALSE(capsule->isTrigger);
    EXPECT_EQ(capsule->center, Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(capsule->radius, 0.25f);
    EXPECT_EQ(capsule->height, 3.0f);
    EXPECT_EQ(capsule->direction, 2);

    const auto* sign = Find("Sign").FindComponent<MeshCollider>();
    ASSERT_NE(sign, nullptr);
    ASSERT_NE(sign->sharedMesh, nullptr);
    // Finding the path from the pointer shows that the collider holds the very mesh the asset
    // store loaded, not a copy of it.
    EXPECT_EQ(Data::Assets::PathOf(sign->sharedMesh.get()), "meshes/Sign");
}

TEST_F(PhysicsRegistrationTest, LoadedPiecesWorkTogetherInThePhysicsWorld) {
    ASSERT_TRUE(runtime.OpenSceneNow("Yard"));
    // Attached after loading but before the first frame, so it is in place when the first step
    // reports the entry.
    auto& area = Find("Area").AttachComponent<StayLog>();
    for (int i = 0; i < 3; ++i)
        runtime.Frame(1.0f / 60.0f);
    // The kinematic player's trigger box and the area's trigger sphere overlap.
    EXPECT_EQ(area.enters, 1);
    // Stops the test here if nothing arrived, because front() on an empty vector is undefined.
    ASSERT_FALSE(area.stays.empty());
    EXPECT_EQ(area.stays.front(), Find("Player").FindComponent<BoxCollider>());

    // The capsule lies along z (direction 2) and is 3 long, caps included.
    RayHit hit;
    // The straight part of the capsule reaches 1.5 - 0.25 = 1.25 along z, so at z = 1.2 the ray
    // still meets its full radius. The top is there at y = 1 + 0.25 = 1.25.
    ASSERT_TRUE(Physics::Raycast(Vector3{10.0f, 5.0f, 1.2f}, Vector3{0.0f, -1.0f, 0.0f}, hit));
    EXPECT_EQ(hit.collider, Find("Pole").FindComponent<CapsuleCollider>());
    EXPECT_NEAR(hit.point.y, 1.25f, 1e-3f);
    // The caps end at z = 1.5, so z = 1.6 passes by. With the capsule along another axis the ray
    // at z = 1.2 would have missed as well.
    EXPECT_FALSE(Physics::Raycast(Vector3{10.0f, 5.0f, 1.6f}, Vector3{0.0f, -1.0f, 0.0f}, hit));

    // The mesh read by name is the one the ray strikes, with its texture coordinates.
    ASSERT_TRUE(Physics::Raycast(Vector3{0.25f, 0.25f, 0.0f}, Vector3{0.0f, 0.0f, 1.0f}, hit));
    EXPECT_EQ(hit.collider, Find("Sign").FindComponent<MeshCollider>());
    // The quad is centred on x = 0 and y = 0 with edges of 1, so a hit at 0.25 is 0.25 + 0.5 =
    // 0.75 in both texture coordinates.
    EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-4f);
}

TEST_F(PhysicsRegistrationTest, BadFieldsFailNamingTheObjectAndField) {
    // A scene that must not load, with the pieces of text its error has to contain: the object,
    // the field and the reason.
    struct Case {
        const char* scene;
        std::vector<const char*> expected;
    };
    // One case for each way a field can go wrong here: a misspelt name, a value of the wrong type,
    // an asset its loader refuses, and a number outside the allowed range. The third relies on the
    // mesh loader from SetUp for its message.
    const std::vector<Case> cases = {
        {R"({"objects": [{"name": "Player", "components": [
              {"type": "Engine::Physics::BoxCollider", "fields": {"sise": [1, 1, 1]}}]}]})",
         {"object \"Player\"", "field \"sise\"", "unknown field"}},
        {R"({"objects": [{"name": "Crate", "components": [
              {"type": "Engine::Physics::Rigidbody", "fields": {"mass": "heavy"}}]}]})",
         {"object \"Crate\"", "field \"mass\"", "wrong type"}},
        {R"({"objects": [{"name": "Sign", "components": [
              {"type": "Engine::Physics::MeshCollider", "fields": {"sharedMesh": "meshes/Nope"}}]}]})",
         {"object \"Sign\"", "field \"sharedMesh\"", "meshes/Nope: no such mesh"}},
        {R"({"objects": [{"name": "Ball", "components": [
              {"type": "Engine::Physics::SphereCollider", "fields": {"radius": -1}}]}]})",
         {"object \"Ball\"", "field \"radius\"", "out of range"}},
    };
    for (const Case& c : cases)
        Data::ExpectLoadFails(c.scene, c.expected);
}

}  // namespace
}  // namespace Engine::Physics
