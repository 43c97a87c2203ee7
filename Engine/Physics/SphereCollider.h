#pragma once
// A sphere of `radius` around `center`; the radius scales with the largest axis of the scale.
#include <memory>

#include "Engine/Physics/Collider.h"

class btSphereShape;

namespace Engine::Physics {

class SphereCollider : public Collider {
public:
    Math::Vector3 center{0.0f};
    float radius = 0.5f;

    SphereCollider();
    ~SphereCollider() override;

    static void Declare(Data::TypeDeclaration<SphereCollider>& type);

    float WorldRadius() const { return _radius; }

protected:
    bool UpdateShape(const Math::Vector3& scale) override;
    btCollisionShape* Shape() const override;
    Math::Vector3 LocalCenter() const override { return center; }
    float DistanceFromLocalPoint(const Math::Vector3& local) const override;
    Rendering::Bounds LocalBounds() const override;

private:
    std::unique_ptr<btSphereShape> _shape;
    float _radius = -1.0f;
};

}  // namespace Engine::Physics
