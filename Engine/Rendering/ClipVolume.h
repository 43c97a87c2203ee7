#pragma once
// A view's clip volume (a camera's frustum, the sun's box for the shadow map) as the planes of
// its world-to-clip matrix: a box wholly outside one of them would leave no fragment, so the
// renderer does not hand it to the driver at all. Each plane is a linear test in world
// coordinates, exact for points behind a perspective camera too.
#include "Engine/Math/Vectors.h"
#include "Engine/Rendering/Bounds.h"

namespace Engine::Rendering {

class ClipVolume {
public:
    explicit ClipVolume(const Math::Matrix4& worldToClip);

    // True when every corner of `box` lies beyond the same plane.
    bool Excludes(const Bounds& box) const;

private:
    Math::Vector4 _planes[6];  // xyz the inward normal, w the offset: inside where >= 0
};

}  // namespace Engine::Rendering
