/*
 * Narrows the engine's trigger callback down to OnTaskTriggered: OnTriggerBegin hands the entering
 * object to Enter, Accepts filters it, and an accepted entry runs the hook and sets _isTriggered,
 * which Accepts reads back when triggerOnce is on.
 */
#include "Hollowpine/Scripts/Gameplay/World/TaskCollider.h"

#include <algorithm>

#include "Engine/Core/Object.h"
#include "Engine/Data/TypeDeclaration.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Platform/Log.h"

namespace Hollowpine::Scripts::Gameplay::World {

void TaskCollider::OnCreate() {
    _collider = GetObject().FindComponent<Engine::Physics::Collider>();
    if (!_collider) {
        Engine::Platform::Log::Error("TaskCollider {}: no collider on its object; it never fires",
                                     GetObject().Path());
        return;
    }
    _collider->isTrigger = true;
}

void TaskCollider::OnTriggerBegin(Engine::Physics::Collider& other) {
    Enter(other.GetObject());
}

bool TaskCollider::Accepts(const Engine::Core::Object& other) const {
    if (triggerOnce && _isTriggered) return false;
    if (!triggerTags) return true;
    return std::any_of(tags.begin(), tags.end(),
                       [&](const std::string& tag) { return other.HasTag(tag); });
}

// A rejected entry changes nothing, so with triggerOnce and triggerTags an untagged object that
// comes first does not use up the single report. The flag is set after the hook returns, so
// IsTriggered still reads false inside the first OnTaskTriggered.
void TaskCollider::Enter(const Engine::Core::Object& other) {
    if (!Accepts(other)) return;
    OnTaskTriggered();
    _isTriggered = true;
}

void TaskCollider::Declare(Engine::Data::TypeDeclaration<TaskCollider>& type) {
    type.Field("triggerOnce", &TaskCollider::triggerOnce)
        .Field("triggerTags", &TaskCollider::triggerTags)
        .Field("tags", &TaskCollider::tags)
        .State("_collider", &TaskCollider::_collider)
        .State("_isTriggered", &TaskCollider::_isTriggered);
}

}  // namespace Hollowpine::Scripts::Gameplay::World
