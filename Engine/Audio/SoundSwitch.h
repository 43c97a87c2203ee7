#pragma once
// The player's sound switch, kept in the preference store under "sound": 1 on, 0 off. It covers
// vibration too. Only a stored integer 0 means off: a missing key, a value of another type or any
// other number (a damaged file) leaves sound on.
#include "Engine/Platform/Preferences.h"

namespace Engine::Audio {

class SoundSwitch {
public:
    static constexpr const char* kKey = "sound";

    static bool IsOn(const Platform::Preferences& store);
    static void Set(Platform::Preferences& store, bool on);
};

}  // namespace Engine::Audio
