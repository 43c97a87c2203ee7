/*
 * Checks how a MeshRenderer moves between a material it shares and a copy of its own: GetMaterial
 * makes the copy on first use, while SharedMaterial only reads the slot. The renderers belong to
 * objects in a Runtime's active scene, so the Runtime is created first and lives to the end of
 * each test.
 */
#include "Engine/Rendering/Renderer.h"

#include <gtest/gtest.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Rendering/MeshRenderer.h"

using namespace Engine::Rendering;
using Engine::Math::Color;

namespace {

TEST(RendererTest, GetMaterialCopiesOnceSoOtherRenderersKeepTheSharedColour) {
    Engine::Core::Runtime runtime;
    auto& scene = runtime.ActiveScene();
    auto shared = std::make_shared<Material>();
    shared->color = {0, 0, 1, 1};
    auto& a = scene.CreateObject("A").AttachComponent<MeshRenderer>();
    auto& b = scene.CreateObject("B").AttachComponent<MeshRenderer>();
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);

    Material& own = a.GetMaterial();
    own.color = {1, 0, 0, 1};
    EXPECT_EQ(&a.GetMaterial(), &own);  // the copy is made once
    EXPECT_TRUE(a.HasInstance());
    EXPECT_NE(own.Id(), shared->Id());
    EXPECT_EQ(shared->color, Color(0, 0, 1, 1));
    EXPECT_EQ(b.SharedMaterial()->color, Color(0, 0, 1, 1));
    // SharedMaterial returns whatever the slot holds, which for this renderer is now its own copy.
    EXPECT_EQ(a.SharedMaterial().get(), &own);

    // Reading the shared one does not copy; assigning a shared one ends the copy.
    EXPECT_EQ(b.SharedMaterial(), shared);
    EXPECT_FALSE(b.HasInstance());
    // own refers to the copy, so it isn't used once the slot is reassigned.
    a.SetSharedMaterial(shared);
    EXPECT_FALSE(a.HasInstance());
    EXPECT_EQ(a.SharedMaterial()->color, Color(0, 0, 1, 1));
}

TEST(RendererTest, EmptySlotsGiveADefaultMaterialAndSlotsFollowSubMeshes) {
    Engine::Core::Runtime runtime;
    auto& renderer = runtime.ActiveScene().CreateObject("A").AttachComponent<MeshRenderer>();
    EXPECT_EQ(renderer.SharedMaterial(), nullptr);
    // Asking for slot 1 grows the list to two and fills only that slot; slot 0 stays null.
    EXPECT_EQ(renderer.GetMaterial(1).color, Color(1, 1, 1, 1));
    EXPECT_EQ(renderer.MaterialCount(), 2u);
    EXPECT_EQ(renderer.SharedMaterial(0), nullptr);
    renderer.SetSharedMaterials({std::make_shared<Material>()});
    EXPECT_EQ(renderer.MaterialCount(), 1u);
}

}  // namespace
