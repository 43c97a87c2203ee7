/*
 * Carries a level from start to finish and decides what is saved on the way. Initialisation starts
 * the analytics and hides the car and the environments, then the late step picks the level to
 * play. The level's start applies a record to the yard and launches a routine that waits until the
 * enabled jobs are finished; completion empties the saved record and runs the closing scene.
 * Pausing and quitting save the same live record through GetSaveData, to the file that Progress
 * selects.
 */
#include "Brightyard/Manager/GameManager.h"

#include <string>

#include "Brightyard/Gameplay/Actions/CleaningLeavesAction.h"
#include "Brightyard/Gameplay/Actions/PaintingWallAction.h"
#include "Brightyard/Gameplay/Actions/WashingCarsAction.h"
#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/BuildArea.h"
#include "Brightyard/Gameplay/LevelCompletedCar.h"
#include "Brightyard/Gameplay/Player.h"
#include "Brightyard/Gameplay/Producers/BatteryProducer.h"
#include "Brightyard/Gameplay/Producers/PaintProducer.h"
#include "Brightyard/Gameplay/Producers/WaterProducer.h"
#include "Brightyard/Gameplay/Supports/BicycleSupport.h"
#include "Brightyard/Manager/GameAnalytics.h"
#include "Brightyard/Manager/LevelCompletedSequence.h"
#include "Brightyard/Manager/ProgressFit.h"
#include "Brightyard/Manager/YardRecord.h"
#include "Brightyard/Manager/YardSetUp.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Data/Components.h"
#include "Engine/Platform/Log.h"
#include "Engine/Platform/PlatformInfo.h"
#include "Engine/Platform/Preferences.h"
#include "Engine/Rendering/MeshRenderer.h"

namespace Brightyard::Manager {

namespace {

using Engine::Platform::Log;

template <class Job>
bool IsFinished(const Engine::Core::Ref<Job>& job) {
    return job && job->IsFinished();
}

}  // namespace

const Models::LevelInfo& GameManager::Level() const {
    // The empty entry is static so that the returned reference stays valid when there is no table.
    static const Models::LevelInfo none;
    if (levels.empty()) return none;
    // Levels count from 1 and the table from 0: with 5 entries, level 5 reads index 4 and level 6
    // reads 5 % 5 = 0, the first entry again.
    return levels[static_cast<size_t>(CurrentLevel() - 1) % levels.size()];
}

// Null when the table is empty, so callers must check. The cycle has its own length: with 5 levels
// and 3 environments, level 4 plays levels[3] in environmentInfos[0].
const Models::EnvironmentInfo* GameManager::Environment() const {
    if (environmentInfos.empty()) return nullptr;
    return &environmentInfos[static_cast<size_t>(CurrentLevel() - 1) % environmentInfos.size()];
}

bool GameManager::IsLevelCompleted() const {
    // Without a level table there is nothing to complete; the start has logged why.
    if (levels.empty()) return false;
    // Jobs the level does not enable are passed over, so a level that enables none counts as
    // completed at the first check.
    const Models::LevelInfo& level = Level();
    if (level.isCleaningLeavesEnabled && !IsFinished(cleaningLeavesAction)) return false;
    if (level.isWashingCarsEnabled && !IsFinished(washingCarsAction)) return false;
    return !level.isWallPaintingEnabled || IsFinished(paintingWallAction);
}

void GameManager::SendProgressionEvent(const Engine::Platform::ProgressionStatus status,
                                       const std::string_view progressionName) {
    const GameManager* manager = Instance();
    if (!manager) {
        Log::Warning("Progression \"{}\" sent without a game manager; dropped", progressionName);
        return;
    }
    GameAnalytics::Progression(status, manager->CurrentLevel(), progressionName);
}

void GameManager::OnInitialize() {
    GameAnalytics::Start(GetObject().GetScene());
    // The car stays hidden until LevelCompletedSequence::Run activates it.
    if (levelCompletedCar) levelCompletedCar->GetObject().SetActive(false);
    for (const Models::EnvironmentInfo& environment : environmentInfos) {
        if (environment.environmentObject) environment.environmentObject->SetActive(false);
    }
}

void GameManager::OnLateInitialize() {
    GameAnalytics::HideDebugOverlay();
    StartLevel(LevelToStart());
}

int GameManager::LevelToStart() const {
    // The level lives in the preferences; when they have lost it (a damaged file is kept aside
    // and the store starts empty), the progress record still names the level it belongs to.
    if (isDebug || Engine::Platform::Preferences::Instance().HasKey(SavedLevelKey))
        return SavedLevel();
    const std::optional<Models::SaveData> record = ProgressStore::Player().Load();
    // A record whose level is below 1 names none, so it cannot stand in for the lost preference.
    if (!record || record->level < 1) return SavedLevel();
    Log::Info("[HP] No stored level: level {}, as the progress record names it", record->level);
    // Stored again so that the preferences hold the level from here on, and later starts need not
    // fall back on the record.
    SetSavedLevel(record->level);
    return record->level;
}

void GameManager::OnLevelStart() {
    BaseGameManager::OnLevelStart();
    GameAnalytics::LevelStart(CurrentLevel());
    if (levels.empty()) Log::Error("GameManager: the level table is empty; the level cannot end");
    // The record goes into the yard before the watch starts, so the first completion check sees
    // restored jobs rather than untouched ones.
    YardSetUp::Apply(*this, TakeStartRecord());
    StartRoutine(CheckLevelCompleted());
}

Models::SaveData GameManager::TakeStartRecord() const {
    // Debug mode plays its preset and reads no file.
    if (isDebug) return Models::SaveData::DebugPreset();
    const ProgressStore store = Progress();
    std::optional<Models::SaveData> loaded = store.Load();
    if (!loaded) return {};
    // The completion stores the next level before it empties the record: a run that ended in
    // between leaves the finished level's record, which is no progress of this one.
    if (loaded->level > 0 && loaded->level == CurrentLevel() - 1) {
        // Playing level 5 with a record of level 4 ends up here. The test for a level above 0
        // matters on level 1, where a record without a level (0) would otherwise equal 1 - 1 and
        // be dropped; it goes on to the fit check instead.
        Log::Info("[HP] The record is of level {}, which was completed; the level starts fresh",
                  loaded->level);
        return {};
    }
    // A record that does not fit is kept aside with the field and the reason, and the level starts
    // from a new one. Check also refuses records of other levels, such as level 2 while 5 is
    // played.
    if (const auto misfit = ProgressFit::Check(*loaded, *this)) {
        store.KeepAside(misfit->field + ": " + misfit->why);
        return {};
    }
    return std::move(*loaded);
}

// Calls OnLevelCompleted once and ends, so each level start gets one watch.
Engine::Core::Routine GameManager::CheckLevelCompleted() {
    co_await Engine::Core::WaitUntil{[this] { return IsLevelCompleted(); }};
    OnLevelCompleted();
}

void GameManager::OnLevelCompleted() {
    BaseGameManager::OnLevelCompleted();
    GameAnalytics::LevelComplete(CurrentLevel());
    // Must follow the base call, which stores the next level. A run that ends between the two
    // leaves a record that TakeStartRecord recognises as finished; in the opposite order it would
    // leave the old level with no progress.
    Progress().Save(nullptr);
    StartRoutine(LevelCompletedSequence::Run(*this));
}

void GameManager::OnAppPause(const bool /*paused*/) {
    const double seconds = Engine::Core::Time::RealtimeSinceStartup();
    Log::Info("[HP] Application paused or resumed");
    Log::Info("[HP] Time = {}", seconds);
    // The paused flag is ignored, so resuming saves as well. The record is taken here, as the
    // call's argument, and only then handed to the background save.
    if (Engine::Platform::PlatformInfo::IsMobilePlatform() && seconds > PauseSaveDelay)
        Progress().SaveInBackground(GetSaveData());
}

void GameManager::OnAppQuit() {
    Log::Info("[HP] Application quitting");
    Progress().Save(GetSaveData());
}

ProgressStore GameManager::Progress() const {
    // A debug run's yard is the preset, not the player's: it never replaces the player's file.
    return isDebug ? ProgressStore::Debug() : ProgressStore::Player();
}

std::optional<Models::SaveData> GameManager::GetSaveData() const {
    // During the closing scene there is no progress left to keep, so a quit then empties the
    // record instead of storing a finished yard.
    if (IsLevelCompleted()) return std::nullopt;
    return YardRecord::Take(*this);
}

void GameManager::SaveDebugLevel() const {
    SetSavedLevel(debugLevel);
}

}  // namespace Brightyard::Manager

