#pragma once
// The picture a dirt or paint surface shows and its brush changes: an 8-bit RGBA texture of
// its own, made from the surface's starting picture and shown as the main texture of its
// renderer's own material. Pixel writes stay on the processor side until Upload.
#include <memory>
#include <span>
#include <vector>

#include "Engine/Rendering/Texture.h"

namespace Engine::Core {
class Object;
}
namespace Engine::Rendering {
class Renderer;
}

namespace Brightyard::Gameplay {

class WorkingTexture {
public:
    // A texture of `picture`'s size holding its pixels, shown on `renderer` when there is one,
    // and uploaded.
    void Create(const Engine::Rendering::Texture& picture, Engine::Rendering::Renderer* renderer);
    bool IsCreated() const { return _texture != nullptr; }

    // Width x height pixels in pixel order; empty before Create.
    std::span<Engine::Math::Rgba8> Pixels();
    int Width() const { return _texture ? _texture->Width() : 0; }
    int Height() const { return _texture ? _texture->Height() : 0; }
    const std::shared_ptr<Engine::Rendering::Texture>& Texture() const { return _texture; }

    // Every pixel from a picture of the same size (nothing otherwise), or of one colour; upload.
    void CopyFrom(const Engine::Rendering::Texture& picture);
    void Fill(const Engine::Math::Rgba8& color);
    std::vector<Engine::Math::Rgba8> Colors() const;
    // Exactly width x height colours replace the pixels and upload. Anything else (a progress
    // file from another picture size) changes nothing and is logged against `owner`.
    bool SetColors(std::span<const Engine::Math::Rgba8> colors, const Engine::Core::Object& owner);
    void Upload();

private:
    std::shared_ptr<Engine::Rendering::Texture> _texture;
};

}  // namespace Brightyard::Gameplay
