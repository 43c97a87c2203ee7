/*
 * Keeps a paintable picture on a renderer, with one flag per pixel for what the brush has covered.
 * OnCreate makes the picture, sizes the flags to match and fixes the colour. Paint passes the
 * flags to Brush along with a callback that writes the colour, and PaintInfoAt reads them back.
 */
#include "Brightyard/Gameplay/PaintingObject.h"

#include <algorithm>

#include "Engine/Core/Object.h"
#include "Engine/Data/Components.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Rendering/Renderer.h"

namespace Brightyard::Gameplay {

using Engine::Math::Rgba8;

void PaintingObject::OnCreate() {
    // Has to come first, since the flags take their size from the picture's pixels.
    if (!CreatePicture(mainRenderer.Get(), {"PaintingObject", "wall", "mainRenderer"})) return;
    _paintInfos.Reset(_currentTexture.Pixels().size());
    // Both copies are taken once, so changing paintColor later does not alter what is painted.
    _recordColor = paintColor;
    _paintPixel = Engine::Math::ToRgba8(paintColor);
}

bool PaintingObject::Paint(const Engine::Math::Vector2& textureCoord, const int size,
                           const bool apply) {
    const std::span<Rgba8> pixels = _currentTexture.Pixels();
    // Flags and pixels share one index, so the brush may run only when their sizes agree.
    if (_paintInfos.Size() != pixels.size()) return false;
    const Rgba8 paint = _paintPixel;
    return Brush(_paintInfos, textureCoord, size, apply,
                 [paint, &pixels](const size_t at, const size_t count) {
                     std::fill_n(pixels.begin() + static_cast<long>(at), count, paint);
                 });
}

Models::PaintInfo PaintingObject::PaintInfoAt(const int x, const int y) const {
    Models::PaintInfo info(_recordColor);
    const int width = _currentTexture.Width(), height = _currentTexture.Height();
    // An empty picture would give std::clamp an upper bound of -1, below its lower bound, which is
    // undefined.
    if (width == 0 || height == 0) return info;
    const int cx = std::clamp(x, 0, width - 1), cy = std::clamp(y, 0, height - 1);
    // Rows lie one after another: in a picture 64 wide, pixel (2, 3) is flag 2 + 3 * 64 = 194.
    info.isPainted = _paintInfos.Test(static_cast<size_t>(cx + cy * width));
    return info;
}

void PaintingObject::MakePainted() {
    if (_currentTexture.IsCreated()) _currentTexture.Fill(_paintPixel);
}

void PaintingObject::Declare(Engine::Data::TypeDeclaration<PaintingObject>& type) {
    type.Field("mainRenderer", &PaintingObject::mainRenderer)
        .Field("paintColor", &PaintingObject::paintColor)
        .Field("dirtyTexture", &PaintingObject::dirtyTexture)
        .State("_paintParticleSystem", &PaintingObject::_paintParticleSystem);
}

}  // namespace Brightyard::Gameplay

ENGINE_COMPONENT(Brightyard::Gameplay::PaintingObject);
