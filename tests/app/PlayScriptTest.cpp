// The play command on a machine with no display: it says so at once, with what to run instead,
// and builds nothing first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(PlayScriptTest, WithoutADisplayItSaysWhatToRunBeforeBuildingAnything) {
    const fs::path tools = fs::path(BRIGHTYARD_TESTS_DIR) / ".." / "tools";
    const fs::path folder = fs::temp_directory_path() / "brightyard-play-script-test";
    fs::remove_all(folder);
    fs::create_directories(folder / "bin");
    // A cmake that only leaves a mark: the script must not get as far as building.
    const fs::path mark = folder / "built";
    {
        std::ofstream fake(folder / "bin" / "cmake");
        fake << "#!/bin/sh\ntouch '" << mark.string() << "'\nexit 1\n";
    }
    fs::permissions(folder / "bin" / "cmake", fs::perms::owner_all);
    const fs::path said = folder / "said.txt";
    const char* path = std::getenv("PATH");
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER PATH='" +
                                (folder / "bin").string() + ":" + (path ? path : "/usr/bin:/bin") +
                                "' '" + (tools / "play.sh").string() + "' > '" + said.string() +
                                "' 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_NE(status, 0);
    EXPECT_FALSE(fs::exists(mark)) << "it started building";
    std::ifstream in(said);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("no display"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("--headless"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("xvfb-run"), std::string::npos) << text.str();
    fs::remove_all(folder);
}

}  // namespace
