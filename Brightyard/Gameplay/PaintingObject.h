#pragma once
// The wall's paint: the wall shows a working picture that starts as its unpainted picture, and
// wherever the sprayer's particles hit it, a round brush (radius 16 pixels) sets the paint
// colour. Each pixel is painted once; MakePainted, MakeDirty and SetCurrentColors32 change only
// what is shown, never which pixels count as painted. The hit points are read along world +z,
// so the painted face looks towards -z (the wall may turn a little about the vertical).
#include "Brightyard/Gameplay/BrushedSurface.h"
#include "Brightyard/Gameplay/PixelFlags.h"
#include "Brightyard/Models/PaintInfo.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Brightyard::Gameplay {

class PaintingObject : public BrushedSurface {
public:
    // Radius in pixels of the brush that the spray's hits run.
    static constexpr int kHitRadius = 16;

    Engine::Core::Ref<Engine::Rendering::Renderer> mainRenderer;
    Engine::Math::Color paintColor = Engine::Math::Colors::White;

    void OnCreate() override;

    // The brush around `textureCoord` (0..1 on each axis) with radius `size` pixels; uploads
    // when `apply` and a pixel changed. Returns whether a pixel changed.
    bool Paint(const Engine::Math::Vector2& textureCoord, int size, bool apply);
    void MakePainted();

    // Pixel (x, y) as the brush sees it: painted or not, and the paint colour. Coordinates
    // outside the picture are clamped to its edge.
    Models::PaintInfo PaintInfoAt(int x, int y) const;

    static void Declare(Engine::Data::TypeDeclaration<PaintingObject>& type);

protected:
    Engine::Core::Ref<Engine::Particles::ParticleSystem>& HeldJet() override {
        return _paintParticleSystem;
    }
    // One unit along world +z, into the wall.
    Engine::Math::Vector3 HitLineEnd(const Engine::Math::Vector3& point) const override {
        return point + Engine::Math::Vector3(0.0f, 0.0f, 1.0f);
    }
    bool BrushHit(const Engine::Math::Vector2& textureCoord) override {
        return Paint(textureCoord, kHitRadius, false);
    }

private:
    // Which pixels are painted, a bit each; every one takes the same colour.
    PixelFlags _paintInfos;
    Engine::Math::Color _recordColor{0.0f};  // paintColor when the surface was created
    Engine::Math::Rgba8 _paintPixel;         // the same, in the texture's form
    Engine::Core::Ref<Engine::Particles::ParticleSystem> _paintParticleSystem;
};

}  // namespace Brightyard::Gameplay
