#pragma once
// Draws the live scene with OpenGL 3.3 core (or ES 3.0 on the web): it collects what to draw
// (DrawCollector: meshes, sprites, lines, billboards, and the quads of every QuadSource such as
// a UI canvas), groups the meshes into instanced runs (MeshBatches), draws the sun's shadow map
// (ShadowPass, set by assets/config/shadows.json), the meshes (MeshPass), then the flat
// triangles of the world and, on top, of the screen (QuadPass). Needs a current context from
// Initialise() to Shutdown(); headless runs simply do not add it.
#include <functional>
#include <string>
#include <utility>

#include "Engine/Core/Service.h"
#include "Engine/Rendering/DrawCollector.h"
#include "Engine/Rendering/DrawList.h"
#include "Engine/Rendering/GlState.h"
#include "Engine/Rendering/GpuResources.h"
#include "Engine/Rendering/MeshBatches.h"
#include "Engine/Rendering/MeshPass.h"
#include "Engine/Rendering/QuadPass.h"
#include "Engine/Rendering/RenderStats.h"
#include "Engine/Rendering/ShadowPass.h"
#include "Engine/Rendering/ShadowSettings.h"

namespace Engine::Rendering {

class RenderService : public Core::Service {
public:
    RenderService();
    ~RenderService() override;

    // Compiles the programs from the shader files; false with the reason (naming the file)
    // when a file is missing or broken, or the context cannot run them.
    bool Initialise(std::string& error);
    // Frees every graphics object; call while the context is still current.
    void Shutdown();
    // The framebuffer size in pixels.
    void SetViewport(int width, int height);

    // Called each frame once the frame is gathered and its shadow map drawn, before anything
    // is drawn on the screen: a window presents the last frame here, so the next frame's
    // update, gathering and shadow map overlap the drawing of the last (a software renderer
    // draws on threads of its own).
    void SetBeforeScreenDrawing(std::function<void()> beforeScreenDrawing) {
        _beforeScreenDrawing = std::move(beforeScreenDrawing);
    }

    void Render() override;
    const RenderStats& LastFrameStats() const { return _state.Stats(); }
    // Read from the data file at Initialise; may be changed between frames.
    ShadowSettings& Shadows() { return _shadowSettings; }

private:
    bool _ready = false;
    int _width = 540;
    int _height = 960;
    unsigned _frame = 0;
    GlState _state;
    GpuResources _gpu{_state};
    DrawCollector _collector{_gpu};
    DrawList _list;
    MeshBatches _batches;
    ShadowSettings _shadowSettings;
    ShadowView _shadow;
    ShadowPass _shadows;
    MeshPass _meshes;
    QuadPass _quads;
    std::function<void()> _beforeScreenDrawing;
};

}  // namespace Engine::Rendering
