/*
 * Ties a component's enabled state to its membership in the physics world and reads the shape's
 * pose from the transform. ReadPose stores the pose that WorldToShape, GetBounds and
 * OverlapsSphere work from; the last two refresh it themselves only while the collider has no
 * world.
 */
#include "Engine/Physics/Collider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Data/Components.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Platform/Log.h"

namespace Engine::Physics {

Collider::Collider(ShapeType type) : _type(type) {}

Collider::~Collider() {
    if (_world) _world->Remove(*this);
}

void Collider::OnEnable() {
    PhysicsWorld* world =
        Core::Runtime::Exists() ? Core::Runtime::Instance().GetService<PhysicsWorld>() : nullptr;
    if (!world) {
        // The flag holds a collider that is enabled again and again to one warning.
        if (!_warned)
            Platform::Log::Warning("No physics world: collider on \"{}\" does nothing",
                                   GetObject().Path());
        _warned = true;
        return;
    }
    world->Add(*this);
}

void Collider::OnDisable() {
    if (_world) _world->Remove(*this);
}

bool Collider::ReadPose() {
    const Core::Transform& transform = GetTransform();
    const Math::Vector3 position = transform.Position();
    const Math::Quaternion rotation = transform.Rotation();
    const Math::Vector3 scale = glm::abs(transform.LossyScale());
    const bool resized = UpdateShape(scale);
    // The offset is scaled before it is rotated: centre (0, 1, 0) at scale 2 on an unrotated
    // object at (5, 0, 0) gives (5, 2, 0).
    const Math::Vector3 shapePosition = position + rotation * (LocalCenter() * scale);
    // Comparing shapePosition too catches an edited centre on an object that has not moved.
    const bool moved = resized || position != _objectPosition || rotation != _objectRotation ||
                       shapePosition != _position;
    _objectPosition = position;
    _objectRotation = rotation;
    _scale = scale;
    _position = shapePosition;
    _rotation = rotation;
    return moved;
}

Math::Vector3 Collider::WorldToShape(const Math::Vector3& point) const {
    // Undoes translation and rotation but not scale, so distances stay in world units.
    return glm::inverse(_rotation) * (point - _position);
}

Rendering::Bounds Collider::GetBounds() const {
    if (!_world) const_cast<Collider*>(this)->ReadPose();
    Math::Matrix4 pose = glm::mat4_cast(_rotation);
    pose[3] = Math::Vector4(_position, 1.0f);
    return LocalBounds().Transformed(pose);
}

bool Collider::OverlapsSphere(const Math::Vector3& point, float radius) const {
    if (!_world) const_cast<Collider*>(this)->ReadPose();
    return DistanceFromLocalPoint(WorldToShape(point)) <= radius;
}

void Collider::Declare(Data::TypeDeclaration<Collider>& type) {
    type.Field("isTrigger", &Collider::isTrigger);
}

}  // namespace Engine::Physics
