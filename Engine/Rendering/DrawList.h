#pragma once
// Everything one frame draws, as the collector found it in the scene: the camera, the light,
// the meshes (opaque and blended) and the flat triangles. Kept from frame to frame, so its
// lists grow to the largest frame once and then allocate nothing.
#include <vector>

#include "Engine/Rendering/MeshDraw.h"
#include "Engine/Rendering/QuadList.h"
#include "Engine/Rendering/ViewFrame.h"

namespace Engine::Rendering {

struct DrawList {
    ViewFrame view;
    // The first active light: it shines along lightDirection; black for none.
    Math::Vector3 lightDirection{0.0f, -1.0f, 0.0f};
    Math::Vector3 lightColor{0.0f};
    std::vector<MeshDraw> opaque;
    std::vector<MeshDraw> transparent;
    QuadList quads;

    void Clear() {
        view = {};
        lightDirection = {0.0f, -1.0f, 0.0f};
        lightColor = Math::Vector3{0.0f};
        opaque.clear();
        transparent.clear();
        quads.Clear();
    }
};

}  // namespace Engine::Rendering
