#pragma once
// The level-completed card's arrival: each time the card is shown it starts `startOffset` away
// from its resting place at `startScale` of its resting size and eases into place over
// `duration` seconds along the curve named by `ease`, while `confetti` bursts over the yard.
// The resting pose is the one the card has when it is first shown (its layout's placing).
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vectors.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/TweenHandle.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}
namespace Engine::Particles {
class ParticleSystem;
}

namespace Brightyard::Gameplay::UI {

class CardEntrance : public Engine::Core::Component {
public:
    float duration = 0.5f;
    float startScale = 0.5f;
    Engine::Math::Vector3 startOffset{0.0f};  // local units (screen pixels on a screen canvas)
    std::string ease = "OutBack";
    Engine::Core::Ref<Engine::Particles::ParticleSystem> confetti;  // may be absent

    void OnPrepare() override;
    void OnEnable() override;

    const Engine::Math::Vector3& RestingPosition() const { return _restingPosition; }
    const Engine::Math::Vector3& RestingScale() const { return _restingScale; }
    // The scale tween of the last entrance (the move runs beside it, as long).
    const Engine::Tween::TweenHandle& Entrance() const { return _entrance; }

    static void Declare(Engine::Data::TypeDeclaration<CardEntrance>& type);

private:
    Engine::Tween::Ease Curve();

    Engine::Math::Vector3 _restingPosition{0.0f};
    Engine::Math::Vector3 _restingScale{1.0f};
    Engine::Tween::TweenHandle _entrance;
    bool _hasRest = false;
    bool _warned = false;
};

}  // namespace Brightyard::Gameplay::UI
