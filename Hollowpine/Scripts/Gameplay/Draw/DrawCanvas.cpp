/*
 * Turns pointer input into a stroke of screen points and the stroke into a ribbon object. Each
 * frame OnFrame either arms a stroke on a press, extends it through AddPoint, erases it through
 * ClearStroke or hands it to Finish. The line renderer's positions are the only store of the
 * stroke, so the point count, the cap and the ink bar are all read from it. Finish copies those
 * points into a template, gives it to the copied prefab's DrawResult and has that build its mesh
 * before the game is told.
 */
#include "Hollowpine/Scripts/Gameplay/Draw/DrawCanvas.h"

#include <algorithm>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Scene.h"
#include "Engine/Data/Components.h"
#include "Engine/Data/Prefab.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/LineRenderer.h"
#include "Engine/UI/RectLayout.h"
#include "Hollowpine/Scripts/Data/DrawMeshTemplateData.h"
#include "Hollowpine/Scripts/Gameplay/Draw/DrawResult.h"
#include "Hollowpine/Scripts/Interfaces/IDrawableGame.h"
#include "Hollowpine/Scripts/Manager/BaseGameManager.h"
#include "Hollowpine/Scripts/UI/Game/ProgressBar.h"

namespace Hollowpine::Scripts::Gameplay::Draw {

namespace {

using Engine::Input::Input;
using Engine::Math::Vector2;
using Engine::Platform::Log;

constexpr std::uint32_t kDisappear = Engine::Animation::Animator::StringToHash("Disappear");

}  // namespace

void DrawCanvas::OnCreate() {
    _graphicRaycaster = GetObject().FindComponentInParents<Engine::UI::Canvas>();
    _animator = GetObject().FindComponent<Engine::Animation::Animator>();
    if (!_graphicRaycaster)
        Log::Error("{}: the draw canvas is on no canvas, so no stroke can begin",
                   GetObject().Path());
    if (_hasDrawStartArea && !_drawStartArea)
        Log::Warning("{}: no start area is set; strokes begin in the draw area",
                     GetObject().Path());
    // IsInside clears and refills this one list on every call, and clearing a vector keeps its
    // capacity.
    _raycastResults.reserve(16);
    // Sized once for a whole stroke, so drawing does not allocate.
    if (Engine::Rendering::LineRenderer* line = _lineRenderer.Get(); line && maxPoint > 0) {
        // With maxPoint 128 the line grows to 129 positions, the longest stroke OnFrame lets
        // through, and then returns to the count it had.
        const int count = line->PositionCount();
        line->SetPositionCount(std::max(count, maxPoint + 1));
        line->SetPositionCount(count);
    }
    RefreshInkBar();
}

int DrawCanvas::PointCount() const {
    const Engine::Rendering::LineRenderer* line = _lineRenderer.Get();
    return line ? line->PositionCount() : 0;
}

void DrawCanvas::Disable() {
    GetObject().SetActive(false);
}

// Both the flag and the reference must be set; a flag without an area falls back to the draw area,
// as OnCreate warns.
const Engine::UI::RectLayout* DrawCanvas::StartArea() const {
    if (_hasDrawStartArea && _drawStartArea) return _drawStartArea.Get();
    return _drawArea.Get();
}

// Searches the whole hit list rather than its first entry, so an area still counts when another
// hit comes before it. A null area matches nothing.
bool DrawCanvas::IsInside(const Vector2& position, const Engine::UI::RectLayout* first,
                          const Engine::UI::RectLayout* second) {
    _raycastResults.clear();
    Engine::UI::Canvas* canvas = _graphicRaycaster.Get();
    if (!canvas) return false;
    canvas->Raycast(position, _raycastResults);
    for (const Engine::UI::RayHit& hit : _raycastResults) {
        if ((first && hit.object == &first->GetObject()) ||
            (second && hit.object == &second->GetObject()))
            return true;
    }
    return false;
}

void DrawCanvas::OnFrame() {
    if (_isFinished) return;
    const Vector2 position = Input::PointerPosition();
    if (Input::PointerDown()) {
        // The press only arms the stroke; the first point comes with the first move.
        if (IsInside(position, StartArea(), nullptr)) _isDrawing = true;
    } else if (Input::PointerHeld() && _isDrawing) {
        // The start area counts here too, otherwise a stroke begun in a start area outside the
        // draw area would be erased at once. Clearing also disarms, so a finger that slides back
        // in draws nothing until the next press.
        if (!IsInside(position, _drawArea.Get(), StartArea())) {
            ClearStroke();
            return;
        }
        // Measured from the last recorded point, not the last frame, so slow movement adds up: at
        // a spacing of 8, a pointer 5 pixels away is skipped and one 10 pixels away is recorded.
        if (glm::distance(_lastDrawPosition, position) < distanceBetweenPoints) return;
        // One past the cap is still taken: the line ends with maxPoint + 1 points.
        if (maxPoint > 0 && PointCount() > maxPoint) return;
        AddPoint(position);
    } else if (Input::PointerUp() && _isDrawing) {
        Finish();
    }
}

void DrawCanvas::AddPoint(const Vector2& position) {
    Engine::Rendering::LineRenderer* line = _lineRenderer.Get();
    if (!line) return;
    _lastDrawPosition = position;
    // The old count is the index of the new last position, which exists only once the line has
    // been grown by one.
    const int count = line->PositionCount();
    line->SetPositionCount(count + 1);
    line->SetPosition(count, {position.x, position.y, -1.0f});
    RefreshInkBar();
}

void DrawCanvas::ClearStroke() {
    if (Engine::Rendering::LineRenderer* line = _lineRenderer.Get()) line->SetPositionCount(0);
    _isDrawing = false;
    RefreshInkBar();
}

// The bar shows the unused share of the cap: 32 points of 128 give 0.75. The guard on maxPoint
// also keeps the division away from zero.
void DrawCanvas::RefreshInkBar() {
    if (maxPoint <= 0 || !progressBar) return;
    progressBar->SetProgress(1.0f -
                             static_cast<float>(PointCount()) / static_cast<float>(maxPoint));
}

// A stroke that is too short is erased and the canvas stays open for another try; with
// minNeedPoint 24, 23 points are not enough.
void DrawCanvas::Finish() {
    // A ribbon needs a point to pivot on, whatever the minimum says.
    if (PointCount() < std::max(minNeedPoint, 1)) {
        ClearStroke();
        return;
    }
    _isDrawing = false;
    // Set before the prefab is checked, so a canvas that fails to make a result also stops taking
    // input.
    _isFinished = true;
    // The line needs no null check here: without one PointCount is 0 and the test above has
    // already returned.
    const std::vector<Engine::Math::Vector3>& stroke = _lineRenderer->Positions();
    std::vector<Engine::Math::Vector3> points(stroke.begin(), stroke.end());

    if (!drawResultPrefab) {
        Log::Error("{}: drawResultPrefab is not set; the drawing makes no result",
                   GetObject().Path());
        return;
    }
    Engine::Core::Object& copy =
        Engine::Data::Prefabs::Copy(*drawResultPrefab, _drawResultTargetRoot.Get());
    DrawResult* result = copy.FindComponentInSubtree<DrawResult>(true);
    if (!result) {
        Log::Error("{}: the prefab {} carries no DrawResult", GetObject().Path(),
                   drawResultPrefab->Path());
        // A copy that cannot build a ribbon is removed rather than left under the target root.
        copy.GetScene().Destroy(copy);
        return;
    }
    _result = result;
    Helpers::PointsToMeshOptions options;
    // Must be read before the points are moved into the template below.
    options.PivotPosition = points.front();
    options.WidthMultiply = widthMultiply;
    options.SkipStep = skipPointStep;
    // The template has to be in place before Create, which returns an empty result without one.
    result->templateData = Data::DrawMeshTemplateData::Create(std::move(points), options);
    result->Create();
    if (_animator) _animator->SetTrigger(kDisappear);
    if (auto* game = dynamic_cast<Interfaces::IDrawableGame*>(Manager::BaseGameManager::Instance()))
        game->OnDrawFinished(*result);
}

// The raycast list is not declared because it holds nothing between calls that IsInside relies on.
void DrawCanvas::Declare(Engine::Data::TypeDeclaration<DrawCanvas>& type) {
    type.Field("drawResultPrefab", &DrawCanvas::drawResultPrefab)
        .Field("_drawResultTargetRoot", &DrawCanvas::_drawResultTargetRoot)
        .Field("_drawArea", &DrawCanvas::_drawArea)
        .Field("_lineRenderer", &DrawCanvas::_lineRenderer)
        .Field("distanceBetweenPoints", &DrawCanvas::distanceBetweenPoints)
        .Field("_hasDrawStartArea", &DrawCanvas::_hasDrawStartArea)
        .Field("_drawStartArea", &DrawCanvas::_drawStartArea)
        .Field("minNeedPoint", &DrawCanvas::minNeedPoint)
        .Range(0, 100000)
        .Field("maxPoint", &DrawCanvas::maxPoint)
        .Range(0, 100000)
        .Field("progressBar", &DrawCanvas::progressBar)
        .Field("widthMultiply", &DrawCanvas::widthMultiply)
        .Field("skipPointStep", &DrawCanvas::skipPointStep)
        .Range(0, 1000)
        .State("_graphicRaycaster", &DrawCanvas::_graphicRaycaster)
        .State("_animator", &DrawCanvas::_animator)
        .State("_isDrawing", &DrawCanvas::_isDrawing)
        .State("_isFinished", &DrawCanvas::_isFinished)
        .State("_lastDrawPosition", &DrawCanvas::_lastDrawPosition)
        .State("_result", &DrawCanvas::_result)
        .Method("Disable", &DrawCanvas::Disable);
}

}  // namespace Hollowpine::Scripts::Gameplay::Draw

ENGINE_COMPONENT(Hollowpine::Scripts::Gameplay::Draw::DrawCanvas);
