// The windowed runner's event handling in a real window: focus changes stop and resume the
// game (its stopped frames run no OnFrame), the mouse becomes the pointer (pixels from the bottom
// left), a close ends the loop, and a screenshot is still written after the close.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include <SDL.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/Window.h"
#include "app/WindowedRunner.h"

namespace {

using Engine::Input::Input;

void PushWindowEvent(const Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

void PushMouse(const Uint32 type, const int x, const int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// Queues events between frames and records what the game saw.
struct Script : Engine::Core::Component {
    int frame = 0;
    std::vector<bool> pauses;
    bool sawDown = false;
    Engine::Math::Vector2 downAt{-1.0f};
    void OnFrame() override {
        if (Input::PointerDown()) {
            sawDown = true;
            downAt = Input::PointerPosition();
        }
        switch (++frame) {
            case 2:
                PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
                PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // already paused: no repeat
                break;
            case 5:
                PushMouse(SDL_MOUSEBUTTONDOWN, 10, 20);
                break;
            case 7: {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
                break;
            }
            default:
                break;
        }
    }
    void OnAppPause(const bool paused) override { pauses.push_back(paused); }
};

// Frames of the stopped game: the second one brings the focus back.
struct FocusReturn : Engine::Core::Service {
    int stoppedFrames = 0;
    void PausedFrame() override {
        if (++stoppedFrames == 2) PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    }
};

TEST(WindowedRunnerTest, FocusPausesMouseFeedsThePointerAndCloseEndsTheLoop) {
    Engine::Rendering::Window window;
    std::string error;
    ASSERT_TRUE(window.Open("Runner test", 540, 960, true, error)) << error;
    Engine::Core::Runtime runtime;
    auto& script = runtime.ActiveScene().CreateObject("Script").AttachComponent<Script>();
    auto& focusReturn = runtime.AddService(std::make_unique<FocusReturn>());
    Brightyard::App::WindowedSettings settings;
    settings.seconds = 30.0;  // the close must end it long before
    settings.screenshotFile =
        (std::filesystem::temp_directory_path() / "brightyard-windowed-runner-test.png").string();
    std::filesystem::remove(settings.screenshotFile);
    ASSERT_EQ(Brightyard::App::RunWindowedLoop(window, runtime, settings), 0);
    EXPECT_EQ(script.frame, 7);
    EXPECT_EQ(focusReturn.stoppedFrames, 2);
    EXPECT_EQ(script.pauses, (std::vector<bool>{true, false}));
    EXPECT_TRUE(script.sawDown);
    EXPECT_EQ(script.downAt, Engine::Math::Vector2(10.0f, 960.0f - 1.0f - 20.0f));
    EXPECT_TRUE(std::filesystem::exists(settings.screenshotFile));
}

void PushKey(const Uint32 type, const SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
}

// Keys in the window: W steers up (held, then let go), Escape stops the game, and Escape again
// (pressed while stopped) goes on; a focus return does not end the player's own stop.
struct KeyScript : Engine::Core::Component {
    int frame = 0;
    Engine::Math::Vector2 steeringAt2{0.0f};
    bool steeringAt4 = true;
    void OnFrame() override {
        switch (++frame) {
            case 1:
                PushKey(SDL_KEYDOWN, SDL_SCANCODE_W);
                break;
            case 2:
                steeringAt2 = Input::Steering();
                PushKey(SDL_KEYUP, SDL_SCANCODE_W);
                break;
            case 3:
                PushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
                PushKey(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
                break;
            case 4: {
                steeringAt4 = Input::SteeringHeld();
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
                break;
            }
            default:
                break;
        }
    }
};

struct EscapeAgain : Engine::Core::Service {
    int stoppedFrames = 0;
    void PausedFrame() override {
        if (++stoppedFrames == 1) PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        if (stoppedFrames == 2) PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        if (stoppedFrames == 3) PushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    }
};

TEST(WindowedRunnerTest, KeysSteerAndEscapeStopsAndResumes) {
    Engine::Rendering::Window window;
    std::string error;
    ASSERT_TRUE(window.Open("Runner test", 540, 960, true, error)) << error;
    Engine::Core::Runtime runtime;
    auto& script = runtime.ActiveScene().CreateObject("Keys").AttachComponent<KeyScript>();
    auto& again = runtime.AddService(std::make_unique<EscapeAgain>());
    Brightyard::App::WindowedSettings settings;
    settings.seconds = 30.0;
    ASSERT_EQ(Brightyard::App::RunWindowedLoop(window, runtime, settings), 0);
    EXPECT_EQ(script.frame, 4);
    EXPECT_EQ(script.steeringAt2, Engine::Math::Vector2(0.0f, 1.0f));
    EXPECT_FALSE(script.steeringAt4);
    // Stopped by Escape; the focus loss and return in between left it stopped.
    EXPECT_EQ(again.stoppedFrames, 3);
    EXPECT_FALSE(runtime.Paused());
}

// Frames that take a second each: the game sees a third of a second of each (its longest
// frame), and --seconds counts that game time, as a headless run would, not the clock's.
struct SlowFrames : Engine::Core::Component {
    int frames = 0;
    void OnFrame() override {
        ++frames;
        SDL_Delay(1000);
    }
};

TEST(WindowedRunnerTimeTest, SecondsCountGameTimeAndFrameTimesArePrintedOnExit) {
    Engine::Rendering::Window window;
    std::string error;
    ASSERT_TRUE(window.Open("Runner test", 540, 960, false, error)) << error;
    Engine::Core::Runtime runtime;
    auto& slow = runtime.ActiveScene().CreateObject("Slow").AttachComponent<SlowFrames>();
    Brightyard::App::WindowedSettings settings;
    settings.seconds = 1.0;
    settings.vsync = false;
    Engine::Platform::LogCapture log;
    ASSERT_EQ(Brightyard::App::RunWindowedLoop(window, runtime, settings), 0);
    EXPECT_GE(Engine::Core::Time::TimeSinceStart(), 1.0);
    EXPECT_EQ(slow.frames, 4);  // the first counts a display frame, then three of 1/3 s
    // Three measured frames (the first is set-up), each about a second long.
    ASSERT_EQ(log.Count(Engine::Platform::LogLevel::Info, "Frame times: 3 frames, mean 1"), 1u);
    EXPECT_EQ(log.Count(Engine::Platform::LogLevel::Info, ", unpaced"), 1u);
}

// With a fixed frame time the slow frames each count 1/60 s: a second of game time is sixty
// frames, however long they took.
TEST(WindowedRunnerTimeTest, AFixedFrameTimeStepsEveryFrameASixtiethOfASecond) {
    Engine::Rendering::Window window;
    std::string error;
    ASSERT_TRUE(window.Open("Runner test", 540, 960, false, error)) << error;
    Engine::Core::Runtime runtime;
    struct Counter : Engine::Core::Component {
        int frames = 0;
        float longest = 0.0f;
        void OnFrame() override {
            ++frames;
            longest = std::max(longest, Engine::Core::Time::DeltaTime());
            if (frames == 2) SDL_Delay(400);
        }
    };
    auto& counter = runtime.ActiveScene().CreateObject("Counter").AttachComponent<Counter>();
    Brightyard::App::WindowedSettings settings;
    settings.seconds = 0.5;
    settings.vsync = false;
    settings.fixedFrameTime = true;
    ASSERT_EQ(Brightyard::App::RunWindowedLoop(window, runtime, settings), 0);
    EXPECT_EQ(counter.frames, 30);
    EXPECT_FLOAT_EQ(counter.longest, 1.0f / 60.0f);
}

}  // namespace
