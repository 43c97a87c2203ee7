#pragma once
// How a runner shows its steering: not at all (Normal), or by turning its visual root towards
// the side it steers to (Rotate).
#include "Engine/Data/Enum.h"

namespace Hollowpine::Scripts::Definitions {

enum class RunnerMovementType { Normal = 0, Rotate = 1 };
ENGINE_ENUM(RunnerMovementType, Normal, Rotate)

}  // namespace Hollowpine::Scripts::Definitions
