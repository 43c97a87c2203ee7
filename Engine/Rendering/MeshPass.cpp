/*
 * Builds the mesh shader variants and draws the batched runs with them. Initialise compiles the
 * variants once; each frame BindShadowMap puts the map on its own texture unit, and Draw walks the
 * opaque or the blended runs, picking a program for each and setting its per-frame uniforms when
 * the program changes. The batches must have been built and uploaded before either is called, and
 * the graphics state that Draw alters for blending and culling is put back at its end.
 */
#include "Engine/Rendering/MeshPass.h"

#include <cstring>

#include <epoxy/gl.h>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/DrawList.h"
#include "Engine/Rendering/GlState.h"
#include "Engine/Rendering/GpuResources.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MeshBatches.h"

namespace Engine::Rendering {

namespace {

// The switches become preprocessor lines, so each variant is compiled separately: Defines(1, 0, 1,
// 4) yields LIT 1, TEXTURED 0, SHADOWED 1 and SHADOW_TAPS 4.
std::string Defines(const int lit, const int textured, const int shadowed, const int taps) {
    return "#define LIT " + std::to_string(lit) + "\n#define TEXTURED " + std::to_string(textured) +
           "\n#define SHADOWED " + std::to_string(shadowed) + "\n#define SHADOW_TAPS " +
           std::to_string(taps) + "\n";
}

}  // namespace

bool MeshPass::Initialise(const ShadowSettings& shadows, std::string& error) {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    _settleShadowMap = renderer && std::strstr(renderer, "llvmpipe");
    const int taps = shadows.softness > 0.0f ? 4 : 1;
    for (int lit = 0; lit < 2; ++lit) {
        for (int textured = 0; textured < 2; ++textured) {
            // The bound skips the shadowed variant of unlit programs, leaving six to build: two
            // unlit and four lit. The two slots skipped must never be asked for, which ProgramFor
            // sees to.
            for (int shadowed = 0; shadowed <= lit; ++shadowed) {
                ShaderProgram& program = _programs[lit][textured][shadowed];
                if (!program.Build("mesh.vert", "mesh.frag", Defines(lit, textured, shadowed, taps),
                                   error))
                    return false;
            }
        }
    }
    return true;
}

void MeshPass::Free() {
    for (auto& byLit : _programs)
        for (auto& byTexture : byLit)
            for (ShaderProgram& program : byTexture)
                program.Free();
}

const ShaderProgram& MeshPass::ProgramFor(const MeshRun& run, const bool shadowed) const {
    const MeshDraw& draw = *run.draw;
    // Masking `shadowed` with `lit` keeps an unlit draw away from the slots Initialise left
    // unbuilt.
    return _programs[draw.lit][draw.textured][draw.lit && shadowed];
}

void MeshPass::SetFrame(const ShaderProgram& program, const DrawList& list,
                        const ShadowView& shadow) const {
    program.SetView(list.view.camera->ViewProjectionMatrix(), list.view.position, true);
    glUniform3fv(program.lightDirection, 1, glm::value_ptr(list.lightDirection));
    glUniform3fv(program.lightColor, 1, glm::value_ptr(list.lightColor));
    // A negative location means the program has no such uniform, so the shadow values are not
    // worked out for it.
    if (program.shadowMatrix < 0) return;
    // Clip space to map coordinates and depth, 0..1.
    const Math::Matrix4 toMap = glm::translate(Math::Matrix4{1.0f}, Math::Vector3{0.5f}) *
                                glm::scale(Math::Matrix4{1.0f}, Math::Vector3{0.5f});
    const Math::Matrix4 matrix = toMap * shadow.fit.viewProjection;
    glUniformMatrix4fv(program.shadowMatrix, 1, GL_FALSE, glm::value_ptr(matrix));
    const float mapSize = static_cast<float>(shadow.settings.mapSize);
    // The bias is divided by the depth range to match the map's 0..1 depth. The filter offset goes
    // from texels to map coordinates: softness 2 on a 1024 map gives 1 / 1024, one texel.
    glUniform4f(program.shadow, shadow.settings.depthBias / shadow.fit.depthRange,
                shadow.settings.softness * 0.5f / mapSize, shadow.settings.strength,
                shadow.settings.normalOffset);
}

void MeshPass::BindShadowMap(const MeshBatches& batches, GlState& state,
                             const ShadowView& shadow) const {
    if (shadow.map == 0) return;
    glActiveTexture(GL_TEXTURE0 + ShaderProgram::kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadow.map);
    // Unit 0 is made active again, or a later plain texture bind would replace the shadow map on
    // its unit.
    glActiveTexture(GL_TEXTURE0);
    if (!_settleShadowMap || batches.Opaque().empty()) return;
    // Mesa's software rasteriser waits when a draw first samples a texture a pass it keeps
    // has drawn into, and sends whatever is pending with it: were that the screen's clear, the
    // clear would become a pass of its own over every tile (a tenth of the frame at 540 x
    // 960). A draw that rasterises nothing, sampling the map before the clear, has that wait
    // find nothing to send.
    const MeshRun& run = batches.Opaque().front();
    state.UseProgram(ProgramFor(run, true).id);
    state.BindVertexArray(run.mesh->vao);
    glEnable(GL_RASTERIZER_DISCARD);
    glDrawArrays(GL_POINTS, 0, 1);
    glDisable(GL_RASTERIZER_DISCARD);
}

void MeshPass::Draw(const DrawList& list, const MeshBatches& batches, GlState& state,
                    const ShadowView& shadow, const bool transparent) const {
    const std::vector<MeshRun>& runs = transparent ? batches.Transparent() : batches.Opaque();
    if (runs.empty() || !list.view.camera) return;
    if (transparent) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
    }
    const bool shadowed = shadow.map != 0;
    const ShaderProgram* program = nullptr;
    for (const MeshRun& run : runs) {
        const ShaderProgram& wanted = ProgramFor(run, shadowed);
        // Uniforms belong to a program, so they are set again after each switch, and only once the
        // program is in use. Opaque runs are sorted by shading first, which keeps the switches
        // few.
        if (&wanted != program) {
            program = &wanted;
            state.UseProgram(program->id);
            SetFrame(*program, list, shadow);
        }
        const MeshDraw& draw = *run.draw;
        state.BindTexture(draw.texture);
        state.SetCulling(!draw.material->doubleSided);
        batches.DrawRun(run, state);
    }
    state.SetCulling(true);
    if (transparent) {
        glDisable(GL_BLEND);
        // Depth writes must come back on, as a later depth clear obeys this mask too.
        glDepthMask(GL_TRUE);
    }
}

}  // namespace Engine::Rendering
