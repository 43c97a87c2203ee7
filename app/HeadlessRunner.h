#pragma once
// Runs the game without a window at 1/60 s per frame, fed by an optional input script.
#include "app/Options.h"

namespace Brightyard::App {

// The process exit code: 0 after a clean run, non-zero when the input or scene fails.
int RunHeadless(const Options& options);

}  // namespace Brightyard::App
