#include "Brightyard/Manager/GameManager.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "Brightyard/Gameplay/Actions/CleaningLeavesAction.h"
#include "Brightyard/Gameplay/Actions/PaintingWallAction.h"
#include "Brightyard/Gameplay/Actions/WashingCarsAction.h"
#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/Base/IdleActionItem.h"
#include "Brightyard/Gameplay/BuildArea.h"
#include "Brightyard/Gameplay/Controls/PlayerMovement.h"
#include "Brightyard/Gameplay/CustomCamera.h"
#include "Brightyard/Gameplay/LevelCompletedCar.h"
#include "Brightyard/Gameplay/PaintingObject.h"
#include "Brightyard/Gameplay/Player.h"
#include "Brightyard/Gameplay/Producers/BatteryProducer.h"
#include "Brightyard/Gameplay/Producers/PaintProducer.h"
#include "Brightyard/Gameplay/Producers/WaterProducer.h"
#include "Brightyard/Gameplay/Supports/BicycleSupport.h"
#include "Brightyard/Gameplay/Worker.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Assets.h"
#include "Engine/Data/Components.h"
#include "Engine/Data/RecordJson.h"
#include "Engine/Navigation/NavigationAgent.h"
#include "Engine/Platform/Attribution.h"
#include "Engine/Platform/BackgroundWriter.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/Log.h"
#include "Engine/Platform/PlatformInfo.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/RenderSettings.h"
#include "Engine/Tween/Tweens.h"
#include "Hollowpine/Scripts/Manager/BaseUIManager.h"

