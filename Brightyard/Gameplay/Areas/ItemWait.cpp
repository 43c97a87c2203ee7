/*
 * The caller owns the countdown, so areas share this rule without sharing their waits.
 */
#include "Brightyard/Gameplay/Areas/ItemWait.h"

#include "Brightyard/Manager/GameManager.h"
#include "Engine/Core/Time.h"

namespace Brightyard::Gameplay::Areas {

bool ItemWaitElapsed(float& time) {
    if (time <= 0.0f) return false;
    time -= Engine::Core::Time::DeltaTime();
    if (time > 0.0f) return false;
    // Overshoot is dropped, so one long frame still yields one item.
    time = Manager::GameManager::ItemStackWaitTime;
    return true;
}

}  // namespace Brightyard::Gameplay::Areas
