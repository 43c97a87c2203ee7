// The audio service over the shipped table and broken ones, the sound switch, a headless run
// (no device at all), and the real device path through SDL's disk driver, whose output file
// shows what a listener would have heard and when.
#include "Engine/Audio/AudioService.h"

#include <gtest/gtest.h>

#include "Testing/DiskRecording.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Audio/SoundSwitch.h"
#include "Engine/Audio/WavFile.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Data/Assets.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/Preferences.h"
#include "Engine/Platform/TempFolder.h"

namespace Engine::Audio {
namespace {

using Request = PlayLog::Request;

// The newest log entry. The log must hold at least one, since an empty one would ask for index -1.
// The result refers into the log, so tests that make further requests first keep a copy.
const PlayLog::Entry& Last(const AudioService& audio) {
    return audio.Log().At(audio.Log().Size() - 1);
}

// An asset root of its own holding the given files, for the test's length.
class FixtureRoot {
public:
    // The asset root is shared by the whole process, so from here until the destructor runs, asset
    // paths resolve inside this folder.
    FixtureRoot() { Data::Assets::SetRoot(_folder.Path()); }
    // The body runs before _folder is destroyed, so the root stops pointing at the folder while it
    // still exists. Clearing the assets as well keeps one fixture's files from showing up in the
    // next.
    ~FixtureRoot() {
        Data::Assets::SetRoot({});
        Data::Assets::Clear();
    }
    // Paths are relative to the root and may name subfolders, which are created first. A failed
    // ASSERT_TRUE here marks the test as failed but returns from this helper alone.
    void Write(const std::string& path, const std::string& contents) const {
        std::filesystem::create_directories((_folder.Path() / path).parent_path());
        ASSERT_TRUE(Platform::Files::WriteAtomic(_folder.Path() / path, contents));
    }

private:
    Platform::TempFolder _folder;
};

TEST(AudioServiceTest, TheShippedTableLoadsEverySoundTheGameAsksFor) {
    AudioService audio;
    ASSERT_TRUE(audio.Load());
    EXPECT_FALSE(audio.DeviceOpen());
    // Each name is paired with whether the table must mark it as a loop, which decides below how
    // it is started and what the log should hold.
    const std::pair<const char*, bool> wanted[] = {
        {"pickup", false},     {"drop", false},           {"build", false},
        {"roundStart", false}, {"levelCompleted", false}, {"click", false},
        {"blowerLoop", true},  {"jetLoop", true},         {"sprayerLoop", true},
    };
    for (const auto& [name, loop] : wanted) {
        const SoundId sound = audio.Find(name);
        ASSERT_TRUE(sound) << name;
        EXPECT_EQ(audio.NameOf(sound), name);
        EXPECT_EQ(audio.Table().sounds[sound.index].loop, loop) << name;
        if (loop) {
            audio.StartLoop(sound);
            EXPECT_TRUE(audio.LoopHeld(sound)) << name;
            audio.StopLoop(sound);
            // Starting and stopping each add a log entry, so after the stop the start is the
            // second newest.
            EXPECT_EQ(audio.Log().At(audio.Log().Size() - 2).request, Request::StartLoop);
        } else {
            audio.Play(sound);
            EXPECT_EQ(Last(audio).request, Request::Play);
            EXPECT_TRUE(Last(audio).sounded) << name << " did not sound: an empty clip?";
        }
        // A loop has been logged twice, for its start and its stop, and a one-shot once.
        EXPECT_EQ(audio.Log().CountOf(sound.index), loop ? 2 : 1);
    }
    // An unknown name gives an id that tests false, and playing that id is ignored without even a
    // log entry.
    const int64_t requests = audio.Log().Total();
    EXPECT_FALSE(audio.Find("noSuchSound"));
    audio.Play(audio.Find("noSuchSound"));
    EXPECT_EQ(audio.Log().Total(), requests);
}

TEST(AudioServiceTest, ASoundWhoseFileIsBrokenStaysSilentAndTheOthersPlay) {
    const FixtureRoot root;
    root.Write("sounds/good.wav", WavFile::Encode(std::vector<int16_t>(200, 1000), 22050));
    root.Write("sounds/bad.wav", "RIFF and then nothing useful");
    root.Write("data/Sounds.json", R"({"sounds": [
        {"name": "good", "file": "sounds/good.wav"},
        {"name": "bad", "file": "sounds/bad.wav"},
        {"name": "missing", "file": "sounds/missing.wav"}]})");
    AudioService audio;
    // Load reports the failure but still keeps all three names, so Find works for each and a
    // request for a broken sound is logged with sounded false.
    EXPECT_FALSE(audio.Load());
    for (const auto& [name, sounds] :
         {std::pair{"good", true}, std::pair{"bad", false}, std::pair{"missing", false}}) {
        const SoundId sound = audio.Find(name);
        ASSERT_TRUE(sound) << name;
        audio.Play(sound);
        EXPECT_EQ(Last(audio).sounded, sounds) << name;
    }
}

