#pragma once
// The game-wide configuration asset: the camera's show duration and each item kind's colour
// and icon, and the tuning of the yard's feedback.
#include <memory>

#include "Brightyard/Data/FeedbackData.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Rendering {
struct Sprite;
}

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Brightyard::Data {

struct GameData {
    static void Declare(Engine::Data::TypeDeclaration<GameData>& type);

    float showTargetDuration = 0.0f;
    Engine::Math::Vector4 batteryUiColor{0.0f};  // RGBA
    std::shared_ptr<const Engine::Rendering::Sprite> batterySprite;
    Engine::Math::Vector4 waterUiColor{0.0f};
    std::shared_ptr<const Engine::Rendering::Sprite> waterSprite;
    Engine::Math::Vector4 paintUiColor{0.0f};
    std::shared_ptr<const Engine::Rendering::Sprite> paintSprite;
    std::shared_ptr<const FeedbackData> feedback;  // may be absent: no feedback effects
};

}  // namespace Brightyard::Data
