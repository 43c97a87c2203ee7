#include "Engine/Rendering/ShadowFit.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

namespace Engine::Rendering {

using Math::Vector3;

namespace {

// Where a ray from the camera meets the level `height`, no nearer than `nearest` and no
// farther than `farthest` along it.
Vector3 Reach(const Vector3& origin, const Vector3& direction, const float height,
              const float nearest, const float farthest) {
    float along = farthest;
    if (direction.y < -1e-4f) along = (height - origin.y) / direction.y;
    if (along < 0.0f) along = farthest;  // the level is above a downward ray's start
    return origin + direction * std::clamp(along, nearest, farthest);
}

float Snap(const float value, const float step) {
    return std::floor(value / step) * step;
}

}  // namespace

ShadowFit ShadowFit::Fit(const ViewFrame& view, const float verticalFieldOfView, const float aspect,
                         const float nearClip, const Vector3& lightDirection,
                         const ShadowSettings& settings) {
    const Vector3 light = glm::normalize(lightDirection);
    const float tanY = std::tan(glm::radians(verticalFieldOfView) * 0.5f);
    const float tanX = tanY * aspect;
    Vector3 points[8];
    int n = 0;
    for (const float sx : {-1.0f, 1.0f}) {
        for (const float sy : {-1.0f, 1.0f}) {
            const Vector3 ray =
                glm::normalize(view.forward + view.right * (sx * tanX) + view.up * (sy * tanY));
            for (const float height : {0.0f, settings.receiverHeight})
                points[n++] = Reach(view.position, ray, height, nearClip, settings.distance);
        }
    }
    const Vector3 up = std::abs(light.y) > 0.99f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
    // Fixed to the world's origin, so that a window that moves in whole texels of this view
    // lands on the same texel grid frame after frame.
    const Math::Matrix4 lightView = glm::lookAtLH(-light, Vector3{0.0f}, up);
    Vector3 low{1e30f}, high{-1e30f};
    for (const Vector3& p : points) {
        const Vector3 q = Vector3(lightView * Math::Vector4(p, 1.0f));
        low = glm::min(low, q);
        high = glm::max(high, q);
    }
    // Whole texels: the window's size steps in multiples of an eighth of itself, its place in
    // texels of that size.
    const float texels = static_cast<float>(settings.mapSize);
    float side = std::max(high.x - low.x, high.y - low.y) * (1.0f + 2.0f / texels * 4.0f);
    side = std::exp2(std::ceil(std::log2(std::max(side, 1e-3f)) * 8.0f) / 8.0f);
    const float texel = side / texels;
    const float midX = Snap((low.x + high.x) * 0.5f, texel);
    const float midY = Snap((low.y + high.y) * 0.5f, texel);
    const float nearZ = low.z - settings.casterReach;
    const float farZ = high.z + 1.0f;
    ShadowFit fit;
    fit.viewProjection = glm::orthoLH_NO(midX - side * 0.5f, midX + side * 0.5f, midY - side * 0.5f,
                                         midY + side * 0.5f, nearZ, farZ) *
                         lightView;
    fit.depthRange = farZ - nearZ;
    fit.texelSize = texel;
    return fit;
}

Bounds ShadowFit::ShadowReach(const Bounds& caster, const Vector3& lightDirection) {
    const Vector3 light = glm::normalize(lightDirection);
    const float top = caster.center.y + caster.extents.y;
    if (light.y > -1e-3f || top <= 0.0f) return caster;
    // Every corner moves the same way; none of what lies below the ground matters.
    const Vector3 sweep = light * (top / -light.y);
    Vector3 low = glm::min(caster.Min(), caster.Min() + sweep);
    const Vector3 high = glm::max(caster.Max(), caster.Max() + sweep);
    low.y = std::max(low.y, std::min(caster.Min().y, 0.0f));
    return {(low + high) * 0.5f, (high - low) * 0.5f};
}

}  // namespace Engine::Rendering