// Names the manager's instance members to the engine's type data, on top of what the base
// declares. A member added to the class stays undeclared until it gets a line here.
void Brightyard::Manager::GameManager::Declare(Engine::Data::TypeDeclaration<GameManager>& type) {
    type.Base<BaseGameManager>()
        .Field("gameData", &GameManager::gameData)
        .Field("player", &GameManager::player)
        .Field("startingStackArea", &GameManager::startingStackArea)
        .Field("levelCompletedCar", &GameManager::levelCompletedCar)
        .Field("workerSpawnPosition", &GameManager::workerSpawnPosition)
        .Field("floorMeshRenderer", &GameManager::floorMeshRenderer)
        .Field("groundMeshRenderer", &GameManager::groundMeshRenderer)
        .Field("lawnMeshRenderer", &GameManager::lawnMeshRenderer)
        .Field("batteryBuildArea", &GameManager::batteryBuildArea)
        .Field("waterBuildArea", &GameManager::waterBuildArea)
        .Field("paintBuildArea", &GameManager::paintBuildArea)
        .Field("bicycleSupports", &GameManager::bicycleSupports)
        .Field("batteryProducer", &GameManager::batteryProducer)
        .Field("waterProducer", &GameManager::waterProducer)
        .Field("paintProducer", &GameManager::paintProducer)
        .Field("cleaningLeavesAction", &GameManager::cleaningLeavesAction)
        .Field("washingCarsAction", &GameManager::washingCarsAction)
        .Field("paintingWallAction", &GameManager::paintingWallAction)
        .Field("levels", &GameManager::levels)
        .Field("environmentInfos", &GameManager::environmentInfos);
}

ENGINE_COMPONENT(Brightyard::Manager::GameManager);
