/*
 * Connects game events to the audio service once, at start. OnStart turns the configured names
 * into ids, then adds listeners to the player's stack, the three jobs, and the build areas and
 * buttons found in the scene. Those listeners end in Play for single sounds or in SetWorking for
 * tool loops, where _working remembers which loops are on so that starts and stops stay paired.
 * Listeners are not removed here when the component goes, so each one holds a Ref to it and tests
 * that before use.
 */
#include "Brightyard/Gameplay/SoundCues.h"

#include <vector>

#include "Brightyard/Gameplay/Actions/CleaningLeavesAction.h"
#include "Brightyard/Gameplay/Actions/PaintingWallAction.h"
#include "Brightyard/Gameplay/Actions/WashingCarsAction.h"
#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/BuildArea.h"
#include "Brightyard/Gameplay/Player.h"
#include "Brightyard/Manager/GameManager.h"
#include "Engine/Audio/AudioService.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Data/Components.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"

namespace Brightyard::Gameplay {

using Engine::Audio::SoundId;

void SoundCues::OnStart() {
    // A null service is a supported state: the listeners are still added, and Play, SetWorking and
    // ToggleSound each test for it before making a sound.
    _audio = Engine::Core::Runtime::Exists()
                 ? Engine::Core::Runtime::Instance().GetService<Engine::Audio::AudioService>()
                 : nullptr;
    if (_audio) {
        _pickup = _audio->Find(pickupSound);
        _drop = _audio->Find(dropSound);
        _build = _audio->Find(buildSound);
        _roundStart = _audio->Find(roundStartSound);
        _levelCompleted = _audio->Find(levelCompletedSound);
        _click = _audio->Find(clickSound);
        _loops[Leaves] = _audio->Find(blowerSound);
        _loops[Cars] = _audio->Find(jetSound);
        _loops[Wall] = _audio->Find(sprayerSound);
    }
    // The ids must be filled in before this call, because ListenToJob can start a loop at once.
    ListenToPlayer();
    ListenToSceneParts();
    // A sound button that belongs to the scene also received the click listener just above, so one
    // press both clicks and flips the switch. The pause panel's button needs no listener here,
    // since its data calls ToggleSound.
    if (Engine::UI::Button* button = soundButton.Get()) {
        const Engine::Core::Ref<SoundCues> self(this);
        button->AddListener([self] {
            if (self) self->ToggleSound();
        });
    }
    // The switch may already be off when the scene starts, so the labels are set now and not only
    // on the first press.
    ShowSwitch();
}

// Loops are stopped only through SetWorking, so one still running here would have nothing left to
// end it. Jobs that are not working are passed over by SetWorking's own test.
void SoundCues::OnDestroy() {
    for (int job = 0; job < JobCount; ++job)
        SetWorking(static_cast<Job>(job), false);
}

void SoundCues::ListenToPlayer() {
    const auto* manager = Manager::GameManager::Instance();
    Player* player = manager ? manager->player.Get() : nullptr;
    Areas::StackArea* stack = player ? player->inventory.Get() : nullptr;
    if (stack) {
        const Engine::Core::Ref<SoundCues> self(this);
        stack->onItemAdd.AddListener([self](Item&) {
            if (self) self->Play(self->_pickup, true);
        });
        stack->onItemRemove.AddListener([self](Item&) {
            if (self) self->Play(self->_drop);
        });
    }
    // This test comes after the stack's, so a missing player or inventory costs only the pick-up
    // and drop sounds and the jobs are still connected.
    if (!manager) return;
    if (manager->cleaningLeavesAction) ListenToJob(*manager->cleaningLeavesAction, Leaves);
    if (manager->washingCarsAction) ListenToJob(*manager->washingCarsAction, Cars);
    if (manager->paintingWallAction) ListenToJob(*manager->paintingWallAction, Wall);
}

void SoundCues::ListenToJob(Base::IdleAction& job, const Job which) {
    const Engine::Core::Ref<SoundCues> self(this);
    job.onRoundStart.AddListener([self] {
        if (self) self->Play(self->_roundStart);
    });
    job.onCarryingChanged.AddListener([self, which](const bool carrying) {
        if (self) self->SetWorking(which, carrying);
    });
    // A job that was already carrying raised its event before this listener existed; without this
    // line its loop would stay silent until the next change.
    if (job.IsCarryingItem()) SetWorking(which, true);
}

// Machines, the manager's completion and buttons, wherever the scene has them (load time).
void SoundCues::ListenToSceneParts() {
    // Runs only from OnStart, so a button or build area that joins the scene later gets no cue
    // from here.
    const Engine::Core::Ref<SoundCues> self(this);
    std::vector<BuildArea*> areas;
    std::vector<Engine::UI::Button*> buttons;
    for (const auto& object : GetObject().GetScene().Objects()) {
        // The lists are reused from object to object; emptying them makes sure an earlier object's
        // areas and buttons are not given a second listener, which would play their sound twice.
        areas.clear();
        buttons.clear();
        object->FindComponents(areas);
        object->FindComponents(buttons);
        for (BuildArea* area : areas) {
            area->onBuilt.AddListener([self] {
                if (self) self->Play(self->_build, true);
            });
        }
        for (Engine::UI::Button* button : buttons) {
            button->AddListener([self] {
                if (self) self->Play(self->_click);
            });
        }
    }
    if (auto* manager = Manager::GameManager::Instance()) {
        manager->onLevelCompleted.AddListener([self] {
            if (!self) return;
            // The level can end while a tool is in use, so its loop is stopped before the jingle
            // starts. The flags are cleared as well, so a later carrying event can start the loop
            // again.
            for (int job = 0; job < JobCount; ++job)
                self->SetWorking(static_cast<Job>(job), false);
            self->Play(self->_levelCompleted);
        });
    }
}

// Vibration goes through the same service as sound, so without one a cue neither plays nor buzzes.
void SoundCues::Play(const SoundId sound, const bool vibrate) const {
    if (!_audio) return;
    _audio->Play(sound);
    if (vibrate) _audio->Vibrate();
}

void SoundCues::SetWorking(const Job which, const bool working) {
    // Only a change reaches the service: the calls true, true, false give one StartLoop and one
    // StopLoop. This is what lets OnDestroy and the level's completion switch off every job
    // without knowing which are running.
    if (_working[which] == working) return;
    _working[which] = working;
    if (!_audio) return;
    if (working)
        _audio->StartLoop(_loops[which]);
    else
        _audio->StopLoop(_loops[which]);
}

// The service holds the switch's state and no copy is kept here, so the labels are redrawn from it
// after the flip.
void SoundCues::ToggleSound() {
    if (!_audio) return;
    _audio->SetSoundOn(!_audio->SoundOn());
    ShowSwitch();
}

void SoundCues::ShowSwitch() const {
    // The condition groups as "no service, or sound on", so without a service the labels read
    // soundOnText. Either label may be absent and is then skipped.
    const std::string& shown = !_audio || _audio->SoundOn() ? soundOnText : soundOffText;
    for (Engine::UI::Text* label : {soundLabel.Get(), pauseSoundLabel.Get()})
        if (label) label->SetText(shown);
}

void SoundCues::Declare(Engine::Data::TypeDeclaration<SoundCues>& type) {
    // ToggleSound is registered by name as well as the fields, because the pause panel's button is
    // bound to it in data; renaming it here would break that binding.
    type.Field("pickupSound", &SoundCues::pickupSound)
        .Field("dropSound", &SoundCues::dropSound)
        .Field("buildSound", &SoundCues::buildSound)
        .Field("roundStartSound", &SoundCues::roundStartSound)
        .Field("levelCompletedSound", &SoundCues::levelCompletedSound)
        .Field("clickSound", &SoundCues::clickSound)
        .Field("blowerSound", &SoundCues::blowerSound)
        .Field("jetSound", &SoundCues::jetSound)
        .Field("sprayerSound", &SoundCues::sprayerSound)
        .Field("soundButton", &SoundCues::soundButton)
        .Field("soundLabel", &SoundCues::soundLabel)
        .Field("pauseSoundLabel", &SoundCues::pauseSoundLabel)
        .Field("soundOnText", &SoundCues::soundOnText)
        .Field("soundOffText", &SoundCues::soundOffText)
        .Method("ToggleSound", &SoundCues::ToggleSound);
}

}  // namespace Brightyard::Gameplay

ENGINE_COMPONENT(Brightyard::Gameplay::SoundCues);
