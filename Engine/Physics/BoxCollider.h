#pragma once
// A box of `size` around `center`, both in the object's local units.
#include <memory>

#include "Engine/Physics/Collider.h"

class btBoxShape;

namespace Engine::Physics {

class BoxCollider : public Collider {
public:
    Math::Vector3 center{0.0f};
    Math::Vector3 size{1.0f};

    BoxCollider();
    ~BoxCollider() override;

    static void Declare(Data::TypeDeclaration<BoxCollider>& type);

    // Half extents in world units at the last physics step.
    Math::Vector3 WorldHalfExtents() const { return _halfExtents; }

protected:
    bool UpdateShape(const Math::Vector3& scale) override;
    btCollisionShape* Shape() const override;
    Math::Vector3 LocalCenter() const override { return center; }
    float DistanceFromLocalPoint(const Math::Vector3& local) const override;
    Rendering::Bounds LocalBounds() const override;

private:
    std::unique_ptr<btBoxShape> _shape;
    Math::Vector3 _halfExtents{-1.0f};
};

}  // namespace Engine::Physics
