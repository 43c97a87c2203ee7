// Renders a small scene in a real window (Xvfb and Mesa's software renderer under ctest),
// takes the screenshot through the game's windowed runner and checks its pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "Engine/Core/Runtime.h"
#include "Engine/Data/Assets.h"
#include "Engine/Input/Input.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Particles/ParticleWorld.h"
#include "Engine/Rendering/BillboardSource.h"
#include "Engine/Rendering/BlendShapeRenderer.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Light.h"
#include "Engine/Rendering/LineRenderer.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/Primitives.h"
#include "Engine/Rendering/RenderService.h"
#include "Engine/Rendering/RenderSettings.h"
#include "Engine/Rendering/ShadowSettings.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/UI/ArcDisc.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectLayout.h"
#include "Engine/UI/Text.h"
#include "app/WindowedRunner.h"

using namespace Engine::Rendering;
using Engine::Math::Color;
using Engine::Math::Rgba8;
using Engine::Math::Vector2;
using Engine::Math::Vector3;

namespace {

// Two particles: a cyan one and, rotated 45 degrees, a white one.
struct TwoSparks : Engine::Core::Component, BillboardSource {
    void CollectBillboards(std::vector<Billboard>& out) const override {
        out.push_back({{-1.5f, -1.0f, 0.0f}, 0.8f, {0.0f, 1.0f, 1.0f, 1.0f}, 0.0f});
        out.push_back({{1.5f, -1.0f, 0.0f}, 0.8f, {1.0f, 1.0f, 1.0f, 1.0f}, 45.0f});
    }
};

// Writes one pixel of a texture in the second frame of a run, with or without Apply. (A run
// always has two: the first frame counts as one display frame.)
struct PixelWriter : Engine::Core::Component {
    std::shared_ptr<Texture> texture;
    Rgba8 colour;
    bool apply = false;
    int frames = 0;
    void OnFrame() override {
        if (++frames != 2) return;  // after the first frame drew (and uploaded) it
        texture->SetPixel32(0, 0, colour);
        if (apply) texture->Apply();
    }
};

// In the temp folder, not wherever the test happens to be run from.
std::string ScreenshotFile() {
    return (std::filesystem::temp_directory_path() / "brightyard-rendering-windowed-test.png")
        .string();
}
constexpr int kTolerance = 16;

class RenderingWindowedTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(window.Open("Rendering test", 540, 960, false, error)) << error;
        Engine::Input::Input::Reset();
        Engine::Input::Input::SetScreenSize(540, 960);
    }

    // A camera 10 before the origin, looking along +z.
    void AddCamera(const Color& background) {
        auto& object = runtime.ActiveScene().CreateObject("Camera");
        object.GetTransform().SetPosition({0, 0, -10});
        camera = &object.AttachComponent<Camera>();
        camera->backgroundColor = background;
    }
    // The shadow tests' stage: a camera 12 above the origin looking straight down (+Z up the
    // screen, z within about +-6.9 on the floor), ambient 0.2 and no fog, a sun of 0.8
    // `sunPitch` degrees up shining towards +Z, and a grey 20 x 20 floor.
    void AddShadowStage(const float sunPitch) {
        auto& scene = runtime.ActiveScene();
        auto& cameraObject = scene.CreateObject("Camera");
        cameraObject.GetTransform().SetPosition({0, 12, 0});
        cameraObject.GetTransform().SetEulerAngles({90, 0, 0});
        camera = &cameraObject.AttachComponent<Camera>();
        RenderSettings& settings = RenderSettings::Current();
        settings.ambientLight = {0.2f, 0.2f, 0.2f, 1.0f};
        settings.fog = false;
        auto& sun = scene.CreateObject("Sun");
        sun.GetTransform().SetEulerAngles({sunPitch, 0, 0});
        sun.AttachComponent<Light>().intensity = 0.8f;
        grey = std::make_shared<Material>();
        grey->color = {0.8f, 0.8f, 0.8f, 1.0f};
        auto& floor = scene.CreateObject("Floor");
        floor.GetTransform().SetLocalScale({2, 1, 2});
        floor.AttachComponent<MeshSource>().mesh = Primitives::Shared("Plane");
        floor.AttachComponent<MeshRenderer>().SetSharedMaterial(grey);
    }
    // On the stage with the sun 30 degrees up, a post 4 high at z = -8 (out of view) throws its
    // shadow into view up to z = -1.1, by the settings' strength.
    void ExpectTallPostsShadowInView(const float strength) const {
        const float sunOnFloor = 0.8f * 0.5f;
        const Color lit = grey->color * (0.2f + sunOnFloor);
        const Color shaded = grey->color * (0.2f + sunOnFloor * (1.0f - strength));
        ExpectColour(PixelAt({0, 0, -5.5f}), shaded, "floor in view in the post's shadow");
        ExpectColour(PixelAt({0, 0, -2.5f}), shaded, "the shadow's far part");
        ExpectColour(PixelAt({2, 0, -4}), lit, "floor beside the shadow");
        ExpectColour(PixelAt({0, 0, 1}), lit, "floor past the shadow's end");
    }
    // A primitive placed and scaled, in `material`.
    Engine::Core::Object& AddShape(const char* mesh, const Vector3& at, const Vector3& scale,
                                   const std::shared_ptr<Material>& material) {
        auto& object = runtime.ActiveScene().CreateObject(mesh);
        object.GetTransform().SetPosition(at);
        object.GetTransform().SetLocalScale(scale);
        object.AttachComponent<MeshSource>().mesh = Primitives::Shared(mesh);
        object.AttachComponent<MeshRenderer>().SetSharedMaterial(material);
        return object;
    }
    Rgba8 Pixel(const int x, const int y) const { return shot->GetPixel32(x, y); }
    Rgba8 PixelAt(const Vector3& world) const {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        return Pixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    static void ExpectColour(const Rgba8 actual, const Color& expected, const char* what) {
        const Rgba8 e = Engine::Math::ToRgba8(expected);
        EXPECT_NEAR(actual.r, e.r, kTolerance) << what;
        EXPECT_NEAR(actual.g, e.g, kTolerance) << what;
        EXPECT_NEAR(actual.b, e.b, kTolerance) << what;
    }

    // Runs a few frames through the windowed runner and loads its screenshot.
    void Shoot(const double seconds = 0.05) {
        Brightyard::App::WindowedSettings settings;
        settings.seconds = seconds;
        settings.screenshotFile = ScreenshotFile();
        ASSERT_EQ(Brightyard::App::RunWindowedLoop(window, runtime, settings), 0);
        std::string error;
        shot = Texture::Load(settings.screenshotFile, error);
        ASSERT_TRUE(shot) << error;
    }

    Window window;
    Engine::Core::Runtime runtime;
    Camera* camera = nullptr;
    std::shared_ptr<Material> grey;  // the shadow stage's
    std::shared_ptr<Texture> shot;
};

