/*
 * Checks how the sound switch is kept in a preferences file. One test writes it through a store
 * and reads it with a new one, as a restart would; the other reads hand-written files, where
 * anything but an integer zero leaves the sound on.
 */
#include "Engine/Audio/SoundSwitch.h"

#include <gtest/gtest.h>

#include <string>

#include "Engine/Platform/Files.h"
#include "Engine/Platform/TempFolder.h"

namespace Engine::Audio {
namespace {

class SoundSwitchTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return _folder.Path() / "preferences.json"; }
    Platform::TempFolder _folder;
};

TEST_F(SoundSwitchTest, SurvivesARestartBothWays) {
    for (const bool on : {false, true, false}) {
        {
            // The inner scope destroys this store before the file is opened again, so the value
            // read next must have come from disk.
            Platform::Preferences store(File());
            SoundSwitch::Set(store, on);
            store.SetInt("level", 4);
        }
        const Platform::Preferences restarted(File());
        EXPECT_EQ(SoundSwitch::IsOn(restarted), on);
        EXPECT_EQ(restarted.GetInt("level"), 4);  // the switch leaves the other keys alone
    }
}

TEST_F(SoundSwitchTest, OnlyAStoredZeroTurnsSoundOff) {
    struct Case {
        const char* file;
        bool on;
    };
    // The string "0", the fraction 0.0 and an array holding 0 are not a stored integer zero, and a
    // torn or empty file holds no value at all, so all of these count as on.
    const Case cases[] = {
        {R"({"sound": 0})", false},
        {R"({"sound": 1})", true},
        {R"({"level": 3})", true},  // never set
        {R"({"sound": 7})", true},
        {R"({"sound": -1})", true},
        {R"({"sound": "0"})", true},
        {R"({"sound": 0.0})", true},
        {R"({"sound": null})", true},
        {R"({"sound": [0]})", true},
        {R"({"sound": 0)", true},  // a torn file
        {"", true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Platform::Files::WriteAtomic(File(), c.file));
        const Platform::Preferences store(File());
        EXPECT_EQ(SoundSwitch::IsOn(store), c.on) << c.file;
    }
}

}  // namespace
}  // namespace Engine::Audio
