#include "Brightyard/Gameplay/UI/CircleProgress.h"

#include <algorithm>

namespace Brightyard::Gameplay::UI {

void CircleProgress::SetProgress(const float progress) {
    _progress = std::clamp(progress, 0.0f, 1.0f);
}
void CircleProgress::SetIconSprite(std::shared_ptr<const Engine::Rendering::Sprite>) {}
void CircleProgress::SetColor(const Engine::Math::Vector4&) {}
void CircleProgress::SetIsActive(bool) {}

}  // namespace Brightyard::Gameplay::UI
