#include "Hollowpine/Scripts/Gameplay/SoftBody.h"

#include <algorithm>

#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Components.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Engine/Rendering/MeshRenderer.h"

namespace Hollowpine::Scripts::Gameplay {

using Engine::Math::Matrix4x4;
using Engine::Math::Vector3;
using Engine::Platform::Log;

namespace {

// Bounds lower than this have no height to measure a vertex against.
constexpr float kFlatHeight = 1e-6f;

// An affine matrix as three rows: a point costs nine multiplies, where glm's general 4 x 4
// product is not even inlined at the build's optimisation level and costs several times that.
struct Affine {
    explicit Affine(const Matrix4x4& m)
        : r0{m[0][0], m[1][0], m[2][0], m[3][0]},
          r1{m[0][1], m[1][1], m[2][1], m[3][1]},
          r2{m[0][2], m[1][2], m[2][2], m[3][2]} {}
    Vector3 operator()(const Vector3& p) const {
        return {r0[0] * p.x + r0[1] * p.y + r0[2] * p.z + r0[3],
                r1[0] * p.x + r1[1] * p.y + r1[2] * p.z + r1[3],
                r2[0] * p.x + r2[1] * p.y + r2[2] * p.z + r2[3]};
    }
    // A direction or offset: no translation.
    Vector3 Turn(const Vector3& v) const {
        return {r0[0] * v.x + r0[1] * v.y + r0[2] * v.z, r1[0] * v.x + r1[1] * v.y + r1[2] * v.z,
                r2[0] * v.x + r2[1] * v.y + r2[2] * v.z};
    }
    float r0[4], r1[4], r2[4];
};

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

    const Affine toWorld(GetTransform().LocalToWorldMatrix());
    const std::vector<Vector3>& vertices = _cloneMesh->vertices;
    softBodyVertices.clear();
    softBodyVertices.reserve(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i)
        softBodyVertices.emplace_back(static_cast<std::int32_t>(i), vertices[i],
                                      toWorld(vertices[i]));
}

void SoftBody::FixedUpdate() {
    Step();
}

void SoftBody::Step() {
    if (!_cloneMesh || !_renderer) return;
    const std::vector<Vector3>& restVertices = _oriMesh->vertices;
    const Affine toWorld(GetTransform().LocalToWorldMatrix());
    const Affine toLocal(GetTransform().WorldToLocalMatrix());
    // The bounds of the mesh as last drawn; they do not change during the pass.
    const Engine::Rendering::Bounds bounds = _renderer->WorldBounds();
    const float top = bounds.Max().y;
    const float height = bounds.Size().y;
    const bool flat = !(height > kFlatHeight);
    const float perHeight = flat ? 0.0f : 1.0f / height;

    for (SoftBodyVertex& vertex : softBodyVertices) {
        const size_t id = static_cast<size_t>(vertex.ID);
        const Vector3& rest = restVertices[id];
        const Vector3 target = toWorld(rest);
        vertex.Shake(target, mass, stiffness, damping);
        const float weight =
            flat ? 0.0f : std::clamp((1.0f - (top - target.y) * perHeight) * intensity, 0.0f, 1.0f);
        // The mass's offset from its target, turned into local space: local minus rest, and
        // exactly zero for a mass at rest.
        _vertexArray[id] = rest + toLocal.Turn(vertex.Position - target) * weight;
    }
    // The work buffer becomes the drawn mesh; the old drawn vertices are the next work buffer.
    std::swap(_cloneMesh->vertices, _vertexArray);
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
