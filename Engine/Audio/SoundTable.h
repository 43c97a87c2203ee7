#pragma once
// The sound table (assets/data/Sounds.json): the mixer's rate, buffer and voice count, the
// fades that keep loops and the mute switch from clicking, the vibration's strength and length,
// and every sound by name. Names are unique and not empty; a table breaking that does not load.
#include <string>
#include <vector>

#include "Engine/Audio/SoundEntry.h"

namespace Engine::Audio {

struct SoundTable {
    static constexpr int kMaxVoices = 64;
    static constexpr int kMaxSounds = 256;

    static void Declare(Data::TypeDeclaration<SoundTable>& type);

    int sampleRate = 22050;
    // Frames per device callback: the latency between a call to play and the first sample.
    int bufferFrames = 512;
    // One-shots and loops sounding at once; the oldest one-shot gives way to a new one.
    int voices = 12;
    float fadeSeconds = 0.02f;
    float masterVolume = 1.0f;
    float vibrationStrength = 0.5f;
    float vibrationSeconds = 0.04f;
    std::vector<SoundEntry> sounds;
};

}  // namespace Engine::Audio
