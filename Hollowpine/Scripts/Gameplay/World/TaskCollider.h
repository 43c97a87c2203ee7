#pragma once
// Turns its object's collider into a trigger volume and reports an entering object to
// OnTaskTriggered: only the first entry with triggerOnce, and only objects whose tag is in
// `tags` with triggerTags (an empty list then accepts nothing). IsTriggered is set after the
// first report and never resets. Entries count only when one of the two objects carries a
// rigid body. A game derives a collider per task.
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Hollowpine::Scripts::Gameplay::World {

class TaskCollider : public Engine::Core::Component {
public:
    bool triggerOnce = false;
    bool triggerTags = false;
    std::vector<std::string> tags;

    void OnCreate() override;
    void OnTriggerBegin(Engine::Physics::Collider& other) override;
    // One entry of `other`, as the trigger reports it.
    void Enter(const Engine::Core::Object& other);

    bool IsTriggered() const { return _isTriggered; }

    static void Declare(Engine::Data::TypeDeclaration<TaskCollider>& type);

protected:
    virtual void OnTaskTriggered() = 0;

private:
    bool Accepts(const Engine::Core::Object& other) const;

    Engine::Core::Ref<Engine::Physics::Collider> _collider;
    bool _isTriggered = false;
};

}  // namespace Hollowpine::Scripts::Gameplay::World
