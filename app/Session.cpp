#include "app/Session.h"

#include "Engine/Input/Input.h"
#include "Engine/Math/Random.h"
#include "Engine/Platform/Log.h"

namespace Brightyard::App {

Session::Session(const Options& options) : _options(options) {
    Engine::Input::Input::Reset();
    if (options.seed) Engine::Math::Random::InitState(*options.seed);
    _runtime = std::make_unique<Engine::Core::Runtime>();
    // Until the yard's scene file exists, "Game" is an empty placeholder.
    _runtime->Scenes().RegisterBuilder(
        "Game", [](Engine::Core::Scene& scene) { scene.CreateObject("Game"); });
}

Session::~Session() {
    _runtime.reset();
    Engine::Platform::Log::CloseFile();
}

bool Session::Start() {
    return _runtime->LoadSceneNow("Game");
}

bool Session::Finish() {
    _runtime->Quit();
    return true;
}

}  // namespace Brightyard::App
