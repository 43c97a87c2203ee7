/*
 * Stores the switch as an integer preference, and reads the number only once its kind is known to
 * be Int.
 */
#include "Engine/Audio/SoundSwitch.h"

namespace Engine::Audio {

bool SoundSwitch::IsOn(const Platform::Preferences& store) {
    return store.KindOf(kKey) != Platform::Preferences::Kind::Int || store.GetInt(kKey) != 0;
}

void SoundSwitch::Set(Platform::Preferences& store, const bool on) {
    store.SetInt(kKey, on ? 1 : 0);
}

}  // namespace Engine::Audio
