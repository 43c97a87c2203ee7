#pragma once
// Where a path lies: anywhere in space, or flat in the XY or the XZ plane of the object that
// draws it. Flat paths keep their points in the plane and take its normal as their up vector.
#include "Engine/Data/Enum.h"

namespace Engine::Paths {

enum class PathSpace { XYZ = 0, XY = 1, XZ = 2 };
ENGINE_ENUM(PathSpace, XYZ, XY, XZ)

}  // namespace Engine::Paths
