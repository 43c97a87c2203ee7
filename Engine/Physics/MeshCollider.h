#pragma once
// A triangle mesh, taken from `sharedMesh` when the collider first joins the world (and again
// when the mesh's version moves). Ray hits on it report the texture coordinate of the hit,
// interpolated from the triangle's three texture coordinates. Mesh colliders never move as
// simulated bodies; on an object with a Rigidbody they follow the transform.
#include <memory>
#include <vector>

#include "Engine/Physics/Collider.h"

class btBvhTriangleMeshShape;
class btScaledBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace Engine::Physics {

class MeshCollider : public Collider {
public:
    std::shared_ptr<Rendering::Mesh> sharedMesh;

    MeshCollider();
    ~MeshCollider() override;

    static void Declare(Data::TypeDeclaration<MeshCollider>& type);

    // Texture coordinate of a point on triangle `triangle`, the point in world space at the
    // pose of the last step; (0, 0) for a mesh without texture coordinates.
    Math::Vector2 TextureCoordAt(int triangle, const Math::Vector3& worldPoint) const;
    size_t TriangleCount() const { return _indices.size() / 3; }

protected:
    bool UpdateShape(const Math::Vector3& scale) override;
    btCollisionShape* Shape() const override;
    float DistanceFromLocalPoint(const Math::Vector3& local) const override;
    Rendering::Bounds LocalBounds() const override;

private:
    bool Rebuild();

    const Rendering::Mesh* _builtFrom = nullptr;
    std::uint64_t _builtVersion = 0;
    std::vector<Math::Vector3> _vertices;
    std::vector<Math::Vector2> _uv;
    std::vector<int> _indices;
    Rendering::Bounds _meshBounds;
    std::unique_ptr<btTriangleIndexVertexArray> _array;
    std::unique_ptr<btBvhTriangleMeshShape> _bvh;
    std::unique_ptr<btScaledBvhTriangleMeshShape> _shape;
    Math::Vector3 _shapeScale{-1.0f};
};

}  // namespace Engine::Physics
