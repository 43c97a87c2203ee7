#include "Engine/Rendering/LineRenderer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "Engine/Core/Object.h"
#include "Engine/Data/Components.h"
#include "Engine/Rendering/QuadList.h"
#include "Engine/Rendering/ViewFrame.h"

namespace Engine::Rendering {

// A negative count empties the line; growing keeps the points already set.
void LineRenderer::SetPositionCount(const int count) {
    _positions.resize(static_cast<size_t>(std::max(count, 0)), Math::Vector3{0.0f});
}

// An index outside the line is ignored and does not grow it, so the count has to be set first.
void LineRenderer::SetPosition(const int index, const Math::Vector3& position) {
    if (index < 0 || index >= PositionCount()) return;
    _positions[static_cast<size_t>(index)] = position;
}

// Outside the line the answer is the origin, the same as for a real point there.
Math::Vector3 LineRenderer::GetPosition(const int index) const {
    if (index < 0 || index >= PositionCount()) return Math::Vector3{0.0f};
    return _positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(const std::span<const Math::Vector3> positions) {
    _positions.assign(positions.begin(), positions.end());
}

Math::Vector3 LineRenderer::AppendTriangles(QuadList& out, const ViewFrame* view,
                                            const float widthScale, const float alpha) const {
    using Math::Vector3;
    const Math::Matrix4 toWorld = GetTransform().LocalToWorldMatrix();
    auto world = [&](const size_t i) {
        return useWorldSpace ? _positions[i]
                             : Vector3(toWorld * Math::Vector4(_positions[i], 1.0f));
    };
    Math::Color tint = Math::Colors::White;
    if (const auto& material = SharedMaterial()) tint = material->color;
    std::vector<SpriteVertex>& vertices = out.Vertices();
    const size_t n = _positions.size();
    SpriteVertex previousLeft{}, previousRight{};
    Vector3 centre{0.0f};
    for (size_t i = 0; i < n; ++i) {
        const Vector3 p = world(i);
        const Vector3 tangent = world(std::min(i + 1, n - 1)) - world(i > 0 ? i - 1 : 0);
        // On the screen the ribbon widens in its plane; in the world, across the view.
        Vector3 side =
            view ? glm::cross(tangent, view->position - p) : Vector3{-tangent.y, tangent.x, 0.0f};
        const float length = glm::length(side);
        const Vector3 fallback = view ? view->right : Vector3{0.0f, 1.0f, 0.0f};
        side = length > 1e-6f ? side / length : fallback;
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        const float half = WidthAt(t) * 0.5f * widthScale;
        Math::Color color = (startColor + (endColor - startColor) * t) * tint;
        color.a *= alpha;
        const SpriteVertex left{p - side * half, {t, 0.0f}, color};
        const SpriteVertex right{p + side * half, {t, 1.0f}, color};
        if (i > 0) {
            vertices.insert(vertices.end(),
                            {previousLeft, previousRight, right, previousLeft, right, left});
        }
        previousLeft = left;
        previousRight = right;
        centre += p;
    }
    return centre / static_cast<float>(n);
}

void LineRenderer::AppendRibbon(QuadList& out, const ViewFrame& view, const float alpha) const {
    if (_positions.size() < 2 || !view.camera) return;
    const size_t first = out.Mark();
    const Math::Vector3 centre = AppendTriangles(out, &view, 1.0f, alpha);
    out.Close(QuadLayer::World, Texture::White(), first, view.Depth(centre), 0);
}

void LineRenderer::AppendScreenRibbon(QuadList& out, const float pixelsPerUnit, const float alpha,
                                      const int order) const {
    if (_positions.size() < 2) return;
    const size_t first = out.Mark();
    AppendTriangles(out, nullptr, pixelsPerUnit, alpha);
    out.Close(QuadLayer::Screen, Texture::White(), first, 0.0f, order);
}

void LineRenderer::Declare(Data::TypeDeclaration<LineRenderer>& type) {
    type.Base<Renderer>()
        .Field("positions", &LineRenderer::_positions)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace);
}

}  // namespace Engine::Rendering

ENGINE_COMPONENT(Engine::Rendering::LineRenderer);
