// --window sizes the window the game opens: the last frame's picture has that size.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "Engine/Platform/DataFolder.h"
#include "Engine/Rendering/Texture.h"
#include "app/Options.h"
#include "app/WindowedRunner.h"

namespace Brightyard::App {
namespace {

// Goes through the command-line parser rather than filling Options by hand, so the text "360x480"
// is followed all the way to the pixels of the saved picture.
TEST(WindowOptionTest, TheWindowOpensAtTheSizeTheOptionGives) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("brightyard-window-option-" + std::to_string(::getpid()));
    // A shot.png left under the same process id could otherwise be loaded as this run's picture.
    std::filesystem::remove_all(folder);
    Options options;
    std::string error;
    ASSERT_TRUE(Options::Parse(
        {"--window", "360x480", "--scene", "LevelHud", "--seconds", "0.1", "--fixed-frame-time",
         "--data-dir", (folder / "data").string(), "--screenshot", (folder / "shot.png").string()},
        options, error))
        << error;
    ASSERT_EQ(RunWindowed(options), 0);
    const auto shot = Engine::Rendering::Texture::Load(options.screenshotFile, error);
    ASSERT_TRUE(shot) << error;
    // The two sides differ, so a swapped width and height would fail here too.
    EXPECT_EQ(shot->Width(), 360);
    EXPECT_EQ(shot->Height(), 480);
    // The override is static state shared by the whole process, so it is cleared before the folder
    // goes.
    Engine::Platform::DataFolder::SetOverride({});
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Brightyard::App
