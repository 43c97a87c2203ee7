#pragma once
// Draws a smooth line through the CurvedLinePoint markers on its object and its active
// children (hierarchy order) with the LineRenderer on the same object. The line is rebuilt in
// the frame a marker moves, appears or goes, after the frame's motion; otherwise it is left
// alone. Buffers keep their size, so a line that moves every frame allocates nothing once warm.
#include <vector>

#include "Brightyard/Utils/LineSmoother.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Color.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}
namespace Engine::Rendering {
class LineRenderer;
}

namespace Brightyard::Utils {

class CurvedLinePoint;

class CurvedLineRenderer : public Engine::Core::Component {
public:
    float lineSegmentSize = 0.15f;
    float lineWidth = 0.1f;
    bool showGizmos = true;
    float gizmoSize = 0.1f;
    Engine::Math::Color gizmoColor{1.0f, 0.0f, 0.0f, 0.5f};

    void OnCreate() override;
    void OnAfterFrame() override;

    // How many times the line has been rebuilt.
    int Rebuilds() const { return _rebuilds; }

    static void Declare(Engine::Data::TypeDeclaration<CurvedLineRenderer>& type);

private:
    void Collect();
    bool Moved() const;
    void Rebuild();

    Engine::Core::Ref<Engine::Rendering::LineRenderer> _line;
    std::vector<Engine::Core::Ref<CurvedLinePoint>> _linePoints;
    std::vector<Engine::Math::Vector3> _linePositions;
    std::vector<Engine::Math::Vector3> _linePositionsOld;
    bool _built = false;
    int _rebuilds = 0;
    std::vector<CurvedLinePoint*> _found;
    LineSmoother::AxisCurves _curves;
    std::vector<Engine::Math::Vector3> _smoothed;
};

}  // namespace Brightyard::Utils
