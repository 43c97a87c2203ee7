#pragma once
// Runs the game without a window at 1/60 s per frame, fed by an optional input script.
#include <functional>

#include "Engine/Input/ScriptedInput.h"
#include "app/Options.h"

namespace Brightyard::App {

class Session;

// The process exit code: 0 after a clean run, non-zero when the input or scene fails.
int RunHeadless(const Options& options);

// The frames of a headless run on a started session: the script fed by game time, the bot
// when asked, until --seconds pass or the game asks to quit. With --levels it prints a line
// per level and stops once that many are completed and the next has loaded; false when they
// were not. `afterFrame`, when given, hears the seconds played after every frame (tests watch
// a run with it).
bool PlayHeadless(Session& session, Engine::Input::ScriptedInput& script, const Options& options,
                  const std::function<void(double seconds)>& afterFrame = {});

}  // namespace Brightyard::App
