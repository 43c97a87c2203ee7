#pragma once
// Sound and vibration for the game: the sound table and its clips, the mixer, the audio device
// and the sound switch. Game code finds a sound's id once by name, then plays it, or starts and
// stops it as a loop, from any component; every request goes to the play log.
// The device opens only when the windowed runner asks (OpenDevice): a headless run never opens
// one, and its mixer is moved on by the frame's real time so loops and voices keep the state
// they would have. The switch (SoundSwitch, read at construction) silences sound and vibration.
// Scene unloads stop every loop.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Audio/Mixer.h"
#include "Engine/Audio/PlayLog.h"
#include "Engine/Audio/Rumble.h"
#include "Engine/Audio/SoundId.h"
#include "Engine/Audio/SoundTable.h"
#include "Engine/Core/Service.h"

namespace Engine::Audio {

class AudioService final : public Core::Service {
public:
    static constexpr const char* kTablePath = "data/Sounds.json";

    // No sounds yet; the switch as the preference store holds it.
    AudioService();
    ~AudioService() override;
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    // Reads the table and its WAV files, replacing what was loaded. A table that does not load
    // leaves no sounds; a WAV that does not load leaves its sound silent; both are logged with
    // file and field. False when anything failed.
    bool Load(const std::string& tablePath = kTablePath);
    const SoundTable& Table() const { return _table; }

    // The sound named so in the table; none (logged once per call) when there is no such sound.
    SoundId Find(std::string_view name) const;
    std::string_view NameOf(SoundId sound) const;
    // The sound's length in mixer frames; 0 for none or a sound that failed to load.
    int SoundFrames(SoundId sound) const;

    void Play(SoundId sound);
    void StartLoop(SoundId sound);
    void StopLoop(SoundId sound);
    void StopAllLoops();
    bool LoopHeld(SoundId sound) const;
    // The table's short pulse, where the platform can vibrate and sound is on.
    void Vibrate();

    bool SoundOn() const { return _soundOn; }
    // Flips the switch and keeps it in the preference store.
    void SetSoundOn(bool on);

    // Opens the default device through SDL (SDL_AUDIODRIVER chooses the driver) and the
    // vibration device; false, logged, when there is no audio device: the game plays on silent.
    bool OpenDevice();
    void CloseDevice();
    bool DeviceOpen() const { return _device != 0; }
    // The application's pause: the device stops pulling samples.
    void PauseDevice(bool paused);

    const PlayLog& Log() const { return _log; }
    // Pulses asked for with sound on, whether or not the platform can vibrate.
    int64_t Vibrations() const { return _vibrations; }
    int64_t FramesMixed() const;
    int VoicesSounding() const;

    void SceneUnloading(Core::Scene& scene) override;
    void Animate(float deltaTime) override;
    // A stopped game is silent until it goes on: the device pauses with it.
    void GamePaused(bool paused) override { PauseDevice(paused); }

private:
    class DeviceLock;

    static void Fill(void* self, uint8_t* stream, int bytes);
    void Request(SoundId sound, PlayLog::Request request, bool sounded);
    bool LoadTable(const std::string& tablePath);
    void BuildMixer();

    SoundTable _table;
    std::unique_ptr<Mixer> _mixer;
    PlayLog _log;
    Rumble _rumble;
    uint32_t _device = 0;
    bool _audioSubsystem = false;
    bool _soundOn = true;
    double _advanceCarry = 0.0;
    int64_t _vibrations = 0;
};

}  // namespace Engine::Audio
