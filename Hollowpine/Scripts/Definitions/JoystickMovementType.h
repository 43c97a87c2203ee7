#pragma once
// The plane a joystick steers in: screen right and up become world x and z (XZ), x and y (XY),
// or z and y (YZ).
#include "Engine/Data/Enum.h"

namespace Hollowpine::Scripts::Definitions {

enum class JoystickMovementType { XZ = 0, XY = 1, YZ = 2 };
ENGINE_ENUM(JoystickMovementType, XZ, XY, YZ)

}  // namespace Hollowpine::Scripts::Definitions
