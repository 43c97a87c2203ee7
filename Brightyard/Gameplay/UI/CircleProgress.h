#pragma once
// A progress ring in the world: an arc disc whose sweep shows a value 0..1 (from 90 degrees,
// a full turn at 1), with an icon in the middle.
#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vectors.h"

namespace Engine::UI {
class ArcDisc;
}
namespace Engine::Rendering {
class SpriteRenderer;
struct Sprite;
}  // namespace Engine::Rendering

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Brightyard::Gameplay::UI {

class CircleProgress : public Engine::Core::Component {
public:
    static void Declare(Engine::Data::TypeDeclaration<CircleProgress>& type);

    static constexpr float StartAngleDegrees = 90.0f;
    static constexpr float EndAngleDegrees = 450.0f;

    Engine::Core::Ref<Engine::UI::ArcDisc> progressDisc;
    Engine::Core::Ref<Engine::Rendering::SpriteRenderer> iconSpriteRenderer;

    float Progress() const { return _progress; }
    // Clamped to 0..1; the disc's end angle follows.
    void SetProgress(float progress);
    void SetIconSprite(std::shared_ptr<const Engine::Rendering::Sprite> sprite);
    void SetColor(const Engine::Math::Vector4& color);
    // Shows or hides the ring's whole object.
    void SetIsActive(bool active);

private:
    float _progress = 0.0f;
};

}  // namespace Brightyard::Gameplay::UI
