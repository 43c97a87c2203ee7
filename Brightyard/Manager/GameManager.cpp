#include "Brightyard/Manager/GameManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "Brightyard/Gameplay/Actions/CleaningLeavesAction.h"
#include "Brightyard/Gameplay/Actions/PaintingWallAction.h"
#include "Brightyard/Gameplay/Actions/WashingCarsAction.h"
#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/BuildArea.h"
#include "Brightyard/Gameplay/Controls/PlayerMovement.h"
#include "Brightyard/Gameplay/CustomCamera.h"
#include "Brightyard/Gameplay/LevelCompletedCar.h"
#include "Brightyard/Gameplay/Player.h"
#include "Brightyard/Gameplay/Producers/BatteryProducer.h"
#include "Brightyard/Gameplay/Producers/PaintProducer.h"
#include "Brightyard/Gameplay/Producers/WaterProducer.h"
#include "Brightyard/Gameplay/Supports/BicycleSupport.h"
#include "Brightyard/Gameplay/Worker.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Assets.h"
#include "Engine/Data/Components.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Platform/Attribution.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/RenderSettings.h"
#include "Engine/Tween/Tweens.h"
#include "Hollowpine/Scripts/Manager/BaseUIManager.h"

namespace Brightyard::Manager {

namespace {

using Engine::Platform::Analytics;
using Engine::Platform::Log;

constexpr size_t AppTokenLength = 12;

template <class Job>
bool IsFinished(const Engine::Core::Ref<Job>& job) {
    return job && job->IsFinished();
}

// A fresh level: the job lays out its work, or hides when the level does without it.
template <class Job>
void SetUpJob(const Engine::Core::Ref<Job>& job, const bool enabled) {
    if (!job) return;
    if (enabled) {
        job->Initialize();
    } else {
        job->GetObject().SetActive(false);
    }
}

// The next level is the next load of the one scene; nothing of this one may run on.
void ReloadGame() {
    Engine::Tween::Tweens::KillAll(false);
    Engine::Core::Runtime::Instance().LoadScene(
        Hollowpine::Scripts::Manager::BaseUIManager::GameSceneName);
}

bool IsAppToken(const std::string& token) {
    return token.size() == AppTokenLength &&
           std::all_of(token.begin(), token.end(),
                       [](const unsigned char c) { return std::islower(c) || std::isdigit(c); });
}

// The attribution app token from the configuration file; empty (after an error line) when it
// is missing or malformed. The token itself never reaches the log.
std::string ReadAppToken() {
    const std::filesystem::path file =
        Engine::Data::Assets::Resolve(GameManager::ConfigurationFile);
    std::string text;
    if (!Engine::Platform::Files::Read(file, text)) {
        Log::Error("{}: cannot be read; attribution starts without an app token", file.string());
        return {};
    }
    const auto config = nlohmann::json::parse(text, nullptr, false);
    const auto field = config.is_object() ? config.find("attributionAppToken") : config.end();
    if (!config.is_object() || field == config.end() || !field->is_string()) {
        Log::Error("{}: no string \"attributionAppToken\"; attribution starts without it",
                   file.string());
        return {};
    }
    std::string token = field->get<std::string>();
    if (!IsAppToken(token)) {
        Log::Error(
            "{}: \"attributionAppToken\" is not {} lowercase letters and digits; attribution "
            "starts without it",
            file.string(), AppTokenLength);
        return {};
    }
    return token;
}

}  // namespace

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
    // Without a level table there is nothing to complete; the start has logged why.
    if (levels.empty()) return false;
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
    const std::string level = "level_" + std::to_string(manager->CurrentLevel());
    Analytics::Instance().ProgressionEvent(status, level, progressionName);
}

void GameManager::OnInitialize() {
    Analytics::Instance().Initialize();
    StartAttribution();
    Analytics::Instance().GameStart();
    if (levelCompletedCar) levelCompletedCar->GetObject().SetActive(false);
    for (const Models::EnvironmentInfo& environment : environmentInfos) {
        if (environment.environmentObject) environment.environmentObject->SetActive(false);
    }
}

void GameManager::StartAttribution() {
    const std::string token = ReadAppToken();
    // The SDK's object, as the SDK expects to find it in the scene.
    GetObject().GetScene().CreateObject("Attribution");
    Engine::Platform::Attribution::Instance().Start(token);
}

void GameManager::OnLateInitialize() {
    Analytics::Instance().HideDebugOverlay();
    StartLevel(SavedLevel());
}

void GameManager::OnLevelStart() {
    BaseGameManager::OnLevelStart();
    Analytics::Instance().LevelStart(CurrentLevel(), 1);
    if (levels.empty()) Log::Error("GameManager: the level table is empty; the level cannot end");
    SetUpYard();
    StartRoutine(CheckLevelCompleted());
}

void GameManager::SetUpYard() {
    ApplyEnvironment();
    SetUpJobs();
    HandOutStartingBatteries();
}

void GameManager::SetUpJobs() {
    const Models::LevelInfo& level = Level();
    SetUpJob(cleaningLeavesAction, level.isCleaningLeavesEnabled);
    SetUpJob(washingCarsAction, level.isWashingCarsEnabled);
    SetUpJob(paintingWallAction, level.isWallPaintingEnabled);
}

