#pragma once
// How a job's tool is held. The names double as the player's two carry animation parameters.
#include <cstdint>
#include <string_view>

#include "Engine/Data/Enum.h"

namespace Brightyard::Definitions {

enum class CarryItemType : std::int32_t { OneHand = 0, TwoHand = 1 };
ENGINE_ENUM(CarryItemType, OneHand, TwoHand)

// The animation parameter of the pose: "OneHand" or "TwoHand".
constexpr std::string_view AnimationParameter(const CarryItemType type) {
    return type == CarryItemType::OneHand ? "OneHand" : "TwoHand";
}

}  // namespace Brightyard::Definitions
