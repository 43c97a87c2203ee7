#include "Engine/Rendering/GpuResources.h"

#include <epoxy/gl.h>

#include "Engine/Rendering/GlState.h"

namespace Engine::Rendering {

namespace {

void FreeMesh(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ibo);
}

}  // namespace

const GpuMesh* GpuResources::Prepare(const std::shared_ptr<const Mesh>& mesh) {
    auto& slot = _meshes[mesh.get()];
    // A dead mesh whose address came back is a different mesh: start afresh.
    if (slot && slot->source.lock() != mesh) slot->version = 0;
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        glGenVertexArrays(1, &slot->vao);
        glGenBuffers(1, &slot->vbo);
        glGenBuffers(1, &slot->ibo);
    }
    GpuMesh& gpu = *slot;
    if (gpu.version == mesh->Version()) return &gpu;
    gpu.source = mesh;
    gpu.version = mesh->Version();
    ++_state.Stats().meshUploads;
    // Interleaved position, normal, uv, colour; missing attributes read as zero, a missing
    // colour as white, so a mesh without vertex colours shows its material's colour alone.
    constexpr size_t kFloats = 12;
    const size_t n = mesh->vertices.size();
    std::vector<float>& vertices = _vertexScratch;
    vertices.assign(n * kFloats, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        float* v = &vertices[i * kFloats];
        const Math::Vector4 color = i < mesh->colors.size() ? mesh->colors[i] : Math::Vector4(1.0f);
        v[8] = color.r, v[9] = color.g, v[10] = color.b, v[11] = color.a;
        const Math::Vector3& p = mesh->vertices[i];
        v[0] = p.x, v[1] = p.y, v[2] = p.z;
        if (i < mesh->normals.size()) {
            v[3] = mesh->normals[i].x, v[4] = mesh->normals[i].y, v[5] = mesh->normals[i].z;
        }
        if (i < mesh->uv.size()) v[6] = mesh->uv[i].x, v[7] = mesh->uv[i].y;
    }
    std::vector<std::uint32_t>& indices = _indexScratch;
    indices.clear();
    gpu.subMeshes.clear();
    for (const auto& subMesh : mesh->subMeshes) {
        gpu.subMeshes.emplace_back(static_cast<std::uint32_t>(indices.size()),
                                   static_cast<std::uint32_t>(subMesh.size()));
        for (const std::uint32_t index : subMesh)
            indices.push_back(index < n ? index : 0);
    }
    _state.BindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    constexpr GLsizei stride = kFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(8 * sizeof(float)));
    return &gpu;
}

unsigned GpuResources::Prepare(const std::shared_ptr<const Texture>& texture) {
    if (!texture || texture->AppliedVersion() == 0) return Prepare(Texture::White());
    auto& slot = _textures[texture.get()];
    if (slot && slot->source.lock() != texture) slot->version = 0;
    if (!slot) {
        slot = std::make_unique<GpuTexture>();
        glGenTextures(1, &slot->id);
    }
    GpuTexture& gpu = *slot;
    if (gpu.version == texture->AppliedVersion()) return gpu.id;
    gpu.source = texture;
    gpu.version = texture->AppliedVersion();
    ++_state.Stats().textureUploads;
    _state.BindTexture(gpu.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (gpu.width != texture->Width() || gpu.height != texture->Height()) {
        gpu.width = texture->Width();
        gpu.height = texture->Height();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, gpu.width, gpu.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->GetPixels32().data());
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, gpu.width, gpu.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        texture->GetPixels32().data());
    }
    const GLint filter = texture->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = texture->wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return gpu.id;
}

void GpuResources::Sweep() {
    std::erase_if(_meshes, [](auto& entry) {
        if (!entry.second->source.expired()) return false;
        FreeMesh(*entry.second);
        return true;
    });
    std::erase_if(_textures, [](auto& entry) {
        if (!entry.second->source.expired()) return false;
        glDeleteTextures(1, &entry.second->id);
        return true;
    });
}

void GpuResources::Free() {
    for (auto& [mesh, gpu] : _meshes)
        FreeMesh(*gpu);
    for (auto& [texture, gpu] : _textures)
        glDeleteTextures(1, &gpu->id);
    _meshes.clear();
    _textures.clear();
}

}  // namespace Engine::Rendering
