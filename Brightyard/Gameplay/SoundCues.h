#pragma once
// The yard's sounds and vibrations, in one place: it listens to the events the game already
// raises and plays the sound each one calls for. A pick-up onto the player's stack clicks and
// buzzes, an item leaving it (dropped, handed over, fed to a machine or station) plops, a
// machine built in play rings and buzzes, a filled tool station starts its round with a ding,
// each job's tool loops its sound while the player works with it, the level's completion plays
// the jingle, and every button clicks. The sound button flips the sound switch and shows it.
// Sound names are configuration (the sound table's names); without an audio service it is
// silent.
#include <string>

#include "Engine/Audio/SoundId.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Engine::Audio {
class AudioService;
}
namespace Engine::Data {
template <class T>
class TypeDeclaration;
}
namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI
namespace Brightyard::Gameplay::Base {
class IdleAction;
}

namespace Brightyard::Gameplay {

class SoundCues : public Engine::Core::Component {
public:
    // After the game manager's start step, which sets up the level's jobs and machines.
    static constexpr int HookOrder = 0;

    std::string pickupSound = "pickup";
    std::string dropSound = "drop";
    std::string buildSound = "build";
    std::string roundStartSound = "roundStart";
    std::string levelCompletedSound = "levelCompleted";
    std::string clickSound = "click";
    std::string blowerSound = "blowerLoop";
    std::string jetSound = "jetLoop";
    std::string sprayerSound = "sprayerLoop";
    Engine::Core::Ref<Engine::UI::Button> soundButton;
    Engine::Core::Ref<Engine::UI::Text> soundLabel;
    // The pause panel's sound button, bound in data to ToggleSound; may be absent.
    Engine::Core::Ref<Engine::UI::Text> pauseSoundLabel;
    std::string soundOnText = "SOUND ON";
    std::string soundOffText = "SOUND OFF";

    static void Declare(Engine::Data::TypeDeclaration<SoundCues>& type);

    void OnStart() override;
    void OnDestroy() override;

    // The sound switch: flips it, keeps it in the preferences and shows it on the label.
    void ToggleSound();

private:
    // The three jobs, each with the loop of its tool.
    enum Job { Leaves, Cars, Wall, JobCount };

    void ListenToPlayer();
    void ListenToJob(Base::IdleAction& job, Job which);
    void ListenToSceneParts();
    void Play(Engine::Audio::SoundId sound, bool vibrate = false) const;
    void SetWorking(Job which, bool working);
    void ShowSwitch() const;

    Engine::Audio::AudioService* _audio = nullptr;
    Engine::Audio::SoundId _pickup;
    Engine::Audio::SoundId _drop;
    Engine::Audio::SoundId _build;
    Engine::Audio::SoundId _roundStart;
    Engine::Audio::SoundId _levelCompleted;
    Engine::Audio::SoundId _click;
    Engine::Audio::SoundId _loops[JobCount];
    bool _working[JobCount] = {};
};

}  // namespace Brightyard::Gameplay
