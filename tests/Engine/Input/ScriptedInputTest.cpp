#include "Engine/Input/ScriptedInput.h"

#include <gtest/gtest.h>

#include "Engine/Input/Input.h"

namespace Engine::Input {
namespace {

TEST(ScriptedInputTest, PlaysEventsWhenTheirTimeComes) {
    Input::Reset();
    ScriptedInput script;
    std::string error;
    ASSERT_TRUE(script.Parse(R"({"screen": [1080, 1920], "events": [
        {"t": 0.6, "type": "move", "x": 270, "y": 400},
        {"t": 0.5, "type": "down", "x": 270, "y": 300},
        {"t": 3.0, "type": "up"}]})",
                             error))
        << error;
    EXPECT_EQ(script.ScreenSize(), Math::Vector2Int(1080, 1920));

    Input::BeginFrame();
    script.FeedUntil(0.49);
    EXPECT_FALSE(Input::PointerHeld());
    Input::BeginFrame();
    script.FeedUntil(0.5);
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_EQ(Input::PointerPosition(), Math::Vector2(270, 300));
    Input::BeginFrame();
    script.FeedUntil(1.0);
    EXPECT_EQ(Input::PointerPosition(), Math::Vector2(270, 400));
    Input::BeginFrame();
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
    const Case cases[] = {
        {"[1, 2", "not a JSON object"},
        {R"({"events": 3})", "\"events\" must be a list"},
        {R"({"screen": [0, 960], "events": []})", "\"screen\""},
        {R"({"events": [{"t": -1, "type": "down", "x": 1, "y": 1}]})", "event 0: \"t\""},
        {R"({"events": [{"t": 1, "type": "tap", "x": 1, "y": 1}]})", "event 0: \"type\""},
        {R"({"events": [{"t": 0, "type": "up"}, {"t": 1, "type": "down"}]})", "event 1: \"x\""},
    };
    for (const Case& c : cases) {
        ScriptedInput script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.json, error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " -> " << error;
    }
    ScriptedInput script;
    std::string error;
    EXPECT_FALSE(script.Load("/nonexistent/input.json", error));
    EXPECT_NE(error.find("/nonexistent/input.json"), std::string::npos);
}

}  // namespace
}  // namespace Engine::Input
