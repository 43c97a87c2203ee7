#pragma once
// What a machine does when the player has just built it in play: the follow camera shows the
// job the machine serves for the game's show duration, when the level has that job, and the
// build is reported as a progression event. Builds restored from saved progress stay silent.
#include <string_view>

#include "Brightyard/Gameplay/CustomCamera.h"
#include "Brightyard/Manager/GameManager.h"
#include "Engine/Core/Ref.h"
#include "Engine/Platform/Analytics.h"

namespace Brightyard::Gameplay::Producers {

// `job` is the registry's entry for the job; an unset or destroyed entry is not shown.
template <class Job>
void AnnounceBuild(const bool jobEnabled, const Engine::Core::Ref<Job>& job,
                   const std::string_view progressionName) {
    const Manager::GameManager* manager = Manager::GameManager::Instance();
    CustomCamera* camera = CustomCamera::Instance();
    if (jobEnabled && job && camera && manager && manager->gameData)
        camera->ShowTarget(job->GetTransform(), manager->gameData->showTargetDuration);
    Manager::GameManager::SendProgressionEvent(Engine::Platform::ProgressionStatus::Complete,
                                               progressionName);
}

}  // namespace Brightyard::Gameplay::Producers
