#pragma once
// The identity behind a tween handle: a pool slot, the slot's generation and the manager that
// made it. A slot's generation changes when it is recycled, so an old handle never reaches the
// tween that reuses its slot; a handle from a manager that is gone matches nothing.
#include <cstdint>

namespace Engine::Tween {

struct TweenId {
    static constexpr std::uint32_t kNone = 0xffffffffu;
    std::uint32_t index = kNone;
    std::uint32_t generation = 0;
    std::uint32_t manager = 0;

    bool operator==(const TweenId&) const = default;
};

}  // namespace Engine::Tween
