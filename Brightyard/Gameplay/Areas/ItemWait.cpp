/*
 * Paces item moves with a countdown the caller owns; time overrun by the last frame is dropped,
 * not carried over.
 */
#include "Brightyard/Gameplay/Areas/ItemWait.h"

#include "Brightyard/Definitions/GameplayTimings.h"
#include "Engine/Core/Time.h"

namespace Brightyard::Gameplay::Areas {

bool ItemWaitElapsed(float& time) {
    if (time <= 0.0f) return false;
    time -= Engine::Core::Time::DeltaTime();
    if (time > 0.0f) return false;
    time = Definitions::GameplayTimings::ItemStackWaitTime;
    return true;
}

}  // namespace Brightyard::Gameplay::Areas
