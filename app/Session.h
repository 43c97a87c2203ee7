#pragma once
// One run of the game, windowed or headless: the data folder and log, the random seed, the
// platform's mobile switch and the debug level, the runtime with its services, and the scene
// "Game". Ends with the quit step and, when asked,
// the scene dump. With --record it keeps a recorder from the scene's load on and writes the
// record at the end.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Input/ScriptedInput.h"
#include "app/ApplicationEvents.h"
#include "app/Options.h"
#include "app/SessionRecorder.h"

namespace Brightyard::App {

class Session {
public:
    explicit Session(const Options& options);
    ~Session();

    // Reads --input when given; false, with one line on stderr, when the script is unusable.
    static bool LoadInput(const Options& options, Engine::Input::ScriptedInput& script);

    // --save-debug-level: stores the level in the data folder's preferences as the manager's
    // editor command does, without loading the game. The exit code.
    static int SaveDebugLevel(const Options& options);

    // A script's "pause", "resume" or "quit" as the application's event; none for the rest.
    static std::optional<ApplicationEvents::Type> ApplicationEventOf(
        Engine::Input::ScriptedInput::Type type);

    // The seed a recorded session starts from when --seed is not given.
    static constexpr unsigned kRecordedSeed = 12345;

    // The scenes under assets/scenes, by name, sorted.
    static std::vector<std::string> SceneNames();

    Engine::Core::Runtime& Runtime() { return *_runtime; }
    // The recorder of --record; null without it.
    SessionRecorder* Recorder() { return _recorder.get(); }
    // Loads the scene "Game"; false (logged) when it cannot be built.
    bool Start();
    // The quit step, then the dump when --dump-scene was given; false if the dump failed.
    bool Finish();

private:
    Options _options;
    std::unique_ptr<Engine::Core::Runtime> _runtime;
    std::unique_ptr<SessionRecorder> _recorder;
};

}  // namespace Brightyard::App