namespace Brightyard::Manager {

namespace {

using Engine::Platform::Analytics;
using Engine::Platform::Log;

constexpr size_t AppTokenLength = 12;
// Two cars' pictures and the wall's take under 20 MB; a file far past that is damage.
constexpr size_t kSaveFileLimit = size_t{48} << 20;

size_t PixelsOf(const std::shared_ptr<Engine::Rendering::Texture>& texture) {
    return texture ? static_cast<size_t>(texture->Width()) * static_cast<size_t>(texture->Height())
                   : 0;
}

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

// The saved items on a producer's stack, in their saved order.
template <class Producer>
void CreateOn(const Engine::Core::Ref<Producer>& producer,
              Engine::Core::Ref<Gameplay::Areas::StackArea> Gameplay::Base::Producer::*stack,
              const Models::SaveData::Items& items) {
    if (!items || !producer) return;
    if (Gameplay::Areas::StackArea* area = ((*producer).*stack).Get()) area->CreateItems(*items);
}

// A machine that turns one item into another: built with its saved stacks, or still asking for
// what was delivered so far.
template <class Producer>
void SetUpConverter(const Engine::Core::Ref<Gameplay::BuildArea>& area,
                    const Engine::Core::Ref<Producer>& producer, const bool built,
                    const Models::SaveData::Requirements& requirements,
                    const Models::SaveData::Items& input, const Models::SaveData::Items& output) {
    if (!area) return;
    if (!built) {
        if (requirements) area->itemRequirements = *requirements;
        return;
    }
    area->SetIsBuilded(true);
    CreateOn(producer, &Gameplay::Base::Producer::inputStackArea, input);
    CreateOn(producer, &Gameplay::Base::Producer::outputStackArea, output);
}

// The station shares the restored requirement with its tile and the next save.
void SetRequirement(Gameplay::Base::IdleAction& job,
                    const std::shared_ptr<Models::ItemRequirement>& requirement) {
    if (Gameplay::Base::IdleActionItem* station = job.actionItem.Get())
        station->itemRequirement = requirement;
}

template <class Producer>
Models::SaveData::Items ItemsOn(
    const Engine::Core::Ref<Producer>& producer,
    Engine::Core::Ref<Gameplay::Areas::StackArea> Gameplay::Base::Producer::*stack) {
    const Gameplay::Areas::StackArea* area = producer ? ((*producer).*stack).Get() : nullptr;
    if (!area) return std::nullopt;
    return area->GetItemTypes();
}

Models::SaveData::Items ItemsOn(const Engine::Core::Ref<Gameplay::Areas::StackArea>& stack) {
    if (!stack) return std::nullopt;
    return stack->GetItemTypes();
}

std::shared_ptr<Models::ItemRequirement> RequirementOf(const Gameplay::Base::IdleAction& job) {
    const Gameplay::Base::IdleActionItem* station = job.actionItem.Get();
    return station ? station->itemRequirement : nullptr;
}

// "20261224T071500Z": when a bad progress file was put aside.
std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

// Moves a bad progress file out of the way, under a name no earlier one took, so that the next
// save cannot overwrite what the player might still want back.
void KeepAside(const std::filesystem::path& file, const std::string& why) {
    const std::string base = file.string() + ".bad-" + UtcStamp();
    std::filesystem::path aside = base;
    std::error_code error;
    for (int i = 2; std::filesystem::exists(aside, error); ++i)
        aside = base + "-" + std::to_string(i);
    std::filesystem::rename(file, aside, error);
    if (error) {
        Log::Warning(
            "[HP] {}: {}; the level starts without saved progress (the file could not "
            "be moved aside: {})",
            file.string(), why, error.message());
        return;
    }
    Log::Warning("[HP] {}: {}; the level starts without saved progress, the file is kept as {}",
                 file.string(), why, aside.filename().string());
}

// The next level is the next load of the one scene; nothing of this one may run on.
void ReloadGame() {
    Engine::Tween::Tweens::KillAll(false);
    Engine::Core::Runtime::Instance().RequestScene(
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
    std::optional<Models::SaveData> loaded;
    if (!isDebug) loaded = Load();
    if (loaded) {
        std::string field;
        std::string why;
        if (!FitsYard(*loaded, field, why)) {
            KeepAside(SaveFile(), field + ": " + why);
            loaded.reset();
        }
    }
    Models::SaveData data = loaded ? std::move(*loaded) : Models::SaveData{};
    if (isDebug) data = Models::SaveData::DebugPreset();
    ApplyEnvironment();
    RestoreInventory(data);
    SetUpBatteryProducer(data);
    SetUpWaterProducer(data);
    SetUpPaintProducer(data);
    SetUpLeaves(data);
    const int batteries = SetUpCars(data) + SetUpWall(data);
    SetUpStartingStack(data, batteries);
}

void GameManager::ApplyEnvironment() {
    const Models::EnvironmentInfo* environment = Environment();
    if (!environment) {
        Log::Error("GameManager: the environment table is empty; the yard keeps its looks");
        return;
    }
    if (floorMeshRenderer) floorMeshRenderer->GetMaterial().color = environment->floorColor;
    if (lawnMeshRenderer && environment->lawnColor.a > 0.0f)
        lawnMeshRenderer->GetMaterial().color = environment->lawnColor;
    // Before the job lays its leaves, which the yard set-up does next.
    if (cleaningLeavesAction && !environment->leavesPrefabs.empty())
        cleaningLeavesAction->leavesPrefabs = environment->leavesPrefabs;
    Engine::Rendering::RenderSettings::Current().fogColor = environment->fogColor;
    if (environment->environmentObject) environment->environmentObject->SetActive(true);
}

void GameManager::RestoreInventory(const Models::SaveData& data) {
    if (!data.inventory || !player || !player->inventory) return;
    player->inventory->CreateItems(*data.inventory);
}

void GameManager::SetUpBatteryProducer(const Models::SaveData& data) {
    if (!batteryBuildArea) return;
    if (!data.isBatteryProducerBuilt) {
        if (data.batteryBuildRequirements)
            batteryBuildArea->itemRequirements = *data.batteryBuildRequirements;
        return;
    }
    batteryBuildArea->SetIsBuilded(true);
    CreateOn(batteryProducer, &Gameplay::Base::Producer::outputStackArea,
             data.batteryProducerOutput);
    // The first supports in table order, whichever were built first.
    const size_t supports = std::min(bicycleSupports.size(),
                                     static_cast<size_t>(std::max(data.bicycleSupportCount, 0)));
    for (size_t i = 0; i < supports; ++i) {
        Gameplay::Supports::BicycleSupport* support = bicycleSupports[i].Get();
        if (Gameplay::BuildArea* area = support ? support->ParentBuildArea() : nullptr)
            area->SetIsBuilded(true);
    }
}

void GameManager::SetUpWaterProducer(const Models::SaveData& data) {
    SetUpConverter(waterBuildArea, waterProducer, data.isWaterProducerBuilt,
                   data.waterBuildRequirements, data.waterProducerInput, data.waterProducerOutput);
}

void GameManager::SetUpPaintProducer(const Models::SaveData& data) {
    SetUpConverter(paintBuildArea, paintProducer, data.isPaintProducerBuilt,
                   data.paintBuildRequirements, data.paintProducerInput, data.paintProducerOutput);
}

void GameManager::SetUpLeaves(const Models::SaveData& data) {
    Gameplay::Actions::CleaningLeavesAction* job = cleaningLeavesAction.Get();
    if (!job) return;
    if (!Level().isCleaningLeavesEnabled) {
        job->GetObject().SetActive(false);
    } else if (data.leafBlowerRequirement) {
        SetRequirement(*job, data.leafBlowerRequirement);
        job->Initialize(data.leavesPosition.value_or(std::vector<Engine::Math::Vector3>{}),
                        data.leafBlowerRound, data.leafBlowerCompleted);
    } else {
        job->Initialize();
    }
}

// The starting batteries this job asks for: 5 for a yard, 3 more for a fresh car wash's water.
int GameManager::SetUpCars(const Models::SaveData& data) {
    const Models::LevelInfo& level = Level();
    Gameplay::Actions::WashingCarsAction* job = washingCarsAction.Get();
    if (!level.isWashingCarsEnabled) {
        if (job) job->GetObject().SetActive(false);
        if (!level.isWallPaintingEnabled && waterBuildArea)
            waterBuildArea->GetObject().SetActive(false);
        return 5;
    }
    if (job && data.washingCarsRequirement) {
        SetRequirement(*job, data.washingCarsRequirement);
        job->Initialize(
            data.washingCarsSaveDatas.value_or(std::vector<Models::WashingCarSaveData>{}),
            data.washingCarsRound, data.washingCarsCompleted);
        return 5;
    }
    if (job) job->Initialize();
    return 8;
}

// 2 more starting batteries for a fresh wall's paint.
int GameManager::SetUpWall(const Models::SaveData& data) {
    Gameplay::Actions::PaintingWallAction* job = paintingWallAction.Get();
    if (!Level().isWallPaintingEnabled) {
        if (paintBuildArea) paintBuildArea->GetObject().SetActive(false);
        if (job) job->GetObject().SetActive(false);
        return 0;
    }
    if (job && data.paintingWallRequirement) {
        SetRequirement(*job, data.paintingWallRequirement);
        if (Gameplay::PaintingObject* wall = job->paintingObject.Get();
            wall && data.paintingWallColors)
            wall->SetCurrentColors32(*data.paintingWallColors);
        job->Initialize(data.paintingWallProgress, data.paintingWallRound,
                        data.paintingWallCompleted);
        return 0;
    }
    if (job) job->Initialize();
    return 2;
}

void GameManager::SetUpStartingStack(const Models::SaveData& data, const int batteries) {
    if (!startingStackArea) return;
    if (data.startingStackArea) {
        startingStackArea->CreateItems(*data.startingStackArea);
        return;
    }
    for (int i = 0; i < batteries; ++i)
        startingStackArea->CreateItem(Definitions::ItemType::Battery);
}

Engine::Core::Routine GameManager::CheckLevelCompleted() {
    co_await Engine::Core::WaitUntil{[this] { return IsLevelCompleted(); }};
    OnLevelCompleted();
}

void GameManager::OnLevelCompleted() {
    BaseGameManager::OnLevelCompleted();
    Analytics::Instance().LevelComplete(CurrentLevel(), 1);
    Save(nullptr);
    StartRoutine(LevelCompletedSequence());
}

void GameManager::OnAppPause(const bool /*paused*/) {
    const double seconds = Engine::Core::Time::RealtimeSinceStartup();
    Log::Info("[HP] Application paused or resumed");
    Log::Info("[HP] Time = {}", seconds);
    if (Engine::Platform::PlatformInfo::IsMobilePlatform() && seconds > PauseSaveDelay)
        SaveInBackground(GetSaveData());
}

void GameManager::OnAppQuit() {
    Log::Info("[HP] Application quitting");
    Save(GetSaveData());
}

std::filesystem::path GameManager::SaveFile() {
    return Engine::Platform::DataFolder::File(SaveFileName);
}

std::string GameManager::SaveText(const Models::SaveData* data) {
    return data ? Engine::Data::RecordJson::Write(*data, 2) : std::string();
}

void GameManager::SaveInBackground(std::optional<Models::SaveData> data) {
    // Shared so that the job stays copyable; the record is the writer's alone from here on.
    auto record = std::make_shared<const std::optional<Models::SaveData>>(std::move(data));
    Engine::Platform::BackgroundWriter::Instance().Write(
        SaveFile(), [record] { return SaveText(*record ? &**record : nullptr); },
        [](const bool written) {
            if (written) Log::Info("[HP] DATA SAVED");
        });
}

bool GameManager::Save(const Models::SaveData* data) {
    // A pause's save still on its way must not land over this one.
    Engine::Platform::BackgroundWriter::Instance().Wait();
    const std::string text = SaveText(data);
    if (!Engine::Platform::Files::WriteAtomic(SaveFile(), text)) return false;
    Log::Info("[HP] DATA SAVED");
    return true;
}

std::optional<Models::SaveData> GameManager::Load() {
    const std::filesystem::path file = SaveFile();
    Log::Info("[HP] DATA LOADING ({})", file.string());
    Engine::Platform::BackgroundWriter::Instance().Wait();
    // Temporaries of saves killed mid-write; the file itself is always whole.
    Engine::Platform::Files::RemoveStaleTemporaries(file);
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) return std::nullopt;
    std::string text;
    std::string error;
    if (!Engine::Platform::Files::Read(file, text, error, kSaveFileLimit)) {
        KeepAside(file, error);
        return std::nullopt;
    }
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return std::nullopt;
    Models::SaveData data;
    if (!Engine::Data::RecordJson::Read(text, data, error, file.filename().string())) {
        KeepAside(file, error);
        return std::nullopt;
    }
    return data;
}

bool GameManager::FitsYard(const Models::SaveData& data, std::string& field,
                           std::string& why) const {
    const auto fits = [&](const std::string& name, const size_t saved, const size_t pixels) {
        if (saved == pixels) return true;
        field = name;
        why = std::to_string(saved) + " pixels for a picture of " + std::to_string(pixels);
        return false;
    };
    const Gameplay::PaintingObject* wall =
        paintingWallAction ? paintingWallAction->paintingObject.Get() : nullptr;
    if (data.paintingWallColors && wall &&
        !fits("paintingWallColors", data.paintingWallColors->size(),
              PixelsOf(wall->CurrentTexture())))
        return false;
    if (data.washingCarsSaveDatas && washingCarsAction) {
        const size_t pixels = washingCarsAction->CarPicturePixels();
        const auto& cars = *data.washingCarsSaveDatas;
        for (size_t i = 0; i < cars.size(); ++i) {
            if (!fits("washingCarsSaveDatas[" + std::to_string(i) + "].textureColors",
                      cars[i].textureColors.size(), pixels))
                return false;
        }
    }
    return true;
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

std::optional<Models::SaveData> GameManager::GetSaveData() const {
    if (IsLevelCompleted()) return std::nullopt;
    return TakeSaveData();
}

Models::SaveData GameManager::TakeSaveData() const {
    using Gameplay::Base::Producer;
    const Models::LevelInfo& level = Level();
    Models::SaveData data;
    for (const auto& support : bicycleSupports) {
        const Gameplay::BuildArea* area = support ? support->ParentBuildArea() : nullptr;
        if (area && area->IsBuilded()) ++data.bicycleSupportCount;
    }
    data.startingStackArea = ItemsOn(startingStackArea);
    if (player) data.inventory = ItemsOn(player->inventory);
    if (batteryBuildArea) {
        data.isBatteryProducerBuilt = batteryBuildArea->IsBuilded();
        data.batteryBuildRequirements = batteryBuildArea->itemRequirements;
    }
    data.batteryProducerOutput = ItemsOn(batteryProducer, &Producer::outputStackArea);
    if ((level.isWashingCarsEnabled || level.isWallPaintingEnabled) && waterBuildArea) {
        data.isWaterProducerBuilt = waterBuildArea->IsBuilded();
        data.waterBuildRequirements = waterBuildArea->itemRequirements;
        data.waterProducerInput = ItemsOn(waterProducer, &Producer::inputStackArea);
        data.waterProducerOutput = ItemsOn(waterProducer, &Producer::outputStackArea);
    }
    if (level.isWallPaintingEnabled && paintBuildArea) {
        data.isPaintProducerBuilt = paintBuildArea->IsBuilded();
        data.paintBuildRequirements = paintBuildArea->itemRequirements;
        data.paintProducerInput = ItemsOn(paintProducer, &Producer::inputStackArea);
        data.paintProducerOutput = ItemsOn(paintProducer, &Producer::outputStackArea);
    }
    if (const auto* job = cleaningLeavesAction.Get(); job && level.isCleaningLeavesEnabled) {
        data.leavesPosition = job->GetLeavesPositions();
        data.leafBlowerRequirement = RequirementOf(*job);
        data.leafBlowerRound = job->CurrentRound();
        data.leafBlowerCompleted = job->CompletedObjective();
    }
    if (const auto* job = washingCarsAction.Get(); job && level.isWashingCarsEnabled) {
        data.washingCarsSaveDatas = job->GetCarsSaveData();
        data.washingCarsRequirement = RequirementOf(*job);
        data.washingCarsRound = job->CurrentRound();
        data.washingCarsCompleted = job->CompletedObjective();
    }
    if (const auto* job = paintingWallAction.Get(); job && level.isWallPaintingEnabled) {
        if (const Gameplay::PaintingObject* wall = job->paintingObject.Get())
            data.paintingWallColors = wall->GetCurrentColors32();
        data.paintingWallProgress = job->PaintProgress();
        data.paintingWallRequirement = RequirementOf(*job);
        data.paintingWallRound = job->CurrentRound();
        data.paintingWallCompleted = job->CompletedObjective();
    }
    return data;
}

void GameManager::SaveDebugLevel() const {
    SetSavedLevel(debugLevel);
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
    car->GoWait().WhenDone([cameraRef] {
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
        leaving->GoEnd().WhenDone(ReloadGame);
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
