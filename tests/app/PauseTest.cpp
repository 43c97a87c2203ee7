// A real pause in the shipped game: a stopped game stands still (physics, agents, tweens,
// routines, producers), its pause panel shows and clicks, and it goes on from the very frame it
// stopped at. Keys steer the player as the finger does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Brightyard/Gameplay/Controls/PlayerMovement.h"
#include "Brightyard/Gameplay/Player.h"
#include "Brightyard/Manager/GameManager.h"
#include "Engine/Audio/AudioService.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Engine/Navigation/NavigationAgent.h"
#include "Engine/UI/RectLayout.h"
#include "Engine/UI/Text.h"
#include "LiveYard.h"
#include "PlayTest.h"

namespace Brightyard::App::Testing {

namespace {

using nlohmann::json;

// The dump without the pause menu, the one part a stop is meant to change.
json WithoutPauseMenu(const json& node) {
    if (node.is_array()) {
        json kept = json::array();
        for (const json& item : node)
            if (!(item.is_object() && item.value("name", "") == "PauseMenu"))
                kept.push_back(WithoutPauseMenu(item));
        return kept;
    }
    if (!node.is_object()) return node;
    json kept = json::object();
    for (const auto& [key, value] : node.items())
        kept[key] = WithoutPauseMenu(value);
    return kept;
}

const json* FindNamed(const json& node, const std::string& name) {
    if (node.is_object() && node.value("name", "") == name) return &node;
    if (node.is_object() || node.is_array()) {
        for (const auto& item : node)
            if (const json* found = FindNamed(item, name)) return found;
    }
    return nullptr;
}

struct StopCase {
    const char* name;
    const char* events;
    // The unstopped run that ends in the same yard.
    double sameAsSeconds;
    bool panelShownAtEnd;
};

void PrintTo(const StopCase& stop, std::ostream* out) {
    *out << stop.name;
}

}  // namespace

class PauseTest : public PlayTest, public ::testing::WithParamInterface<StopCase> {};

// Each run lasts 4.4 s; what ran of it must be exactly an unstopped run of the shorter length.
TEST_P(PauseTest, AStoppedGameStandsStillAndGoesOnFromTheSameFrame) {
    const StopCase& stop = GetParam();
    const std::filesystem::path script = folder / "stops.json";
    std::ofstream(script) << R"({"events": [)" << stop.events << "]}";
    Options stopped = Headless(4.4);
    stopped.inputFile = script.string();
    const json paused = RunAndDump(stopped);
    const json* panel = FindNamed(*FindNamed(paused, "PauseMenu"), "Panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ((*panel)["active"], stop.panelShownAtEnd);
    std::filesystem::remove_all(folder / "data.json");
    std::filesystem::remove_all(folder / "preferences.json");
    const json plain = RunAndDump(Headless(stop.sameAsSeconds));
    EXPECT_TRUE(WithoutPauseMenu(paused) == WithoutPauseMenu(plain)) << stop.name;
}

INSTANTIATE_TEST_SUITE_P(
    Stops, PauseTest,
    ::testing::Values(StopCase{"PauseAt1_5", R"({"t": 1.5, "type": "pause"})", 1.5, true},
                      StopCase{"PauseAt1_5ResumeAt2_5",
                               R"({"t": 1.5, "type": "pause"}, {"t": 2.5, "type": "resume"})", 3.4,
                               false},
                      StopCase{"EscapeAt1_5",
                               R"({"t": 1.5, "type": "key", "key": "escape", "down": true},
                    {"t": 1.6, "type": "key", "key": "escape", "down": false})",
                               1.5, true},
                      StopCase{"EscapeTwice",
                               R"({"t": 1.5, "type": "key", "key": "escape", "down": true},
                    {"t": 1.6, "type": "key", "key": "escape", "down": false},
                    {"t": 2.5, "type": "key", "key": "escape", "down": true})",
                               3.4, false},
                      // The platform's return ends only its own pause: the player's stays.
                      StopCase{"EscapeThenFocusLostAndBack",
                               R"({"t": 1.5, "type": "key", "key": "escape", "down": true},
                    {"t": 2.0, "type": "pause"}, {"t": 2.5, "type": "resume"})",
                               1.5, true}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return info.param.name; });

// The case above is worth something only if the yard moves meanwhile.
TEST_F(PlayTest, TheYardMovesBetweenOneAndAHalfAndThreeAndAHalfSeconds) {
    const json early = RunAndDump(Headless(1.5));
    std::filesystem::remove_all(folder / "data.json");
    EXPECT_FALSE(WithoutPauseMenu(early) == WithoutPauseMenu(RunAndDump(Headless(3.4))));
}

