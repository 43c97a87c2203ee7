/*
 * Builds sprites from textures and converts their pixel rectangles to texture coordinates.
 */
#include "Engine/Rendering/Sprite.h"

namespace Engine::Rendering {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<const Texture> texture,
                                       const float pixelsPerUnit) {
    // The size is read before the move below empties the pointer. This overload needs a texture,
    // while the longer one accepts null.
    const Rect whole{0.0f, 0.0f, static_cast<float>(texture->Width()),
                     static_cast<float>(texture->Height())};
    return Create(std::move(texture), whole, {0.5f, 0.5f}, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<const Texture> texture, const Rect& rect,
                                       const Math::Vector2& pivot, const float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = texture ? texture->name : std::string{};
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    // Zero or a negative scale falls back to 100, since WorldSize() divides by it.
    sprite->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return sprite;
}

Rect Sprite::UvRect() const {
    if (!texture) return {0.0f, 0.0f, 1.0f, 1.0f};
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    // In a texture 128 pixels wide, a rectangle at x 32 with width 64 gives 0.25 and 0.5.
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace Engine::Rendering
