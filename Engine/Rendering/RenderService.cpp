#include "Engine/Rendering/RenderService.h"

#include <algorithm>

#include <epoxy/gl.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/ClipVolume.h"

namespace Engine::Rendering {

namespace {

// Frames between sweeps of graphics copies whose sources are gone.
constexpr unsigned kSweepInterval = 120;

}  // namespace

RenderService::RenderService() = default;

RenderService::~RenderService() {
    // The runner shuts down while its context is current; nothing left to free after that.
    if (_ready) Shutdown();
}

bool RenderService::Initialise(std::string& error) {
    std::string why;
    if (!ShadowSettings::Load(ShadowSettings::kFile, _shadowSettings, why))
        Platform::Log::Error("Shadow settings not loaded, the defaults hold: {}", why);
    if (!_meshes.Initialise(_shadowSettings, error) || !_quads.Initialise(error) ||
        !_shadows.Initialise(error)) {
        _meshes.Free();
        _quads.Free();
        _shadows.Free();
        return false;
    }
    _batches.Initialise();
    _ready = true;
    return true;
}

void RenderService::Shutdown() {
    if (!_ready) return;
    _gpu.Free();
    _batches.Free();
    _shadows.Free();
    _meshes.Free();
    _quads.Free();
    _list.Clear();
    _ready = false;
}

// A minimised window can report a size of 0; the lower bound of 1 keeps the screen projection in
// Render from dividing by zero.
void RenderService::SetViewport(const int width, const int height) {
    _width = std::max(width, 1);
    _height = std::max(height, 1);
}

void RenderService::Render() {
    if (!_ready || !Core::Runtime::Exists()) return;
    _state.BeginFrame();
    _collector.Collect(Core::Runtime::Instance().ActiveScene(), _list);
    const Camera* camera = _list.view.camera;
    const bool shadowed =
        _shadows.Fit(_list, _shadowSettings, camera ? camera->Aspect() : 1.0f, _shadow);
    const ClipVolume view(camera ? camera->ViewProjectionMatrix() : Math::Matrix4{1.0f});
    const ClipVolume sun(_shadow.fit.viewProjection);
    _batches.Build(_list, view, shadowed ? &sun : nullptr);
    _quads.Merge(_list, _width, _height);
    _batches.Upload();
    _quads.Upload();
    if (shadowed) _shadows.Draw(_batches, _state, _shadow);
    // Only now is the screen's last frame done with; it may have been drawing all this time.
    if (_beforeScreenDrawing) _beforeScreenDrawing();

    _meshes.BindShadowMap(_batches, _state, _shadow);
    const Math::Color clear = camera ? camera->backgroundColor : Math::Colors::Black;
    glViewport(0, 0, _width, _height);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (camera) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);  // front faces wind clockwise as seen
        glDisable(GL_BLEND);
        _meshes.Draw(_list, _batches, _state, _shadow, false);
        _meshes.Draw(_list, _batches, _state, _shadow, true);
    }

    _state.SetCulling(false);
    glEnable(GL_BLEND);
    _quads.DrawWorld(_list, _state, _gpu);
    _quads.DrawScreen(_state, _gpu);
    glDisable(GL_BLEND);
    _state.BindVertexArray(0);
    // Sets the drawing going now, while the caller goes on to the next frame, rather than
    // when the frame is presented.
    glFlush();
    if (++_frame % kSweepInterval == 0) _gpu.Sweep();
}

}  // namespace Engine::Rendering
