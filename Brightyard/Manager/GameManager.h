#pragma once
// The manager of play: the registry of the yard's scene objects, the level and environment
// tables, analytics start-up, the level's start, the completion watch and the closing scene
// that ends in the reload of "Game", and the player's progress within a level ("data.json" in
// the data folder, rebuilt from the live yard on every pause and quit, emptied on completion).
// Created before any other game component and started after the pool, before stacks and areas,
// so they see what the set-up restored.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Brightyard/Data/GameData.h"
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
class Worker;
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
    static constexpr float ItemStackWaitTime = 0.05f;
    // Length of a stack item's move, rotate and scale tweens.
    static constexpr float StackAreaAnimationDuration = 0.5f;
    // The closing scene's pauses: before the car comes, and before the walkers are waited for.
    static constexpr float LevelCompletedWait = 1.0f;
    // How fast the workers walk to the car (units per second).
    static constexpr float LevelCompletedWorkerSpeed = 5.0f;
    // The configuration file, under the asset root, with the build settings.
    static constexpr const char* ConfigurationFile = "config/game.json";
    // The progress file, in the persistent data folder.
    static constexpr const char* SaveFileName = "data.json";
    // Pauses this soon after the application started do not save on mobile platforms.
    static constexpr double PauseSaveDelay = 3.0;

    std::shared_ptr<const Data::GameData> gameData;
    Engine::Core::Ref<Gameplay::Player> player;
    Engine::Core::Ref<Gameplay::Areas::StackArea> startingStackArea;
    Engine::Core::Ref<Gameplay::LevelCompletedCar> levelCompletedCar;
    Engine::Math::Vector3 workerSpawnPosition{0.0f};
    Engine::Core::Ref<Engine::Rendering::MeshRenderer> floorMeshRenderer;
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

    static std::filesystem::path SaveFile();
    // Replaces the progress file with the record (pretty-printed), or empties it with none, after
    // any save still being written. The old file stays whole until the new one is on disk. False,
    // with an error line, when the file could not be written.
    static bool Save(const Models::SaveData* data);
    static bool Save(const std::optional<Models::SaveData>& data) {
        return Save(data ? &*data : nullptr);
    }
    // The same, written off the main thread (a pause must not stall its frame); "[HP] DATA
    // SAVED" is logged once it is on disk. Save, Load and the end of the program wait for it.
    static void SaveInBackground(std::optional<Models::SaveData> data);
    // The file's text for the record: pretty-printed with 2-space indents (pictures nest four
    // deep, and 4-space indents would make most of the file spaces); empty for none.
    static std::string SaveText(const Models::SaveData* data);
    // The saved record; none for no file or an empty one. A file that is not a record, or holds
    // values no yard has, is no saved progress either: it is moved aside (SaveFileName +
    // ".bad-" + the time) and named in one warning line.
    static std::optional<Models::SaveData> Load();
    // The live yard as a record; none once the level is completed.
    std::optional<Models::SaveData> GetSaveData() const;
    // Editor command: the next level played is debugLevel.
    void SaveDebugLevel() const;

private:
    void StartAttribution();
    Models::SaveData TakeSaveData() const;
    // Where the record does not fit this yard (a picture of another size), the field and why.
    bool FitsYard(const Models::SaveData& data, std::string& field, std::string& why) const;
    void SetUpYard();
    void ApplyEnvironment();
    void RestoreInventory(const Models::SaveData& data);
    void SetUpBatteryProducer(const Models::SaveData& data);
    void SetUpWaterProducer(const Models::SaveData& data);
    void SetUpPaintProducer(const Models::SaveData& data);
    void SetUpLeaves(const Models::SaveData& data);
    int SetUpCars(const Models::SaveData& data);
    int SetUpWall(const Models::SaveData& data);
    void SetUpStartingStack(const Models::SaveData& data, int batteries);
    Engine::Core::Routine CheckLevelCompleted();
    // The car drives in, the player and a worker of every built station walk to it and vanish,
    // the car drives off and "Game" is loaded again.
    Engine::Core::Routine LevelCompletedSequence();
    // The player and every worker walking to the car stand (gone ones count as standing).
    bool AreWalkersStopped(const std::vector<Engine::Core::Ref<Gameplay::Worker>>& workers) const;
};

}  // namespace Brightyard::Manager
