/*
 * Keeps a polyline's points in one vector whose size is the point count, and declares it to the
 * data layer beside the style fields.
 */
#include "Engine/Rendering/LineRenderer.h"

#include <algorithm>

#include "Engine/Data/Components.h"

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
