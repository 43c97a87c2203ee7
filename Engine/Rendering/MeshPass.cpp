#include "Engine/Rendering/MeshPass.h"

#include <algorithm>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/DrawList.h"
#include "Engine/Rendering/GlState.h"
#include "Engine/Rendering/GpuResources.h"
#include "Engine/Rendering/Material.h"

namespace Engine::Rendering {

bool MeshPass::Initialise(std::string& error) {
    return _lit.Build("mesh.vert", "mesh.frag", "#define LIT 1\n", error) &&
           _unlit.Build("mesh.vert", "mesh.frag", "#define LIT 0\n", error);
}

void MeshPass::Free() {
    _lit.Free();
    _unlit.Free();
}

void MeshPass::Draw(DrawList& list, GlState& state, const bool transparent) const {
    std::vector<MeshDraw>& draws = transparent ? list.transparent : list.opaque;
    if (draws.empty() || !list.view.camera) return;
    if (transparent) {
        std::sort(draws.begin(), draws.end(),
                  [](const MeshDraw& a, const MeshDraw& b) { return a.depth > b.depth; });
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
    } else {
        std::sort(draws.begin(), draws.end(),
                  [](const MeshDraw& a, const MeshDraw& b) { return a.key < b.key; });
    }
    const Math::Matrix4 viewProjection = list.view.camera->ViewProjectionMatrix();
    const ShaderProgram* program = nullptr;
    const Material* material = nullptr;
    for (const MeshDraw& draw : draws) {
        const ShaderProgram* wanted = draw.lit ? &_lit : &_unlit;
        if (wanted != program) {
            program = wanted;
            state.UseProgram(program->id);
            program->SetView(viewProjection, list.view.position, true);
            glUniform3fv(program->lightDirection, 1, glm::value_ptr(list.lightDirection));
            glUniform3fv(program->lightColor, 1, glm::value_ptr(list.lightColor));
            material = nullptr;
        }
        state.BindTexture(draw.texture);
        if (draw.material != material) {
            material = draw.material;
            glUniform4fv(program->color, 1, glm::value_ptr(material->color));
            glUniform4f(program->uvTransform, material->mainTextureScale.x,
                        material->mainTextureScale.y, material->mainTextureOffset.x,
                        material->mainTextureOffset.y);
            ++state.Stats().materialChanges;
            state.SetCulling(!material->doubleSided);
        }
        state.BindVertexArray(draw.mesh->vao);
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(draw.model)));
        glUniformMatrix4fv(program->model, 1, GL_FALSE, glm::value_ptr(draw.model));
        glUniformMatrix3fv(program->normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        const auto& [first, count] = draw.mesh->subMeshes[draw.subMesh];
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(first) * sizeof(std::uint32_t)));
        ++state.Stats().drawCalls;
    }
    state.SetCulling(true);
    if (transparent) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

}  // namespace Engine::Rendering
