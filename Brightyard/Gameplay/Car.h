#pragma once
// One car of the car-washing job: its clean progress 0..1, the ring over it, a dirt effect while
// it is dirty and a sparkle once clean, and the body's cleaning surface, whose picture the jet
// washes where it lands. A car counts as clean from 0.99 on; it then shows the whole clean
// picture at once.
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}
namespace Engine::Particles {
class ParticleSystem;
}
namespace Brightyard::Models {
struct WashingCarSaveData;
}
namespace Brightyard::Gameplay::UI {
class CircleProgress;
}

namespace Brightyard::Gameplay {

class CleaningObject;

class Car : public Engine::Core::Component {
public:
    Engine::Core::Ref<UI::CircleProgress> progressBar;
    Engine::Core::Ref<Engine::Particles::ParticleSystem> dirtyParticle;
    Engine::Core::Ref<Engine::Particles::ParticleSystem> cleanParticle;
    // The body's cleaning surface: the first among the car's children, taken at creation.
    Engine::Core::Ref<CleaningObject> cleaningObject;

    float CleanProgress() const { return _progress; }
    // Clamped to 0..1; the ring, the effects and (once clean) the picture follow.
    void SetCleanProgress(float progress);
    bool IsCleaned() const;
    // A restored car: its progress, then its saved picture over whatever the progress showed.
    void InitializeSaveData(const Models::WashingCarSaveData& saveData);
    // A small brush of the clean picture at a texture coordinate, without upload.
    void Clean(const Engine::Math::Vector2& textureCoord);

    void OnCreate() override;

    static void Declare(Engine::Data::TypeDeclaration<Car>& type);

private:
    void RefreshEffects() const;

    float _progress = 0.0f;
};

}  // namespace Brightyard::Gameplay
