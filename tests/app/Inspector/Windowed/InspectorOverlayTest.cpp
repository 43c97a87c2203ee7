// The inspector over the game's window, under Xvfb: F1, sent as the window would send it,
// opens it over the game's frame in the same picture; F2 holds the game, and each F3 lets
// exactly one frame of 1/60 s through.
#include "app/Inspector/InspectorOverlay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Rendering/Texture.h"
#include "Engine/Rendering/Window.h"
#include "app/Options.h"
#include "app/Session.h"
#include "app/WindowedLoop.h"
#include "app/WindowedRunner.h"

namespace Brightyard::App::Inspector {
namespace {

using Engine::Core::Time;

class InspectorOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("brightyard-inspector-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        Options options;
        options.seed = 3;
        options.dataDir = (folder / "data").string();
        std::string error;
        ASSERT_TRUE(window.Open("Inspector test", 540, 960, false, error)) << error;
        session = std::make_unique<Session>(options);
        Engine::Input::Input::SetScreenSize(540, 960);
        ASSERT_TRUE(session->Start());
        settings.vsync = false;
        settings.fixedFrameTime = true;
        settings.overlay = &inspector;
    }
    void TearDown() override {
        session.reset();
        window.Close();
        Engine::Platform::DataFolder::SetOverride({});
        std::filesystem::remove_all(folder);
    }
    // A key pressed and released, queued as the window queues it.
    static void Press(const SDL_Keycode key) {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.sym = key;
            ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        }
    }
    // A few frames in the window, the last one's picture.
    std::shared_ptr<Engine::Rendering::Texture> Shoot(const std::string& name) {
        settings.seconds = 0.05;
        settings.screenshotFile = (folder / (name + ".png")).string();
        EXPECT_EQ(RunWindowedLoop(window, session->Runtime(), settings), 0);
        std::string error;
        auto shot = Engine::Rendering::Texture::Load(settings.screenshotFile, error);
        EXPECT_TRUE(shot) << error;
        return shot;
    }
    // Pixels of the rows [top, bottom) and columns [left, right), counted from the top left.
    template <class Test>
    static int Count(const Engine::Rendering::Texture& shot, const int left, const int top,
                     const int right, const int bottom, Test test) {
        int count = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                if (test(shot.GetPixel32(x, shot.Height() - 1 - y))) ++count;
            }
        }
        return count;
    }

    std::filesystem::path folder;
    Engine::Rendering::Window window;
    std::unique_ptr<Session> session;
    InspectorOverlay inspector;
    WindowedSettings settings;
};

bool Dark(const Engine::Math::Rgba8& c) {
    return c.r < 50 && c.g < 50 && c.b < 50;
}
// ImGui's title bar of the focused window, a dark steel blue.
bool TitleBlue(const Engine::Math::Rgba8& c) {
    return c.b > c.r + 50 && c.b > c.g + 30 && c.r < 90 && c.b < 170;
}

TEST_F(InspectorOverlayTest, F1OpensTheOverlayOverTheGameInTheSamePicture) {
    const auto closed = Shoot("closed");
    ASSERT_TRUE(closed);
    EXPECT_FALSE(inspector.IsOpen());
    Press(InspectorOverlay::kOpenKey);
    const auto open = Shoot("open");
    ASSERT_TRUE(open);
    EXPECT_TRUE(inspector.IsOpen());
    // The lower panel of the window, over the sunlit yard: dark only when the overlay is up.
    constexpr int kPanel = 500 * 250;
    EXPECT_LT(Count(*closed, 20, 340, 520, 590, Dark), kPanel / 10);
    EXPECT_GT(Count(*open, 20, 340, 520, 590, Dark), kPanel * 8 / 10);
    // Its title bar across the top.
    EXPECT_GT(Count(*open, 40, 10, 500, 24, TitleBlue), 460 * 14 * 6 / 10);
    // The game goes on drawing under it: the lawn below the window is still there.
    const auto lawn = [](const Engine::Math::Rgba8& c) { return c.g > c.r + 40 && c.g > c.b + 60; };
    EXPECT_GT(Count(*open, 0, 700, 140, 960, lawn), 20000);

    // F1 again closes it, and the frame is the game's alone.
    Press(InspectorOverlay::kOpenKey);
    const auto again = Shoot("closed-again");
    ASSERT_TRUE(again);
    EXPECT_FALSE(inspector.IsOpen());
    EXPECT_LT(Count(*again, 20, 340, 520, 590, Dark), kPanel / 10);
}

TEST_F(InspectorOverlayTest, HoldStandsTheGameStillAndEachStepRunsExactlyOneFrame) {
    // Frames as long as they really take: a step is 1/60 s whatever the frame took.
    settings.fixedFrameTime = false;
    WindowedLoop loop(window, session->Runtime(), settings);
    ASSERT_TRUE(loop.Begin());
    Press(InspectorOverlay::kOpenKey);
    ASSERT_TRUE(loop.Step());
    ASSERT_TRUE(inspector.IsOpen());
    const int playing = Time::FrameCount();
    ASSERT_TRUE(loop.Step());
    ASSERT_TRUE(loop.Step());
    EXPECT_EQ(Time::FrameCount(), playing + 2);

    Press(InspectorOverlay::kHoldKey);
    ASSERT_TRUE(loop.Step());
    const int held = Time::FrameCount();
    const double gameTime = loop.GameTime();
    const double sinceStart = Time::TimeSinceStart();
    EXPECT_EQ(held, playing + 2);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(loop.Step());
    EXPECT_EQ(Time::FrameCount(), held);
    EXPECT_EQ(loop.GameTime(), gameTime);

    Press(InspectorOverlay::kStepKey);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(loop.Step());
    EXPECT_EQ(Time::FrameCount(), held + 1);
    EXPECT_NEAR(loop.GameTime() - gameTime, 1.0 / 60.0, 1e-9);
    EXPECT_NEAR(Time::TimeSinceStart() - sinceStart, 1.0 / 60.0, 1e-6);

    // Two steps asked at once: one frame each, on the next two frames.
    Press(InspectorOverlay::kStepKey);
    Press(InspectorOverlay::kStepKey);
    ASSERT_TRUE(loop.Step());
    EXPECT_EQ(Time::FrameCount(), held + 2);
    ASSERT_TRUE(loop.Step());
    EXPECT_EQ(Time::FrameCount(), held + 3);
    ASSERT_TRUE(loop.Step());
    EXPECT_EQ(Time::FrameCount(), held + 3);

    // Closing the inspector lets go of the game: it never stands still unseen.
    Press(InspectorOverlay::kOpenKey);
    ASSERT_TRUE(loop.Step());
    EXPECT_FALSE(inspector.IsOpen());
    EXPECT_FALSE(inspector.Hold().Held());
    EXPECT_EQ(Time::FrameCount(), held + 4);
    EXPECT_EQ(loop.End(), 0);
}

}  // namespace
}  // namespace Brightyard::App::Inspector
