#pragma once
// A sprite (or a plain colour) stretched over the element's rectangle. A filled image shows
// only the part given by fillAmount: a bar growing from one side, or a pie sweeping round
// the centre from an origin edge.
#include <memory>

#include "Engine/Data/Enum.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Tween/IFillAmount.h"
#include "Engine/UI/Graphic.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Engine::UI {

enum class ImageType { Simple, Filled };
ENGINE_ENUM(ImageType, Simple, Filled)
enum class FillMethod { Horizontal, Vertical, Radial360 };
ENGINE_ENUM(FillMethod, Horizontal, Vertical, Radial360)

class Image : public Graphic, public Tween::IFillAmount {
public:
    static void Declare(Data::TypeDeclaration<Image>& type);

    std::shared_ptr<const Rendering::Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
    // 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;

    // What fill-amount tweens drive.
    float FillAmount() const override { return _fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount) override;

    void Populate(std::vector<Rendering::SpriteVertex>& out, float pixelsPerUnit) override;
    const std::shared_ptr<const Rendering::Texture>& MainTexture() const override;

private:
    float _fillAmount = 1.0f;
};

}  // namespace Engine::UI
