#pragma once
// Takes the how-to-play hint away once it has done its job: when the player has walked the
// tuning's hintWalkDistance (along the ground, from where the hint was shown), the hint fades
// out over hintFadeDuration through the fade group on its object and then hides. A player who
// has learnt to walk no longer needs to be told, so the hint does not stay for the whole first
// level. Without a player or a tuning distance it never fades.
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}
namespace Engine::UI {
class FadeGroup;
}

namespace Brightyard::Gameplay::UI {

class HintFade : public Engine::Core::Component {
public:
    static void Declare(Engine::Data::TypeDeclaration<HintFade>& type);

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

    float Walked() const { return _walked; }
    bool IsFading() const { return _fading; }
    // The fade group's alpha, 1 until the fade starts.
    float Alpha() const;

private:
    Engine::Core::Ref<Engine::UI::FadeGroup> _fadeGroup;
    Engine::Math::Vector3 _lastPosition{0.0f};
    float _walked = 0.0f;
    bool _fading = false;
    bool _hasPosition = false;
};

}  // namespace Brightyard::Gameplay::UI
