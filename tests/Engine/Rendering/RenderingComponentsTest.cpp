/*
 * Builds small scenes, mostly from JSON text, and checks what the rendering components make of
 * them. The scene tests go through SceneFiles::LoadText into a Runtime's active scene and then
 * read back component fields or RenderSettings::Current(); the bounds test attaches its components
 * by hand. The asset root, the asset cache and the current render settings outlive a single test.
 * A test that changes them therefore puts them back at its end, or the next one would start from
 * its leftovers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "Engine/Core/Runtime.h"
#include "Engine/Data/Assets.h"
#include "Engine/Data/SceneFiles.h"
#include "Engine/Rendering/BlendShapeRenderer.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/LineRenderer.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/RenderSettings.h"
#include "Engine/Rendering/RenderingAssets.h"
#include "Engine/Rendering/SpriteRenderer.h"

using namespace Engine::Rendering;
using Engine::Data::Assets;
using Engine::Data::SceneFiles;

namespace {

TEST(RenderingComponentsTest, SceneFilesBuildRenderersWithTheirAssets) {
    // The root has to be set before the scene loads, because the sprite is named by a path
    // relative to it.
    Assets::SetRoot(BRIGHTYARD_ASSETS_DIR);
    Assets::Clear();
    RenderingAssets::RegisterLoaders();  // other tests may have put their own in place
    Engine::Core::Runtime runtime;
    std::string error;
    ASSERT_TRUE(SceneFiles::LoadText(R"({"objects": [
        {"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 5, -10]},
         "components": [{"type": "Engine::Rendering::Camera",
                         "fields": {"fieldOfView": 40, "backgroundColor": "#336699"}}]},
        {"name": "Crate", "components": [
            {"type": "Engine::Rendering::MeshSource", "fields": {"mesh": "Box"}},
            {"type": "Engine::Rendering::MeshRenderer", "fields": {"materials": [null]}}]},
        {"name": "Icon", "components": [
            {"type": "Engine::Rendering::SpriteRenderer",
             "fields": {"sprite": "textures/battery.png", "billboard": true, "color": [1, 0.5, 0, 1]}}]},
        {"name": "Rope", "components": [
            {"type": "Engine::Rendering::LineRenderer",
             "fields": {"positions": [[0, 0, 0], [0, -1, 0], [0, -2, 0]], "startWidth": 0.2, "endWidth": 0.1}}]}
    ]})",
                                     "test scene", runtime.ActiveScene(), &error))
        << error;
    auto& scene = runtime.ActiveScene();
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
    // The last pair of "#336699" is blue: 0x99 is 153, and 153 / 255 gives 0.6.
    EXPECT_NEAR(camera->backgroundColor.b, 0x99 / 255.0f, 1e-6f);
    const auto* filter = scene.Find("Crate")->FindComponent<MeshSource>();
    ASSERT_TRUE(filter->mesh);
    // A box has 8 corners, but 24 vertices allow four for each of its 6 faces, so that
    // neighbouring faces need not share normals.
    EXPECT_EQ(filter->mesh->vertices.size(), 24u);
    // The null in the materials list still counts as a slot, so the count is 1 and not 0.
    EXPECT_EQ(scene.Find("Crate")->FindComponent<MeshRenderer>()->MaterialCount(), 1u);
    const auto* icon = scene.Find("Icon")->FindComponent<SpriteRenderer>();
    ASSERT_TRUE(icon->sprite);
    EXPECT_EQ(icon->sprite->texture->Width(), 128);
    EXPECT_TRUE(icon->billboard);
    const auto* rope = scene.Find("Rope")->FindComponent<LineRenderer>();
    EXPECT_EQ(rope->PositionCount(), 3);
    EXPECT_EQ(rope->GetPosition(2), Engine::Math::Vector3(0, -2, 0));
    EXPECT_FLOAT_EQ(rope->endWidth, 0.1f);

    // An unknown mesh name must fail the load, and the message must carry that name so that the
    // author of a scene can find it. This load goes into the scene already filled above and reuses
    // the same error string.
    EXPECT_FALSE(SceneFiles::LoadText(
        R"({"objects": [{"name": "Bad", "components": [
            {"type": "Engine::Rendering::MeshSource", "fields": {"mesh": "Teapot"}}]}]})",
        "bad scene", scene, &error));
    EXPECT_NE(error.find("Teapot"), std::string::npos);
    Assets::Clear();
    Assets::SetRoot({});
}

}  // namespace

namespace Engine::Rendering {
namespace {

// No frame is run here: loading the scene alone must carry the component's fields into the current
// settings.
TEST(SceneLightingTest, AScenesLightingReachesTheRenderSettingsWhenCreated) {
    Core::Runtime runtime;
    std::string error;
    ASSERT_TRUE(Data::SceneFiles::LoadText(R"({"objects": [{"name": "Look", "components": [
        {"type": "Engine::Rendering::SceneLighting",
         "fields": {"ambientLight": "#336699", "fog": true, "fogColor": "#FFEEDD",
                    "fogStartDistance": 12, "fogEndDistance": 40}}]}]})",
                                           "look.json", runtime.ActiveScene(), &error))
        << error;
    const RenderSettings& settings = RenderSettings::Current();
    EXPECT_TRUE(settings.fog);
    EXPECT_NEAR(settings.ambientLight.b, 0x99 / 255.0f, 1e-4f);
    EXPECT_NEAR(settings.fogColor.r, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(settings.fogStartDistance, 12.0f);
    EXPECT_FLOAT_EQ(settings.fogEndDistance, 40.0f);
    // Without this reset the fog switched on above would stay on for later tests in the same
    // process.
    RenderSettings::Current() = RenderSettings{};
}

// Decoration sets shown by turns each bring their look: the one shown last holds.
TEST(SceneLightingTest, AnEnvironmentShownLaterBringsItsOwnLighting) {
    Core::Runtime runtime;
    std::string error;
    // Winter stands last in the file but is inactive, so it must not touch the settings at load:
    // the fog end stays at Garden's 45 rather than Winter's 35.
    ASSERT_TRUE(Data::SceneFiles::LoadText(R"({"objects": [
        {"name": "Garden", "components": [{"type": "Engine::Rendering::SceneLighting",
         "fields": {"ambientLight": "#102030", "fogStartDistance": 20, "fogEndDistance": 45}}]},
        {"name": "Winter", "active": false, "components": [
         {"type": "Engine::Rendering::SceneLighting",
         "fields": {"ambientLight": "#A0B0C0", "fogStartDistance": 15, "fogEndDistance": 35}}]}]})",
                                           "looks.json", runtime.ActiveScene(), &error))
        << error;
    // Held by reference, so the checks further down read the settings as they are after each
    // switch.
    const RenderSettings& settings = RenderSettings::Current();
    EXPECT_FLOAT_EQ(settings.fogEndDistance, 45.0f);
    auto named = [&](const char* name) -> Core::Object& {
        for (const auto& object : runtime.ActiveScene().Objects())
            if (object->Name() == name) return *object;
        // The lambda returns a reference and has no null to hand back; a missing name ends the
        // test with an exception, which GoogleTest reports as a failure.
        throw std::runtime_error(name);
    };
    Core::Object& garden = named("Garden");
    Core::Object& winter = named("Winter");
    // The old look is hidden before the new one is shown, so only one is active at the end of a
    // swap and its values are the ones expected.
    garden.SetActive(false);
    winter.SetActive(true);
    EXPECT_NEAR(settings.ambientLight.r, 0xA0 / 255.0f, 1e-4f);
    EXPECT_FLOAT_EQ(settings.fogStartDistance, 15.0f);
    // Swapping back matters because Garden already applied its values once at load. It must apply
    // them again on each activation, or Winter's fog end of 35 would remain.
    winter.SetActive(false);
    garden.SetActive(true);
    EXPECT_NEAR(settings.ambientLight.r, 0x10 / 255.0f, 1e-4f);
    EXPECT_FLOAT_EQ(settings.fogEndDistance, 45.0f);
    RenderSettings::Current() = RenderSettings{};
}

}  // namespace
}  // namespace Engine::Rendering

TEST(MeshRendererTest, WorldBoundsHoldTheDrawnMeshWhereverTheObjectTurnsAndScales) {
    Engine::Core::Runtime runtime;
    Engine::Core::Object& object = runtime.ActiveScene().CreateObject("Box");
    auto& renderer = object.AttachComponent<Engine::Rendering::MeshRenderer>();
    // The renderer is attached before there is a mesh, and must answer with an empty box instead
    // of failing. The later calls must pick up the source attached after it.
    const Engine::Rendering::Bounds none = renderer.WorldBounds();
    EXPECT_EQ(none.extents, Engine::Math::Vector3(0.0f));  // no filter yet

    object.AttachComponent<Engine::Rendering::MeshSource>().mesh =
        std::make_shared<const Engine::Rendering::Mesh>(Engine::Rendering::Mesh::Box());
    object.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    object.GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});
    object.GetTransform().SetEulerAngles({0.0f, 0.0f, 90.0f});  // the long side stands up
    // Scaling comes before turning: the unit box becomes 2 x 1 x 1, and 90 degrees about Z then
    // swaps its sides to 1 x 2 x 1. In the other order X would still measure 2.
    const Engine::Rendering::Bounds bounds = renderer.WorldBounds();
    EXPECT_NEAR(bounds.center.x, 1.0f, 1e-5f);
    EXPECT_NEAR(bounds.center.y, 2.0f, 1e-5f);
    EXPECT_NEAR(bounds.Size().x, 1.0f, 1e-5f);
    EXPECT_NEAR(bounds.Size().y, 2.0f, 1e-5f);
    EXPECT_NEAR(bounds.Size().z, 1.0f, 1e-5f);

    // This replaces the earlier turn. Seen from above, the 2 x 1 footprint at 45 degrees spans 2
    // cos 45 + 1 sin 45 = 3 x 0.7071, about 2.12, which is 1.5 times the root of 2.
    object.GetTransform().SetEulerAngles({0.0f, 45.0f, 0.0f});  // a diagonal takes more room
    EXPECT_NEAR(renderer.WorldBounds().Size().x, 1.5f * std::sqrt(2.0f), 1e-5f);
}
