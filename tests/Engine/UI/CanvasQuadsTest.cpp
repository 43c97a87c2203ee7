// What the UI hands the renderer: the draw collector, run headless on a scene of canvases,
// graphics, fade groups and lines, and the quads it ends up with.
#include <gtest/gtest.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/DrawCollector.h"
#include "Engine/Rendering/GlState.h"
#include "Engine/Rendering/GpuResources.h"
#include "Engine/Rendering/LineRenderer.h"
#include "Engine/UI/ArcDisc.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/FadeGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectLayout.h"

using namespace Engine::UI;
using namespace Engine::Rendering;
using Engine::Core::Object;
using Engine::Math::Vector3;

namespace {

// Builds a small scene for each test and collects its quads without drawing them. The camera
// stands at z = -10 and looks along positive z, so a thing at z = 5 has depth 15; the depths
// expected in the tests follow from this.
class CanvasQuadsTest : public testing::Test {
protected:
    void SetUp() override {
        // Input state and screen size are set through static calls, so they are put to known
        // values before each test.
        Engine::Input::Input::Reset();
        Engine::Input::Input::SetScreenSize(540, 960);
        auto& camera = Create("Camera");
        camera.GetTransform().SetPosition({0, 0, -10});
        camera.AttachComponent<Camera>();
    }
    Object& Create(const char* name, Object* parent = nullptr) {
        return runtime.ActiveScene().CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    }
    // Each image gets a fixed size of 100 by 100 and ends up as one quad of six vertices.
    Image& AddImage(const char* name, Object& parent) {
        auto& object = Create(name, &parent);
        object.AttachComponent<RectLayout>().sizeDelta = {100, 100};
        return object.AttachComponent<Image>();
    }
    LineRenderer& AddLine(const char* name, Object* parent, const Vector3& from,
                          const Vector3& to) {
        auto& line = Create(name, parent).AttachComponent<LineRenderer>();
        const Vector3 points[] = {from, to};
        line.SetPositions(points);
        return line;
    }
    // Returns the fixture's own list, which the next call fills anew, so references into it should
    // be read before collecting again.
    const DrawList& Collect() {
        collector.Collect(runtime.ActiveScene(), list);
        return list;
    }
    // The alpha of each vertex of a layer, in drawing order.
    std::vector<float> Alphas(const QuadLayer layer) const {
        // Goes through the batches and not straight through the vertices, because a batch names
        // its vertices by first index and count.
        std::vector<float> alphas;
        for (const QuadBatch& batch : list.quads.Batches(layer))
            for (std::uint32_t i = batch.first; i < batch.first + batch.count; ++i)
                alphas.push_back(list.quads.Vertices()[i].color.a);
        return alphas;
    }

