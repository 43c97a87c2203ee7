// The yard's sounds as a listener hears them: level 1 played headless from a script with the
// audio device opened on SDL's disk driver, whose output file is compared with the moments the
// game raised its events; the sound switch off; the sound button.
#include <gtest/gtest.h>

#include "Testing/DiskRecording.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Brightyard/Gameplay/Actions/CleaningLeavesAction.h"
#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/Player.h"
#include "Brightyard/Manager/GameManager.h"
#include "Engine/Audio/AudioService.h"
#include "Engine/Audio/SoundSwitch.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "app/HeadlessRunner.h"
#include "app/LiveYard.h"
#include "app/PlayTest.h"
#include "app/Session.h"

namespace Brightyard::App {
namespace {

using Engine::Audio::AudioService;
using Engine::Audio::PlayLog;
using Engine::Audio::SoundId;

using ::Testing::ReadRaw;
using ::Testing::ScopedEnvironment;

struct Heard {
    std::vector<int16_t> samples;  // the device's output, from its opening
    int64_t offset = 0;            // the file index of the mixer's frame 0
    std::vector<PlayLog::Entry> requests;
    std::map<int, int> carried;  // game frame -> items on the player's back after it
    int64_t vibrations = 0;
    int rate = 0;
    int64_t start = 0;  // the mixer's frame when the first game frame began
    std::map<std::string, SoundId> sounds;
    std::map<int, int> lengths;  // sound index -> its frames
};

class SoundTest : public Testing::PlayTest {
protected:
    // Plays `seconds` of `input` with the device open on the disk driver, the game paced to the
    // device's clock so the file's timeline is the game's.
    Heard Play(const double seconds, const std::string& input) const {
        const std::filesystem::path file = folder / "heard.raw";
        const ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
        const ScopedEnvironment output("SDL_DISKAUDIOFILE", file.string());
        const ScopedEnvironment pace("SDL_DISKAUDIODELAY", "8");  // about three times real time
        Options options = Headless(seconds);
        options.inputFile = std::string(BRIGHTYARD_TEST_INPUT_DIR) + "/" + input;
        Engine::Input::ScriptedInput script;
        EXPECT_TRUE(Session::LoadInput(options, script));
        Heard heard;
        {
            Session session(options);
            Engine::Input::Input::SetScreenSize(540, 960);
            EXPECT_TRUE(session.Start());
            auto* audio = session.Runtime().GetService<AudioService>();
            EXPECT_TRUE(audio && audio->OpenDevice()) << SDL_GetError();
            if (!audio || !audio->DeviceOpen()) return heard;
            heard.rate = audio->Table().sampleRate;
            for (const auto& entry : audio->Table().sounds) {
                const SoundId sound = audio->Find(entry.name);
                heard.sounds[entry.name] = sound;
                heard.lengths[sound.index] = audio->SoundFrames(sound);
            }
            const int64_t start = heard.start = audio->FramesMixed();
            PlayHeadless(session, script, options, [&](const double now) {
                const auto* manager = Manager::GameManager::Instance();
                heard.carried[Engine::Core::Time::FrameCount()] =
                    manager->player->inventory->Count();
                const auto due = start + static_cast<int64_t>(now * heard.rate);
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
                while (audio->FramesMixed() < due && std::chrono::steady_clock::now() < deadline)
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
            });
            audio->CloseDevice();
            for (int i = 0; i < audio->Log().Size(); ++i)
                heard.requests.push_back(audio->Log().At(i));
            heard.vibrations = audio->Vibrations();
            heard.samples = ReadRaw(file);
            heard.offset = static_cast<int64_t>(heard.samples.size()) - audio->FramesMixed();
            session.Finish();
        }
        return heard;
    }
};

int Peak(const std::vector<int16_t>& samples, const int64_t begin, const int64_t end) {
    int peak = 0;
    for (int64_t i = std::max<int64_t>(0, begin);
         i < std::min<int64_t>(end, static_cast<int64_t>(samples.size())); ++i)
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return peak;
}

TEST_F(SoundTest, BuildingTheBatteryProducerSoundsAtEachPickUpHandOverAndTheBuildAndNowhereElse) {
    const Heard heard = Play(5.0, "build_battery_producer.json");
    ASSERT_GT(heard.rate, 0);
    ASSERT_GE(heard.offset, 0);
    std::map<std::string, int> plays;
    std::map<int, std::string> names;
    for (const auto& [name, sound] : heard.sounds)
        names[sound.index] = name;
    // What sounds, from the mixer's frame where it starts to where it ends.
    std::vector<std::pair<int64_t, int64_t>> sounding;
    for (const PlayLog::Entry& request : heard.requests) {
        const std::string& name = names[request.sound];
        ASSERT_EQ(request.request, PlayLog::Request::Play) << name << ": no loop in this stretch";
        EXPECT_TRUE(request.sounded) << name;
        ++plays[name];
        // At the game's moment: the game waits for the device's clock after each frame, so the
        // sound starts no earlier than its frame's time; the device may run ahead of a slow
        // frame, by a little.
        const double late = static_cast<double>(request.mixerFrame - heard.start) / heard.rate -
                            (request.gameFrame - 1) / 60.0;
        EXPECT_GE(late, -0.001) << name << " at frame " << request.gameFrame;
        EXPECT_LE(late, 0.3) << name << " at frame " << request.gameFrame;
        // Pick-ups are frames where the back's stack grew; hand-overs where it shrank.
        const auto carried = [&](const int frame) {
            const auto found = heard.carried.find(frame);
            return found == heard.carried.end() ? 0 : found->second;
        };
        const int before = carried(request.gameFrame - 1);
        const int after = carried(request.gameFrame);
        if (name == "pickup") {
            EXPECT_GT(after, before) << "frame " << request.gameFrame;
        } else if (name == "drop") {
            EXPECT_LT(after, before) << "frame " << request.gameFrame;
        }
        const int length = heard.lengths.at(request.sound);
        const int64_t begin = heard.offset + request.mixerFrame;
        sounding.emplace_back(begin, begin + length);
        EXPECT_GT(Peak(heard.samples, begin, begin + length), 3000)
            << name << " at frame " << request.gameFrame << " is not in the recording";
    }
    // One sound per item: every battery onto the back and every one handed to the site.
    int gained = 0;
    int handed = 0;
    int previous = 0;
    for (const auto& [frame, count] : heard.carried) {
        gained += std::max(count - previous, 0);
        handed += std::max(previous - count, 0);
        previous = count;
    }
    EXPECT_EQ(plays["pickup"], 5);  // the five starting batteries
    EXPECT_EQ(plays["pickup"], gained);
    EXPECT_EQ(plays["drop"], handed);
    EXPECT_GT(handed, 0);
    EXPECT_EQ(plays["build"], 1);
    EXPECT_EQ(heard.vibrations, plays["pickup"] + 1);  // each pick-up and the build
    // Silence everywhere else: before the first pick-up, between sounds, after the build.
    std::sort(sounding.begin(), sounding.end());
    int64_t quietFrom = 0;
    for (const auto& [begin, end] : sounding) {
        EXPECT_EQ(Peak(heard.samples, quietFrom, begin), 0) << "sound before file frame " << begin;
        quietFrom = std::max(quietFrom, end);
    }
    EXPECT_EQ(Peak(heard.samples, quietFrom, static_cast<int64_t>(heard.samples.size())), 0);
    EXPECT_GT(static_cast<int64_t>(heard.samples.size()) - quietFrom, heard.rate / 2)
        << "the run should end in a quiet stretch";
}

TEST_F(SoundTest, WithTheSwitchOffTheDeviceHearsNothingAndNothingVibrates) {
    Engine::Platform::Preferences store(folder / "preferences.json");
    Engine::Audio::SoundSwitch::Set(store, false);
    const Heard heard = Play(3.0, "collect_starting_batteries.json");
    ASSERT_GT(heard.rate, 0);
    int pickups = 0;
    for (const PlayLog::Entry& request : heard.requests) {
        EXPECT_FALSE(request.sounded);
        pickups += request.sound == heard.sounds.at("pickup").index;
    }
    EXPECT_EQ(pickups, 5);  // the game still asked
    EXPECT_EQ(heard.vibrations, 0);
    ASSERT_GT(heard.samples.size(), static_cast<size_t>(heard.rate));
    EXPECT_EQ(Peak(heard.samples, 0, static_cast<int64_t>(heard.samples.size())), 0);
}

// Level 1 played through by the bot, headless (no device): the blower's loop is held exactly
// while the player works with the blower, each filling of the station dings once, and the
// level's completion plays the jingle once, with the blower silent by then.
TEST_F(SoundTest, TheBlowerHumsWhileItWorksRoundsDingAndTheLevelEndsWithTheJingle) {
    Options options = Headless(0);
    options.seconds.reset();
    options.levels = 1;
    options.autoplay = true;
    Engine::Input::ScriptedInput script;
    Session session(options);
    ASSERT_TRUE(session.Start());
    auto* audio = session.Runtime().GetService<AudioService>();
    ASSERT_TRUE(audio);
    EXPECT_FALSE(audio->DeviceOpen());
    const SoundId blower = audio->Find("blowerLoop");
    const SoundId roundStart = audio->Find("roundStart");
    const SoundId jingle = audio->Find("levelCompleted");
    int workingFrames = 0;
    int mismatches = 0;
    int roundsSeen = 0;
    int lastRound = -1;
    bool completed = false;
    int64_t jinglesAtCompletion = -1;
    ASSERT_TRUE(PlayHeadless(session, script, options, [&](double) {
        const auto* manager = Manager::GameManager::Instance();
        if (!manager || !manager->cleaningLeavesAction) return;
        const auto& leaves = *manager->cleaningLeavesAction;
        if (!completed && manager->IsLevelCompleted()) {
            completed = true;
            jinglesAtCompletion = audio->Log().CountOf(jingle.index);
            EXPECT_FALSE(audio->LoopHeld(blower));
        }
        if (completed) return;
        workingFrames += leaves.IsCarryingItem();
        mismatches += leaves.IsCarryingItem() != audio->LoopHeld(blower);
        if (lastRound >= 0 && leaves.CurrentRound() > lastRound)
            roundsSeen += leaves.CurrentRound() - lastRound;
        lastRound = leaves.CurrentRound();
    }));
    session.Finish();
    EXPECT_TRUE(completed);
    EXPECT_GT(workingFrames, 60);
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(roundsSeen, 0);
    EXPECT_EQ(audio->Log().CountOf(roundStart.index), roundsSeen);
    EXPECT_EQ(jinglesAtCompletion, 1);
}

TEST(SoundButtonTest, TheButtonFlipsTheSwitchKeepsItAndShowsIt) {
    Testing::LiveYard yard;
    ASSERT_TRUE(yard.started);
    yard.Frames(2);
    Engine::Core::Object* button = yard.Find("Canvas/GamePanel/SoundButton");
    Engine::Core::Object* label = yard.Find("Canvas/GamePanel/SoundButton/Label");
    ASSERT_TRUE(button && label);
    auto* audio = Engine::Core::Runtime::Instance().GetService<AudioService>();
    ASSERT_TRUE(audio);
    const auto text = [&] { return label->FindComponent<Engine::UI::Text>()->GetText(); };
    EXPECT_TRUE(audio->SoundOn());
    EXPECT_EQ(text(), "SOUND ON");
    for (const bool on : {false, true}) {
        button->FindComponent<Engine::UI::Button>()->Click();
        EXPECT_EQ(audio->SoundOn(), on);
        EXPECT_EQ(text(), on ? "SOUND ON" : "SOUND OFF");
        EXPECT_EQ(Engine::Audio::SoundSwitch::IsOn(
                      Engine::Platform::Preferences(Engine::Platform::Preferences::DefaultFile())),
                  on);
    }
    // The click of a button is a sound of its own.
    const int64_t clicks = audio->Log().CountOf(audio->Find("click").index);
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace Brightyard::App
