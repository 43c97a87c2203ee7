/*
 * Passes a component's requests on to its object and that object's scene. SetEnabled and
 * IsActiveAndEnabled tolerate a component not yet attached; the other methods dereference the
 * object and need one.
 */
#include "Engine/Core/Component.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/Scene.h"

namespace Engine::Core {

Transform& Component::GetTransform() const {
    return _object->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The flag is already stored, so before creation or under an inactive object the change is
    // remembered without telling the scene.
    if (!_object || !_created || _destroyed || !_object->ActiveInHierarchy()) return;
    Scene& scene = _object->GetScene();
    if (enabled) {
        scene.Enable(*this);
    } else {
        scene.Disable(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroyed && _object && _object->ActiveInHierarchy();
}

void Component::StartRoutine(Routine routine) {
    _object->GetScene().StartRoutine(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    _object->GetScene().StopRoutines(*this);
}

}  // namespace Engine::Core
