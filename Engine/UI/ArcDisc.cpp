/*
 * Builds the triangles of a ring or arc around the object's origin and reports the square that
 * raycasts test. Both follow from radius and thickness alone; a RectTransform has no influence on
 * either.
 */
#include "Engine/UI/ArcDisc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Engine/Data/Components.h"

namespace Engine::UI {

using Math::Vector2;
using Rendering::SpriteVertex;

void ArcDisc::Populate(std::vector<SpriteVertex>& out, float) {
    constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
    // The sign survives, so an end angle below the start runs clockwise. More than a full turn is
    // cut to one, or the band would overlap itself and a translucent colour would blend twice.
    const float sweep = std::clamp(endAngle - startAngle, -kTau, kTau);
    if (std::abs(sweep) < 1e-6f || thickness <= 0.0f) return;
    // One radian at 64 segments per turn gives 10.2, rounded up to 11; the tiniest arc still gets
    // one.
    const int segments = std::max(
        1,
        static_cast<int>(std::ceil(std::abs(sweep) / kTau * static_cast<float>(segmentsPerTurn))));
    // Once thickness passes twice the radius the inner edge stays at the origin, and the band
    // becomes a filled wedge or disc.
    const float inner = std::max(radius - thickness * 0.5f, 0.0f);
    const float outer = radius + thickness * 0.5f;
    auto vertex = [&](const float angle, const float r) {
        const Vector2 p{std::cos(angle) * r, std::sin(angle) * r};
        return SpriteVertex{{p, 0.0f}, {0.5f, 0.5f}, color};
    };
    for (int i = 0; i < segments; ++i) {
        const float a0 = startAngle + sweep * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 =
            startAngle + sweep * static_cast<float>(i + 1) / static_cast<float>(segments);
        const SpriteVertex i0 = vertex(a0, inner), o0 = vertex(a0, outer), i1 = vertex(a1, inner),
                           o1 = vertex(a1, outer);
        out.insert(out.end(), {i0, o0, o1, i0, o1, i1});
    }
}

bool ArcDisc::HitRect(Rendering::Rect& out) const {
    // The square encloses the full outer circle; the hole and the angles play no part.
    const float outer = radius + thickness * 0.5f;
    out = {-outer, -outer, outer * 2.0f, outer * 2.0f};
    return true;
}

void ArcDisc::Declare(Data::TypeDeclaration<ArcDisc>& type) {
    type.Base<Graphic>()
        .Field("radius", &ArcDisc::radius)
        .Range(0, 10000)
        .Field("thickness", &ArcDisc::thickness)
        .Range(0, 10000)
        .Field("startAngle", &ArcDisc::startAngle)
        .Field("endAngle", &ArcDisc::endAngle)
        .Field("segmentsPerTurn", &ArcDisc::segmentsPerTurn)
        .Range(3, 1024);
}

}  // namespace Engine::UI

ENGINE_COMPONENT(Engine::UI::ArcDisc);
