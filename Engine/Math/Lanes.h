#pragma once
// Four floats in one SIMD register, for the few loops that run over thousands of points a step.
// The compiler's vector extensions (GCC and clang) do +, -, * and comparisons on all four lanes
// at once, each lane exactly as a float would: code written once over a type F runs on one point
// with F = float and on four side by side with F = Lanes, with the same results bit for bit.
#include <bit>
#include <cstdint>

namespace Engine::Math {

using Lanes = float __attribute__((vector_size(16)));
// What comparing Lanes gives: all bits set in a lane where the comparison holds.
using LaneMask = std::int32_t __attribute__((vector_size(16)));

template <class F>
F Splat(float f);
template <>
inline float Splat<float>(const float f) {
    return f;
}
template <>
inline Lanes Splat<Lanes>(const float f) {
    return Lanes{f, f, f, f};
}

// `a` where `take` holds, else `b`: chosen by bits, never by a branch, since which lanes hold
// follows no pattern a branch predictor could learn.
inline float Choose(const bool take, const float a, const float b) {
    const std::uint32_t mask = 0u - static_cast<std::uint32_t>(take);
    return std::bit_cast<float>((std::bit_cast<std::uint32_t>(a) & mask) |
                                (std::bit_cast<std::uint32_t>(b) & ~mask));
}
inline Lanes Choose(const LaneMask& take, const Lanes& a, const Lanes& b) {
    return std::bit_cast<Lanes>((std::bit_cast<LaneMask>(a) & take) |
                                (std::bit_cast<LaneMask>(b) & ~take));
}

}  // namespace Engine::Math
