#include "app/ApplicationEvents.h"

#include "Engine/Input/Input.h"
#include "app/SessionRecorder.h"

namespace Brightyard::App {

void ApplicationEvents::Send(const Type type) {
    if (_recorder) _recorder->Note(type);
    switch (type) {
        case Type::Pause:
            if (_runtime.Paused()) return;
            _platformPaused = true;
            _runtime.Pause(true);
            return;
        case Type::Resume:
            // The player may have resumed meanwhile, or paused on purpose before the platform.
            if (_platformPaused) _runtime.Pause(false);
            _platformPaused = false;
            return;
        case Type::Quit:
            _runtime.RequestQuit();
            return;
    }
}

void ApplicationEvents::ReadKeys() {
    if (!Engine::Input::Input::GetKeyDown(Engine::Input::Key::Escape)) return;
    // From here the pause is the player's: only the player ends it.
    _platformPaused = false;
    _runtime.Pause(!_runtime.Paused());
}

}  // namespace Brightyard::App
