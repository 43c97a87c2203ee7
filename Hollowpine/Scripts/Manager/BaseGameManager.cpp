/*
 * Runs a level from start to result. StartLevel fixes the level number, shows the game panel
 * through OnLevelStart and starts the timer; OnLevelCompleted or OnLevelFailed then swaps the
 * panels and stops the timer, and completion also saves the next level and raises
 * onLevelCompleted. The UI manager is looked up at each use and may be absent, in which case the
 * panel and level bar updates are skipped.
 */
#include "Hollowpine/Scripts/Manager/BaseGameManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
// Set from the command line for the whole run; scene reloads keep it.
std::optional<int> launchDebugLevel;

void SetShown(const Engine::Core::Ref<UI::UIObject>& panel, const bool shown) {
    if (panel) panel->GetObject().SetActive(shown);
}

}  // namespace

// The manager created last, since each OnCreate overwrites the reference.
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
    // A widget that does not implement ILevelBar is passed over silently.
    if (auto* bar = dynamic_cast<Interfaces::ILevelBar*>(ui->levelBar.Get()))
        bar->SetLevel(CurrentLevel());
}

int BaseGameManager::SavedLevel() {
    using Engine::Platform::Log;
    using Engine::Platform::Preferences;
    const Preferences& store = Preferences::Instance();
    switch (store.KindOf(SavedLevelKey)) {
        case Preferences::Kind::None:
            return 1;
        case Preferences::Kind::Int: {
            const int level = store.GetInt(SavedLevelKey);
            if (level < 1) Log::Warning("Stored level {} is below 1; playing level 1", level);
            // Returned as stored, even below 1: a stored 0 becomes level 1 only when
            // SetCurrentLevel clamps it.
            return level;
        }
        case Preferences::Kind::Float: {
            // A whole number written as a float (3.0) still names its level.
            const float level = store.GetFloat(SavedLevelKey);
            // The upper bound is 2^31, the first float past the int range, so the cast below
            // cannot overflow. 2.5 fails the trunc test, and NaN fails every comparison.
            if (level >= 1.0f && level < 2147483648.0f && level == std::trunc(level)) {
                Log::Warning("Stored level is the float {}; playing level {}", level,
                             static_cast<int>(level));
                return static_cast<int>(level);
            }
            Log::Warning("Stored level is the float {}, not a level number; playing level 1",
                         level);
            return 1;
        }
        case Preferences::Kind::String:
            Log::Warning("Stored level is the text \"{}\", not a number; playing level 1",
                         store.GetString(SavedLevelKey));
            return 1;
    }
    return 1;
}

void BaseGameManager::SetSavedLevel(const int level) {
    Engine::Platform::Preferences::Instance().SetInt(SavedLevelKey, level);
}

// The order matters: OnLevelStart reads CurrentLevel for the hint, so the level is set first, and
// the timer starts last so that the setup is not counted. In debug mode the argument is ignored in
// favour of debugLevel.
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
    // The last level there is stays the next one rather than wrapping round to below 1.
    const int level = CurrentLevel();
    // Debug runs leave the saved progress alone.
    if (!isDebug) SetSavedLevel(level < std::numeric_limits<int>::max() ? level + 1 : level);
    // StopTimer does its work as an argument of this call, so dropping the log line would leave
    // the timer running while the listeners are invoked.
    Engine::Platform::Log::Info("Level completed! ({0} seconds)", StopTimer());
    onLevelCompleted.Invoke();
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
    // Whole seconds, cut rather than rounded: 12.9 gives 12.
    return static_cast<long long>(std::trunc(_gameTimer.ElapsedSeconds()));
}

// Read only in OnCreate, so it must be set before the manager is created to take effect.
void BaseGameManager::SetLaunchDebugLevel(const std::optional<int> level) {
    launchDebugLevel = level;
}

// Registration and the debug override come before OnInitialize, so a derived game's setup can
// already use Instance and see the final debugLevel.
void BaseGameManager::OnCreate() {
    registered = this;
    if (launchDebugLevel) {
        isDebug = true;
        debugLevel = *launchDebugLevel;
    }
    OnInitialize();
}

void BaseGameManager::OnStart() {
    OnLateInitialize();
}

}  // namespace Hollowpine::Scripts::Manager

void Hollowpine::Scripts::Manager::BaseGameManager::Declare(
    Engine::Data::TypeDeclaration<BaseGameManager>& type) {
    type.Field("isDebug", &BaseGameManager::isDebug)
        .Field("onLevelCompleted", &BaseGameManager::onLevelCompleted)
        .Field("debugLevel", &BaseGameManager::debugLevel)
        .State("_currentLevel", &BaseGameManager::_currentLevel);
}
