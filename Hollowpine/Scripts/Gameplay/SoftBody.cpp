#include "Hollowpine/Scripts/Gameplay/SoftBody.h"

#include <algorithm>

#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Components.h"
#include "Engine/Math/Lanes.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/MeshSource.h"

namespace Hollowpine::Scripts::Gameplay {

using Engine::Math::Choose;
using Engine::Math::Lanes;
using Engine::Math::Matrix4;
using Engine::Math::Splat;
using Engine::Math::Vector3;
using Engine::Platform::Log;

namespace {

// Bounds lower than this have no height to measure a vertex against.
constexpr float kFlatHeight = 1e-6f;

// Vertices in blocks: the same code runs on one vertex with F = float and on four side by side
// with F = Lanes, where each lane's operations match the single vertex's exactly.
template <class F>
struct Block;
template <>
struct Block<float> {
    static constexpr size_t kSize = 1;
    template <class Get>
    static float Gather(const Get& get) {
        return get(0);
    }
    template <class Set>
    static void Scatter(const float value, const Set& set) {
        set(0, value);
    }
};
template <>
struct Block<Lanes> {
    static constexpr size_t kSize = 4;
    template <class Get>
    static Lanes Gather(const Get& get) {
        return Lanes{get(0), get(1), get(2), get(3)};
    }
    template <class Set>
    static void Scatter(const Lanes& value, const Set& set) {
        for (size_t i = 0; i < kSize; ++i)
            set(i, value[i]);
    }
};

// One vector field of a block of vertices, component by component.
template <class F, class Get>
Point3<F> GatherPoint(const Get& get) {
    return {Block<F>::Gather([&](size_t i) { return get(i).x; }),
            Block<F>::Gather([&](size_t i) { return get(i).y; }),
            Block<F>::Gather([&](size_t i) { return get(i).z; })};
}
template <class F, class Get>
void ScatterPoint(const Point3<F>& point, const Get& get) {
    Block<F>::Scatter(point.x, [&](size_t i, float v) { get(i).x = v; });
    Block<F>::Scatter(point.y, [&](size_t i, float v) { get(i).y = v; });
    Block<F>::Scatter(point.z, [&](size_t i, float v) { get(i).z = v; });
}

// An affine matrix with each entry spread over F, applied in the order of glm's product: a point
// as ((m0 x + m1 y) + m2 z) + m3 per row.
template <class F>
struct Affine {
    explicit Affine(const Matrix4& matrix) {
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 3; ++row)
                m[column][row] = Splat<F>(matrix[column][row]);
        }
    }
    // A direction or offset: no translation.
    Point3<F> Turn(const Point3<F>& p) const {
        return {(m[0][0] * p.x + m[1][0] * p.y) + m[2][0] * p.z,
                (m[0][1] * p.x + m[1][1] * p.y) + m[2][1] * p.z,
                (m[0][2] * p.x + m[1][2] * p.y) + m[2][2] * p.z};
    }
    Point3<F> operator()(const Point3<F>& p) const {
        const Point3<F> turned = Turn(p);
        return {turned.x + m[3][0], turned.y + m[3][1], turned.z + m[3][2]};
    }
    F m[4][3];
};

Vector3 World(const Affine<float>& toWorld, const Vector3& local) {
    const Point3<float> world = toWorld({local.x, local.y, local.z});
    return {world.x, world.y, world.z};
}

// What every vertex of one step shares, spread over F.
template <class F>
struct StepFrame {
    Affine<F> toWorld, toLocal;
    F top, perHeight, intensity;  // perHeight: 1 / the drawn bounds' height
    bool flat;
    float stiffness, inverseMass, damping;
};

