/*
 * Keeps the one shared set of look settings and turns a distance into a linear fog factor.
 */
#include "Engine/Rendering/RenderSettings.h"

#include <algorithm>

namespace Engine::Rendering {

RenderSettings& RenderSettings::Current() {
    static RenderSettings settings;
    return settings;
}

float RenderSettings::FogAmount(const float distance) const {
    if (!fog) return 0.0f;
    // The floor avoids dividing by zero when the two distances meet. With 20 and 80, distance 50
    // gives 30 / 60 = 0.5.
    const float span = std::max(fogEndDistance - fogStartDistance, 1e-4f);
    return std::clamp((distance - fogStartDistance) / span, 0.0f, 1.0f);
}

}  // namespace Engine::Rendering
