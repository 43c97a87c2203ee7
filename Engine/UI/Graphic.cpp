#include "Engine/UI/Graphic.h"

#include "Engine/Core/Object.h"
#include "Engine/Data/TypeDeclaration.h"
#include "Engine/UI/RectLayout.h"

namespace Engine::UI {

const std::shared_ptr<const Rendering::Texture>& Graphic::MainTexture() const {
    return Rendering::Texture::White();
}

bool Graphic::HitRect(Rendering::Rect& out) const {
    const RectLayout* rect = GetObject().FindComponent<RectLayout>();
    if (!rect) return false;
    out = rect->LocalRect();
    return true;
}

Rendering::Rect Graphic::LocalRect() const {
    if (const RectLayout* rect = GetObject().FindComponent<RectLayout>()) return rect->LocalRect();
    return {-50.0f, -50.0f, 100.0f, 100.0f};
}

void Graphic::Declare(Data::TypeDeclaration<Graphic>& type) {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace Engine::UI
