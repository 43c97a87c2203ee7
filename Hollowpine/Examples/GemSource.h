#pragma once
// Example pickup source: from the start of the scene, asks for a new gem every
// `createInterval` seconds, `createCount` times, colouring each from `colors` in turn. Asking
// more often than the grid has slots shows the full-source warning.
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Hollowpine/Scripts/Gameplay/World/PickupSource.h"

namespace Hollowpine::Examples {

class GemSource : public Scripts::Gameplay::World::PickupSource<Engine::Rendering::MeshRenderer> {
public:
    static constexpr int kMaxCreateCount = 100;

    float createInterval = 0.5f;
    int createCount = 0;
    std::vector<Engine::Math::Color> colors;

    void OnStart() override;

    int Created() const { return _created; }

    static void Declare(Engine::Data::TypeDeclaration<GemSource>& type);

protected:
    void OnCreatePickup(Engine::Rendering::MeshRenderer& pickup) override;

private:
    Engine::Core::Routine CreateOverTime();

    int _created = 0;
};

}  // namespace Hollowpine::Examples
