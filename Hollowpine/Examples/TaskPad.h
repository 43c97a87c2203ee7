#pragma once
// Example task collider: a pad that takes `triggeredColor` and counts each time its task fires.
#include "Engine/Math/Color.h"
#include "Hollowpine/Scripts/Gameplay/World/TaskCollider.h"

namespace Hollowpine::Examples {

class TaskPad : public Scripts::Gameplay::World::TaskCollider {
public:
    Engine::Math::Color triggeredColor{1.0f, 0.8f, 0.1f, 1.0f};

    int Fired() const { return _fired; }

    static void Declare(Engine::Data::TypeDeclaration<TaskPad>& type);

protected:
    void OnTaskTriggered() override;

private:
    int _fired = 0;
};

}  // namespace Hollowpine::Examples
