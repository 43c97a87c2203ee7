/*
 * Turns a render mesh into a Bullet triangle shape and answers the exact geometry tests the base
 * collider asks for. UpdateShape drives it: Rebuild copies the mesh data when the mesh or its
 * version changed, and otherwise only the scale is set. The copies stay in mesh units, so the
 * distance, bounds and texture lookups multiply by ShapeScale() themselves. UpdateShape has to run
 * before Shape(), which is null until then.
 */
#include "Engine/Physics/MeshCollider.h"

#include <algorithm>
#include <limits>

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <btBulletDynamicsCommon.h>

#include "Engine/Data/Components.h"

namespace Engine::Physics {

namespace {

// Closest point on triangle abc to p (Ericson, Real-Time Collision Detection 5.1.5).
Math::Vector3 ClosestOnTriangle(const Math::Vector3& p, const Math::Vector3& a,
                                const Math::Vector3& b, const Math::Vector3& c) {
    // The signs of these dot products tell which corner, edge or face region p lies in. Corners
    // and edges are ruled out first, so the last line deals with the inside alone. A triangle
    // shrunk to one point returns a at the first test, before any division by zero.
    const Math::Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const Math::Vector3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const Math::Vector3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // With a (0,0,0), b (4,0,0), c (0,4,0) and p (1,1,5), va is 128 and vb and vc are 64, so ab
    // and ac weigh 0.25 each and the result is (1,1,0).
    const float denominator = 1.0f / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

}  // namespace

MeshCollider::MeshCollider() : Collider(ShapeType::Mesh) {}

// Defined here because the header only forward-declares the Bullet types that the unique_ptr
// members delete.
MeshCollider::~MeshCollider() = default;

bool MeshCollider::Rebuild() {
    const Rendering::Mesh* mesh = sharedMesh.get();
    // A mesh edited in place keeps its address, so its version is compared too. Without a shape
    // the build goes on even for a null mesh.
    if (_shape && mesh == _builtFrom && (!mesh || mesh->Version() == _builtVersion)) return false;
    // The shape points into the tree, the tree into the index array and that into the vectors, so
    // they are released in this order.
    _shape.reset();
    _bvh.reset();
    _array.reset();
    _vertices.clear();
    _uv.clear();
    _indices.clear();
    _builtFrom = mesh;
    _builtVersion = mesh ? mesh->Version() : 0;
    if (mesh) {
        _vertices = mesh->vertices;
        _uv = mesh->uv;
        for (const auto& subMesh : mesh->subMeshes) {
            for (size_t i = 0; i + 2 < subMesh.size(); i += 3) {
                if (subMesh[i] >= _vertices.size() || subMesh[i + 1] >= _vertices.size() ||
                    subMesh[i + 2] >= _vertices.size())
                    continue;  // a broken triangle is left out rather than read past the end
                for (size_t k = 0; k < 3; ++k)
                    _indices.push_back(static_cast<int>(subMesh[i + k]));
            }
        }
    }
    // Bullet needs at least one triangle; an empty mesh gets a degenerate one far away.
    if (_indices.empty()) {
        _vertices = {Math::Vector3{-1e6f}, Math::Vector3{-1e6f}, Math::Vector3{-1e6f}};
        _uv.clear();
        _indices = {0, 1, 2};
    }
    // Only vertices that a kept triangle uses count, so stray ones do not widen the bounds.
    Math::Vector3 low{std::numeric_limits<float>::max()}, high{-std::numeric_limits<float>::max()};
    for (int index : _indices) {
        low = glm::min(low, _vertices[static_cast<size_t>(index)]);
        high = glm::max(high, _vertices[static_cast<size_t>(index)]);
    }
    _meshBounds = {(low + high) * 0.5f, (high - low) * 0.5f};

    // This holds raw pointers into _indices and _vertices, which must not change again while the
    // shape lives.
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(_indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(_indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(_vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(_vertices.data());
    part.m_vertexStride = sizeof(Math::Vector3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    _array = std::make_unique<btTriangleIndexVertexArray>();
    _array->addIndexedMesh(part, PHY_INTEGER);
    _bvh = std::make_unique<btBvhTriangleMeshShape>(_array.get(), true);
    _bvh->setMargin(0.0f);
    _shape = std::make_unique<btScaledBvhTriangleMeshShape>(_bvh.get(), btVector3(1, 1, 1));
    _shapeScale = Math::Vector3{1.0f};
    return true;
}

bool MeshCollider::UpdateShape(const Math::Vector3& scale) {
    const bool rebuilt = Rebuild();
    // A rebuilt shape starts at scale 1, so it needs the scale set even when that is the same as
    // before.
    if (!rebuilt && scale == _shapeScale) return false;
    _shapeScale = scale;
    _shape->setLocalScaling(btVector3(scale.x, scale.y, scale.z));
    return true;
}

btCollisionShape* MeshCollider::Shape() const {
    return _shape.get();
}

// Walks the triangles one by one, so the cost grows with the mesh. The distance is to the surface:
// a point enclosed by a closed mesh still gets a positive value.
float MeshCollider::DistanceFromLocalPoint(const Math::Vector3& local) const {
    float best = std::numeric_limits<float>::max();
    const Math::Vector3 scale = ShapeScale();
    for (size_t i = 0; i + 2 < _indices.size(); i += 3) {
        const Math::Vector3 a = _vertices[static_cast<size_t>(_indices[i])] * scale;
        const Math::Vector3 b = _vertices[static_cast<size_t>(_indices[i + 1])] * scale;
        const Math::Vector3 c = _vertices[static_cast<size_t>(_indices[i + 2])] * scale;
        best = std::min(best, glm::length(local - ClosestOnTriangle(local, a, b, c)));
    }
    return best;
}

Rendering::Bounds MeshCollider::LocalBounds() const {
    const Math::Vector3 scale = ShapeScale();
    return {_meshBounds.center * scale, _meshBounds.extents * scale};
}

Math::Vector2 MeshCollider::TextureCoordAt(int triangle, const Math::Vector3& worldPoint) const {
    // Bullet counts triangles in the order of _indices, as a single part is added. Triangles left
    // out by Rebuild shift this count against the mesh's own.
    const size_t first = static_cast<size_t>(triangle) * 3;
    if (triangle < 0 || first + 2 >= _indices.size() || _uv.empty()) return Math::Vector2{0.0f};
    const size_t ia = static_cast<size_t>(_indices[first]);
    const size_t ib = static_cast<size_t>(_indices[first + 1]);
    const size_t ic = static_cast<size_t>(_indices[first + 2]);
    if (ia >= _uv.size() || ib >= _uv.size() || ic >= _uv.size()) return Math::Vector2{0.0f};
    // Barycentric weights in the scaled shape frame, where the triangle has its true shape.
    const Math::Vector3 scale = ShapeScale();
    const Math::Vector3 p = WorldToShape(worldPoint);
    const Math::Vector3 a = _vertices[ia] * scale, b = _vertices[ib] * scale,
                        c = _vertices[ic] * scale;
    // For a (0,0,0), b (2,0,0), c (0,2,0) and p (1,0.5,0) the weights come out as v = 0.5, w =
    // 0.25 and u = 0.25.
    const Math::Vector3 v0 = b - a, v1 = c - a, v2 = p - a;
    const float d00 = glm::dot(v0, v0), d01 = glm::dot(v0, v1), d11 = glm::dot(v1, v1);
    const float d20 = glm::dot(v2, v0), d21 = glm::dot(v2, v1);
    const float denominator = d00 * d11 - d01 * d01;
    if (denominator == 0.0f) return _uv[ia];
    const float v = (d11 * d20 - d01 * d21) / denominator;
    const float w = (d00 * d21 - d01 * d20) / denominator;
    const float u = 1.0f - v - w;
    return _uv[ia] * u + _uv[ib] * v + _uv[ic] * w;
}

void MeshCollider::Declare(Data::TypeDeclaration<MeshCollider>& type) {
    type.Base<Collider>().Field("sharedMesh", &MeshCollider::sharedMesh);
}

}  // namespace Engine::Physics

ENGINE_COMPONENT(Engine::Physics::MeshCollider);
