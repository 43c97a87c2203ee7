#pragma once
// A bouncing arrow over the next useful thing to do, until the first machine is built: the stack
// to collect from while the player carries less than the site still asks for (and the stack has
// items), then the construction site, or the tool station when the site is not open. Built (at
// once by the level set-up, or in play) the site ends the guidance for the level. Height and
// bounce come from the feedback tuning.
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Data/Enum.h"

namespace Engine::Core {
class Object;
class Transform;
}  // namespace Engine::Core
namespace Engine::Data {
template <class T>
class TypeDeclaration;
}
namespace Brightyard::Gameplay::Areas {
class StackArea;
}

namespace Brightyard::Gameplay {

class BuildArea;

enum class GuideTarget { None, Collect, Build, Fill };
ENGINE_ENUM(GuideTarget, None, Collect, Build, Fill)

class GuideArrow : public Engine::Core::Component {
public:
    // After the game manager's start step, which builds what the level starts with.
    static constexpr int HookOrder = 0;

    Engine::Core::Ref<Areas::StackArea> collectTarget;
    Engine::Core::Ref<BuildArea> buildTarget;
    Engine::Core::Ref<Engine::Core::Transform> fillTarget;
    Engine::Core::Ref<Engine::Core::Object> arrow;  // the picture, hidden with no target

    static void Declare(Engine::Data::TypeDeclaration<GuideArrow>& type);

    void OnFrame() override;

    GuideTarget Target() const { return _target; }
    bool IsDone() const { return _done; }

private:
    GuideTarget ChooseTarget() const;
    const Engine::Core::Transform* TargetTransform(GuideTarget target) const;
    void Show(bool shown) const;

    GuideTarget _target = GuideTarget::None;
    float _time = 0.0f;
    bool _done = false;
};

}  // namespace Brightyard::Gameplay
