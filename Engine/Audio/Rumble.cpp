/*
 * Opens the first haptic device that both supports simple rumble and initialises for it, holds it
 * until Close, and plays timed pulses on it. The web build holds no device: Open and Available
 * answer true, and Pulse asks the browser directly. Close clears the handle and the subsystem
 * flag, so it can run again from the destructor.
 */
#include "Engine/Audio/Rumble.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "Engine/Platform/Log.h"

namespace Engine::Audio {

namespace {

SDL_Haptic* AsHaptic(void* handle) {
    return static_cast<SDL_Haptic*>(handle);
}

}  // namespace

Rumble::~Rumble() {
    Close();
}

bool Rumble::Open() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    if (_haptic) return true;
    if (!_subsystem) {
        // SDL counts subsystem starts, so the flag keeps this to one start per Close, even when
        // Open is retried after finding no device.
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
        _subsystem = true;
    }
    for (int i = 0; i < SDL_NumHaptics() && !_haptic; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            _haptic = haptic;
            Platform::Log::Info("Vibration through {}", SDL_HapticName(i));
        } else {
            SDL_HapticClose(haptic);
        }
    }
    return _haptic != nullptr;
#endif
}

void Rumble::Close() {
    // The device must be closed before its subsystem shuts down.
    if (_haptic) SDL_HapticClose(AsHaptic(_haptic));
    _haptic = nullptr;
    if (_subsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    _subsystem = false;
}

bool Rumble::Available() const {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return _haptic != nullptr;
#endif
}

void Rumble::Pulse(const float strength, const float seconds) const {
    // For example, 0.04 becomes 40 ms, 3 is cut to 1000 ms, and 0.0004 rounds to 0 and plays
    // nothing.
    const auto milliseconds = static_cast<int>(std::lround(std::clamp(seconds, 0.0f, 1.0f) * 1000));
    if (milliseconds <= 0 || strength <= 0.0f) return;
#ifdef __EMSCRIPTEN__
    // Not every host has the vibration API: Node has no navigator at all.
    EM_ASM(
        {
            if (typeof navigator == 'object' && navigator.vibrate) navigator.vibrate($0);
        },
        milliseconds);
#else
    if (_haptic)
        SDL_HapticRumblePlay(AsHaptic(_haptic), std::min(strength, 1.0f),
                             static_cast<Uint32>(milliseconds));
#endif
}

}  // namespace Engine::Audio