TEST(AudioServiceTest, ABrokenTableLoadsNoSoundsAndTheGamePlaysOnSilent) {
    const std::string good = R"({"name": "a", "file": "sounds/a.wav"})";
    // Each table has one thing wrong: text that does not parse, a voice count too low or too high,
    // a sample rate or volume out of range, a repeated or empty name, or an object where the list
    // belongs. Any one of them rejects the whole table, not just the faulty entry.
    const std::string cases[] = {
        "{ not json",
        R"({"voices": 0, "sounds": [)" + good + "]}",
        R"({"voices": 100000, "sounds": [)" + good + "]}",
        R"({"sampleRate": 1, "sounds": [)" + good + "]}",
        R"({"sounds": [{"name": "a", "file": "sounds/a.wav", "volume": 2}]})",
        R"({"sounds": [)" + good + ", " + good + "]}",  // a name twice
        R"({"sounds": [{"name": "", "file": "sounds/a.wav"}]})",
        R"({"sounds": {"a": "sounds/a.wav"}})",
    };
    for (const std::string& table : cases) {
        // A new root for each case, so the table of the previous one is gone before this one
        // loads.
        const FixtureRoot root;
        // The sound file itself is good, which leaves the table as the sole reason for Load to
        // fail.
        root.Write("sounds/a.wav", WavFile::Encode(std::vector<int16_t>(200, 1000), 22050));
        root.Write("data/Sounds.json", table);
        AudioService audio;
        EXPECT_FALSE(audio.Load()) << table;
        EXPECT_TRUE(audio.Table().sounds.empty()) << table;
        EXPECT_FALSE(audio.Find("a")) << table;
    }
}

TEST(AudioServiceTest, TheSwitchInThePreferencesSilencesSoundAndVibration) {
    // The service made below is given no store, so the switch is set in the shared instance that
    // it reads.
    Platform::Preferences& store = Platform::Preferences::Instance();
    SoundSwitch::Set(store, false);
    {
        AudioService audio;
        ASSERT_TRUE(audio.Load());
        EXPECT_FALSE(audio.SoundOn());
        audio.Play(audio.Find("pickup"));
        // With the sound off the request is still logged, marked as not sounded, while a vibration
        // is not counted at all.
        EXPECT_FALSE(Last(audio).sounded);
        audio.Vibrate();
        EXPECT_EQ(audio.Vibrations(), 0);
        audio.SetSoundOn(true);
        audio.Play(audio.Find("pickup"));
        EXPECT_TRUE(Last(audio).sounded);
        audio.Vibrate();
        EXPECT_EQ(audio.Vibrations(), 1);
    }
    // A second Preferences object over the same file sees what was written there, not what the
    // shared instance holds in memory. SetSoundOn(true) above therefore saved the switch, which
    // also leaves it on for the tests that follow.
    EXPECT_TRUE(SoundSwitch::IsOn(Platform::Preferences(store.File())));
    EXPECT_TRUE(AudioService().SoundOn());
}

TEST(AudioServiceTest, AHeadlessRunOpensNoDeviceAndItsVoicesStillEndOnTime) {
    Core::Runtime runtime;
    AudioService& audio = runtime.AddService(std::make_unique<AudioService>());
    ASSERT_TRUE(audio.Load());
    const SoundId jingle = audio.Find("levelCompleted");
    const SoundId blower = audio.Find("blowerLoop");
    audio.Play(jingle);
    audio.StartLoop(blower);
    const int jingleFrames =
        static_cast<int>(audio.Table().sampleRate * 1.4);  // longer than the jingle
    // 120 frames of 1/60 s make 2 s, well past the 1.4 s allowed for the jingle, so its voice must
    // have ended although nothing is listening.
    for (int frame = 0; frame < 60 * 2; ++frame)
        runtime.Frame(1.0f / 60.0f);
    // Zero means SDL's audio subsystem was never left running, not merely that this service has no
    // device.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_FALSE(audio.DeviceOpen());
    EXPECT_GT(audio.FramesMixed(), jingleFrames);
    // The mixer must carry fractions of a frame from one step to the next. At a rate of 22050, for
    // example, a step is 367.5 mixer frames, and dropping the half each time would lose 60 frames
    // over the 120 steps.
    EXPECT_NEAR(static_cast<double>(audio.FramesMixed()), 2.0 * audio.Table().sampleRate, 2.0);
    EXPECT_EQ(audio.VoicesSounding(), 1);  // the blower alone
    EXPECT_TRUE(audio.LoopHeld(blower));
}

// ---- the disk driver ----------------------------------------------------------------------

using ::Testing::ReadRaw;
using ::Testing::ScopedEnvironment;

// Loudest sample magnitude in [begin, end) of the recording.
int Peak(const std::vector<int16_t>& samples, int64_t begin, int64_t end) {
    int peak = 0;
    // The range is clipped to the recording, so callers may pass bounds outside it; an empty range
    // gives 0. Samples are widened to int before abs because 32768 does not fit in 16 bits.
    for (int64_t i = std::max<int64_t>(0, begin); i < std::min<int64_t>(end, samples.size()); ++i)
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return peak;
}

