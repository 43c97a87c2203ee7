/*
 * Sets up, starts and winds down one run of the game around an engine runtime. The constructor
 * sets process-wide state (data folder, log, input, mobile switch, debug level, seed) before it
 * builds the runtime and its services. Start then begins the recorder and opens the scene, and
 * Finish quits, saves the record and writes the dump. The destructor puts back part of the shared
 * state, so two sessions alive at once would disturb each other.
 */
#include "app/Session.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "Engine/Animation/AnimationService.h"
#include "Engine/Audio/AudioService.h"
#include "Engine/Data/Assets.h"
#include "Engine/Data/LayerTable.h"
#include "Engine/Data/SceneDump.h"
#include "Engine/Data/SceneFiles.h"
#include "Engine/Input/Input.h"
#include "Engine/Math/Random.h"
#include "Engine/Navigation/NavigationWorld.h"
#include "Engine/Particles/ParticleWorld.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Platform/BackgroundWriter.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/Log.h"
#include "Engine/Platform/PlatformInfo.h"
#include "Engine/Platform/Preferences.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/UIService.h"
#include "Hollowpine/Scripts/Manager/BaseGameManager.h"
#include "app/BuildStamp.h"
#include "app/StartingData.h"

namespace Brightyard::App {

Session::Session(const Options& options) : _options(options) {
    // Comes first because the log's path, and the starting data described further down, are taken
    // from this folder.
    Engine::Platform::DataFolder::SetOverride(options.dataDir);
    Engine::Platform::Log::OpenFile(Engine::Platform::DataFolder::File("brightyard.log"));
    Engine::Platform::Log::Info("[HP] Data folder: {}",
                                Engine::Platform::DataFolder::Path().string());
    Engine::Input::Input::Reset();
    Engine::Platform::PlatformInfo::SetReportsMobile(options.mobile);
    Hollowpine::Scripts::Manager::BaseGameManager::SetLaunchDebugLevel(options.debugLevel);
    // A record always starts from a known seed, so that its replay draws the same numbers.
    if (!options.recordFile.empty()) _options.seed = options.seed.value_or(kRecordedSeed);
    // Seeded before the runtime and its services exist, so numbers they draw come from this seed.
    // With neither --seed nor --record the generator is left as it was.
    if (_options.seed) Engine::Math::Random::InitState(*_options.seed);
    if (!options.recordFile.empty()) {
        SessionRecord header;
        header.build = BuildStamp::Current();
        // Described before the runtime is built, so it tells what the folder held at the start,
        // not what this run saves there.
        header.startingData = StartingData::Describe();
        // Holds a value by now: with --record and no --seed, kRecordedSeed was filled in above, so
        // the header says 12345.
        header.seed = *_options.seed;
        header.scene = options.scene;
        header.mobile = options.mobile;
        header.debugLevel = options.debugLevel;
        header.autoplay = options.autoplay;
        header.windowed = !options.headless;
        _recorder = std::make_unique<SessionRecorder>(std::move(header));
    }
    _runtime = std::make_unique<Engine::Core::Runtime>();
    // Services run in the order added: tweens before agents and animation.
    _runtime->AddService(std::make_unique<Engine::Physics::PhysicsWorld>());
    _runtime->AddService(std::make_unique<Engine::Tween::TweenManager>());
    _runtime->AddService(std::make_unique<Engine::Navigation::NavigationWorld>());
    _runtime->AddService(std::make_unique<Engine::Animation::AnimationService>());
    // Clicks headless as well: the autoplay bot presses buttons through the pointer.
    _runtime->AddService(std::make_unique<Engine::UI::UIService>());
    _runtime->AddService(std::make_unique<Engine::Particles::ParticleWorld>());
    // Headless too, so the game's requests are logged; only the windowed runner opens a device.
    _runtime->AddService(std::make_unique<Engine::Audio::AudioService>()).Load();
    Engine::Data::SceneFiles::Install(_runtime->Scenes());
}

// With no --input this succeeds and leaves `script` as it was passed in.
bool Session::LoadInput(const Options& options, Engine::Input::ScriptedInput& script) {
    if (options.inputFile.empty()) return true;
    std::string error;
    if (script.Load(options.inputFile, error)) return true;
    std::fprintf(stderr, "brightyard: %s\n", error.c_str());
    return false;
}

std::vector<std::string> Session::SceneNames() {
    std::vector<std::string> names;
    std::error_code error;
    const auto folder = Engine::Data::Assets::Resolve("scenes");
    // With the error code given, a folder that cannot be opened yields an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    }
    // The file system gives entries in no fixed order, so they are sorted to make the list the
    // same each time.
    std::sort(names.begin(), names.end());
    return names;
}

// The caller must have set `saveDebugLevel`; it is dereferenced here without a check. The folder
// override goes before the level is stored, since the preferences live in that folder.
int Session::SaveDebugLevel(const Options& options) {
    Engine::Platform::DataFolder::SetOverride(options.dataDir);
    Hollowpine::Scripts::Manager::BaseGameManager::SetSavedLevel(*options.saveDebugLevel);
    // The store keeps a value it could not write in memory only: said, and a failed run.
    Engine::Platform::Preferences& preferences = Engine::Platform::Preferences::Instance();
    if (!preferences.Save()) {
        std::fprintf(stderr, "error: cannot write the next level to %s\n",
                     preferences.File().string().c_str());
        return 1;
    }
    std::printf("Next level: %d\n", *options.saveDebugLevel);
    return 0;
}

std::optional<ApplicationEvents::Type> Session::ApplicationEventOf(
    const Engine::Input::ScriptedInput::Type type) {
    using Type = Engine::Input::ScriptedInput::Type;
    switch (type) {
        case Type::Pause:
            return ApplicationEvents::Type::Pause;
        case Type::Resume:
            return ApplicationEvents::Type::Resume;
        case Type::Quit:
            return ApplicationEvents::Type::Quit;
        // The other script types are not application events; the empty result lets the caller tell
        // them apart.
        default:
            return std::nullopt;
    }
}

Session::~Session() {
    // The runtime goes first, while the log is open and the mobile switch and debug level still
    // hold, so its teardown sees the state it ran with. The recorder is destroyed after this body,
    // and detaches from the input layer then.
    _runtime.reset();
    // A pause's save still being written logs to the file closed below.
    Engine::Platform::BackgroundWriter::Instance().Wait();
    // These two settings belong to the process, not to the session, and would otherwise carry over
    // to whatever runs next.
    Engine::Platform::PlatformInfo::SetReportsMobile(false);
    Hollowpine::Scripts::Manager::BaseGameManager::SetLaunchDebugLevel(std::nullopt);
    Engine::Platform::Log::CloseFile();
}

bool Session::Start() {
    // Without the names the yard still loads; objects that name a layer then fail loudly.
    Engine::Data::LayerTable::Apply("config/layers.json");
    // Begun before the scene opens, so input fed during the load is noted too. No frame time has
    // been noted at that point, so such events belong to frame 0.
    if (_recorder) _recorder->Begin(Engine::Input::Input::ScreenSize());
    return _runtime->OpenSceneNow(_options.scene);
}

// Quit runs before the dump, so the dump shows the scene as the quit step left it, in a replay as
// in any other run. A record that cannot be saved ends the method early, and no dump is written
// then.
bool Session::Finish() {
    _runtime->Quit();
    if (_recorder) {
        std::string error;
        if (!_recorder->Save(_options.recordFile, error)) {
            std::fprintf(stderr, "brightyard: %s\n", error.c_str());
            return false;
        }
        Engine::Platform::Log::Info("Session recorded to {}", _options.recordFile);
    }
    if (_options.dumpSceneFile.empty()) return true;
    if (Engine::Data::SceneDump::Write(_runtime->ActiveScene(), _options.dumpSceneFile))
        return true;
    Engine::Platform::Log::Error("Cannot write the scene dump to {}", _options.dumpSceneFile);
    return false;
}

}  // namespace Brightyard::App
