#pragma once
// The manager of play: the registry of the yard's scene objects, the level and environment
// tables, analytics start-up, the level's start, the completion watch and the closing scene
// that ends in the reload of "Game". Created before any other game component and started after
// the pool, before stacks and areas.
#include <memory>
#include <string_view>
#include <vector>

#include "Brightyard/Data/GameData.h"
#include "Brightyard/Models/EnvironmentInfo.h"
#include "Brightyard/Models/LevelInfo.h"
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
    static constexpr int ExecutionOrder = -100;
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

    std::shared_ptr<const Data::GameData> gameData;
    Engine::Core::Ref<Gameplay::Player> player;
    Engine::Core::Ref<Gameplay::Areas::StackArea> startingStackArea;
    Engine::Core::Ref<Gameplay::LevelCompletedCar> levelCompletedCar;
    Engine::Math::Vector3 workerSpawnPosition{0.0f};
    Engine::Core::Ref<Engine::Rendering::MeshRenderer> floorMeshRenderer;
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

private:
    void StartAttribution();
    void SetUpYard();
    void ApplyEnvironment();
    void SetUpJobs();
    void HandOutStartingBatteries();
    Engine::Core::Routine CheckLevelCompleted();
    // The car drives in, the player and a worker of every built station walk to it and vanish,
    // the car drives off and "Game" is loaded again.
    Engine::Core::Routine LevelCompletedSequence();
    // The player and every worker walking to the car stand (gone ones count as standing).
    bool AreWalkersStopped(const std::vector<Engine::Core::Ref<Gameplay::Worker>>& workers) const;
};

}  // namespace Brightyard::Manager
