#pragma once
// A car body's dirt: the body shows a working picture that starts as the dirty picture, and
// wherever the water jet's particles hit it, a round brush (radius 48 pixels) puts back the
// clean picture's pixels. Each pixel is washed once; MakeClean, MakeDirty and
// SetCurrentColors32 change only what is shown, never which pixels count as washed. The clean
// and the dirty picture must have the same size (a scene or prefab that breaks this does not
// load). Progress is the car's business: this is the picture only.
#include <span>
#include <vector>

#include "Brightyard/Gameplay/PixelFlags.h"
#include "Brightyard/Gameplay/WorkingTexture.h"
#include "Brightyard/Models/CleanInfo.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vectors.h"
#include "Engine/Particles/ParticleHitPoint.h"
#include "Engine/Rendering/Texture.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}
namespace Engine::Particles {
class ParticleSystem;
}
namespace Engine::Rendering {
class Renderer;
}

namespace Brightyard::Gameplay {

class CleaningObject : public Engine::Core::Component {
public:
    // Radius in pixels of the brush that the jet's hits run.
    static constexpr int kHitRadius = 48;

    Engine::Core::Ref<Engine::Rendering::Renderer> carRenderer;
    std::shared_ptr<const Engine::Rendering::Texture> cleanTexture;
    std::shared_ptr<const Engine::Rendering::Texture> dirtyTexture;

    void OnCreate() override;
    void OnParticleHit(Engine::Core::Object& other) override;

    // The brush around `textureCoord` (0..1 on each axis) with radius `size` pixels; uploads
    // when `apply` and a pixel changed. Returns whether a pixel changed.
    bool Clean(const Engine::Math::Vector2& textureCoord, int size, bool apply);
    void MakeClean();
    void MakeDirty();
    std::vector<Engine::Math::Rgba8> GetCurrentColors32() const;
    // False, changing nothing, unless `colors` has exactly width x height entries.
    bool SetCurrentColors32(std::span<const Engine::Math::Rgba8> colors);

    // Pixel (x, y) as the brush sees it: washed or not, and its clean colour. Coordinates
    // outside the picture are clamped to its edge.
    Models::CleanInfo CleanInfoAt(int x, int y) const;
    // The texture the body shows; null until created.
    const std::shared_ptr<Engine::Rendering::Texture>& CurrentTexture() const {
        return _currentTexture.Texture();
    }

    static void Declare(Engine::Data::TypeDeclaration<CleaningObject>& type);

private:
    WorkingTexture _currentTexture;
    // Which pixels are washed: a bit each, beside the clean picture's own pixels, where a record
    // per pixel would make a fresh hit several times dearer than copying its pixels.
    PixelFlags _cleanInfos;
    Engine::Core::Ref<Engine::Particles::ParticleSystem> _washingParticleSystem;
    std::vector<Engine::Particles::ParticleHitPoint> _collisionEvents;
};

}  // namespace Brightyard::Gameplay
