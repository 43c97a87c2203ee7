#pragma once
// A capsule around `center`: `height` is the whole length, caps included, along the axis
// `direction` (0 = x, 1 = y, 2 = z). The height scales with that axis, the radius with the
// larger of the other two.
#include <memory>

#include "Engine/Physics/Collider.h"

class btCapsuleShape;

namespace Engine::Physics {

class CapsuleCollider : public Collider {
public:
    Math::Vector3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    CapsuleCollider();
    ~CapsuleCollider() override;

    static void Declare(Data::TypeDeclaration<CapsuleCollider>& type);

protected:
    bool UpdateShape(const Math::Vector3& scale) override;
    btCollisionShape* Shape() const override;
    Math::Vector3 LocalCenter() const override { return center; }
    float DistanceFromLocalPoint(const Math::Vector3& local) const override;
    Rendering::Bounds LocalBounds() const override;

private:
    int Axis() const { return direction < 0 || direction > 2 ? 1 : direction; }

    std::unique_ptr<btCapsuleShape> _shape;
    float _radius = -1.0f;
    float _halfSegment = -1.0f;
    int _axis = -1;
};

}  // namespace Engine::Physics
