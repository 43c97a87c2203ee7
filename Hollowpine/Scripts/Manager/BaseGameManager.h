#pragma once
// The level lifecycle every game on the kit derives from: the level number (never below 1),
// the saved next level under "level" in the preference store, the level's start, completion
// and failure with their panels and log lines, and the play timer. One per scene; Instance is
// set when it is created and reads null once it is destroyed.
#include <optional>

#include "Engine/Core/Component.h"
#include "Engine/Data/Event.h"
#include "Hollowpine/Scripts/Manager/LevelTimer.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Hollowpine::Scripts::Manager {

class BaseGameManager : public Engine::Core::Component {
public:
    static void Declare(Engine::Data::TypeDeclaration<BaseGameManager>& type);

    static constexpr const char* SavedLevelKey = "level";

    BaseGameManager() = default;

    bool isDebug = false;
    int debugLevel = 1;
    // Raised at the end of the kit's completion step: the panels switched, the next level stored.
    Engine::Data::Event<> onLevelCompleted;

    static BaseGameManager* Instance();

    // At least 1.
    int CurrentLevel() const;
    // The stored next level, 1 when none is stored; not clamped either way. A stored value
    // that is below 1 or not an integer logs a warning; a whole float (3.0) reads as its level.
    static int SavedLevel();
    static void SetSavedLevel(int level);
    // A launch option (--debug-level): every manager created while it is set plays this level in
    // debug mode, whatever its scene says; nullopt leaves the scene's switches alone.
    static void SetLaunchDebugLevel(std::optional<int> level);

    LevelTimer& GameTimer() { return _gameTimer; }
    const LevelTimer& GameTimer() const { return _gameTimer; }
    void SetGameTimer(LevelTimer timer) { _gameTimer = std::move(timer); }
    // A new timer, started now on the manager's clock.
    void RestartGameTimer();
    // The clock of the timers that level starts make; empty for real time.
    void SetTimerClock(LevelTimer::Clock clock) { _timerClock = std::move(clock); }

    void StartLevel(int level);

    virtual void OnInitialize() = 0;
    virtual void OnLateInitialize() = 0;
    virtual void OnLevelStart();
    virtual void OnLevelCompleted();
    virtual void OnLevelFailed();

    void OnCreate() override;
    void OnStart() override;

protected:
    // Stores at least 1 and shows it on the level bar.
    void SetCurrentLevel(int level);

private:
    // Stops the timer; its elapsed time in whole seconds, truncated.
    long long StopTimer();

    int _currentLevel = 0;
    LevelTimer _gameTimer;
    LevelTimer::Clock _timerClock;
};

}  // namespace Hollowpine::Scripts::Manager