TEST_F(RenderingWindowedTest, LitBoxTexturedQuadTextAndArcDiscLandWhereExpected) {
    auto& scene = runtime.ActiveScene();
    const Color background{0.1f, 0.1f, 0.12f, 1.0f};
    AddCamera(background);
    RenderSettings::Current().ambientLight = {0.2f, 0.2f, 0.2f, 1.0f};
    RenderSettings::Current().fog = false;

    // The light shines along +Z, straight onto the faces that look at the camera, and at a
    // grazing 90 degrees onto the box's top.
    auto& light = scene.CreateObject("Light").AttachComponent<Light>();
    light.intensity = 0.7f;

    auto& box = scene.CreateObject("Box");
    box.GetTransform().SetPosition({-1.5f, 2.0f, 0.0f});
    box.GetTransform().SetLocalScale(Vector3{1.5f});
    box.AttachComponent<MeshSource>().mesh = Primitives::Shared("Box");
    auto red = std::make_shared<Material>();
    red->color = {0.8f, 0.1f, 0.1f, 1.0f};
    box.AttachComponent<MeshRenderer>().SetSharedMaterial(red);

    // Four texels, row 0 at the bottom: blue, green / yellow, magenta.
    auto texture = std::make_shared<Texture>(2, 2);
    texture->filterMode = FilterMode::Point;
    texture->SetPixel32(0, 0, {0, 0, 255, 255});
    texture->SetPixel32(1, 0, {0, 255, 0, 255});
    texture->SetPixel32(0, 1, {255, 255, 0, 255});
    texture->SetPixel32(1, 1, {255, 0, 255, 255});
    texture->Apply();
    auto& quad = scene.CreateObject("Quad");
    quad.GetTransform().SetPosition({1.5f, 2.0f, 0.0f});
    quad.GetTransform().SetLocalScale(Vector3{2.0f});
    quad.AttachComponent<MeshSource>().mesh = Primitives::Shared("Quad");
    auto textured = std::make_shared<Material>();
    textured->shading = Shading::Unlit;
    textured->mainTexture = texture;
    quad.AttachComponent<MeshRenderer>().SetSharedMaterial(textured);

    scene.CreateObject("Sparks").AttachComponent<TwoSparks>();

    // A screen canvas at half the 1080 x 1920 reference: one canvas unit is half a pixel.
    auto& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AttachComponent<Engine::UI::Canvas>();
    auto& label = scene.CreateObject("Label", &canvasObject.GetTransform());
    auto& labelRect = label.AttachComponent<Engine::UI::RectLayout>();
    labelRect.sizeDelta = {1000, 160};
    labelRect.SetAnchoredPosition({0, -800});  // centred at pixel (270, 80)
    auto& text = label.AttachComponent<Engine::UI::Text>();
    text.SetText("HELLO");
    text.fontSize = 100;
    text.bold = true;
    auto& ring = scene.CreateObject("Ring", &canvasObject.GetTransform());
    ring.AttachComponent<Engine::UI::RectLayout>().SetAnchoredPosition({0, -500});  // (270, 230)
    auto& arc = ring.AttachComponent<Engine::UI::ArcDisc>();
    arc.radius = 150;
    arc.thickness = 40;
    arc.startAngle = glm::radians(90.0f);
    arc.endAngle = glm::radians(270.0f);  // the left half, counter-clockwise from the top
    arc.color = {1.0f, 0.8f, 0.0f, 1.0f};

    ASSERT_NO_FATAL_FAILURE(Shoot(0.1));
    ASSERT_EQ(shot->Width(), 540);
    ASSERT_EQ(shot->Height(), 960);

    ExpectColour(Pixel(5, 5), background, "background corner");
    // The lit face: albedo x (ambient + light).
    ExpectColour(PixelAt({-1.5f, 2.0f, -0.75f}), red->color * 0.9f, "box front, lit");
    // The quad's texels, as seen: +X to the right, texture row 0 at the bottom.
    ExpectColour(PixelAt({1.0f, 1.5f, 0.0f}), {0, 0, 1, 1}, "quad bottom left");
    ExpectColour(PixelAt({2.0f, 1.5f, 0.0f}), {0, 1, 0, 1}, "quad bottom right");
    ExpectColour(PixelAt({1.0f, 2.5f, 0.0f}), {1, 1, 0, 1}, "quad top left");
    ExpectColour(PixelAt({2.0f, 2.5f, 0.0f}), {1, 0, 1, 1}, "quad top right");
    // Billboards face the camera; the rotated one is a diamond, so its corner area is empty.
    ExpectColour(PixelAt({-1.5f, -1.0f, 0.0f}), {0, 1, 1, 1}, "cyan spark");
    ExpectColour(PixelAt({-1.5f + 0.35f, -1.0f + 0.35f, 0.0f}), {0, 1, 1, 1}, "cyan spark corner");
    ExpectColour(PixelAt({1.5f, -1.0f, 0.0f}), {1, 1, 1, 1}, "white spark");
    ExpectColour(PixelAt({1.5f + 0.35f, -1.0f + 0.35f, 0.0f}), background, "white spark, turned");
    ExpectColour(PixelAt({1.5f + 0.5f, -1.0f, 0.0f}), {1, 1, 1, 1}, "white spark tip");
    // The arc covers the left of its centre, not the right.
    ExpectColour(Pixel(270 - 75, 230), arc.color, "arc left");
    ExpectColour(Pixel(270 + 75, 230), background, "right of the arc");
    ExpectColour(Pixel(265, 230 + 75), arc.color, "arc top, just left of its start");
    ExpectColour(Pixel(275, 230 + 75), background, "just right of the start");
    ExpectColour(Pixel(270, 230), background, "arc centre");

    // The label: bright pixels inside its rectangle, spread over its width, none above it.
    int bright = 0, left = 540, right = 0;
    for (int y = 40; y < 120; ++y) {
        for (int x = 20; x < 520; ++x) {
            if (Pixel(x, y).r > 200 && Pixel(x, y).g > 200 && Pixel(x, y).b > 200) {
                ++bright;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    EXPECT_GT(bright, 400);
    EXPECT_NEAR((left + right) / 2, 270, 12);  // centred
    EXPECT_GT(right - left, 120);
    for (int x = 0; x < 540; x += 3)
        ExpectColour(Pixel(x, 140), background, "above the label");

    const RenderStats& stats = runtime.GetService<RenderService>()->LastFrameStats();
    // The two meshes into the shadow map and on the screen, the sparks, text and arc.
    EXPECT_EQ(stats.drawCalls, 2 + 2 + 1 + 2);
    EXPECT_EQ(stats.programBinds, 4);  // shadow, lit, unlit, flat
}

TEST_F(RenderingWindowedTest, SpritesLinesBlendShapesWorldCanvasFogAndExplicitUploads) {
    auto& scene = runtime.ActiveScene();
    const Color background{0.1f, 0.1f, 0.12f, 1.0f};
    AddCamera(background);
    RenderSettings& settings = RenderSettings::Current();
    settings.fog = true;
    settings.fogColor = {0.5f, 0.7f, 0.9f, 1.0f};
    settings.fogStartDistance = 12.0f;
    settings.fogEndDistance = 20.0f;
    auto unlit = [](const Color& color) {
        auto material = std::make_shared<Material>();
        material->shading = Shading::Unlit;
        material->color = color;
        return material;
    };

    // Two quads turned to face away from the camera: only the double-sided one shows.
    for (const bool doubleSided : {false, true}) {
        auto& back = scene.CreateObject(doubleSided ? "TwoSided" : "OneSided");
        back.GetTransform().SetPosition({doubleSided ? 2.0f : -2.0f, 1.5f, 0.0f});
        back.GetTransform().SetEulerAngles({0, 180, 0});
        back.AttachComponent<MeshSource>().mesh = Primitives::Shared("Quad");
        auto material = unlit({0.0f, 0.6f, 0.3f, 1.0f});
        material->doubleSided = doubleSided;
        back.AttachComponent<MeshRenderer>().SetSharedMaterial(material);
    }

    // Far behind the fog's end: all fog.
    auto& far = scene.CreateObject("Far");
    far.GetTransform().SetPosition({0, 8, 30});
    far.GetTransform().SetLocalScale(Vector3{6.0f});
    far.AttachComponent<MeshSource>().mesh = Primitives::Shared("Quad");
    far.AttachComponent<MeshRenderer>().SetSharedMaterial(unlit({1, 1, 1, 1}));

    // A sprite of two texels, red and green, one world unit per texel.
    auto texture = std::make_shared<Texture>(2, 1);
    texture->filterMode = FilterMode::Point;
    texture->SetPixel32(0, 0, {255, 0, 0, 255});
    texture->SetPixel32(1, 0, {0, 255, 0, 255});
    texture->Apply();
    auto& spriteObject = scene.CreateObject("Sprite");
    spriteObject.GetTransform().SetPosition({-1.5f, -2.0f, 0.0f});
    spriteObject.AttachComponent<SpriteRenderer>().sprite = Sprite::Create(texture, 1.0f);

    auto& lineObject = scene.CreateObject("Line");
    auto& line = lineObject.AttachComponent<LineRenderer>();
    const Vector3 points[] = {{-2, -4, 0}, {2, -4, 0}};
    line.SetPositions(points);
    line.startWidth = line.endWidth = 0.3f;
    line.startColor = line.endColor = {1.0f, 0.5f, 0.0f, 1.0f};

    // A stroke on a screen canvas: pixel points, 12 canvas units (6 pixels) wide.
    auto& overlay = scene.CreateObject("Overlay");
    overlay.AttachComponent<Engine::UI::Canvas>();
    auto& stroke =
        scene.CreateObject("Stroke", &overlay.GetTransform()).AttachComponent<LineRenderer>();
    const Vector3 pixels[] = {{100, 850, -1}, {440, 850, -1}};
    stroke.SetPositions(pixels);
    stroke.startWidth = stroke.endWidth = 12.0f;
    stroke.startColor = stroke.endColor = {0.0f, 1.0f, 1.0f, 1.0f};

    // A quad whose top edge rises one unit at full weight.
    auto tank = std::make_shared<Mesh>(Mesh::Quad());
    BlendShape rise{"Fill", std::vector<Vector3>(4, Vector3{0.0f}), {}};
    rise.deltaVertices[1] = rise.deltaVertices[2] = {0, 1, 0};
    tank->blendShapes.push_back(rise);
    auto& tankObject = scene.CreateObject("Tank");
    tankObject.GetTransform().SetPosition({1.8f, -2.5f, 0.0f});
    auto& skinned = tankObject.AttachComponent<BlendShapeRenderer>();
    skinned.sharedMesh = tank;
    skinned.SetSharedMaterial(unlit({1, 1, 0, 1}));

    // A world canvas two units wide with a bar filled half way.
    auto& worldCanvas = scene.CreateObject("WorldCanvas");
    worldCanvas.GetTransform().SetPosition({0, 3.5f, 0});
    worldCanvas.GetTransform().SetLocalScale(Vector3{0.01f});
    worldCanvas.AttachComponent<Engine::UI::Canvas>().renderMode =
        Engine::UI::RenderMode::WorldSpace;
    worldCanvas.AttachComponent<Engine::UI::RectLayout>().sizeDelta = {200, 100};
    auto& bar = scene.CreateObject("Bar", &worldCanvas.GetTransform());
    auto& barRect = bar.AttachComponent<Engine::UI::RectLayout>();
    barRect.anchorMin = {0, 0};
    barRect.anchorMax = {1, 1};
    barRect.sizeDelta = {0, 0};
    auto& image = bar.AttachComponent<Engine::UI::Image>();
    image.type = Engine::UI::ImageType::Filled;
    image.SetFillAmount(0.5f);

    // One still particle, a soft magenta dot.
    runtime.AddService(std::make_unique<Engine::Particles::ParticleWorld>());
    auto& emitter = scene.CreateObject("Emitter");
    emitter.GetTransform().SetPosition({0.0f, -1.5f, 0.0f});
    auto& particles = emitter.AttachComponent<Engine::Particles::ParticleSystem>();
    particles.rateOverTime = 0.0f;
    particles.bursts = {{0.0f, 1, 1, 0.01f}};
    particles.startSpeed = 0.0f;
    particles.startLifetime = 100.0f;
    particles.startSize = 1.0f;
    particles.startColor = {1.0f, 0.0f, 1.0f, 1.0f};
    particles.shape = Engine::Particles::ParticleShape::Sphere;
    particles.shapeRadius = 0.0f;
    particles.simulationSpace = Engine::Particles::ParticleSimulationSpace::World;

    // In the second frame, the sprite's left texel turns blue on the processor side only.
    auto& writer = scene.CreateObject("Writer").AttachComponent<PixelWriter>();
    writer.texture = texture;
    writer.colour = {0, 0, 255, 255};
    const int uploads = texture->ApplyCount();
    Shoot();
    ExpectColour(PixelAt({0, 8, 30}), settings.fogColor, "fogged far quad");
    ExpectColour(PixelAt({-2.0f, -2.0f, 0}), {1, 0, 0, 1}, "sprite left texel, not applied");
    EXPECT_EQ(texture->GetPixel32(0, 0), (Rgba8{0, 0, 255, 255}));
    ExpectColour(PixelAt({-1.0f, -2.0f, 0}), {0, 1, 0, 1}, "sprite right texel");
    ExpectColour(PixelAt({0, -4.0f, 0}), line.startColor, "line");
    ExpectColour(PixelAt({0, -4.4f, 0}), background, "beside the line");
    ExpectColour(Pixel(270, 850), stroke.startColor, "stroke on the screen canvas");
    ExpectColour(Pixel(270, 848), stroke.startColor, "stroke, 2 pixels off its middle");
    ExpectColour(Pixel(270, 856), background, "beside the stroke");
    ExpectColour(PixelAt({1.8f, -2.5f, 0}), {1, 1, 0, 1}, "tank");
    ExpectColour(PixelAt({1.8f, -1.3f, 0}), background, "above the empty tank");
    ExpectColour(PixelAt({-2.0f, 1.5f, 0}), background, "back of a one-sided quad");
    ExpectColour(PixelAt({2.0f, 1.5f, 0}), {0.0f, 0.6f, 0.3f, 1.0f}, "back of a double-sided quad");
    ExpectColour(PixelAt({-0.5f, 3.5f, 0}), {1, 1, 1, 1}, "filled half of the bar");
    ExpectColour(PixelAt({0.5f, 3.5f, 0}), background, "empty half of the bar");
    EXPECT_EQ(texture->ApplyCount(), uploads);
    ASSERT_EQ(particles.ParticleCount(), 1u);
    ExpectColour(PixelAt({0.0f, -1.5f, 0.0f}), {1, 0, 1, 1}, "particle centre");
    ExpectColour(PixelAt({0.45f, -1.05f, 0.0f}), background, "particle dot's clear corner");

    // A fresh run (the renderer starts afresh and uploads what it finds), then a write with
    // Apply in the second frame; and the tank filled by its blend shape.
    writer.frames = 0;
    writer.colour = {255, 0, 255, 255};
    writer.apply = true;
    skinned.SetBlendShapeWeight(0, 100.0f);
    Shoot();
    ExpectColour(PixelAt({-2.0f, -2.0f, 0}), {1, 0, 1, 1}, "sprite after Apply");
    EXPECT_EQ(texture->ApplyCount(), uploads + 1);
    ExpectColour(PixelAt({1.8f, -1.3f, 0}), {1, 1, 0, 1}, "filled tank");
    settings.fog = false;
}

// Boxes in five materials and one box's own copy: one instanced draw, each box in its own colour.
TEST_F(RenderingWindowedTest, ThreeHundredBoxesInFiveMaterialsTakeOneDrawAndOneOfEachBind) {
    auto& scene = runtime.ActiveScene();
    auto& cameraObject = scene.CreateObject("Camera");
    cameraObject.GetTransform().SetPosition({0, 20, -20});
    cameraObject.GetTransform().SetEulerAngles({45, 0, 0});
    camera = &cameraObject.AttachComponent<Camera>();
    std::shared_ptr<Material> materials[5];
    for (auto& material : materials)
        material = std::make_shared<Material>();
    MeshRenderer* last = nullptr;
    for (int i = 0; i < 300; ++i) {
        auto& box = scene.CreateObject("Box");
        box.GetTransform().SetPosition(
            {static_cast<float>(i % 20) - 10.0f, 0.0f, static_cast<float>(i / 20)});
        box.AttachComponent<MeshSource>().mesh = Primitives::Shared("Box");
        last = &box.AttachComponent<MeshRenderer>();
        last->SetSharedMaterial(materials[(i * 7) % 5]);  // interleaved on purpose
    }
    last->GetMaterial().color = {1, 0, 0, 1};  // one object's own copy
    materials[2]->color = {0, 0, 1, 1};
    Shoot();
    const RenderStats& stats = runtime.GetService<RenderService>()->LastFrameStats();
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.programBinds, 1);
    EXPECT_EQ(stats.textureBinds, 1);
    EXPECT_EQ(stats.meshBinds, 1);
    // Box 299 is the red copy, box 298 (material 1) white, box 297 (material 4) white and
    // box 296 (material 2) blue; their tops, seen from above and behind.
    auto top = [&](const int i) {
        return PixelAt({static_cast<float>(i % 20) - 10.0f, 0.5f, static_cast<float>(i / 20)});
    };
    const Rgba8 red = top(299), white = top(298), blue = top(296);
    EXPECT_GT(red.r, red.g + 40);
    EXPECT_NEAR(white.r, white.g, 8);
    EXPECT_GT(white.g, 40);
    EXPECT_GT(blue.b, blue.r + 40);
}

}  // namespace

namespace {

// A world canvas right before the camera and a screen image over the same pixels: the screen
// canvas is drawn last, whatever the depth of the world one.
TEST_F(RenderingWindowedTest, AScreenCanvasDrawsOverAWorldCanvasInFrontOfTheCamera) {
    auto& scene = runtime.ActiveScene();
    AddCamera({0.1f, 0.1f, 0.12f, 1.0f});
    auto& world = scene.CreateObject("WorldCanvas");
    world.GetTransform().SetPosition({0, 0, -9});  // a unit before the camera
    world.GetTransform().SetLocalScale(Vector3{0.01f});
    world.AttachComponent<Engine::UI::Canvas>().renderMode = Engine::UI::RenderMode::WorldSpace;
    world.AttachComponent<Engine::UI::RectLayout>().sizeDelta = {400, 400};
    auto& tile = scene.CreateObject("Tile", &world.GetTransform());
    tile.AttachComponent<Engine::UI::RectLayout>().sizeDelta = {400, 400};
    tile.AttachComponent<Engine::UI::Image>();  // white
    auto& hud = scene.CreateObject("Hud");
    hud.AttachComponent<Engine::UI::Canvas>();
    auto& bar = scene.CreateObject("Bar", &hud.GetTransform());
    bar.AttachComponent<Engine::UI::RectLayout>().sizeDelta = {200, 200};
    bar.AttachComponent<Engine::UI::Image>().color = {1, 0, 0, 1};
    Shoot();
    ExpectColour(Pixel(270, 480), {1, 0, 0, 1}, "the screen image");
    ExpectColour(Pixel(270, 600), {1, 1, 1, 1}, "the world tile beside it");
}

}  // namespace

namespace {

// The shaders are data: a missing or broken file is one error that names it, and the renderer
// stays down instead of drawing with half its programs.
TEST_F(RenderingWindowedTest, AMissingOrBrokenShaderFileIsOneErrorNamingIt) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "brightyard-broken-shaders";
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(Engine::Data::Assets::Root() / "shaders", root / "shaders");
    Engine::Data::Assets::SetRoot(root);
    const struct {
        const char* file;
        const char* text;  // null: the file is gone
        const char* says;
    } cases[] = {
        {"quad.vert", nullptr, "shaders/quad.vert"},
        {"mesh.frag", "void main() { oColor = undeclared; }\n",
         "shaders/mesh.frag does not compile"},
        {"fog.glsl", "vec3 Fogged(vec3 c, vec3 w) { return c }\n", "does not compile"},
    };
    for (const auto& c : cases) {
        const fs::path file = root / "shaders" / c.file;
        const fs::path kept = root / "kept";
        fs::copy_file(file, kept, fs::copy_options::overwrite_existing);
        if (c.text)
            std::ofstream(file) << c.text;
        else
            fs::remove(file);
        RenderService renderer;
        std::string error;
        EXPECT_FALSE(renderer.Initialise(error)) << c.file;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        fs::copy_file(kept, file, fs::copy_options::overwrite_existing);
    }
    RenderService renderer;
    std::string error;
    EXPECT_TRUE(renderer.Initialise(error)) << error;
    renderer.Shutdown();
    Engine::Data::Assets::SetRoot({});
    fs::remove_all(root);
}

}  // namespace