namespace {

// The screen point at the middle of a UI element.
Engine::Math::Vector2 MiddleOf(Engine::Core::Object& element) {
    Engine::Math::Vector3 corners[4];
    element.FindComponent<Engine::UI::RectLayout>()->GetWorldCorners(corners);
    const Engine::Math::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
    return {middle.x, middle.y};
}

}  // namespace

// The panel's buttons, clicked through the pointer as a player would: sound switches and says
// so, resume goes on, restart loads the level afresh and running.
TEST(PausePanelTest, ItsButtonsSwitchSoundResumeAndRestart) {
    LiveYard yard;
    ASSERT_TRUE(yard.started);
    yard.Frames(10);
    Engine::Core::Runtime& runtime = Engine::Core::Runtime::Instance();
    Engine::Core::Object* panel = yard.Find("Canvas/PauseMenu/Panel");
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->ActiveSelf());
    runtime.Pause(true);
    EXPECT_TRUE(panel->ActiveSelf());
    const auto click = [&yard](Engine::Core::Object& button) {
        yard.Press(MiddleOf(button));
        yard.Release();
    };

    auto* audio = runtime.GetService<Engine::Audio::AudioService>();
    ASSERT_TRUE(audio);
    const bool soundWasOn = audio->SoundOn();
    Engine::Core::Object* sound = yard.Find("Canvas/PauseMenu/Panel/SoundButton");
    click(*sound);
    EXPECT_EQ(audio->SoundOn(), !soundWasOn);
    EXPECT_EQ(yard.Find("Canvas/PauseMenu/Panel/SoundButton/Label")
                  ->FindComponent<Engine::UI::Text>()
                  ->GetText(),
              soundWasOn ? "SOUND OFF" : "SOUND ON");
    EXPECT_TRUE(runtime.Paused());
    click(*sound);  // back as it was, for the tests after
    EXPECT_EQ(audio->SoundOn(), soundWasOn);

    click(*yard.Find("Canvas/PauseMenu/Panel/ResumeButton"));
    EXPECT_FALSE(runtime.Paused());
    EXPECT_FALSE(panel->ActiveSelf());

    runtime.Pause(true);
    const Engine::Core::Scene* before = &runtime.ActiveScene();
    click(*yard.Find("Canvas/PauseMenu/Panel/RestartButton"));
    EXPECT_NE(&runtime.ActiveScene(), before);
    EXPECT_FALSE(runtime.Paused());
    EXPECT_FALSE(yard.Find("Canvas/PauseMenu/Panel")->ActiveSelf());
}

namespace {

struct Walk {
    Engine::Math::Vector3 moved{0.0f};
    float speed = 0.0f;
    bool joystickShown = false;
};

// Where the player gets to in a second of steering by `steer` (called each frame), from the
// yard's start.
template <class Steer>
Walk WalkFor(Steer&& steer) {
    LiveYard yard;
    EXPECT_TRUE(yard.started);
    yard.Frames(10);
    const Gameplay::Player* player = Manager::GameManager::Instance()->player.Get();
    const Engine::Math::Vector3 start = player->GetTransform().Position();
    Walk walk;
    for (int frame = 0; frame < 60; ++frame) {
        Engine::Input::Input::BeginFrame();
        steer(frame);
        Engine::Core::Runtime::Instance().Frame(LiveYard::kFrame);
        if (frame == 30)
            walk.joystickShown = yard.Find("Canvas/Joystick/Outer")->ActiveInHierarchy();
    }
    walk.moved = player->GetTransform().Position() - start;
    walk.speed = player->movement->navMeshAgent->speed;
    return walk;
}

}  // namespace

// A held right arrow walks the player towards +x as a finger dragged right does, at the same
// speed, with no joystick on screen.
TEST(KeySteeringTest, ARightArrowWalksTowardsPlusXAtTheFingersSpeed) {
    using Engine::Input::Input;
    const Walk finger = WalkFor([](const int frame) {
        if (frame == 0) Input::MouseButton(0, true, {270, 300});
        if (frame == 1) Input::MouseMove({370, 300});
    });
    // The finger's first frame only places the joystick: the key starts a frame later.
    const Walk key = WalkFor([](const int frame) {
        if (frame == 1) Input::KeyEvent(Engine::Input::Key::Right, true);
    });
    EXPECT_GT(key.moved.x, 0.5f * key.speed);
    EXPECT_NEAR(key.moved.z, 0.0f, 0.05f);
    EXPECT_NEAR(key.moved.x, finger.moved.x, 1e-3f);
    EXPECT_NEAR(key.moved.z, finger.moved.z, 1e-3f);
    EXPECT_TRUE(finger.joystickShown);
    EXPECT_FALSE(key.joystickShown);
}

}  // namespace Brightyard::App::Testing
