// Laying a canvas's text out for drawing takes no heap memory once its first frame built the
// font's atlas: a text asks for its font every frame, by name.
#include "bench/AllocationCounter.h"

#include <gtest/gtest.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Rendering/QuadList.h"
#include "Engine/Rendering/ViewFrame.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Font.h"
#include "Engine/UI/RectLayout.h"
#include "Engine/UI/Text.h"

namespace {

// Builds a canvas with one plain and one bold label, warms it up, then compares a global
// allocation count before and after 30 more frames. The count is read only around the second loop,
// so scene setup and warm-up may allocate freely.
TEST(TextAllocationTest, ACanvasTextLaysOutWithoutAllocatingAfterItsFirstFrame) {
    Engine::Core::Runtime runtime;
    auto& scene = runtime.ActiveScene();
    auto& canvasObject = scene.CreateObject("Canvas");
    auto& canvas = canvasObject.AttachComponent<Engine::UI::Canvas>();
    for (const bool bold : {false, true}) {
        auto& label = scene.CreateObject("Label", &canvasObject.GetTransform());
        label.AttachComponent<Engine::UI::RectLayout>().sizeDelta = {600, 120};
        auto& text = label.AttachComponent<Engine::UI::Text>();
        text.SetText(bold ? "LEVEL 8" : "Drag anywhere to walk");
        text.bold = bold;
    }
    Engine::Rendering::QuadList quads;
    const Engine::Rendering::ViewFrame view;
    // Both warm-up passes run before the baseline is read, so storage they grow is not counted.
    for (int warm = 0; warm < 2; ++warm) {
        quads.Clear();
        canvas.EmitQuads(quads, view);
    }
    // Without this check, a canvas that emitted nothing would pass the zero-allocation test.
    ASSERT_GT(quads.Vertices().size(), 0u) << "the texts were laid out";
    const long before = Bench::allocations.load();
    for (int frame = 0; frame < 30; ++frame) {
        quads.Clear();
        canvas.EmitQuads(quads, view);
        // The flag alternates, true on frame 0 and false on frame 1, so each value is looked up 15
        // times inside the counted stretch.
        ASSERT_NE(Engine::UI::Font::Default(frame % 2 == 0), nullptr);
    }
    EXPECT_EQ(Bench::allocations.load() - before, 0);
}

}  // namespace
