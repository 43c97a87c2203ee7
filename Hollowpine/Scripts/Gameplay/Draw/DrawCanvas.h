#pragma once
// A canvas the player draws on with one finger. A press in the start area (or, with none, in
// the draw area) begins a stroke; while the finger stays in either area the line records a
// screen point every distanceBetweenPoints pixels, up to maxPoint + 1, and the ink bar shows
// what is left. Leaving both areas erases the stroke. Releasing a stroke of minNeedPoint
// points or more finishes the canvas: a copy of drawResultPrefab under the target root builds
// the stroke's ribbon, the canvas plays "Disappear" and the game manager hears of the result
// if it is an IDrawableGame. A finished canvas ignores input for good.
#include <memory>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vectors.h"
#include "Engine/UI/Canvas.h"

namespace Engine::Core {
class Transform;
}
namespace Engine::Data {
class Prefab;
template <class T>
class TypeDeclaration;
}  // namespace Engine::Data
namespace Engine::Rendering {
class LineRenderer;
}
namespace Engine::UI {
class RectLayout;
}
namespace Engine::Animation {
class Animator;
}
namespace Hollowpine::Scripts::UI::Game {
class ProgressBar;
}

namespace Hollowpine::Scripts::Gameplay::Draw {

class DrawResult;

class DrawCanvas : public Engine::Core::Component {
public:
    static void Declare(Engine::Data::TypeDeclaration<DrawCanvas>& type);

    std::shared_ptr<const Engine::Data::Prefab> drawResultPrefab;  // must carry a DrawResult
    Engine::Core::Ref<Engine::Core::Transform> _drawResultTargetRoot;
    Engine::Core::Ref<Engine::UI::RectLayout> _drawArea;
    Engine::Core::Ref<Engine::Rendering::LineRenderer> _lineRenderer;  // its points are the stroke
    float distanceBetweenPoints = 8.0f;                                // screen pixels
    bool _hasDrawStartArea = false;
    Engine::Core::Ref<Engine::UI::RectLayout> _drawStartArea;
    int minNeedPoint = 24;
    // The cap on points and the ink bar's scale; 0 (or less): no cap and no bar.
    int maxPoint = 128;
    Engine::Core::Ref<UI::Game::ProgressBar> progressBar;
    float widthMultiply = 1.0f;
    int skipPointStep = 1;

    bool IsDrawing() const { return _isDrawing; }
    bool IsFinished() const { return _isFinished; }
    int PointCount() const;
    // The result of the finished stroke; null before.
    DrawResult* Result() const { return _result.Get(); }

    void Disable();

    void OnCreate() override;
    void OnFrame() override;

private:
    // Where a press begins a stroke: the start area, or the draw area when there is none.
    const Engine::UI::RectLayout* StartArea() const;
    // Whether the canvas's UI raycast at `position` hits the object of one of the areas.
    bool IsInside(const Engine::Math::Vector2& position, const Engine::UI::RectLayout* first,
                  const Engine::UI::RectLayout* second);
    void AddPoint(const Engine::Math::Vector2& position);
    void ClearStroke();
    void RefreshInkBar();
    void Finish();

    Engine::Core::Ref<Engine::UI::Canvas> _graphicRaycaster;
    Engine::Core::Ref<Engine::Animation::Animator> _animator;
    bool _isDrawing = false;
    bool _isFinished = false;
    std::vector<Engine::UI::RayHit> _raycastResults;
    // Not reset between strokes: a new stroke's first point keeps the spacing too.
    Engine::Math::Vector2 _lastDrawPosition{0.0f};
    Engine::Core::Ref<DrawResult> _result;
};

}  // namespace Hollowpine::Scripts::Gameplay::Draw
