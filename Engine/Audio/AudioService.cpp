/*
 * Connects game requests to a mixer that is moved on from one of two places: the SDL callback Fill
 * while a device is open, or Animate while none is. A sound's index in the table is also its clip
 * index in the mixer, so loading keeps the two lists in step. Game calls that read or change
 * playback state take DeviceLock, because Fill works on the same mixer from the device's thread.
 * Replacing the table closes the device, builds a new mixer, adds the clips and then reopens the
 * device if it was open.
 */
#include "Engine/Audio/AudioService.h"

#include <cmath>

#include <SDL.h>

#include "Engine/Audio/SoundSwitch.h"
#include "Engine/Audio/WavFile.h"
#include "Engine/Core/Time.h"
#include "Engine/Data/Assets.h"
#include "Engine/Platform/Log.h"
#include "Engine/Platform/Preferences.h"

namespace Engine::Audio {

// Holds the device's lock for the game thread's calls into the mixer, which the device's own
// thread reads at the same time.
class AudioService::DeviceLock {
public:
    // Device 0 means none is open; the lock then does nothing, so callers need not check first.
    explicit DeviceLock(const uint32_t device) : _device(device) {
        if (_device) SDL_LockAudioDevice(_device);
    }
    ~DeviceLock() {
        if (_device) SDL_UnlockAudioDevice(_device);
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    uint32_t _device;
};

AudioService::AudioService() : _soundOn(SoundSwitch::IsOn(Platform::Preferences::Instance())) {
    BuildMixer();
}

// The device closes before the members are destroyed, since its callback still uses the mixer
// until then.
AudioService::~AudioService() {
    CloseDevice();
}

// Starts over with a mixer that has no clips, voices or loop holds, and carries the mute state
// across. The fade length becomes whole frames: 0.05 s at 48000 Hz gives 2400.
void AudioService::BuildMixer() {
    const int fadeFrames = static_cast<int>(std::lround(_table.fadeSeconds * _table.sampleRate));
    auto mixer = std::make_unique<Mixer>(_table.voices, fadeFrames, _table.masterVolume);
    mixer->SetMuted(!_soundOn);
    _log.Reset(static_cast<int>(_table.sounds.size()));
    // Only the pointer swap needs the lock; the new mixer is unknown to the callback until then.
    const DeviceLock lock(_device);
    _mixer = std::move(mixer);
}

bool AudioService::Load(const std::string& tablePath) {
    // The device's rate and buffer come from the table.
    const bool reopen = DeviceOpen();
    // With the device closed no callback runs, so LoadTable can add clips without taking the lock.
    CloseDevice();
    const bool loaded = LoadTable(tablePath);
    if (reopen) OpenDevice();
    return loaded;
}

bool AudioService::LoadTable(const std::string& tablePath) {
    std::string error;
    _table = {};
    if (!Data::Assets::ReadRecordFile(tablePath, Data::RecordOf<SoundTable>(), &_table, error)) {
        Platform::Log::Error("Sound table: {}; playing without sound", error);
        // A failed read may have filled part of the table, so it is emptied again before the mixer
        // is built from its defaults.
        _table = {};
        BuildMixer();
        return false;
    }
    BuildMixer();
    bool loaded = true;
    for (size_t i = 0; i < _table.sounds.size(); ++i) {
        const SoundEntry& entry = _table.sounds[i];
        std::vector<int16_t> samples;
        if (!WavFile::Read(entry.file, _table.sampleRate, samples, error)) {
            Platform::Log::Error(
                "Sound table {}: sounds[{}] (\"{}\") field \"file\": {}; it stays "
                "silent",
                tablePath, i, entry.name, error);
            // The empty clip is still added below to hold its place: if sound 1 of 0, 1 and 2
            // cannot be read, sound 2 must still become clip 2.
            samples.clear();
            loaded = false;
        }
        _mixer->AddClip(std::move(samples), entry.volume);
    }
    return loaded;
}

SoundId AudioService::Find(const std::string_view name) const {
    // The first match wins when two entries share a name.
    for (size_t i = 0; i < _table.sounds.size(); ++i) {
        if (_table.sounds[i].name == name) return {static_cast<int>(i)};
    }
    Platform::Log::Warning("No sound \"{}\" in the sound table", name);
    return {};
}

std::string_view AudioService::NameOf(const SoundId sound) const {
    // The upper bound covers an id kept from an earlier, longer table.
    if (!sound || sound.index >= static_cast<int>(_table.sounds.size())) return {};
    return _table.sounds[sound.index].name;
}

// Needs no lock, because clips are added only while the device is closed.
int AudioService::SoundFrames(const SoundId sound) const {
    return sound ? _mixer->ClipFrames(sound.index) : 0;
}

// The caller must hold DeviceLock, as the mixer's frame count is read here directly.
void AudioService::Request(const SoundId sound, const PlayLog::Request request,
                           const bool sounded) {
    _log.Record({sound.index, request, sounded, Core::Time::FrameCount(), _mixer->FramesMixed()});
}

void AudioService::Play(const SoundId sound) {
    if (!sound) return;
    const DeviceLock lock(_device);
    Request(sound, PlayLog::Request::Play, _mixer->Play(sound.index));
}

void AudioService::StartLoop(const SoundId sound) {
    if (!sound) return;
    const DeviceLock lock(_device);
    _mixer->StartLoop(sound.index);
    // The mixer counts holds while muted too, so the switch is checked as well before the loop is
    // logged as sounding.
    Request(sound, PlayLog::Request::StartLoop, _soundOn && _mixer->LoopHeld(sound.index));
}

void AudioService::StopLoop(const SoundId sound) {
    if (!sound) return;
    const DeviceLock lock(_device);
    _mixer->StopLoop(sound.index);
    Request(sound, PlayLog::Request::StopLoop, false);
}

void AudioService::StopAllLoops() {
    const DeviceLock lock(_device);
    _mixer->StopAllLoops();
}

bool AudioService::LoopHeld(const SoundId sound) const {
    const DeviceLock lock(_device);
    return sound && _mixer->LoopHeld(sound.index);
}

void AudioService::Vibrate() {
    if (!_soundOn) return;
    ++_vibrations;
    _rumble.Pulse(_table.vibrationStrength, _table.vibrationSeconds);
}

// Fill does not read _soundOn, so only the mixer's own flag is set under the lock.
void AudioService::SetSoundOn(const bool on) {
    _soundOn = on;
    SoundSwitch::Set(Platform::Preferences::Instance(), on);
    const DeviceLock lock(_device);
    _mixer->SetMuted(!on);
}

#ifdef __EMSCRIPTEN__
// Links the helpers SDL's browser audio needs (web/audio.js).
extern "C" void brightyard_link_audio_helpers();
#endif

bool AudioService::OpenDevice() {
    if (_device) return true;
#ifdef __EMSCRIPTEN__
    brightyard_link_audio_helpers();
#endif
    // The subsystem stays up when opening the device fails, so a later attempt goes straight to
    // the device; CloseDevice shuts it down.
    if (!_audioSubsystem) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Platform::Log::Warning("No sound: {}", SDL_GetError());
            return false;
        }
        _audioSubsystem = true;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = _table.sampleRate;
    wanted.format = AUDIO_S16SYS;
    // With one channel a frame is a single sample, which Fill relies on when it turns bytes into
    // frames.
    wanted.channels = 1;
    wanted.samples = static_cast<Uint16>(_table.bufferFrames);
    wanted.callback = &AudioService::Fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to what the hardware takes, so the mixer's format holds.
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (_device == 0) {
        Platform::Log::Warning("No sound: {}", SDL_GetError());
        return false;
    }
    Platform::Log::Info("Sound through SDL's {} driver, {} Hz", SDL_GetCurrentAudioDriver(),
                        obtained.freq);
    _rumble.Open();
    // SDL opens a device paused; the callback starts to pull samples only from here.
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

// Can be called repeatedly or with nothing open: the handle and the subsystem flag are cleared
// once released.
void AudioService::CloseDevice() {
    if (_device) SDL_CloseAudioDevice(_device);
    _device = 0;
    _rumble.Close();
    if (_audioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _audioSubsystem = false;
}

void AudioService::PauseDevice(const bool paused) {
    if (_device) SDL_PauseAudioDevice(_device, paused ? 1 : 0);
}

int64_t AudioService::FramesMixed() const {
    const DeviceLock lock(_device);
    return _mixer->FramesMixed();
}

int AudioService::VoicesSounding() const {
    const DeviceLock lock(_device);
    return _mixer->VoicesSounding();
}

// SDL holds the device's lock while it runs this callback, so no DeviceLock is taken. The length
// comes in bytes: 2048 bytes are 1024 samples.
void AudioService::Fill(void* const self, uint8_t* const stream, const int bytes) {
    auto& service = *static_cast<AudioService*>(self);
    service._mixer->Mix(reinterpret_cast<int16_t*>(stream),
                        bytes / static_cast<int>(sizeof(int16_t)));
}

void AudioService::SceneUnloading(Core::Scene& /*scene*/) {
    StopAllLoops();
}

void AudioService::Animate(const float /*deltaTime*/) {
    if (_device) return;  // the device's thread moves the mixer on
    // The fraction of a frame is carried over so that rounding down does not slow the clock. At
    // 44100 Hz, 0.007 s is 308.7 frames: 308 are advanced and 0.7 is kept, so the next equal step
    // gives 309.4 and advances 309.
    _advanceCarry += static_cast<double>(Core::Time::UnscaledDeltaTime()) * _table.sampleRate;
    const auto frames = static_cast<int>(_advanceCarry);
    _advanceCarry -= frames;
    _mixer->Advance(frames);
}

}  // namespace Engine::Audio
