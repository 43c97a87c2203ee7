/*
 * OnStart bounds the count and starts CreateOverTime, which asks the base for pickups one by one;
 * OnCreatePickup colours and counts those it is handed.
 */
#include "Hollowpine/Examples/GemSource.h"

#include <algorithm>

#include "Engine/Data/Components.h"
#include "Engine/Rendering/Material.h"

namespace Hollowpine::Examples {

void GemSource::OnStart() {
    if (createCount < 0 || createCount > kMaxCreateCount) {
        Engine::Platform::Log::Error("GemSource {}: createCount runs from 0 to {} (got {})",
                                     GetObject().Path(), kMaxCreateCount, createCount);
        createCount = std::clamp(createCount, 0, kMaxCreateCount);
    }
    StartRoutine(CreateOverTime());
}

Engine::Core::Routine GemSource::CreateOverTime() {
    for (int i = 0; i < createCount; ++i) {
        // Asked for before the wait, so 3 gems at 0.5 seconds are due 0, 0.5 and 1 second into the
        // routine.
        CreatePickup();
        co_await Engine::Core::WaitSeconds{createInterval};
    }
}

void GemSource::OnCreatePickup(Engine::Rendering::MeshRenderer& pickup) {
    // The modulo repeats the list: with 3 colours, the fourth gem takes the first again. An empty
    // list leaves the material's colour as it is.
    if (!colors.empty()) pickup.GetMaterial().color = colors[_created % colors.size()];
    ++_created;
}

void GemSource::Declare(Engine::Data::TypeDeclaration<GemSource>& type) {
    type.Base<PickupSource<Engine::Rendering::MeshRenderer>>()
        .Field("createInterval", &GemSource::createInterval)
        .Field("createCount", &GemSource::createCount)
        .Field("colors", &GemSource::colors)
        .State("_created", &GemSource::_created);
}

}  // namespace Hollowpine::Examples

ENGINE_COMPONENT(Hollowpine::Examples::GemSource);
