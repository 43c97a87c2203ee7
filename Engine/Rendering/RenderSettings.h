#pragma once
// The look of the live scene around its objects: ambient light and fog. Game code may change
// any of it at any time (fog colour by level, say); the renderer reads it every frame.
#include "Engine/Math/Color.h"

namespace Engine::Rendering {

struct RenderSettings {
    Math::Color ambientLight{0.4f, 0.4f, 0.45f, 1.0f};
    bool fog = false;
    Math::Color fogColor{0.75f, 0.85f, 0.95f, 1.0f};
    // Linear fog: none up to the start distance from the camera, full at the end distance.
    float fogStartDistance = 20.0f;
    float fogEndDistance = 80.0f;

    // The one set in use.
    static RenderSettings& Current();
    // Fog factor 0 (clear) .. 1 (all fog) at a distance from the camera.
    float FogAmount(float distance) const;
};

}  // namespace Engine::Rendering
