// Sound on the per-frame path takes no heap memory: the game thread's requests (one-shots,
// loops held and let go, vibration, the headless advance inside the frame) and the device
// thread's mixing.
#include "bench/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Audio/AudioService.h"
#include "Engine/Core/Runtime.h"

namespace {

using Engine::Audio::AudioService;
using Engine::Audio::SoundId;

template <class Take>
long Counted(Take&& take) {
    const long before = Bench::allocations.load();
    take();
    return Bench::allocations.load() - before;
}

TEST(AudioAllocationTest, PlayingLoopingVibratingAndMixingAllocateNothing) {
    Engine::Core::Runtime runtime;
    AudioService& audio = runtime.AddService(std::make_unique<AudioService>());
    ASSERT_TRUE(audio.Load());
    const SoundId pickup = audio.Find("pickup");
    const SoundId build = audio.Find("build");
    const SoundId blower = audio.Find("blowerLoop");
    const SoundId jet = audio.Find("jetLoop");
    const auto frame = [&](const int i) {
        audio.Play(i % 3 == 0 ? pickup : build);
        if (i % 20 == 0) audio.StartLoop(blower);
        if (i % 20 == 10) audio.StopLoop(blower);
        if (i % 7 == 0) audio.StartLoop(jet);
        if (i % 7 == 3) audio.StopLoop(jet);
        audio.Vibrate();
        runtime.Frame(1.0f / 60.0f);
    };
    for (int i = 0; i < 30; ++i)
        frame(i);  // first use of anything lazily made
    // More requests than the log holds, so it wraps, and more one-shots than voices.
    EXPECT_EQ(Counted([&] {
                  for (int i = 0; i < 600; ++i)
                      frame(i);
              }),
              0);
    EXPECT_GT(audio.Log().Total(), Engine::Audio::PlayLog::kCapacity);

    Engine::Audio::Mixer mixer(8, 64, 1.0f);
    const int clip = mixer.AddClip(std::vector<int16_t>(5000, 100), 1.0f);
    std::vector<int16_t> out(3000);
    EXPECT_EQ(Counted([&] {
                  for (int i = 0; i < 200; ++i) {
                      mixer.Play(clip);
                      if (i % 10 == 0) mixer.StartLoop(clip);
                      if (i % 10 == 5) mixer.StopLoop(clip);
                      mixer.Mix(out.data(), 1 + (i * 37) % 3000);
                  }
              }),
              0);
}

}  // namespace
