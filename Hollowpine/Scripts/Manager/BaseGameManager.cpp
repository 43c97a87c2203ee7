#include "Hollowpine/Scripts/Manager/BaseGameManager.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Data/TypeDeclaration.h"
#include "Engine/Platform/Log.h"
#include "Engine/Platform/Preferences.h"
#include "Hollowpine/Scripts/Interfaces/ILevelBar.h"
#include "Hollowpine/Scripts/Manager/BaseUIManager.h"

namespace Hollowpine::Scripts::Manager {

namespace {

Engine::Core::Ref<BaseGameManager> registered;

void SetShown(const Engine::Core::Ref<UI::UIObject>& panel, const bool shown) {
    if (panel) panel->GetObject().SetActive(shown);
}

}  // namespace

BaseGameManager* BaseGameManager::Instance() {
    return registered.Get();
}

int BaseGameManager::CurrentLevel() const {
    return std::max(_currentLevel, 1);
}

void BaseGameManager::SetCurrentLevel(const int level) {
    _currentLevel = std::max(level, 1);
    const BaseUIManager* ui = BaseUIManager::Instance();
    if (!ui || !ui->levelBar) return;
    if (auto* bar = dynamic_cast<Interfaces::ILevelBar*>(ui->levelBar.Get()))
        bar->SetLevel(CurrentLevel());
}

int BaseGameManager::SavedLevel() {
    return Engine::Platform::Preferences::Instance().GetInt(SavedLevelKey, 1);
}

void BaseGameManager::SetSavedLevel(const int level) {
    Engine::Platform::Preferences::Instance().SetInt(SavedLevelKey, level);
}

void BaseGameManager::StartLevel(int level) {
    if (isDebug) level = debugLevel;
    SetCurrentLevel(level);
    OnLevelStart();
    RestartGameTimer();
}

void BaseGameManager::RestartGameTimer() {
    _gameTimer = LevelTimer::StartNew(_timerClock);
}

void BaseGameManager::OnLevelStart() {
    const BaseUIManager* ui = BaseUIManager::Instance();
    if (!ui) return;
    SetShown(ui->gamePanel, true);
    SetShown(ui->levelCompletedPanel, false);
    SetShown(ui->levelFailedPanel, false);
    if (ui->gameHint && ui->gameHint->showOnlyFirstLevel && CurrentLevel() == 1)
        ui->gameHint->GetObject().SetActive(true);
}

void BaseGameManager::OnLevelCompleted() {
    if (const BaseUIManager* ui = BaseUIManager::Instance()) {
        SetShown(ui->gamePanel, false);
        SetShown(ui->levelCompletedPanel, true);
    }
    if (!isDebug) SetSavedLevel(CurrentLevel() + 1);
    Engine::Platform::Log::Info("Level completed! ({0} seconds)", StopTimer());
}

void BaseGameManager::OnLevelFailed() {
    if (const BaseUIManager* ui = BaseUIManager::Instance()) {
        SetShown(ui->gamePanel, false);
        SetShown(ui->levelFailedPanel, true);
    }
    Engine::Platform::Log::Info("Level failed! ({0} seconds)", StopTimer());
}

long long BaseGameManager::StopTimer() {
    _gameTimer.Stop();
    return static_cast<long long>(std::trunc(_gameTimer.ElapsedSeconds()));
}

void BaseGameManager::Awake() {
    registered = this;
    OnInitialize();
}

void BaseGameManager::Start() {
    OnLateInitialize();
}

}  // namespace Hollowpine::Scripts::Manager

void Hollowpine::Scripts::Manager::BaseGameManager::Declare(
    Engine::Data::TypeDeclaration<BaseGameManager>& type) {
    type.Field("isDebug", &BaseGameManager::isDebug)
        .Field("debugLevel", &BaseGameManager::debugLevel)
        .State("_currentLevel", &BaseGameManager::_currentLevel);
}
