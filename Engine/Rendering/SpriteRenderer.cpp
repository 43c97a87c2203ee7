/*
 * Registers the sprite renderer as a component and binds its sprite, colour, billboard and flip
 * settings to field names, on top of what the Renderer base declares.
 */
#include "Engine/Rendering/SpriteRenderer.h"

#include "Engine/Data/Components.h"

namespace Engine::Rendering {

void SpriteRenderer::Declare(Data::TypeDeclaration<SpriteRenderer>& type) {
    type.Base<Renderer>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("billboard", &SpriteRenderer::billboard)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
}

}  // namespace Engine::Rendering

ENGINE_COMPONENT(Engine::Rendering::SpriteRenderer);
