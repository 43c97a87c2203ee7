/*
 * Blasts a small tower of rigid bodies apart and checks what becomes of the shell, the pieces and
 * their velocities, then checks how the object takes on the look of another one. The fixture
 * builds the tower in its constructor, Piece hangs bodies under it, and a test then calls one of
 * the explode methods. The push can be read from the velocities at once, whereas destruction shows
 * after a frame has run, so tests that look for it advance the runtime first.
 */
#include "Hollowpine/Scripts/Gameplay/DestructiveObject.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MeshRenderer.h"

namespace Hollowpine::Scripts::Gameplay {
namespace {

using Engine::Core::Ref;
using Engine::Math::Vector3;
using Engine::Physics::Rigidbody;

class DestructiveObjectTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so the scene is already there. The tower
    // stands at height 1 and the pieces are placed level with it, which keeps the blast distances
    // plain.
    DestructiveObjectTest() {
        Engine::Core::Object& object = scene.CreateObject("Tower");
        object.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
        tower = &object.AttachComponent<DestructiveObject>();
    }
    // The piece is parented first and then given its world position, so the numbers passed in are
    // not offsets from the tower.
    Rigidbody& Piece(const char* name, const Vector3& at, const float mass = 1.0f) {
        Engine::Core::Object& piece = scene.CreateObject(name, &tower->GetTransform());
        piece.GetTransform().SetPosition(at);
        Rigidbody& body = piece.AttachComponent<Rigidbody>();
        body.mass = mass;
        return body;
    }
    // Adding a half rounds to the nearest frame count, so 1.0 s gives 60 frames even if the
    // product falls just short of 60.
    void Frames(const float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            runtime.Frame(1.0f / 60.0f);
    }