namespace {

// A post on a lit floor, the sun 45 degrees up behind it: its shadow darkens the floor beyond
// it by the settings' strength, right from its foot, while the sunlit floor and the post's top
// keep their full light (no surface shadows itself).
TEST_F(RenderingWindowedTest, APostsShadowDarkensTheFloorBesideItFromItsFootOnly) {
    AddShadowStage(45);
    AddShape("Box", {0, 1, 0}, {1, 2, 1}, grey);
    auto& renderer = runtime.AddService(std::make_unique<RenderService>());
    ASSERT_NO_FATAL_FAILURE(Shoot());
    const ShadowSettings& shadows = renderer.Shadows();
    ASSERT_TRUE(shadows.enabled);

    const float sunOnFloor = 0.8f * std::sqrt(0.5f);  // 45 degrees
    const Color lit = grey->color * (0.2f + sunOnFloor);
    const Color shaded = grey->color * (0.2f + sunOnFloor * (1.0f - shadows.strength));
    ExpectColour(PixelAt({0, 0, -1.5f}), lit, "floor on the sun's side");
    ExpectColour(PixelAt({-3, 0, -3}), lit, "open floor");
    ExpectColour(PixelAt({1.5f, 0, 1.2f}), lit, "floor beside the shadow");
    ExpectColour(PixelAt({0, 2, 0}), lit, "the post's top");
    ExpectColour(PixelAt({0, 0, 1.5f}), shaded, "floor in the shadow");
    ExpectColour(PixelAt({0, 0, 0.7f}), shaded, "floor at the post's foot");
    ExpectColour(PixelAt({0, 0, 2.9f}), lit, "floor past the shadow's end");
}

// A tall post just outside the camera's view, the sun low behind it: the main pass leaves the
// post out, yet its long shadow reaches into view. A low block as far out has a shadow too
// short to reach it, and no pass draws it: the floor's triangles in both passes and the post's
// in the sun's are all that is drawn.
TEST_F(RenderingWindowedTest, APostOutOfViewIsNotDrawnButItsShadowStillFallsIntoView) {
    AddShadowStage(30);  // low: shadows 1.7 times as long as their casters are high
    AddShape("Box", {0, 2, -8}, {1, 4, 1}, grey);
    AddShape("Box", {2, 0.25f, -9}, {1, 0.5f, 1}, grey);
    auto& renderer = runtime.AddService(std::make_unique<RenderService>());
    ASSERT_NO_FATAL_FAILURE(Shoot());
    const ShadowSettings& shadows = renderer.Shadows();
    ASSERT_TRUE(shadows.enabled);
    // The post's corner nearest the view, on its top, is below the screen's bottom edge.
    ASSERT_LT(camera->WorldToScreenPoint({0.5f, 4.0f, -7.5f}).y, 0.0f);

    EXPECT_EQ(renderer.LastFrameStats().triangles, 2 * 200 + 12);
    ExpectTallPostsShadowInView(renderer.Shadows().strength);
}

// Shows its objects in the second frame, after the first one drew without them.
struct ShowInSecondFrame : Engine::Core::Component {
    std::vector<Engine::Core::Object*> objects;
    int frames = 0;
    void OnFrame() override {
        if (++frames != 2) return;
        for (Engine::Core::Object* object : objects)
            object->SetActive(true);
    }
};

// Spheres that appear in view from the second frame on come before the casters in the frame's
// instances, so the post's cast moves to another place among them: its shadow must still be
// the post's, not one cast from where the instances of the first frame were.
TEST_F(RenderingWindowedTest, ThePostsShadowStaysWhenDrawsAppearBeforeItInALaterFrame) {
    auto& scene = runtime.ActiveScene();
    AddShadowStage(30);
    auto red = std::make_shared<Material>();
    red->color = {1.0f, 0.1f, 0.1f, 1.0f};
    AddShape("Box", {0, 2, -8}, {1, 4, 1}, grey);
    auto& shower = scene.CreateObject("Shower").AttachComponent<ShowInSecondFrame>();
    for (int i = 0; i < 4; ++i) {
        auto& ball =
            AddShape("Sphere", {-3.0f + 2.0f * static_cast<float>(i), 0.5f, 3}, Vector3{1}, red);
        ball.SetActive(false);
        shower.objects.push_back(&ball);
    }
    auto& renderer = runtime.AddService(std::make_unique<RenderService>());
    ASSERT_NO_FATAL_FAILURE(Shoot());
    ASSERT_GE(shower.frames, 2);
    const ShadowSettings& shadows = renderer.Shadows();
    ExpectTallPostsShadowInView(shadows.strength);
    for (int i = 0; i < 4; ++i) {
        const Rgba8 top = PixelAt({-3.0f + 2.0f * static_cast<float>(i), 1.0f, 3});
        EXPECT_GT(top.r, top.g + 60) << "ball " << i;
    }
}

}  // namespace

