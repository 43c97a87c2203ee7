#pragma once
// A picture cut from a texture: a rectangle of pixels, a pivot (0..1 within the rectangle)
// and how many pixels make one world unit when it is drawn in the world.
#include <memory>
#include <string>

#include "Engine/Rendering/Rect.h"
#include "Engine/Rendering/Texture.h"

namespace Engine::Rendering {

struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture;
    Rect rect;  // pixels
    Math::Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;

    // The whole texture, pivot in the middle.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<const Texture> texture,
                                          float pixelsPerUnit = 100.0f);
    static std::shared_ptr<Sprite> Create(std::shared_ptr<const Texture> texture, const Rect& rect,
                                          const Math::Vector2& pivot, float pixelsPerUnit = 100.0f);
    // The rectangle in texture coordinates.
    Rect UvRect() const;
    // Size in world units.
    Math::Vector2 WorldSize() const { return rect.Size() / pixelsPerUnit; }
};

}  // namespace Engine::Rendering
