#pragma once
// The root of a UI tree. A screen canvas covers the window: it scales its reference
// resolution (1080 x 1920 portrait by default) to the window, matching width, height or a
// blend of the two, and places itself so that world positions below it are screen pixels.
// A world canvas is a flat rectangle in the scene (its RectLayout), drawn with the camera.
// Each frame it hands the renderer its graphics and the lines below it as quads, in the order
// of its tree (later on top), every one faded by the fade groups above it.
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Data/Enum.h"
#include "Engine/Math/Vectors.h"
#include "Engine/Rendering/QuadSource.h"
#include "Engine/Rendering/Rect.h"

namespace Engine::Core {
class Object;
}

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Engine::UI {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
ENGINE_ENUM(RenderMode, ScreenSpaceOverlay, WorldSpace)

class Graphic;

struct RayHit {
    Graphic* graphic = nullptr;
    Core::Object* object = nullptr;
    Math::Vector2 screenPosition{0.0f};
    int sortingOrder = 0;
    int depth = 0;  // draw order within its canvas; later draws are on top
};

class Canvas : public Core::Component, public Rendering::QuadSource {
public:
    static void Declare(Data::TypeDeclaration<Canvas>& type);

    // Lays out before game code reads rectangles in its own OnFrame.
    static constexpr int HookOrder = -10000;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Math::Vector2 referenceResolution{1080.0f, 1920.0f};
    // 0 scales by width, 1 by height, between them a blend (in log space).
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;
    // Text on world canvases is rasterised at this many pixels per canvas unit.
    float worldPixelsPerUnit = 1.0f;

    bool IsScreenSpace() const { return renderMode == RenderMode::ScreenSpaceOverlay; }
    // Screen pixels per canvas unit on a screen canvas; 1 on a world canvas.
    float ScaleFactor() const;
    // The screen canvas's rectangle in its own units, centred on its origin.
    Rendering::Rect ScreenLocalRect() const;
    // Places a screen canvas over the current screen and keeps the anchored elements below it
    // in place after a size change. Cheap; the renderer and the raycast call it too.
    void UpdateLayout();

    // Lays out, then appends this canvas's triangles: on the screen layer in pixels, or for a
    // world canvas on the world layer at the canvas's depth (nothing without a camera).
    void EmitQuads(Rendering::QuadList& out, const Rendering::ViewFrame& view) override;
    bool LaysOutSubtree() const override { return true; }

    // Appends the raycast targets under the screen point, top-most first.
    void Raycast(const Math::Vector2& screenPoint, std::vector<RayHit>& out);

    // Not at creation, when code has not set the fields yet (render mode...); at the start
    // step, before any other component's (see HookOrder), and every frame.
    void OnStart() override { UpdateLayout(); }
    void OnFrame() override { UpdateLayout(); }
};

}  // namespace Engine::UI
