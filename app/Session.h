#pragma once
// One run of the game, windowed or headless: the data folder and log, the random seed, the
// platform's mobile switch and the debug level, the runtime with its services, and the scene
// "Game". Ends with the quit step and, when asked,
// the scene dump.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Input/ScriptedInput.h"
#include "app/Options.h"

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

    // A scripted "pause", "resume" or "quit", as the platform would send it.
    static void ApplicationEvent(Engine::Core::Runtime& runtime,
                                 Engine::Input::ScriptedInput::Type type);

    // The scenes under assets/scenes, by name, sorted.
    static std::vector<std::string> SceneNames();

    Engine::Core::Runtime& Runtime() { return *_runtime; }
    // Loads the scene "Game"; false (logged) when it cannot be built.
    bool Start();
    // The quit step, then the dump when --dump-scene was given; false if the dump failed.
    bool Finish();

private:
    Options _options;
    std::unique_ptr<Engine::Core::Runtime> _runtime;
};

}  // namespace Brightyard::App
