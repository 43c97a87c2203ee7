#include "Hollowpine/Scripts/Gameplay/SoftBody.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Components.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Engine/Rendering/MeshRenderer.h"

namespace Hollowpine::Scripts::Gameplay {

using Engine::Math::Matrix4x4;
using Engine::Math::Vector3;
using Engine::Math::Vector4;
using Engine::Platform::Log;

namespace {

// Bounds lower than this have no height to measure a vertex against.
constexpr float kFlatHeight = 1e-6f;

Vector3 Apply(const Matrix4x4& matrix, const Vector3& point) {
    return Vector3(matrix * Vector4(point, 1.0f));
}

}  // namespace

void SoftBody::Start() {
    Engine::Rendering::MeshFilter* filter =
        GetObject().GetComponent<Engine::Rendering::MeshFilter>();
    _renderer = GetObject().GetComponent<Engine::Rendering::MeshRenderer>();
    if (!filter || !filter->mesh || !_renderer) {
        Log::Error("SoftBody {}: needs a MeshFilter with a mesh and a MeshRenderer; it stays rigid",
                   GetObject().Path());
        return;
    }
    if (!(mass > 0.0f)) {
        Log::Error("SoftBody {}: mass must be above 0 (got {}); using 1", GetObject().Path(), mass);
        mass = 1.0f;
    }
    _oriMesh = filter->mesh;
    _cloneMesh = std::make_shared<Engine::Rendering::Mesh>(*_oriMesh);
    filter->mesh = _cloneMesh;
    _vertexArray = _oriMesh->vertices;

    const Matrix4x4 toWorld = GetTransform().LocalToWorldMatrix();
    const std::vector<Vector3>& vertices = _cloneMesh->vertices;
    softBodyVertices.clear();
    softBodyVertices.reserve(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i)
        softBodyVertices.emplace_back(static_cast<std::int32_t>(i), vertices[i],
                                      Apply(toWorld, vertices[i]));
}

void SoftBody::FixedUpdate() {
    Step();
}

void SoftBody::Step() {
    if (!_cloneMesh || !_renderer) return;
    std::copy(_oriMesh->vertices.begin(), _oriMesh->vertices.end(), _vertexArray.begin());
    const Matrix4x4 toWorld = GetTransform().LocalToWorldMatrix();
    const Matrix4x4 toLocal = GetTransform().WorldToLocalMatrix();
    // The bounds of the mesh as last drawn; they do not change during the pass.
    const Engine::Rendering::Bounds bounds = _renderer->WorldBounds();
    const float top = bounds.Max().y;
    const float height = bounds.Size().y;
    const bool flat = !(height > kFlatHeight);

    for (SoftBodyVertex& vertex : softBodyVertices) {
        Vector3& drawn = _vertexArray[static_cast<size_t>(vertex.ID)];
        const Vector3 rest = drawn;
        const Vector3 target = Apply(toWorld, rest);
        vertex.Shake(target, mass, stiffness, damping);
        if (flat) continue;
        // A mass on its target is the rest place itself; no round trip through the world.
        const Vector3 local = vertex.Position == target ? rest : Apply(toLocal, vertex.Position);
        const float weight =
            Engine::Math::Mathf::Clamp01((1.0f - (top - target.y) / height) * intensity);
        drawn = rest + (local - rest) * weight;
    }
    _cloneMesh->vertices = _vertexArray;
    _cloneMesh->RecalculateBounds();
    _cloneMesh->MarkChanged();
}

void SoftBody::Declare(Engine::Data::TypeDeclaration<SoftBody>& type) {
    type.Field("intensity", &SoftBody::intensity)
        .Field("mass", &SoftBody::mass)
        .Field("stiffness", &SoftBody::stiffness)
        .Field("damping", &SoftBody::damping)
        .State("softBodyVertices", &SoftBody::softBodyVertices)
        .State("_oriMesh", &SoftBody::_oriMesh)
        .State("_cloneMesh", &SoftBody::_cloneMesh)
        .State("_renderer", &SoftBody::_renderer);
}

}  // namespace Hollowpine::Scripts::Gameplay

ENGINE_COMPONENT(Hollowpine::Scripts::Gameplay::SoftBody);
