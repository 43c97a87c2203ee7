/*
 * Turns a loaded record back into a run. RunReplay loads the file, compares the starting data it
 * names with the data folder's, and opens a Session from the record's options. PlayRecord then
 * feeds each frame its recorded events and runs it with its recorded time. Session::Finish comes
 * last and decides between exit codes 0 and 1.
 */
#include "app/ReplayRunner.h"

#include <cstdio>

#include "Engine/Input/Input.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/Log.h"
#include "app/BuildStamp.h"
#include "app/Session.h"
#include "app/StartingData.h"

namespace Brightyard::App {

// Only the data folder and the dump file come from `given`; an input script or a record file named
// there is not carried over.
Options ReplayOptions(const SessionRecord& record, const Options& given) {
    Options options;
    options.headless = true;
    options.seed = record.seed;
    options.scene = record.scene;
    options.mobile = record.mobile;
    options.debugLevel = record.debugLevel;
    options.dataDir = given.dataDir;
    options.dumpSceneFile = given.dumpSceneFile;
    return options;
}

void PlayRecord(Session& session, const SessionRecord& record) {
    Engine::Core::Runtime& runtime = session.Runtime();
    ApplicationEvents events(runtime);
    size_t next = 0;
    for (size_t frame = 0; frame < record.frameTimes.size(); ++frame) {
        Engine::Input::Input::BeginFrame();
        // `next` carries on from frame to frame, which relies on events sorted by frame. With
        // events at frames 0, 0 and 2, frame 0 takes two, frame 1 none and frame 2 the third.
        for (; next < record.events.size() && record.events[next].frame == frame; ++next) {
            const SessionRecord::Event& event = record.events[next];
            if (event.application)
                events.Send(*event.application);
            else
                Engine::Input::Input::Feed(event.input);
        }
        events.ReadKeys();
        runtime.Frame(record.frameTimes[frame]);
    }
}

int RunReplay(const Options& given) {
    SessionRecord record;
    std::string error;
    if (!SessionRecord::Load(given.replayFile, BuildStamp::Current(), record, error)) {
        std::fprintf(stderr, "brightyard: %s\n", error.c_str());
        return 2;
    }
    // Checked before the session opens the folder: its log and analytics may be written, the
    // files the game reads are not.
    Engine::Platform::DataFolder::SetOverride(given.dataDir);
    const std::string starting = StartingData::Describe();
    if (starting != record.startingData) {
        std::fprintf(stderr,
                     "brightyard: %s was recorded from a data folder with %s; this one has %s: "
                     "replay it from a copy of that folder (or an empty one, if it was)\n",
                     given.replayFile.c_str(), record.startingData.c_str(), starting.c_str());
        return 2;
    }
    Session session(ReplayOptions(record, given));
    // Set after the constructor, which resets the input layer, and before Start, which opens the
    // scene.
    Engine::Input::Input::SetScreenSize(record.screen.x, record.screen.y);
    if (!session.Start()) return 1;
    PlayRecord(session, record);
    Engine::Platform::Log::Info("Replayed {} frames of {}", record.frameTimes.size(),
                                given.replayFile);
    return session.Finish() ? 0 : 1;
}

}  // namespace Brightyard::App
