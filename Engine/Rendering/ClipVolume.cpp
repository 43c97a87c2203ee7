#include "Engine/Rendering/ClipVolume.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace Engine::Rendering {

ClipVolume::ClipVolume(const Math::Matrix4& worldToClip) {
    // A clip-space point is inside where -w <= x, y, z <= w; each bound is one row of the
    // matrix added to or taken from its last row.
    const Math::Matrix4 rows = glm::transpose(worldToClip);
    for (int axis = 0; axis < 3; ++axis) {
        _planes[2 * axis] = rows[3] + rows[axis];
        _planes[2 * axis + 1] = rows[3] - rows[axis];
    }
}

bool ClipVolume::Excludes(const Bounds& box) const {
    for (const Math::Vector4& plane : _planes) {
        const Math::Vector3 normal(plane);
        // The box's corner farthest along the plane's inward normal.
        const float reach = glm::dot(glm::abs(normal), box.extents);
        if (glm::dot(normal, box.center) + plane.w + reach < 0.0f) return true;
    }
    return false;
}

}  // namespace Engine::Rendering
