#include "Engine/Core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "Engine/Core/Object.h"
#include "Engine/Math/Rotations.h"

namespace Engine::Core {

const LifeAnchor& Transform::Life() const {
    return _object->Life();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Parenting to itself or to a descendant would close a loop, and the walks up the chain would
    // never end.
    if (parent == _parent || parent == this || (parent && parent->IsChildOf(*this))) return;
    // The world pose is read while the old parent is still linked, since detaching changes what
    // these getters return.
    const Math::Vector3 position = Position();
    const Math::Quaternion rotation = Rotation();
    const Math::Vector3 scale = LossyScale();
    DetachFromParent();
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    // Without this the local values stay untouched, so the object takes on a new world pose under
    // the new parent.
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        // World scale is the product along the chain, so it is divided by the parent's: world
        // scale 2 under a parent of scale 4 gives local scale 0.5.
        _localScale = parent ? scale / SafeScale(parent->LossyScale()) : scale;
    }
    _object->RefreshActive();
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    // Erasing this way keeps the remaining siblings in order, which SiblingIndex relies on.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
}

size_t Transform::SiblingIndex() const {
    if (!_parent) return 0;
    const auto& siblings = _parent->_children;
    return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) -
                               siblings.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index counts positions after the removal: moving A to 1 in A, B, C gives B, A, C. Larger
    // indices are cut to the end.
    siblings.insert(
        siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
}

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : _children) {
        if (child->GetObject().Name() != head) continue;
        if (slash == std::string_view::npos) return child;
        // A failed branch does not end the search: for "a/b" with two children named "a", the
        // second is tried when the first has no "b".
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself; SetParent tests for
    // itself separately all the same.
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return *t;
}

void Transform::SetLocalRotation(const Math::Quaternion& value) {
    _localRotation = glm::normalize(value);
}

Math::Vector3 Transform::LocalEulerAngles() const {
    return Math::EulerAngles(_localRotation);
}

void Transform::SetLocalEulerAngles(const Math::Vector3& degrees) {
    _localRotation = Math::Euler(degrees);
}

Math::Vector3 Transform::Position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Math::Vector3& value) {
    _localPosition = _parent ? _parent->InverseTransformPoint(value) : value;
}

Math::Quaternion Transform::Rotation() const {
    return _parent ? glm::normalize(_parent->Rotation() * _localRotation) : _localRotation;
}

void Transform::SetRotation(const Math::Quaternion& value) {
    const Math::Quaternion world = glm::normalize(value);
    // Solves world = parent * local for local, hence the parent's inverse on the left.
    _localRotation = _parent ? glm::normalize(glm::inverse(_parent->Rotation()) * world) : world;
}

Math::Vector3 Transform::EulerAngles() const {
    return Math::EulerAngles(Rotation());
}

void Transform::SetEulerAngles(const Math::Vector3& degrees) {
    SetRotation(Math::Euler(degrees));
}

Math::Vector3 Transform::LossyScale() const {
    // A product per axis that ignores rotation, so it only approximates the true scale when a
    // rotated child sits under an unevenly scaled parent.
    return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

void Transform::SetPositionAndRotation(const Math::Vector3& position,
                                       const Math::Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Math::Vector3 Transform::Right() const {
    return Rotation() * Math::Right;
}
Math::Vector3 Transform::Up() const {
    return Rotation() * Math::Up;
}
Math::Vector3 Transform::Forward() const {
    return Rotation() * Math::Forward;
}

void Transform::SetForward(const Math::Vector3& direction) {
    SetRotation(Math::LookRotation(direction));
}

Math::Matrix4 Transform::LocalMatrix() const {
    Math::Matrix4 m = glm::translate(Math::Matrix4(1.0f), _localPosition);
    m *= glm::mat4_cast(_localRotation);
    return glm::scale(m, _localScale);
}

Math::Matrix4 Transform::LocalToWorldMatrix() const {
    return _parent ? _parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

Math::Matrix4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

Math::Vector3 Transform::TransformPoint(const Math::Vector3& point) const {
    // With scale 2, no rotation and position (1, 0, 0), the point (1, 0, 0) becomes (3, 0, 0) in
    // the parent's space.
    const Math::Vector3 local = _localRotation * (_localScale * point) + _localPosition;
    return _parent ? _parent->TransformPoint(local) : local;
}

Math::Vector3 Transform::InverseTransformPoint(const Math::Vector3& point) const {
    // The recursion undoes the outermost ancestor first; this level is then undone in reverse
    // order: position, rotation, scale. In the example of TransformPoint, (3 - 1) / 2 gives 1
    // again.
    const Math::Vector3 inParent = _parent ? _parent->InverseTransformPoint(point) : point;
    return (glm::inverse(_localRotation) * (inParent - _localPosition)) / SafeScale(_localScale);
}

Math::Vector3 Transform::TransformDirection(const Math::Vector3& direction) const {
    return Rotation() * direction;
}

Math::Vector3 Transform::InverseTransformDirection(const Math::Vector3& direction) const {
    return glm::inverse(Rotation()) * direction;
}

Math::Vector3 Transform::TransformVector(const Math::Vector3& vector) const {
    // As in TransformPoint but without the position, because a vector is a difference between
    // points.
    const Math::Vector3 local = _localRotation * (_localScale * vector);
    return _parent ? _parent->TransformVector(local) : local;
}

Math::Vector3 Transform::InverseTransformVector(const Math::Vector3& vector) const {
    const Math::Vector3 inParent = _parent ? _parent->InverseTransformVector(vector) : vector;
    return (glm::inverse(_localRotation) * inParent) / SafeScale(_localScale);
}

void Transform::LookAt(const Math::Vector3& target, const Math::Vector3& worldUp) {
    const Math::Vector3 direction = target - Position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(Math::LookRotation(direction, worldUp));
}

void Transform::Rotate(const Math::Vector3& degrees) {
    // Multiplying on the right turns about the object's own axes; on the left it would turn about
    // the parent's.
    _localRotation = glm::normalize(_localRotation * Math::Euler(degrees));
}

Math::Vector3 Transform::SafeScale(const Math::Vector3& scale) {
    Math::Vector3 safe = scale;
    for (int i = 0; i < 3; ++i) {
        // Keeps the inverse transforms and SetParent from dividing by zero on a flattened axis.
        if (std::abs(safe[i]) < 1e-8f) safe[i] = 1e-8f;
    }
    return safe;
}

}  // namespace Engine::Core
