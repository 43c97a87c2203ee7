// The mixer as the device hears it: what one-shots and loops put into the buffer, how held
// loops stop and fade, what mute does, and which voice gives way when all are busy.
#include "Engine/Audio/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace Engine::Audio {
namespace {

std::vector<int16_t> Constant(const int frames, const int16_t value) {
    return std::vector<int16_t>(static_cast<size_t>(frames), value);
}

// Frame i holds i + 1, so each frame has its own value and none is zero; a skipped, repeated or
// missing frame shows up at once. The values fit int16_t up to 32767 frames.
std::vector<int16_t> Ramp(const int frames) {
    std::vector<int16_t> samples(static_cast<size_t>(frames));
    std::iota(samples.begin(), samples.end(), int16_t{1});
    return samples;
}

std::vector<int16_t> Mixed(Mixer& mixer, const int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames), 12345);  // garbage the mix must replace
    mixer.Mix(out.data(), frames);
    return out;
}

// Demands exact zeros, so a remnant of a fade counts as sound. An empty buffer is silent.
bool Silent(const std::vector<int16_t>& samples) {
    for (const int16_t s : samples) {
        if (s != 0) return false;
    }
    return true;
}

TEST(MixerTest, AOneShotMixesItsSamplesScaledInAnyChunkingThenFallsSilentAndFreesItsVoice) {
    // Chunks smaller than, equal to and larger than the mixer's own block.
    for (const int chunk : {37, Mixer::kBlockFrames, 2500}) {
        Mixer mixer(4, 0, 0.5f);
        // The clip's volume of 0.5 and the mixer's own 0.5 multiply to the 0.25 expected below.
        const int clip = mixer.AddClip(Ramp(3000), 0.5f);
        ASSERT_TRUE(mixer.Play(clip));
        std::vector<int16_t> out;
        // Whole chunks are appended, so the total can pass 3500: chunks of 37 stop at 3515 and
        // chunks of 2500 at 5000. That is why the frame count is compared with out.size().
        while (out.size() < 3500) {
            const std::vector<int16_t> part = Mixed(mixer, chunk);
            out.insert(out.end(), part.begin(), part.end());
        }
        // The product is rounded, not cut off, and halves go to the even number: frame 1 is 2 *
        // 0.25 = 0.5 and gives 0, frame 5 is 1.5 and gives 2.
        for (int i = 0; i < 3000; ++i)
            ASSERT_EQ(out[i], std::lrint((i + 1) * 0.25f)) << "frame " << i << ", chunk " << chunk;
        EXPECT_TRUE(Silent({out.begin() + 3000, out.end()})) << "chunk " << chunk;
        EXPECT_EQ(mixer.VoicesSounding(), 0);
        EXPECT_EQ(mixer.FramesMixed(), static_cast<int64_t>(out.size()));
    }
}

TEST(MixerTest, LoudSoundsTogetherSaturateInsteadOfWrappingAround) {
    Mixer mixer(4, 0, 1.0f);
    // Five frames long, so both copies have ended before the negative clip plays. Together they
    // reach 60000, which must clamp to 32767; wrapped to 16 bits it would be -5536.
    const int loud = mixer.AddClip(Constant(5, 30000), 1.0f);
    const int low = mixer.AddClip(Constant(10, -30000), 1.0f);
    mixer.Play(loud);
    mixer.Play(loud);
    EXPECT_EQ(Mixed(mixer, 5), Constant(5, 32767));
    // Three copies sum to -90000, which clamps to -32768. The negative limit is one further from
    // zero than the positive one.
    mixer.Play(low);
    mixer.Play(low);
    mixer.Play(low);
    EXPECT_EQ(Mixed(mixer, 5), Constant(5, -32768));
}

TEST(MixerTest, ALoopRepeatsItsClipWithoutAGapUntilStopped) {
    // A fade length of 0 makes starts and stops immediate, so the ramp is unscaled from frame 0
    // and the buffer after the stop is entirely silent.
    Mixer mixer(2, 0, 1.0f);
    const int clip = mixer.AddClip(Ramp(100), 1.0f);
    mixer.StartLoop(clip);
    // Three and a half passes over the clip: frame 99 is 100 and frame 100 is 1 again, with no gap
    // at the seam.
    const std::vector<int16_t> out = Mixed(mixer, 350);
    for (int i = 0; i < 350; ++i)
        ASSERT_EQ(out[i], (i % 100) + 1) << "frame " << i;
    EXPECT_TRUE(mixer.LoopHeld(clip));
    mixer.StopLoop(clip);
    EXPECT_FALSE(mixer.LoopHeld(clip));
    EXPECT_TRUE(Silent(Mixed(mixer, 200)));
    EXPECT_EQ(mixer.VoicesSounding(), 0);
}

