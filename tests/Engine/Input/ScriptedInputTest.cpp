/*
 * Checks that a JSON script of timed input is parsed strictly and then played into the static
 * Input layer. Parse or Load fills a ScriptedInput or fails with a reason in the error string;
 * FeedUntil then delivers the events due up to a given time, pointer and key events to Input,
 * application events to an optional handler. Input is shared by the process and there is no
 * fixture here, so tests that play events call Input::Reset themselves. File tests build their
 * inputs in a temporary folder and remove it at the end.
 */
#include "Engine/Input/ScriptedInput.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Engine/Input/Input.h"

namespace Engine::Input {
namespace {

TEST(ScriptedInputTest, PlaysEventsWhenTheirTimeComes) {
    Input::Reset();
    ScriptedInput script;
    std::string error;
    // The move at 0.6 is written before the press at 0.5; playback must follow the times, not the
    // order in the text.
    ASSERT_TRUE(script.Parse(R"({"screen": [1080, 1920], "events": [
        {"t": 0.6, "type": "move", "x": 270, "y": 400},
        {"t": 0.5, "type": "down", "x": 270, "y": 300},
        {"t": 3.0, "type": "up"}]})",
                             error))
        << error;
    EXPECT_EQ(script.ScreenSize(), Math::IntVector2(1080, 1920));

    Input::BeginFrame();
    script.FeedUntil(0.49);
    EXPECT_FALSE(Input::PointerHeld());
    Input::BeginFrame();
    // The limit is inclusive: an event at 0.5 plays when time reaches exactly 0.5, but not at
    // 0.49.
    script.FeedUntil(0.5);
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_EQ(Input::PointerPosition(), Math::Vector2(270, 300));
    Input::BeginFrame();
    script.FeedUntil(1.0);
    EXPECT_EQ(Input::PointerPosition(), Math::Vector2(270, 400));
    Input::BeginFrame();
    // This release has no position of its own, so the pointer keeps the last one, (270, 400).
    script.FeedUntil(3.0);
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_EQ(Input::PointerPosition(), Math::Vector2(270, 400));  // released where it was
    EXPECT_TRUE(script.Finished());
}

TEST(ScriptedInputTest, RejectsMalformedScriptsWithAReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Each reason is a fragment that the error must contain, including the index of the offending
    // event. 1e400 overflows a double, so the text already fails as JSON. 4294967297 is 2^32 + 1
    // and would wrap to a plausible width of 1 in 32 bits. A bad y is reported under "x", and a
    // release may omit its position but not give half of it.
    const Case cases[] = {
        {"[1, 2", "not a JSON object"},
        {R"({"events": 3})", "\"events\" must be a list"},
        {R"({"screen": [0, 960], "events": []})", "\"screen\""},
        {R"({"events": [{"t": -1, "type": "down", "x": 1, "y": 1}]})", "event 0: \"t\""},
        {R"({"events": [{"t": 1, "type": "tap", "x": 1, "y": 1}]})", "event 0: \"type\""},
        {R"({"events": [{"t": 0, "type": "up"}, {"t": 1, "type": "down"}]})", "event 1: \"x\""},
        // Wrong types and numbers past what a screen can hold are refused, never coerced.
        {R"({"events": [{"t": 1, "type": 3, "x": 1, "y": 1}]})", "event 0: \"type\""},
        {R"({"events": [{"t": 1, "type": ["down"], "x": 1, "y": 1}]})", "event 0: \"type\""},
        {R"({"events": [{"t": 1e400, "type": "up"}]})", "not a JSON object"},
        {R"({"events": [{"t": 1, "type": "move", "x": 1e300, "y": 1}]})", "event 0: \"x\""},
        {R"({"events": [{"t": 1, "type": "move", "x": 1, "y": -1000001}]})", "event 0: \"x\""},
        {R"({"events": [{"t": 1, "type": "move", "x": "1", "y": 1}]})", "event 0: \"x\""},
        {R"({"events": [{"t": 1, "type": "up", "x": 1}]})", "event 0: \"x\""},
        {R"({"screen": [4294967297, 960], "events": []})", "\"screen\""},
        {R"({"screen": [16385, 960], "events": []})", "\"screen\""},
        {R"({"screen": [540.5, 960], "events": []})", "\"screen\""},
    };
    for (const Case& c : cases) {
        ScriptedInput script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.json, error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " -> " << error;
    }
    ScriptedInput script;
    std::string error;
    // A failed Load has to name the path, so the user can tell which file was meant.
    EXPECT_FALSE(script.Load("/nonexistent/input.json", error));
    EXPECT_NE(error.find("/nonexistent/input.json"), std::string::npos);
}

TEST(ScriptedInputTest, ScreenAndPositionsAtTheirLimitsAreKept) {
    ScriptedInput script;
    std::string error;
    // These values sit exactly on the bounds; one step further, 16385 or -1000001, is refused in
    // the test above. Both events share time 0 and the press stays first, as written.
    ASSERT_TRUE(script.Parse(R"({"screen": [16384, 1], "events": [
        {"t": 0, "type": "down", "x": -1000000, "y": 1000000}, {"t": 0, "type": "up"}]})",
                             error))
        << error;
    EXPECT_EQ(script.ScreenSize(), Math::IntVector2(16384, 1));
    EXPECT_EQ(script.Events()[0].position, Math::Vector2(-1000000, 1000000));
}

