/*
 * Sets up the working picture and turns each batch of particle hits into brushed pixels.
 * OnParticleHit passes two callbacks to BrushParticleHits, so the derived surface supplies the
 * line that finds a texture coordinate and the brush that writes there.
 */
#include "Brightyard/Gameplay/BrushedSurface.h"

#include "Brightyard/Gameplay/SurfaceHits.h"
#include "Engine/Core/Object.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/Renderer.h"

namespace Brightyard::Gameplay {

namespace {

// Room for a typical jet's hits before one has struck.
constexpr size_t kEventsAtStart = 64;

}  // namespace

bool BrushedSurface::CreatePicture(Engine::Rendering::Renderer* renderer, const Names& names) {
    _collisionEvents.reserve(kEventsAtStart);
    if (!dirtyTexture) {
        Engine::Platform::Log::Error("{}: {} has no dirtyTexture; the {} stays as it is",
                                     GetObject().Path(), names.type, names.surface);
        return false;
    }
    // Unlike a missing picture, a missing renderer does not end creation: Create still runs with
    // null, so the pixels can be brushed, saved and restored unseen.
    if (!renderer)
        Engine::Platform::Log::Warning("{}: {} has no {}; its picture is not shown",
                                       GetObject().Path(), names.type, names.rendererField);
    _currentTexture.Create(*dirtyTexture, renderer);
    return true;
}

void BrushedSurface::OnParticleHit(Engine::Core::Object& other) {
    const Engine::Particles::ParticleSystem* jet = HoldJet(HeldJet(), other, _collisionEvents);
    if (!jet) return;
    const bool changed = BrushParticleHits(
        *jet, GetObject(), _collisionEvents,
        [this](const Engine::Math::Vector3& point) { return HitLineEnd(point); },
        [this](const Engine::Math::Vector2& coord) { return BrushHit(coord); });
    // BrushHit leaves the upload to this line, so a batch that changed no pixel costs none.
    if (changed) _currentTexture.Upload();
}

void BrushedSurface::MakeDirty() {
    // Without a dirty picture the working one keeps its content.
    if (dirtyTexture) _currentTexture.CopyFrom(*dirtyTexture);
}

std::vector<Engine::Math::Rgba8> BrushedSurface::GetCurrentColors32() const {
    return _currentTexture.Colors();
}

bool BrushedSurface::SetCurrentColors32(const std::span<const Engine::Math::Rgba8> colors) {
    return _currentTexture.SetColors(colors, GetObject());
}

}  // namespace Brightyard::Gameplay
