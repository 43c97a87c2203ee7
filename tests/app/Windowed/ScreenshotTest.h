#pragma once
// A windowed run of the game under Xvfb in a folder of its own, and its last frame read back:
// pixels counted over regions measured from the top left of the picture, as one reads it. A
// moment deep in play is reached headless first (the bot at the pointer, in this process), then
// drawn in the window. Set BRIGHTYARD_SHOTS_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "Engine/Core/Component.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Texture.h"
#include "Engine/Rendering/Window.h"
#include "app/Autoplay.h"
#include "app/Options.h"
#include "app/Session.h"
#include "app/WindowedRunner.h"

namespace Brightyard::App::Testing {

struct Region {
    int left, top, right, bottom;  // pixels from the top left of the 540 x 960 picture
};

// Holds the camera's pivot where the test wants it, after the follow camera has moved it.
struct PinnedCamera : Engine::Core::Component {
    static constexpr int HookOrder = 100000;
    Engine::Core::Transform* pivot = nullptr;
    Engine::Math::Vector3 at{0.0f};
    void OnAfterFrame() override { pivot->SetPosition(at); }
};

class ScreenshotTest : public ::testing::Test {
protected:
    void TearDown() override {
        _session.reset();
        _window.Close();
        Engine::Platform::DataFolder::SetOverride({});
        std::filesystem::remove_all(folder);
    }
    // Runs the window with `options` (seeded, in a fresh folder named after `name`) and loads
    // the screenshot of its last frame.
    void Shoot(Options options, const std::string& name) {
        folder = std::filesystem::temp_directory_path() / ("brightyard-screenshot-" + name);
        std::filesystem::remove_all(folder);
        options.seed = 3;
        // The picture of the same moment however slowly the software renderer draws.
        options.fixedFrameTime = true;
        options.dataDir = (folder / "data").string();
        options.screenshotFile = (folder / "shot.png").string();
        ASSERT_EQ(RunWindowed(options), 0);
        std::string error;
        shot = Engine::Rendering::Texture::Load(options.screenshotFile, error);
        ASSERT_TRUE(shot) << error;
        ASSERT_EQ(shot->Width(), 540);
        ASSERT_EQ(shot->Height(), 960);
    }
    // The shipped game at `level`, fresh and seeded, in a window kept open for Shot.
    void Play(const int level, const std::string& name) {
        folder = std::filesystem::temp_directory_path() /
                 ("brightyard-screenshot-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "data");
        std::ofstream(folder / "data" / "preferences.json") << "{\"level\": " << level << "}";
        Options options;
        options.seed = 7;
        options.dataDir = (folder / "data").string();
        std::string error;
        ASSERT_TRUE(_window.Open("Brightyard", 540, 960, false, error)) << error;
        _session = std::make_unique<Session>(options);
        Engine::Input::Input::SetScreenSize(540, 960);
        ASSERT_TRUE(_session->Start());
    }
    // Headless frames of the bot's play until `done` (at most `limit` seconds of game time).
    bool PlayUntil(const std::function<bool()>& done, const float limit) {
        constexpr float kFrame = 1.0f / 60.0f;
        for (int frame = 0; frame * kFrame < limit; ++frame) {
            if (done()) return true;
            Engine::Input::Input::BeginFrame();
            _bot.Step();
            _session->Runtime().Frame(kFrame);
        }
        return done();
    }
    // One frame of the game Play started, drawn in its window and read back into `shot`.
    std::shared_ptr<Engine::Rendering::Texture> Shot(const std::string& name) {
        WindowedSettings settings;
        settings.seconds = 0.01;
        settings.vsync = false;
        settings.fixedFrameTime = true;
        settings.screenshotFile = (folder / (name + ".png")).string();
        EXPECT_EQ(RunWindowedLoop(_window, _session->Runtime(), settings), 0);
        if (const char* keep = std::getenv("BRIGHTYARD_SHOTS_DIR"))
            std::filesystem::copy_file(settings.screenshotFile,
                                       std::filesystem::path(keep) / (name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        std::string error;
        shot = Engine::Rendering::Texture::Load(settings.screenshotFile, error);
        EXPECT_TRUE(shot) << error;
        return shot;
    }
    // The square of the picture, `half` pixels each way, around where `world` shows now.
    static Region Around(const Engine::Math::Vector3& world, const int half) {
        const Engine::Rendering::Camera* camera = Engine::Rendering::Camera::Main();
        if (!camera) return {};
        const Engine::Math::Vector3 at = camera->WorldToScreenPoint(world);
        const int x = static_cast<int>(at.x), y = 960 - static_cast<int>(at.y);
        return {std::max(x - half, 0), std::max(y - half, 0), std::min(x + half, 540),
                std::min(y + half, 960)};
    }
    // The last frame of scene `name` after `seconds`, the pointer fed by the input script of
    // tests/app/input if one is named.
    void ShootScene(const std::string& name, const double seconds, const std::string& input = "") {
        Options options;
        options.scene = name;
        options.seconds = seconds;
        if (!input.empty())
            options.inputFile = std::string(BRIGHTYARD_TEST_INPUT_DIR) + "/" + input;
        Shoot(options, name + "-" + std::to_string(static_cast<int>(seconds * 100)));
    }
    // How many pixels of the region pass the test; texture rows count from the bottom.
    static int Count(const Engine::Rendering::Texture& picture, const Region& region,
                     const std::function<bool(const Engine::Math::Rgba8&)>& test) {
        int count = 0;
        for (int y = region.top; y < region.bottom; ++y) {
            for (int x = region.left; x < region.right; ++x) {
                if (test(picture.GetPixel32(x, picture.Height() - 1 - y))) ++count;
            }
        }
        return count;
    }
    int Count(const Region& region,
              const std::function<bool(const Engine::Math::Rgba8&)>& test) const {
        return Count(*shot, region, test);
    }

    std::filesystem::path folder;
    std::shared_ptr<Engine::Rendering::Texture> shot;

private:
    Engine::Rendering::Window _window;
    std::unique_ptr<Session> _session;
    Autoplay _bot;
};

}  // namespace Brightyard::App::Testing
