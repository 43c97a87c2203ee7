#pragma once
// The main camera as the builders of flat geometry need it: where it stands and its axes, to
// turn quads towards it and to order them by depth. Without a camera, `camera` is null and
// nothing that lives in the world is drawn.
#include <glm/geometric.hpp>

#include "Engine/Math/Vectors.h"

namespace Engine::Rendering {

class Camera;

struct ViewFrame {
    const Camera* camera = nullptr;
    Math::Vector3 position{0.0f};
    Math::Vector3 right{1.0f, 0.0f, 0.0f};
    Math::Vector3 up{0.0f, 1.0f, 0.0f};
    Math::Vector3 forward{0.0f, 0.0f, 1.0f};

    // Distance in front of the camera along its forward axis.
    float Depth(const Math::Vector3& point) const { return glm::dot(point - position, forward); }
};

}  // namespace Engine::Rendering
