// The pause in a real window: the panel drawn over the stopped yard, and a recording of a
// windowed session (the bot, a stop and its return, real frame times) replayed headless to the
// same scene dump.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ScreenshotTest.h"
#include "app/ReplayRunner.h"

namespace Brightyard::App::Testing {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class PauseWindowedTest : public ScreenshotTest {};

// Stopped at 3 s: the panel's card (the blue of the scene data) fills the middle of the picture,
// and its green resume button sits in it.
TEST_F(PauseWindowedTest, AStopShowsThePanelOverTheYard) {
    const std::filesystem::path script =
        std::filesystem::temp_directory_path() / ("brightyard-pause-" + std::to_string(::getpid()));
    std::ofstream(script) << R"({"events": [{"t": 3.0, "type": "pause"}]})";
    Options options;
    options.seconds = 5.0;
    options.inputFile = script.string();
    Shoot(options, "pause-panel");
    std::filesystem::remove(script);
    const auto cardBlue = [](const Engine::Math::Rgba8& p) {
        return p.b > p.r + 40 && p.b > 90 && p.g > p.r;
    };
    const auto green = [](const Engine::Math::Rgba8& p) {
        return p.g > p.r + 60 && p.g > p.b + 60;
    };
    const Region card{90, 280, 450, 680};
    EXPECT_GT(Count(card, cardBlue), (card.right - card.left) * (card.bottom - card.top) / 3);
    const Region resume{140, 400, 400, 450};
    EXPECT_GT(Count(resume, green),
              (resume.right - resume.left) * (resume.bottom - resume.top) / 2);
}

// Recorded in the window (the bot, a stop and its return, measured frame times), replayed
// headless: the same yard, byte for byte.
TEST_F(PauseWindowedTest, AWindowedRecordingReplaysHeadlessToTheSameDump) {
    folder = std::filesystem::temp_directory_path() /
             ("brightyard-windowed-record-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "stops.json")
        << R"({"events": [{"t": 4.0, "type": "pause"}, {"t": 5.0, "type": "resume"}]})";
    Options options;
    options.seed = 11;
    options.autoplay = true;
    options.seconds = 8.0;
    options.inputFile = (folder / "stops.json").string();
    options.dataDir = (folder / "data").string();
    options.recordFile = (folder / "session.json").string();
    options.dumpSceneFile = (folder / "window.json").string();
    ASSERT_EQ(RunWindowed(options), 0);
    Options replay;
    replay.replayFile = options.recordFile;
    replay.dataDir = (folder / "replay-data").string();
    replay.dumpSceneFile = (folder / "replay.json").string();
    ASSERT_EQ(RunReplay(replay), 0);
    const std::string window = ReadAll(folder / "window.json");
    ASSERT_GT(window.size(), 1000u);
    EXPECT_TRUE(window == ReadAll(folder / "replay.json")) << "the replay drifted";
}

}  // namespace
}  // namespace Brightyard::App::Testing