// One step of the Block<F>::kSize vertices from `first`: their springs, then their drawn places.
template <class F>
void StepBlock(SoftBodyVertex* first, const StepFrame<F>& frame, const Vector3* rest,
               Vector3* out) {
    const auto vertex = [first](size_t i) -> SoftBodyVertex& { return first[i]; };
    const auto id = [first](size_t i) { return static_cast<size_t>(first[i].ID); };
    const Point3<F> home = GatherPoint<F>([&](size_t i) -> const Vector3& { return rest[id(i)]; });
    const Point3<F> target = frame.toWorld(home);
    Point3<F> position = GatherPoint<F>([&](size_t i) -> Vector3& { return vertex(i).Position; });
    Point3<F> velocity = GatherPoint<F>([&](size_t i) -> Vector3& { return vertex(i).Velocity; });
    Point3<F> force;
    StepSpring(target, position, velocity, force, frame.stiffness, frame.inverseMass,
               frame.damping);
    ScatterPoint(position, [&](size_t i) -> Vector3& { return vertex(i).Position; });
    ScatterPoint(velocity, [&](size_t i) -> Vector3& { return vertex(i).Velocity; });
    ScatterPoint(force, [&](size_t i) -> Vector3& { return vertex(i).Force; });

    // The weight by height in the drawn bounds, clamped to 0..1 as std::clamp would.
    const F zero = Splat<F>(0.0f), one = Splat<F>(1.0f);
    F weight = (one - (frame.top - target.y) * frame.perHeight) * frame.intensity;
    weight = Choose(weight < zero, zero, weight);
    weight = Choose(one < weight, one, weight);
    if (frame.flat) weight = zero;
    // The mass's offset from its target, turned into local space: local minus rest, and
    // exactly zero for a mass at rest.
    const Point3<F> offset = frame.toLocal.Turn(
        Point3<F>{position.x - target.x, position.y - target.y, position.z - target.z});
    ScatterPoint(Point3<F>{home.x + offset.x * weight, home.y + offset.y * weight,
                           home.z + offset.z * weight},
                 [&](size_t i) -> Vector3& { return out[id(i)]; });
}

}  // namespace

void SoftBody::OnStart() {
    Engine::Rendering::MeshSource* filter =
        GetObject().FindComponent<Engine::Rendering::MeshSource>();
    _renderer = GetObject().FindComponent<Engine::Rendering::MeshRenderer>();
    if (!filter || !filter->mesh || !_renderer) {
        Log::Error("SoftBody {}: needs a MeshSource with a mesh and a MeshRenderer; it stays rigid",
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

    const Affine<float> toWorld(GetTransform().LocalToWorldMatrix());
    const std::vector<Vector3>& vertices = _cloneMesh->vertices;
    softBodyVertices.clear();
    softBodyVertices.reserve(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i)
        softBodyVertices.emplace_back(static_cast<std::int32_t>(i), vertices[i],
                                      World(toWorld, vertices[i]));
}

void SoftBody::OnPhysicsStep() {
    Step();
}

void SoftBody::Step() {
    if (!_cloneMesh || !_renderer) return;
    // The bounds of the mesh as last drawn; they do not change during the pass.
    const Engine::Rendering::Bounds bounds = _renderer->WorldBounds();
    const float height = bounds.Size().y;
    const bool flat = !(height > kFlatHeight);
    const auto frameOf = [&](auto lanes) {
        using F = decltype(lanes);
        return StepFrame<F>{Affine<F>(GetTransform().LocalToWorldMatrix()),
                            Affine<F>(GetTransform().WorldToLocalMatrix()),
                            Splat<F>(bounds.Max().y),
                            Splat<F>(flat ? 0.0f : 1.0f / height),
                            Splat<F>(intensity),
                            flat,
                            stiffness,
                            1.0f / mass,
                            damping};
    };
    const StepFrame<Lanes> four = frameOf(Lanes{});
    const StepFrame<float> one = frameOf(0.0f);
    const size_t count = softBodyVertices.size();
    const Vector3* rest = _oriMesh->vertices.data();
    Vector3* out = _vertexArray.data();
    size_t i = 0;
    for (; i + Block<Lanes>::kSize <= count; i += Block<Lanes>::kSize)
        StepBlock<Lanes>(&softBodyVertices[i], four, rest, out);
    for (; i < count; i += Block<float>::kSize)
        StepBlock<float>(&softBodyVertices[i], one, rest, out);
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
