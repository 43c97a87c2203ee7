/*
 * OnStart checks that there is something to blow up, then starts a routine that waits out the
 * delay and sets it off.
 */
#include "Hollowpine/Examples/ExplodeAfter.h"

#include "Engine/Core/Object.h"
#include "Engine/Data/Components.h"
#include "Engine/Platform/Log.h"
#include "Hollowpine/Scripts/Gameplay/DestructiveObject.h"

namespace Hollowpine::Examples {

void ExplodeAfter::OnStart() {
    // Checked before the wait, so a wrong setup is reported at once.
    if (!GetObject().FindComponent<Scripts::Gameplay::DestructiveObject>()) {
        Engine::Platform::Log::Error("ExplodeAfter {}: no DestructiveObject on its object",
                                     GetObject().Path());
        return;
    }
    StartRoutine(WaitAndExplode());
}

Engine::Core::Routine ExplodeAfter::WaitAndExplode() {
    co_await Engine::Core::WaitSeconds{delay};
    // Looked up again because the component may have gone during the wait; then nothing explodes
    // and nothing is logged.
    if (auto* destructive = GetObject().FindComponent<Scripts::Gameplay::DestructiveObject>())
        destructive->ExplodeRandom(powerMin, powerMax);
}

void ExplodeAfter::Declare(Engine::Data::TypeDeclaration<ExplodeAfter>& type) {
    type.Field("delay", &ExplodeAfter::delay)
        .Field("powerMin", &ExplodeAfter::powerMin)
        .Field("powerMax", &ExplodeAfter::powerMax);
}

}  // namespace Hollowpine::Examples

ENGINE_COMPONENT(Hollowpine::Examples::ExplodeAfter);