// A FIFO or a device given as the script fails at once instead of waiting or reading forever.
TEST(ScriptedInputTest, OnlyARegularFileIsReadAsAScript) {
    // mkdtemp replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/brightyard-input-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path folder(pattern);
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here;
    // a Load that opened it that way would hang the test.
    ASSERT_EQ(::mkfifo((folder / "fifo.json").c_str(), 0600), 0);
    // The device never reaches an end of file, and the folder itself stands for a path that exists
    // but is no file.
    for (const std::filesystem::path& file :
         {folder / "fifo.json", std::filesystem::path("/dev/zero"), folder}) {
        ScriptedInput script;
        std::string error;
        EXPECT_FALSE(script.Load(file, error)) << file;
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    }
    std::filesystem::remove_all(folder);
}

// A script past the caps fails whole, before it becomes a tree of its events: one event too
// many (wherever the screen sits), or a file past the size a script may have.
TEST(ScriptedInputTest, ScriptsPastTheEventOrSizeCapFailWhole) {
    std::string events;
    // The <= is deliberate: it makes kMaxEvents + 1 events, the smallest count that must fail.
    for (size_t i = 0; i <= ScriptedInput::kMaxEvents; ++i)
        events += std::string(i ? "," : "") + R"({"t":1,"type":"move","x":1,"y":2})";
    // The screen comes before the events, after them, or not at all, so the cap can't depend on
    // where the list sits in the object.
    for (const std::string& text : {R"({"screen": [540, 960], "events": [)" + events + "]}",
                                    R"({"events": [)" + events + R"(], "screen": [540, 960]})",
                                    R"({"events": [)" + events + "]}"}) {
        ScriptedInput script;
        std::string error;
        EXPECT_FALSE(script.Parse(text, error));
        // The number is spelled out in the expected text, so a change to kMaxEvents has to be made
        // here as well.
        EXPECT_EQ(error, "more than 200000 events");
        EXPECT_TRUE(script.Events().empty());
    }
    char pattern[] = "/tmp/brightyard-input-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path folder(pattern);
    {
        // The inner block closes the stream, so everything is on disk before Load looks at the
        // size. The padding is blanks inside an empty list: the JSON is valid and only its size,
        // 14 bytes over kFileLimit, can make it fail.
        std::ofstream big(folder / "big.json");
        big << R"({"events": [)" << std::string(ScriptedInput::kFileLimit, ' ') << "]}";
    }
    ScriptedInput script;
    std::string error;
    EXPECT_FALSE(script.Load(folder / "big.json", error));
    EXPECT_NE(error.find("larger than the 16 MB"), std::string::npos) << error;
    std::filesystem::remove_all(folder);
}

// The application's own events go to the runner's handler, in time order among the pointer's.
TEST(ScriptedInputTest, ApplicationEventsReachTheHandlerAtTheirTime) {
    ScriptedInput script;
    std::string error;
    // The quit is written first but due last. Pause and press share time 0.2 and go different
    // ways, one to the handler and the other to Input.
    ASSERT_TRUE(script.Parse(R"({"events": [{"t": 1.0, "type": "quit"},
                                            {"t": 0.2, "type": "pause"},
                                            {"t": 0.2, "type": "down", "x": 5, "y": 6},
                                            {"t": 0.5, "type": "resume"}]})",
                             error))
        << error;
    std::vector<ScriptedInput::Type> seen;
    const auto handler = [&seen](const ScriptedInput::Type type) { seen.push_back(type); };
    Input::Reset();
    script.FeedUntil(0.2, handler);
    EXPECT_EQ(seen, std::vector<ScriptedInput::Type>{ScriptedInput::Type::Pause});
    EXPECT_TRUE(Input::PointerHeld());
    script.FeedUntil(0.9, handler);
    // The quit at 1.0 is used up even with nobody to receive it, so seen gains nothing and the
    // script still finishes.
    script.FeedUntil(1.0);  // no handler: dropped
    EXPECT_EQ(seen, (std::vector<ScriptedInput::Type>{ScriptedInput::Type::Pause,
                                                      ScriptedInput::Type::Resume}));
    EXPECT_TRUE(script.Finished());
    // The script never releases its press, so the pointer would stay held for whatever test runs
    // next.
    Input::Reset();

    // In turn: a pause with a position, a missing time, an unknown type, an unknown key name, a
    // key without its "down" flag, and a key with a position.
    for (const char* bad :
         {R"({"events": [{"t": 1, "type": "pause", "x": 1, "y": 2}]})",
          R"({"events": [{"type": "quit"}]})", R"({"events": [{"t": 1, "type": "stop"}]})",
          R"({"events": [{"t": 1, "type": "key", "key": "f1", "down": true}]})",
          R"({"events": [{"t": 1, "type": "key", "key": "up"}]})",
          R"({"events": [{"t": 1, "type": "key", "key": "up", "down": true, "x": 1, "y": 1}]})"}) {
        EXPECT_FALSE(script.Parse(bad, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

// Keys play into the input layer at their time.
TEST(ScriptedInputTest, KeyEventsHoldAndReleaseTheirKeys) {
    ScriptedInput script;
    std::string error;
    ASSERT_TRUE(script.Parse(R"({"events": [{"t": 0.1, "type": "key", "key": "d", "down": true},
                                            {"t": 0.3, "type": "key", "key": "d", "down": false}]})",
                             error))
        << error;
    Input::Reset();
    // No BeginFrame is needed here, because only held state is read and not the edges.
    script.FeedUntil(0.2);
    EXPECT_TRUE(Input::GetKey(Key::D));
    EXPECT_EQ(Input::Steering(), Math::Vector2(1, 0));
    script.FeedUntil(0.3);
    EXPECT_FALSE(Input::GetKey(Key::D));
    EXPECT_FALSE(Input::SteeringHeld());
    Input::Reset();
}

}  // namespace
}  // namespace Engine::Input
