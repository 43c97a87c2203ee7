#include "Brightyard/Gameplay/PaintingObject.h"

#include <algorithm>

#include "Brightyard/Gameplay/SurfaceHits.h"
#include "Brightyard/Gameplay/TextureBrush.h"
#include "Engine/Core/Object.h"
#include "Engine/Data/Components.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/Renderer.h"

namespace Brightyard::Gameplay {

using Engine::Math::Rgba8;

namespace {

// Room for a typical spray's hits before one has struck.
constexpr size_t kEventsAtStart = 64;
// The line that reads a hit's texture coordinate runs one unit along world +z.
constexpr Engine::Math::Vector3 kIntoTheWall{0.0f, 0.0f, 1.0f};

}  // namespace

void PaintingObject::OnCreate() {
    _collisionEvents.reserve(kEventsAtStart);
    if (!dirtyTexture) {
        Engine::Platform::Log::Error(
            "{}: PaintingObject has no dirtyTexture; the wall stays as it is", GetObject().Path());
        return;
    }
    if (!mainRenderer)
        Engine::Platform::Log::Warning(
            "{}: PaintingObject has no mainRenderer; its picture is not shown", GetObject().Path());
    _currentTexture.Create(*dirtyTexture, mainRenderer.Get());
    _paintInfos.Reset(_currentTexture.Pixels().size());
    _recordColor = paintColor;
    _paintPixel = Engine::Math::ToRgba8(paintColor);
}

bool PaintingObject::Paint(const Engine::Math::Vector2& textureCoord, const int size,
                           const bool apply) {
    const std::span<Rgba8> pixels = _currentTexture.Pixels();
    if (_paintInfos.Size() != pixels.size()) return false;
    const Rgba8 paint = _paintPixel;
    const bool changed =
        BrushDisc(_paintInfos, _currentTexture.Width(), _currentTexture.Height(), textureCoord,
                  size, [paint, &pixels](const size_t at, const size_t count) {
                      std::fill_n(pixels.begin() + static_cast<long>(at), count, paint);
                  });
    if (changed && apply) _currentTexture.Upload();
    return changed;
}

Models::PaintInfo PaintingObject::PaintInfoAt(const int x, const int y) const {
    Models::PaintInfo info(_recordColor);
    const int width = _currentTexture.Width(), height = _currentTexture.Height();
    if (width == 0 || height == 0) return info;
    const int cx = std::clamp(x, 0, width - 1), cy = std::clamp(y, 0, height - 1);
    info.isPainted = _paintInfos.Test(static_cast<size_t>(cx + cy * width));
    return info;
}

void PaintingObject::OnParticleHit(Engine::Core::Object& other) {
    const Engine::Particles::ParticleSystem* jet =
        HoldJet(_paintParticleSystem, other, _collisionEvents);
    if (!jet) return;
    const bool changed = BrushParticleHits(
        *jet, GetObject(), _collisionEvents,
        [](const Engine::Math::Vector3& point) { return point + kIntoTheWall; },
        [this](const Engine::Math::Vector2& coord) { return Paint(coord, kHitRadius, false); });
    if (changed) _currentTexture.Upload();
}

void PaintingObject::MakePainted() {
    if (_currentTexture.IsCreated()) _currentTexture.Fill(_paintPixel);
}

void PaintingObject::MakeDirty() {
    if (dirtyTexture) _currentTexture.CopyFrom(*dirtyTexture);
}

std::vector<Rgba8> PaintingObject::GetCurrentColors32() const {
    return _currentTexture.Colors();
}

bool PaintingObject::SetCurrentColors32(const std::span<const Rgba8> colors) {
    return _currentTexture.SetColors(colors, GetObject());
}

void PaintingObject::Declare(Engine::Data::TypeDeclaration<PaintingObject>& type) {
    type.Field("mainRenderer", &PaintingObject::mainRenderer)
        .Field("paintColor", &PaintingObject::paintColor)
        .Field("dirtyTexture", &PaintingObject::dirtyTexture)
        .State("_paintParticleSystem", &PaintingObject::_paintParticleSystem);
}

}  // namespace Brightyard::Gameplay

ENGINE_COMPONENT(Brightyard::Gameplay::PaintingObject);
