#pragma once
// What the dirt and the paint surface share: a working picture that starts as the dirty
// picture and is shown on the surface's renderer, the jet whose particle hits a round brush
// turns into changed pixels (one upload per batch of hits), and the picture's save and
// restore. The surfaces differ in what the brush writes and in the line that reads a hit's
// texture coordinate. MakeDirty and SetCurrentColors32 change only what is shown, never which
// pixels count as done.
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "Brightyard/Gameplay/PixelFlags.h"
#include "Brightyard/Gameplay/TextureBrush.h"
#include "Brightyard/Gameplay/WorkingTexture.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Rgba8.h"
#include "Engine/Math/Vectors.h"
#include "Engine/Particles/ParticleHitPoint.h"
#include "Engine/Rendering/Texture.h"

namespace Engine::Particles {
class ParticleSystem;
}
namespace Engine::Rendering {
class Renderer;
}

namespace Brightyard::Gameplay {

class BrushedSurface : public Engine::Core::Component {
public:
    // The starting picture; it gives the working picture its size.
    std::shared_ptr<const Engine::Rendering::Texture> dirtyTexture;

    // This frame's hits of the held jet, one brush run each and one upload for them all.
    void OnParticleHit(Engine::Core::Object& other) override;

    void MakeDirty();
    std::vector<Engine::Math::Rgba8> GetCurrentColors32() const;
    // False, changing nothing, unless `colors` has exactly width x height entries.
    bool SetCurrentColors32(std::span<const Engine::Math::Rgba8> colors);
    // The texture the surface shows; null until created.
    const std::shared_ptr<Engine::Rendering::Texture>& CurrentTexture() const {
        return _currentTexture.Texture();
    }

protected:
    // Who the surface is in its log lines: "CleaningObject", the "body", its "carRenderer".
    struct Names {
        std::string_view type;
        std::string_view surface;
        std::string_view rendererField;
    };

    // The working picture from dirtyTexture, shown on `renderer`; false (logged) without a
    // dirty picture, when nothing is created. A missing renderer is logged and leaves the
    // picture unseen.
    bool CreatePicture(Engine::Rendering::Renderer* renderer, const Names& names);

    // The round brush on the working picture, with `flags` for its pixels; `run(at, count)`
    // writes a run of pixels not yet done. Uploads when `apply` and a pixel changed.
    template <class Run>
    bool Brush(PixelFlags& flags, const Engine::Math::Vector2& textureCoord, const int size,
               const bool apply, Run run) {
        const bool changed = BrushDisc(flags, _currentTexture.Width(), _currentTexture.Height(),
                                       textureCoord, size, run);
        if (changed && apply) _currentTexture.Upload();
        return changed;
    }

    // The jet: the first particle system that struck, held from then on.
    virtual Engine::Core::Ref<Engine::Particles::ParticleSystem>& HeldJet() = 0;
    // The line from a hit point to here meets the surface's face where the particle struck.
    virtual Engine::Math::Vector3 HitLineEnd(const Engine::Math::Vector3& point) const = 0;
    // The brush of one hit, without upload; whether a pixel changed.
    virtual bool BrushHit(const Engine::Math::Vector2& textureCoord) = 0;

    WorkingTexture _currentTexture;
    std::vector<Engine::Particles::ParticleHitPoint> _collisionEvents;
};

}  // namespace Brightyard::Gameplay
