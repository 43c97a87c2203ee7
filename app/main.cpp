/*
 * Parses the command line and hands it to the first mode that matches, in a fixed order: help,
 * saving the debug level, listing the scenes, a replay, a headless run and, failing those, the
 * window. What the chosen mode returns becomes the exit code.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/ReplayRunner.h"
#include "app/Session.h"
#include "app/WindowedRunner.h"
#ifdef BRIGHTYARD_INSPECTOR
#include "app/Inspector/InspectorOverlay.h"
#endif

int main(int argc, char** argv) {
    using Brightyard::App::Options;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    Options options;
    std::string error;
    // A bad command line exits with 2, apart from the 1 of a window that cannot open.
    if (!Options::Parse(arguments, options, error)) {
        std::fprintf(stderr, "brightyard: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(Options::Usage().c_str(), stdout);
        return 0;
    }
    if (options.saveDebugLevel) return Brightyard::App::Session::SaveDebugLevel(options);
    if (options.listScenes) {
        for (const std::string& name : Brightyard::App::Session::SceneNames())
            std::printf("%s\n", name.c_str());
        return 0;
    }
    // Tested before headless, so a replay wins when both are given.
    if (!options.replayFile.empty()) return Brightyard::App::RunReplay(options);
    if (options.headless) return Brightyard::App::RunHeadless(options);
#ifdef BRIGHTYARD_INSPECTOR
    // Lives in main because the windowed run keeps just a pointer to it.
    Brightyard::App::Inspector::InspectorOverlay inspector(options.inspector,
                                                           options.inspectorObject);
    return Brightyard::App::RunWindowed(options, &inspector);
#else
    if (options.inspector) std::fprintf(stderr, "brightyard: this build has no inspector\n");
    return Brightyard::App::RunWindowed(options);
#endif
}
