#pragma once
// A car body's dirt: the body shows a working picture that starts as the dirty picture, and
// wherever the water jet's particles hit it, a round brush (radius 48 pixels) puts back the
// clean picture's pixels. Each pixel is washed once; MakeClean, MakeDirty and
// SetCurrentColors32 change only what is shown, never which pixels count as washed. The clean
// and the dirty picture must have the same size (a scene or prefab that breaks this does not
// load). Progress is the car's business: this is the picture only.
#include <memory>

#include "Brightyard/Gameplay/BrushedSurface.h"
#include "Brightyard/Gameplay/PixelFlags.h"
#include "Brightyard/Models/CleanInfo.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vectors.h"
#include "Engine/Rendering/Texture.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Brightyard::Gameplay {

class CleaningObject : public BrushedSurface {
public:
    // Radius in pixels of the brush that the jet's hits run.
    static constexpr int kHitRadius = 48;

    Engine::Core::Ref<Engine::Rendering::Renderer> carRenderer;
    std::shared_ptr<const Engine::Rendering::Texture> cleanTexture;

    void OnCreate() override;

    // The brush around `textureCoord` (0..1 on each axis) with radius `size` pixels; uploads
    // when `apply` and a pixel changed. Returns whether a pixel changed.
    bool Clean(const Engine::Math::Vector2& textureCoord, int size, bool apply);
    void MakeClean();

    // Pixel (x, y) as the brush sees it: washed or not, and its clean colour. Coordinates
    // outside the picture are clamped to its edge.
    Models::CleanInfo CleanInfoAt(int x, int y) const;

    static void Declare(Engine::Data::TypeDeclaration<CleaningObject>& type);

protected:
    Engine::Core::Ref<Engine::Particles::ParticleSystem>& HeldJet() override {
        return _washingParticleSystem;
    }
    // Towards the body's pivot, inside it, so the line meets the face the particle struck.
    Engine::Math::Vector3 HitLineEnd(const Engine::Math::Vector3& point) const override;
    bool BrushHit(const Engine::Math::Vector2& textureCoord) override {
        return Clean(textureCoord, kHitRadius, false);
    }

private:
    // Which pixels are washed: a bit each, beside the clean picture's own pixels, where a record
    // per pixel would make a fresh hit several times dearer than copying its pixels.
    PixelFlags _cleanInfos;
    Engine::Core::Ref<Engine::Particles::ParticleSystem> _washingParticleSystem;
};

}  // namespace Brightyard::Gameplay
