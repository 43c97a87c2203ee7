// A recorded session replays to the same scene, byte for byte; a record it cannot replay
// faithfully (another build, another format version, a damaged file) is refused, saying why.
#include "app/SessionRecord.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "PlayTest.h"
#include "app/BuildStamp.h"
#include "app/ReplayRunner.h"

namespace Brightyard::App::Testing {

namespace {

// Binary mode keeps the bytes as they are on disk, with no newline translation, so two files can
// be compared byte for byte. A file that cannot be opened reads as an empty string, not as an
// error.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// Recordings play in "record-data" and replays in "replay-data", so nothing a recording saves can
// reach the replay as its starting progress.
class SessionRecordTest : public PlayTest {
protected:
    // Replays `record` in a fresh data folder, dumping to replay.json; the exit code.
    int Replay(const std::filesystem::path& record) const {
        const std::filesystem::path data = folder / "replay-data";
        // Progress left by an earlier replay would count as different starting data, and a record
        // made from an empty folder would then be refused.
        std::filesystem::remove_all(data);
        // No input script, autoplay, length or seed is set here: whatever drives the replay has to
        // come from the record.
        Options options;
        options.replayFile = record.string();
        options.dataDir = data.string();
        options.dumpSceneFile = (folder / "replay.json").string();
        return RunReplay(options);
    }
};

// Two minutes of the bot: every press, drag and release it made, and each frame's time, bring
// the replay to the very same yard.
TEST_F(SessionRecordTest, TwoMinutesOfTheBotReplayToTheSameDump) {
    Options options = Headless(120.0);
    options.autoplay = true;
    // This folder does not exist yet, so the recording starts without saved progress, just as
    // Replay does.
    options.dataDir = (folder / "record-data").string();
    options.recordFile = (folder / "session.json").string();
    ASSERT_EQ(RunHeadless(options), 0);
    const nlohmann::json record = nlohmann::json::parse(ReadAll(folder / "session.json"));
    // One time is stored per frame: 120 s at 60 frames a second makes 7200.
    EXPECT_EQ(record["frameTimes"].size(), 7200u);
    // If the bot had hardly touched anything, matching dumps would prove little about replayed
    // input.
    EXPECT_GT(record["events"].size(), 100u);
    EXPECT_EQ(record["seed"], 7);
    ASSERT_EQ(Replay(folder / "session.json"), 0);
    const std::string recorded = ReadAll(folder / "dump.json");
    // Two missing dumps would both read as empty and compare equal, so the recorded one must have
    // real content first.
    ASSERT_GT(recorded.size(), 1000u);
    // Compared as a plain bool so that a failure prints the short message instead of two whole
    // scene dumps.
    EXPECT_TRUE(recorded == ReadAll(folder / "replay.json")) << "the replay drifted";
}

// Keys, a stop and its return, as a script feeds them, are replayed too.
TEST_F(SessionRecordTest, KeysAndAStopReplayToTheSameDump) {
    const std::filesystem::path script = folder / "keys.json";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the run opens it. "right" goes down at 0.5 s and up at 4.0 s, so it is held across
    // the pause from 3.0 to 3.5 s; "up" and the second "escape" are still down when the run ends
    // at 5 s.
    std::ofstream(script) << R"({"events": [
        {"t": 0.5, "type": "key", "key": "right", "down": true},
        {"t": 1.5, "type": "key", "key": "up", "down": true},
        {"t": 2.0, "type": "key", "key": "escape", "down": true},
        {"t": 2.1, "type": "key", "key": "escape", "down": false},
        {"t": 2.5, "type": "key", "key": "escape", "down": true},
        {"t": 3.0, "type": "pause"}, {"t": 3.5, "type": "resume"},
        {"t": 4.0, "type": "key", "key": "right", "down": false}]})";
    Options options = Headless(5.0);
    options.inputFile = script.string();
    options.dataDir = (folder / "record-data").string();
    options.recordFile = (folder / "session.json").string();
    ASSERT_EQ(RunHeadless(options), 0);
    ASSERT_EQ(Replay(folder / "session.json"), 0);
    EXPECT_TRUE(ReadAll(folder / "dump.json") == ReadAll(folder / "replay.json"));
}

TEST(SessionRecordFormatTest, NumbersReadBackToTheSameFloats) {
    SessionRecord record;
    record.build = "b";
    // 1/60, 0.1 and 1/3 have no exact binary form, and the last two are the largest finite float
    // and a very small one, so digits lost in the text would show up.
    record.frameTimes = {1.0f / 60.0f, 0.1f, 1.0f / 3.0f, 3.4028235e38f, 1e-30f};
    SessionRecord::Event event;
    event.frame = 2;
    event.input = {Engine::Input::InputEvent::Kind::Touch, 3, 1, {0.1f, 959.999f}};
    record.events = {event};
    SessionRecord back;
    std::string error;
    ASSERT_TRUE(SessionRecord::Parse(record.Write(), "b", back, error)) << error;
    // Exact equality on purpose: a frame time off by one bit could already make a replay drift.
    EXPECT_EQ(back.frameTimes, record.frameTimes);
    ASSERT_EQ(back.events.size(), 1u);
    EXPECT_EQ(back.events[0].input.position, event.input.position);
    EXPECT_EQ(back.events[0].input.code, 3);
    EXPECT_EQ(back.events[0].frame, 2u);
}

