/*
 * Adds weighted vertex and normal offsets to a private copy of the shared mesh. Setting a weight
 * only marks that copy stale; the work waits for BakedMesh, which compares the source's address
 * and version with those of the last blend and hands back the same copy while nothing has moved.
 */
#include "Engine/Rendering/BlendShapeRenderer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "Engine/Data/Components.h"

namespace Engine::Rendering {

int BlendShapeRenderer::BlendShapeCount() const {
    return sharedMesh ? static_cast<int>(sharedMesh->blendShapes.size()) : 0;
}

void BlendShapeRenderer::SetBlendShapeWeight(const int index, const float weight) {
    if (index < 0 || index >= BlendShapeCount()) return;
    // The array only grows here, so after a switch to a mesh with fewer shapes it can be longer
    // than the shape list; the blend loop stops at the shorter of the two.
    if (_weights.size() < sharedMesh->blendShapes.size())
        _weights.resize(sharedMesh->blendShapes.size(), 0.0f);
    const float clamped = std::clamp(weight, 0.0f, 100.0f);
    // Compared after clamping: 120 written over a stored 100 costs no new blend.
    if (_weights[static_cast<size_t>(index)] == clamped) return;
    _weights[static_cast<size_t>(index)] = clamped;
    _dirty = true;
}

float BlendShapeRenderer::GetBlendShapeWeight(const int index) const {
    return index >= 0 && static_cast<size_t>(index) < _weights.size()
               ? _weights[static_cast<size_t>(index)]
               : 0.0f;
}

const std::shared_ptr<const Mesh>& BlendShapeRenderer::BakedMesh() {
    if (!sharedMesh) {
        _baked.reset();
        _bakedView.reset();
        return _bakedView;
    }
    const bool sourceMoved =
        _bakedSource != sharedMesh.get() || _bakedSourceVersion != sharedMesh->Version();
    if (!_dirty && !sourceMoved && _baked) return _bakedView;
    // A weight change reuses the copy, but a changed source needs a whole new one, since more than
    // its vertices and normals may differ.
    if (!_baked || sourceMoved) {
        _baked = std::make_shared<Mesh>(*sharedMesh);
        _baked->blendShapes.clear();
        _bakedView = _baked;
    }
    const Mesh& source = *sharedMesh;
    // Starting again from the source keeps earlier blends from piling up; a weight of 25 then adds
    // a quarter of each delta.
    _baked->vertices = source.vertices;
    _baked->normals = source.normals;
    bool normalsMoved = false;
    for (size_t s = 0; s < source.blendShapes.size() && s < _weights.size(); ++s) {
        const float w = _weights[s] / 100.0f;
        if (w == 0.0f) continue;
        const BlendShape& shape = source.blendShapes[s];
        const size_t n = std::min(shape.deltaVertices.size(), _baked->vertices.size());
        for (size_t i = 0; i < n; ++i)
            _baked->vertices[i] += shape.deltaVertices[i] * w;
        const size_t m = std::min(shape.deltaNormals.size(), _baked->normals.size());
        for (size_t i = 0; i < m; ++i)
            _baked->normals[i] += shape.deltaNormals[i] * w;
        normalsMoved = normalsMoved || m > 0;
    }
    if (normalsMoved) {
        for (Math::Vector3& normal : _baked->normals) {
            const float length = glm::length(normal);
            // Deltas can cancel a normal out; one of almost no length is left as it is, not
            // divided by zero.
            if (length > 1e-12f) normal /= length;
        }
    }
    _baked->RecalculateBounds();
    _baked->MarkChanged();
    _bakedSource = sharedMesh.get();
    _bakedSourceVersion = sharedMesh->Version();
    _dirty = false;
    ++_bakeCount;
    return _bakedView;
}

void BlendShapeRenderer::Declare(Data::TypeDeclaration<BlendShapeRenderer>& type) {
    type.Base<Renderer>()
        .Field("sharedMesh", &BlendShapeRenderer::sharedMesh)
        .Field("blendShapeWeights", &BlendShapeRenderer::_weights);
}

}  // namespace Engine::Rendering

ENGINE_COMPONENT(Engine::Rendering::BlendShapeRenderer);
