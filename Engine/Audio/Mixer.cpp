/*
 * Sums the active voices into a float block, then applies the master gain and converts the result
 * to 16-bit samples. Play and the loop calls only set up voices or change their targets; Mix, or
 * Advance when no samples are wanted, moves positions and gains on and frees finished voices. Both
 * also move the frame clock that dates each voice.
 */
#include "Engine/Audio/Mixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Engine::Audio {

// The fade step is the gain change per frame: 2400 fade frames give 1/2400, and zero or fewer give
// 1, a full change in one frame.
Mixer::Mixer(const int voices, const int fadeFrames, const float masterVolume)
    : _voices(static_cast<size_t>(std::max(1, voices))),
      _block(kBlockFrames),
      _fadeStep(fadeFrames > 0 ? 1.0f / static_cast<float>(fadeFrames) : 1.0f),
      _masterVolume(std::clamp(masterVolume, 0.0f, 1.0f)),
      _master(_masterVolume) {}

int Mixer::AddClip(std::vector<int16_t> samples, const float volume) {
    _clips.push_back({std::move(samples), std::clamp(volume, 0.0f, 1.0f)});
    // Holds are indexed by clip, so both lists must grow together.
    _loopHolds.push_back(0);
    return ClipCount() - 1;
}

int Mixer::ClipFrames(const int clip) const {
    return clip >= 0 && clip < ClipCount() ? static_cast<int>(_clips[clip].samples.size()) : 0;
}

bool Mixer::Valid(const int clip) const {
    return ClipFrames(clip) > 0;
}

// Stops exactly on the target instead of passing it, which lets the mixing code compare a gain
// with 0.0f directly.
float Mixer::Approach(const float value, const float target, const float step) {
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

// Takes a free voice first, then the one-shot with the earliest start; null when loops hold every
// voice.
Mixer::Voice* Mixer::FreeVoice() {
    Voice* oldest = nullptr;
    for (Voice& voice : _voices) {
        if (voice.clip < 0) return &voice;
        if (!voice.loop && (!oldest || voice.started < oldest->started)) oldest = &voice;
    }
    return oldest;
}

// Also finds a loop that is fading out, since it keeps its clip until its gain reaches zero.
Mixer::Voice* Mixer::LoopVoice(const int clip) {
    for (Voice& voice : _voices) {
        if (voice.loop && voice.clip == clip) return &voice;
    }
    return nullptr;
}

bool Mixer::Play(const int clip) {
    if (_muted || !Valid(clip)) return false;
    Voice* voice = FreeVoice();
    if (!voice) return false;
    *voice = {clip, 0, 1.0f, 1.0f, false, _framesMixed};
    return true;
}

void Mixer::StartLoop(const int clip) {
    // Only the first hold goes on to touch a voice; further starts just raise the count.
    if (!Valid(clip) || ++_loopHolds[clip] > 1) return;
    if (Voice* fading = LoopVoice(clip)) {
        fading->target = 1.0f;  // stopped but still fading out: turn it back up where it is
        return;
    }
    // Gain 0 with target 1 makes the loop fade in.
    if (Voice* voice = FreeVoice()) *voice = {clip, 0, 0.0f, 1.0f, true, _framesMixed};
}

void Mixer::StopLoop(const int clip) {
    // A stop without a hold is ignored, so the count stays at zero or above. After two starts, the
    // first stop leaves 1 and returns; the second reaches 0 and starts the fade-out.
    if (!Valid(clip) || _loopHolds[clip] == 0 || --_loopHolds[clip] > 0) return;
    if (Voice* voice = LoopVoice(clip)) voice->target = 0.0f;
}

void Mixer::StopAllLoops() {
    std::fill(_loopHolds.begin(), _loopHolds.end(), 0);
    for (Voice& voice : _voices) {
        if (voice.loop) voice.target = 0.0f;
    }
}

bool Mixer::LoopHeld(const int clip) const {
    return Valid(clip) && _loopHolds[clip] > 0;
}

void Mixer::SetMuted(const bool muted) {
    _muted = muted;
}

int Mixer::VoicesSounding() const {
    return static_cast<int>(
        std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.clip >= 0; }));
}

void Mixer::Mix(int16_t* const out, const int frames) {
    assert(out || frames <= 0);
    // A request for 2500 frames is mixed as 1024, 1024 and 452, so the scratch block is not
    // outgrown.
    for (int done = 0; done < frames; done += kBlockFrames)
        MixBlock(out + done, std::min(kBlockFrames, frames - done));
}

void Mixer::MixBlock(int16_t* const out, const int frames) {
    std::fill_n(_block.begin(), frames, 0.0f);
    for (Voice& voice : _voices) {
        if (voice.clip < 0) continue;
        const Clip& clip = _clips[voice.clip];
        const int length = static_cast<int>(clip.samples.size());
        for (int i = 0; i < frames; ++i) {
            voice.gain = Approach(voice.gain, voice.target, _fadeStep);
            _block[i] +=
                static_cast<float>(clip.samples[voice.position]) * clip.volume * voice.gain;
            if (++voice.position == length) {
                if (!voice.loop) {
                    voice.clip = -1;
                    break;
                }
                voice.position = 0;
            }
            // Both values are tested because a new loop may also be near zero gain, but with
            // target 1.
            if (voice.gain == 0.0f && voice.target == 0.0f) {
                voice.clip = -1;  // a stopped loop has faded out
                break;
            }
        }
    }
    // Muting ramps only the master gain; the voices above keep moving, so loops hold their place.
    const float masterTarget = _muted ? 0.0f : _masterVolume;
    for (int i = 0; i < frames; ++i) {
        _master = Approach(_master, masterTarget, _fadeStep);
        // Voices can add up past 16 bits: a sum of 60000 at full master gain is held at 32767
        // instead of wrapping round.
        out[i] = static_cast<int16_t>(std::clamp(std::lrint(_block[i] * _master), -32768L, 32767L));
    }
    _framesMixed += frames;
}

void Mixer::Advance(const int frames) {
    if (frames <= 0) return;
    // One step stands for the whole span, so the per-frame fade is multiplied by the frames.
    const float fade = _fadeStep * static_cast<float>(frames);
    for (Voice& voice : _voices) {
        if (voice.clip < 0) continue;
        const int length = ClipFrames(voice.clip);
        voice.gain = Approach(voice.gain, voice.target, fade);
        const int64_t position = voice.position + static_cast<int64_t>(frames);
        // A loop wraps as often as needed: position 900 plus 2300 frames in a clip of 1000 lands
        // on 200. The length is not zero, because empty clips get no voice.
        if (voice.loop)
            voice.position = static_cast<int>(position % length);
        else if (position >= length)
            voice.clip = -1;
        else
            voice.position = static_cast<int>(position);
        if (voice.gain == 0.0f && voice.target == 0.0f) voice.clip = -1;
    }
    _master = Approach(_master, _muted ? 0.0f : _masterVolume, fade);
    _framesMixed += frames;
}

}  // namespace Engine::Audio
