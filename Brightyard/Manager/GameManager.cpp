#include "Brightyard/Manager/GameManager.h"

#include "Brightyard/Gameplay/Base/IdleAction.h"

namespace Brightyard::Manager {

const Models::LevelInfo& GameManager::Level() const {
    static const Models::LevelInfo none;
    if (levels.empty()) return none;
    return levels[static_cast<size_t>(CurrentLevel() - 1) % levels.size()];
}

const Models::EnvironmentInfo* GameManager::Environment() const {
    if (environmentInfos.empty()) return nullptr;
    return &environmentInfos[static_cast<size_t>(CurrentLevel() - 1) % environmentInfos.size()];
}

bool GameManager::IsLevelCompleted() const {
    return false;
}

void GameManager::SendProgressionEvent(const Engine::Platform::ProgressionStatus,
                                       const std::string_view) {}

void GameManager::OnInitialize() {}
void GameManager::OnLateInitialize() {}
void GameManager::OnLevelStart() {
    BaseGameManager::OnLevelStart();
}
void GameManager::OnLevelCompleted() {
    BaseGameManager::OnLevelCompleted();
}
void GameManager::StartAttribution() {}
void GameManager::SetUpYard() {}
void GameManager::ApplyEnvironment() {}
void GameManager::HandOutStartingBatteries() {}
Engine::Core::Routine GameManager::CheckLevelCompleted() {
    co_return;
}

}  // namespace Brightyard::Manager