TEST(MixerTest, ALoopStartedTwiceSoundsOnceAndStopsOnlyWithTheSecondStopFadingOut) {
    constexpr int kFade = 10;
    Mixer mixer(4, kFade, 1.0f);
    const int clip = mixer.AddClip(Constant(64, 1000), 1.0f);
    mixer.StartLoop(clip);
    mixer.StartLoop(clip);
    // The second start adds a hold to the voice already sounding instead of taking another one.
    EXPECT_EQ(mixer.VoicesSounding(), 1);
    const std::vector<int16_t> fadeIn = Mixed(mixer, 20);
    EXPECT_EQ(fadeIn[0], 100);  // a tenth of the way up after one frame
    EXPECT_EQ(fadeIn[kFade - 1], 1000);
    EXPECT_EQ(fadeIn[19], 1000);  // the second start did not double it
    mixer.StopLoop(clip);
    // One hold is left after the first stop, so the level stays at full and no fade begins.
    EXPECT_EQ(Mixed(mixer, 20), Constant(20, 1000));
    mixer.StopLoop(clip);
    const std::vector<int16_t> fadeOut = Mixed(mixer, 20);
    for (int i = 1; i < kFade; ++i)
        EXPECT_LT(fadeOut[i], fadeOut[i - 1]) << "frame " << i;
    // The fade takes 10 frames, so from frame 10 on there is nothing left and the voice is free
    // again.
    EXPECT_TRUE(Silent({fadeOut.begin() + kFade, fadeOut.end()}));
    EXPECT_EQ(mixer.VoicesSounding(), 0);
    mixer.StopLoop(clip);  // more stops than starts do not bank a stop for later
    mixer.StartLoop(clip);
    EXPECT_TRUE(mixer.LoopHeld(clip));
}

TEST(MixerTest, ALoopRestartedWhileFadingOutRisesAgainOnItsOwnVoice) {
    Mixer mixer(2, 100, 1.0f);
    const int clip = mixer.AddClip(Constant(64, 1000), 1.0f);
    mixer.StartLoop(clip);
    // Exactly the fade length, which brings the loop to full level before it is stopped. The 50
    // frames after the stop then leave it about half way down.
    Mixed(mixer, 100);
    mixer.StopLoop(clip);
    const int16_t halfway = Mixed(mixer, 50).back();
    mixer.StartLoop(clip);
    EXPECT_EQ(mixer.VoicesSounding(), 1);
    const std::vector<int16_t> after = Mixed(mixer, 100);
    EXPECT_GT(after.front(), halfway);  // no jump back to silence: it rises from where it was
    // A complete rise takes 100 frames, so starting from about half way it must be at full level
    // by the end of this buffer.
    EXPECT_EQ(after.back(), 1000);
}

TEST(MixerTest, MuteRampsToSilenceRefusesOneShotsAndLoopsResumeWhenSoundReturns) {
    constexpr int kFade = 16;
    Mixer mixer(4, kFade, 1.0f);
    const int loop = mixer.AddClip(Constant(50, 2000), 1.0f);
    const int shot = mixer.AddClip(Constant(500, 3000), 1.0f);
    mixer.StartLoop(loop);
    Mixed(mixer, 100);
    mixer.SetMuted(true);
    const std::vector<int16_t> ramp = Mixed(mixer, 100);
    EXPECT_GT(ramp[0], 0);  // no click: it ramps down
    EXPECT_TRUE(Silent({ramp.begin() + kFade, ramp.end()}));
    // A one-shot asked for while muted is refused outright and not kept for later, whereas a held
    // loop stays held and carries on in silence.
    EXPECT_FALSE(mixer.Play(shot));
    EXPECT_TRUE(Silent(Mixed(mixer, 1000)));
    EXPECT_TRUE(mixer.LoopHeld(loop));
    mixer.SetMuted(false);
    const std::vector<int16_t> back = Mixed(mixer, 100);
    EXPECT_EQ(back.back(), 2000);  // the loop alone: the refused one-shot never sounds
    EXPECT_TRUE(mixer.Play(shot));
    // 2000 from the loop plus 3000 from the one-shot. Ten frames are fewer than the 16-frame fade,
    // so reaching 5000 shows that a one-shot starts at full level.
    EXPECT_EQ(Mixed(mixer, 10).back(), 5000);
}

