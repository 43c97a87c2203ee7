/*
 * Gives Options::Parse lists of arguments, without a program name, and checks the fields it fills,
 * the command lines it refuses, and the wording of some errors and of the usage text. Parse
 * returns whether the list was accepted and writes into the Options and the error string the
 * caller hands it. Several tests parse repeatedly into one Options, so they also rely on each
 * accepted call starting from the defaults instead of adding to what the last one left.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

namespace Brightyard::App {
namespace {

// One long command line also shows that these options go together: --levels is accepted here
// because both --headless and --autoplay are present.
TEST(OptionsTest, ReadsEveryOption) {
    Options options;
    std::string error;
    ASSERT_TRUE(Options::Parse({"--headless",
                                "--seconds",
                                "2.5",
                                "--input",
                                "in.json",
                                "--seed",
                                "42",
                                "--data-dir",
                                "d",
                                "--dump-scene",
                                "dump.json",
                                "--screenshot",
                                "s.png",
                                "--autoplay",
                                "--no-vsync",
                                "--fixed-frame-time",
                                "--levels",
                                "8",
                                "--debug-level",
                                "3",
                                "--save-debug-level",
                                "7",
                                "--mobile"},
                               options, error))
        << error;
    EXPECT_TRUE(options.headless);
    EXPECT_TRUE(options.autoplay);
    EXPECT_TRUE(options.noVsync);
    EXPECT_TRUE(options.fixedFrameTime);
    // The starred reads need a value to be there, which is why the parse above is an ASSERT: a
    // refused line ends the test before they are reached.
    EXPECT_DOUBLE_EQ(*options.seconds, 2.5);
    EXPECT_EQ(*options.seed, 42u);
    EXPECT_EQ(options.inputFile, "in.json");
    EXPECT_EQ(options.dataDir, "d");
    EXPECT_EQ(options.dumpSceneFile, "dump.json");
    EXPECT_EQ(options.screenshotFile, "s.png");
    EXPECT_EQ(*options.levels, 8);
    EXPECT_EQ(*options.debugLevel, 3);
    EXPECT_EQ(*options.saveDebugLevel, 7);
    EXPECT_TRUE(options.mobile);
    // An empty list parsed into the filled Options must clear it: otherwise the 3, the 7 and the
    // mobile flag from the first call would still be set.
    ASSERT_TRUE(Options::Parse({}, options, error));
    EXPECT_FALSE(options.debugLevel || options.saveDebugLevel || options.mobile);
}

TEST(OptionsTest, RecordAndReplayTakeAFileAndAReplayItsDataFolderAndDump) {
    Options options;
    std::string error;
    ASSERT_TRUE(Options::Parse({"--headless", "--autoplay", "--record", "r.json"}, options, error))
        << error;
    EXPECT_EQ(options.recordFile, "r.json");
    // The same Options still holds --autoplay and --record from the call before, and a replay is
    // refused with either. This passes only if leftovers don't count as given.
    ASSERT_TRUE(Options::Parse({"--replay", "r.json", "--data-dir", "d", "--dump-scene", "x.json"},
                               options, error))
        << error;
    EXPECT_EQ(options.replayFile, "r.json");
    EXPECT_EQ(options.dumpSceneFile, "x.json");
}

TEST(OptionsTest, SceneNamesASceneOrAsksForTheList) {
    Options options;
    std::string error;
    ASSERT_TRUE(Options::Parse({}, options, error));
    EXPECT_EQ(options.scene, "Game");
    EXPECT_FALSE(options.listScenes);
    ASSERT_TRUE(Options::Parse({"--scene", "Rope", "--headless"}, options, error)) << error;
    EXPECT_EQ(options.scene, "Rope");
    EXPECT_FALSE(options.listScenes);
    // The value of --scene is optional. A following word that is itself an option is not taken as
    // the scene's name, so the list is asked for and --headless still takes effect.
    ASSERT_TRUE(Options::Parse({"--scene", "--headless"}, options, error)) << error;
    EXPECT_TRUE(options.listScenes);
    EXPECT_TRUE(options.headless);
    ASSERT_TRUE(Options::Parse({"--scene"}, options, error)) << error;
    EXPECT_TRUE(options.listScenes);
}

TEST(OptionsTest, InspectorOpensInAWindowWithAnObjectOrNone) {
    Options options;
    std::string error;
    // As with --scene, the next option is not swallowed as the object's path: the path stays empty
    // and --seconds keeps its 1.
    ASSERT_TRUE(Options::Parse({"--inspector", "--seconds", "1"}, options, error)) << error;
    EXPECT_TRUE(options.inspector);
    EXPECT_EQ(options.inspectorObject, "");
    EXPECT_DOUBLE_EQ(*options.seconds, 1.0);
    ASSERT_TRUE(Options::Parse({"--inspector", "Yard/Leaf[2]"}, options, error)) << error;
    EXPECT_EQ(options.inspectorObject, "Yard/Leaf[2]");
    ASSERT_TRUE(Options::Parse({}, options, error));
    EXPECT_FALSE(options.inspector);
    // The inspector needs a window, so the pair is refused, and the message has to name the option
    // it clashes with.
    EXPECT_FALSE(Options::Parse({"--headless", "--inspector"}, options, error));
    EXPECT_NE(error.find("headless"), std::string::npos) << error;
}

TEST(OptionsTest, WindowTakesAWidthAndAHeightWithinBounds) {
    struct Case {
        const char* text;
        int width, height;
    };
    // Both ends of the range are accepted, 64 and 16384 on either side. A leading zero doesn't
    // make the number octal: 0800 is 800.
    const Case good[] = {{"540x960", 540, 960},
                         {"1080x1920", 1080, 1920},
                         {"64x64", 64, 64},
                         {"16384x16384", 16384, 16384},
                         {"0800x600", 800, 600}};
    for (const Case& c : good) {
        Options options;
        std::string error;
        ASSERT_TRUE(Options::Parse({"--window", c.text}, options, error))
            << c.text << ": " << error;
        ASSERT_TRUE(options.window.has_value()) << c.text;
        EXPECT_EQ(*options.window, (Options::WindowSize{c.width, c.height})) << c.text;
    }
    Options plain;
    std::string error;
    ASSERT_TRUE(Options::Parse({}, plain, error));
    EXPECT_FALSE(plain.window.has_value());  // the runner's own 540 x 960

    // 63 and 16385 lie just outside the range on one side while the other side is fine. The rest
    // break the form: a sign, a space, a capital X, a third number, or a width too large for a
    // 32-bit int, which must be refused and not wrapped round.
    for (const char* bad : {"", "540", "540x", "x960", "540*960", "540X960", "540x960x2",
                            "-540x960", "+540x960", "540 x 960", "540x960 ", "63x960", "540x16385",
                            "0x0", "99999999999x1", "1.5x2", "axb", "x"}) {
        Options options;
        std::string why;
        EXPECT_FALSE(Options::Parse({"--window", bad}, options, why)) << "'" << bad << "'";
        EXPECT_NE(why.find("--window needs a size WIDTHxHEIGHT"), std::string::npos) << why;
        // The message quotes the text as given, so an empty value shows up as a pair of quotes.
        EXPECT_NE(why.find(std::string("'") + bad + "'"), std::string::npos) << why;
    }
    Options options;
    // No value at all is a different error from an empty one: it gets the general message for a
    // missing value, not the one about the size's form.
    EXPECT_FALSE(Options::Parse({"--window"}, options, error));
    EXPECT_EQ(error, "option --window needs a value");
    EXPECT_FALSE(Options::Parse({"--headless", "--window", "540x960"}, options, error));
    EXPECT_NE(error.find("headless"), std::string::npos) << error;
}

TEST(OptionsTest, RejectsUnknownOptionsAndBadValues) {
    // Each line is meant to fail for one reason. The bad level counts 0, 2.5 and 10001 come with
    // --headless and --autoplay so that only the number is at fault; the two lines after them have
    // a good count, 3, but lack one of those flags.
    const std::vector<std::vector<std::string>> bad{
        {"--fast"},
        {"--seconds"},
        {"--seconds", "soon"},
        {"--seconds", "-1"},
        {"--seed", "1.5"},
        {"--input"},
        {"--scene", "../Game"},
        {"--scene", "a/b"},
        {"--headless", "--autoplay", "--levels", "0"},
        {"--headless", "--autoplay", "--levels", "2.5"},
        {"--headless", "--autoplay", "--levels", "10001"},
        {"--headless", "--levels", "3"},  // nobody to play them
        {"--autoplay", "--levels", "3"},  // a window plays one level at a time
        {"--debug-level", "0"},
        {"--debug-level", "two"},
        {"--save-debug-level", "-3"},
        {"--save-debug-level"},
        {"--record"},
        {"--replay"},
        // A replay is played as recorded: what shapes the game comes from the record.
        {"--replay", "r.json", "--autoplay"},
        {"--replay", "r.json", "--seed", "3"},
        {"--replay", "r.json", "--input", "in.json"},
        {"--replay", "r.json", "--record", "again.json"}};
    for (const auto& arguments : bad) {
        Options options;
        std::string error;
        // A failure prints only the first argument, so no list here may be empty.
        EXPECT_FALSE(Options::Parse(arguments, options, error)) << arguments[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(OptionsTest, UsageListsEveryOption) {
    const std::string usage = Options::Usage();
    // Besides options, the list holds input event names and keys. The escaped quotes are part of
    // the text searched for, so a bare word pause in the usage is not enough; likewise --window
    // must appear with its WxH.
    for (const char* option : {"--headless",
                               "--seconds",
                               "--input",
                               "--seed",
                               "--data-dir",
                               "--dump-scene",
                               "--screenshot",
                               "--autoplay",
                               "--levels",
                               "--scene",
                               "--no-vsync",
                               "--fixed-frame-time",
                               "--help",
                               "--debug-level",
                               "--save-debug-level",
                               "--mobile",
                               "--window WxH",
                               "\"pause\"",
                               "--inspector [PATH]",
                               "\"quit\"",
                               "--record FILE",
                               "--replay FILE",
                               "\"key\"",
                               "WASD",
                               "Escape",
                               "gamepad"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace Brightyard::App
