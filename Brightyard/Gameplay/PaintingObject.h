#pragma once
// The wall's paint: the wall shows a working picture that starts as its unpainted picture, and
// wherever the sprayer's particles hit it, a round brush (radius 16 pixels) sets the paint
// colour. Each pixel is painted once; MakePainted, MakeDirty and SetCurrentColors32 change only
// what is shown, never which pixels count as painted. The hit points are read along world +z,
// so the painted face looks towards -z (the wall may turn a little about the vertical).
#include <span>
#include <vector>

#include "Brightyard/Gameplay/PixelFlags.h"
#include "Brightyard/Gameplay/WorkingTexture.h"
#include "Brightyard/Models/PaintInfo.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Color.h"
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

class PaintingObject : public Engine::Core::Component {
public:
    // Radius in pixels of the brush that the spray's hits run.
    static constexpr int kHitRadius = 16;

    Engine::Core::Ref<Engine::Rendering::Renderer> mainRenderer;
    Engine::Math::Color paintColor = Engine::Math::Colors::White;
    std::shared_ptr<const Engine::Rendering::Texture> dirtyTexture;

    void OnCreate() override;
    void OnParticleHit(Engine::Core::Object& other) override;

    // The brush around `textureCoord` (0..1 on each axis) with radius `size` pixels; uploads
    // when `apply` and a pixel changed. Returns whether a pixel changed.
    bool Paint(const Engine::Math::Vector2& textureCoord, int size, bool apply);
    void MakePainted();
    void MakeDirty();
    std::vector<Engine::Math::Rgba8> GetCurrentColors32() const;
    // False, changing nothing, unless `colors` has exactly width x height entries.
    bool SetCurrentColors32(std::span<const Engine::Math::Rgba8> colors);

    // Pixel (x, y) as the brush sees it: painted or not, and the paint colour. Coordinates
    // outside the picture are clamped to its edge.
    Models::PaintInfo PaintInfoAt(int x, int y) const;
    // The texture the wall shows; null until created.
    const std::shared_ptr<Engine::Rendering::Texture>& CurrentTexture() const {
        return _currentTexture.Texture();
    }

    static void Declare(Engine::Data::TypeDeclaration<PaintingObject>& type);

private:
    WorkingTexture _currentTexture;
    // Which pixels are painted, a bit each; every one takes the same colour.
    PixelFlags _paintInfos;
    Engine::Math::Color _recordColor{0.0f};  // paintColor when the surface was created
    Engine::Math::Rgba8 _paintPixel;         // the same, in the texture's form
    Engine::Core::Ref<Engine::Particles::ParticleSystem> _paintParticleSystem;
    std::vector<Engine::Particles::ParticleHitPoint> _collisionEvents;
};

}  // namespace Brightyard::Gameplay