    // Declared before scene, which is bound to this runtime's active scene during initialisation.
    Engine::Core::Runtime runtime;
    Engine::Core::Scene& scene = runtime.ActiveScene();
    DestructiveObject* tower = nullptr;
};

TEST_F(DestructiveObjectTest, ExplodePushesEveryPieceWithItsPowerRadiusHalfAndLiftAFifth) {
    const float step = Engine::Core::Time::FixedDeltaTime();
    Rigidbody& near = Piece("Near", {3.0f, 1.0f, 0.0f});
    Rigidbody& heavy = Piece("Heavy", {0.0f, 1.0f, 3.0f}, 50.0f);
    // Six units out, past the radius of 5 that a power of 10 gives.
    Rigidbody& far = Piece("Far", {0.0f, 1.0f, -6.0f});
    Engine::Core::Object& hidden = scene.CreateObject("Hidden", &tower->GetTransform());
    hidden.AttachComponent<Rigidbody>();
    hidden.SetActive(false);
    // These references turn false once their object is gone, so the test can ask about the objects
    // after the frame without using a dangling pointer.
    const Ref<Engine::Core::Object> shell(&tower->GetObject());
    const Ref<Engine::Core::Object> left(&hidden);

    tower->Explode(10.0f);
    // 3 units out of a radius of 5 keeps 40 % of the push, lifted as if from 2 units below.
    const Vector3 push = glm::normalize(Vector3(3.0f, 2.0f, 0.0f)) * (10.0f * 0.4f * step);
    EXPECT_NEAR(glm::distance(near.Velocity(), push), 0.0f, 1e-6f);
    // Heavy also lies 3 units out but along another axis, so its speed has to match while its
    // direction differs.
    EXPECT_NEAR(glm::length(heavy.Velocity()), glm::length(push), 1e-6f);  // mass plays no part
    EXPECT_EQ(far.Velocity(), Vector3(0.0f));                              // beyond the radius
    for (Rigidbody* body : {&near, &heavy, &far})
        EXPECT_EQ(body->GetTransform().Parent(), nullptr);
    EXPECT_EQ(near.GetTransform().Position(), Vector3(3.0f, 1.0f, 0.0f));

    runtime.Frame(1.0f / 60.0f);
    EXPECT_FALSE(shell);
    EXPECT_FALSE(left);  // an inactive piece goes with the shell
    EXPECT_FALSE(near.IsDestroyed());
}

TEST_F(DestructiveObjectTest, DestroyablePiecesGoAfterTheirSecondsAndOthersStay) {
    struct Case {
        bool destroyable;
        bool goneAt1, goneAt2;
    };
    // A life of 1.5 s falls between the two checks, made after 60 and 120 frames: a destroyable
    // piece is still there at the first and gone by the second.
    for (const Case& c : {Case{true, false, true}, Case{false, false, false}}) {
        SCOPED_TRACE(c.destroyable);
        Rigidbody& piece = Piece("Piece", {1.0f, 1.0f, 0.0f});
        piece.useGravity = false;
        const Ref<Rigidbody> watch(&piece);
        tower->SetIsDestroyable(c.destroyable);
        tower->SetDestroySeconds(1.5f);
        tower->ExplodeRandom(4.0f, 8.0f);
        Frames(1.0f);
        EXPECT_EQ(!watch, c.goneAt1);
        Frames(1.0f);
        EXPECT_EQ(!watch, c.goneAt2);
        // The blast used up the old tower, so the next case needs a new one for Piece to parent
        // to.
        tower = &scene.CreateObject("Tower").AttachComponent<DestructiveObject>();
    }
}

TEST_F(DestructiveObjectTest, ARandomPowerStaysWithinItsRange) {
    for (int i = 0; i < 20; ++i)
        Piece("Piece", {0.0f, 1.0f, 1.0f});
    std::vector<Rigidbody*> pieces;
    // Gathered while the pieces are still children, since a blast unparents them and a later
    // search would miss them.
    tower->GetObject().FindComponentsInSubtree(pieces);
    // The centre passed in is 1 unit from the pieces. A force of 6, for example, reaches 3 units,
    // keeps two thirds at that distance and so gives 4; adding 2 back restores the 6.
    tower->ExplodeFromPosition({0.0f, 1.0f, 0.0f}, 4.0f, 8.0f);
    const float step = Engine::Core::Time::FixedDeltaTime();
    float lowest = 1e9f, highest = 0.0f;
    for (const Rigidbody* body : pieces) {
        // At distance 1 a force f keeps 1 - 2 / f of itself: f - 2 in all.
        const float force = glm::length(body->Velocity()) / step + 2.0f;
        lowest = std::min(lowest, force);
        highest = std::max(highest, force);
    }
    EXPECT_GE(lowest, 4.0f - 1e-3f);
    EXPECT_LE(highest, 8.0f + 1e-3f);
    // One draw shared by the whole blast would give a spread of about 0, so this shows that the
    // pieces draw their own power.
    EXPECT_GT(highest - lowest, 1.0f);
}

TEST_F(DestructiveObjectTest, CopyFromTakesThePoseAndGivesEveryRendererItsOwnMaterialCopy) {
    Engine::Core::Object& model = scene.CreateObject("Model");
    model.GetTransform().SetPosition({4.0f, 0.0f, 2.0f});
    model.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    model.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    auto material = std::make_shared<Engine::Rendering::Material>();
    material->color = {0.2f, 0.4f, 0.6f, 1.0f};
    model.AttachComponent<Engine::Rendering::MeshRenderer>().SetSharedMaterial(material);

    // One renderer sits on the tower itself and one on a child, so both levels are covered.
    auto& own = tower->GetObject().AttachComponent<Engine::Rendering::MeshRenderer>();
    auto& child = scene.CreateObject("Piece", &tower->GetTransform())
                      .AttachComponent<Engine::Rendering::MeshRenderer>();
    tower->CopyFrom(model);
    EXPECT_EQ(tower->GetTransform().Position(), Vector3(4.0f, 0.0f, 2.0f));
    EXPECT_EQ(tower->GetTransform().LocalScale(), Vector3(2.0f));
    EXPECT_EQ(tower->GetTransform().LocalRotation(), model.GetTransform().LocalRotation());
    for (Engine::Rendering::MeshRenderer* renderer : {&own, &child}) {
        EXPECT_TRUE(renderer->HasInstance());
        EXPECT_NE(renderer->SharedMaterial().get(), material.get());
        EXPECT_EQ(renderer->SharedMaterial()->color, material->color);
    }
    // Changing one copy must leave the other copy and the model's material as they were; a
    // material shared between them would fail here.
    own.GetMaterial().color = {1.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_EQ(child.SharedMaterial()->color, material->color);
    EXPECT_EQ(material->color, Engine::Math::Vector4(0.2f, 0.4f, 0.6f, 1.0f));
}

}  // namespace
}  // namespace Hollowpine::Scripts::Gameplay