// Polls until the mixer has produced the given total of frames, which the open device drives on
// its own. The deadline turns a stalled device into a failed assertion instead of a hang.
bool WaitForMixer(const AudioService& audio, const int64_t frames) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (audio.FramesMixed() < frames) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(AudioServiceTest, TheDiskDriverHearsEachSoundWhereTheLogPutsItAndSilenceBetween) {
    const Platform::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "mix.raw";
    // These variables have to be in place before OpenDevice, as SDL reads them while starting
    // audio and opening the device. They are declared after the folder, so they go out of scope
    // before it is removed.
    const ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
    const ScopedEnvironment output("SDL_DISKAUDIOFILE", file.string());
    const ScopedEnvironment pace("SDL_DISKAUDIODELAY", "1");  // faster than real time
    AudioService audio;
    ASSERT_TRUE(audio.Load());
    ASSERT_TRUE(audio.OpenDevice()) << SDL_GetError();
    const int rate = audio.Table().sampleRate;
    const SoundId pickup = audio.Find("pickup");
    const SoundId build = audio.Find("build");
    const SoundId blower = audio.Find("blowerLoop");
    // Silence, the pick-up, silence, the build, silence, a stretch of the blower, silence.
    const int gap = rate / 5;
    ASSERT_TRUE(WaitForMixer(audio, gap));
    audio.Play(pickup);
    // A copy, because more requests are logged before its mixerFrame is used to find the sound in
    // the recording.
    const PlayLog::Entry pickupAt = Last(audio);
    // Half a second covers the pick-up, which must end within 0.11 s, and leaves a stretch of
    // silence to check. The full second after the build does the same for its 0.42 s.
    ASSERT_TRUE(WaitForMixer(audio, pickupAt.mixerFrame + rate / 2));
    audio.Play(build);
    const PlayLog::Entry buildAt = Last(audio);
    ASSERT_TRUE(WaitForMixer(audio, buildAt.mixerFrame + rate));
    audio.StartLoop(blower);
    const PlayLog::Entry blowerAt = Last(audio);
    ASSERT_TRUE(WaitForMixer(audio, blowerAt.mixerFrame + rate / 2));
    audio.StopLoop(blower);
    const PlayLog::Entry blowerStopped = Last(audio);
    ASSERT_TRUE(WaitForMixer(audio, blowerStopped.mixerFrame + gap));
    // The device is closed before the file is read, so the recording is complete and FramesMixed
    // no longer grows. The offset computed below depends on both being final.
    audio.CloseDevice();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

    const std::vector<int16_t> heard = ReadRaw(file);
    // The driver writes silence while the device is still paused after opening; every mixed
    // frame follows, in order, so the mixer's frame n sits at offset + n in the file.
    const int64_t offset = static_cast<int64_t>(heard.size()) - audio.FramesMixed();
    // A negative offset would mean mixed frames are absent from the file, and all positions below
    // would be wrong. For example, 50000 samples heard and 48000 mixed give an offset of 2000, so
    // mixer frame 100 is sample 2100.
    ASSERT_GE(offset, 0);
    const auto at = [&](const int64_t mixerFrame) { return offset + mixerFrame; };
    const auto framesOf = [&](const double seconds) {
        return static_cast<int64_t>(seconds * rate);
    };
    // Upper limits on how long each sound lasts: it must be heard inside this span and be exactly
    // silent after it. At a rate of 22050, 0.11 s comes to 2425 frames.
    const int pickupFrames = static_cast<int>(framesOf(0.11));
    const int buildFrames = static_cast<int>(framesOf(0.42));
    EXPECT_EQ(Peak(heard, 0, at(pickupAt.mixerFrame)), 0);
    EXPECT_GT(Peak(heard, at(pickupAt.mixerFrame), at(pickupAt.mixerFrame) + pickupFrames), 8000);
    EXPECT_EQ(Peak(heard, at(pickupAt.mixerFrame) + pickupFrames, at(buildAt.mixerFrame)), 0);
    EXPECT_GT(Peak(heard, at(buildAt.mixerFrame), at(buildAt.mixerFrame) + buildFrames), 8000);
    // Silence is checked right up to the frame logged for the next request, so a sound that
    // started even one frame early and was not zero there would be caught.
    EXPECT_EQ(Peak(heard, at(buildAt.mixerFrame) + buildFrames, at(blowerAt.mixerFrame)), 0);
    // The loop sounds all the while it is held, past its own half-second length, ...
    for (int64_t t = blowerAt.mixerFrame + framesOf(0.05); t + 200 < blowerStopped.mixerFrame;
         t += 200)
        ASSERT_GT(Peak(heard, at(t), at(t) + 200), 1000) << "a gap in the loop at frame " << t;
    // ... and falls silent within its fade once stopped.
    const int64_t faded = blowerStopped.mixerFrame + framesOf(audio.Table().fadeSeconds) + 2;
    // The 0.2 s waited out after the stop leaves samples to inspect as long as the fade is shorter
    // than that; over an empty range Peak would return 0 whatever was played.
    EXPECT_EQ(Peak(heard, at(faded), static_cast<int64_t>(heard.size())), 0);
}

}  // namespace
}  // namespace Engine::Audio
