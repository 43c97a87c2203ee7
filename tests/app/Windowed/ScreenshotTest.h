#pragma once
// A windowed run of the game under Xvfb in a folder of its own, and its last frame read back:
// pixels counted over regions measured from the top left of the picture, as one reads it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Engine/Platform/DataFolder.h"
#include "Engine/Rendering/Texture.h"
#include "app/Options.h"
#include "app/WindowedRunner.h"

namespace Brightyard::App::Testing {

struct Region {
    int left, top, right, bottom;  // pixels from the top left of the 540 x 960 picture
};

class ScreenshotTest : public ::testing::Test {
protected:
    void TearDown() override {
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
    int Count(const Region& region,
              const std::function<bool(const Engine::Math::Color32&)>& test) const {
        int count = 0;
        for (int y = region.top; y < region.bottom; ++y) {
            for (int x = region.left; x < region.right; ++x) {
                if (test(shot->GetPixel32(x, shot->Height() - 1 - y))) ++count;
            }
        }
        return count;
    }

    std::filesystem::path folder;
    std::shared_ptr<Engine::Rendering::Texture> shot;
};

}  // namespace Brightyard::App::Testing