    // The order matters: the resources take the state and the collector takes the resources, so
    // each must be built before the one that refers to it.
    Engine::Core::Runtime runtime;
    GlState state;
    GpuResources gpu{state};
    DrawCollector collector{gpu};
    DrawList list;
};

TEST_F(CanvasQuadsTest, AScreenCanvasHandsOverItsTreeOnceFadedByEveryGroupAbove) {
    auto& hud = Create("Hud");
    // This group sits above the canvas and still fades all of it. The tile has the panel's group
    // as well, 0.5 x 0.5 = 0.25, while the stroke and the inner tile have only this one, 0.5.
    hud.AttachComponent<FadeGroup>().alpha = 0.5f;
    auto& canvasObject = Create("Canvas", &hud);
    canvasObject.AttachComponent<Canvas>().sortingOrder = 3;
    auto& panel = Create("Panel", &canvasObject);
    panel.AttachComponent<FadeGroup>().alpha = 0.5f;
    AddImage("Tile", panel);
    AddLine("Stroke", &canvasObject, {100, 100, 0}, {300, 100, 0});  // pixels, on the screen
    auto& inner = Create("Inner", &canvasObject);
    inner.AttachComponent<Canvas>().sortingOrder = 9;  // part of the outer one's drawing
    AddImage("InnerTile", inner);
    // A disabled canvas lays out nothing: its image stands alone in the world.
    auto& off = Create("Off");
    off.GetTransform().SetPosition({0, 0, 30});
    // With its canvas off, the image goes to the world layer at depth 30 + 10 = 40, and no fade
    // group is above it.
    off.AttachComponent<Canvas>().SetEnabled(false);
    AddImage("Loose", off);

    Collect();
    // Each batch must carry the outer canvas's order of 3; a 9 would mean that the inner canvas
    // had been drawn by itself.
    const auto& screen = list.quads.Batches(QuadLayer::Screen);
    ASSERT_FALSE(screen.empty());
    for (const QuadBatch& batch : screen)
        EXPECT_EQ(batch.order, 3);
    const std::vector<float> alphas = Alphas(QuadLayer::Screen);
    // The tile (two triangles), the stroke (one segment), the inner tile; nothing twice.
    ASSERT_EQ(alphas.size(), 18u);
    for (size_t i = 0; i < alphas.size(); ++i)
        EXPECT_FLOAT_EQ(alphas[i], i < 6 ? 0.25f : 0.5f) << i;
    const auto& world = list.quads.Batches(QuadLayer::World);
    ASSERT_EQ(world.size(), 1u) << "the stroke lies on the screen";
    EXPECT_FLOAT_EQ(world[0].depth, 40.0f);
    // Screen positions: the stroke's points are pixels.
    const SpriteVertex& strokeStart = list.quads.Vertices()[screen.front().first + 6];
    EXPECT_NEAR(strokeStart.position.x, 100.0f, 1e-3f);
}

TEST_F(CanvasQuadsTest, GraphicsWithoutACanvasAndLinesStandInTheWorldAtTheirOwnDepth) {
    auto& ring = Create("Ring");
    ring.GetTransform().SetPosition({0, 0, 5});
    ring.AttachComponent<FadeGroup>().alpha = 0.5f;
    ring.AttachComponent<ArcDisc>().radius = 1.0f;
    auto& back = Create("Back", &ring);
    back.GetTransform().SetLocalPosition({0, 0, 1});
    // Its own alpha of 0.5 is multiplied by the ring's group, which gives 0.25. The ring has full
    // alpha and ends at 0.5, and the rope has no group above it and stays at 1.
    back.AttachComponent<ArcDisc>().color = {0, 0, 0, 0.5f};
    AddLine("Rope", nullptr, {-1, 0, 2}, {1, 0, 2});

    Collect();
    const auto& world = list.quads.Batches(QuadLayer::World);
    ASSERT_EQ(world.size(), 3u);
    // The back is at z = 5 + 1 = 6, so its depth is 16. Batches run from far to near so that
    // nearer see-through quads blend over farther ones.
    EXPECT_FLOAT_EQ(world[0].depth, 16.0f);  // the back, farthest first
    EXPECT_FLOAT_EQ(world[1].depth, 15.0f);
    EXPECT_FLOAT_EQ(world[2].depth, 12.0f);  // the rope, by its middle
    EXPECT_FLOAT_EQ(list.quads.Vertices()[world[0].first].color.a, 0.25f);
    EXPECT_FLOAT_EQ(list.quads.Vertices()[world[1].first].color.a, 0.5f);
    EXPECT_FLOAT_EQ(list.quads.Vertices()[world[2].first].color.a, 1.0f);
    EXPECT_TRUE(list.quads.Batches(QuadLayer::Screen).empty());

    // Without a camera nothing in the world is drawn.
    runtime.ActiveScene().Find("Camera")->SetActive(false);
    // Collects into the same list as before, so an empty result also shows that the earlier quads
    // were dropped.
    Collect();
    EXPECT_TRUE(list.quads.Vertices().empty());
}

TEST_F(CanvasQuadsTest, AWorldCanvasSortsAsOneAtItsOwnDepth) {
    auto& canvasObject = Create("Board");
    canvasObject.GetTransform().SetPosition({0, 0, 4});
    // The scale turns 100 layout units into one world unit, so the 200 by 200 board is 2 units
    // wide.
    canvasObject.GetTransform().SetLocalScale(Vector3{0.01f});
    canvasObject.AttachComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    canvasObject.AttachComponent<RectLayout>().sizeDelta = {200, 200};
    auto& tile = AddImage("Tile", canvasObject);
    // -50 x 0.01 is half a unit towards the camera. Sorted by itself the tile would have depth
    // 13.5, but the whole canvas keeps the board's 4 + 10 = 14.
    tile.GetTransform().SetLocalPosition({0, 0, -50});  // half a unit nearer, same batch depth
    // A different colour must not split the batch: both images share it, with 2 x 6 = 12 vertices.
    AddImage("Other", canvasObject).color = {1, 0, 0, 1};
    Collect();
    const auto& world = list.quads.Batches(QuadLayer::World);
    ASSERT_EQ(world.size(), 1u);
    EXPECT_FLOAT_EQ(world[0].depth, 14.0f);
    EXPECT_EQ(world[0].count, 12u);
}

}  // namespace