// Each damage is refused with a message that names it.
TEST(SessionRecordFormatTest, ARecordItCannotReplayFaithfullyIsRefusedSayingWhy) {
    // A valid record of two frames with a pause on the second; each case below spoils one thing in
    // it.
    SessionRecord good;
    good.build = BuildStamp::Current();
    good.frameTimes = {0.016f, 0.016f};
    SessionRecord::Event event;
    event.frame = 1;
    event.application = ApplicationEvents::Type::Pause;
    good.events = {event};
    const nlohmann::json base = nlohmann::json::parse(good.Write());
    struct Case {
        const char* name;
        void (*damage)(nlohmann::json& record);
        const char* said;
    };
    // `said` is only a part of the expected message. With two frame times the valid event frames
    // are 0 and 1, so frame 2 is the first one past the end. The seed 1 << 40 needs more than 32
    // bits.
    const Case cases[] = {
        {"another build", [](nlohmann::json& r) { r["build"] = "exe-0000"; },
         "recorded by build \"exe-0000\"; this is build"},
        {"another version", [](nlohmann::json& r) { r["version"] = 2; },
         "recorded in format version 2; this build reads version 1"},
        {"no format", [](nlohmann::json& r) { r.erase("format"); }, "not a session record"},
        {"event past the end", [](nlohmann::json& r) { r["events"][0]["frame"] = 2; },
         "event 0: \"frame\""},
        {"unknown kind", [](nlohmann::json& r) { r["events"][0]["kind"] = "jump"; },
         "event 0: unknown \"kind\""},
        {"a path for a scene", [](nlohmann::json& r) { r["options"]["scene"] = "../x"; },
         "plain scene name"},
        {"a negative frame time", [](nlohmann::json& r) { r["frameTimes"][1] = -1; },
         "frame time 1"},
        {"a huge seed", [](nlohmann::json& r) { r["seed"] = 1ll << 40; }, "\"seed\""},
    };
    for (const Case& damage : cases) {
        // A fresh copy for each case, so one damage cannot cause the refusal expected of the next.
        nlohmann::json record = base;
        damage.damage(record);
        SessionRecord out;
        std::string error;
        EXPECT_FALSE(SessionRecord::Parse(record.dump(), BuildStamp::Current(), out, error))
            << damage.name;
        EXPECT_NE(error.find(damage.said), std::string::npos) << damage.name << ": " << error;
    }
    // The undamaged record must pass; otherwise the refusals above could all come from a fault in
    // the base record.
    SessionRecord out;
    std::string error;
    EXPECT_TRUE(SessionRecord::Parse(base.dump(), BuildStamp::Current(), out, error)) << error;
}

// A record made from an empty data folder replays only from one: another saved level would
// play another yard.
TEST_F(SessionRecordTest, AReplayFromAnotherStartingFolderIsRefused) {
    Options options = Headless(2.0);
    options.dataDir = (folder / "record-data").string();
    options.recordFile = (folder / "session.json").string();
    ASSERT_EQ(RunHeadless(options), 0);
    const nlohmann::json record = nlohmann::json::parse(ReadAll(folder / "session.json"));
    EXPECT_EQ(record["startingData"],
              "progress missing, debug progress missing, preferences missing");
    // Built by hand because Replay empties its data folder first, which would remove the
    // preferences this test plants there.
    Options replay;
    replay.replayFile = options.recordFile;
    replay.dataDir = (folder / "replay-data").string();
    replay.dumpSceneFile = (folder / "replay.json").string();
    // An output stream does not create directories, so the folder must exist before the file is
    // written.
    std::filesystem::create_directories(replay.dataDir);
    std::ofstream(folder / "replay-data" / "preferences.json") << R"({"level": 2})";
    EXPECT_EQ(RunReplay(replay), 2);
    EXPECT_FALSE(std::filesystem::exists(folder / "replay.json"));
}

TEST_F(SessionRecordTest, AReplayOfAnotherBuildExitsWithTwoAndWritesNoDump) {
    SessionRecord other;
    other.build = "exe-of-another-build";
    // One valid frame time leaves the build as the reason for the refusal.
    other.frameTimes = {0.016f};
    std::string error;
    ASSERT_TRUE(other.Save(folder / "other.json", error)) << error;
    EXPECT_EQ(Replay(folder / "other.json"), 2);
    EXPECT_FALSE(std::filesystem::exists(folder / "replay.json"));
}

}  // namespace Brightyard::App::Testing
