#pragma once
// Steering by the direction of a drag: while the pointer is held the character turns to face
// the way the finger has moved from where it went down (screen right is heading 0, screen up
// heading -90, plus offsetRotation, negated) and its navigation agent walks it forward at the
// agent's speed. A finger that has not moved yet points nowhere and leaves the character
// standing. Releasing the pointer, switching control off mid-drag or disabling the controller
// stops the agent.
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vectors.h"
#include "Hollowpine/Scripts/Gameplay/Controls/Movement.h"

namespace Engine::Navigation {
class NavigationAgent;
}

namespace Hollowpine::Scripts::Gameplay::Controls {

class FreeroamMovement : public Movement {
public:
    static void Declare(Engine::Data::TypeDeclaration<FreeroamMovement>& type);

    // Degrees added to the drag's angle before it becomes the heading.
    float offsetRotation = 0.0f;

    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;

    using Movement::Move;
    // Turns to the heading (degrees about y), walks forward, then Movement::Move.
    virtual void Move(float heading);
    void Stop() override;

    virtual bool IsControlEnabled() const { return _isControlEnabled; }
    virtual void SetIsControlEnabled(bool enabled);

    // The heading of a drag by `offset` pixels.
    static float HeadingOf(const Engine::Math::Vector2& offset, float offsetRotation);

private:
    void StopAgent();

    Engine::Math::Vector2 _firstTouchPosition{0.0f};
    Engine::Core::Ref<Engine::Navigation::NavigationAgent> _agent;
    bool _isControlEnabled = true;
    bool _isSteering = false;  // moved since the last stop
};

}  // namespace Hollowpine::Scripts::Gameplay::Controls
