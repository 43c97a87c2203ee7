#pragma once
// The game on a browser page's canvas: the same session and frames as a desktop window, driven
// by the page's animation frames. The progress lives in /persist (IndexedDB, mounted and read
// by the page before the game starts), the platform reports itself as mobile, and a hidden page
// is the platform's pause: no frames run and the progress is saved. The page reads the game's
// state through the brightyard_* functions (frames, game time, pause, the worker's place, the
// frame times).
#include "app/Options.h"

namespace Brightyard::App {

// Starts the game and returns at once (0); 1 when the canvas has no WebGL2 context or the
// scene does not load. Only in the web build.
int RunInBrowser(const Options& options);

}  // namespace Brightyard::App
