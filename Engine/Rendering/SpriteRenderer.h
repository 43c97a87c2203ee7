#pragma once
// Draws a sprite as a quad in the world, sized by its pixels per unit, around its pivot. In
// the object's XY plane, or, with `billboard`, turned to face the camera.
#include <memory>

#include "Engine/Rendering/Renderer.h"
#include "Engine/Rendering/Sprite.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Engine::Rendering {

class SpriteRenderer : public Renderer {
public:
    static void Declare(Data::TypeDeclaration<SpriteRenderer>& type);

    SpriteRenderer() : Renderer(RendererKind::Sprite) {}

    std::shared_ptr<const Sprite> sprite;
    Math::Color color = Math::Colors::White;
    bool billboard = false;
    bool flipX = false;
    bool flipY = false;
};

}  // namespace Engine::Rendering
