/*
 * Runs the sun's depth pass in two steps each frame: Fit decides whether there is a shadow and
 * computes the light's view, then Draw renders the casters with it. Initialise must have built the
 * program first, or Fit refuses. The two steps share the texture, the framebuffer and their size,
 * which MakeMap keeps between frames, and a ShadowView whose map stays 0 until Draw has filled the
 * texture.
 */
#include "Engine/Rendering/ShadowPass.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "Engine/Platform/Log.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/DrawList.h"
#include "Engine/Rendering/GlState.h"
#include "Engine/Rendering/GpuResources.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MeshBatches.h"

namespace Engine::Rendering {

bool ShadowPass::Initialise(std::string& error) {
    return _program.Build("shadow.vert", "shadow.frag", "", error);
}

// Releases the program along with the map, so Initialise has to run again before Fit can succeed.
void ShadowPass::Free() {
    _program.Free();
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    if (_map) glDeleteTextures(1, &_map);
    _framebuffer = _map = 0;
    _size = 0;
}

bool ShadowPass::MakeMap(const int size) {
    // A map of the same size is reused; going from 1024 to 2048 keeps the texture and framebuffer
    // names and only replaces the storage.
    if (_map && _size == size) return true;
    if (!_map) glGenTextures(1, &_map);
    if (!_framebuffer) glGenFramebuffers(1, &_framebuffer);
    glActiveTexture(GL_TEXTURE0 + ShaderProgram::kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, _map);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Filtered comparisons: each tap blends the four nearest texels' results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Lookups through a shadow sampler return the result of comparing a reference depth with the
    // stored one: 1 where the reference is less or equal, so lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glActiveTexture(GL_TEXTURE0);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _map, 0);
    // There is no colour attachment, so drawing and reading colour are turned off; desktop OpenGL
    // 3.3 could otherwise report the framebuffer as incomplete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Platform::Log::Error("The shadow map of {0} x {0} cannot be drawn into; no shadows", size);
        Free();
        return false;
    }
    _size = size;
    return true;
}

bool ShadowPass::Fit(const DrawList& list, const ShadowSettings& settings, const float aspect,
                     ShadowView& out) {
    // Cleared before the checks, so a refusal cannot leave last frame's map in `out`.
    out.map = 0;
    out.settings = settings;
    const Camera* camera = list.view.camera;
    const bool sun = list.lightColor.x + list.lightColor.y + list.lightColor.z > 0.0f;
    // MakeMap comes last: the earlier tests short-circuit, and no texture is made while shadows
    // are off.
    if (!settings.enabled || !camera || !sun || !_program.id || !MakeMap(settings.mapSize))
        return false;
    out.fit = ShadowFit::Fit(list.view, camera->fieldOfView, aspect, camera->nearClipPlane,
                             list.lightDirection, settings);
    return true;
}

void ShadowPass::Draw(const MeshBatches& batches, GlState& state, ShadowView& out) const {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, _size, _size);
    // glClear obeys the depth mask, so writing must be on before the clear or old depths would
    // stay.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glCullFace(GL_FRONT);
    glPolygonOffset(1.5f, 2.0f);
    state.UseProgram(_program.id);
    glUniformMatrix4fv(_program.viewProjection, 1, GL_FALSE,
                       glm::value_ptr(out.fit.viewProjection));
    for (const MeshRun& run : batches.Casters()) {
        const bool twoSided = run.draw->material->doubleSided;
        // Front-face culling applies only to one-sided runs; two-sided ones keep both faces and
        // need the offset instead.
        state.SetCulling(!twoSided);
        twoSided ? glEnable(GL_POLYGON_OFFSET_FILL) : glDisable(GL_POLYGON_OFFSET_FILL);
        batches.DrawRun(run, state);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Back to culling back faces, which glCullFace would otherwise keep reversed for later passes.
    glCullFace(GL_BACK);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    out.map = _map;
}

}  // namespace Engine::Rendering
