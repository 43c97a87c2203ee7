#pragma once
// One run of the game, windowed or headless: the data folder and log, the random seed, the
// runtime with its services, and the scene "Game". Ends with the quit step and, when asked,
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
