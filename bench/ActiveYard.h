#pragma once
// The shipped yard played headless by the autoplay bot, one frame at a time, as a benchmark of
// active play drives it, with what such a run must show beside its time: the items that joined a
// stack or fuelled a job, the machines and stations finished, and the heap allocations of every
// frame. Two kinds of frame are kept apart, each counted on its own: a level's load (the frame
// that loads a scene and the next one, which creates and starts all of it) and the frame that
// completes a level, which writes the preference and the progress file. Like the allocation
// counter it brings, include it from exactly one .cpp of a program.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/Base/IdleActionItem.h"
#include "Brightyard/Gameplay/BuildArea.h"
#include "Brightyard/Manager/GameManager.h"
#include "Engine/Core/Object.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/Log.h"
#include "app/Autoplay.h"
#include "app/Session.h"
#include "bench/AllocationCounter.h"

namespace Bench {

struct Activity {
    long frames = 0;            // frames of play
    long allocations = 0;       // made in frames of play
    long allocatingFrames = 0;  // frames of play that made any
    long mostInAFrame = 0;      // over every frame of play so far, not only the window
    long loadFrames = 0;
    long loadAllocations = 0;
    long completionFrames = 0;
    long completionAllocations = 0;
    long moved = 0;    // items that joined a stack
    long fuelled = 0;  // items a job's tool station took
    int built = 0;     // build areas finished

    Activity operator-(const Activity& before) const {
        return {frames - before.frames,
                allocations - before.allocations,
                allocatingFrames - before.allocatingFrames,
                mostInAFrame,
                loadFrames - before.loadFrames,
                loadAllocations - before.loadAllocations,
                completionFrames - before.completionFrames,
                completionAllocations - before.completionAllocations,
                moved - before.moved,
                fuelled - before.fuelled,
                built - before.built};
    }
};

class ActiveYard {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Seeded, with its own data folder, quiet on the console; at `level`, fresh.
    explicit ActiveYard(const std::filesystem::path& folder, const int level = 1)
        : _folder(folder) {
        Engine::Platform::Log::SetConsole(false);
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        std::ofstream(_folder / "preferences.json") << "{\"level\": " << level << "}";
        Brightyard::App::Options options;
        options.headless = true;
        options.seed = 1;
        options.dataDir = _folder.string();
        options.autoplay = true;
        _session = std::make_unique<Brightyard::App::Session>(options);
        _started = _session->Start();
        if (!_started) return;
        // Every stack of the yard, hidden machines' ones included, counts its arrivals.
        for (const auto& object : Scene().Objects()) {
            if (auto* stack = object->FindComponent<Brightyard::Gameplay::Areas::StackArea>())
                stack->onItemAdd.AddListener([this](Brightyard::Gameplay::Item&) { ++_moved; });
            if (auto* station = object->FindComponent<Brightyard::Gameplay::Base::IdleActionItem>())
                _stations.push_back({station, 0});
        }
    }
    ~ActiveYard() {
        if (_started) _session->Finish();
        _session.reset();
        std::filesystem::remove_all(_folder);
    }
    ActiveYard(const ActiveYard&) = delete;
    ActiveYard& operator=(const ActiveYard&) = delete;

    bool Started() const { return _started; }
    Engine::Core::Scene& Scene() const { return _session->Runtime().ActiveScene(); }

    // One frame: the bot's pointer, then the runtime's frame, counted as play or as a load.
    void Frame() {
        const long allocationsBefore = allocations.load();
        const Engine::Core::Scene* sceneBefore = &Scene();
        const bool completedBefore = LevelCompleted();
        Engine::Input::Input::BeginFrame();
        _bot.Step();
        _session->Runtime().Frame(kFrame);
        const long made = allocations.load() - allocationsBefore;
        if (&Scene() != sceneBefore) {
            // A new level: the stations (and the stacks' listeners) went with the old scene.
            _stations.clear();
            _loadFramesLeft = 2;
        }
        for (Station& station : _stations) {
            const int busy = station.station ? station.station->BusyItemCount() : 0;
            if (busy > station.busy) _fuelled += busy - station.busy;
            station.busy = busy;
        }
        if (_loadFramesLeft > 0) {
            --_loadFramesLeft;
            ++_activity.loadFrames;
            _activity.loadAllocations += made;
            return;
        }
        if (!completedBefore && LevelCompleted()) {
            ++_activity.completionFrames;
            _activity.completionAllocations += made;
            return;
        }
        ++_activity.frames;
        _activity.allocations += made;
        if (made > 0) ++_activity.allocatingFrames;
        _activity.mostInAFrame = std::max(_activity.mostInAFrame, made);
    }

    // Everything so far; subtract two of them for a window.
    // Frames counted as a level's load so far: cheaper than Counted(), which walks the scene.
    long LoadFrames() const { return _activity.loadFrames; }

    Activity Counted() const {
        Activity now = _activity;
        now.moved = _moved;
        now.fuelled = _fuelled;
        for (const auto& object : Scene().Objects()) {
            const auto* area = object->FindComponent<Brightyard::Gameplay::BuildArea>();
            if (area && area->IsBuilded()) ++now.built;
        }
        return now;
    }

private:
    static bool LevelCompleted() {
        const auto* manager = Brightyard::Manager::GameManager::Instance();
        return manager && manager->IsLevelCompleted();
    }

    std::filesystem::path _folder;
    std::unique_ptr<Brightyard::App::Session> _session;
    Brightyard::App::Autoplay _bot;
    struct Station {
        Brightyard::Gameplay::Base::IdleActionItem* station;
        int busy;  // items taken in its round, at the last frame
    };

    Activity _activity;
    std::vector<Station> _stations;
    long _moved = 0;
    long _fuelled = 0;
    int _loadFramesLeft = 1;  // the first frame creates and starts the level
    bool _started = false;
};

}  // namespace Bench
