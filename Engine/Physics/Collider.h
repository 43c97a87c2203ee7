#pragma once
// A collider gives its object a shape in the physics world. It follows the object's world pose
// and lossy scale at every physics step. A trigger reports overlaps (enter, stay, exit) instead
// of blocking; the hooks reach the components of both objects when one of the two carries a
// Rigidbody. Colliders join the world when enabled and leave it, ending their pairs, when not.
#include <cstdint>
#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Math/Vectors.h"
#include "Engine/Rendering/Mesh.h"

class btCollisionShape;
class btRigidBody;

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}  // namespace Engine::Data

namespace Engine::Physics {

class PhysicsWorld;
class Rigidbody;

enum class ShapeType { Box, Sphere, Capsule, Mesh };

class Collider : public Core::Component {
public:
    bool isTrigger = false;

    static void Declare(Data::TypeDeclaration<Collider>& type);

    ~Collider() override;

    ShapeType Type() const { return _type; }
    // The enabled Rigidbody on the same object, if any.
    Rigidbody* AttachedRigidbody() const { return _rigidbody; }
    // World-space box around the shape, at the pose of the last physics step (or now, when the
    // collider is not in a world).
    Rendering::Bounds GetBounds() const;
    // Whether a sphere (world units) touches the shape, at the pose of the last step.
    bool OverlapsSphere(const Math::Vector3& point, float radius) const;
    bool IsInWorld() const { return _world != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Collider(ShapeType type);

    // Shape dimensions in world units for a lossy scale; true when anything changed.
    virtual bool UpdateShape(const Math::Vector3& scale) = 0;
    virtual btCollisionShape* Shape() const = 0;
    // Offset of the shape's centre from the object's pivot, in the object's local units.
    virtual Math::Vector3 LocalCenter() const { return Math::Vector3{0.0f}; }
    // Exact tests in the shape's frame (origin at the shape centre, unrotated, world units).
    virtual float DistanceFromLocalPoint(const Math::Vector3& local) const = 0;
    virtual Rendering::Bounds LocalBounds() const = 0;

    Math::Vector3 ShapeScale() const { return _scale; }
    // World point into the shape's frame (origin at the shape centre, unrotated, world units).
    Math::Vector3 WorldToShape(const Math::Vector3& point) const;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    enum class Mode : std::uint8_t { None, Static, Kinematic, Dynamic };

    // Pose and scale from the transform, the shape resized; true when anything moved.
    bool ReadPose();

    ShapeType _type;
    PhysicsWorld* _world = nullptr;
    Rigidbody* _rigidbody = nullptr;
    std::unique_ptr<btRigidBody> _body;
    std::uint32_t _id = 0;
    Mode _mode = Mode::None;
    bool _modeTrigger = false;
    bool _modeHasBody = false;
    bool _warned = false;
    // Object pose as last read from (or written to) the transform, and the shape's pose.
    Math::Vector3 _objectPosition{0.0f};
    Math::Quaternion _objectRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Math::Vector3 _scale{1.0f};
    Math::Vector3 _position{0.0f};
    Math::Quaternion _rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Engine::Physics
