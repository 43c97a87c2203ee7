/*
 * Keeps a private copy of a picture so that it can be changed without touching the source. Create
 * must come first: until then reads give empty results and writes change nothing. CopyFrom, Fill
 * and SetColors upload by themselves, while writes through Pixels need a call to Upload.
 */
#include "Brightyard/Gameplay/WorkingTexture.h"

#include <algorithm>

#include "Engine/Core/Object.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/Renderer.h"

namespace Brightyard::Gameplay {

using Engine::Math::Rgba8;

void WorkingTexture::Create(const Engine::Rendering::Texture& picture,
                            Engine::Rendering::Renderer* renderer) {
    // Sized from the picture, so the pixels copied below fit exactly.
    _texture = std::make_shared<Engine::Rendering::Texture>(picture.Width(), picture.Height());
    _texture->name = picture.name + " (working)";
    _texture->filterMode = picture.filterMode;
    _texture->wrapMode = picture.wrapMode;
    _texture->SetPixels32(picture.GetPixels32());
    if (renderer) renderer->GetMaterial().mainTexture = _texture;
    _texture->Apply();
}

std::span<Rgba8> WorkingTexture::Pixels() {
    if (!_texture) return {};
    return _texture->Pixels();
}

void WorkingTexture::CopyFrom(const Engine::Rendering::Texture& picture) {
    // Apply is reached only when SetPixels32 accepts the pixels, so a refused picture causes no
    // upload.
    if (!_texture || !_texture->SetPixels32(picture.GetPixels32())) return;
    _texture->Apply();
}

void WorkingTexture::Fill(const Rgba8& color) {
    if (!_texture) return;
    std::fill(_texture->Pixels().begin(), _texture->Pixels().end(), color);
    _texture->Apply();
}

std::vector<Rgba8> WorkingTexture::Colors() const {
    return _texture ? _texture->GetPixels32() : std::vector<Rgba8>{};
}

bool WorkingTexture::SetColors(const std::span<const Rgba8> colors,
                               const Engine::Core::Object& owner) {
    // Also taken before Create, when the logged size is 0 x 0. The caller learns of the refusal
    // from the false result.
    if (!_texture || !_texture->SetPixels32(colors)) {
        Engine::Platform::Log::Error(
            "{}: {} saved colours for a picture of {} x {}; the picture is left as it is",
            owner.Path(), colors.size(), Width(), Height());
        return false;
    }
    _texture->Apply();
    return true;
}

void WorkingTexture::Upload() {
    if (_texture) _texture->Apply();
}

}  // namespace Brightyard::Gameplay
