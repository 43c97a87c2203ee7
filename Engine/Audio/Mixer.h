#pragma once
// The mixer behind the audio device: clips of 16-bit mono samples added at load, a fixed set of
// voices that play them once or as loops, and a master gain that the mute switch ramps to zero.
// Nothing allocates after load: Play, the loop calls and Mix work inside the voices and the
// scratch block sized at construction. Not thread-safe by itself: the audio service locks the
// device around every call from the game's thread.
//   - A one-shot starts at full gain (the files begin at zero); with every voice busy it takes
//     the voice of the oldest one-shot. Loops are never taken.
//   - A loop is held by a count of starts over stops, so two tools sharing a sound keep it
//     going until both stop; it fades in and out over the fade length and keeps its place
//     while muted, so switching sound back on mid-work resumes it.
//   - While muted, Play is refused: a muted one-shot never sounds later.
#include <cstdint>
#include <vector>

namespace Engine::Audio {

class Mixer {
public:
    // Mix works through longer requests in blocks of this many frames.
    static constexpr int kBlockFrames = 1024;

    Mixer(int voices, int fadeFrames, float masterVolume);

    // At load only. The clip's index; an empty clip is kept (its plays are silent no-ops).
    int AddClip(std::vector<int16_t> samples, float volume);
    int ClipCount() const { return static_cast<int>(_clips.size()); }
    int ClipFrames(int clip) const;

    // False when muted, when the clip is unknown or empty, or when only loops hold the voices.
    bool Play(int clip);
    void StartLoop(int clip);
    void StopLoop(int clip);
    void StopAllLoops();
    // Started more often than stopped.
    bool LoopHeld(int clip) const;

    void SetMuted(bool muted);
    bool Muted() const { return _muted; }

    // The next `frames` samples of the mix into `out`.
    void Mix(int16_t* out, int frames);
    // Moves every voice on as Mix would, computing no samples (no device to hear them).
    void Advance(int frames);
    // Frames produced or advanced since construction: the clock a voice's start is read on.
    int64_t FramesMixed() const { return _framesMixed; }
    int VoicesSounding() const;
    int VoiceCount() const { return static_cast<int>(_voices.size()); }

private:
    struct Clip {
        std::vector<int16_t> samples;
        float volume = 1.0f;
    };
    struct Voice {
        int clip = -1;  // -1: free
        int position = 0;
        float gain = 0.0f;
        float target = 0.0f;
        bool loop = false;
        int64_t started = 0;
    };

    bool Valid(int clip) const;
    Voice* FreeVoice();
    Voice* LoopVoice(int clip);
    void MixBlock(int16_t* out, int frames);
    static float Approach(float value, float target, float step);

    std::vector<Clip> _clips;
    std::vector<int> _loopHolds;
    std::vector<Voice> _voices;
    std::vector<float> _block;
    float _fadeStep;
    float _masterVolume;
    float _master;
    bool _muted = false;
    int64_t _framesMixed = 0;
};

}  // namespace Engine::Audio
