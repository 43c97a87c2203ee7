#pragma once
// The manager of play: the registry of the yard's scene objects, the level and environment
// tables, and the flow of a level: analytics start-up, the level's start with its yard set-up,
// the completion watch, the hand-over to the closing scene, and the saves of the player's
// progress on pause and quit (emptied on completion). The parts live in units of their own:
// GameAnalytics, YardSetUp, YardRecord, ProgressStore, ProgressFit, LevelCompletedSequence.
// Created before any other game component and started after the pool, before stacks and areas,
// so they see what the set-up restored.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Brightyard/Data/GameData.h"
#include "Brightyard/Definitions/GameplayTimings.h"
#include "Brightyard/Manager/ProgressStore.h"
#include "Brightyard/Models/EnvironmentInfo.h"
#include "Brightyard/Models/LevelInfo.h"
#include "Brightyard/Models/SaveData.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/Math/Vectors.h"
#include "Engine/Platform/Analytics.h"
#include "Hollowpine/Scripts/Manager/BaseGameManagerOf.h"

namespace Engine::Rendering {
class MeshRenderer;
}
namespace Brightyard::Gameplay {
class Player;
class BuildArea;
class LevelCompletedCar;
}  // namespace Brightyard::Gameplay
namespace Brightyard::Gameplay::Producers {
class BatteryProducer;
class WaterProducer;
class PaintProducer;
}  // namespace Brightyard::Gameplay::Producers
namespace Brightyard::Gameplay::Supports {
class BicycleSupport;
}
namespace Brightyard::Gameplay::Areas {
class StackArea;
}
namespace Brightyard::Gameplay::Actions {
class CleaningLeavesAction;
class WashingCarsAction;
class PaintingWallAction;
}  // namespace Brightyard::Gameplay::Actions

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Brightyard::Manager {

class GameManager : public Hollowpine::Scripts::Manager::BaseGameManagerOf<GameManager> {
public:
    static void Declare(Engine::Data::TypeDeclaration<GameManager>& type);

    // Before every other game component (the object pool sorts lower still).
    static constexpr int HookOrder = -100;
    // Between single item hand-overs while the player stands in an area.
    static constexpr float ItemStackWaitTime = Definitions::GameplayTimings::ItemStackWaitTime;
    // Length of a stack item's move, rotate and scale tweens.
    static constexpr float StackAreaAnimationDuration =
        Definitions::GameplayTimings::StackAreaAnimationDuration;
    // Pauses this soon after the application started do not save on mobile platforms.
    static constexpr double PauseSaveDelay = 3.0;

    std::shared_ptr<const Data::GameData> gameData;
    Engine::Core::Ref<Gameplay::Player> player;
    Engine::Core::Ref<Gameplay::Areas::StackArea> startingStackArea;
    Engine::Core::Ref<Gameplay::LevelCompletedCar> levelCompletedCar;
    Engine::Math::Vector3 workerSpawnPosition{0.0f};
    Engine::Core::Ref<Engine::Rendering::MeshRenderer> floorMeshRenderer;
    // The ground round the fenced yard, coloured by the environments that give it a colour.
    Engine::Core::Ref<Engine::Rendering::MeshRenderer> groundMeshRenderer;
    // The leaf-clearing job's lawn, coloured by the environments that give it a colour.
    Engine::Core::Ref<Engine::Rendering::MeshRenderer> lawnMeshRenderer;
    Engine::Core::Ref<Gameplay::BuildArea> batteryBuildArea;
    Engine::Core::Ref<Gameplay::BuildArea> waterBuildArea;
    Engine::Core::Ref<Gameplay::BuildArea> paintBuildArea;
    std::vector<Engine::Core::Ref<Gameplay::Supports::BicycleSupport>> bicycleSupports;
    Engine::Core::Ref<Gameplay::Producers::BatteryProducer> batteryProducer;
    Engine::Core::Ref<Gameplay::Producers::WaterProducer> waterProducer;
    Engine::Core::Ref<Gameplay::Producers::PaintProducer> paintProducer;
    Engine::Core::Ref<Gameplay::Actions::CleaningLeavesAction> cleaningLeavesAction;
    Engine::Core::Ref<Gameplay::Actions::WashingCarsAction> washingCarsAction;
    Engine::Core::Ref<Gameplay::Actions::PaintingWallAction> paintingWallAction;
    std::vector<Models::LevelInfo> levels;
    std::vector<Models::EnvironmentInfo> environmentInfos;

    // The entry of levels for CurrentLevel, cycling past the end of the table.
    const Models::LevelInfo& Level() const;
    // The entry of environmentInfos for CurrentLevel, independent of Level.
    const Models::EnvironmentInfo* Environment() const;
    // Every job the level enables is finished; one missing from the scene never is.
    bool IsLevelCompleted() const;

    // One progression event: "level_{CurrentLevel}" and progressionName.
    static void SendProgressionEvent(Engine::Platform::ProgressionStatus status,
                                     std::string_view progressionName);

    void OnInitialize() override;
    void OnLateInitialize() override;
    void OnLevelStart() override;
    void OnLevelCompleted() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;

    // The player's progress file ("data.json"): written whole, or emptied with none (see
    // ProgressStore::Save).
    static bool Save(const Models::SaveData* data) { return ProgressStore::Player().Save(data); }
    static bool Save(const std::optional<Models::SaveData>& data) {
        return Save(data ? &*data : nullptr);
    }
    // The player's saved record; none for no file, an empty one or one kept aside as damaged.
    static std::optional<Models::SaveData> Load() { return ProgressStore::Player().Load(); }
    // The live yard as a record; none once the level is completed.
    std::optional<Models::SaveData> GetSaveData() const;
    // Editor command: the next level played is debugLevel.
    void SaveDebugLevel() const;

private:
    // The saved level, or the level the progress record names when no level is stored.
    int LevelToStart() const;
    // Where this run's saves go: the player's file, or in debug mode a file of its own.
    ProgressStore Progress() const;
    // The record the level starts from: the debug preset, the saved record that fits this
    // yard, or a new one.
    Models::SaveData TakeStartRecord() const;
    Engine::Core::Routine CheckLevelCompleted();
};

}  // namespace Brightyard::Manager