void GameManager::ApplyEnvironment() {
    const Models::EnvironmentInfo* environment = Environment();
    if (!environment) {
        Log::Error("GameManager: the environment table is empty; the yard keeps its looks");
        return;
    }
    if (floorMeshRenderer) floorMeshRenderer->GetMaterial().color = environment->floorColor;
    Engine::Rendering::RenderSettings::Current().fogColor = environment->fogColor;
    if (environment->environmentObject) environment->environmentObject->SetActive(true);
}

// A level started without saved progress: 5 batteries, 3 more for the car wash's water and 2
// more for the paint.
void GameManager::HandOutStartingBatteries() {
    if (!startingStackArea) return;
    const Models::LevelInfo& level = Level();
    int count = 5;
    if (level.isWashingCarsEnabled) count += 3;
    if (level.isWallPaintingEnabled) count += 2;
    for (int i = 0; i < count; ++i)
        startingStackArea->CreateItem(Definitions::ItemType::Battery);
}

Engine::Core::Routine GameManager::CheckLevelCompleted() {
    co_await Engine::Core::WaitUntil{[this] { return IsLevelCompleted(); }};
    OnLevelCompleted();
}

void GameManager::OnLevelCompleted() {
    BaseGameManager::OnLevelCompleted();
    Analytics::Instance().LevelComplete(CurrentLevel(), 1);
    StartRoutine(LevelCompletedSequence());
}

bool GameManager::AreWalkersStopped(
    const std::vector<Engine::Core::Ref<Gameplay::Worker>>& workers) const {
    const Gameplay::Controls::PlayerMovement* movement = player ? player->movement.Get() : nullptr;
    if (movement && !movement->IsNavMeshStopped()) return false;
    for (const auto& worker : workers) {
        if (worker && !worker->IsStopped()) return false;
    }
    return true;
}

Engine::Core::Routine GameManager::LevelCompletedSequence() {
    using Gameplay::Worker;
    co_await Engine::Core::WaitSeconds{LevelCompletedWait};
    Gameplay::Controls::PlayerMovement* movement = player ? player->movement.Get() : nullptr;
    if (movement) movement->SetIsControlEnabled(false);

    Gameplay::LevelCompletedCar* car = levelCompletedCar.Get();
    Gameplay::CustomCamera* camera = Gameplay::CustomCamera::Instance();
    if (!car) {
        // Nothing to ride away in: the next level starts as the car would have taken it there.
        Log::Error("GameManager: no levelCompletedCar; the next level starts without the ride");
        ReloadGame();
        co_return;
    }
    car->GetObject().SetActive(true);
    const Engine::Core::Ref<Gameplay::CustomCamera> cameraRef(camera);
    // Once the car stands, the camera stays where it is while the car drives off.
    car->GoWait().OnComplete([cameraRef] {
        if (cameraRef) cameraRef->mainTarget = nullptr;
    });
    if (camera) {
        camera->SetIsEnd(true);
        camera->mainTarget = &car->GetTransform();
    }

    const Engine::Math::Vector3 meeting = car->waitPosition;
    std::vector<Engine::Core::Ref<Worker>> workers;
    workers.reserve(bicycleSupports.size());
    for (const auto& support : bicycleSupports) {
        if (!support || !support->GetObject().ActiveSelf()) continue;
        if (support->idleWorkerActor) support->idleWorkerActor->SetActive(false);
        Worker* worker = support->CreateWorker(support->GetTransform().Position(), meeting);
        if (!worker) continue;
        if (worker->navMeshAgent) worker->navMeshAgent->obstacleAvoidance = false;
        worker->SetSpeed(LevelCompletedWorkerSpeed);
        workers.emplace_back(worker);
    }
    if (movement) {
        if (movement->navMeshAgent) movement->navMeshAgent->obstacleAvoidance = false;
        movement->Goto(meeting);
    }
    if (player && player->inventory) player->inventory->Clear();

    co_await Engine::Core::WaitSeconds{LevelCompletedWait};
    // Captures plain pointers only: the wait is a temporary of the co_await expression.
    co_await Engine::Core::WaitUntil{[this, &workers] { return AreWalkersStopped(workers); }};

    if (player) player->GetObject().SetActive(false);
    for (const auto& worker : workers) {
        if (worker) worker->GetObject().SetActive(false);
    }
    if (Gameplay::LevelCompletedCar* leaving = levelCompletedCar.Get())
        leaving->GoEnd().OnComplete(ReloadGame);
}

}  // namespace Brightyard::Manager

void Brightyard::Manager::GameManager::Declare(Engine::Data::TypeDeclaration<GameManager>& type) {
    type.Base<BaseGameManager>()
        .Field("gameData", &GameManager::gameData)
        .Field("player", &GameManager::player)
        .Field("startingStackArea", &GameManager::startingStackArea)
        .Field("levelCompletedCar", &GameManager::levelCompletedCar)
        .Field("workerSpawnPosition", &GameManager::workerSpawnPosition)
        .Field("floorMeshRenderer", &GameManager::floorMeshRenderer)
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
