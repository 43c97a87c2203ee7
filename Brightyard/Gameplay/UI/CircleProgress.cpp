/*
 * Shows a fraction as the sweep of a disc, with an icon and a colour, where each setter skips a
 * disc or icon renderer that is not set.
 */
#include "Brightyard/Gameplay/UI/CircleProgress.h"

#include "Engine/Core/Object.h"
#include "Engine/Data/Components.h"
#include "Engine/Math/Scalar.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/UI/ArcDisc.h"

namespace Brightyard::Gameplay::UI {

namespace {

// Pi / 180, so 180 degrees become about 3.14159.
constexpr float DegreesToRadians = 0.017453292f;

}  // namespace

// The value is clamped first, so 1.3 counts as 1 and -0.2 as 0, and it is stored even when there
// is no disc to draw it. At 0.5 the arc ends midway between the two limit angles.
void CircleProgress::SetProgress(const float progress) {
    using Engine::Math::Scalar;
    _progress = Scalar::Clamp01(progress);
    if (!progressDisc) return;
    progressDisc->endAngle =
        Scalar::Lerp(StartAngleDegrees, EndAngleDegrees, _progress) * DegreesToRadians;
}

void CircleProgress::SetIconSprite(std::shared_ptr<const Engine::Rendering::Sprite> sprite) {
    if (iconSpriteRenderer) iconSpriteRenderer->sprite = std::move(sprite);
}

void CircleProgress::SetColor(const Engine::Math::Vector4& color) {
    if (progressDisc) progressDisc->color = color;
}

// Switches the whole object, so the disc's and icon's own settings are left untouched.
void CircleProgress::SetIsActive(const bool active) {
    GetObject().SetActive(active);
}

}  // namespace Brightyard::Gameplay::UI

void Brightyard::Gameplay::UI::CircleProgress::Declare(
    Engine::Data::TypeDeclaration<CircleProgress>& type) {
    type.Field("progressDisc", &CircleProgress::progressDisc)
        .Field("iconSpriteRenderer", &CircleProgress::iconSpriteRenderer)
        .State("_progress", &CircleProgress::_progress);
}

ENGINE_COMPONENT(Brightyard::Gameplay::UI::CircleProgress);
