#pragma once
// Position, rotation and scale of an object relative to its parent. World values are derived
// from the parent chain on every read, so they are never stale.
// Euler angles are degrees applied Z, then X, then Y about the parent's axes (q = Ry * Rx * Rz).
// A rotation's forward is its +Z; look rotations turn +Z towards the target (left-handed world).
#include <string_view>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Core {

class Object;

class Transform {
public:
    explicit Transform(Object& owner) : _object(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& GetObject() const { return *_object; }
    // A transform lives and dies with its object, so Ref<Transform> watches the object's anchor.
    const LifeAnchor& Life() const;

    Transform* Parent() const { return _parent; }
    // Keeps the world pose by default, like dragging an object in an editor's hierarchy.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return _children.size(); }
    Transform& GetChild(size_t index) const { return *_children[index]; }
    const std::vector<Transform*>& Children() const { return _children; }
    // Room for `count` children, so that parenting up to that many allocates nothing.
    void ReserveChildren(const size_t count) { _children.reserve(count); }
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    // Finds a descendant by a "/"-separated path of names.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform& Root();

    const Math::Vector3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Math::Vector3& value) { _localPosition = value; }
    const Math::Quaternion& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Math::Quaternion& value);
    const Math::Vector3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Math::Vector3& value) { _localScale = value; }
    Math::Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Math::Vector3& degrees);

    Math::Vector3 Position() const;
    void SetPosition(const Math::Vector3& value);
    Math::Quaternion Rotation() const;
    void SetRotation(const Math::Quaternion& value);
    Math::Vector3 EulerAngles() const;
    void SetEulerAngles(const Math::Vector3& degrees);
    Math::Vector3 LossyScale() const;
    void SetPositionAndRotation(const Math::Vector3& position, const Math::Quaternion& rotation);

    Math::Vector3 Right() const;
    Math::Vector3 Up() const;
    Math::Vector3 Forward() const;
    void SetForward(const Math::Vector3& direction);

    Math::Matrix4 LocalMatrix() const;
    Math::Matrix4 LocalToWorldMatrix() const;
    Math::Matrix4 WorldToLocalMatrix() const;

    Math::Vector3 TransformPoint(const Math::Vector3& point) const;
    Math::Vector3 InverseTransformPoint(const Math::Vector3& point) const;
    // Directions ignore scale; vectors do not.
    Math::Vector3 TransformDirection(const Math::Vector3& direction) const;
    Math::Vector3 InverseTransformDirection(const Math::Vector3& direction) const;
    Math::Vector3 TransformVector(const Math::Vector3& vector) const;
    Math::Vector3 InverseTransformVector(const Math::Vector3& vector) const;

    void LookAt(const Math::Vector3& target, const Math::Vector3& worldUp = Math::Up);
    void Translate(const Math::Vector3& worldOffset) { SetPosition(Position() + worldOffset); }
    // Rotates by Euler degrees about the object's own axes.
    void Rotate(const Math::Vector3& degrees);

private:
    friend class Object;
    friend class Scene;
    void DetachFromParent();
    static Math::Vector3 SafeScale(const Math::Vector3& scale);

    Object* _object;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Math::Vector3 _localPosition{0.0f};
    Math::Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Math::Vector3 _localScale{1.0f};
};

}  // namespace Engine::Core
