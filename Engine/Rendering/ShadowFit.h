#pragma once
// The sun's view for the shadow map, fitted to what the camera sees of the yard: the points
// where the rays through the screen's corners meet the ground and the height receivers reach
// (none farther than the settings' distance), seen along the light, with room towards the
// light for casters out of view. The window moves and grows in whole texels, so edges do not
// crawl while the camera follows the player.
#include "Engine/Math/Vectors.h"
#include "Engine/Rendering/Bounds.h"
#include "Engine/Rendering/ShadowSettings.h"
#include "Engine/Rendering/ViewFrame.h"

namespace Engine::Rendering {

struct ShadowFit {
    Math::Matrix4 viewProjection{1.0f};  // world to the light's clip space
    float depthRange = 1.0f;             // world units between its near and far planes
    float texelSize = 0.0f;              // world units a texel covers (the larger side)

    // `verticalFieldOfView` in degrees; the light shines along `lightDirection`.
    static ShadowFit Fit(const ViewFrame& view, float verticalFieldOfView, float aspect,
                         float nearClip, const Math::Vector3& lightDirection,
                         const ShadowSettings& settings);
    // The box around a caster and the shadow it throws along `lightDirection` down to the
    // ground (y = 0), where the fit takes its receivers to stand: whatever of the view this box
    // misses, the caster cannot darken. With the sun level or below, the caster's own box.
    static Bounds ShadowReach(const Bounds& caster, const Math::Vector3& lightDirection);
};

}  // namespace Engine::Rendering