namespace {

// What a window presents at the hook is the frame before: nothing of the new one is on the
// screen yet, though its shadow map is drawn.
TEST_F(RenderingWindowedTest, TheHookBeforeScreenDrawingRunsOnceAFrameWithTheLastFrameUndisturbed) {
    AddShadowStage(30);
    AddShape("Box", {0, 1, 0}, {1, 2, 1}, grey);
    auto& renderer = runtime.AddService(std::make_unique<RenderService>());
    std::string error;
    ASSERT_TRUE(renderer.Initialise(error)) << error;
    renderer.SetViewport(540, 960);
    std::vector<Rgba8> pixels;
    Engine::Math::IntVector2 size;
    const auto corner = [&] {
        window.ReadPixels(pixels, size);
        return pixels.at(0);
    };
    int calls = 0;
    int drawsSoFar = -1;
    Rgba8 seen{};
    renderer.SetBeforeScreenDrawing([&] {
        ++calls;
        drawsSoFar = renderer.LastFrameStats().drawCalls;
        seen = corner();
    });
    renderer.Render();
    EXPECT_EQ(calls, 1);
    const Rgba8 first = corner();
    grey->color = {1.0f, 0.0f, 0.0f, 1.0f};
    renderer.Render();
    EXPECT_EQ(calls, 2);
    EXPECT_GT(drawsSoFar, 0) << "the casters, in the shadow map";
    EXPECT_EQ(seen, first) << "the last frame's floor, untouched at the hook";
    const Rgba8 second = corner();
    EXPECT_GT(second.r, second.g + 40) << "the floor, red once the frame is drawn";
    renderer.SetBeforeScreenDrawing(nullptr);
    renderer.Shutdown();
}

}  // namespace