TEST(MixerTest, WithEveryVoiceBusyTheOldestOneShotGivesWayButLoopsNever) {
    Mixer mixer(2, 0, 1.0f);
    // The levels 100, 1000 and 10000 make each sum tell which voices are sounding.
    const int first = mixer.AddClip(Constant(1000, 100), 1.0f);
    const int second = mixer.AddClip(Constant(1000, 1000), 1.0f);
    const int third = mixer.AddClip(Constant(1000, 10000), 1.0f);
    ASSERT_TRUE(mixer.Play(first));
    // Mixing between the plays gives the voices different ages, so the oldest is well defined.
    Mixed(mixer, 10);
    ASSERT_TRUE(mixer.Play(second));
    Mixed(mixer, 10);
    ASSERT_TRUE(mixer.Play(third));
    // 11000 is the second and third clip together. Had the newer one given way, the sum would be
    // 10100.
    EXPECT_EQ(Mixed(mixer, 10), Constant(10, 11000));

    Mixer loops(2, 0, 1.0f);
    const int a = loops.AddClip(Constant(100, 100), 1.0f);
    const int b = loops.AddClip(Constant(100, 1000), 1.0f);
    const int shot = loops.AddClip(Constant(100, 10000), 1.0f);
    loops.StartLoop(a);
    loops.StartLoop(b);
    // Both voices belong to held loops, so the one-shot is refused and the 1100 below is the two
    // loops untouched.
    EXPECT_FALSE(loops.Play(shot));
    EXPECT_EQ(Mixed(loops, 10), Constant(10, 1100));
}

TEST(MixerTest, UnknownAndEmptyClipsPlayNothing) {
    Mixer mixer(2, 0, 1.0f);
    // An empty clip still gets an id, so the loop below covers a known clip without samples as
    // well as ids below and above the range. Starting and stopping them has to be harmless too.
    const int empty = mixer.AddClip({}, 1.0f);
    for (const int clip : {empty, -1, 7}) {
        EXPECT_FALSE(mixer.Play(clip));
        mixer.StartLoop(clip);
        EXPECT_FALSE(mixer.LoopHeld(clip));
        mixer.StopLoop(clip);
    }
    EXPECT_EQ(mixer.VoicesSounding(), 0);
    EXPECT_TRUE(Silent(Mixed(mixer, 10)));
}

// A headless run advances the mixer without mixing: afterwards it must sound as if it had mixed.
TEST(MixerTest, AdvancingLeavesEveryVoiceWhereMixingWould) {
    // Adds the same clips in the same order to either mixer, so their ids match and the one
    // returned is valid for both.
    const auto build = [](Mixer& mixer) {
        const int loop = mixer.AddClip(Ramp(97), 0.8f);
        const int shot = mixer.AddClip(Ramp(300), 1.0f);
        const int fading = mixer.AddClip(Constant(40, 500), 1.0f);
        mixer.StartLoop(loop);
        mixer.StartLoop(fading);
        mixer.Play(shot);
        return fading;
    };
    Mixer mixed(6, 20, 0.7f);
    Mixer advanced(6, 20, 0.7f);
    const int fading = build(mixed);
    build(advanced);
    // The steps end inside the 20-frame fade-in, then cross its end, then pass several ends of the
    // loop clip. After 246 frames the 97-frame loop is at position 52 and the one-shot has 54 of
    // its 300 frames left.
    for (const int frames : {5, 30, 211}) {
        Mixed(mixed, frames);
        advanced.Advance(frames);
    }
    mixed.StopLoop(fading);
    advanced.StopLoop(fading);
    // Ten frames are half of the 20-frame fade-out, so the comparison starts in mid-fade. The 200
    // frames compared below then also include the end of the fade and, after 44 frames, the end of
    // the one-shot.
    Mixed(mixed, 10);
    advanced.Advance(10);
    EXPECT_EQ(mixed.VoicesSounding(), advanced.VoicesSounding());
    // Fades differ only in rounding: one step of many against one large step.
    const std::vector<int16_t> a = Mixed(mixed, 200);
    const std::vector<int16_t> b = Mixed(advanced, 200);
    for (int i = 0; i < 200; ++i)
        ASSERT_NEAR(a[i], b[i], 2) << "frame " << i;
    EXPECT_EQ(mixed.FramesMixed(), advanced.FramesMixed());
}

}  // namespace
}  // namespace Engine::Audio
