#pragma once
// A sound of the loaded table by index: found by name once (at a component's start), used on
// every play without a lookup. The default one names no sound; playing it does nothing.
namespace Engine::Audio {

struct SoundId {
    int index = -1;

    explicit operator bool() const { return index >= 0; }
    bool operator==(const SoundId&) const = default;
};

}  // namespace Engine::Audio
