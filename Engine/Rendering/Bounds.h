#pragma once
// An axis-aligned box by its centre and half sizes: a mesh's extent, or a drawn one's in the
// world.
#include <glm/common.hpp>

#include "Engine/Math/Vectors.h"

namespace Engine::Rendering {

struct Bounds {
    Math::Vector3 center{0.0f};
    Math::Vector3 extents{0.0f};
    Math::Vector3 Min() const { return center - extents; }
    Math::Vector3 Max() const { return center + extents; }
    Math::Vector3 Size() const { return extents * 2.0f; }
    // The axis-aligned box around this box carried by an affine transform (each axis gathers
    // the absolute transformed extents).
    Bounds Transformed(const Math::Matrix4& matrix) const {
        Math::Vector3 around{0.0f};
        for (int axis = 0; axis < 3; ++axis)
            around += glm::abs(Math::Vector3(matrix[axis])) * extents[axis];
        return {Math::Vector3(matrix * Math::Vector4(center, 1.0f)), around};
    }
};

}  // namespace Engine::Rendering
