#pragma once
// The shipped yard run in the test's own process, frame by frame at 1/60 s, with the pointer in
// the test's hands and the live objects to look at (where a scene dump is not enough).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/Preferences.h"
#include "app/Autoplay.h"
#include "app/Session.h"

namespace Brightyard::App::Testing {

class LiveYard {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // In a fresh temporary data folder at `level`, seeded, on a screen of the given size.
    explicit LiveYard(const int width = 540, const int height = 960, const int level = 1) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "brightyard-live-yard-XXXXXX").string();
        if (::mkdtemp(pattern.data())) _folder = pattern;
        std::ofstream(_folder / "preferences.json") << "{\"level\": " << level << "}";
        Options options;
        options.headless = true;
        options.seed = 7;
        options.dataDir = _folder.string();
        _session = std::make_unique<Session>(options);
        Engine::Input::Input::SetScreenSize(width, height);
        started = _session->Start();
    }
    ~LiveYard() {
        _session->Finish();
        _session.reset();
        Engine::Input::Input::Reset();
        std::error_code error;
        std::filesystem::remove_all(_folder, error);
    }
    LiveYard(const LiveYard&) = delete;
    LiveYard& operator=(const LiveYard&) = delete;

    Engine::Core::Scene& Scene() const { return _session->Runtime().ActiveScene(); }
    // The object at a slash path from a root, hidden or not; a failure and null when absent.
    Engine::Core::Object* Find(const std::string& path) const {
        for (const auto& object : Scene().Objects()) {
            if (object->Path() == path) return object.get();
        }
        ADD_FAILURE() << "no object " << path;
        return nullptr;
    }

    void Frames(const int count) {
        for (int i = 0; i < count; ++i) {
            Engine::Input::Input::BeginFrame();
            if (autoplay) _bot.Step();
            _session->Runtime().Frame(kFrame);
        }
    }
    void Press(const Engine::Math::Vector2& at) {
        Engine::Input::Input::BeginFrame();
        Engine::Input::Input::MouseButton(0, true, at);
        _session->Runtime().Frame(kFrame);
    }
    // Moves the held pointer, then holds it there for `frames` frames in all.
    void Drag(const Engine::Math::Vector2& to, const int frames = 1) {
        Engine::Input::Input::BeginFrame();
        Engine::Input::Input::MouseMove(to);
        _session->Runtime().Frame(kFrame);
        Frames(frames - 1);
    }
    void Release() {
        Engine::Input::Input::BeginFrame();
        Engine::Input::Input::MouseButton(0, false, Engine::Input::Input::MousePosition());
        _session->Runtime().Frame(kFrame);
    }
    // Frames until `done` holds; false if it does not within `seconds`.
    template <class Done>
    bool Until(Done&& done, const float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // The analytics stand-in's file of this run.
    std::filesystem::path AnalyticsFile() const { return _folder / "analytics.jsonl"; }

    bool started = false;
    bool autoplay = false;  // the bot plays in Frames

private:
    std::filesystem::path _folder;
    std::unique_ptr<Session> _session;
    Autoplay _bot;
};

}  // namespace Brightyard::App::Testing
