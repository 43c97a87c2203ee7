/*
 * Each frame, after motion, marker positions are gathered, compared with those of the last build
 * and, on a difference, smoothed and handed to the LineRenderer. Collect must run before Moved,
 * which reads the list it fills, and Rebuild stores that list as the new reference. Without a
 * LineRenderer found at creation the component does nothing.
 */
#include "Brightyard/Utils/CurvedLineRenderer.h"

#include "Brightyard/Utils/CurvedLinePoint.h"
#include "Engine/Core/Object.h"
#include "Engine/Data/Components.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/LineRenderer.h"

namespace Brightyard::Utils {

void CurvedLineRenderer::OnCreate() {
    _line = GetObject().FindComponent<Engine::Rendering::LineRenderer>();
    if (!_line)
        Engine::Platform::Log::Error("CurvedLineRenderer {}: no LineRenderer on its object",
                                     GetObject().Path());
}

void CurvedLineRenderer::OnAfterFrame() {
    if (!_line) return;
    Collect();
    if (!Moved()) return;
    Rebuild();
}

// Refreshes the raw pointers in _found on each call and resizes the lists to match, so a removed
// marker shortens _linePositions and Moved sees unequal sizes.
void CurvedLineRenderer::Collect() {
    _found.clear();
    GetObject().FindComponentsInSubtree(_found);
    _linePoints.resize(_found.size());
    _linePositions.resize(_found.size());
    for (size_t i = 0; i < _found.size(); ++i) {
        _linePoints[i] = _found[i];
        _linePositions[i] = _found[i]->GetTransform().Position();
    }
}

// A marker that appeared or went counts as a move, so a line whose markers all sit on the
// origin is still built, and one that lost every marker is emptied.
bool CurvedLineRenderer::Moved() const {
    return !_built || _linePositions != _linePositionsOld;
}

// A changed lineWidth or lineSegmentSize reaches the line only here, at the next marker change.
void CurvedLineRenderer::Rebuild() {
    LineSmoother::SmoothLine(_linePositions, lineSegmentSize, _curves, _smoothed);
    Engine::Rendering::LineRenderer& line = *_line;
    line.SetPositions(_smoothed);
    line.startWidth = lineWidth;
    line.endWidth = lineWidth;
    // With _built set, Moved compares against this copy without a tolerance, so even a tiny shift
    // rebuilds the line.
    _linePositionsOld = _linePositions;
    _built = true;
    ++_rebuilds;
}

void CurvedLineRenderer::Declare(Engine::Data::TypeDeclaration<CurvedLineRenderer>& type) {
    type.Field("lineSegmentSize", &CurvedLineRenderer::lineSegmentSize)
        .Field("lineWidth", &CurvedLineRenderer::lineWidth)
        .Field("showGizmos", &CurvedLineRenderer::showGizmos)
        .Field("gizmoSize", &CurvedLineRenderer::gizmoSize)
        .Field("gizmoColor", &CurvedLineRenderer::gizmoColor)
        .State("_linePoints", &CurvedLineRenderer::_linePoints)
        .State("_linePositions", &CurvedLineRenderer::_linePositions)
        .State("_linePositionsOld", &CurvedLineRenderer::_linePositionsOld);
}

}  // namespace Brightyard::Utils

ENGINE_COMPONENT(Brightyard::Utils::CurvedLineRenderer);
