#pragma once
// The application's own events as they reach the game, from the platform (focus lost or
// regained, minimised or restored, a page hidden or shown), from a script, or from a replay:
// a pause stops game time and shows the pause panel; a return ends only a pause it began, so a
// pause the player asked for (Escape) lasts until the player resumes. Escape pressed in a frame
// stops a running game and resumes a stopped one. A recorder, when given, notes each event.
#include <cstdint>

#include "Engine/Core/Runtime.h"

namespace Brightyard::App {

class SessionRecorder;

class ApplicationEvents {
public:
    enum class Type : std::uint8_t { Pause, Resume, Quit };

    explicit ApplicationEvents(Engine::Core::Runtime& runtime, SessionRecorder* recorder = nullptr)
        : _runtime(runtime), _recorder(recorder) {}

    void Send(Type type);
    // Once per frame, after its input: acts on Escape.
    void ReadKeys();

private:
    Engine::Core::Runtime& _runtime;
    SessionRecorder* _recorder;
    // The pause in effect came from the platform (or a script), not the player.
    bool _platformPaused = false;
};

}  // namespace Brightyard::App
